"""What a character rides in the specials: the hang glider of the gliding special and the fizzing
bottle of the bottle glider. Both are slots of every character's movie, hidden in the other
animations.

The glider hangs from the near hand, which grips its control bar: its pivot is that grip. The
bottle's pivot is the seat on its back, at the hip; the fizz's pivot is the bottle's mouth, and
it sprays backward (-x) at rotation 0.
"""
import math

from . import vector as v
from .palette import SHARED, shade

INK = SHARED["ink"]
WHITE = SHARED["white"]
CREAM = SHARED["cream"]

# The bottle's mouth on the bottle (pivot at the seat).
BOTTLE_MOUTH = (-50.0, 15.0)
GLASS = (63, 191, 127)

GLIDER_BOUNDS = (-96, -122, 56, 8)
BOTTLE_BOUNDS = (-54, -4, 52, 34)
FIZZ_BOUNDS = (-66, -20, 6, 20)


def draw_glider(ctx, look):
    """A hang glider in the fan's scarf colours, seen from below and ahead: a delta sail, its keel,
    and the triangle of tubes down to the control bar the hand grips at (0, 0)."""
    keel = (-10.0, -74.0)
    nose = (50.0, -90.0)
    near_tip = (-90.0, -64.0)
    far_tip = (-76.0, -118.0)
    tail = (-62.0, -86.0)
    # The tubes behind the sail's lower edge.
    for end in ((-24.0, 1.0), (15.0, -1.0)):
        v.bordered(ctx, lambda c, end=end: (c.move_to(*keel), c.line_to(*end)), shade(WHITE, 0.85), 2, border=1.5)

    def sail(c):
        c.new_sub_path()
        c.move_to(*nose)
        c.curve_to(12, -80, -44, -72, near_tip[0], near_tip[1])
        c.curve_to(-78, -74, -68, -80, tail[0], tail[1])
        c.curve_to(-66, -96, -72, -108, far_tip[0], far_tip[1])
        c.curve_to(-38, -114, 4, -104, nose[0], nose[1])
        c.close_path()

    a, b = look.scarf

    def panels(c):
        # Panels fanning out from the nose, alternating the two colours.
        for i in range(7):
            t0, t1 = -0.25 + i * 0.14, -0.25 + (i + 1) * 0.14
            c.new_path()
            c.move_to(*nose)
            for t in (t0, t1):
                ang = math.pi + 0.55 - t
                c.line_to(nose[0] + 200 * math.cos(ang), nose[1] - 200 * math.sin(ang))
            c.close_path()
            v.fill(c, a if i % 2 == 0 else b)
        # The near half is the underside in shadow.
        c.new_path()
        c.move_to(*nose)
        c.line_to(tail[0], tail[1])
        c.line_to(-120, -44)
        c.line_to(40, -4)
        c.close_path()
        v.fill(c, INK, 0.14)

    v.patterned(ctx, sail, a, panels)
    v.line(ctx, [nose, tail], INK, 3)
    # The control bar.
    v.inked(ctx, lambda c: v.capsule(c, -26, 1.5, 18, -1.5, 3.2), shade(WHITE, 0.9), width=3)
    v.inked(ctx, lambda c: v.circle(c, keel[0], keel[1], 4), shade(WHITE, 0.9), width=2.5)


def draw_bottle(ctx):
    """A big green bottle lying on its side, its mouth behind, the rider's seat on top at (0, 0).
    The label shows only the game's seed."""
    def glass(c):
        c.new_sub_path()
        c.move_to(44, 0)
        c.curve_to(50, 0, 50, 30, 44, 30)
        c.line_to(-18, 30)
        c.curve_to(-28, 30, -32, 21, -38, 20)
        c.line_to(-46, 20)
        c.line_to(-46, 10)
        c.line_to(-38, 10)
        c.curve_to(-32, 9, -28, 0, -18, 0)
        c.close_path()

    v.patterned(ctx, glass, GLASS, lambda c: (c.rectangle(-80, 21, 160, 20), v.fill(c, shade(GLASS, 0.8))))
    # A glint along the top, the label and the lip.
    v.line(ctx, [(-16, 5.5), (38, 5.5)], shade(GLASS, 1.55), 3)
    v.inked(ctx, lambda c: v.rounded_rect(c, 8, 1, 26, 28, 3), CREAM, width=3)
    v.inked(ctx, lambda c: v.smooth_shape(c, [(21, 7), (27, 15), (21, 24), (15, 15)], 0.5), SHARED["seed"],
            width=2.5)
    v.inked(ctx, lambda c: v.smooth_shape(c, [(22, 8), (28, 3), (31, 6), (24, 10)], 0.4), SHARED["leaf"],
            width=2)
    v.inked(ctx, lambda c: v.rounded_rect(c, -50, 8, 6, 14, 2.5), shade(GLASS, 0.9), width=3)


def draw_fizz(ctx):
    """Foam spraying out of the bottle's mouth at (0, 0) and widening behind it."""
    puffs = [(-5, 0, 5), (-12, -2, 7), (-21, 3, 8.5), (-31, -3, 10), (-43, 4, 10.5), (-54, -4, 9)]

    def foam(c):
        for x, y, r in puffs:
            v.circle(c, x, y, r)

    v.inked(ctx, foam, CREAM)
    v.clipped(ctx, foam, lambda c: [(v.circle(c, x + 2, y + r * 0.6, r * 0.75), v.fill(c, shade(CREAM, 0.88)))
                                    for x, y, r in puffs])
    for x, y, r in ((-17, -12, 2.6), (-36, 15, 3), (-50, -16, 2.6), (-62, 6, 2.6), (-27, -15, 2)):
        v.inked(ctx, lambda c, x=x, y=y, r=r: v.circle(c, x, y, r), WHITE, width=2)


def pictures(look, prefix):
    """The ride pictures of one character: its glider, and the shared bottle and fizz.
    Returns dict slot -> (frame name, image, pivot)."""
    glider, gp = v.render(lambda ctx: draw_glider(ctx, look), GLIDER_BOUNDS)
    bottle, bp = v.render(draw_bottle, BOTTLE_BOUNDS)
    fizz, fp = v.render(draw_fizz, FIZZ_BOUNDS)
    return {
        "glider": ("%s_glider.png" % prefix, glider, gp),
        "bottle": ("cast_bottle.png", bottle, bp),
        "fizz": ("cast_fizz.png", fizz, fp),
    }
