"""Fan characters as cut-out body parts: each part is a picture with its pivot at its joint.

A character faces right (the run's direction). The rig has no bones in the files: the skeleton
writer places every part from the joint positions below, so the drawings and the joint offsets
must agree. Far-side limbs use the look's shaded colours so the body reads in depth.

Proportions (design units, feet at 0): about three heads tall, 146 units from sole to hair top,
head 48 units across, hip at 54 when standing straight.
"""
import math

from . import vector as v
from .palette import SHARED, shade

# Joint offsets in each parent's own coordinates (pivot of the parent at 0, 0; y down).
NECK = (2.0, -40.0)            # on the torso
SHOULDER_FRONT = (1.0, -34.0)  # on the torso
SHOULDER_BACK = (-4.0, -35.0)
SCARF_ROOT = (-3.0, -38.0)     # on the torso
HIP_FRONT = (2.0, 0.0)         # on the hip (root of the body)
HIP_BACK = (-3.0, -1.0)
KNEE = (0.0, 26.0)             # on the thigh
ELBOW = (0.0, 19.0)            # on the upper arm
SOLE = (4.0, 28.0)             # lowest point of the shoe, on the shin
HAND = (0.5, 20.5)             # the fist's centre, on the forearm
UPPER_LEG = 26.0
LOWER_LEG = 28.0


class Look:
    """The colours of one character, and the layers that make its hair, headwear and costume.

    colours: more named colours for the layers (read as look.colours[name]); they darken on the
    far side like the others. layers: stage -> drawings (ctx, look) added to a part, by stage:
    "back" behind the skull, "inside" clipped to the skull, "over" after the skull's outline and
    before the face, "top" after the face (glasses, hats), "jersey" clipped to the jersey and the
    sleeves before their trims, "chest" over the finished torso.
    """

    def __init__(self, skin, hair, jersey, trim, shorts, shoes, socks, band, scarf, colours=None,
                 layers=None, brows=None):
        self.skin = skin
        self.hair = hair
        self.jersey = jersey
        self.trim = trim
        self.shorts = shorts
        self.shoes = shoes
        self.socks = socks
        self.band = band
        self.scarf = scarf  # two stripe colours
        self.colours = dict(colours or {})
        self.layers = dict(layers if layers is not None else LEADER_LAYERS)
        self.brows = brows or hair

    def far(self):
        """The same look on the far side of the body: everything a step darker."""
        f = 0.82
        return Look(shade(self.skin, f), shade(self.hair, f), shade(self.jersey, f),
                    shade(self.trim, f), shade(self.shorts, f), shade(self.shoes, f),
                    shade(self.socks, 0.88), shade(self.band, f),
                    [shade(c, f) for c in self.scarf],
                    {k: shade(c, f) for k, c in self.colours.items()}, self.layers,
                    shade(self.brows, f))

    def draw(self, stage, ctx):
        for layer in self.layers.get(stage, ()):
            layer(ctx, self)


INK = SHARED["ink"]
W = v.OUTLINE


# Torso: pivot at the hip centre. Jersey from the shoulders to the waist, shorts below.

def draw_torso(ctx, look):
    def shorts(c):
        v.rounded_rect(c, -15, -9, 30, 19, 7)

    def jersey(c):
        v.smooth_shape(c, [(-14, -6), (-15, -24), (-12, -38), (0, -42), (12, -38),
                           (16, -24), (15, -6), (0, -3)], tension=0.35)

    v.inked(ctx, shorts, look.shorts)
    v.clipped(ctx, shorts, lambda c: (v.line(c, [(-16, 6), (16, 6)], shade(look.shorts, 0.85), 3)))
    v.inked(ctx, jersey, look.jersey)
    v.clipped(ctx, jersey, lambda c: look.draw("jersey", c))

    def trims(c):
        v.line(c, [(-16, -10), (17, -10)], look.trim, 5)     # waist band
        v.line(c, [(-7, -43), (3, -33), (11, -41)], look.trim, 5)  # collar
        v.line(c, [(-14.5, -36), (-15, -8)], shade(look.jersey, 0.86), 5)  # side shading

    v.clipped(ctx, jersey, trims)
    ctx.new_path()
    jersey(ctx)
    ctx.set_source_rgb(*v.rgb(INK))
    ctx.set_line_width(W)
    ctx.stroke()
    # The chest badge: a seed with a leaf, the game's own emblem.
    v.inked(ctx, lambda c: v.ellipse(c, 7, -22, 4.5, 5.5), SHARED["white"], width=2.5)
    v.inked(ctx, lambda c: v.ellipse(c, 7, -21.5, 2.2, 3.0), SHARED["seed"], width=1.5)
    look.draw("chest", ctx)


TORSO_BOUNDS = (-19, -46, 20, 13)


# Head: pivot at the base of the neck. Faces right, three-quarter view.

def skull(c):
    v.ellipse(c, 3, -26, 24, 23)


def curly_hair_back(ctx, look):
    """Curly hair behind the head."""
    def hair_back(c):
        for cx, cy, r in ((-14, -36, 11), (-6, -45, 11), (5, -48, 11), (15, -45, 9),
                          (-19, -25, 9), (-15, -15, 8)):
            v.circle(c, cx, cy, r)

    v.inked(ctx, hair_back, look.hair)


def curly_fringe(ctx, look):
    """A fringe of curls over the forehead (drawn clipped to the skull)."""
    for cx, cy, r in ((-10, -44, 10), (0, -50, 10), (11, -48, 8), (20, -44, 6)):
        v.circle(ctx, cx, cy, r)
    v.fill(ctx, look.hair)


def headband(ctx, look):
    """A headband across the forehead (drawn clipped to the skull)."""
    v.polygon(ctx, [(-21, -39), (25, -38), (26, -32), (-21, -33)])
    v.fill(ctx, look.band)


def headband_knot(ctx, look):
    """The headband's knot at the back of the head, its two ends flying."""
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-20, -38), (-31, -42), (-29, -33), (-20, -34)], 0.3),
            look.band, width=3)
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-20, -35), (-30, -28), (-26, -24), (-19, -32)], 0.3),
            look.band, width=3)


LEADER_LAYERS = {"back": (curly_hair_back,), "inside": (curly_fringe, headband), "over": (headband_knot,)}

LEADER = Look(skin=SHARED["skin_1"], hair=SHARED["hair_1"], jersey=SHARED["sun"],
              trim=SHARED["leaf"], shorts=SHARED["sea"], shoes=SHARED["coral"],
              socks=SHARED["white"], band=SHARED["leaf"], scarf=[SHARED["leaf"], SHARED["sun"]])


def _head_base(ctx, look):
    v.inked(ctx, lambda c: v.capsule(c, 0, 4, 1, -10, 6.5), look.skin)  # neck
    look.draw("back", ctx)
    v.inked(ctx, skull, look.skin)
    # Ear.
    v.inked(ctx, lambda c: v.ellipse(c, -6, -24, 5, 6.5), look.skin, width=3)
    v.line(ctx, [(-6, -27), (-4.5, -23), (-6.5, -21)], shade(look.skin, 0.75), 2)
    # Hair over the forehead and bands around it, clipped to the skull.
    v.clipped(ctx, skull, lambda c: look.draw("inside", c))
    ctx.new_path()
    skull(ctx)
    ctx.set_source_rgb(*v.rgb(INK))
    ctx.set_line_width(W)
    ctx.stroke()
    look.draw("over", ctx)
    # Cheek and nose.
    v.ellipse(ctx, 10, -15, 5, 3)
    v.fill(ctx, SHARED["blush"], 0.55)
    v.inked(ctx, lambda c: v.ellipse(c, 26, -21, 3.5, 3), look.skin, width=2.5)


def draw_head(ctx, look):
    _head_base(ctx, look)
    # Eyes: the near one big, the far one narrower by the face's edge.
    for cx, rx in ((12, 5.5), (22.5, 4.2)):
        v.inked(ctx, lambda c, cx=cx, rx=rx: v.ellipse(c, cx, -28, rx, 7.5), SHARED["white"], width=2.5)
        v.circle(ctx, cx + 1.8, -27, 3.4 if rx > 5 else 2.9)
        v.fill(ctx, INK)
        v.circle(ctx, cx + 2.8, -28.6, 1.1)
        v.fill(ctx, SHARED["white"])
    # Eyebrows, raised: a determined, happy face.
    v.line(ctx, [(7, -38), (12, -40), (16, -38.5)], look.brows, 3)
    v.line(ctx, [(20, -39), (24, -40), (26.5, -38)], look.brows, 3)
    # A wide open grin.
    def mouth(c):
        c.new_sub_path()
        c.move_to(9, -13)
        c.curve_to(12, -3, 24, -3, 25, -14)
        c.close_path()

    v.inked(ctx, mouth, shade(SHARED["coral"], 0.55), width=2.5)
    v.clipped(ctx, mouth, lambda c: (v.ellipse(c, 17, -5, 6, 3.5), v.fill(c, SHARED["coral"]),
                                     v.rounded_rect(c, 9, -15, 16, 4, 1), v.fill(c, SHARED["white"])))
    ctx.new_path()
    mouth(ctx)
    ctx.set_source_rgb(*v.rgb(INK))
    ctx.set_line_width(2.5)
    ctx.stroke()
    look.draw("top", ctx)


def draw_head_ko(ctx, look):
    """The head after a crash: crossed eyes and a dazed mouth."""
    _head_base(ctx, look)
    for cx in (12, 22.5):
        v.line(ctx, [(cx - 3.5, -31.5), (cx + 3.5, -24.5)], INK, 3)
        v.line(ctx, [(cx - 3.5, -24.5), (cx + 3.5, -31.5)], INK, 3)
    v.line(ctx, [(7, -39), (12, -37), (16, -38.5)], look.brows, 3)
    v.inked(ctx, lambda c: v.ellipse(c, 18, -11, 4, 4.5), shade(SHARED["coral"], 0.55), width=2.5)
    look.draw("top", ctx)
    # Little stars turning over the head.
    for cx, cy, r in ((-4, -58, 4.5), (12, -62, 3.5), (26, -56, 4)):
        pts = []
        for i in range(10):
            a = math.pi / 2 + i * math.pi / 5
            rr = r if i % 2 == 0 else r * 0.45
            pts.append((cx + rr * math.cos(a), cy - rr * math.sin(a)))
        v.inked(ctx, lambda c, pts=pts: v.polygon(c, pts), SHARED["sun"], width=2)


HEAD_BOUNDS = (-33, -68, 31, 12)


# Limbs. Pivots at the joint; the limb hangs down (+y) at rotation 0.

def draw_upper_leg(ctx, look):
    v.inked(ctx, lambda c: v.capsule(c, 0, 4, 0, UPPER_LEG, 7.5, 6.8), look.skin)
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-10, -6), (10, -6), (10.5, 12), (0, 15), (-10.5, 12)],
                                          0.3), look.shorts)
    v.line(ctx, [(-9, 9.5), (0, 12), (9, 9.5)], shade(look.shorts, 0.8), 2.5)


UPPER_LEG_BOUNDS = (-15, -10, 15, 36)


def draw_lower_leg(ctx, look):
    v.inked(ctx, lambda c: v.capsule(c, 0, 0, 0, 20, 6.8, 5.8), look.skin)
    v.inked(ctx, lambda c: v.rounded_rect(c, -6.3, 11, 12.6, 11, 3), look.socks, width=3)
    v.line(ctx, [(-5, 14.5), (5, 14.5)], look.trim, 2.5)

    def shoe(c):
        v.smooth_shape(c, [(-8, 18), (3, 17), (12, 20), (17, 24.5), (15, 28), (-7, 28), (-9.5, 23)], 0.35)

    v.inked(ctx, shoe, look.shoes)
    v.clipped(ctx, shoe, lambda c: (v.rounded_rect(c, -12, 25, 32, 6, 1), v.fill(c, SHARED["white"])))
    ctx.new_path()
    shoe(ctx)
    ctx.set_source_rgb(*v.rgb(INK))
    ctx.set_line_width(W)
    ctx.stroke()
    v.line(ctx, [(3, 20), (6, 22.5)], SHARED["white"], 2)
    v.line(ctx, [(7, 20.5), (10, 23)], SHARED["white"], 2)


LOWER_LEG_BOUNDS = (-14, -9, 21, 33)


def draw_upper_arm(ctx, look):
    def sleeve(c):
        v.smooth_shape(c, [(-7.5, -5), (0, -8), (7.5, -5), (7, 9), (0, 11), (-7, 9)], 0.4)

    v.inked(ctx, lambda c: v.capsule(c, 0, 4, 0, ELBOW[1], 5.5, 5.0), look.skin)
    if look.layers.get("jersey"):
        v.patterned(ctx, sleeve, look.jersey, lambda c: look.draw("jersey", c))
    else:
        v.inked(ctx, sleeve, look.jersey)
    v.line(ctx, [(-6.5, 7.5), (0, 9.5), (6.5, 7.5)], look.trim, 3)


UPPER_ARM_BOUNDS = (-12, -13, 12, 29)


def draw_lower_arm(ctx, look):
    v.inked(ctx, lambda c: v.capsule(c, 0, 0, 0, 16, 5.0, 4.6), look.skin)
    v.inked(ctx, lambda c: v.rounded_rect(c, -5.6, 9, 11.2, 5.5, 2), look.trim, width=3)
    v.inked(ctx, lambda c: v.circle(c, HAND[0], HAND[1], 6.8), look.skin)
    v.line(ctx, [(3, 17.5), (5.5, 21.5)], shade(look.skin, 0.72), 2)


LOWER_ARM_BOUNDS = (-11, -9, 12, 32)


# The scarf: pivot where it leaves the neck; it streams backward (-x) at rotation 0.

def draw_scarf(ctx, look):
    def cloth(c):
        c.new_sub_path()
        c.move_to(2, -5)
        c.curve_to(-12, -9, -24, -1, -38, -4)
        c.line_to(-40, 6)
        c.curve_to(-26, 9, -12, 3, 2, 6)
        c.close_path()

    def stripes(c):
        colours = look.scarf
        for i in range(6):
            x = 2 - i * 7.4
            c.rectangle(x - 7.4, -20, 7.4, 40)
            v.fill(c, colours[i % 2])

    v.clipped(ctx, cloth, stripes)
    ctx.new_path()
    cloth(ctx)
    ctx.set_source_rgb(*v.rgb(INK))
    ctx.set_line_width(3.5)
    ctx.stroke()
    for i in range(4):
        y = -2.5 + i * 2.7
        v.line(ctx, [(-39, y), (-45, y + 1.2)], look.scarf[0], 2.5)


SCARF_BOUNDS = (-50, -12, 6, 12)


PARTS = [
    # (part, drawing, bounds, far side)
    ("scarf", draw_scarf, SCARF_BOUNDS, False),
    ("arm_lower_back", draw_lower_arm, LOWER_ARM_BOUNDS, True),
    ("arm_upper_back", draw_upper_arm, UPPER_ARM_BOUNDS, True),
    ("leg_lower_back", draw_lower_leg, LOWER_LEG_BOUNDS, True),
    ("leg_upper_back", draw_upper_leg, UPPER_LEG_BOUNDS, True),
    ("torso", draw_torso, TORSO_BOUNDS, False),
    ("leg_lower_front", draw_lower_leg, LOWER_LEG_BOUNDS, False),
    ("leg_upper_front", draw_upper_leg, UPPER_LEG_BOUNDS, False),
    ("head", draw_head, HEAD_BOUNDS, False),
    ("head_ko", draw_head_ko, HEAD_BOUNDS, False),
    ("arm_lower_front", draw_lower_arm, LOWER_ARM_BOUNDS, False),
    ("arm_upper_front", draw_upper_arm, UPPER_ARM_BOUNDS, False),
]


def part_pictures(look, prefix):
    """Every part of one character: dict part -> (frame name, image, pivot)."""
    out = {}
    for part, draw, bounds, far in PARTS:
        colours = look.far() if far else look
        image, pivot = v.render(lambda ctx, d=draw, c=colours: d(ctx, c), bounds)
        out[part] = ("%s_%s.png" % (prefix, part), image, pivot)
    return out
