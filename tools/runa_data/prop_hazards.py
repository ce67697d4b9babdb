"""The hazards that come at the party: doves and macaws flying at it, a kite drifting low, a river
dolphin leaping out of the water, a runaway skateboard and a bouncing ball. Angular, heavy ink,
coral and white wherever the thing allows it; the game announces each with its warning sign.

The birds face left (they fly at the party) and stand on the bottom middle of their box; the
kite is centred on its origin; the dolphin's movie is the splash where it breaks the water, its
body a separate picture the game turns as it leaps.
"""
import math

from . import vector as v
from .palette import shade
from .prop_rig import Clip, Place, Prop, about, cycle, draw_part, hold, radial
from .prop_style import (CORAL, CORAL_SHADE, CREAM, DETAIL, FOAM, HURTS, INK, IRON, PINK_DOLPHIN, SEA, SUN,
                         WATER, WHITE, bands, doubled, glint, shaded, striped, stroke)


# Birds. Both share one rig: far wing, tail, body, head (and its knocked-out twin), near wing,
# feet, and three feathers that puff out when the bird is hit.

FEATHERS = ("feather_a", "feather_b", "feather_c")


class BirdLook:
    def __init__(self, name, prefix, size, body, belly, wing, wing_tip, tail, beak, face):
        self.name, self.prefix, self.size = name, prefix, size
        self.body, self.belly, self.wing, self.wing_tip = body, belly, wing, wing_tip
        self.tail, self.beak, self.face = tail, beak, face


DOVE = BirdLook("dove", "prop_dove", 1.0, (182, 186, 214), (212, 214, 234), (158, 164, 198), (112, 118, 156),
                (130, 136, 172), INK, (182, 186, 214))
MACAW = BirdLook("parrot", "prop_macaw", 1.25, CORAL, shade(CORAL, 0.85), SUN, SEA, SEA, CREAM, WHITE)

SHOULDER = (-2.0, -34.0)
WING_RAISE = -62.0  # the wing's angle at rest: up and back from the shoulder


def _wing(look, far):
    colour = shade(look.wing, 0.82) if far else look.wing
    tip = shade(look.wing_tip, 0.82) if far else look.wing_tip

    def draw(ctx):
        ctx.save()
        ctx.translate(*SHOULDER)
        ctx.scale(look.size, look.size)
        ctx.rotate(math.radians(WING_RAISE))
        # Drawn along +x from the shoulder: a broad wing ending in three angular flight feathers.
        outline = lambda c: v.polygon(c, [(-6, -7), (22, -13), (46, -10), (62, -2), (48, 1), (56, 8), (40, 8),
                                          (44, 15), (26, 13), (0, 9)])
        v.inked(ctx, outline, colour, HURTS)
        v.clipped(ctx, outline, lambda c: (v.polygon(c, [(34, -20), (70, -20), (70, 20), (30, 20)]), v.fill(c, tip)))
        if look is DOVE:
            for x in (14, 24):
                v.line(ctx, [(x, -8), (x - 3, 8)], INK, 3)
        stroke(ctx, outline, HURTS)
        ctx.restore()
    return draw


def _bird(look):
    prop = Prop(look.name)
    k = look.size
    p = look.prefix

    def tail(ctx):
        ctx.save()
        ctx.scale(k, k)
        if look is MACAW:
            pts = [(16, -30), (58, -22), (66, -12), (56, -14), (50, -6), (14, -22)]
        else:
            pts = [(16, -32), (42, -40), (46, -26), (42, -16), (14, -22)]
        v.inked(ctx, lambda c: v.polygon(c, pts), look.tail, HURTS)
        ctx.restore()

    def body(ctx):
        ctx.save()
        ctx.scale(k, k)
        shape = lambda c: v.smooth_shape(c, [(-20, -30), (-6, -42), (16, -36), (24, -26), (8, -16), (-14, -18)], 0.45)
        shaded(ctx, shape, look.body, look.belly, HURTS, offset=(3, -6))
        ctx.restore()

    def head(ctx, knocked=False):
        ctx.save()
        ctx.scale(k, k)
        if look is DOVE:
            v.inked(ctx, lambda c: v.polygon(c, [(-31, -47), (-42, -42), (-31, -38)]), look.beak, 3.5)
        else:
            # A macaw's hooked beak: a pale upper half curling over a dark lower one.
            v.inked(ctx, lambda c: v.polygon(c, [(-33, -40), (-42, -38), (-34, -32)]), INK, 2.5)
            v.inked(ctx, lambda c: (c.move_to(-31, -53), c.curve_to(-44, -54, -50, -44, -45, -33),
                                    c.curve_to(-44, -38, -40, -41, -32, -39), c.close_path()), look.beak, 3.5)
        if look is DOVE:
            v.inked(ctx, lambda c: v.ellipse(c, -31, -46, 3, 2), WHITE, 1.5)
        v.inked(ctx, lambda c: v.circle(c, -22, -44, 12), look.body, HURTS)
        if look is MACAW:
            v.inked(ctx, lambda c: v.ellipse(c, -25, -43, 6.5, 6), look.face, 2)
        else:
            v.clipped(ctx, lambda c: v.circle(c, -22, -44, 12),
                      lambda c: (v.ellipse(c, -14, -34, 9, 6), v.fill(c, (84, 178, 160))))
            stroke(ctx, lambda c: v.circle(c, -22, -44, 12), HURTS)
        if knocked:
            for dx in (-4, 4):
                v.line(ctx, [(-26 + dx - 3, -48), (-26 + dx + 3, -42)], INK, 2.5)
                v.line(ctx, [(-26 + dx + 3, -48), (-26 + dx - 3, -42)], INK, 2.5)
        else:
            v.inked(ctx, lambda c: v.circle(c, -26, -45, 3.6), CORAL if look is DOVE else WHITE, 1.5)
            v.circle(ctx, -26, -45, 2.2)
            v.fill(ctx, INK)
            glint(ctx, -27, -46.5, 1.1, 1.1)
            v.line(ctx, [(-33, -53), (-20, -50)], INK, 3.5)  # a frown: it means business
        ctx.restore()

    def feet(ctx):
        ctx.save()
        ctx.scale(k, k)
        for x in (-2, 6):
            v.line(ctx, [(x, -18), (x + 4, -10), (x - 2, -8)], CORAL if look is DOVE else INK, 3.5)
        ctx.restore()

    def feather(ctx):
        v.inked(ctx, lambda c: v.polygon(c, [(-10, 0), (0, -4), (12, 0), (0, 5)]), look.body, 2.5)

    prop.part("wing_far", p + "_wing_far.png", _wing(look, True), SHOULDER)
    prop.rest["wing_far"] = Place(SHOULDER[0] * k + 6, SHOULDER[1] * k - 2)
    prop.part("tail", p + "_tail.png", tail, (16 * k, -26 * k))
    prop.part("body", p + "_body.png", body, (0, -28 * k))
    prop.part("head", p + "_head.png", head, (-22 * k, -40 * k))
    prop.part("head_ko", p + "_head_ko.png", lambda c: head(c, True), (-22 * k, -40 * k), alpha=0.0)
    prop.part("feet", p + "_feet.png", feet, (2 * k, -18 * k))
    prop.part("wing_near", p + "_wing_near.png", _wing(look, False), SHOULDER)
    prop.rest["wing_near"] = Place(SHOULDER[0] * k, SHOULDER[1] * k)
    prop.part("feather_a", p + "_feather.png", feather, (0, 0), alpha=0.0)
    prop.rest["feather_a"] = Place(0, -30 * k, alpha=0.0)
    for slot in FEATHERS[1:]:
        prop.reuse(slot, "feather_a", Place(0, -30 * k, alpha=0.0))
    return prop, [_flap(prop, k), _knocked(prop, k)]


def _flap(prop, k):
    """Wings beat up and down around the shoulder; the body rises on the down stroke."""
    r = prop.rest
    poses = []
    for near, far, lift in ((-24, -14, 0), (30, 20, -2), (92, 70, -4), (30, 20, -2)):
        pose = prop.pose(wing_near=r["wing_near"].but(rot=near), wing_far=r["wing_far"].but(rot=far))
        poses.append(about(pose, prop.names(), (0, 0), dy=lift * k))
    return cycle(prop, "idle", 8, poses)


def _knocked(prop, k):
    """Hit: feathers puff out, the bird goes dizzy, flips over and drops out of the sky."""
    r = prop.rest
    body = [s for s in prop.names() if s not in FEATHERS]
    centre = (0, -30 * k)
    daze = prop.shown(("head_ko",), 1.0, prop.pose(head=r["head"].but(alpha=0.0)))
    hit = about(daze, body, centre, rot=-25, dx=6, dy=-6)
    hit = radial(hit, FEATHERS, centre, 24 * k, alpha=1.0, start=-150, turn=40)
    flip = about(daze, body, centre, rot=-120, dx=10, dy=20)
    flip = radial(flip, FEATHERS, centre, 50 * k, alpha=0.9, start=-150, turn=140, lift=20)
    drop = about(daze, body, centre, rot=-230, dx=14, dy=110)
    drop = radial(drop, FEATHERS, centre, 64 * k, alpha=0.0, start=-150, turn=230, lift=-10)
    for pose, wings in ((hit, 40), (flip, -10), (drop, 60)):
        pose["wing_near"] = pose["wing_near"].but(rot=wings)
    gone = about(drop, body, centre, rot=-60, dy=60, alpha=0.0)
    return Clip("dead", [(2, r), (6, hit), (10, flip), (12, drop), hold(gone, 4)], loop=False)


def dove():
    return _bird(DOVE)


def parrot():
    return _bird(MACAW)


# The kite: a coral-and-white diamond trailing a bowed tail, drifting in at head height.

KITE_H = 46


TAIL_END = (40.0, 26.0)


def _tail_end(tail, bend):
    """Where the second length of tail hangs: the end of the first, bent further by bend."""
    a = math.radians(tail.rot)
    return Place(tail.x + TAIL_END[0] * math.cos(a) - TAIL_END[1] * math.sin(a),
                 tail.y + TAIL_END[0] * math.sin(a) + TAIL_END[1] * math.cos(a), tail.rot + bend)


def kite():
    prop = Prop("kite")

    def sail(ctx):
        corners = [(0, -KITE_H), (34, -8), (0, KITE_H), (-34, -8)]
        shape = lambda c: v.polygon(c, corners)
        v.inked(ctx, shape, CORAL, HURTS)
        v.clipped(ctx, shape, lambda c: (v.polygon(c, [(0, -KITE_H), (34, -8), (0, -8)]), v.fill(c, WHITE),
                                         v.polygon(c, [(0, KITE_H), (-34, -8), (0, -8)]), v.fill(c, WHITE)))
        stroke(ctx, shape, HURTS)
        v.line(ctx, [(0, -KITE_H + 4), (0, KITE_H - 4)], INK, 3)
        v.line(ctx, [(-30, -8), (30, -8)], INK, 3)

    def tail(ctx):
        ctx.new_path()
        ctx.move_to(0, 0)
        ctx.curve_to(14, 14, 24, 22, 40, 26)
        ctx.set_source_rgb(*v.rgb(INK))
        ctx.set_line_width(2.5)
        ctx.stroke()
        for i, (x, y) in enumerate(((14, 13), (30, 23))):
            v.inked(ctx, lambda c, x=x, y=y: v.polygon(c, [(x - 7, y - 6), (x + 7, y + 6), (x + 7, y - 6), (x - 7, y + 6)]),
                    CORAL if i % 2 == 0 else WHITE, 2.5)

    prop.part("tail_far", "prop_kite_tail_far.png", tail, (0, 0))
    prop.part("tail", "prop_kite_tail.png", tail, (0, 0))
    prop.rest["tail"] = Place(0, KITE_H)
    prop.rest["tail_far"] = _tail_end(prop.rest["tail"], 12)
    prop.part("sail", "prop_kite_sail.png", sail, (0, 0))

    r = prop.rest
    poses = []
    for sway, wave in ((0, 0), (7, 18), (0, 0), (-7, -14)):
        pose = about(r, ("sail", "tail"), (0, 0), rot=sway)
        pose["tail"] = pose["tail"].but(rot=wave)
        pose["tail_far"] = _tail_end(pose["tail"], 12 - 1.6 * wave)
        poses.append(pose)
    idle = cycle(prop, "idle", 12, poses)
    out = []
    # The sail tumbles; the loose tail keeps trailing down and back behind it.
    for turn, squash, loose in ((70, 0.8, 20), (160, 0.7, 50), (250, 0.75, 80)):
        pose = about(r, ("sail", "tail"), (0, 0), rot=turn)
        pose["sail"] = pose["sail"].but(sx=squash, sy=0.9)
        pose["tail"] = pose["tail"].but(rot=loose - turn)
        pose["tail_far"] = _tail_end(pose["tail"], 40)
        out.append(pose)
    crumple, twist, down = out
    return prop, [idle, Clip("broken", [(2, r), (8, crumple), (8, twist), hold(down, 6)], loop=False)]


# The river dolphin: its movie is the splash where it leaves and enters the water (the game
# keeps the movie on the water line while the body leaps), its body a plain picture.

SPLASH_DROPS = ("drop_a", "drop_b", "drop_c", "drop_d", "drop_e")


def boto():
    prop = Prop("boto")

    def ripple(ctx):
        v.ellipse(ctx, 0, 0, 60, 9)
        doubled(ctx, FOAM, 4)

    def crown(ctx):
        pts = [(-40, 0), (-34, -30), (-24, -12), (-14, -46), (-4, -18), (6, -52), (14, -18), (24, -40), (30, -10),
               (40, -26), (44, 0)]
        v.inked(ctx, lambda c: v.smooth_shape(c, pts, 0.25), FOAM, 4)
        v.inked(ctx, lambda c: v.smooth_shape(c, [(-26, 0), (-10, -22), (8, -26), (24, -8), (28, 0)], 0.3), WATER, 3)

    def drop(ctx):
        v.inked(ctx, lambda c: v.smooth_shape(c, [(0, -9), (6, 2), (0, 7), (-6, 2)], 0.5), FOAM, 2.5)

    prop.part("ripple", "prop_boto_ripple.png", ripple, (0, 0), alpha=0.0)
    prop.part("crown", "prop_boto_crown.png", crown, (0, 0), alpha=0.0)
    prop.rest["crown"] = Place(0, 0, sy=0.2, alpha=0.0)
    prop.part("drop_a", "prop_boto_drop.png", drop, (0, 0), alpha=0.0)
    for slot in SPLASH_DROPS[1:]:
        prop.reuse(slot, "drop_a", Place(0, 0, alpha=0.0))

    r = prop.rest
    rise = prop.pose(crown=Place(0, 0, sx=0.8, sy=1.0), ripple=Place(0, 0, sx=0.5, sy=0.8))
    rise = radial(rise, SPLASH_DROPS, (0, -10), 30, alpha=1.0, start=-170)
    for slot in SPLASH_DROPS:
        rise[slot] = rise[slot].but(dy=0 if rise[slot].y > -20 else -10)
    high = prop.pose(crown=Place(0, 0, sx=1.1, sy=1.1), ripple=Place(0, 0, sx=1.0, sy=1.0))
    for i, slot in enumerate(SPLASH_DROPS):
        a = math.radians(-160 + 35 * i)
        high[slot] = Place(70 * math.cos(a), -60 + 40 * abs(math.cos(a)), 40 * (i - 2))
    settle = prop.pose(crown=Place(0, 0, sx=1.2, sy=0.35, alpha=0.6), ripple=Place(0, 0, sx=1.6, sy=1.2, alpha=0.6))
    for i, slot in enumerate(SPLASH_DROPS):
        a = math.radians(-160 + 35 * i)
        settle[slot] = Place(96 * math.cos(a), 6, 80 * (i - 2), alpha=0.0)
    gone = prop.pose(crown=Place(0, 0, sx=1.3, sy=0.1, alpha=0.0), ripple=Place(0, 0, sx=2.1, sy=1.3, alpha=0.0))
    gone.update({slot: settle[slot] for slot in SPLASH_DROPS})
    return prop, [Clip("idle", [(2, r), (5, rise), (7, high), (8, settle), hold(gone, 4)], loop=False)]


def boto_body():
    """The pink river dolphin, nose up (the game turns it clockwise as it leaps), back on the
    left so that it arches over with its back up. The picture turns about its middle."""
    pink, deep, light = PINK_DOLPHIN, shade(PINK_DOLPHIN, 0.84), shade(PINK_DOLPHIN, 1.45)

    def draw(ctx):
        # Drawn lying along x facing right with its back up, then stood on its tail.
        ctx.rotate(-math.pi / 2)
        v.inked(ctx, lambda c: v.smooth_shape(c, [(-58, 0), (-78, -16), (-72, 0), (-80, 16)], 0.2), deep, HURTS)
        v.inked(ctx, lambda c: v.smooth_shape(c, [(40, -4), (62, -2), (80, 3), (62, 6), (40, 8)], 0.3), pink, HURTS)
        body = lambda c: v.smooth_shape(c, [(-62, -2), (-34, -16), (-12, -24), (14, -22), (34, -20), (46, -8),
                                            (44, 8), (20, 18), (-20, 14), (-62, 4)], 0.45)
        v.inked(ctx, body, pink, HURTS)
        v.clipped(ctx, body, lambda c: (v.smooth_shape(c, [(-50, 6), (-10, 8), (24, 8), (46, 4), (40, 30), (-50, 30)], 0.3),
                                        v.fill(c, light)))
        stroke(ctx, body, HURTS)
        v.inked(ctx, lambda c: v.polygon(c, [(-18, -22), (-6, -33), (2, -22)]), deep, 4)
        v.inked(ctx, lambda c: v.polygon(c, [(8, 12), (-6, 30), (-14, 26), (-4, 12)]), deep, HURTS)
        v.circle(ctx, 30, -8, 3.6)
        v.fill(ctx, INK)
        glint(ctx, 29, -9.4, 1.2, 1.2)
        v.line(ctx, [(36, 2), (44, 4)], INK, 2.5)
    image, _pivot = draw_part(draw, (0, 0))
    return image, (image.size[0] / 2, image.size[1] / 2)


# The skateboard and the ball: plain pictures that roll and bounce at the party.

def skate_picture():
    def draw(ctx):
        for x in (-34, 34):
            v.inked(ctx, lambda c, x=x: v.polygon(c, [(x - 10, -14), (x + 10, -14), (x + 6, -8), (x - 6, -8)]), IRON, 3)
            v.inked(ctx, lambda c, x=x: v.circle(c, x, -7, 7.5), CREAM, 3.5)
        deck = lambda c: v.smooth_shape(c, [(-60, -30), (-48, -20), (48, -20), (60, -30), (58, -24), (46, -13),
                                            (-46, -13), (-58, -24)], 0.3)
        striped(ctx, deck, CORAL, WHITE, band=8, gap=12, slant=0.8)
    return draw_part(draw, (0, 0))


def ball_picture():
    def draw(ctx):
        r = 30
        ball = lambda c: v.circle(c, 0, -r, r)
        v.inked(ctx, ball, WHITE, HURTS)

        def segments(c):
            for i in range(3):
                a0 = math.radians(-90 + 120 * i)
                c.move_to(0, -r)
                c.arc(0, -r, r + 2, a0, a0 + math.radians(60))
                c.close_path()
            v.fill(c, CORAL)

        v.clipped(ctx, ball, segments)
        v.inked(ctx, lambda c: v.circle(c, 0, -r, 7), SUN, 3)
        stroke(ctx, ball, HURTS)
        glint(ctx, -13, -r - 12, 4, 6)
    return draw_part(draw, (0, 0))


MOVIES = (("dove", "dove_skeleton", dove), ("kite", "kaite_skeleton", kite), ("boto", "boto_skeleton", boto),
          ("parrot", "parrot_skeleton", parrot))

PICTURES = {"botoBody.png": boto_body, "obstacle_skate.png": skate_picture, "prop_ball.png": ball_picture}
