"""What the party picks up: the seed (the coins of the game), the can that starts a special, and
the pieces both burst into. Round, warm gold, glinting, on a soft halo: the friendliest shapes
on the street.

Both movies are centred on their origin, which the game puts in the middle of the thing's box.
They bob through the game's own motion; their idles only twinkle and sway, and "explode" pops
them into sparks and ends with every part faded out (the game hides the thing when it ends).
"""
from . import vector as v
from .prop_rig import Clip, Prop, about, hold, radial
from .prop_style import CORAL, DETAIL, GOLD, LEAF, SEA, SUN, WHITE, doubled, glint, halo, shaded, star
from .palette import shade

GLOW = (255, 244, 196)  # the warm light around what is collected
SPARKS = ("spark_a", "spark_b", "spark_c", "spark_d", "spark_e", "spark_f")


def _spark(ctx):
    v.inked(ctx, lambda c: v.polygon(c, star(4, 0, 0, 9, 3.2)), SUN, DETAIL)


def _sparks(prop, prefix, count=len(SPARKS)):
    prop.part(SPARKS[0], prefix + "_spark.png", _spark, (0, 0), alpha=0.0)
    for slot in SPARKS[1:count]:
        prop.reuse(slot, SPARKS[0], prop.rest[SPARKS[0]])


def _ring(prefix, radius):
    def draw(ctx):
        v.circle(ctx, 0, 0, radius)
        doubled(ctx, SUN, 4.5)
    return draw


# The seed: a gold seed with a leaf, a white glint and a soft halo.

SEED_BODY = [(0, 20), (17, 2), (10, -20), (-10, -20), (-17, 2)]


def seed():
    prop = Prop("coin")

    def halo_picture(ctx):
        halo(ctx, 0, 0, 31, GLOW, 0.45)
        halo(ctx, 0, 0, 25, GLOW, 0.8)

    def body(ctx):
        shape = lambda c: v.smooth_shape(c, SEED_BODY, 0.5)
        shaded(ctx, shape, GOLD, shade(GOLD, 0.85), offset=(-4, -5))
        v.inked(ctx, lambda c: v.smooth_shape(c, [(1, -20), (13, -32), (20, -26), (8, -18)], 0.4), LEAF, 3)

    prop.part("halo", "prop_seed_halo.png", halo_picture)
    prop.part("body", "prop_seed_body.png", body)
    prop.part("glint", "prop_seed_glint.png", lambda c: glint(c, -6, -6, 3.5, 6), (-6, -6))
    prop.part("ring", "prop_seed_ring.png", _ring("prop_seed", 24), alpha=0.0)
    _sparks(prop, "prop_seed")
    return prop, [_seed_idle(prop), _burst(prop, "explode", grow=1.35)]


def _seed_idle(prop):
    keys = []
    for k, (tilt, glow, shine) in enumerate(((0, 1.0, 1.0), (-7, 1.08, 1.2), (0, 1.0, 0.7), (7, 0.94, 0.9))):
        pose = prop.pose(halo=prop.rest["halo"].but(sx=glow, sy=glow),
                         glint=prop.rest["glint"].but(sx=shine, sy=shine, alpha=min(1.0, 0.55 + 0.4 * shine)))
        keys.append((12, about(pose, ("body", "glint"), (0, 0), rot=tilt)))
    return Clip("idle", keys, loop=True, easing=0)


def _burst(prop, name, grow, spin=0.0):
    """The pick-up: the thing swells, a ring and sparks fly out, all fades."""
    rest = prop.rest
    centre = (0.0, 0.0)
    still = [s for s in prop.names() if s not in SPARKS and s != "ring"]
    pop = about(prop.rest, still, centre, sx=grow, sy=grow, rot=spin / 2)
    pop = radial(pop, SPARKS, centre, 26, alpha=1.0)
    pop["ring"] = rest["ring"].but(sx=0.6, sy=0.6, alpha=1.0)
    wide = about(prop.rest, still, centre, sx=0.55, sy=0.55, rot=spin, alpha=0.35)
    wide = radial(wide, SPARKS, centre, 46, alpha=0.9, turn=45)
    wide["ring"] = rest["ring"].but(sx=1.5, sy=1.5, alpha=0.6)
    gone = about(prop.rest, still, centre, sx=0.2, sy=0.2, rot=spin, alpha=0.0)
    gone = radial(gone, SPARKS, centre, 58, alpha=0.0, turn=90, lift=6)
    gone["ring"] = rest["ring"].but(sx=1.9, sy=1.9, alpha=0.0)
    return Clip(name, [(4, prop.rest), (6, pop), (7, wide), hold(gone)], loop=False)


# The can: the brightest thing in a chunk, in front of a turning star burst.

def can():
    prop = Prop("can")

    def burst(ctx):
        halo(ctx, 0, 0, 50, GLOW, 0.45)
        v.inked(ctx, lambda c: v.polygon(c, star(8, 0, 0, 48, 27)), SUN, 3)
        v.inked(ctx, lambda c: v.polygon(c, star(8, 0, 0, 32, 20, turn=-67.5)), shade(SUN, 1.35), 2)

    def body(ctx):
        shell = lambda c: v.rounded_rect(c, -17, -28, 34, 56, 7)
        shaded(ctx, shell, SEA, shade(SEA, 0.8), offset=(-5, 0))
        v.inked(ctx, lambda c: v.rounded_rect(c, -17, -10, 34, 20, 2), WHITE, 3)
        v.line(ctx, [(-9, 0), (9, 0)], CORAL, 5)
        v.inked(ctx, lambda c: v.rounded_rect(c, -13, -33, 26, 7, 3), shade(WHITE, 0.8), 3)
        v.inked(ctx, lambda c: v.ellipse(c, 4, -33, 5, 2.5), shade(WHITE, 0.65), 2)

    prop.part("burst", "prop_can_burst.png", burst)
    prop.part("body", "prop_can_body.png", body)
    prop.part("glint", "prop_can_glint.png", lambda c: glint(c, -9, -17, 2.5, 6), (-9, -17))
    prop.part("ring", "prop_can_ring.png", _ring("prop_can", 30), alpha=0.0)
    _sparks(prop, "prop_can")
    return prop, [_can_idle(prop), _burst(prop, "explode", grow=1.4, spin=160.0)]


def _can_idle(prop):
    rest = prop.rest
    keys = []
    for k in range(4):
        tilt = (0, -6, 0, 6)[k]
        pulse = (1.0, 1.06, 1.0, 0.96)[k]
        pose = prop.pose(burst=rest["burst"].but(rot=11.25 * k, sx=pulse, sy=pulse),
                         glint=rest["glint"].but(alpha=(1.0, 0.6, 1.0, 0.8)[k]))
        keys.append((12, about(pose, ("body", "glint"), (0, 0), rot=tilt)))
    closing = prop.pose(burst=rest["burst"].but(rot=45.0))
    return Clip("idle", keys, loop=True, closing=closing)


MOVIES = (("coin", "coin_skeleton", seed), ("can", "can_skeleton", can))
