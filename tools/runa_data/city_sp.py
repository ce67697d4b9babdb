"""São Paulo's backdrop, in three sections: the crossed mast of the cable-stayed bridge over the
avenue's towers and the red lantern posts; the wavy apartment tower and the museum box lifted on
red beams among power poles and their tangle of wires; the viaduct full of cars and the white
wedge of the park's auditorium. Street signs pass all the time, and a long wall covered in murals
hides each change of section.

A picture's bottom edge lies at `bottom` from the top of the screen with the camera at rest;
the street's top at about 475.
"""
import math

from . import city_art as art
from . import vector as v
from .city_art import Depth
from .palette import CITIES, SHARED, shade

SP = CITIES["sp"]
CONCRETE, TOWER, GRAFFITI, NEON, CABLE, RED = (SP["concrete"], SP["tower"], SP["graffiti"], SP["neon"],
                                               SP["cable"], SP["museum_red"])
CREAM, WHITE, INK = SHARED["cream"], SHARED["white"], SHARED["ink"]
GLASS = (112, 160, 214)
TEAL = (46, 190, 170)
LEAF = SHARED["leaf"]

AVENUE_PERIOD = 1600
VIADUCT_PERIOD = 1120


def _y(bottom):
    return lambda screen_y: screen_y - bottom


# Section 1.

def cable_bridge():
    """The crossed mast and its two fans of cables over the curved decks (factor 0.3)."""
    depth = Depth(0.3)
    y = _y(575)
    top, deck, base = y(104), y(404), y(430)

    def leg(side):
        # each leg runs straight from one side of the foot to the other side of the top, so the
        # two cross above the decks and open into a V
        return lambda c: v.polygon(c, [(side * -56, base), (side * -40, base), (side * 50, top),
                                       (side * 36, top - 2)])

    def draw(ctx):
        ctx.rectangle(-450, y(420), 900, y(575) - y(420) + 2)
        v.fill(ctx, depth.c(art.mix(GLASS, TEAL, 0.4)))
        for side in (-1, 1):
            for i in range(14):
                t = 0.08 + i * 0.028
                a = (side * (43 - 96 * t), top + (base - top) * t)
                b = (side * (70 + i * 27), deck - 4 - i * 1.2)
                depth.stroke(ctx, [a, b], CABLE, 1.6)
        depth.inked(ctx, leg(1), CABLE)
        for lift, colour in ((0, CONCRETE), (14, shade(CONCRETE, 1.1))):
            depth.inked(ctx, lambda c, lift=lift: (
                c.new_sub_path(), c.move_to(-450, deck + 6 - lift),
                c.curve_to(-150, deck - 18 - lift, 150, deck - 18 - lift, 450, deck + 6 - lift),
                c.line_to(450, deck + 18 - lift),
                c.curve_to(150, deck - 6 - lift, -150, deck - 6 - lift, -450, deck + 18 - lift),
                c.close_path()), colour)
        depth.inked(ctx, leg(-1), CABLE)
        for x in (-330, 330):
            depth.inked(ctx, lambda c, x=x: c.rectangle(x - 8, deck + 10, 16, y(575) - deck), CONCRETE)

    return art.picture(900, 476, draw)


def _avenue_towers(ctx):
    """One period of the avenue: glass and concrete towers, two striped masts."""
    depth = Depth(0.5)
    y = _y(635)
    rand = art.Rand(16)
    masts = (420, 1180)
    for x, w in art.spaced(rand, 0, AVENUE_PERIOD, (80, 150), (-20, 6)):
        top = rand.uniform(200, 320)
        kind = rand.next()
        colour = rand.choice([TOWER, shade(TOWER, 1.18), CONCRETE, art.mix(GLASS, TOWER, 0.4)])
        glass = kind < 0.45

        def body(c, x=x, w=w, top=top, kind=kind):
            c.new_sub_path()
            if kind < 0.2:
                # a rounded corner
                c.move_to(x, 4)
                c.line_to(x, y(top) + 30)
                c.curve_to(x, y(top), x + 10, y(top), x + 40, y(top))
                c.line_to(x + w, y(top))
                c.line_to(x + w, 4)
            elif kind < 0.4:
                # set back at the top
                c.move_to(x, 4)
                c.line_to(x, y(top) + 40)
                c.line_to(x + w * 0.15, y(top) + 40)
                c.line_to(x + w * 0.15, y(top))
                c.line_to(x + w * 0.85, y(top))
                c.line_to(x + w * 0.85, y(top) + 40)
                c.line_to(x + w, y(top) + 40)
                c.line_to(x + w, 4)
            else:
                c.rectangle(x, y(top), w, -y(top) + 4)
            c.close_path()

        depth.inked(ctx, body, colour)
        v.clipped(ctx, body, lambda c, x=x, w=w, top=top, glass=glass, colour=colour: (
            [(c.rectangle(x + i * w / 6 + 3, y(top) + 6, 3, -y(top)), v.fill(c, depth.c(shade(colour, 1.25))))
             for i in range(1, 6)] if glass else
            art.band_windows(c, depth, x + 6, y(top) + 12, w - 12, -y(top) - 12, int((470 - top) / 16),
                             art.mix(GLASS, WHITE, 0.3))))
    for mx in masts:
        # a striped lattice mast on a roof
        base, tip = y(300), y(168)
        for i in range(6):
            y0 = base + (tip - base) * i / 6
            y1 = base + (tip - base) * (i + 1) / 6
            depth.inked(ctx, lambda c, y0=y0, y1=y1: c.rectangle(mx - 5, y1, 10, y0 - y1),
                        SHARED["coral"] if i % 2 == 0 else WHITE, depth.fine)
        depth.stroke(ctx, [(mx, tip), (mx, tip - 18)], depth.ink, 2)


def avenue():
    return art.tiled(AVENUE_PERIOD, 470, AVENUE_PERIOD, _avenue_towers)


def lantern_post():
    """A red post carrying three hanging lanterns (factor 0.6)."""
    depth = Depth(0.6)
    y = _y(610)
    top = y(236)

    def draw(ctx):
        depth.inked(ctx, lambda c: v.capsule(c, 0, 4, 0, top + 20, 7, 5), RED)
        depth.inked(ctx, lambda c: v.rounded_rect(c, -62, top + 26, 124, 9, 4), RED)
        depth.inked(ctx, lambda c: v.circle(c, 0, top + 8, 9), RED)
        for x in (-50, 0, 50):
            hang = top + 36 + (14 if x == 0 else 0)
            depth.stroke(ctx, [(x, top + 35), (x, hang + 4)], depth.ink, 2)

            def bell(c, x=x, hang=hang):
                c.new_sub_path()
                c.move_to(x - 6, hang + 4)
                c.curve_to(x - 18, hang + 12, x - 19, hang + 30, x - 17, hang + 38)
                c.line_to(x + 17, hang + 38)
                c.curve_to(x + 19, hang + 30, x + 18, hang + 12, x + 6, hang + 4)
                c.close_path()

            depth.inked(ctx, bell, CREAM)
            ctx.rectangle(x - 17, hang + 30, 34, 4)
            v.fill(ctx, depth.c(RED))
        # a red band on the post's foot
        depth.inked(ctx, lambda c: c.rectangle(-11, y(470), 22, 24), shade(RED, 0.8))

    return art.picture(170, 384, draw)


# Section 2.

def wavy_tower():
    """The long apartment tower curving like an S, its sun-breaks in waving bands (factor 0.5)."""
    depth = Depth(0.5)
    y = _y(615)
    top, base = y(150), y(446)
    amplitude = 16

    def wave(x):
        return math.sin((x + 190) / 380.0 * 2 * math.pi) * amplitude

    def body(c):
        c.new_sub_path()
        c.move_to(-190, base + wave(-190))
        for i in range(0, 39):
            x = -190 + i * 10
            c.line_to(x, top + wave(x))
        c.line_to(190, top + wave(190))
        for i in range(38, -1, -1):
            x = -190 + i * 10
            c.line_to(x, base + wave(x))
        c.close_path()

    def draw(ctx):
        depth.inked(ctx, lambda c: c.rectangle(-214, base - 4, 428, -base + 8), shade(CONCRETE, 1.15))
        for i in range(8):
            ctx.rectangle(-200 + i * 52, base + 14, 36, 22)
            v.fill(ctx, depth.c(art.mix(GLASS, INK, 0.3)))
        depth.inked(ctx, body, CREAM)

        def bands(c):
            rows = int((base - top) / 11)
            for r in range(rows):
                c.new_path()
                y0 = top + 7 + r * 11
                c.move_to(-200, y0 + wave(-200))
                for i in range(0, 41):
                    x = -200 + i * 10
                    c.line_to(x, y0 + wave(x))
                c.set_source_rgb(*v.rgb(depth.c(art.mix(TOWER, CREAM, 0.35))))
                c.set_line_width(4)
                c.stroke()
            # the shaded end of the curve
            c.rectangle(120, top - 30, 80, base - top + 60)
            v.fill(c, depth.c(art.mix(CREAM, TOWER, 0.22)), 0.7)

        v.clipped(ctx, body, bands)
        depth.outline(ctx, body)

    return art.picture(440, 500, draw)


def lifted_museum():
    """The glass box hung from two red frames over an open plaza, trees either side (factor 0.5)."""
    depth = Depth(0.5)
    y = _y(615)
    beam_top, box_top, box_bottom, plaza = y(322), y(336), y(410), y(462)

    def draw(ctx):
        for x, r in ((-240, 34), (-196, 28), (232, 30), (270, 26)):
            art.canopy(ctx, depth, [(x, plaza - 40, r), (x + 18, plaza - 56, r * 0.8)], LEAF,
                       light=shade(LEAF, 1.3))
        depth.inked(ctx, lambda c: c.rectangle(-280, plaza, 560, -plaza + 4), shade(CONCRETE, 1.2))
        # the box: dark glass in bands
        depth.inked(ctx, lambda c: c.rectangle(-190, box_top, 380, box_bottom - box_top), art.mix(GLASS, INK, 0.3))
        for i in range(1, 4):
            ctx.rectangle(-186, box_top + i * 18 - 3, 372, 3)
            v.fill(ctx, depth.c(art.mix(GLASS, WHITE, 0.3)))
        for i in range(1, 19):
            ctx.rectangle(-190 + i * 20, box_top + 2, 2, box_bottom - box_top - 4)
            v.fill(ctx, depth.c(art.mix(GLASS, INK, 0.45)))
        # the red frames: pillars at both ends and the beam across the top
        for x in (-204, 186):
            depth.inked(ctx, lambda c, x=x: c.rectangle(x, beam_top, 18, plaza - beam_top), RED)
        depth.inked(ctx, lambda c: c.rectangle(-210, beam_top, 420, 16), RED)
        depth.inked(ctx, lambda c: c.rectangle(-210, box_bottom, 420, 8), shade(RED, 0.85), depth.fine)

    return art.picture(580, 300, draw)


def power_pole():
    """A concrete pole with its cross-arms and a transformer; the wires run out to both edges at
    the height the next pole takes them, so the poles string together (factor 0.6)."""
    depth = Depth(0.6)
    y = _y(610)
    half = 500
    wires = [(-40, y(218), 46), (0, y(218), 48), (40, y(218), 46), (-30, y(258), 52), (30, y(258), 52),
             (-16, y(330), 64), (16, y(336), 60), (0, y(350), 58)]

    def draw(ctx):
        wire = depth.c(art.mix(INK, CONCRETE, 0.2))
        for x, yy, sag in wires:
            for side in (-1, 1):
                _hang(ctx, (x, yy), (side * half, yy + sag), wire, 2.2)
        # a coil of cable and a pair of sneakers hung over a wire
        depth.stroke(ctx, [(-120, y(330) + 40), (-124, y(330) + 58)], depth.ink, 1.5)
        for dx in (-6, 6):
            depth.inked(ctx, lambda c, dx=dx: v.rounded_rect(c, -131 + dx, y(330) + 58, 14, 8, 3),
                        SHARED["coral"], depth.fine)
        depth.inked(ctx, lambda c: v.polygon(c, [(-9, 4), (-6, y(204)), (6, y(204)), (9, 4)]), CONCRETE)
        for yy, w in ((y(218), 56), (y(258), 46)):
            depth.inked(ctx, lambda c, yy=yy, w=w: c.rectangle(-w, yy - 4, 2 * w, 8), shade(CONCRETE, 0.85),
                        depth.fine)
            for x in (-w + 8, 0, w - 8):
                depth.inked(ctx, lambda c, x=x, yy=yy: v.rounded_rect(c, x - 3, yy - 12, 6, 9, 2), CREAM,
                            depth.fine)
        depth.inked(ctx, lambda c: v.rounded_rect(c, 8, y(300), 30, 42, 6), shade(CONCRETE, 0.8))
        depth.inked(ctx, lambda c: v.rounded_rect(c, -30, y(392), 22, 14, 3), shade(CONCRETE, 0.9), depth.fine)

    return art.picture(2 * half, 420, draw)


def _hang(ctx, a, b, colour, width):
    """A wire from a to b that reaches b level, as the middle of a span between two poles."""
    ctx.new_path()
    ctx.move_to(*a)
    ctx.curve_to(a[0] + (b[0] - a[0]) * 0.35, b[1], b[0] - (b[0] - a[0]) * 0.3, b[1], *b)
    ctx.set_source_rgb(*v.rgb(colour))
    ctx.set_line_width(width)
    ctx.stroke()


# Section 3.

def _viaduct_city(ctx):
    depth = Depth(0.3).further(0.1)
    y = _y(725)
    rand = art.Rand(112)
    for x, w in art.spaced(rand, 0, VIADUCT_PERIOD, (50, 100), (4, 30)):
        top = rand.uniform(236, 300)
        depth.inked(ctx, lambda c, x=x, w=w, top=top: c.rectangle(x, y(top), w, -y(top) + 4),
                    rand.choice([CONCRETE, shade(CONCRETE, 1.1), art.mix(CONCRETE, GLASS, 0.4)]))
        art.window_grid(ctx, depth, x + 5, y(top) + 8, w - 10, 120, max(2, int(w / 18)), 7,
                        art.mix(GLASS, WHITE, 0.4))


def _viaduct(ctx):
    depth = Depth(0.3)
    y = _y(725)
    deck_top, deck_bottom = y(350), y(376)
    # columns: widening into a capital under the deck, a splash of paint on some
    for i in range(4):
        x = 140 + i * 280
        depth.inked(ctx, lambda c, x=x: (c.new_sub_path(), c.move_to(x - 16, 4), c.line_to(x - 16, deck_bottom + 30),
                                         c.line_to(x - 40, deck_bottom), c.line_to(x + 40, deck_bottom),
                                         c.line_to(x + 16, deck_bottom + 30), c.line_to(x + 16, 4), c.close_path()),
                    CONCRETE)
        if i % 2 == 0:
            v.smooth_shape(ctx, [(x - 12, y(520)), (x + 10, y(500)), (x + 12, y(560)), (x - 8, y(575))], 0.6)
            v.fill(ctx, depth.c(GRAFFITI))
    # the cars on the deck, then the deck and its parapet in front of their wheels
    rand = art.Rand(113)
    colours = [SHARED["coral"], NEON, SHARED["sea"], WHITE, TEAL, GRAFFITI, SHARED["leaf"]]
    for x, w in art.spaced(rand, 10, VIADUCT_PERIOD, (38, 56), (12, 60)):
        colour = rand.choice(colours)
        tall = rand.next() < 0.2
        h = 30 if tall else 18
        depth.inked(ctx, lambda c, x=x, w=w, h=h: v.rounded_rect(c, x, deck_top - h - 6, w, h, 6), colour,
                    depth.fine)
        if not tall:
            depth.inked(ctx, lambda c, x=x, w=w: v.rounded_rect(c, x + w * 0.2, deck_top - 34, w * 0.55, 14, 5),
                        colour, depth.fine)
            ctx.rectangle(x + w * 0.28, deck_top - 31, w * 0.4, 8)
        else:
            ctx.rectangle(x + 4, deck_top - h - 1, w - 8, 8)
        v.fill(ctx, depth.c(art.mix(GLASS, WHITE, 0.3)))
    depth.inked(ctx, lambda c: c.rectangle(-20, deck_top - 10, VIADUCT_PERIOD + 40, deck_bottom - deck_top + 10),
                shade(CONCRETE, 1.12))
    ctx.rectangle(-20, deck_top + 6, VIADUCT_PERIOD + 40, 5)
    v.fill(ctx, depth.c(shade(CONCRETE, 0.85)))
    for i in range(4):
        x = 70 + i * 280
        depth.stroke(ctx, [(x, deck_top - 10), (x, deck_top - 64), (x + 22, deck_top - 70)], CONCRETE, 3)
        v.circle(ctx, x + 24, deck_top - 68, 4)
        v.fill(ctx, depth.c(NEON))


def viaduct():
    return art.tiled(VIADUCT_PERIOD, 490, VIADUCT_PERIOD, _viaduct_city, _viaduct)


def auditorium():
    """The white wedge of the park's auditorium with its red tongue of a canopy (factor 0.5)."""
    depth = Depth(0.5)
    y = _y(615)
    ground = y(468)

    def draw(ctx):
        for x, r in ((-320, 36), (-282, 30), (300, 32), (336, 26), (250, 24)):
            art.canopy(ctx, depth, [(x, ground - 38, r), (x + 20, ground - 58, r * 0.8)], LEAF,
                       light=shade(LEAF, 1.3))
        depth.inked(ctx, lambda c: c.rectangle(-360, ground, 720, -ground + 4), art.mix(LEAF, WHITE, 0.35))
        depth.inked(ctx, lambda c: v.polygon(c, [(-230, ground), (-210, y(402)), (200, y(284)), (230, ground)]),
                    WHITE)
        # the shaded end wall
        v.polygon(ctx, [(200, y(284)), (230, ground), (210, ground)])
        v.fill(ctx, depth.c(shade(WHITE, 0.84)))

        def tongue(c):
            c.new_sub_path()
            c.move_to(-40, y(372))
            c.curve_to(-90, y(380), -130, y(410), -150, y(436))
            c.curve_to(-160, y(448), -120, y(452), -100, y(440))
            c.curve_to(-80, y(424), -40, y(404), 10, y(392))
            c.close_path()

        depth.inked(ctx, tongue, RED)
        depth.inked(ctx, lambda c: v.rounded_rect(c, -10, ground - 44, 36, 44, 4), art.mix(GLASS, INK, 0.3),
                    depth.fine)

    return art.picture(720, 340, draw)


# The street signs: factor 0.7, bottom at 545; no words, only shapes and arrows.

def _sign_post(ctx, depth, top, colour=CONCRETE):
    depth.inked(ctx, lambda c: c.rectangle(-4, top, 8, -top + 4), colour)


def _sign(kind):
    """Screen heights below are from the top: a plate at 250 spans down from there."""
    depth = Depth(0.7)
    y = _y(545)
    blue = SHARED["sea"]

    def draw(ctx):
        if kind == 1:
            # a street plate: two rows of white bars
            _sign_post(ctx, depth, y(256))
            depth.inked(ctx, lambda c: v.rounded_rect(c, -62, y(250), 124, 46, 6), blue)
            for row, w in ((0, 80), (1, 52)):
                depth.inked(ctx, lambda c, row=row, w=w: v.rounded_rect(c, -50, y(260) + row * 16, w, 8, 4),
                            WHITE, depth.fine)
        elif kind == 2:
            # a traffic light: red and amber dark, green lit
            _sign_post(ctx, depth, y(300), shade(CONCRETE, 0.8))
            depth.inked(ctx, lambda c: v.rounded_rect(c, -16, y(244), 32, 84, 9), shade(INK, 1.4))
            for i, colour in enumerate((SHARED["coral"], NEON, LEAF)):
                v.circle(ctx, 0, y(259) + i * 26, 9)
                v.fill(ctx, depth.c(colour if i == 2 else shade(colour, 0.55)))
        elif kind == 3:
            # no stopping: a red ring and slash over blue
            _sign_post(ctx, depth, y(290))
            depth.inked(ctx, lambda c: v.circle(c, 0, y(290), 34), SHARED["coral"])
            depth.inked(ctx, lambda c: v.circle(c, 0, y(290), 24), blue, depth.fine)
            depth.stroke(ctx, [(-17, y(290) - 17), (17, y(290) + 17)], SHARED["coral"], 8)
        elif kind == 4:
            # a bus stop: a tall board with a little bus
            _sign_post(ctx, depth, y(250))
            depth.inked(ctx, lambda c: v.rounded_rect(c, -30, y(240), 60, 80, 8), WHITE)
            depth.inked(ctx, lambda c: v.rounded_rect(c, -20, y(256), 40, 32, 6), blue, depth.fine)
            ctx.rectangle(-15, y(262), 30, 10)
            v.fill(ctx, depth.c(WHITE))
            for x in (-11, 11):
                v.circle(ctx, x, y(290), 5)
                v.fill(ctx, depth.ink)
        elif kind == 5:
            # one way: a white arrow on blue
            _sign_post(ctx, depth, y(270))
            depth.inked(ctx, lambda c: v.rounded_rect(c, -56, y(266), 112, 40, 5), blue)
            depth.inked(ctx, lambda c: v.polygon(c, [(-40, y(282)), (16, y(282)), (16, y(274)), (40, y(286)),
                                                     (16, y(298)), (16, y(290)), (-40, y(290))]), WHITE,
                        depth.fine)
        elif kind == 6:
            # people crossing: a yellow diamond with a walking figure
            _sign_post(ctx, depth, y(286))
            depth.inked(ctx, lambda c: v.polygon(c, [(0, y(246)), (40, y(286)), (0, y(326)), (-40, y(286))]), NEON)
            v.circle(ctx, 3, y(266), 5)
            v.fill(ctx, depth.ink)
            depth.stroke(ctx, [(2, y(273)), (-1, y(290)), (-10, y(304))], depth.ink, 4)
            depth.stroke(ctx, [(-1, y(290)), (9, y(304))], depth.ink, 4)
            depth.stroke(ctx, [(-10, y(282)), (1, y(277)), (11, y(286))], depth.ink, 3.5)
        else:
            # a bend ahead: a yellow diamond with a bent arrow, stickers on the post
            _sign_post(ctx, depth, y(286))
            depth.inked(ctx, lambda c: v.polygon(c, [(0, y(246)), (40, y(286)), (0, y(326)), (-40, y(286))]), NEON)
            depth.stroke(ctx, [(-8, y(310)), (-8, y(288)), (6, y(272))], depth.ink, 5)
            depth.inked(ctx, lambda c: v.polygon(c, [(0, y(266)), (14, y(262)), (12, y(278))]), INK, 2)
            for i, colour in enumerate((GRAFFITI, TEAL, NEON)):
                depth.inked(ctx, lambda c, i=i: v.rounded_rect(c, -6 + (i % 2) * 2, y(420) + i * 14, 12, 10, 2),
                            colour, depth.fine)

    return art.picture(150, 334, draw)


# The wall of murals: factor 0.9, bottom at 595. When the sections change it stands in the
# middle of the screen, and it hides every sectioned layer across the widest screen.

def mural_wall():
    depth = Depth(0.9)
    y = _y(595)
    blocks = [(-550, -190, y(110), shade(CONCRETE, 1.2)), (-190, 190, y(96), shade(CONCRETE, 1.08)),
              (190, 550, y(114), shade(CONCRETE, 1.16))]

    def draw(ctx):
        for x0, x1, top, colour in blocks:
            depth.inked(ctx, lambda c, x0=x0, x1=x1, top=top: c.rectangle(x0, top, x1 - x0, -top + 4), colour)
            # a water tank and parapet on each roof
            depth.inked(ctx, lambda c, x0=x0, top=top: c.rectangle(x0 + 40, top - 22, 54, 22), shade(colour, 0.85))
        _mural_face(ctx, depth, 0, y(300))
        _mural_stripes(ctx, depth, -370, y(300))
        _mural_bird(ctx, depth, 370, y(300))
        # the low street wall in front, with bubbly tags in paint
        depth.inked(ctx, lambda c: c.rectangle(-556, y(430), 1112, y(595) - y(430) + 4), shade(CONCRETE, 0.95))
        rand = art.Rand(31)
        for x, w in art.spaced(rand, -540, 540, (60, 120), (10, 40)):
            colour = rand.choice([GRAFFITI, NEON, TEAL, SHARED["sea"], SHARED["coral"], WHITE])
            blobs = [(x + w * t, y(456) + rand.uniform(-6, 6), rand.uniform(12, 18)) for t in (0.2, 0.5, 0.8)]
            art.union_outline(ctx, depth, lambda c, blobs=blobs: [v.circle(c, *b) for b in blobs], colour,
                              depth.fine)
        ctx.rectangle(-556, y(430), 1112, 6)
        v.fill(ctx, depth.c(shade(CONCRETE, 0.8)))

    return art.picture(1100, 504, draw)


def _mural_face(ctx, depth, cx, cy):
    """A huge grinning face in stripes of paint."""
    depth.inked(ctx, lambda c: v.circle(c, cx, cy, 150), NEON)
    v.clipped(ctx, lambda c: v.circle(c, cx, cy, 150), lambda c: [
        (c.rectangle(cx - 160, cy - 160 + i * 64, 320, 30), v.fill(c, depth.c(colour)))
        for i, colour in enumerate((GRAFFITI, TEAL, SHARED["coral"], SHARED["sea"], GRAFFITI))])
    depth.outline(ctx, lambda c: v.circle(c, cx, cy, 150))
    for ex in (-52, 52):
        depth.inked(ctx, lambda c, ex=ex: v.circle(c, cx + ex, cy - 30, 30), WHITE)
        v.circle(ctx, cx + ex + 8, cy - 26, 13)
        v.fill(ctx, depth.ink)
    depth.inked(ctx, lambda c: (c.new_sub_path(), c.arc(cx, cy + 30, 70, 0.15 * math.pi, 0.85 * math.pi),
                                c.close_path()), shade(SHARED["coral"], 0.8))


def _mural_stripes(ctx, depth, cx, cy):
    """Diagonal bands and dots."""
    def panel(c):
        c.rectangle(cx - 150, cy - 170, 300, 330)

    v.clipped(ctx, panel, lambda c: [
        (v.polygon(c, [(cx - 300 + i * 60, cy + 200), (cx - 200 + i * 60, cy - 200),
                       (cx - 170 + i * 60, cy - 200), (cx - 270 + i * 60, cy + 200)]),
         v.fill(c, depth.c((SHARED["sea"], NEON, GRAFFITI, TEAL, SHARED["coral"])[i % 5]))) for i in range(12)])
    for i in range(5):
        depth.inked(ctx, lambda c, i=i: v.circle(c, cx - 100 + i * 50, cy + 120 - (i % 2) * 30, 14), WHITE,
                    depth.fine)


def _mural_bird(ctx, depth, cx, cy):
    """A big bright bird with a heavy beak."""
    depth.inked(ctx, lambda c: v.smooth_shape(c, [(cx - 70, cy + 150), (cx - 90, cy), (cx - 40, cy - 110),
                                                  (cx + 40, cy - 100), (cx + 60, cy), (cx + 20, cy + 160)], 0.6),
                shade(INK, 1.6))
    depth.inked(ctx, lambda c: v.smooth_shape(c, [(cx - 60, cy - 40), (cx - 10, cy - 60), (cx + 30, cy + 10),
                                                  (cx - 40, cy + 30)], 0.6), WHITE)
    depth.inked(ctx, lambda c: v.smooth_shape(c, [(cx + 30, cy - 96), (cx + 150, cy - 70), (cx + 120, cy - 30),
                                                  (cx + 40, cy - 40)], 0.5), SHARED["sun"])
    depth.inked(ctx, lambda c: v.circle(c, cx + 6, cy - 70, 14), WHITE, depth.fine)
    v.circle(ctx, cx + 10, cy - 70, 6)
    v.fill(ctx, depth.ink)
    for i, colour in enumerate((GRAFFITI, SHARED["coral"], TEAL)):
        depth.inked(ctx, lambda c, i=i, colour=colour: v.smooth_shape(
            c, [(cx - 60 + i * 30, cy + 150), (cx - 40 + i * 30, cy + 220), (cx - 20 + i * 30, cy + 150)], 0.4),
            colour, depth.fine)


def pictures():
    out = {
        "ponte_estaiada.png": cable_bridge(),
        "predios_paulista.png": avenue(),
        "poste_liberdade01.png": lantern_post(),
        "copan.png": wavy_tower(),
        "masp.png": lifted_museum(),
        "poste_energia_base.png": power_pole(),
        "viaduto_carros.png": viaduct(),
        "auditorio_ibirapuera.png": auditorium(),
        "transicao_muro.png": mural_wall(),
    }
    for i in range(1, 8):
        out["placa%02d.png" % i] = _sign(i)
    return out
