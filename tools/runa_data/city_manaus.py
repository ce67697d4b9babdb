"""Manaus' backdrop: the wide dark river with the forest on its far bank, riverboats of two and
three decks passing, and along the near shore the iron market hall, containers and cranes on the
quay, the forest's rolling canopy, the domed opera house with its monument, the old iron bridge
and the long cable-stayed bridge; big trees and iron lamp posts by the street.

A picture's bottom edge lies at `bottom` from the top of the screen with the camera at rest;
the street's top at about 475, and the quay the landmarks stand on at about 486.
"""
import math

from . import city_art as art
from . import vector as v
from .city_art import Depth
from .palette import CITIES, SHARED, shade

MAO = CITIES["manaus"]
RIVER, DEEP, JUNGLE, CANOPY, GOLD, HULL = (MAO["river"], MAO["river_deep"], MAO["jungle"], MAO["canopy"],
                                          MAO["dome_gold"], MAO["hull"])
INK, WHITE, CREAM = SHARED["ink"], SHARED["white"], SHARED["cream"]
ROSE = (240, 150, 150)
IRON = (150, 70, 60)
IRON_GREEN = (44, 96, 84)
BARK = (108, 84, 66)

RIVER_PERIOD = 780
QUAY = 486
# The boats' waterline: above the street's top, so the hulls show; the picture below it is
# empty, the river shows through.
WATERLINE = 462


def _y(bottom):
    return lambda screen_y: screen_y - bottom


# The river: factor 0.4, bottom at 570, seamless every 780.

def _river_period(ctx):
    depth = Depth(0.4)
    far = depth.further(0.14)
    y = _y(570)
    rand = art.Rand(78)
    # the far bank's forest
    blobs = []
    x = -30
    while x < RIVER_PERIOD + 30:
        r = rand.uniform(16, 30)
        blobs.append((x, y(360) - rand.uniform(0, 18) - r * 0.4, r))
        x += r * 1.2
    art.union_outline(ctx, far, lambda c: ([v.circle(c, *b) for b in blobs],
                                           c.rectangle(-40, y(362), RIVER_PERIOD + 80, 20)), JUNGLE, far.fine)
    ctx.rectangle(-40, y(376), RIVER_PERIOD + 80, 5)
    v.fill(ctx, far.c(GOLD))
    # the water: lighter far off, the dark river nearer, the seam between them wavering
    ctx.rectangle(-40, y(380), RIVER_PERIOD + 80, -y(380) + 4)
    v.fill(ctx, depth.c(RIVER))
    ctx.new_path()
    ctx.move_to(-40, 4)
    ctx.line_to(-40, y(420))
    for i in range(13):
        x0 = -40 + i * 65
        ctx.curve_to(x0 + 20, y(412), x0 + 45, y(428), x0 + 65, y(420))
    ctx.line_to(RIVER_PERIOD + 40, 4)
    ctx.close_path()
    v.fill(ctx, depth.c(DEEP))
    depth.stroke(ctx, [(-40, y(380)), (RIVER_PERIOD + 40, y(380))], depth.ink, depth.fine)
    for _ in range(22):
        x, yy = rand.uniform(0, RIVER_PERIOD), rand.uniform(y(392), y(560))
        depth.stroke(ctx, [(x, yy), (x + rand.uniform(10, 26), yy)], art.mix(RIVER, WHITE, 0.5), 2)


def river():
    return art.tiled(800, 254, RIVER_PERIOD, _river_period)


# Riverboats: factor 0.8, bottom at 500, the waterline a little above it.

def riverboat(decks, trim, width):
    depth = Depth(0.8)
    y = _y(500)
    water = y(WATERLINE)
    half = width / 2 - 12

    def draw(ctx):
        # the hull with a painted stripe
        def hull(c):
            c.new_sub_path()
            c.move_to(-half, water - 34)
            c.line_to(half + 10, water - 40)
            c.curve_to(half, water - 14, half - 20, water, half - 40, water + 2)
            c.line_to(-half + 10, water + 2)
            c.curve_to(-half - 2, water - 6, -half, water - 20, -half, water - 34)
            c.close_path()

        depth.inked(ctx, hull, HULL)
        v.clipped(ctx, hull, lambda c: (c.rectangle(-half - 20, water - 30, width + 40, 9), v.fill(c, depth.c(trim))))
        depth.outline(ctx, hull)
        floor = water - 34
        for d in range(decks):
            w = (width - 60 - d * 40) / 2
            x0 = -half + 20 + d * 16
            depth.inked(ctx, lambda c, x0=x0, floor=floor, w=w: c.rectangle(x0, floor - 30, 2 * w, 30), WHITE)
            # open sides with posts and hammocks in colour
            for i in range(int(2 * w / 28)):
                px = x0 + 6 + i * 28
                ctx.rectangle(px + 4, floor - 24, 20, 16)
                v.fill(ctx, depth.c(art.mix(DEEP, INK, 0.3)))
                if (i + d) % 3 != 2:
                    v.ellipse(ctx, px + 14, floor - 12, 9, 4)
                    v.fill(ctx, depth.c((SHARED["coral"], SHARED["sun"], SHARED["leaf"], SHARED["sea"])[(i + d) % 4]))
            depth.inked(ctx, lambda c, x0=x0, floor=floor, w=w: c.rectangle(x0 - 6, floor - 36, 2 * w + 12, 7), trim,
                        depth.fine)
            floor -= 36
        # the wheelhouse at the front of the top deck
        depth.inked(ctx, lambda c: v.rounded_rect(c, half - 90, floor - 22, 40, 22, 4), WHITE, depth.fine)
        ctx.rectangle(half - 84, floor - 17, 28, 8)
        v.fill(ctx, depth.c(art.mix(DEEP, INK, 0.3)))
        depth.stroke(ctx, [(-half + 40, floor), (-half + 40, floor - 26)], depth.ink, 2.5)

    return art.picture(int(width), 88 + decks * 40, draw)


def fishing_boat():
    """A small wooden boat with a curved awning."""
    depth = Depth(0.8)
    y = _y(500)
    water = y(WATERLINE)

    def draw(ctx):
        depth.inked(ctx, lambda c: (c.new_sub_path(), c.move_to(-100, water - 24),
                                    c.curve_to(-60, water + 4, 60, water + 4, 104, water - 30),
                                    c.line_to(-100, water - 24), c.close_path()), SHARED["sea"])
        ctx.rectangle(-96, water - 22, 196, 5)
        v.fill(ctx, depth.c(SHARED["sun"]))
        depth.inked(ctx, lambda c: (c.new_sub_path(), c.move_to(-60, water - 22), c.curve_to(-50, water - 66, 40,
                                    water - 66, 50, water - 24), c.line_to(40, water - 24),
                                    c.curve_to(30, water - 56, -40, water - 56, -50, water - 22), c.close_path()),
                    SHARED["coral"])
        depth.stroke(ctx, [(86, water - 28), (96, water - 60)], BARK, 3)

    return art.picture(230, 138, draw)


# On the near shore: factor 0.6, bottom at 560 (the long bridge at 520).

def market():
    """The right half of the iron market hall: half its clock tower at the middle, arched iron
    windows along the hall, a pavilion at the end."""
    depth = Depth(0.6)
    y = _y(560)
    ground = y(QUAY)

    def draw(ctx):
        depth.inked(ctx, lambda c: c.rectangle(-10, ground, 420, -ground + 4), shade(CREAM, 0.85))
        # the hall
        depth.inked(ctx, lambda c: c.rectangle(-10, y(380), 350, ground - y(380)), CREAM)
        depth.inked(ctx, lambda c: v.polygon(c, [(-10, y(380)), (-10, y(344)), (300, y(344)), (346, y(380))]),
                    IRON_GREEN)
        for i in range(9):
            x = 40 + i * 33
            depth.inked(ctx, lambda c, x=x: (c.new_sub_path(), c.move_to(x, ground - 4), c.line_to(x, y(436)),
                                             c.arc(x + 11, y(436), 11, math.pi, 0), c.line_to(x + 22, ground - 4),
                                             c.close_path()), art.mix(RIVER, INK, 0.3), depth.fine)
            depth.stroke(ctx, [(x + 11, y(447)), (x + 11, ground - 4)], GOLD, 2)
        # the end pavilion
        depth.inked(ctx, lambda c: c.rectangle(330, y(366), 70, ground - y(366)), CREAM)
        depth.inked(ctx, lambda c: v.polygon(c, [(324, y(366)), (365, y(330)), (406, y(366))]), IRON_GREEN)
        # the tower at the middle
        depth.inked(ctx, lambda c: c.rectangle(-10, y(290), 40, ground - y(290)), CREAM)
        depth.inked(ctx, lambda c: v.polygon(c, [(-10, y(290)), (-10, y(232)), (44, y(290))]), IRON_GREEN)
        depth.inked(ctx, lambda c: v.circle(c, -2, y(312), 13), WHITE, depth.fine)
        depth.stroke(ctx, [(-2, y(312)), (6, y(306))], depth.ink, 2)
        for x in (-10, 30, 330, 400):
            ctx.rectangle(x - 3 if x > 0 else x, y(392), 6, 8)
            v.fill(ctx, depth.c(GOLD))

    return art.left_half(406, 340, draw)


def containers():
    """The right half of the quay: containers stacked up toward the middle, a crane at the end."""
    depth = Depth(0.6)
    y = _y(560)
    ground = y(QUAY)
    colours = [SHARED["coral"], SHARED["sea"], GOLD, SHARED["leaf"], art.mix(RIVER, WHITE, 0.2), ROSE]

    def box(ctx, x, y0, w, colour):
        depth.inked(ctx, lambda c: c.rectangle(x, y0 - 30, w, 30), colour, depth.fine)
        for i in range(1, int(w / 9)):
            ctx.rectangle(x + i * 9, y0 - 27, 2, 24)
            v.fill(ctx, depth.c(shade(colour, 0.82)))

    def draw(ctx):
        depth.inked(ctx, lambda c: c.rectangle(-10, ground, 380, -ground + 4), shade(CREAM, 0.8))
        rows = [(-40, 230), (-40, 170), (-40, 100)]
        k = 0
        for r, (x0, x1) in enumerate(rows):
            x = x0
            while x < x1:
                box(ctx, x, ground - r * 30, 84, colours[k % len(colours)])
                x += 86
                k += 1
        # the crane: legs, a cab and a boom reaching over the stack
        for dx in (-24, 24):
            depth.inked(ctx, lambda c, dx=dx: v.polygon(c, [(300 + dx - 5, ground), (300 + dx * 0.4 - 3, y(318)),
                                                           (300 + dx * 0.4 + 3, y(318)), (300 + dx + 5, ground)]),
                        GOLD)
        depth.inked(ctx, lambda c: c.rectangle(120, y(322), 240, 10), GOLD)
        depth.inked(ctx, lambda c: v.rounded_rect(c, 280, y(350), 36, 28, 4), SHARED["coral"], depth.fine)
        depth.stroke(ctx, [(160, y(312)), (160, y(400))], depth.ink, 2)
        depth.inked(ctx, lambda c: c.rectangle(146, y(404), 28, 8), GOLD, depth.fine)

    return art.left_half(363, 280, draw)


def forest():
    """The right half of a stand of rainforest: a giant at the middle, lesser crowns on trunks of
    their own stepping down toward the shore, palms between them, the undergrowth along the
    quay."""
    depth = Depth(0.6)
    back = depth.further(0.08)
    y = _y(560)
    ground = y(QUAY)
    rand = art.Rand(52)
    # (x, crown height, crown width): the giant's half at the middle, then smaller trees
    trees = [(0, 262, 110), (150, 318, 70), (250, 300, 80), (360, 356, 62), (450, 392, 50)]

    def crown(ctx, cx, top, width, colour):
        blobs = [(cx + (i - 2) * width / 3.2, y(top) + 22 + rand.uniform(-6, 6) + abs(i - 2) * 8,
                  width / 3 + rand.uniform(-3, 5)) for i in range(5)]
        art.canopy(ctx, depth, blobs, colour, light=shade(colour, 1.25), shade_factor=0.8)

    def draw(ctx):
        # a far wall of canopy behind
        blobs = [(x, y(330 + (max(0, x) / 524.0) ** 1.4 * 110) + rand.uniform(-8, 8), 30)
                 for x in range(-20, 500, 30)]
        art.canopy(ctx, back, blobs + [(x, ground - 20, 34) for x in range(-20, 500, 34)], JUNGLE)
        for x, top, width in trees:
            depth.inked(ctx, lambda c, x=x, top=top: v.capsule(c, x, ground, x + 4, y(top) + 30, 7, 5), BARK)
            for side in (-1, 1):
                depth.stroke(ctx, [(x + 2, y(top) + 60), (x + side * width * 0.4, y(top) + 34)], BARK, 4)
        for x, top, angle in ((90, 386, -95), (200, 372, -80), (310, 404, -100), (410, 430, -85)):
            depth.inked(ctx, lambda c, x=x, top=top: v.capsule(c, x, ground, x + 6, y(top), 3, 2), BARK,
                        depth.fine)
            for a in (-160, -125, -90, -55, -20):
                art.frond(ctx, depth, (x + 6, y(top)), a + angle + 90, 44, CANOPY, droop=0.5, width=8)
        for x, top, width in trees:
            crown(ctx, x, top, width, CANOPY if x % 20 == 0 else shade(CANOPY, 0.9))
        # the undergrowth along the quay
        art.canopy(ctx, depth, [(x, ground - 12, 22) for x in range(-20, 500, 26)], JUNGLE,
                   light=shade(JUNGLE, 1.3), shade_factor=0.8)

    return art.left_half(524, 352, draw)


def opera_house():
    """The domed opera house, its dome tiled in bands, and the monument on its column in front."""
    depth = Depth(0.6)
    y = _y(560)
    ground = y(QUAY)

    def draw(ctx):
        depth.inked(ctx, lambda c: c.rectangle(-280, ground, 560, -ground + 4), shade(CREAM, 0.85))
        # the dome behind the front
        def dome(c):
            c.new_sub_path()
            c.move_to(-70, y(330))
            c.curve_to(-70, y(250), -30, y(224), 0, y(222))
            c.curve_to(30, y(224), 70, y(250), 70, y(330))
            c.close_path()

        depth.inked(ctx, dome, GOLD)
        v.clipped(ctx, dome, lambda c: [(c.rectangle(-80 + i * 20, y(230), 10, 120),
                                         v.fill(c, depth.c((SHARED["sea"], SHARED["leaf"])[i % 2]))) for i in range(8)])
        depth.outline(ctx, dome)
        depth.inked(ctx, lambda c: c.rectangle(-8, y(222) - 26, 16, 26), CREAM, depth.fine)
        depth.inked(ctx, lambda c: v.circle(c, 0, y(222) - 30, 6), GOLD, depth.fine)
        # the rose front with white columns and a pediment
        depth.inked(ctx, lambda c: c.rectangle(-190, y(338), 380, ground - y(338)), ROSE)
        depth.inked(ctx, lambda c: v.polygon(c, [(-110, y(338)), (0, y(300)), (110, y(338))]), CREAM)
        depth.inked(ctx, lambda c: c.rectangle(-196, y(346), 392, 10), CREAM, depth.fine)
        for i in range(8):
            x = -98 + i * 28
            depth.inked(ctx, lambda c, x=x: c.rectangle(x - 5, y(336), 10, ground - y(336) - 14), WHITE, depth.fine)
        for x in (-170, -140, 130, 160):
            depth.inked(ctx, lambda c, x=x: (c.new_sub_path(), c.move_to(x, y(450)), c.line_to(x, y(380)),
                                             c.arc(x + 8, y(380), 8, math.pi, 0), c.line_to(x + 16, y(450)),
                                             c.close_path()), WHITE, depth.fine)
        depth.inked(ctx, lambda c: c.rectangle(-120, ground - 16, 240, 16), CREAM, depth.fine)
        # the monument: a column on a plinth, a ship's prow and a figure on top
        mx = -236
        depth.inked(ctx, lambda c: c.rectangle(mx - 24, y(440), 48, ground - y(440)), CREAM)
        depth.inked(ctx, lambda c: v.polygon(c, [(mx - 9, y(440)), (mx - 6, y(300)), (mx + 6, y(300)),
                                                 (mx + 9, y(440))]), art.mix(BARK, CREAM, 0.3))
        depth.inked(ctx, lambda c: v.polygon(c, [(mx - 26, y(300)), (mx + 28, y(296)), (mx + 12, y(282)),
                                                 (mx - 20, y(284))]), art.mix(IRON_GREEN, GOLD, 0.3))
        depth.inked(ctx, lambda c: v.capsule(c, mx, y(284), mx, y(252), 5, 4), art.mix(IRON_GREEN, GOLD, 0.3),
                    depth.fine)
        depth.inked(ctx, lambda c: v.circle(c, mx, y(246), 6), art.mix(IRON_GREEN, GOLD, 0.3), depth.fine)

    return art.picture(560, 384, draw)


def iron_bridge():
    """The right half of the old iron bridge: its deck on three iron arches over the creek."""
    depth = Depth(0.6)
    y = _y(560)
    deck, water = y(392), y(QUAY)

    def arch_rib(c, x0, x1):
        """An iron arch springing from the piers, its crown just under the deck."""
        mid = (x1 - x0) / 2 + x0
        c.new_sub_path()
        c.move_to(x0 + 14, water)
        c.curve_to(x0 + 14, deck + 30, mid - 60, deck + 16, mid, deck + 16)
        c.curve_to(mid + 60, deck + 16, x1 - 14, deck + 30, x1 - 14, water)
        c.line_to(x1 - 26, water)
        c.curve_to(x1 - 26, deck + 42, mid + 54, deck + 28, mid, deck + 28)
        c.curve_to(mid - 54, deck + 28, x0 + 26, deck + 42, x0 + 26, water)
        c.close_path()

    spans = ((-140, 140), (140, 420), (420, 700))

    def draw(ctx):
        ctx.rectangle(-10, water - 6, 740, -water + 10)
        v.fill(ctx, depth.c(RIVER))
        for x0, x1 in spans:
            mid = (x0 + x1) / 2
            # the open spandrels: iron posts from the arch up to the deck
            for i in range(-4, 5):
                px = mid + i * 28
                depth.stroke(ctx, [(px, deck + 10), (px, deck + 20 + (i * 28) ** 2 / 200)], IRON, 3)
            depth.inked(ctx, lambda c, x0=x0, x1=x1: arch_rib(c, x0, x1), IRON)
        for x in (140, 420, 700):
            depth.inked(ctx, lambda c, x=x: c.rectangle(x - 16, deck + 6, 32, water - deck), shade(CREAM, 0.85))
        depth.inked(ctx, lambda c: c.rectangle(-10, deck, 740, 12), shade(IRON, 0.85))
        # railing and lamps
        depth.stroke(ctx, [(-10, deck - 14), (725, deck - 14)], IRON, 3)
        for i in range(24):
            x = i * 30
            depth.stroke(ctx, [(x, deck), (x, deck - 14)], IRON, 2)
        for x in (140, 420, 700):
            depth.stroke(ctx, [(x, deck), (x, deck - 50)], IRON_GREEN, 3)
            v.circle(ctx, x, deck - 54, 6)
            v.fill(ctx, depth.c(GOLD))

    return art.left_half(725, 250, draw)


def long_bridge():
    """The long cable-stayed bridge: a low deck on piers, lifting over the channel, hung from a
    tall curved pylon."""
    depth = Depth(0.6)
    y = _y(520)
    water = y(QUAY)

    def deck_y(x):
        return y(440) - 30 * math.exp(-(x / 260.0) ** 2)

    def draw(ctx):
        for side in (-1, 1):
            for i in range(9):
                a = (side * 6, y(206) + i * 12)
                bx = side * (50 + i * 40)
                depth.stroke(ctx, [a, (bx, deck_y(bx) - 2)], CREAM, 1.8)

        def pylon(c):
            c.new_sub_path()
            c.move_to(-44, water)
            c.curve_to(-34, y(330), -12, y(230), 0, y(196))
            c.curve_to(12, y(230), 34, y(330), 44, water)
            c.line_to(28, water)
            c.curve_to(20, y(340), 8, y(260), 0, y(240))
            c.curve_to(-8, y(260), -20, y(340), -28, water)
            c.close_path()

        depth.inked(ctx, pylon, HULL)

        def deck(c):
            c.new_sub_path()
            c.move_to(-700, deck_y(-700))
            for i in range(-70, 71):
                c.line_to(i * 10, deck_y(i * 10))
            for i in range(70, -71, -1):
                c.line_to(i * 10, deck_y(i * 10) + 12)
            c.close_path()

        for x in range(-640, 700, 110):
            if abs(x) > 60:
                depth.inked(ctx, lambda c, x=x: c.rectangle(x - 7, deck_y(x) + 8, 14, water - deck_y(x)),
                            shade(HULL, 0.88), depth.fine)
        depth.inked(ctx, deck, shade(HULL, 0.9))

    return art.picture(1400, 340, draw)


# By the street: factor 1, bottom at 590.

def kapok():
    """A giant of the forest: buttress roots, a tall bare trunk, a wide flat crown."""
    depth = Depth(1.0)
    y = _y(590)
    rand = art.Rand(91)

    def draw(ctx):
        art.union_outline(ctx, depth, lambda c: (
            v.polygon(c, [(-60, 4), (-20, y(420)), (20, y(420)), (60, 4)]),
            v.polygon(c, [(-16, y(420)), (-14, y(200)), (14, y(200)), (16, y(420))]),
            v.capsule(c, 0, y(220), -90, y(160), 7, 4), v.capsule(c, 0, y(220), 100, y(170), 7, 4)), BARK)
        for x in (-32, 30):
            depth.stroke(ctx, [(x, y(470)), (x * 0.4, y(420))], shade(BARK, 0.78), 2.5)
        blobs = [(x, y(160) + rand.uniform(-10, 10), rand.uniform(30, 40)) for x in range(-150, 160, 36)]
        blobs += [(x, y(138), 30) for x in range(-90, 100, 45)]
        art.canopy(ctx, depth, blobs, JUNGLE, light=shade(JUNGLE, 1.4))

    return art.picture(360, 500, draw)


def palm_cluster():
    """Three slender palms with feathery crowns leaning out of one clump."""
    depth = Depth(1.0)
    y = _y(590)

    def draw(ctx):
        for lean, top, spread in ((-40, 180, (-160, -120, -80, -40, 0, 30)), (30, 140, (-170, -130, -95, -60, -25, 10)),
                                  (70, 230, (-150, -110, -70, -30, 5, 40))):
            art.palm(ctx, depth, (lean, y(top)), lean * 0.4, BARK, CANOPY, [(a, 80) for a in spread],
                     trunk_width=9, rings=False)
        art.canopy(ctx, depth, [(-30, y(486), 26), (10, y(480), 30), (40, y(490), 22)], JUNGLE,
                   light=shade(JUNGLE, 1.4))

    return art.picture(340, 540, draw)


def iron_lamp():
    """An old iron lamp post: fluted post, scrolls under the lantern, a gold light."""
    depth = Depth(1.0)
    y = _y(590)

    def draw(ctx):
        depth.inked(ctx, lambda c: v.polygon(c, [(-14, 4), (-10, y(440)), (10, y(440)), (14, 4)]), IRON_GREEN)
        depth.inked(ctx, lambda c: v.polygon(c, [(-7, y(440)), (-4, y(210)), (4, y(210)), (7, y(440))]), IRON_GREEN)
        for side in (-1, 1):
            ctx.new_path()
            ctx.move_to(0, y(236))
            ctx.curve_to(side * 26, y(236), side * 30, y(210), side * 16, y(212))
            ctx.set_source_rgb(*v.rgb(depth.ink))
            ctx.set_line_width(4)
            ctx.stroke()
        depth.inked(ctx, lambda c: v.polygon(c, [(-16, y(206)), (-22, y(176)), (22, y(176)), (16, y(206))]),
                    GOLD)
        depth.inked(ctx, lambda c: v.polygon(c, [(-26, y(176)), (0, y(160)), (26, y(176))]), IRON_GREEN)
        depth.inked(ctx, lambda c: v.circle(c, 0, y(156), 5), IRON_GREEN, depth.fine)

    return art.picture(110, 440, draw)


def pictures():
    return {
        "rio.png": river(),
        "barco001.png": riverboat(2, SHARED["sea"], 330),
        "barco002.png": riverboat(3, SHARED["coral"], 370),
        "barco003.png": fishing_boat(),
        "mercadomunicipal.png": market(),
        "containers.png": containers(),
        "floresta.png": forest(),
        "monumento.png": opera_house(),
        "pontebenjamin.png": iron_bridge(),
        "ponterionegro.png": long_bridge(),
        "arvore001.png": kapok(),
        "arvore002.png": palm_cluster(),
        "poste.png": iron_lamp(),
    }
