"""Pictures of the level chunks, drawn from the built bundle the way the game lays a chunk out:
every entity's picture or movie (at rest) where its box puts it, layer by layer. chunks.png is a
contact sheet of every chunk of the four cities; chunk_screens.png shows one chunk of each city
on its backdrop, as a screen of the run with the camera at rest.
"""
import os

from PIL import Image, ImageDraw

from . import cast_characters, city_layers, city_preview, preview, prop_preview, prop_scenes
from .chunk_physics import STREET
from .chunk_source import CITIES, GROUND_SURFACE, LEDGE_SURFACE, ROLES
from .palette import SHARED

SHEET_SCALE = 0.16
SHEET_TOP, SHEET_BOTTOM = 40, 800          # the world's rows a contact-sheet strip shows
SCREEN_W, SCREEN_H = 960, 540
SCREEN_TOP = 210                            # world y at the screen's top edge, camera at rest
FAN_CHARACTERS = (3, 4, 5, 7, 8, 9, 2, 6)   # how the pictures dress waiting fans, in turn
DOLPHIN_SHOWN_AT = 200                      # the dolphin is drawn this far into its leap
CITY_TITLES = prop_scenes.CITY_TITLES
# The chunk each city's screen shows, and the leader's place in it: x, height above the street,
# and the animation it is caught in.
SCREEN_SHOTS = {"rio": ("rio_medium_05", 1330, 250, "ascending"),
                "sp": ("sp_special_01", 1180, 170, "descending"),
                "brasilia": ("brasilia_hard_04", 1120, 140, "running"),
                "manaus": ("manaus_medium_01", 1330, 240, "descending")}


class Art:
    """The built pictures and movies the chunks use, each drawn once at full size around its
    anchor (a stamp), and scaled copies of the stamps on demand."""

    def __init__(self, folder):
        self.library = prop_preview.Library(folder)
        self.characters = preview.Frames()
        self.characters.read_sheet(os.path.join(folder, "sheets/characters.json"),
                                   os.path.join(folder, "sheets/characters.png"))
        self.fans = [preview.Skeleton(os.path.join(folder, cast_characters.skeleton_file(i)), self.characters)
                     for i in range(1, cast_characters.COUNT + 1)]
        self.scenes = {scene.title: scene for scene in prop_scenes.scenes()}
        self.stamps, self.scaled = {}, {}

    def frame(self, name):
        found = self.library.frames.find(name)
        return found[1] if found else None

    def stamp(self, key):
        """(picture, anchor x, anchor y) of one thing at full size."""
        if key not in self.stamps:
            self.stamps[key] = self._draw_stamp(key)
        return self.stamps[key]

    def _draw_stamp(self, key):
        size = 900
        canvas = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        origin = (size // 2, size * 2 // 3)
        kind = key[0]
        if kind == "fan":
            preview.draw_movie(canvas, self.fans[key[1] - 1], "idle", 0, origin)
        elif kind == "dolphin":
            body = self.frame("botoBody.png")
            preview.draw_picture(canvas, body, origin)
        else:
            scene = self.scenes[key[1]]
            scene.draw(self.library, canvas, origin, scene.rest(), "rio")
        box = canvas.getchannel("A").getbbox()
        if box is None:
            return Image.new("RGBA", (1, 1)), 0, 0
        return canvas.crop(box), origin[0] - box[0], origin[1] - box[1]

    def picture(self, key, scale):
        """A stamp (or, for key ("frame", name), a plain picture) at a scale."""
        k = (key, scale)
        if k not in self.scaled:
            if key[0] == "frame":
                picture, ax, ay = self.frame(key[1]), 0, 0
            else:
                picture, ax, ay = self.stamp(key)
            if scale != 1:
                size = (max(1, round(picture.size[0] * scale)), max(1, round(picture.size[1] * scale)))
                picture = picture.resize(size, Image.LANCZOS)
            self.scaled[k] = (picture, ax * scale, ay * scale)
        return self.scaled[k]


# How each thing is posed: the scene that draws it and the point of its box the scene stands on.
_SCENES = {
    "seed": ("seed", "centre"), "can": ("can", "centre"), "cone": ("cone", "foot"),
    "castle": ("sand castle", "foot"), "hydrant": ("hydrant", "foot"), "booth": ("telephone booth", "foot"),
    "bucket": ("bucket", "foot"), "bike": ("parked bike", "foot"), "bench": ("park bench", "foot"),
    "dumpster": ("dumpster", "foot"), "bush": ("bush", "foot"), "dove": ("dove", "foot"),
    "macaw": ("macaw", "foot"), "kite": ("kite", "centre"),
}
_PICTURES = {"stump": "prop_stump.png", "boat": "prop_boat.png", "ball": "prop_ball.png",
             "skate": "obstacle_skate.png"}


def placements(chunk):
    """[(layer, key, x, y)]: what to draw for each entity, in the game's layer order, with the
    world point the picture's anchor goes to (for plain frames, their top-left corner)."""
    layers = {name: [] for name in ("back", "platform", "object", "front")}
    fan = 0
    for t in chunk.layout():
        x, y, w, h = t.box
        ox, oy = t.offset
        if t.kind in ("street", "ledge", "water", "dressing", "river"):
            layer = "back" if t.kind in ("street", "water", "dressing") else (
                "platform" if t.kind == "ledge" else "front")
            layers[layer].append((("frame", t.name), x - ox, y - oy))
            continue
        layer = "front" if t.layer_type == 2 else "object"
        if t.kind in _SCENES:
            title, point = _SCENES[t.kind]
            at = (x + w / 2, y + h / 2) if point == "centre" else (x + w / 2, y + h)
            layers[layer].append((("scene", title), at[0], at[1]))
        elif t.kind in _PICTURES:
            layers[layer].append((("frame", _PICTURES[t.kind]), x - ox, y - oy))
        elif t.kind == "dolphin":
            layers[layer].append((("dolphin",), x + w / 2, y - DOLPHIN_SHOWN_AT + h / 2))
        elif t.kind in ("tent", "tentfront"):
            title = "market tent" if t.layer_type != 2 else "market tent with pastries"
            layers[layer].append((("scene", title), x - ox, y + h))
        elif t.kind == "kiosk":
            layers[layer].append((("scene", "kiosk"), x - ox + 112, y - oy + 312 + 12))
        elif t.kind == "fan":
            layers[layer].append((("fan", FAN_CHARACTERS[fan % len(FAN_CHARACTERS)]), x + w / 2, y + h))
            fan += 1
    return [(name, key, px, py) for name in ("back", "platform", "object", "front")
            for key, px, py in layers[name]]


def draw_chunk(art, canvas, chunk, left, top, scale, shown=None, leader=None):
    """Draws the chunk with its x 0 at canvas x `left` and world y `top` at the canvas's top;
    `shown` limits it to world x in (a, b); `leader` = (x, height, movie, animation) in the
    chunk is drawn between the object and front layers."""
    for layer, key, wx, wy in placements(chunk):
        if layer == "front" and leader is not None:
            _draw_leader(canvas, leader, left, top, scale)
            leader = None
        if key[0] in ("scene", "fan", "dolphin"):
            picture, ax, ay = art.picture(key, scale)
            px, py = left + wx * scale - ax, (wy - top) * scale - ay
        else:
            picture, _ax, _ay = art.picture(key, scale)
            px, py = left + wx * scale, (wy - top) * scale
        if shown is not None and (wx + picture.size[0] / scale < shown[0] or wx - picture.size[0] / scale > shown[1]):
            continue
        _paste(canvas, picture, int(round(px)), int(round(py)))
    if leader is not None:
        _draw_leader(canvas, leader, left, top, scale)


def _draw_leader(canvas, leader, left, top, scale):
    x, height, movie, animation = leader
    preview.draw_movie(canvas, movie, animation, 6, (left + (x + 20) * scale, (STREET - height - top) * scale),
                       scale)


def _paste(canvas, picture, x, y):
    w, h = picture.size
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(canvas.size[0], x + w), min(canvas.size[1], y + h)
    if x1 > x0 and y1 > y0:
        canvas.alpha_composite(picture.crop((x0 - x, y0 - y, x1 - x, y1 - y)), (x0, y0))


def strip(art, chunk, scale=SHEET_SCALE):
    """One chunk on the sky, as the contact sheet shows it."""
    width = int(chunk.width * scale)
    height = int((SHEET_BOTTOM - SHEET_TOP) * scale)
    canvas = Image.new("RGBA", (width, height), tuple(SHARED["sky"]) + (255,))
    draw_chunk(art, canvas, chunk, 0, SHEET_TOP, scale)
    ImageDraw.Draw(canvas).rectangle((0, 0, width - 1, height - 1), outline=tuple(SHARED["ink"]), width=1)
    return canvas


def contact_sheet(folder, chunks_by_city, width=2400, gap=12):
    """chunks.png: every chunk of every city, a city's chunks in the level table's order, laid
    out in rows as they fit."""
    art = Art(folder)
    label_h, head = 40, 48
    blocks = []
    for city in CITIES:
        chunks = sorted(chunks_by_city[city], key=lambda c: (ROLES.index(c.role), c.number))
        rows, row, x = [], [], gap
        for c in chunks:
            picture = strip(art, c)
            if row and x + picture.size[0] > width - gap:
                rows.append(row)
                row, x = [], gap
            row.append((c, picture, x))
            x += picture.size[0] + gap
        rows.append(row)
        blocks.append((city, rows))
    row_h = label_h + int((SHEET_BOTTOM - SHEET_TOP) * SHEET_SCALE) + gap
    height = gap + sum(head + len(rows) * row_h for _city, rows in blocks)
    sheet = Image.new("RGBA", (width, height), (255, 255, 255, 255))
    y = gap
    for city, rows in blocks:
        art.library.label(sheet, CITY_TITLES[city], (gap + 4, y + head // 2))
        y += head
        for row in rows:
            for chunk, picture, x in row:
                art.library.label(sheet, chunk.name.replace("_", " "), (x + 4, y + label_h // 2))
                sheet.alpha_composite(picture, (x, y + label_h))
            y += row_h
    return sheet


def _city_frames(folder):
    from .bundle import Bundle
    frames = preview.Frames()
    for item in Bundle(os.path.dirname(folder)).processing_order():
        if item.kind == "atlas-config" and item.file.startswith("sheets/city_"):
            image = item.partner[:-len(":img")]
            frames.read_sheet(os.path.join(folder, item.file), os.path.join(folder, image))
    return frames


def city_screen(art, frames, chunk, chunk_at, leader, camera_x):
    """A screen of the run: the city's backdrop for the camera at camera_x (world units), the
    chunk placed at world x chunk_at, and the leader (x in the chunk, height, animation)."""
    city = next(c for c in city_layers.CITIES if c.key == chunk.city)
    scenario = next(s for _camera, s in city_layers.run(city, SCREEN_W, (camera_x,)))

    def find(name):
        record = frames.find(name)
        return record[1] if record is not None else None

    canvas = Image.new("RGBA", (SCREEN_W, SCREEN_H), tuple(SHARED["sky"]) + (255,))
    city_preview._draw_layers(canvas, scenario, camera_x, find, front=False)
    left = SCREEN_W / 2 - camera_x + chunk_at
    x, height, animation = leader
    draw_chunk(art, canvas, chunk, left, SCREEN_TOP, 1.0, leader=(x, height, art.fans[0], animation))
    city_preview._draw_layers(canvas, scenario, camera_x, find, front=True)
    return canvas


def screens_sheet(folder, chunks_by_city, gap=8):
    """chunk_screens.png: a screen of one chunk of each city on its backdrop."""
    art = Art(folder)
    frames = _city_frames(folder)
    shots = []
    for city in CITIES:
        name, x, height, animation = SCREEN_SHOTS[city]
        chunk = next(c for c in chunks_by_city[city] if c.name == name)
        chunk_at = 20000.0
        # At an even speed the camera settles 120 ahead of the leader's middle.
        camera_x = chunk_at + x + 20 + 120
        shots.append((city, city_screen(art, frames, chunk, chunk_at, (x, height, animation), camera_x)))
    head = 44
    sheet = Image.new("RGBA", (SCREEN_W + 2 * gap, len(shots) * (SCREEN_H + head) + gap), (255, 255, 255, 255))
    y = gap
    for city, shot in shots:
        art.library.label(sheet, CITY_TITLES[city], (gap + 4, y + head // 2))
        y += head
        sheet.alpha_composite(shot, (gap, y))
        y += SCREEN_H
    return sheet
