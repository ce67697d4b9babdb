"""Preview pictures of the bundle, composed the way the engine draws it.

This reads the written sheet and skeleton files (not the generators' own objects), so it also
shows that the files say what was meant: frames are found by any part of their name with the
last-read sheet winning; a movie's slot node i is posed by timeline i from its key frame with
eased position, scale and rotation and linear alpha; a node draws its frame at its source size
with the anchor at minus the display's pivot, rotated first, then scaled, then moved; text
labels lay glyphs out with the font's letter spacing and space width.
"""
import json
import math

from PIL import Image, ImageDraw

PI = 3.141592


class Frames:
    def __init__(self):
        self.records = []  # (name, picture), in reading order

    def read_sheet(self, json_path, image_path):
        with open(json_path, encoding="utf-8") as f:
            sheet = json.load(f)
        image = Image.open(image_path).convert("RGBA")
        sx = image.size[0] / sheet["meta"]["size"]["w"]
        sy = image.size[1] / sheet["meta"]["size"]["h"]
        for record in sheet["frames"]:
            r = record["frame"]
            box = (round(r["x"] * sx), round(r["y"] * sy), round((r["x"] + r["w"]) * sx),
                   round((r["y"] + r["h"]) * sy))
            source = record["spriteSourceSize"]
            picture = image.crop(box).resize((source["w"], source["h"]), Image.BILINEAR)
            whole = record["sourceSize"]
            if record.get("trimmed"):
                # A trimmed frame stands for the whole picture, its part in place.
                part, picture = picture, Image.new("RGBA", (whole["w"], whole["h"]), (0, 0, 0, 0))
                picture.paste(part, (source["x"], source["y"]))
            self.records.append((record["filename"], picture, source["y"], whole["h"]))

    def find(self, text):
        for record in reversed(self.records):
            if text in record[0]:
                return record
        return None

    def matching(self, text):
        return sorted((r for r in self.records if text in r[0]), key=lambda r: r[0].encode("utf-8"))


class KeyFrame:
    def __init__(self, raw, previous, start):
        t = raw.get("transform")
        if t is not None:
            rotation = float(t["skX"])
            if rotation > 360:
                rotation -= 360
            if rotation < 0:
                rotation += 360
            self.pose = (float(t["x"]), float(t["y"]), float(t["scX"]), float(t["scY"]), rotation)
            self.easing = float(raw.get("tweenEasing", 0))
            self.display = 1
        else:
            self.pose = previous.pose if previous else (0.0, 0.0, 1.0, 1.0, 0.0)
            self.easing = previous.easing if previous else 0.0
            self.display = int(raw["displayIndex"])
        # Members are found ignoring the case of their names, the first match winning.
        ct = raw.get("colorTransform")
        percent = next((value for name, value in (ct or {}).items() if name.lower() == "am"), None)
        self.alpha = float(percent) / 100.0 if percent is not None else 1.0
        self.start = start
        self.duration = int(raw["duration"])


class Skeleton:
    def __init__(self, path, frames):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        arm = data["armature"][0]
        self.displays = {}
        for slot in arm["skin"][0]["slot"]:
            display = slot["display"][0]
            t = display["transform"]
            self.displays[slot["name"]] = (frames.find(display["name"]), float(t.get("pX", 0)),
                                           float(t.get("pY", 0)))
        self.animations = {}
        last = None
        for anim in arm["animation"]:
            timelines = []
            for timeline in anim["timeline"]:
                keys, start = [], 0
                for raw in timeline["frame"]:
                    last = KeyFrame(raw, last, start)
                    keys.append(last)
                    start += last.duration
                timelines.append((timeline["name"], keys))
            self.animations[anim["name"]] = (int(anim["duration"]), timelines)

    def nodes(self, name, time):
        """The drawn nodes at a time: (picture, pivot, x, y, sx, sy, radians, alpha) in node order."""
        out = []
        for slot, keys in self.animations[name][1]:
            x, y, sx, sy, rot, alpha, shown = slot_pose(keys, time)
            record, px, py = self.displays[slot]
            if shown and record is not None:
                out.append((record[1], (px, py), x, y, sx, sy, rot * 0.0174532925, alpha))
        return out


def slot_pose(keys, time):
    """A slot's pose at a time from its timeline's key frames: (x, y, sx, sy, degrees, alpha,
    shown), eased as the engine eases, alpha changing linearly."""
    frame = int(math.floor(time))
    index = 0
    progress = 0.0
    for i, k in enumerate(keys):
        if k.start <= frame < k.start + k.duration:
            index = i
            progress = min(1.0, max(0.0, (time - k.start) / k.duration))
            break
    k = keys[index]
    nxt = keys[min(index + 1, len(keys) - 1)]
    alpha = k.alpha + progress * (nxt.alpha - k.alpha)
    n = abs(int(k.easing))
    if k.easing < 0:
        e = 1 - math.cos(progress * n * PI / 2)
    elif k.easing > 0:
        e = math.sin(progress * n * PI / 2)
    else:
        e = progress
    delta = [b - a for a, b in zip(k.pose, nxt.pose)]
    if delta[4] < -180:
        delta[4] += 360
    elif delta[4] > 180:
        delta[4] -= 360
    x, y, sx, sy, rot = (a + e * d for a, d in zip(k.pose, delta))
    return x, y, sx, sy, rot, alpha, alpha >= 0.01 and k.display != -1


def _draw_node(canvas, picture, pivot, x, y, sx, sy, radians, alpha, origin, scale):
    """Draws one node: frame box at minus the pivot, rotated, scaled, moved, then the movie root."""
    c, s = math.cos(radians), math.sin(radians)
    # Frame pixel (u, v) -> local (u - px, v - py) -> rotate -> scale -> translate -> root.
    a, b = scale * sx * c, scale * sy * s
    cc, d = -scale * sx * s, scale * sy * c
    e = origin[0] + scale * x - (a * pivot[0] + cc * pivot[1])
    f = origin[1] + scale * y - (b * pivot[0] + d * pivot[1])
    w, h = picture.size
    corners = [(a * u + cc * t + e, b * u + d * t + f) for u, t in ((0, 0), (w, 0), (w, h), (0, h))]
    left = max(0, int(math.floor(min(x for x, _ in corners))) - 1)
    top = max(0, int(math.floor(min(y for _, y in corners))) - 1)
    right = min(canvas.size[0], int(math.ceil(max(x for x, _ in corners))) + 1)
    bottom = min(canvas.size[1], int(math.ceil(max(y for _, y in corners))) + 1)
    if right <= left or bottom <= top:
        return
    # Only the node's bounding box is transformed: output pixel (X, Y) of the box is canvas
    # pixel (X + left, Y + top).
    e, f = e - left, f - top
    det = a * d - b * cc
    inverse = (d / det, -cc / det, (cc * f - d * e) / det, -b / det, a / det, (b * e - a * f) / det)
    premultiplied = picture.convert("RGBa")
    layer = premultiplied.transform((right - left, bottom - top), Image.AFFINE, inverse,
                                    resample=Image.BILINEAR)
    layer = layer.convert("RGBA")
    if alpha < 1.0:
        layer.putalpha(layer.getchannel("A").point(lambda v: int(v * alpha)))
    canvas.alpha_composite(layer, (left, top))


def draw_picture(canvas, picture, centre, scale=1.0):
    """A sprite anchored at its centre, as a node with a centred anchor draws it."""
    _draw_node(canvas, picture, (picture.size[0] / 2, picture.size[1] / 2), 0, 0, scale, scale, 0.0, 1.0,
               centre, 1.0)


def draw_movie(canvas, skeleton, animation, time, origin, scale=1.0):
    for node in skeleton.nodes(animation, time):
        _draw_node(canvas, *node, origin=origin, scale=scale)


def label_layout(frames, series, charset, text, spacing, space, align=0):
    """A text label's glyphs as the engine lays them out: [(picture, x, y)] from the label's
    origin (the line centred on the cell), and the line's total width."""
    glyphs = frames.matching(series)
    placed, total = [], 0.0
    for ch in text:
        if ch == " ":
            total += space
            continue
        i = charset.find(ch)
        if i < 0 or i >= len(glyphs):
            continue
        _name, picture, source_y, _full = glyphs[i]
        cell = glyphs[0][3]
        placed.append((picture, total, source_y - cell * 0.5))
        total += picture.size[0] + spacing
    shift = {0: 0.0, 1: -total * 0.5, 2: -total}[align]
    return [(picture, x + shift, y) for picture, x, y in placed], total


def draw_label(canvas, frames, series, charset, text, origin, spacing, space, align=0):
    """A text label as the engine lays it out; returns its total width."""
    placed, total = label_layout(frames, series, charset, text, spacing, space, align)
    for picture, x, y in placed:
        canvas.alpha_composite(picture, (int(round(origin[0] + x)), int(round(origin[1] + y))))
    return total


def sky(width, height):
    canvas = Image.new("RGBA", (width, height), (155, 230, 240, 255))
    return canvas


def ground_line(canvas, y, x0, x1):
    draw = ImageDraw.Draw(canvas)
    draw.rectangle((x0, y, x1, y + 6), fill=(118, 190, 80, 255))
    draw.line((x0, y, x1, y), fill=(35, 24, 59, 255), width=2)


# The preview sheets under docs/previews.

SMALL = ("font_small", "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
         "áâàãçéêíóõúÁÂÀÃÇÉÊÍÓÕÚ", -18.0, 13.0)


def _number_font(frames, series):
    glyphs = frames.matching(series)
    zero = glyphs[0][1].size[0]
    one = glyphs[1][1].size[0]
    return (series, "0123456789", -0.1 * zero, float(one))


def _label(canvas, frames, font, text, origin, align=0):
    series, charset, spacing, space = font
    return draw_label(canvas, frames, series, charset, text, origin, spacing, space, align)


def fonts_sheet(frames):
    """Every glyph of the three fonts, and sample lines, laid out as the game's labels do."""
    canvas = sky(1040, 790)
    small = SMALL
    number_small = _number_font(frames, "number_small")
    number_large = _number_font(frames, "number_large")
    rows = [
        (small, "number small", 24, 34, 0), (number_small, "0123456789", 24, 86, 0),
        (number_small, "42   1500", 560, 86, 0),
        (small, "number large", 24, 150, 0), (number_large, "0123456789", 24, 220, 0),
        (number_large, "999999", 500, 310, 1),
        (small, "small", 24, 380, 0),
    ]
    charset = small[1]
    for i in range(0, len(charset), 22):
        rows.append((small, charset[i:i + 22], 24, 432 + 50 * (i // 22), 0))
    for i, line in enumerate(("high score 12500", "Você pode usar um especial por partida",
                              "Rio de Janeiro  São Paulo  Brasília  Manaus")):
        rows.append((small, line, 24, 650 + 50 * i, 0))
    for font, text, x, y, align in rows:
        _label(canvas, frames, font, text, (x, y), align)
    return canvas


def leader_sheet(frames, skeleton, columns=8):
    """Each animation of the leader at evenly spaced times, drawn at design size."""
    names = sorted(skeleton.animations)
    cell_w, cell_h = 120, 236
    canvas = sky(cell_w * columns + 40, cell_h * len(names) + 20)
    for row, name in enumerate(names):
        top = 10 + row * cell_h
        ground = top + cell_h - 20
        ground_line(canvas, ground, 0, canvas.size[0])
        duration = skeleton.animations[name][0]
        for col in range(columns):
            time = duration * col / columns
            draw_movie(canvas, skeleton, name, time, (20 + col * cell_w + cell_w // 2, ground))
        _label(canvas, frames, SMALL, "%s  %i frames" % (name, duration), (16, top + 18))
    return canvas


def loading_sheet(frames_by_language):
    """The loading overlay over a scene: a 16:9 screen in one language, a 4:3 one in another."""
    panels = []
    for language, (width, tablet) in (("default", (960, False)), ("pt", (720, True))):
        frames = frames_by_language[language]
        canvas = sky(width, 540)
        ground_line(canvas, 440, 0, width)
        veil = frames.find("black.png")[1].resize((int(width * 1.2), int(540 * 1.2)))
        veil.putalpha(veil.getchannel("A").point(lambda v: int(v * 0.75)))
        canvas.alpha_composite(veil, (-int(width * 0.1), -54))
        msg = frames.find("msg.png")[1]
        spin = frames.find("spinner.png")[1]
        centre = (width / 2, 270)
        msg_scale = 0.5 if tablet else 1.0
        spin_scale = 0.5 if tablet else 0.75
        _draw_node(canvas, msg, (msg.size[0] / 2, msg.size[1] / 2), 0, 0, msg_scale, msg_scale, 0.0, 1.0,
                   centre, 1.0)
        _draw_node(canvas, spin, (spin.size[0] / 2, spin.size[1] / 2), width / 2 - 50, -270 + 50,
                   spin_scale, spin_scale, 0.07 * 12, 1.0, centre, 1.0)
        panels.append(canvas)
    sheet = Image.new("RGBA", (sum(p.size[0] for p in panels) + 20, 540), (255, 255, 255, 255))
    x = 0
    for p in panels:
        sheet.alpha_composite(p, (x, 0))
        x += p.size[0] + 20
    return sheet


def palettes_sheet(frames):
    """The shared palette, then each city's accent palette over its landmark silhouettes."""
    import cairo

    from . import landmarks, vector
    from .palette import CITIES, SHARED

    band, width, scale, head = 290, 1200, 0.8, 170
    glance = 200
    canvas = Image.new("RGBA", (width, head + band * len(landmarks.CITY_LANDMARKS) + glance), (255, 255, 255, 255))
    canvas.alpha_composite(sky(width, head), (0, 0))

    def swatch(x, y, colour, size):
        ImageDraw.Draw(canvas).rounded_rectangle((x, y, x + size[0], y + size[1]), radius=7,
                                                  fill=tuple(colour) + (255,), outline=tuple(SHARED["ink"]) + (255,),
                                                  width=3)

    x, y = 24, 14
    for name, colour in ((k, c) for k, c in SHARED.items() if not k.endswith("_shade")):
        label = name.replace("_", " ")
        size = Image.new("RGBA", (1, 1))
        w = draw_label(size, frames, SMALL[0], SMALL[1], label, (0, 0), SMALL[2], SMALL[3])
        if x + max(56, w) > width - 20:
            x, y = 24, y + 78
        swatch(x, y, colour, (56, 30))
        _label(canvas, frames, SMALL, label, (x, y + 48))
        x += max(56, int(w)) + 22

    def measure(func, colour):
        scratch = cairo.Context(cairo.ImageSurface(cairo.FORMAT_ARGB32, 1, 1))
        return func(scratch, colour)

    for row, (key, (title, marks)) in enumerate(landmarks.CITY_LANDMARKS.items()):
        top = head + row * band
        accents = CITIES[key]
        ground = accents.get("sand", accents.get("lawn", accents.get("river", SHARED["leaf"])))

        def draw(ctx, accents=accents, marks=marks, ground=ground):
            ctx.set_source_rgb(*vector.rgb(SHARED["sky"]))
            ctx.paint()
            ctx.rectangle(0, band - 40, width, 40)
            vector.fill(ctx, ground)
            x = 30
            for func, colour_key in marks:
                w = measure(func, accents[colour_key]) * scale
                ctx.save()
                ctx.translate(x + w / 2, band - 40)
                ctx.scale(scale, scale)
                func(ctx, accents[colour_key])
                ctx.restore()
                x += w + 50

        canvas.alpha_composite(vector.render_fixed(draw, width, band), (0, top))
        title_width = _label(canvas, frames, SMALL, title, (24, top + 28))
        x = 24 + int(title_width) + 30
        for name, colour in accents.items():
            for c in (colour if isinstance(colour, list) else [colour]):
                swatch(x, top + 13, c, (34, 30))
                x += 42

    # How things read at a glance, on the run's sky.
    from . import props

    top = head + band * len(landmarks.CITY_LANDMARKS)

    def draw_glance(ctx):
        ctx.set_source_rgb(*vector.rgb(SHARED["sky"]))
        ctx.paint()
        for i, (func, _name) in enumerate(props.GLANCE):
            ctx.save()
            ctx.translate(150 + i * 280, glance - 60)
            ctx.scale(1.3, 1.3)
            func(ctx)
            ctx.restore()

    canvas.alpha_composite(vector.render_fixed(draw_glance, width, glance), (0, top))
    for i, (_func, name) in enumerate(props.GLANCE):
        _label(canvas, frames, SMALL, name, (150 + i * 280, top + glance - 30), align=1)
    return canvas
