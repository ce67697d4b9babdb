"""Brasília's backdrop: the twin towers between a bowl and a dome standing still far away, and,
on the wide lawn's horizon, the white landmarks one after another: the crown-of-ribs cathedral,
the flag mast, the row of ministries, the two bronze warriors, the memorial's tall pylon, the
bridge of leaping arches. Flowering ipês stand on the lawn; cerrado trees and lamp posts line the
street, and twisted trunks pass in front of it.

The lawn's top edge is the horizon, at about 406 from the top of the screen with the camera at
rest; every landmark stands on it and carries its plinth down to its own bottom edge, which the
lawn hides. A picture's bottom edge lies at `bottom` (camera at rest); the street's top at about
475.
"""
import math

from . import city_art as art
from . import city_layers
from . import vector as v
from .city_art import Depth
from .palette import CITIES, SHARED, shade

BSB = CITIES["brasilia"]
MARBLE, DOME, PINK, YELLOW, EARTH, LAWN = (BSB["marble"], BSB["dome"], BSB["ipe_pink"], BSB["ipe_yellow"],
                                          BSB["earth"], BSB["lawn"])
LILAC = (178, 120, 214)
INK, WHITE = SHARED["ink"], SHARED["white"]
GLASS = (96, 170, 200)
BRONZE = (122, 92, 60)
STEEL = (176, 184, 196)
CERRADO = art.mix(LAWN, (60, 110, 50), 0.5)
BARK = (98, 70, 58)

HORIZON = 406
LAWN_PERIOD = 195


def _y(bottom):
    return lambda screen_y: screen_y - bottom


def plinth(ctx, depth, y, x0, x1, bottom, colour=DOME):
    """The ground a landmark stands on, from the horizon down to the picture's bottom edge."""
    depth.inked(ctx, lambda c: c.rectangle(x0, y(HORIZON), x1 - x0, y(bottom) - y(HORIZON) + 4), colour)


# Far away and still: factor 0, bottom at 610, always in the middle of the screen.

def congress():
    depth = Depth(0.0)
    y = _y(610)

    def draw(ctx):
        plinth(ctx, depth, y, -500, 500, 610, LAWN)
        # the long low hall and its ramp
        depth.inked(ctx, lambda c: v.polygon(c, [(-360, y(HORIZON)), (-300, y(352)), (330, y(352)),
                                                 (330, y(HORIZON))]), MARBLE)
        ctx.rectangle(-300, y(366), 630, 6)
        v.fill(ctx, depth.c(shade(DOME, 0.9)))
        # twin towers joined near the top
        for x in (-30, 6):
            depth.inked(ctx, lambda c, x=x: c.rectangle(x, y(116), 24, y(352) - y(116)), MARBLE)
            for i in range(14):
                ctx.rectangle(x + 4, y(126) + i * 16, 16, 6)
                v.fill(ctx, depth.c(GLASS))
        depth.inked(ctx, lambda c: c.rectangle(-8, y(176), 16, 30), shade(MARBLE, 0.9))
        # the bowl, open to the sky, and the dome
        depth.inked(ctx, lambda c: (c.new_sub_path(), c.move_to(-250, y(300)),
                                    c.curve_to(-236, y(350), -124, y(350), -110, y(300)), c.close_path()), MARBLE)
        depth.inked(ctx, lambda c: v.ellipse(c, -180, y(300), 70, 8), DOME)
        depth.inked(ctx, lambda c: (c.new_sub_path(), c.arc(200, y(352), 64, math.pi, 2 * math.pi), c.close_path()),
                    MARBLE)

    return art.picture(1000, 500, draw)


# On the horizon: factor 0.4.

def cathedral():
    """The right half of the crown: white ribs bowed in at the waist, glass between them."""
    depth = Depth(0.4)
    y = _y(480)
    height, waist = 250.0, 0.52

    def radius(t):
        # a hyperboloid's profile: narrow at the waist, flaring to the foot and to the crown
        return 100 + 260 * (t - waist) ** 2 * (1.0 if t > waist else 0.55)

    def rib_points(theta, side):
        # each rib is broad at its foot, slim at the waist, and springs out past the crown in a
        # pointed tip
        points = []
        for i in range(25):
            t = i / 20.0
            over = max(0.0, t - 1.0)
            r = radius(min(t, 1.0)) + over * 420
            width = (34 - 22 * math.sin(min(t, 1.0) * math.pi) - over * 80) * 0.5
            x = r * math.cos(theta) + side * max(0.5, width) * (abs(math.sin(theta)) * 0.5 + 0.5)
            points.append((x, y(HORIZON) - t * height - over * 40))
        return points

    def crown(c):
        c.new_sub_path()
        c.move_to(-10, y(HORIZON))
        for i in range(21):
            t = i / 20.0
            c.line_to(radius(t), y(HORIZON) - t * height)
        c.line_to(-10, y(HORIZON) - height)
        c.close_path()

    def rib(theta):
        return lambda c: art.band(c, rib_points(theta, -1), rib_points(theta, 1))

    def draw(ctx):
        plinth(ctx, depth, y, -10, 368, 480)
        depth.inked(ctx, crown, GLASS)
        # the glass in panes of three colours
        v.clipped(ctx, crown, lambda c: [(c.rectangle(-10, y(HORIZON) - height + i * 46, 400, 46),
                                          v.fill(c, depth.c((GLASS, art.mix(GLASS, WHITE, 0.45),
                                                             art.mix(GLASS, LAWN, 0.4))[i % 3])))
                                         for i in range(7)])
        ribs = [math.pi * k / 8 for k in range(16)]
        back = [t for t in ribs if math.sin(t) > 0.01]
        front = [t for t in ribs if math.sin(t) <= 0.01] + [-math.pi * k / 8 for k in range(1, 8)]
        for theta in back:
            depth.inked(ctx, rib(theta), shade(MARBLE, 0.86), depth.fine)
        for theta in sorted(front, key=lambda t: -abs(math.cos(t))):
            depth.inked(ctx, rib(theta), MARBLE)

    return art.left_half(368, 396, draw)


def flag_mast():
    """A spire of steel rods with a plain green cloth near its top."""
    depth = Depth(0.4)
    y = _y(560)
    mx = -56

    def draw(ctx):
        plinth(ctx, depth, y, mx - 30, mx + 30, 560)
        depth.inked(ctx, lambda c: v.polygon(c, [(mx - 14, y(HORIZON)), (mx - 3, y(84)), (mx + 3, y(84)),
                                                 (mx + 14, y(HORIZON))]), STEEL)
        for dx in (-5, 0, 5):
            depth.stroke(ctx, [(mx + dx * 1.8, y(HORIZON) - 4), (mx + dx * 0.3, y(110))], shade(STEEL, 0.85), 1.5)

        def cloth(c):
            c.new_sub_path()
            c.move_to(mx + 3, y(98))
            c.curve_to(mx + 40, y(86), mx + 80, y(112), mx + 140, y(98))
            c.line_to(mx + 138, y(178))
            c.curve_to(mx + 80, y(192), mx + 40, y(166), mx + 3, y(178))
            c.close_path()

        depth.inked(ctx, cloth, LAWN)
        v.clipped(ctx, cloth, lambda c: (v.smooth_shape(c, [(mx + 60, y(90)), (mx + 100, y(100)),
                                                            (mx + 96, y(190)), (mx + 56, y(180))], 0.5),
                                         v.fill(c, depth.c(shade(LAWN, 0.85)))))
        depth.outline(ctx, cloth)

    return art.picture(180, 480, draw)


def ministry():
    """One block of the ministries' row; the game stands smaller copies further along."""
    depth = Depth(0.4)
    y = _y(490)

    def draw(ctx):
        plinth(ctx, depth, y, -86, 86, 490)
        depth.inked(ctx, lambda c: c.rectangle(-80, y(200), 160, y(HORIZON) - y(200) + 2), MARBLE)
        art.band_windows(ctx, depth, -70, y(200) + 14, 140, y(HORIZON) - y(200) - 26, 10, art.mix(GLASS, LAWN, 0.3))
        for x in (-80, 66):
            depth.inked(ctx, lambda c, x=x: c.rectangle(x, y(200), 14, y(HORIZON) - y(200) + 2), shade(MARBLE, 0.92),
                        depth.fine)
        depth.inked(ctx, lambda c: c.rectangle(-50, y(214), 100, 14), shade(DOME, 0.95), depth.fine)

    return art.picture(180, 294, draw)


def warrior():
    """One of the two slender bronze warriors, lance upright, on the shared plinth."""
    depth = Depth(0.4)
    y = _y(530)
    fx, feet = 58, y(394)

    def draw(ctx):
        plinth(ctx, depth, y, -10, 140, 530, MARBLE)
        depth.inked(ctx, lambda c: c.rectangle(-10, y(394), 150, y(HORIZON) - y(394) + 1), MARBLE)
        depth.stroke(ctx, [(fx + 24, feet), (fx + 24, y(214))], depth.ink, 4)

        def figure(c):
            c.new_sub_path()
            c.move_to(fx - 10, feet)
            c.curve_to(fx - 12, y(340), fx - 16, y(300), fx - 12, y(280))
            c.curve_to(fx - 10, y(262), fx - 4, y(256), fx, y(254))
            c.curve_to(fx + 10, y(256), fx + 14, y(270), fx + 12, y(290))
            c.line_to(fx + 24, y(300))
            c.line_to(fx + 22, y(310))
            c.line_to(fx + 12, y(306))
            c.curve_to(fx + 10, y(340), fx + 14, y(370), fx + 10, feet)
            c.close_path()

        depth.inked(ctx, figure, BRONZE)
        depth.inked(ctx, lambda c: v.ellipse(c, fx, y(244), 8, 11), BRONZE)

    return art.left_half(167, 330, draw)


def memorial():
    """The memorial's tall pylon with a crescent at its top holding a small figure."""
    depth = Depth(0.4)
    y = _y(530)
    px = -40

    def draw(ctx):
        plinth(ctx, depth, y, -120, 120, 530)
        depth.inked(ctx, lambda c: v.polygon(c, [(-110, y(HORIZON)), (-80, y(372)), (100, y(380)),
                                                 (112, y(HORIZON))]), MARBLE)
        depth.inked(ctx, lambda c: v.polygon(c, [(px - 12, y(376)), (px - 5, y(170)), (px + 5, y(170)),
                                                 (px + 12, y(376))]), MARBLE)

        def crescent(c):
            c.new_sub_path()
            c.arc(px + 24, y(150), 40, math.radians(100), math.radians(320))
            c.arc_negative(px + 34, y(146), 30, math.radians(300), math.radians(112))
            c.close_path()

        depth.inked(ctx, crescent, MARBLE)
        depth.inked(ctx, lambda c: v.capsule(c, px + 30, y(128), px + 30, y(162), 5), BRONZE, depth.fine)
        depth.inked(ctx, lambda c: v.capsule(c, px + 30, y(150), px + 44, y(126), 2.5), BRONZE, depth.fine)
        depth.inked(ctx, lambda c: v.circle(c, px + 30, y(122), 5), BRONZE, depth.fine)

    return art.picture(240, 432, draw)


def bridge():
    """The right half of the bridge: half of the middle arch, the next arch, the deck running
    down to the shore; hangers from the arches to the deck."""
    depth = Depth(0.4)
    y = _y(470)
    deck = y(384)

    def arch(c, x0, x1, peak):
        mid = (x0 + x1) / 2
        c.new_sub_path()
        c.move_to(x0, y(HORIZON) + 6)
        c.curve_to(x0 + (mid - x0) * 0.45, peak - 40, mid - (mid - x0) * 0.35, peak, mid, peak)
        c.curve_to(mid + (x1 - mid) * 0.35, peak, x1 - (x1 - mid) * 0.45, peak - 40, x1, y(HORIZON) + 6)
        c.line_to(x1 - 20, y(HORIZON) + 6)
        c.curve_to(x1 - 20 - (x1 - mid) * 0.45, peak - 24, mid + (x1 - mid) * 0.35, peak + 16, mid, peak + 16)
        c.curve_to(mid - (mid - x0) * 0.35, peak + 16, x0 + 20 + (mid - x0) * 0.45, peak - 24, x0 + 20,
                   y(HORIZON) + 6)
        c.close_path()

    spans = ((-230, 230), (220, 680))

    def draw(ctx):
        ctx.rectangle(-10, y(HORIZON), 990, y(470) - y(HORIZON) + 4)
        v.fill(ctx, depth.c(art.mix(GLASS, SHARED["sea"], 0.3)))
        for x0, x1 in spans:
            mid = (x0 + x1) / 2
            for i in range(1, 10):
                hx = mid + (i - 5) * (x1 - x0) / 12
                depth.stroke(ctx, [(hx, deck), (hx, y(262) + abs(i - 5) ** 2 * 4)], shade(STEEL, 0.8), 1.5)
        for x0, x1 in spans:
            depth.inked(ctx, lambda c, x0=x0, x1=x1: arch(c, x0, x1, y(246)), MARBLE)
        depth.inked(ctx, lambda c: (c.new_sub_path(), c.move_to(-10, deck), c.line_to(820, deck),
                                    c.curve_to(880, deck, 930, y(HORIZON) - 4, 975, y(HORIZON) - 2),
                                    c.line_to(975, y(HORIZON) + 6), c.line_to(-10, deck + 10), c.close_path()),
                    shade(DOME, 0.92))
        for x in (120, 440, 700):
            depth.inked(ctx, lambda c, x=x: c.rectangle(x - 6, deck + 8, 12, y(470) - deck), DOME, depth.fine)

    return art.left_half(975, 276, draw)


# The lawn: factor 0.8, bottom at 600, seamless every 195.

def _lawn_period(ctx):
    depth = Depth(0.8)
    y = _y(600)
    top = y(HORIZON)
    ctx.rectangle(-2, top, LAWN_PERIOD + 4, -top + 4)
    v.fill(ctx, depth.c(LAWN))
    # mowing stripes
    for i in range(4):
        x = i * LAWN_PERIOD / 4
        v.polygon(ctx, [(x, top), (x + 24, top), (x + 44, y(470)), (x + 20, y(470))])
        v.fill(ctx, depth.c(shade(LAWN, 1.1)))
    # the red earth path, low down
    ctx.rectangle(-2, y(488), LAWN_PERIOD + 4, 36)
    v.fill(ctx, depth.c(EARTH))
    ctx.rectangle(-2, y(488), LAWN_PERIOD + 4, 5)
    v.fill(ctx, depth.c(shade(EARTH, 0.8)))
    depth.stroke(ctx, [(-2, top), (LAWN_PERIOD + 2, top)], depth.ink, depth.fine)


def lawn():
    return art.tiled(200, 194, LAWN_PERIOD, _lawn_period)


# Flowering ipês on the lawn: factor 0.8.

def ipe(bottom, colour, seed):
    depth = Depth(0.8)
    y = _y(bottom)
    rand = art.Rand(seed)

    def draw(ctx):
        art.union_outline(ctx, depth, lambda c: (v.capsule(c, 0, 4, -6, y(330), 9, 6),
                                                 v.capsule(c, -4, y(350), -52, y(300), 5, 3),
                                                 v.capsule(c, -2, y(340), 48, y(290), 5, 3)), BARK)
        blobs = [(rand.uniform(-90, 90), rand.uniform(y(300), y(240)), rand.uniform(28, 42)) for _ in range(9)]
        blobs += [(-60, y(296), 30), (62, y(290), 30), (0, y(236), 36)]
        art.canopy(ctx, depth, blobs, colour, light=shade(colour, 1.35))
        # blossom specks
        for _ in range(26):
            v.circle(ctx, rand.uniform(-95, 95), rand.uniform(y(300), y(232)), 3)
            v.fill(ctx, depth.c(shade(colour, 1.45)))

    return art.picture(250, bottom - 176, draw)


# By the street: factor 1, bottom at 540.

def cerrado_tree(seed, lean):
    depth = Depth(1.0)
    y = _y(540)
    rand = art.Rand(seed)

    def draw(ctx):
        art.union_outline(ctx, depth, lambda c: (
            v.capsule(c, 0, 4, lean, y(330), 12, 8),
            v.capsule(c, lean, y(330), lean - 70, y(250), 7, 4),
            v.capsule(c, lean, y(330), lean + 60, y(230), 7, 4),
            v.capsule(c, lean * 0.5, y(400), -40, y(360), 6, 3)), BARK)
        for cx, cy, w in ((lean - 70, y(236), 80), (lean + 60, y(214), 90), (lean - 10, y(196), 70),
                          (-44, y(350), 44)):
            blobs = [(cx + (i - 2) * w / 5, cy + rand.uniform(-8, 8), w / 4 + rand.uniform(-4, 4)) for i in range(5)]
            art.canopy(ctx, depth, blobs, CERRADO, light=shade(CERRADO, 1.3))

    return art.picture(330, 420, draw)


def lamp_post():
    """A slim white post splitting into two arms, a lamp at each end."""
    depth = Depth(1.0)
    y = _y(540)

    def draw(ctx):
        depth.inked(ctx, lambda c: v.polygon(c, [(-6, 4), (-3, y(190)), (3, y(190)), (6, 4)]), WHITE)
        for side in (-1, 1):
            depth.inked(ctx, lambda c, side=side: (c.new_sub_path(), c.move_to(0, y(196)),
                                                   c.curve_to(side * 10, y(150), side * 40, y(150), side * 54, y(158)),
                                                   c.line_to(side * 54, y(164)),
                                                   c.curve_to(side * 40, y(158), side * 12, y(160), 0, y(206)),
                                                   c.close_path()), WHITE)
            depth.inked(ctx, lambda c, side=side: v.rounded_rect(c, side * 54 - 16, y(166), 32, 12, 5),
                        shade(WHITE, 0.85))
            v.ellipse(ctx, side * 54, y(152), 12, 4)
            v.fill(ctx, depth.c(YELLOW))

    return art.picture(150, 404, draw)


# In front of the street: factor 1.5, drawn three times larger, bottom at 615. So near that only
# the trunk is in the picture, reaching out of the top of the screen at every height the camera
# takes, as Rio de Janeiro's front palms do.

FRONT_REACH = city_layers.front_reach(city_layers.BRASILIA)


def front_tree(bark, lean):
    zoom = 3.0
    depth = Depth(1.5, zoom)
    top = -FRONT_REACH - 20
    # screen units: a gnarled trunk winding up, narrowing, a knot where a branch was cut
    spine = [(lean * math.sin(t * 2.4) + lean * 0.3 * math.sin(t * 7.0), top * t, 15 - 6 * t)
             for t in (i / 12.0 for i in range(13))]

    def draw(ctx):
        art.union_outline(ctx, depth, lambda c: (
            [v.capsule(c, x0, y0, x1, y1, r0, r1) for (x0, y0, r0), (x1, y1, r1) in zip(spine, spine[1:])],
            v.capsule(c, spine[5][0], spine[5][1], spine[5][0] + 22, spine[5][1] - 16, 6, 5)), bark, depth.line)
        for i in range(1, 12, 2):
            (x0, y0, r0), (x1, y1) = spine[i], spine[i + 1][:2]
            side = 0.35 if i % 4 == 1 else -0.35
            depth.stroke(ctx, [(x0 + side * r0, y0), (x0 + side * r0 + (x1 - x0) * 0.5, y0 + (y1 - y0) * 0.5)],
                         shade(bark, 0.78), depth.line)

    return art.scaled_picture(60, int(math.ceil(FRONT_REACH / zoom)) + 2, zoom, draw)


def pictures():
    return {
        "congresso.png": congress(),
        "catedral.png": cathedral(),
        "mastro_bandeira.png": flag_mast(),
        "ministerios.png": ministry(),
        "monumento_candangos.png": warrior(),
        "monumento_jk.png": memorial(),
        "ponte.png": bridge(),
        "gramado.png": lawn(),
        "ipe01.png": ipe(480, PINK, 1),
        "ipe02.png": ipe(470, YELLOW, 2),
        "ipe03.png": ipe(480, LILAC, 3),
        "arvore01.png": cerrado_tree(4, 20),
        "arvore02.png": cerrado_tree(5, -24),
        "poste04.png": lamp_post(),
        "arvorefg01.png": front_tree(BARK, 36),
        "arvorefg02.png": front_tree(shade(BARK, 1.3), -30),
    }
