"""The rewards on the street: the market tent of the fair special, which bursts fruit or pastries
and pays out seeds when the party runs through it, and the checkpoint kiosk with its bunch of
balloons, whose counter shows how many runners reached it.

Tent layout, in the coordinates of the tent's entity sprite (where the game puts every tent
movie's origin): the roof's top-left corner hangs on the motion movie's first slot at (-5, -40),
the roofs are 310 x 100, the counter's goods sit where the game hangs the packs (130 to 180,
100 to 120), and the tent stands on y = 240.

Kiosk layout: "kyosk.png" is 224 x 312 and stands on its bottom edge; the game floats the
balloons 30 units left of the box's right edge near the picture's top, so the mast that their
strings are tied to stands at x = 175 for a box 200 wide starting 10 in.
"""
import math

from . import vector as v
from .palette import CITIES, SHARED, shade
from .prop_rig import Clip, Place, Prop, about, cycle, draw_part, hold, radial
from .prop_style import (CREAM, DETAIL, GOLD, INK, IRON, LEAF, PROP, SEA, SUN, WHITE, WOOD, WOOD_SHADE, glint, halo,
                         shaded, star, stroke)

ROOF_AT = (-5.0, -40.0)
# Where the game hangs the three packs and the splash on a tent.
PACK_SPOTS = ((130, 100), (150, 110), (180, 120))
SPLASH_SPOT = (150, 100)
ROOF_SIZE = (310, 100)
TENT_GROUND = 240.0

# Roof colours: (stripe, other stripe). The game takes tent01, 05 and 06 for tents drawn in
# front of the runners, 02, 03 and 04 for the others.
ROOFS = {
    "tent01.png": (LEAF, WHITE),
    "tent02.png": (CITIES["rio"]["houses"][3], CREAM),
    "tent03.png": (CITIES["rio"]["ocean"], CREAM),
    "tent04.png": (CITIES["brasilia"]["ipe_pink"], CREAM),
    "tent05.png": (SEA, WHITE),
    "tent06.png": (SUN, LEAF),
}


def roof_picture(name):
    main, other = ROOFS[name]
    w, h = ROOF_SIZE

    def draw(ctx):
        canopy = lambda c: v.polygon(c, [(18, 4), (w - 18, 4), (w - 3, 62), (3, 62)])
        v.inked(ctx, canopy, main, PROP)

        def stripes(c):
            for i in range(0, 10, 2):
                x0, x1 = 18 + i * (w - 36) / 10, 18 + (i + 1) * (w - 36) / 10
                b0, b1 = 3 + i * (w - 6) / 10, 3 + (i + 1) * (w - 6) / 10
                v.polygon(c, [(x0, 4), (x1, 4), (b1, 62), (b0, 62)])
            v.fill(c, other)

        v.clipped(ctx, canopy, stripes)
        stroke(ctx, canopy, PROP)
        # The valance: a row of scallops in alternating colours.
        n = 10
        step = (w - 6) / n
        for i in range(n):
            x = 3 + i * step
            v.inked(ctx, lambda c, x=x: (c.move_to(x, 60), c.line_to(x + step, 60), c.line_to(x + step, 76),
                                          c.curve_to(x + step, 96, x, 96, x, 76), c.close_path()),
                    other if i % 2 else main, 3)
        v.line(ctx, [(24, 12), (w - 24, 12)], shade(WHITE, 1.0), 2)
    return v.render_fixed(draw, w, h)


def tent_motion():
    prop = Prop("tentMotion")

    def ridge(ctx):
        v.inked(ctx, lambda c: v.capsule(c, -14, 4, ROOF_SIZE[0] + 4, 4, 5), WOOD, 3)
        for x in (-14, ROOF_SIZE[0] + 4):
            v.inked(ctx, lambda c, x=x: v.circle(c, x, 4, 7), SUN, 3)

    def poles(ctx):
        for x in (14, 286):
            v.inked(ctx, lambda c, x=x: v.rounded_rect(c, x - 5, 52, 10, TENT_GROUND - 52, 3), WOOD, 3.5)

    def counter(ctx):
        v.inked(ctx, lambda c: v.rounded_rect(c, 26, 128, 248, 14, 4), WOOD, PROP)
        # The front: fruit crates stacked two high, their slats and their dark hand holes.
        for row, y in enumerate((140, 190)):
            for i in range(4):
                x = 34 + i * 58 + (0 if row else 0)
                crate = lambda c, x=x, y=y: v.rounded_rect(c, x, y, 56, 50, 4)
                v.inked(ctx, crate, WOOD if (i + row) % 2 else shade(WOOD, 1.12), 3.5)
                v.clipped(ctx, crate, lambda c, x=x, y=y: (v.line(c, [(x, y + 17), (x + 56, y + 17)], WOOD_SHADE, 2.5),
                                                           v.line(c, [(x, y + 34), (x + 56, y + 34)], WOOD_SHADE, 2.5)))
                v.inked(ctx, lambda c, x=x, y=y: v.rounded_rect(c, x + 18, y + 6, 20, 7, 3.5), shade(WOOD, 0.5), 2)
        # The goods on show: oranges in a crate, a hand of bananas, pastries on a tray.
        v.inked(ctx, lambda c: v.rounded_rect(c, 44, 108, 66, 24, 4), WOOD_SHADE, 3)
        for i, (x, y) in enumerate(((54, 104), (68, 100), (82, 104), (96, 100), (61, 92), (88, 92))):
            v.inked(ctx, lambda c, x=x, y=y: v.circle(c, x, y, 9), (255, 150, 40), 3)
        v.inked(ctx, lambda c: v.rounded_rect(c, 190, 120, 70, 10, 4), IRON, 3)
        for x in (204, 226, 248):
            _pastel(ctx, x, 116, 0.8)

    def bananas(ctx):
        v.line(ctx, [(0, 0), (0, 14)], INK, 2.5)
        for a in (-30, 0, 30):
            v.inked(ctx, lambda c, a=a: v.capsule(c, 0, 14, 22 * math.sin(math.radians(a)), 14 + 26 * math.cos(math.radians(a)), 5, 3),
                    SUN, 3)

    prop.part("ridge", "prop_tent_ridge.png", ridge, (0, 0))
    prop.rest["ridge"] = Place(*ROOF_AT)
    prop.part("poles", "prop_tent_poles.png", poles, (150, TENT_GROUND))
    prop.part("counter", "prop_tent_counter.png", counter, (150, TENT_GROUND))
    prop.part("bananas", "prop_tent_bananas.png", bananas, (0, 0))
    prop.rest["bananas"] = Place(250, 52)

    r = prop.rest
    idle = cycle(prop, "idle", 12, [prop.pose(ridge=r["ridge"].but(dy=dy), bananas=r["bananas"].but(dy=dy, rot=a))
                                    for dy, a in ((0, 0), (-2, 8), (0, 0), (-1, -8))])
    jolt = prop.pose(ridge=r["ridge"].but(dy=-14, sx=1.03, sy=0.92), counter=r["counter"].but(dy=-10),
                     poles=r["poles"].but(sy=1.04), bananas=r["bananas"].but(dy=-14, rot=-35))
    shake = prop.pose(ridge=r["ridge"].but(dy=4, sy=1.03), counter=r["counter"].but(dy=2, sx=1.02, sy=0.97),
                      poles=r["poles"].but(rot=1.5), bananas=r["bananas"].but(dy=4, rot=28))
    sway = prop.pose(ridge=r["ridge"].but(dy=-2), poles=r["poles"].but(rot=-1), bananas=r["bananas"].but(rot=-14))
    return prop, [idle, Clip("broken", [(2, r), (4, jolt), (6, shake), (6, sway), hold(r, 6)], loop=False)]


def _pastel(ctx, x, y, k=1.0):
    """A fried half-moon pastry with a crimped edge."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(k, k)
    shape = lambda c: (c.move_to(-14, 4), c.curve_to(-14, -16, 14, -16, 14, 4), c.close_path())
    v.inked(ctx, shape, (240, 186, 80), 3)
    for i in range(5):
        a = math.pi + (i + 0.5) * math.pi / 5
        v.circle(ctx, 10 * math.cos(a), 2 + 10 * math.sin(a), 1.5)
        v.fill(ctx, shade((240, 186, 80), 0.7))
    ctx.restore()


# The packs: invisible until a burst throws their goods up in arcs; every burst ends faded out,
# ready for the next.

def _burst(name, animation, pieces, height, spread, frames):
    prop = Prop(name)
    slots = []
    for i, (frame, draw) in enumerate(pieces):
        slot = "piece_%s" % "abcdefgh"[i]
        prop.part(slot, frame, draw, (0, 0), alpha=0.0)
        slots.append(slot)
    n = len(slots)
    keys = [(1, prop.rest)]
    steps = 5
    for k in range(1, steps + 1):
        t = k / steps
        pose = dict(prop.rest)
        for i, slot in enumerate(slots):
            side = (i - (n - 1) / 2) / max(1.0, (n - 1) / 2)
            vx = spread * side * (0.8 + 0.2 * (i % 2))
            vy = height * (0.8 + 0.25 * ((i * 7) % 3) / 2)
            x = vx * t
            y = -4 * vy * t * (1 - t) * 1.25 + 30 * t * t
            alpha = 1.0 if t < 0.7 else max(0.0, 1.0 - (t - 0.7) / 0.3)
            pose[slot] = Place(x, y, rot=(120 if side >= 0 else -120) * t, alpha=alpha)
        keys.append((frames, pose))
    keys[-1] = hold(keys[-1][1], frames)
    return prop, [Clip(animation, keys, loop=False)]


def _fruit(colour, leaf=False, radius=12):
    def draw(ctx):
        v.inked(ctx, lambda c: v.circle(c, 0, 0, radius), colour, 3)
        glint(ctx, -radius * 0.35, -radius * 0.4, 2, 2.6)
        if leaf:
            v.inked(ctx, lambda c: v.smooth_shape(c, [(1, -radius), (9, -radius - 7), (12, -radius - 2)], 0.4), LEAF, 2)
    return draw


def _banana(ctx):
    v.inked(ctx, lambda c: (c.move_to(-18, -8), c.curve_to(-8, 13, 13, 13, 20, -8), c.curve_to(10, 3, -8, 3, -18, -8),
                            c.close_path()), SUN, 3)


def _melon(ctx):
    v.inked(ctx, lambda c: (c.move_to(-18, -5), c.curve_to(-18, 17, 18, 17, 18, -5), c.close_path()), (60, 170, 80), 3)
    v.inked(ctx, lambda c: (c.move_to(-13, -5), c.curve_to(-13, 11, 13, 11, 13, -5), c.close_path()), (255, 90, 100), 2)
    for x in (-4, 0, 4):
        v.circle(ctx, x, 1, 1.2)
        v.fill(ctx, INK)


def _pineapple(ctx):
    v.inked(ctx, lambda c: v.polygon(c, [(-6, -10), (-2, -22), (0, -12), (4, -22), (6, -10)]), LEAF, 2.5)
    v.inked(ctx, lambda c: v.ellipse(c, 0, 2, 10, 13), (245, 190, 50), 3)
    for d in (-6, 0, 6):
        v.line(ctx, [(-8, d - 4), (8, d + 4)], shade((245, 190, 50), 0.75), 1.5)


def tent_pack_fruits():
    pieces = [("prop_pack_orange.png", _fruit((255, 150, 40), leaf=True)), ("prop_pack_banana.png", _banana),
              ("prop_pack_melon.png", _melon), ("prop_pack_apple.png", _fruit((240, 60, 60), leaf=True, radius=11)),
              ("prop_pack_pineapple.png", _pineapple), ("prop_pack_lime.png", _fruit((130, 200, 60), radius=9))]
    return _burst("tentPackFruits", "explodeFruits", pieces, 110, 100, 5)


def _coxinha(ctx):
    v.inked(ctx, lambda c: v.smooth_shape(c, [(0, -14), (10, 4), (6, 10), (-6, 10), (-10, 4)], 0.5), (214, 140, 60), 3)


def _cup(ctx):
    v.inked(ctx, lambda c: v.polygon(c, [(-8, -10), (8, -10), (6, 10), (-6, 10)]), WHITE, 3)
    v.polygon(ctx, [(-7, -4), (7, -4), (6, 8), (-6, 8)])
    v.fill(ctx, (140, 200, 80))
    v.line(ctx, [(2, -10), (6, -20)], (255, 90, 78), 2.5)


def tent_pack_pastel():
    pieces = [("prop_pack_pastel.png", lambda c: _pastel(c, 0, 0)), ("prop_pack_coxinha.png", _coxinha),
              ("prop_pack_cup.png", _cup), ("prop_pack_pastel_big.png", lambda c: _pastel(c, 0, 0, 1.25)),
              ("prop_pack_coxinha_small.png", lambda c: (c.scale(0.8, 0.8), _coxinha(c)))]
    return _burst("tentPackPastel", "explodePastel", pieces, 104, 92, 5)


SPLASH_SEEDS = ("seed_a", "seed_b", "seed_c", "seed_d", "seed_e")


def tent_splash_pack():
    """A juice splat and a fountain of seeds: the tent pays out."""
    prop = Prop("tentSplashPack")

    def splat(ctx):
        pts = star(9, 0, 0, 34, 18)
        v.inked(ctx, lambda c: v.smooth_shape(c, pts, 0.35), (255, 170, 60), 4)
        v.inked(ctx, lambda c: v.smooth_shape(c, star(7, 0, 0, 18, 10), 0.4), (255, 214, 90), 3)

    def seed(ctx):
        halo(ctx, 0, 0, 17, (255, 244, 196), 0.7)
        v.inked(ctx, lambda c: v.smooth_shape(c, [(0, 14), (12, 1), (7, -14), (-7, -14), (-12, 1)], 0.5), GOLD, 3)
        glint(ctx, -4, -4, 2.2, 4)

    prop.part("splat", "prop_splash_splat.png", splat, (0, 0), alpha=0.0)
    prop.rest["splat"] = Place(0, 0, sx=0.3, sy=0.3, alpha=0.0)
    prop.part("seed_a", "prop_splash_seed.png", seed, (0, 0), alpha=0.0)
    for slot in SPLASH_SEEDS[1:]:
        prop.reuse(slot, "seed_a", Place(0, 0, alpha=0.0))
    r = prop.rest
    keys = [(1, r)]
    for k, (size, fade) in enumerate(((1.0, 1.0), (1.3, 0.8), (1.45, 0.4), (1.5, 0.0)), start=1):
        t = k / 4
        pose = prop.pose(splat=Place(0, 0, rot=20 * t, sx=size, sy=size * 0.9, alpha=fade))
        for i, slot in enumerate(SPLASH_SEEDS):
            a = math.radians(-150 + 30 * i)
            d = 110 * t
            pose[slot] = Place(d * math.cos(a), d * math.sin(a) - 60 * t + 90 * t * t, rot=50 * k * (1 if i % 2 else -1),
                               alpha=1.0 if t <= 0.75 else 0.0)
        keys.append((6, pose))
    keys[-1] = hold(keys[-1][1], 6)
    return prop, [Clip("explodeSplash", keys, loop=False)]


# The kiosk and its balloons.

KIOSK_SIZE = (224, 312)
MAST = (175, 64)


def kiosk_picture():
    w, h = KIOSK_SIZE

    def draw(ctx):
        # Plinth, body, window, roof and the mast the balloons are tied to.
        v.inked(ctx, lambda c: v.rounded_rect(c, 14, 296, 196, 14, 4), shade(CREAM, 0.8), PROP)
        v.inked(ctx, lambda c: v.capsule(c, MAST[0], MAST[1], MAST[0], 130, 4), IRON, 3)
        v.inked(ctx, lambda c: v.circle(c, MAST[0], MAST[1], 6), SUN, 3)
        body = lambda c: v.rounded_rect(c, 24, 140, 176, 158, 8)
        shaded(ctx, body, SUN, shade(SUN, 0.85), PROP, offset=(-10, 0))
        window = lambda c: v.rounded_rect(c, 46, 172, 132, 60, 6)
        v.inked(ctx, window, shade(SEA, 0.6), PROP)

        def goods(c):
            for i, colour in enumerate((SHARED["coral"], LEAF, WHITE, SEA, SHARED["coral"], SUN)):
                v.rounded_rect(c, 54 + 20 * i, 196 - 6 * (i % 2), 16, 34, 2)
                v.fill(c, colour)
                v.rounded_rect(c, 54 + 20 * i, 196 - 6 * (i % 2), 16, 34, 2)
                c.set_source_rgb(*v.rgb(INK))
                c.set_line_width(2)
                c.stroke()

        v.clipped(ctx, window, goods)
        stroke(ctx, window, PROP)
        v.inked(ctx, lambda c: v.rounded_rect(c, 38, 228, 148, 10, 4), WOOD, 3)
        # The game's seed-and-leaf badge on the front.
        v.inked(ctx, lambda c: v.circle(c, 112, 268, 17), WHITE, 3)
        v.inked(ctx, lambda c: v.smooth_shape(c, [(112, 280), (121, 268), (117, 256), (107, 256), (103, 268)], 0.5),
                GOLD, 2.5)
        v.inked(ctx, lambda c: v.smooth_shape(c, [(113, 256), (120, 249), (124, 253), (117, 258)], 0.4), LEAF, 2)
        roof = lambda c: (c.move_to(10, 150), c.curve_to(20, 112, 204, 112, 214, 150), c.close_path())
        v.inked(ctx, roof, LEAF, PROP)
        for i in range(8):
            x = 12 + i * 25
            v.inked(ctx, lambda c, x=x: (c.move_to(x, 148), c.line_to(x + 25, 148),
                                          c.curve_to(x + 25, 164, x, 164, x, 148), c.close_path()),
                    WHITE if i % 2 else SUN, 3)
        glint(ctx, 44, 132, 10, 3.5)
    return v.render_fixed(draw, w, h)


BALLOON_HALF = 76
COUNTER_AT = (33, -8)  # where the counter's digit shows, from the balloons' middle


def balloon_picture():
    half = BALLOON_HALF

    def one(ctx, x, y, rx, ry, colour):
        v.inked(ctx, lambda c: v.polygon(c, [(x - 4, y + ry + 6), (x, y + ry - 2), (x + 4, y + ry + 6)]), colour, 2.5)
        v.inked(ctx, lambda c: v.ellipse(c, x, y, rx, ry), colour, PROP)
        glint(ctx, x - rx * 0.45, y - ry * 0.45, rx * 0.16, ry * 0.22)

    def draw(ctx):
        ctx.translate(half, half)
        knot = (-6, 72)
        for x, y in ((-24, -22), (-36, 22), COUNTER_AT):
            ctx.new_path()
            ctx.move_to(x, y + 40)
            ctx.curve_to(x, y + 58, knot[0], knot[1] - 16, *knot)
            ctx.set_source_rgb(*v.rgb(INK))
            ctx.set_line_width(2)
            ctx.stroke()
        one(ctx, -24, -24, 25, 29, SUN)
        one(ctx, -36, 20, 18, 21, SEA)
        one(ctx, COUNTER_AT[0], COUNTER_AT[1], 38, 44, LEAF)
        # A lighter disc behind the counter's digit.
        v.ellipse(ctx, COUNTER_AT[0], COUNTER_AT[1], 21, 23)
        v.fill(ctx, shade(LEAF, 1.25))
    return v.render_fixed(draw, 2 * half, 2 * half)


MOVIES = (("tentMotion", "tentMotion_skeleton", tent_motion),
          ("tentPackFruits", "tentPackFruits_skeleton", tent_pack_fruits),
          ("tentPackPastel", "tentPackPastel_skeleton", tent_pack_pastel),
          ("tentSplashPack", "tentSplashPack_skeleton", tent_splash_pack))


def _fixed(make):
    def picture():
        image = make()
        return image, (image.size[0] / 2, image.size[1])
    return picture


PICTURES = dict({name: _fixed(lambda name=name: roof_picture(name)) for name in ROOFS},
                **{"kyosk.png": _fixed(kiosk_picture), "balloon_brazil.png": _fixed(balloon_picture)})
