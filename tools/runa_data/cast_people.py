"""The fans of the party: who they are, and the layers that draw their hair, headwear and costume.

Every fan shares the leader's cut-out rig and body parts (characters.py); a fan differs by skin,
hair, jersey and scarf colours and one accessory, readable from its outline at a glance. Nobody
wears a flag, a crest or a real team's kit. Characters 3, 7 and 8 are women.

A second skin draws every fan of characters 2 to 9 with a big round "black power" hairdo in
place of the hair and any hat; faces, beards, glasses and costumes stay, so each fan is still
known by colour. Its frames use the prefix "bpNN" (the body and the rides stay the fan's own).
"""
import math

from . import characters as ch
from . import vector as v
from .palette import SHARED, hex_colour, shade

INK = SHARED["ink"]
WHITE = SHARED["white"]
W = v.OUTLINE


# Hair behind the skull.

def short_back(ctx, look):
    """Short hair: a cap over the back and top of the skull."""
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-22, -22), (-24, -38), (-12, -51), (6, -53), (22, -47),
                                              (26, -38), (0, -40), (-12, -14)], 0.45), look.hair)


def curls_back(ctx, look):
    """Short curls around the back of the head."""
    def curls(c):
        for cx, cy, r in ((-17, -38, 9), (-9, -47, 9), (2, -51, 9), (13, -49, 8), (21, -43, 6),
                          (-21, -26, 8), (-17, -16, 6.5)):
            v.circle(c, cx, cy, r)

    v.inked(ctx, curls, look.hair)


def mane_back(ctx, look):
    """A long curly mane down to the shoulders."""
    def mane(c):
        for cx, cy, r in ((-16, -40, 12), (-7, -49, 12), (5, -52, 11), (16, -48, 9), (-22, -26, 11),
                          (-22, -12, 10), (-17, 0, 9), (-8, 4, 8), (-26, 2, 7)):
            v.circle(c, cx, cy, r)

    v.inked(ctx, mane, look.hair)


def bob_back(ctx, look):
    """A straight bob cut at the jaw."""
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-25, -10), (-27, -34), (-14, -51), (6, -54), (24, -46),
                                              (28, -34), (4, -36), (-6, -6), (-16, -2)], 0.4), look.hair)


def bowl_back(ctx, look):
    """Straight hair cut round like a bowl."""
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-24, -18), (-26, -36), (-14, -52), (6, -55), (24, -49),
                                              (29, -36), (28, -33), (-4, -34), (-8, -16)], 0.35),
            look.hair)


def braids_back(ctx, look):
    """Hair pulled back into two plaits that fly out behind, tied with ribbons."""
    short_back(ctx, look)
    ribbon = look.colours["ribbon"]
    for base, angle, length in (((-18, -22), 60.0, 5), ((-10, -16), 80.0, 5)):
        ctx.save()
        ctx.translate(*base)
        ctx.rotate(math.radians(angle))
        for i in range(length):
            r = 5.6 - 0.45 * i
            v.inked(ctx, lambda c, i=i, r=r: v.ellipse(c, 0, 5 + 8 * i, r + 1, r + 1.5), look.hair, width=3)
        tip = 5 + 8 * length
        v.inked(ctx, lambda c: v.smooth_shape(c, [(-5, tip - 3), (5, tip - 3), (3, tip + 7), (-3, tip + 7)],
                                              0.4), look.hair, width=3)
        v.inked(ctx, lambda c: v.polygon(c, [(0, tip - 3), (-8, tip - 9), (-8, tip + 2)]), ribbon, width=2.5)
        v.inked(ctx, lambda c: v.polygon(c, [(0, tip - 3), (8, tip - 9), (8, tip + 2)]), ribbon, width=2.5)
        ctx.restore()


def ponytail_back(ctx, look):
    """A high ponytail swinging out behind, with a band where it is tied."""
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-10, -50), (-28, -54), (-46, -44), (-52, -26), (-44, -30),
                                              (-38, -22), (-34, -34), (-22, -38), (-12, -40)], 0.45),
            look.hair)
    short_back(ctx, look)
    v.inked(ctx, lambda c: v.rounded_rect(c, -17, -52, 8, 12, 3), look.colours["tie"], width=3)


def buns_back(ctx, look):
    """A bob with two round buns on top."""
    for cx, cy in ((-12, -50), (8, -57)):
        v.inked(ctx, lambda c, cx=cx, cy=cy: v.circle(c, cx, cy, 10.5), look.hair)
        v.line(ctx, [(cx - 5, cy - 3), (cx + 2, cy - 6)], shade(look.hair, 1.35), 2)
    bob_back(ctx, look)
    for cx, cy in ((-8, -46), (10, -50)):
        v.inked(ctx, lambda c, cx=cx, cy=cy: v.rounded_rect(c, cx - 5, cy - 3, 10, 6, 2.5),
                look.colours["tie"], width=2.5)


def afro_back(ctx, look):
    """The big round hairdo of the second skin: one bumpy outline around many curls."""
    def afro(c):
        for i in range(13):
            a = 2 * math.pi * i / 13
            v.circle(c, -1 + 27 * math.cos(a), -38 + 25 * math.sin(a), 12)
        v.circle(c, -1, -38, 30)

    afro(ctx)
    ctx.set_source_rgb(*v.rgb(INK))
    ctx.set_line_width(2 * W)
    ctx.stroke_preserve()
    v.fill(ctx, look.hair)
    for cx, cy in ((-20, -56), (6, -62), (-30, -36), (20, -58), (-10, -66), (-28, -16)):
        v.line(ctx, [(cx - 3, cy + 2), (cx, cy - 1), (cx + 3, cy + 2)], shade(look.hair, 1.3), 2)


# Hair over the forehead, clipped to the skull.

def side_fringe(ctx, look):
    v.smooth_shape(ctx, [(-24, -30), (-22, -50), (4, -56), (26, -50), (28, -40), (10, -42), (2, -36),
                         (-8, -40)], 0.4)
    v.fill(ctx, look.hair)


def flat_top(ctx, look):
    v.polygon(ctx, [(-26, -30), (-24, -56), (30, -56), (30, -42), (20, -41), (8, -43), (-6, -40)])
    v.fill(ctx, look.hair)


def straight_bangs(ctx, look):
    v.polygon(ctx, [(-26, -20), (-26, -60), (32, -60), (32, -37), (22, -36), (12, -37), (4, -35), (-6, -30)])
    v.fill(ctx, look.hair)


def curly_front(ctx, look):
    for cx, cy, r in ((-10, -45, 9), (0, -50, 9), (10, -48, 8), (18, -45, 6)):
        v.circle(ctx, cx, cy, r)
    v.fill(ctx, look.hair)


def afro_front(ctx, look):
    for cx, cy, r in ((-12, -44, 10), (-2, -49, 10), (9, -48, 9), (18, -45, 7)):
        v.circle(ctx, cx, cy, r)
    v.fill(ctx, look.hair)


# Faces: beards under the face, glasses and lashes over it.

def full_beard(ctx, look):
    def beard(c):
        c.new_sub_path()
        c.move_to(-4, -26)
        c.curve_to(-6, -12, 2, 2, 16, 1)
        c.curve_to(24, 0, 28, -6, 27, -14)
        c.curve_to(22, -16, 14, -17, 8, -14)
        c.curve_to(4, -18, 2, -22, 0, -27)
        c.close_path()

    v.inked(ctx, beard, look.hair, width=3)


def goatee(ctx, look):
    v.inked(ctx, lambda c: v.smooth_shape(c, [(11, -4), (23, -5), (19, 5), (15, 5)], 0.4), look.hair, width=3)


def mustache(ctx, look):
    v.inked(ctx, lambda c: v.smooth_shape(c, [(9, -14), (17, -17), (26, -15), (24, -12), (17, -14),
                                              (11, -11)], 0.3), look.hair, width=2.5)


def lashes(ctx, look):
    for cx, rx in ((12, 5.5), (22.5, 4.2)):
        top = -35.5
        v.line(ctx, [(cx + rx * 0.3, top + 0.5), (cx + rx * 0.8, top - 3)], INK, 2)
        v.line(ctx, [(cx + rx * 0.85, top + 2), (cx + rx * 1.5, top - 1)], INK, 2)


def round_glasses(ctx, look):
    frame = look.colours["frame"]
    for cx, r in ((12, 8.5), (22.5, 7)):
        v.circle(ctx, cx, -28, r)
        v.fill(ctx, WHITE, 0.25)
        v.bordered(ctx, lambda c, cx=cx, r=r: v.circle(c, cx, -28, r), frame, 2.5, border=1.25)
    v.line(ctx, [(-4, -30), (3.5, -29)], INK, 3)
    v.line(ctx, [(20, -28), (15, -28)], INK, 4)
    v.line(ctx, [(19.5, -28), (15.5, -28)], frame, 2)


def face_paint(ctx, look):
    """A band of red paint across the face under the eyes, dotted along its lower edge."""
    paint = look.colours["paint"]
    v.clipped(ctx, ch.skull, lambda c: (v.polygon(c, [(-2, -19), (40, -21), (40, -16), (-2, -14)]),
                                        v.fill(c, paint)))
    for x in (4, 10, 16):
        v.circle(ctx, x, -10.5, 1.5)
        v.fill(ctx, paint)


# Headwear, over everything.

def bobble_hat(ctx, look):
    """A knitted hat in two-colour stripes, a folded cuff and a pom-pom."""
    main, stripe = look.colours["hat"], look.colours["hat_stripe"]

    def dome(c):
        c.new_sub_path()
        c.move_to(-25, -38)
        c.curve_to(-26, -62, -8, -74, 6, -73)
        c.curve_to(22, -72, 32, -60, 30, -38)
        c.close_path()

    v.patterned(ctx, dome, main, lambda c: [(c.rectangle(-40, y, 80, 6), v.fill(c, stripe)) for y in (-66, -55)])
    v.inked(ctx, lambda c: v.rounded_rect(c, -27, -44, 59, 11, 5), stripe)
    for x in range(-20, 30, 7):
        v.line(ctx, [(x, -42), (x, -36)], shade(stripe, 0.8), 1.5)
    v.inked(ctx, lambda c: v.circle(c, 4, -78, 8), main)
    v.line(ctx, [(0, -81), (3, -83)], WHITE, 2)


def beret(ctx, look):
    colour = look.colours["hat"]
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-26, -46), (-18, -60), (6, -64), (28, -56), (30, -46),
                                              (14, -43), (-10, -42)], 0.45), colour)
    v.line(ctx, [(-18, -47), (28, -49)], shade(colour, 1.3), 2)
    v.inked(ctx, lambda c: v.rounded_rect(c, 0, -70, 4, 8, 1.5), colour, width=2.5)


def bucket_hat(ctx, look):
    colour = look.colours["hat"]
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-22, -44), (-19, -64), (2, -71), (22, -66), (27, -44)], 0.35),
            colour)
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-34, -38), (-22, -48), (28, -48), (40, -39), (30, -36),
                                              (-26, -35)], 0.4), shade(colour, 0.88))
    v.line(ctx, [(-20, -52), (26, -52)], look.colours["hat_band"], 4)


def back_cap(ctx, look):
    """A cap worn back to front: the crown over the skull, the peak pointing back."""
    colour = look.colours["hat"]
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-34, -42), (-26, -48), (-12, -45), (-20, -39)], 0.4),
            shade(colour, 0.85))
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-22, -38), (-18, -60), (4, -68), (24, -60), (29, -42),
                                              (4, -44)], 0.4), colour)
    v.line(ctx, [(4, -67), (6, -46)], shade(colour, 0.8), 2)
    v.inked(ctx, lambda c: v.circle(c, 4, -68, 3), shade(colour, 0.8), width=2)
    v.inked(ctx, lambda c: v.rounded_rect(c, -25, -46, 8, 6, 2), WHITE, width=2)


def shades_up(ctx, look):
    """Sunglasses pushed up on the hair."""
    frame = look.colours["frame"]
    for cx, rx in ((4, 8), (19, 6.5)):
        v.inked(ctx, lambda c, cx=cx, rx=rx: v.ellipse(c, cx, -49, rx, 5.5), INK, width=5, ink=frame)
        v.line(ctx, [(cx - rx * 0.4, -51), (cx + rx * 0.1, -53)], WHITE, 1.8)
    v.line(ctx, [(12, -50), (13, -50)], frame, 3)


# Costumes: patterns on the jersey, things worn at the chest.

def breton_stripes(ctx, look):
    stripe = look.colours["stripe"]
    for y in range(-46, 16, 8):
        ctx.rectangle(-40, y, 80, 3.6)
    v.fill(ctx, stripe)


def seed_necklace(ctx, look):
    beads = (look.colours["bead"], INK)
    for i in range(9):
        t = i / 8.0
        x = -8 + 22 * t
        y = -39 + 9 * math.sin(math.pi * t)
        v.inked(ctx, lambda c, x=x, y=y: v.circle(c, x, y, 2.6), beads[i % 2], width=1.5)
    v.inked(ctx, lambda c: v.smooth_shape(c, [(1, -27), (5, -31), (9, -27), (5, -20)], 0.4),
            look.colours["pendant"], width=2.5)


class Person:
    """One fan: a look's colours and layers, whether she is a woman, and what the second skin
    keeps of the face."""

    def __init__(self, index, skin, hair, jersey, trim, shorts, shoes, socks, scarf, hair_layers,
                 face_under=(), face_over=(), hat=(), chest=(), jersey_layers=(), colours=None,
                 woman=False, brows=None):
        self.index = index
        self.woman = woman
        self.colours = {k: hex_colour(c) for k, c in (colours or {}).items()}
        self.base = dict(skin=hex_colour(skin), hair=hex_colour(hair), jersey=hex_colour(jersey),
                         trim=hex_colour(trim), shorts=hex_colour(shorts), shoes=hex_colour(shoes),
                         socks=hex_colour(socks), band=hex_colour(trim),
                         scarf=[hex_colour(c) for c in scarf],
                         brows=hex_colour(brows) if brows else None)
        self.hair_layers = hair_layers  # (back, inside)
        self.face_under = tuple(face_under)
        self.face_over = tuple(face_over) + ((lashes,) if woman else ())
        self.hat = tuple(hat)
        self.chest = tuple(chest)
        self.jersey_layers = tuple(jersey_layers)

    @property
    def prefix(self):
        return "ch%02d" % self.index

    @property
    def skin_prefix(self):
        return "bp%02d" % self.index

    def look(self, afro=False):
        back, inside = (afro_back, afro_front) if afro else self.hair_layers
        layers = {"back": (back,), "inside": (inside,), "over": self.face_under,
                  "top": self.face_over + (() if afro else self.hat), "jersey": self.jersey_layers,
                  "chest": self.chest}
        return ch.Look(colours=self.colours, layers=layers, **self.base)


# The nine fans who join the leader (character 1, characters.LEADER). Their jerseys are told apart
# by colour first: white, orange, stripes, sky, charcoal, pink, red, purple and teal.
FANS = [
    Person(2, skin="#6b4128", hair="#1b1210", jersey="#f7f5ee", trim="#d8323c", shorts="#283a7a",
           shoes="#2f6fe0", socks="#ffffff", scarf=["#283a7a", "#f7f5ee"],
           hair_layers=(short_back, side_fringe), face_under=(full_beard,), hat=(bobble_hat,),
           colours={"hat": "#d8323c", "hat_stripe": "#f7f5ee"}),
    Person(3, skin="#f5cfb0", hair="#f2c94c", jersey="#ff8a1f", trim="#ffffff", shorts="#2f6fe0",
           shoes="#ff5a4e", socks="#ffffff", scarf=["#ff8a1f", "#ffffff"], brows="#b8862a",
           hair_layers=(braids_back, side_fringe), colours={"ribbon": "#2f6fe0"}, woman=True),
    Person(4, skin="#b07448", hair="#1c1412", jersey="#f7f5ee", trim="#e03c3c", shorts="#e03c3c",
           shoes="#283a7a", socks="#ffffff", scarf=["#283a7a", "#e03c3c"],
           hair_layers=(curls_back, curly_front), face_over=(mustache,), hat=(beret,),
           jersey_layers=(breton_stripes,), colours={"hat": "#2a2540", "stripe": "#283a7a"}),
    Person(5, skin="#e8b890", hair="#4a2c1c", jersey="#79c6ee", trim="#ffffff", shorts="#2a2a3a",
           shoes="#ffd23f", socks="#ffffff", scarf=["#79c6ee", "#ffffff"],
           hair_layers=(mane_back, curly_front), face_under=(full_beard,), hat=(bucket_hat,),
           colours={"hat": "#ffd23f", "hat_band": "#2a2a3a"}),
    Person(6, skin="#f6d5c2", hair="#f0d77a", jersey="#3d3f58", trim="#ffffff", shorts="#3d3f58",
           shoes="#ffffff", socks="#ffffff", scarf=["#3d3f58", "#ffffff"], brows="#b89a3a",
           hair_layers=(short_back, flat_top), face_over=(round_glasses,), colours={"frame": "#c0392b"}),
    Person(7, skin="#d9a679", hair="#3a1f14", jersey="#ff6fa8", trim="#ffffff", shorts="#283a7a",
           shoes="#ffffff", socks="#ff6fa8", scarf=["#ff6fa8", "#ffffff"],
           hair_layers=(ponytail_back, side_fringe), hat=(shades_up,),
           colours={"tie": "#ff6fa8", "frame": "#ffffff"}, woman=True),
    Person(8, skin="#f2cfa6", hair="#17131f", jersey="#e8343f", trim="#ffffff", shorts="#f7f5ee",
           shoes="#e8343f", socks="#ffffff", scarf=["#e8343f", "#ffffff"],
           hair_layers=(buns_back, straight_bangs), colours={"tie": "#ffd23f"}, woman=True),
    Person(9, skin="#cf9468", hair="#1d1512", jersey="#7b4fd0", trim="#ffd23f", shorts="#f7f5ee",
           shoes="#7b4fd0", socks="#ffd23f", scarf=["#7b4fd0", "#ffd23f"],
           hair_layers=(curls_back, curly_front), face_under=(goatee,), hat=(back_cap,),
           colours={"hat": "#ff5a4e"}),
    Person(10, skin="#a9643c", hair="#120e14", jersey="#2f8f83", trim="#f2b134", shorts="#1c5f6b",
           shoes="#f2b134", socks="#ffffff", scarf=["#d8452a", "#f2b134"],
           hair_layers=(bowl_back, straight_bangs), face_under=(face_paint,), chest=(seed_necklace,),
           colours={"paint": "#d8452a", "bead": "#d8452a", "pendant": "#f2b134"}),
]

# Characters whose second skin has a file of its own; the leader and character 10 keep theirs.
SKINNED = range(2, 10)


def person(index):
    return FANS[index - 2]


def _cropped(draw, bounds):
    """A picture of draw over generous bounds, cut to what it covers; its pivot moves along."""
    image, (px, py) = v.render(draw, bounds)
    left, top, right, bottom = image.getbbox()
    left, top = max(0, left - 2), max(0, top - 2)
    right, bottom = min(image.size[0], right + 2), min(image.size[1], bottom + 2)
    return image.crop((left, top, right, bottom)), (px - left, py - top)


HEAD_BOUNDS = (-60, -110, 50, 45)


def part_pictures(look, prefix, parts=None):
    """The body parts of a fan, like characters.part_pictures, each cut to what it covers so
    hats and long hair fit: dict part -> (frame name, image, pivot)."""
    out = {}
    for part, draw, bounds, far in ch.PARTS:
        if parts is not None and part not in parts:
            continue
        colours = look.far() if far else look
        if part.startswith("head"):
            bounds = HEAD_BOUNDS
        image, pivot = _cropped(lambda ctx, d=draw, c=colours: d(ctx, c), bounds)
        out[part] = ("%s_%s.png" % (prefix, part), image, pivot)
    return out
