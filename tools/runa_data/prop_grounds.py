"""What the runners stand on and what dresses the street, per city: a ground piece that tiles
along x (its walking line a few units under its top edge), a raised ledge to jump onto, two
pieces of street dressing standing behind the street, and, for the river, a strip of water drawn
in front of the dolphins so that they hide under it.

Grounds and ledges are the level chunks' platforms, the dressing their decorations; the walking
line of each is listed in SURFACE and LEDGE_SURFACE (the chunk gives the box's top there).
"""
import math

from . import vector as v
from .city_art import Depth
from .palette import CITIES, SHARED, shade
from .prop_style import BARK, CREAM, INK, IRON, LEAF, PROP, SUN, WHITE, WOOD, WOOD_SHADE, glint, stroke

GROUND_SIZE = (512, 192)
LEDGE_SIZE = (256, 72)
SURFACE = {"rio": 6, "sp": 6, "brasilia": 10, "manaus": 6}
LEDGE_SURFACE = 6
RIVER_SURFACE = 16  # the river strip's wave tops lie this far under its top edge
RIVER_SIZE = (512, 176)

LINE = 3.0  # the street's ink line: lighter than the things standing on it


def _band(ctx, y0, y1, colour, w):
    ctx.rectangle(-2, y0, w + 4, y1 - y0)
    v.fill(ctx, colour)


def _edge(ctx, y, w, width=LINE):
    v.line(ctx, [(-2, y), (w + 2, y)], INK, width)


def rio_ground(ctx, w, h):
    """The beach promenade: a band of black-and-white wave mosaic over the sand."""
    sand, wet = CITIES["rio"]["sand"], shade(CITIES["rio"]["sand"], 0.86)
    _band(ctx, 0, 50, CREAM, w)
    # Waves of dark stones, one every 64 units so the piece tiles.
    ctx.new_path()
    # Starting where each wave ends, so that the piece meets the next one without a step.
    ctx.move_to(-2, 16)
    ctx.line_to(0, 16)
    for i in range(w // 64 + 1):
        x = i * 64
        ctx.curve_to(x + 16, 12, x + 32, 12, x + 32, 26)
        ctx.curve_to(x + 32, 40, x + 48, 40, x + 64, 16)
    ctx.line_to(w + 2, 50)
    ctx.line_to(-2, 50)
    ctx.close_path()
    v.fill(ctx, (52, 60, 78))
    _band(ctx, 50, 62, shade(CREAM, 0.8), w)
    _band(ctx, 62, h, sand, w)
    for i in range(w // 32):
        x = i * 32 + (11 if i % 2 else 3)
        v.ellipse(ctx, x, 96 + (i * 37) % 70, 6, 2.5)
        v.fill(ctx, wet)
    _edge(ctx, SURFACE["rio"], w)
    _edge(ctx, 50, w, 2)
    _edge(ctx, 62, w, 2)


def sp_ground(ctx, w, h):
    """The avenue's pavement: concrete slabs over a kerb, the tarmac's dark edge below."""
    concrete = CITIES["sp"]["concrete"]
    _band(ctx, 0, 44, shade(concrete, 1.3), w)
    for x in range(0, w, 64):
        v.line(ctx, [(x + 8, 8), (x + 8, 44)], shade(concrete, 0.9), 2.5)
    _band(ctx, 44, 70, shade(concrete, 1.05), w)
    _band(ctx, 70, h, CITIES["sp"]["tower"], w)
    for x in range(0, w, 128):
        ctx.rectangle(x + 20, 100, 60, 8)
        v.fill(ctx, shade(CITIES["sp"]["tower"], 1.2))
        ctx.rectangle(x + 84, 140, 30, 6)
        v.fill(ctx, shade(CITIES["sp"]["tower"], 0.85))
    _edge(ctx, SURFACE["sp"], w)
    _edge(ctx, 44, w, 2)
    _edge(ctx, 70, w, 2)


def brasilia_ground(ctx, w, h):
    """The lawns of the esplanade over red earth."""
    lawn, earth = CITIES["brasilia"]["lawn"], CITIES["brasilia"]["earth"]
    _band(ctx, SURFACE["brasilia"], 40, lawn, w)
    ctx.new_path()
    ctx.move_to(-2, 40)
    for i in range(w // 16 + 1):
        ctx.line_to(i * 16 + 8, SURFACE["brasilia"] - 8 if i % 2 else SURFACE["brasilia"] - 4)
        ctx.line_to(i * 16 + 16, SURFACE["brasilia"])
    ctx.line_to(w + 2, 40)
    ctx.close_path()
    v.fill(ctx, lawn)
    _band(ctx, 40, h, earth, w)
    for i in range(w // 32):
        x = i * 32 + 10
        v.ellipse(ctx, x, 70 + (i * 53) % 100, 5 + i % 3, 3)
        v.fill(ctx, shade(earth, 0.8))
    _band(ctx, 32, 40, shade(lawn, 0.8), w)
    _edge(ctx, SURFACE["brasilia"], w)
    _edge(ctx, 40, w, 2)


def manaus_ground(ctx, w, h):
    """The riverside boardwalk: plank ends on a beam, posts standing in the river."""
    river, deep = CITIES["manaus"]["river"], CITIES["manaus"]["river_deep"]
    _band(ctx, 60, h, deep, w)
    for x in range(0, w, 128):
        v.inked(ctx, lambda c, x=x: v.rounded_rect(c, x + 40, 40, 18, h, 3), shade(BARK, 1.1), LINE)
    _band(ctx, 96, 104, river, w)
    for x in range(0, w, 64):
        v.line(ctx, [(x + 4, 124), (x + 28, 124)], shade(river, 1.3), 3)
    _band(ctx, 0, 26, WOOD, w)
    for x in range(0, w, 32):
        v.line(ctx, [(x, 8), (x, 26)], WOOD_SHADE, 2.5)
    v.inked(ctx, lambda c: c.rectangle(-2, 26, w + 4, 18), WOOD_SHADE, LINE)
    _edge(ctx, SURFACE["manaus"], w)


GROUNDS = {"rio": rio_ground, "sp": sp_ground, "brasilia": brasilia_ground, "manaus": manaus_ground}


def ground_picture(city):
    w, h = GROUND_SIZE

    def draw(ctx):
        GROUNDS[city](ctx, w, h)
    return v.render_fixed(draw, w, h)


# Ledges: a raised slab of the city's own stuff.

def ledge_picture(city):
    w, h = LEDGE_SIZE
    top = LEDGE_SURFACE

    def slab(c):
        v.rounded_rect(c, 4, top, w - 8, 30, 6)

    def draw(ctx):
        if city == "rio":
            v.inked(ctx, lambda c: v.polygon(c, [(24, top + 26), (w - 24, top + 26), (w - 60, h - 4), (60, h - 4)]),
                    shade(CREAM, 0.85), LINE)
            v.inked(ctx, slab, CREAM, PROP)
            v.clipped(ctx, slab, lambda c: [(v.ellipse(c, 24 + 40 * i, top + 18, 14, 6), v.fill(c, (52, 60, 78)))
                                            for i in range(6)])
            stroke(ctx, slab, PROP)
        elif city == "sp":
            v.inked(ctx, lambda c: v.rounded_rect(c, 30, top + 24, w - 60, h - top - 28, 4), CITIES["sp"]["tower"], LINE)
            v.inked(ctx, slab, shade(CITIES["sp"]["concrete"], 1.3), PROP)
            v.clipped(ctx, slab, lambda c: (c.rectangle(0, top + 20, w, 6), v.fill(c, CITIES["sp"]["graffiti"])))
            stroke(ctx, slab, PROP)
        elif city == "brasilia":
            marble = CITIES["brasilia"]["marble"]
            v.inked(ctx, lambda c: (c.move_to(20, top + 26), c.curve_to(80, h + 8, w - 80, h + 8, w - 20, top + 26),
                                    c.close_path()), shade(marble, 0.9), LINE)
            v.inked(ctx, slab, marble, PROP)
            v.line(ctx, [(14, top + 9), (w - 14, top + 9)], WHITE, 3)
        else:
            for x in (40, w - 60):
                v.inked(ctx, lambda c, x=x: v.rounded_rect(c, x, top + 22, 20, h - top - 26, 8), shade(SUN, 0.8), LINE)
            v.inked(ctx, slab, WOOD, PROP)
            v.clipped(ctx, slab, lambda c: [v.line(c, [(4 + 31 * i, top), (4 + 31 * i, top + 30)], WOOD_SHADE, 2.5)
                                            for i in range(1, 8)])
            stroke(ctx, slab, PROP)
            for x in (50, w - 50):
                v.line(ctx, [(x - 6, top + 2), (x + 6, top + 28)], CREAM, 3)
    return v.render_fixed(draw, w, h)


# Street dressing: the city's things standing behind the street, a step back from the runners'
# line. The chunks draw them before the street and sink their foot under the walking line, so that
# the street hides it (chunk_source.DRESSING_SINK); they are four fifths the size of the things on
# the street and wear the hazed colours and the thinner, paler ink of the backdrop. Nothing that
# does not hurt then stands, or looks as if it stood, where what hurts stands. Friendly, never
# striped coral and white.

DRESSING_SCALE = 0.8
DRESSING_DEPTH = Depth(0.6, DRESSING_SCALE)


def _umbrella(ctx, d):
    d.inked(ctx, lambda c: v.capsule(c, 0, 0, 6, -150, 3), WHITE, d.fine)
    canopy = lambda c: (c.move_to(-74, -118), c.curve_to(-60, -168, 70, -168, 86, -112), c.close_path())
    d.inked(ctx, canopy, CITIES["rio"]["ocean"])
    v.clipped(ctx, canopy, lambda c: [(v.polygon(c, [(6, -160), (-60 + 48 * i, -100), (-36 + 48 * i, -100)]),
                                       v.fill(c, d.c(WHITE))) for i in range(4)])
    d.outline(ctx, canopy)


def _surfboard(ctx, d):
    board = lambda c: v.smooth_shape(c, [(0, -150), (16, -100), (14, 0), (-14, 0), (-16, -100)], 0.5)
    d.inked(ctx, board, CITIES["rio"]["sunset"])
    v.clipped(ctx, board, lambda c: (c.rectangle(-2, -150, 5, 150), v.fill(c, d.c(CREAM))))
    d.outline(ctx, board)
    d.inked(ctx, lambda c: v.ellipse(c, 0, -2, 30, 7), CITIES["rio"]["sand"], d.fine)


def _planter(ctx, d):
    d.inked(ctx, lambda c: v.capsule(c, 0, -40, 0, -110, 5), BARK, d.fine)
    for x, y, r in ((-22, -118, 22), (20, -122, 24), (0, -148, 26)):
        d.inked(ctx, lambda c, x=x, y=y, r=r: v.circle(c, x, y, r), shade(LEAF, 0.9), d.fine)
    d.inked(ctx, lambda c: v.rounded_rect(c, -44, -44, 88, 44, 5), shade(CITIES["sp"]["concrete"], 1.25))
    d.stroke(ctx, [(-36, -30), (36, -30)], CITIES["sp"]["graffiti"], 4)


def _utility_box(ctx, d):
    body = lambda c: v.rounded_rect(c, -34, -96, 68, 96, 6)
    d.inked(ctx, body, CITIES["sp"]["tower"])

    def tags(c):
        d.fill(c, lambda c: v.smooth_shape(c, [(-30, -40), (-10, -70), (14, -50), (30, -76), (36, -20), (-30, -14)],
                                           0.5), CITIES["sp"]["graffiti"])
        d.fill(c, lambda c: v.smooth_shape(c, [(-20, -84), (0, -90), (20, -80), (4, -66)], 0.5), CITIES["sp"]["neon"])

    v.clipped(ctx, body, tags)
    d.outline(ctx, body)
    v.line(ctx, [(18, -60), (18, -44)], d.ink, 3)


def _ipe(ctx, d):
    d.inked(ctx, lambda c: (c.move_to(-4, 0), c.curve_to(-6, -60, 10, -80, 4, -120), c.line_to(12, -120),
                            c.curve_to(18, -80, 2, -60, 6, 0), c.close_path()), BARK, d.fine)
    for x, y, r in ((-30, -120, 22), (12, -140, 26), (40, -112, 20), (-6, -104, 18)):
        d.inked(ctx, lambda c, x=x, y=y, r=r: v.circle(c, x, y, r), CITIES["brasilia"]["ipe_pink"], d.fine)
    for x, y in ((-30, -126), (16, -146), (40, -116), (-2, -106), (2, -130)):
        d.fill(ctx, lambda c, x=x, y=y: v.circle(c, x, y, 4), shade(CITIES["brasilia"]["ipe_pink"], 1.4))


def _modern_lamp(ctx, d):
    marble = CITIES["brasilia"]["marble"]
    d.inked(ctx, lambda c: (c.move_to(-8, 0), c.curve_to(-8, -100, 6, -170, 44, -176), c.line_to(46, -166),
                            c.curve_to(16, -160, 6, -100, 8, 0), c.close_path()), marble)
    d.inked(ctx, lambda c: v.ellipse(c, 48, -164, 14, 7), SUN, d.fine)


def _crates(ctx, d):
    for x, y, s in ((-50, 0, 50), (2, 0, 46), (-26, -50, 48)):
        box = lambda c, x=x, y=y, s=s: v.rounded_rect(c, x, y - s, s, s, 3)
        d.inked(ctx, box, WOOD)
        v.clipped(ctx, box, lambda c, x=x, y=y, s=s: (d.stroke(c, [(x, y - s), (x + s, y)], WOOD_SHADE, 5),
                                                       d.stroke(c, [(x, y - s / 2), (x + s, y - s / 2)], WOOD_SHADE, 3)))
        d.outline(ctx, box)


def _fern(ctx, d):
    jungle, canopy = CITIES["manaus"]["jungle"], CITIES["manaus"]["canopy"]
    for angle, length, colour in ((-150, 90, jungle), (-30, 90, jungle), (-120, 110, canopy), (-60, 110, canopy),
                                  (-90, 120, shade(canopy, 1.15))):
        a = math.radians(angle)
        tip = (length * math.cos(a), length * math.sin(a))
        side = (-math.sin(a) * 18, math.cos(a) * 18)
        d.inked(ctx, lambda c, tip=tip, side=side: v.smooth_shape(
            c, [(0, 0), (tip[0] * 0.5 + side[0], tip[1] * 0.5 + side[1]), tip,
                (tip[0] * 0.5 - side[0], tip[1] * 0.5 - side[1])], 0.5), colour, d.fine)


DRESSING = {
    "prop_rio_umbrella.png": _umbrella, "prop_rio_surfboard.png": _surfboard,
    "prop_sp_planter.png": _planter, "prop_sp_utility_box.png": _utility_box,
    "prop_brasilia_ipe.png": _ipe, "prop_brasilia_lamp.png": _modern_lamp,
    "prop_manaus_crates.png": _crates, "prop_manaus_fern.png": _fern,
}


def _dressing_part(draw):
    """A piece of dressing as a picture and its foot point."""
    from .prop_rig import draw_part

    def scaled(ctx):
        ctx.scale(DRESSING_SCALE, DRESSING_SCALE)
        draw(ctx, DRESSING_DEPTH)

    return draw_part(scaled, (0, 0))


def river_picture():
    """The river in front of a dolphin's gap: wave tops, then deep water to the screen's bottom."""
    w, h = RIVER_SIZE
    river, deep = CITIES["manaus"]["river"], CITIES["manaus"]["river_deep"]

    def draw(ctx):
        ctx.new_path()
        ctx.move_to(-2, h + 2)
        ctx.line_to(-2, RIVER_SURFACE)
        for i in range(w // 32 + 1):
            x = i * 32
            ctx.curve_to(x + 8, RIVER_SURFACE - 10, x + 24, RIVER_SURFACE - 10, x + 32, RIVER_SURFACE)
        ctx.line_to(w + 2, h + 2)
        ctx.close_path()
        ctx.set_source_rgb(*v.rgb(river))
        ctx.fill_preserve()
        ctx.set_source_rgb(*v.rgb(INK))
        ctx.set_line_width(LINE)
        ctx.stroke()
        ctx.rectangle(-2, 60, w + 4, h)
        v.fill(ctx, deep)
        for i in range(w // 64):
            x = i * 64 + 12
            v.line(ctx, [(x, 36 + (i % 2) * 12), (x + 30, 36 + (i % 2) * 12)], shade(river, 1.4), 3)
    return v.render_fixed(draw, w, h)


def pictures():
    """Every ground, ledge, dressing and the river strip: (image, foot point) by frame name."""
    out = {}
    for city in GROUNDS:
        ground = ground_picture(city)
        out["prop_%s_ground.png" % city] = (ground, (0, SURFACE[city]))
        ledge = ledge_picture(city)
        out["prop_%s_ledge.png" % city] = (ledge, (0, LEDGE_SURFACE))
    for name, draw in DRESSING.items():
        out[name] = _dressing_part(draw)
    river = river_picture()
    out["prop_river_front.png"] = (river, (river.size[0] / 2, RIVER_SURFACE))
    return out
