"""The screens' drawing kit: buttons, panels, plates and icons in the game's style.

Buttons are round or pill-shaped candy: a flat fill, a one-step darker lip along the bottom, a
white glint at the top, the bold ink outline and a soft night shadow below, with a white icon
outlined in ink. Panels are cream cards with the same lip and shadow. Everything is drawn around
(0, 0) so a picture's pivot is its centre unless a drawing says otherwise.
"""
import math

from . import vector as v
from .fonts import Style, lettering
from .palette import SHARED, hex_colour, shade

INK = SHARED["ink"]
WHITE = SHARED["white"]
CREAM = SHARED["cream"]
NIGHT = SHARED["night"]
OUTLINE = 4.0
ICON_OUTLINE = 3.0

# Medal metals and the brighter screen colours.
BRASS = hex_colour("#d08a3e")
SILVER = hex_colour("#c9d3e0")
GOLD = SHARED["sun"]
LILAC = hex_colour("#9b7fe6")
TEAL = hex_colour("#1fb5c9")

# Text styles for words drawn into pictures (the stroke alphabet with an ink outline and shadow).
CAPTION = Style(scale=2.7, stroke=1.8, outline=3.0, shadow=3.0, fill=WHITE, gap=2.0)
BUTTON_WORD = Style(scale=3.6, stroke=1.9, outline=3.5, shadow=3.0, fill=WHITE, gap=2.5)
HEADING = Style(scale=4.6, stroke=1.9, outline=4.0, shadow=4.0, fill=WHITE, gap=3.0)
TITLE = Style(scale=6.2, stroke=1.9, outline=5.0, shadow=5.0, fill=SHARED["sun"],
              lower_fill=SHARED["sun_shade"], gap=3.0)


def rgb(colour):
    return v.rgb(colour)


def centred(draw, width, height):
    """A picture of a fixed size drawn around its centre; returns (image, pivot)."""
    def shifted(ctx):
        ctx.translate(width / 2.0, height / 2.0)
        draw(ctx)

    return v.render_fixed(shifted, int(width), int(height)), (width / 2.0, height / 2.0)


def drawn(draw, bounds, margin=3):
    """A picture covering bounds around its own (0, 0); returns (image, pivot)."""
    return v.render(draw, bounds, margin)


def word(text, style):
    """A line of lettering as one picture."""
    return lettering(text, style)


def paste_word(ctx, image, cx, cy):
    """Draws a lettering picture centred on (cx, cy) in a cairo context."""
    import cairo

    w, h = image.size
    premultiplied = image.convert("RGBa")
    data = bytearray(premultiplied.tobytes("raw", "BGRa"))
    surface = cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, w, h, w * 4)
    ctx.save()
    ctx.set_source_surface(surface, cx - w / 2.0, cy - h / 2.0)
    ctx.paint()
    ctx.restore()


# Paint helpers.

def shadow(ctx, build, dy=6.0, alpha=0.35):
    ctx.save()
    ctx.translate(0, dy)
    build(ctx)
    v.fill(ctx, NIGHT, alpha)
    ctx.restore()


def outline(ctx, build, width=OUTLINE):
    ctx.new_path()
    build(ctx)
    ctx.set_source_rgb(*rgb(INK))
    ctx.set_line_width(width)
    ctx.stroke()


def candy(ctx, build, colour, lip_from, glint=None, width=OUTLINE, drop=6.0):
    """A filled shape with a darker lip below lip_from, a glint and the ink outline."""
    shadow(ctx, build, drop)
    build(ctx)
    v.fill(ctx, colour)
    v.clipped(ctx, build, lambda c: (c.rectangle(-1e4, lip_from, 2e4, 1e4), v.fill(c, shade(colour, 0.82))))
    if glint is not None:
        glint(ctx)
    outline(ctx, build, width)


def stroke_inked(ctx, build, width, colour=WHITE, ink=ICON_OUTLINE):
    """A thick stroke in a colour with the ink showing around it."""
    for w, c in ((width + 2 * ink, INK), (width, colour)):
        ctx.new_path()
        build(ctx)
        ctx.set_source_rgb(*rgb(c))
        ctx.set_line_width(w)
        ctx.stroke()


def fill_inked(ctx, build, colour=WHITE, ink=ICON_OUTLINE):
    v.inked(ctx, build, colour, width=ink)


# Buttons.

def round_button(ctx, r, colour, icon=None, icon_size=None):
    """A round candy button of radius r with an icon drawn in its middle."""
    def disc(c):
        v.circle(c, 0, 0, r)

    def glint(c):
        c.new_path()
        c.arc(0, 0, r * 0.72, math.radians(200), math.radians(250))
        c.set_source_rgba(1, 1, 1, 0.75)
        c.set_line_width(max(3.0, r * 0.11))
        c.stroke()

    candy(ctx, disc, colour, r * 0.45, glint)
    if icon is not None:
        icon(ctx, icon_size or r * 0.95)


def pill_button(ctx, w, h, colour, icon=None, icon_at=0.0, icon_size=None):
    def body(c):
        v.rounded_rect(c, -w / 2, -h / 2, w, h, h / 2)

    def glint(c):
        c.new_path()
        c.move_to(-w / 2 + h * 0.45, -h * 0.3)
        c.line_to(-w / 2 + h * 0.85, -h * 0.3)
        c.set_source_rgba(1, 1, 1, 0.75)
        c.set_line_width(max(3.0, h * 0.1))
        c.stroke()

    candy(ctx, body, colour, h * 0.22, glint)
    if icon is not None:
        ctx.save()
        ctx.translate(icon_at, 0)
        icon(ctx, icon_size or h * 0.8)
        ctx.restore()


def panel(ctx, x, y, w, h, r=24.0, colour=CREAM, lip=10.0):
    """A card: cream face, darker lip along the bottom, ink outline, shadow."""
    def body(c):
        v.rounded_rect(c, x, y, w, h, r)

    candy(ctx, body, colour, y + h - lip, None, OUTLINE, 8.0)


def plate(ctx, x, y, w, h, alpha=0.5):
    """A translucent night plate behind counters and small texts."""
    v.rounded_rect(ctx, x, y, w, h, h / 2)
    v.fill(ctx, NIGHT, alpha)


def icon_plate(ctx, x, w, h, icon, icon_x, alpha=0.5):
    """A plate centred on y 0 from x, w wide, with an icon drawn centred at icon_x."""
    plate(ctx, x, -h / 2.0, w, h, alpha)
    ctx.save()
    ctx.translate(icon_x, 0)
    icon(ctx)
    ctx.restore()


# Icons, drawn white with an ink outline inside a square of side s around (0, 0).

def icon_play(ctx, s, colour=WHITE):
    k = s
    pts = [(-0.34 * k, -0.5 * k), (0.52 * k, 0.0), (-0.34 * k, 0.5 * k)]
    fill_inked(ctx, lambda c: v.smooth_shape(c, pts + [(-0.42 * k, 0.0)], 0.18), colour)


def icon_pause(ctx, s, colour=WHITE):
    k = s
    for x in (-0.24 * k, 0.24 * k):
        fill_inked(ctx, lambda c, x=x: v.rounded_rect(c, x - 0.13 * k, -0.45 * k, 0.26 * k, 0.9 * k, 0.1 * k), colour)


def icon_restart(ctx, s, colour=WHITE):
    """A round arrow turning clockwise: again."""
    k = s
    r = 0.3 * k
    a0, a1 = math.radians(-50), math.radians(200)
    stroke_inked(ctx, lambda c: (c.new_sub_path(), c.arc(0, 0.03 * k, r, a0, a1)), 0.13 * k, colour)
    # The head at the arc's end, pointing on along it.
    ex, ey = r * math.cos(a1), 0.03 * k + r * math.sin(a1)
    t = (-math.sin(a1), math.cos(a1))
    n = (math.cos(a1), math.sin(a1))
    tip = (ex + t[0] * 0.26 * k, ey + t[1] * 0.26 * k)
    left = (ex + n[0] * 0.2 * k - t[0] * 0.02 * k, ey + n[1] * 0.2 * k - t[1] * 0.02 * k)
    right = (ex - n[0] * 0.2 * k - t[0] * 0.02 * k, ey - n[1] * 0.2 * k - t[1] * 0.02 * k)
    fill_inked(ctx, lambda c: v.polygon(c, [left, tip, right]), colour)


def icon_home(ctx, s, colour=WHITE):
    k = s
    roof = [(-0.55 * k, -0.02 * k), (0.0, -0.52 * k), (0.55 * k, -0.02 * k)]
    fill_inked(ctx, lambda c: (v.polygon(c, [(-0.38 * k, -0.1 * k), (0, -0.44 * k), (0.38 * k, -0.1 * k),
                                             (0.38 * k, 0.46 * k), (-0.38 * k, 0.46 * k)])), colour)
    stroke_inked(ctx, lambda c: (c.move_to(*roof[0]), c.line_to(*roof[1]), c.line_to(*roof[2])), 0.14 * k, colour)
    v.rounded_rect(ctx, -0.11 * k, 0.12 * k, 0.22 * k, 0.34 * k, 0.05 * k)
    v.fill(ctx, INK)


def icon_arrow(ctx, s, direction=-1, colour=WHITE):
    """A bold arrow pointing left (direction -1) or right (+1)."""
    k, d = s, direction
    pts = [(0.5 * d, 0.0), (0.02 * d, -0.44), (0.02 * d, -0.17), (-0.46 * d, -0.17), (-0.46 * d, 0.17),
           (0.02 * d, 0.17), (0.02 * d, 0.44)]
    fill_inked(ctx, lambda c: v.polygon(c, [(x * k, y * k) for x, y in pts]), colour)


def icon_chevron(ctx, s, direction=1, colour=WHITE):
    k = s
    d = direction
    stroke_inked(ctx, lambda c: (c.move_to(-0.16 * k * d, -0.36 * k), c.line_to(0.2 * k * d, 0.0),
                                 c.line_to(-0.16 * k * d, 0.36 * k)), 0.22 * k, colour)


def icon_check(ctx, s, colour=WHITE):
    k = s
    stroke_inked(ctx, lambda c: (c.move_to(-0.42 * k, 0.02 * k), c.line_to(-0.12 * k, 0.32 * k),
                                 c.line_to(0.46 * k, -0.3 * k)), 0.24 * k, colour)


def star_points(r_out, r_in, n=5, turn=-90.0, cx=0.0, cy=0.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(turn + i * 180.0 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def icon_star(ctx, s, colour=SHARED["sun"], ink=ICON_OUTLINE):
    k = s
    fill_inked(ctx, lambda c: v.smooth_shape(c, star_points(0.5 * k, 0.24 * k), 0.12), colour, ink)


def medal(ctx, s, metal, ribbon=(SHARED["sea"], SHARED["coral"])):
    """A round medal on a V ribbon, a star stamped on it."""
    k = s / 2.0
    for side, colour in ((-1, ribbon[0]), (1, ribbon[1])):
        pts = [(side * 0.05 * k, -0.05 * k), (side * 0.48 * k, -0.95 * k), (side * 0.12 * k, -0.95 * k),
               (-side * 0.2 * k, -0.05 * k)]
        v.inked(ctx, lambda c, pts=pts: v.polygon(c, pts), colour, width=3.0)
    cy = 0.28 * k
    r = 0.5 * k
    v.inked(ctx, lambda c: v.circle(c, 0, cy, r), metal, width=3.5)
    v.circle(ctx, 0, cy, r * 0.74)
    v.fill(ctx, shade(metal, 0.86))
    v.inked(ctx, lambda c: v.smooth_shape(c, star_points(r * 0.5, r * 0.24, cy=cy), 0.1),
            shade(metal, 1.25), width=2.5)
    ctx.new_path()
    ctx.arc(0, cy, r * 0.86, math.radians(200), math.radians(245))
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.set_line_width(3)
    ctx.stroke()


def icon_podium(ctx, s, colour=WHITE):
    k = s
    blocks = [(-0.5, -0.02, 0.34, 0.5), (-0.16, -0.3, 0.32, 0.78), (0.16, 0.14, 0.34, 0.34)]
    for x, y, w, h in blocks:
        fill_inked(ctx, lambda c, x=x, y=y, w=w, h=h: v.rounded_rect(c, x * k, y * k, w * k, h * k, 0.05 * k), colour)
    ctx.save()
    ctx.translate(0, -0.52 * k)
    icon_star(ctx, 0.44 * s, SHARED["sun"], 2.5)
    ctx.restore()


def icon_cart(ctx, s, colour=WHITE):
    """A market cart with seeds in it: the shop."""
    k = s
    stroke_inked(ctx, lambda c: (c.move_to(-0.52 * k, -0.34 * k), c.line_to(-0.38 * k, -0.34 * k),
                                 c.line_to(-0.24 * k, 0.2 * k), c.line_to(0.34 * k, 0.2 * k)), 0.08 * k, colour)
    ctx.save()
    ctx.translate(0.06 * k, -0.24 * k)
    seed(ctx, 0.42 * s, halo=False, ink=2.5)
    ctx.restore()
    fill_inked(ctx, lambda c: v.smooth_shape(c, [(-0.36 * k, -0.2 * k), (0.5 * k, -0.2 * k), (0.4 * k, 0.12 * k),
                                                 (-0.26 * k, 0.12 * k)], 0.1), colour)
    for x in (-0.14, 0.28):
        fill_inked(ctx, lambda c, x=x: v.circle(c, x * k, 0.34 * k, 0.09 * k), colour)


def icon_lock(ctx, s, colour=SHARED["sun"]):
    k = s
    stroke_inked(ctx, lambda c: (c.move_to(-0.26 * k, -0.02 * k), c.line_to(-0.26 * k, -0.2 * k),
                                 c.arc(0, -0.2 * k, 0.26 * k, math.pi, 2 * math.pi), c.line_to(0.26 * k, -0.02 * k)),
                 0.14 * k, SILVER)
    v.inked(ctx, lambda c: v.rounded_rect(c, -0.44 * k, -0.06 * k, 0.88 * k, 0.6 * k, 0.12 * k), colour, width=3.5)
    v.circle(ctx, 0, 0.17 * k, 0.09 * k)
    v.fill(ctx, INK)
    v.polygon(ctx, [(-0.04 * k, 0.2 * k), (0.04 * k, 0.2 * k), (0.06 * k, 0.36 * k), (-0.06 * k, 0.36 * k)])
    v.fill(ctx, INK)


def seed(ctx, s, dy=0.0, halo=True, ink=3.0):
    """The collectible seed, as on the street: gold, a leaf and a white glint."""
    k = s / 70.0
    ctx.save()
    ctx.translate(0, dy)
    ctx.scale(k, k)
    ctx.translate(0, 32)
    if halo:
        v.circle(ctx, 0, -34, 30)
        v.fill(ctx, SHARED["sun"], 0.3)
    v.inked(ctx, lambda c: v.smooth_shape(c, [(0, -12), (17, -30), (10, -52), (-10, -52), (-17, -30)], 0.5),
            SHARED["seed"], width=ink / k)
    v.inked(ctx, lambda c: v.smooth_shape(c, [(2, -52), (14, -64), (20, -58), (8, -50)], 0.4), SHARED["leaf"],
            width=ink * 0.8 / k)
    v.ellipse(ctx, -6, -40, 3.5, 6)
    v.fill(ctx, WHITE)
    ctx.restore()


def seed_pile(ctx, s):
    """Credits: three seeds heaped together."""
    for x, y, r in ((-0.2, 0.1, 0.62), (0.2, 0.1, 0.62), (0.0, -0.1, 0.7)):
        ctx.save()
        ctx.translate(x * s, y * s)
        seed(ctx, r * s, halo=False, ink=2.5)
        ctx.restore()


def fan_head(ctx, s, skin=SHARED["skin_1"], hair=SHARED["hair_1"], band=SHARED["leaf"], jersey=SHARED["sun"]):
    """A fan's head and shoulders facing right, for the party counter and the shop."""
    k = s / 60.0
    ctx.save()
    ctx.scale(k, k)
    v.inked(ctx, lambda c: (c.new_sub_path(), c.arc(0, 32, 26, math.pi, 2 * math.pi), c.close_path()), jersey,
            width=3.0 / k)
    v.inked(ctx, lambda c: v.circle(c, 0, -4, 21), skin, width=3.0 / k)
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-22, -4), (-18, -22), (0, -28), (18, -22), (20, -12), (-4, -16)], 0.5),
            hair, width=3.0 / k)
    v.inked(ctx, lambda c: v.polygon(c, [(-21, -13), (21, -15), (21, -9), (-21, -7)]), band, width=2.5 / k)
    for x in (4, 13):
        v.circle(ctx, x, -2, 3.2)
        v.fill(ctx, INK)
    ctx.new_path()
    ctx.arc(8, 6, 6, 0.2, math.pi - 0.2)
    ctx.set_source_rgb(*rgb(INK))
    ctx.set_line_width(2.5 / k)
    ctx.stroke()
    ctx.restore()


def clock(ctx, s, colour=WHITE):
    k = s
    fill_inked(ctx, lambda c: v.circle(c, 0, 0, 0.46 * k), colour)
    v.line(ctx, [(0, -0.3 * k), (0, 0), (0.22 * k, 0.1 * k)], INK, 3.0)


def magnet(ctx, s, colour=SHARED["coral"]):
    k = s

    def body(c):
        c.new_sub_path()
        c.arc(0, 0.0, 0.42 * k, 0, math.pi)
        c.line_to(-0.42 * k, -0.46 * k)
        c.line_to(-0.16 * k, -0.46 * k)
        c.line_to(-0.16 * k, 0.0)
        c.arc_negative(0, 0.0, 0.16 * k, math.pi, 0)
        c.line_to(0.16 * k, -0.46 * k)
        c.line_to(0.42 * k, -0.46 * k)
        c.close_path()

    fill_inked(ctx, body, colour)
    for x in (-0.29, 0.29):
        fill_inked(ctx, lambda c, x=x: c.rectangle(x * k - 0.13 * k, -0.46 * k, 0.26 * k, 0.16 * k), SILVER)


def sparkle(ctx, x, y, r, colour=WHITE):
    pts = star_points(r, r * 0.3, 4, -90.0, x, y)
    v.inked(ctx, lambda c: v.polygon(c, pts), colour, width=2.0)
