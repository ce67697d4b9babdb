"""The street obstacles a runner can knock over: the cone, the sand castle, the hydrant, the
bucket, the parked bike, the telephone booth, the park bench, the dumpster and the bush, and the
stump and the boat, which are plain pictures.

Each movie stands on its origin: the middle of the thing's foot on the ground line (y = 0). They
all hurt, so they carry the heavy ink line and a coral-and-white mark; "broken" shows the knock:
things the game throws away spin, things that stay where they stand end in a broken pose that
still reads (a cracked booth, a fallen bike, an open dumpster, a flattened bush).
"""
import math

from . import vector as v
from .palette import shade
from .prop_rig import Clip, Place, Prop, about, cycle, draw_part, hold, still
from .prop_style import (BARK, CORAL, CORAL_SHADE, CREAM, DETAIL, FOAM, GLASS, HURTS, INK, IRON, LEAF,
                         SAND_WET, SEA, SUN, WATER, WHITE, WOOD, WOOD_SHADE, bands, doubled, glint, shaded,
                         star, striped, stroke)


def _spin(prop, slots, centre, turns, keys, frames, dx=0.0, dy=0.0, pose=None):
    """Poses turning the slots about centre by `turns` whole turns over `keys` steps, drifting by
    (dx, dy) in all."""
    base = prop.rest if pose is None else pose
    out = []
    for k in range(1, keys + 1):
        f = k / keys
        out.append((frames, about(base, slots, centre, dx=dx * f, dy=dy * f, rot=360.0 * turns * f)))
    return out


# The cone.

def cone():
    prop = Prop("cone")

    def body(ctx):
        shape = lambda c: v.polygon(c, [(-17, -14), (-5, -80), (5, -80), (17, -14)])
        bands(ctx, shape, CORAL, WHITE, ((-63, -51), (-38, -26)))
        v.line(ctx, [(-5, -70), (-11, -20)], shade(WHITE, 1.0), 3)

    prop.part("body", "prop_cone_body.png", body, (0, -40))
    prop.part("base", "prop_cone_base.png",
              lambda c: v.inked(c, lambda d: v.rounded_rect(d, -27, -16, 54, 16, 3), CORAL_SHADE, HURTS), (0, -8))
    spin = _spin(prop, prop.names(), (0, -40), 1.5, 6, 6)
    broken = [(2, prop.rest)] + spin[:-1] + [hold(spin[-1][1])]
    return prop, [still(prop), Clip("broken", broken, loop=False)]


# The sand castle.

SAND = SAND_WET
SAND_SHADE = shade(SAND_WET, 0.82)


def _crenels(c, x0, x1, top, depth=9, teeth=3):
    """A wall top of square teeth from x0 to x1 (top edge at `top`)."""
    w = (x1 - x0) / (2 * teeth - 1)
    pts = []
    for i in range(2 * teeth - 1):
        y = top if i % 2 == 0 else top + depth
        pts += [(x0 + i * w, y), (x0 + (i + 1) * w, y)]
    return pts


def castle():
    prop = Prop("castle")

    def tower(cx, top, half):
        def draw(ctx):
            shape = lambda c: v.polygon(c, [(cx - half, -30)] + _crenels(c, cx - half, cx + half, top)
                                        + [(cx + half, -30)])
            shaded(ctx, shape, SAND, SAND_SHADE, HURTS, offset=(-5, 0))
            v.inked(ctx, lambda c: v.rounded_rect(c, cx - 4, top + 18, 8, 12, 4), shade(SAND, 0.55), DETAIL)
        return draw

    def wall(ctx):
        shape = lambda c: v.polygon(c, [(-60, 0)] + _crenels(c, -60, 60, -44, 8, 5) + [(60, 0)])
        shaded(ctx, shape, SAND, SAND_SHADE, HURTS, offset=(0, -7))
        v.inked(ctx, lambda c: (c.move_to(-11, 0), c.line_to(-11, -14), c.arc(0, -14, 11, math.pi, 0),
                                c.line_to(11, 0), c.close_path()), shade(SAND, 0.5), DETAIL)
        for x in (-42, 40):
            v.inked(ctx, lambda c, x=x: v.polygon(c, [(x - 7, -12), (x, -22), (x + 7, -12), (x, -8)]),
                    CORAL, DETAIL)

    def keep(ctx):
        shape = lambda c: v.polygon(c, [(-17, -36)] + _crenels(c, -17, 17, -96, 9, 3) + [(17, -36)])
        shaded(ctx, shape, SAND, SAND_SHADE, HURTS, offset=(-5, 0))
        v.line(ctx, [(0, -96), (0, -124)], INK, 4)
        v.inked(ctx, lambda c: v.rounded_rect(c, -5, -76, 10, 16, 5), shade(SAND, 0.55), DETAIL)

    def pinwheel(ctx):
        for i in range(4):
            a = math.radians(90 * i)
            tip = (16 * math.cos(a), 16 * math.sin(a))
            side = (16 * math.cos(a + 0.9), 16 * math.sin(a + 0.9))
            v.inked(ctx, lambda c, tip=tip, side=side: v.polygon(c, [(0, 0), tip, side]),
                    CORAL if i % 2 == 0 else WHITE, 3)
        v.inked(ctx, lambda c: v.circle(c, 0, 0, 3), SUN, 2)

    def clump(ctx):
        v.inked(ctx, lambda c: v.polygon(c, [(-9, 4), (-7, -6), (2, -9), (9, -2), (6, 7)]), SAND, 3)

    prop.part("tower_left", "prop_castle_tower_left.png", tower(-40, -72, 14), (-40, -30))
    prop.part("tower_right", "prop_castle_tower_right.png", tower(40, -66, 13), (40, -30))
    prop.part("keep", "prop_castle_keep.png", keep, (0, -36))
    prop.part("wall", "prop_castle_wall.png", wall, (0, 0))
    prop.part("pinwheel", "prop_castle_pinwheel.png", pinwheel, (0, 0))
    prop.rest["pinwheel"] = Place(0, -126)
    prop.part("clump_a", "prop_castle_clump.png", clump, (0, 0), alpha=0.0)
    for slot, x in (("clump_b", 10), ("clump_c", -20)):
        prop.reuse(slot, "clump_a", Place(x, -40, alpha=0.0))
    prop.rest["clump_a"] = Place(-5, -60, alpha=0.0)

    spin = prop.rest["pinwheel"]
    idle = cycle(prop, "idle", 12, [prop.pose(pinwheel=spin.but(rot=30 * k)) for k in range(3)],
                 closing=prop.pose(pinwheel=spin.but(rot=90)))
    return prop, [idle, Clip("broken", _castle_falls(prop), loop=False)]


def _castle_falls(prop):
    r = prop.rest
    hit = prop.pose(tower_left=r["tower_left"].but(dx=-4, rot=-8), tower_right=r["tower_right"].but(dx=4, rot=8),
                    keep=r["keep"].but(dy=4, sy=0.92), wall=r["wall"].but(sx=1.04, sy=0.94),
                    pinwheel=r["pinwheel"].but(dy=-30, dx=10, rot=80),
                    clump_a=Place(-30, -70, -20), clump_b=Place(24, -60, 30), clump_c=Place(-2, -90, 0))
    slump = prop.pose(tower_left=r["tower_left"].but(dx=-16, dy=18, rot=-34, sy=0.7),
                      tower_right=r["tower_right"].but(dx=14, dy=20, rot=36, sy=0.7),
                      keep=r["keep"].but(dy=26, rot=10, sx=1.1, sy=0.55), wall=r["wall"].but(sx=1.12, sy=0.7),
                      pinwheel=r["pinwheel"].but(dy=-60, dx=36, rot=230),
                      clump_a=Place(-62, -40, -80), clump_b=Place(56, -30, 120), clump_c=Place(-10, -70, 40))
    heap = prop.pose(tower_left=r["tower_left"].but(dx=-22, dy=26, rot=-60, sy=0.45),
                     tower_right=r["tower_right"].but(dx=20, dy=26, rot=62, sy=0.45),
                     keep=r["keep"].but(dy=34, rot=16, sx=1.2, sy=0.35), wall=r["wall"].but(sx=1.18, sy=0.5),
                     pinwheel=r["pinwheel"].but(dy=-30, dx=60, rot=390, alpha=0.0),
                     clump_a=Place(-76, -8, -140, alpha=0.8), clump_b=Place(70, -8, 200, alpha=0.8),
                     clump_c=Place(-28, -14, 90, alpha=0.8))
    gone = {slot: place.but(alpha=0.0, sy=0.8) for slot, place in heap.items()}
    return [(3, prop.rest), (6, hit), (8, slump), (12, heap), (6, heap), hold(gone)]


# The hydrant: knocked open it gushes a column of water that throws runners up.

JET = 200  # height of the water column above the nozzle


def hydrant():
    prop = Prop("hydrant")

    def jet(ctx):
        shape = lambda c: v.smooth_shape(c, [(-9, 0), (-13, -JET * 0.5), (-17, -JET), (17, -JET),
                                             (13, -JET * 0.5), (9, 0)], 0.3)
        v.inked(ctx, shape, WATER, 4)
        v.clipped(ctx, shape, lambda c: (v.line(c, [(-6, -10), (-8, -JET * 0.6)], FOAM, 4),
                                         v.line(c, [(5, -30), (7, -JET * 0.8)], FOAM, 3)))

    def crown(ctx):
        # Foam boiling over the top of the column: round lobes with a few drops flung up.
        v.inked(ctx, lambda c: [v.circle(c, x, y, r) for x, y, r in ((-14, 2, 11), (14, 2, 11), (-6, -8, 12),
                                                                      (8, -9, 11), (0, 4, 12))], FOAM, 4)
        ctx.new_path()
        for x, y, r in ((-14, 2, 11), (14, 2, 11), (-6, -8, 12), (8, -9, 11), (0, 4, 12)):
            v.circle(ctx, x, y, r - 2)
        v.fill(ctx, FOAM)
        glint(ctx, -8, -10, 3, 2.5)

    def body(ctx):
        v.inked(ctx, lambda c: v.rounded_rect(c, -24, -10, 48, 10, 3), shade(CORAL, 0.8), HURTS)
        shape = lambda c: v.smooth_shape(c, [(-17, -8), (-19, -50), (-15, -62), (15, -62), (19, -50), (17, -8)], 0.2)
        bands(ctx, shape, CORAL, WHITE, ((-44, -34),))
        for side in (-1, 1):
            v.inked(ctx, lambda c, s=side: v.rounded_rect(c, -30 if s < 0 else 18, -46, 12, 14, 4), WHITE, HURTS)
        v.inked(ctx, lambda c: v.rounded_rect(c, -21, -68, 42, 9, 4), CORAL_SHADE, HURTS)
        v.line(ctx, [(-10, -56), (-11, -16)], shade(CORAL, 1.3), 4)

    def cap(ctx):
        v.inked(ctx, lambda c: (c.move_to(-15, 0), c.curve_to(-15, -18, 15, -18, 15, 0), c.close_path()),
                CORAL, HURTS)
        v.inked(ctx, lambda c: v.rounded_rect(c, -4, -20, 8, 8, 2), WHITE, 3)

    def drop(ctx):
        v.inked(ctx, lambda c: v.smooth_shape(c, [(0, -8), (5, 2), (0, 6), (-5, 2)], 0.5), FOAM, 2.5)

    prop.part("jet", "prop_hydrant_jet.png", jet, (0, 0), alpha=0.0)
    prop.rest["jet"] = Place(0, -64, sy=0.1, alpha=0.0)
    prop.part("crown", "prop_hydrant_crown.png", crown, (0, 0), alpha=0.0)
    prop.rest["crown"] = Place(0, -70, sx=0.3, sy=0.3, alpha=0.0)
    prop.part("body", "prop_hydrant_body.png", body, (0, 0))
    prop.part("cap", "prop_hydrant_cap.png", cap, (0, -68))
    prop.part("drop_a", "prop_hydrant_drop.png", drop, (0, 0), alpha=0.0)
    for slot in ("drop_b", "drop_c", "drop_d", "drop_e"):
        prop.reuse(slot, "drop_a", Place(0, -70, alpha=0.0))
    prop.rest["drop_a"] = Place(0, -70, alpha=0.0)
    return prop, [still(prop), _hydrant_bursts(prop), _hydrant_gushes(prop)]


DROPS = ("drop_a", "drop_b", "drop_c", "drop_d", "drop_e")


def _gushing(prop, phase, swell):
    """The jet at full height, swollen by swell, with the drops at a phase of their fall."""
    r = prop.rest
    top = -64 - JET * swell
    pose = prop.pose(jet=Place(0, -64, sx=1.0 + (swell - 1.0) * 0.8, sy=swell),
                     crown=Place(0, top + 4, rot=20 * phase, sx=1.0 + 0.1 * phase, sy=1.0 - 0.1 * phase),
                     body=r["body"], cap=r["cap"].but(alpha=0.0))
    for i, slot in enumerate(DROPS):
        t = (phase + i / len(DROPS)) % 1.0
        side = -1 if i % 2 else 1
        x = side * (14 + 70 * t)
        y = top + 10 - 90 * t + 230 * t * t
        # Hidden near the ends of the fall, where a drop jumps back to the top between two keys.
        pose[slot] = Place(x, y, rot=side * 60 * t, alpha=0.0 if t > 0.8 or t < 0.2 else 1.0)
    return pose


def _hydrant_bursts(prop):
    r = prop.rest
    jolt = prop.pose(body=r["body"].but(sx=1.06, sy=0.9), cap=r["cap"].but(dy=-40, rot=60),
                     jet=Place(0, -64, sy=0.35), crown=Place(0, -64 - JET * 0.35, sx=0.6, sy=0.6))
    rise = prop.pose(body=r["body"].but(sx=0.97, sy=1.04), cap=r["cap"].but(dy=-120, dx=40, rot=200),
                     jet=Place(0, -64, sy=0.8), crown=Place(0, -64 - JET * 0.8 + 4, sx=0.9, sy=0.9))
    for i, slot in enumerate(DROPS):
        a = math.radians(-90 + (i - 2) * 34)
        rise[slot] = Place(40 * math.cos(a), -64 - JET * 0.5 + 40 * math.sin(a), alpha=1.0)
    full = _gushing(prop, 0.0, 1.0)
    full["cap"] = r["cap"].but(dy=-60, dx=70, rot=330, alpha=0.0)
    return Clip("broken", [(2, r), (5, jolt), (7, rise), hold(full, 6)], loop=False)


def _hydrant_gushes(prop):
    poses = [_gushing(prop, k / 8, 1.0 + 0.06 * math.sin(k * math.pi / 4)) for k in range(8)]
    return cycle(prop, "broken_idle", 3, poses)


# The bucket: a striped beach bucket heaped with sand, tossed up when kicked.

def bucket():
    prop = Prop("bucket")

    def handle(ctx):
        ctx.new_path()
        ctx.arc(0, -50, 30, math.pi * 1.05, math.pi * 1.95)
        doubled(ctx, WHITE, 4)

    def sand(ctx):
        v.inked(ctx, lambda c: v.smooth_shape(c, [(-30, -50), (-18, -66), (4, -72), (24, -62), (30, -50)], 0.4),
                SAND_WET, HURTS)

    def spade(ctx):
        v.inked(ctx, lambda c: v.capsule(c, 14, -54, 26, -92, 3.5), SUN, 3)
        v.inked(ctx, lambda c: v.polygon(c, [(24, -92), (36, -104), (34, -88)]), SUN, 3)

    def body(ctx):
        shape = lambda c: v.polygon(c, [(-33, -52), (33, -52), (25, 0), (-25, 0)])
        striped(ctx, shape, CORAL, WHITE, band=10, gap=12, slant=-0.35)
        v.inked(ctx, lambda c: v.rounded_rect(c, -36, -58, 72, 10, 4), CORAL_SHADE, HURTS)

    def lump(ctx):
        v.inked(ctx, lambda c: v.smooth_shape(c, [(-8, 3), (-6, -6), (3, -8), (8, 0), (4, 7)], 0.4), SAND_WET, 3)

    prop.part("handle", "prop_bucket_handle.png", handle, (0, -50))
    prop.part("sand", "prop_bucket_sand.png", sand, (0, -52))
    prop.part("spade", "prop_bucket_spade.png", spade, (14, -54))
    prop.part("body", "prop_bucket_body.png", body, (0, -26))
    prop.part("lump_a", "prop_bucket_lump.png", lump, (0, 0), alpha=0.0)
    prop.rest["lump_a"] = Place(-10, -60, alpha=0.0)
    for slot, x in (("lump_b", 6), ("lump_c", 18)):
        prop.reuse(slot, "lump_a", Place(x, -62, alpha=0.0))

    r = prop.rest
    idle = cycle(prop, "idle", 16, [prop.pose(handle=r["handle"].but(rot=a)) for a in (0, 5, 0, -5)])
    whole = ("handle", "sand", "spade", "body")
    centre = (0, -30)
    tip = about(r, whole, centre, rot=35)
    tip.update(lump_a=Place(-30, -86, -40), lump_b=Place(-2, -96, 20), lump_c=Place(26, -88, 60))
    tip["spade"] = r["spade"].but(dx=20, dy=-40, rot=70)
    over = about(r, ("handle", "body"), centre, rot=120)
    over.update(sand=r["sand"].but(dx=-40, dy=-10, rot=-30, sy=0.7, alpha=0.0),
                lump_a=Place(-56, -60, -120, alpha=0.6), lump_b=Place(-20, -110, 80, alpha=0.6),
                lump_c=Place(40, -70, 160, alpha=0.6), spade=r["spade"].but(dx=50, dy=-70, rot=160))
    down = about(r, ("handle", "body"), centre, rot=200)
    down.update(sand=over["sand"], lump_a=Place(-70, -20, -200, alpha=0.0), lump_b=Place(-30, -70, 140, alpha=0.0),
                lump_c=Place(56, -30, 260, alpha=0.0), spade=r["spade"].but(dx=70, dy=-60, rot=300, alpha=0.0))
    return prop, [idle, Clip("broken", [(2, r), (8, tip), (10, over), hold(down, 6)], loop=False)]


# The parked bike: a coral frame that topples, its front wheel rolling off.

WHEEL = 29
BACK_AXLE = (-48, -WHEEL - 2)
FRONT_AXLE = (50, -WHEEL - 2)


def _wheel(ctx):
    v.circle(ctx, 0, 0, WHEEL)
    ctx.set_source_rgb(*v.rgb(INK))
    ctx.set_line_width(9)
    ctx.stroke()
    v.circle(ctx, 0, 0, WHEEL - 6)
    ctx.set_source_rgb(*v.rgb(shade(WHITE, 0.92)))
    ctx.set_line_width(3)
    ctx.stroke()
    for i in range(4):
        a = math.radians(45 * i)
        v.line(ctx, [(-22 * math.cos(a), -22 * math.sin(a)), (22 * math.cos(a), 22 * math.sin(a))], IRON, 2)
    v.inked(ctx, lambda c: v.circle(c, 0, 0, 5), IRON, 2.5)


def _tube(ctx, points, colour=CORAL, radius=4.0):
    for a, b in zip(points, points[1:]):
        v.inked(ctx, lambda c, a=a, b=b: v.capsule(c, a[0], a[1], b[0], b[1], radius), colour, 3.5)


def parking_bike():
    prop = Prop("parkingBike")
    crank = (-4, -30)
    seat_top = (-20, -80)
    head = (36, -76)

    def frame(ctx):
        _tube(ctx, [BACK_AXLE, crank, (-14, -72)])
        _tube(ctx, [BACK_AXLE, (-14, -70), head])
        _tube(ctx, [crank, head, FRONT_AXLE])
        v.line(ctx, [(-12, -66), (30, -70)], WHITE, 2.5)
        v.inked(ctx, lambda c: v.circle(c, crank[0], crank[1], 8), IRON, 3)
        v.inked(ctx, lambda c: v.capsule(c, crank[0], crank[1], crank[0] + 12, crank[1] + 14, 2.5), IRON, 2)

    def seat(ctx):
        _tube(ctx, [(-15, -70), seat_top], IRON, 2.5)
        v.inked(ctx, lambda c: v.smooth_shape(c, [(-34, -86), (-8, -88), (-6, -81), (-30, -79)], 0.4), INK, 2)

    def bars(ctx):
        _tube(ctx, [head, (40, -92)], IRON, 3)
        v.inked(ctx, lambda c: v.capsule(c, 30, -96, 50, -93, 4), INK, 2)
        v.inked(ctx, lambda c: v.circle(c, 46, -100, 4), SUN, 2)

    def basket(ctx):
        shape = lambda c: v.polygon(c, [(44, -90), (78, -90), (74, -66), (48, -66)])
        v.inked(ctx, shape, WOOD, 3.5)
        v.clipped(ctx, shape, lambda c: [v.line(c, [(44 + 7 * i, -92), (40 + 7 * i, -64)], WOOD_SHADE, 2)
                                        for i in range(1, 6)])
        v.inked(ctx, lambda c: v.circle(c, 58, -96, 7), (255, 140, 40), 3)
        v.inked(ctx, lambda c: v.circle(c, 69, -94, 6), (250, 220, 60), 3)

    prop.part("wheel_back", "prop_bike_wheel_back.png", _wheel, (0, 0))
    prop.rest["wheel_back"] = Place(*BACK_AXLE)
    prop.part("wheel_front", "prop_bike_wheel_front.png", _wheel, (0, 0))
    prop.rest["wheel_front"] = Place(*FRONT_AXLE)
    prop.part("frame", "prop_bike_frame.png", frame, BACK_AXLE)
    prop.part("seat", "prop_bike_seat.png", seat, (-15, -70))
    prop.part("bars", "prop_bike_bars.png", bars, head)
    prop.part("basket", "prop_bike_basket.png", basket, (61, -78))

    r = prop.rest
    body = ("frame", "seat", "bars", "basket")
    lurch = about(r, body, BACK_AXLE, rot=-8, dy=-4)
    lurch["wheel_front"] = r["wheel_front"].but(dx=10, dy=-8, rot=60)
    slump = about(r, body, BACK_AXLE, rot=18)
    slump.update(wheel_front=r["wheel_front"].but(dx=50, rot=160), basket=Place(100, -40, 70))
    down = about(r, body, BACK_AXLE, rot=16)
    down.update(wheel_front=Place(FRONT_AXLE[0] + 92, -8, 320, 1.0, 0.3), basket=Place(122, -14, 170))
    down["bars"] = down["bars"].but(rot=-25)
    wobble = dict(down)
    wobble["wheel_front"] = Place(FRONT_AXLE[0] + 86, -16, 300, 1.0, 0.55)
    return prop, [still(prop), Clip("broken", [(2, r), (6, lurch), (8, slump), (8, wobble), hold(down, 6)],
                                     loop=False)]


# The telephone booth: it rings as the party nears; knocked, its glass bursts and the receiver
# swings out on its cord.

BOOTH_W = 52  # half width
BOOTH_H = 212


def telephone_booth():
    prop = Prop("telephonebooth")
    top = -BOOTH_H + 24

    def cabin(ctx):
        back = lambda c: v.rounded_rect(c, -BOOTH_W, top, 2 * BOOTH_W, -top, 6)
        v.inked(ctx, back, CORAL, HURTS)
        v.inked(ctx, lambda c: v.rounded_rect(c, -BOOTH_W + 12, top + 22, 2 * BOOTH_W - 24, -top - 40, 4),
                shade(SEA, 0.75), 3)
        bands(ctx, lambda c: v.rounded_rect(c, -BOOTH_W - 4, -14, 2 * BOOTH_W + 8, 14, 3), CORAL_SHADE, WHITE,
              ((-10, -5),))
        for x in (-BOOTH_W + 6, BOOTH_W - 6):
            v.line(ctx, [(x, top + 10), (x, -16)], shade(CORAL, 1.25), 3)

    def phone(ctx):
        v.inked(ctx, lambda c: v.rounded_rect(c, -18, -132, 36, 48, 6), shade(WHITE, 0.9), 3.5)
        for i in range(9):
            v.circle(ctx, -8 + 8 * (i % 3), -116 + 8 * (i // 3), 2.2)
            v.fill(ctx, INK)
        v.line(ctx, [(12, -96), (16, -78), (10, -66)], INK, 2.5)

    def handset(ctx):
        v.inked(ctx, lambda c: v.capsule(c, 0, 0, 0, 40, 5), INK, 2)
        v.inked(ctx, lambda c: v.ellipse(c, 0, 2, 7, 6), INK, 2)
        v.inked(ctx, lambda c: v.ellipse(c, 0, 40, 7, 6), INK, 2)

    def glass(ctx):
        pane = lambda c: v.rounded_rect(c, -BOOTH_W + 10, top + 20, 2 * BOOTH_W - 20, -top - 36, 4)
        pane(ctx)
        v.fill(ctx, GLASS, 0.45)
        v.clipped(ctx, pane, lambda c: (v.line(c, [(-40, -60), (0, -150)], WHITE, 8),
                                        v.line(c, [(-22, -50), (12, -128)], WHITE, 3)))
        stroke(ctx, pane, 3)

    def cracked(ctx):
        # The pane with a hole punched through it and cracks running out to the frame.
        pane = lambda c: v.rounded_rect(c, -BOOTH_W + 10, top + 20, 2 * BOOTH_W - 20, -top - 36, 4)
        hole = star(7, 4, -104, 30, 14, turn=-80)
        ctx.set_fill_rule(1)
        pane(ctx)
        v.polygon(ctx, hole)
        v.fill(ctx, GLASS, 0.45)
        ctx.set_fill_rule(0)
        stroke(ctx, lambda c: v.polygon(c, hole), 2.5)
        for i in range(0, 14, 2):
            x, y = hole[i]
            far = (4 + (x - 4) * 3.2, -104 + (y + 104) * 3.2)
            v.clipped(ctx, pane, lambda c, x=x, y=y, far=far: v.line(c, [(x, y), ((x + far[0]) / 2 + 5, (y + far[1]) / 2), far],
                                                                     WHITE, 2.5))
        stroke(ctx, pane, 3)

    def shard(ctx):
        v.inked(ctx, lambda c: v.polygon(c, [(-10, -8), (12, -4), (-2, 12)]), GLASS, 2.5)

    def roof(ctx):
        v.inked(ctx, lambda c: (c.move_to(-BOOTH_W - 8, 0), c.curve_to(-BOOTH_W, -30, BOOTH_W, -30, BOOTH_W + 8, 0),
                                c.close_path()), CORAL_SHADE, HURTS)
        striped(ctx, lambda c: v.rounded_rect(c, -BOOTH_W - 10, -6, 2 * BOOTH_W + 20, 12, 4), WHITE, CORAL,
                band=8, gap=8, slant=0.8)

    def lamp(ctx):
        v.inked(ctx, lambda c: v.rounded_rect(c, -10, -16, 20, 16, 6), SUN, 3)

    prop.part("cabin", "prop_booth_cabin.png", cabin, (0, 0))
    prop.part("phone", "prop_booth_phone.png", phone, (0, -108))
    prop.part("handset", "prop_booth_handset.png", handset, (0, 0))
    prop.rest["handset"] = Place(-24, -128)
    prop.part("glass", "prop_booth_glass.png", glass, (0, -100))
    prop.part("cracked", "prop_booth_cracked.png", cracked, (0, -100), alpha=0.0)
    prop.part("shard_a", "prop_booth_shard.png", shard, (0, 0), alpha=0.0)
    prop.rest["shard_a"] = Place(-20, -140, alpha=0.0)
    for slot, (x, y) in (("shard_b", (10, -100)), ("shard_c", (-10, -60))):
        prop.reuse(slot, "shard_a", Place(x, y, alpha=0.0))
    prop.part("lamp", "prop_booth_lamp.png", lamp, (0, 0))
    prop.rest["lamp"] = Place(0, top - 18)
    prop.part("roof", "prop_booth_roof.png", roof, (0, 0))
    prop.rest["roof"] = Place(0, top + 2)

    r = prop.rest
    idle = cycle(prop, "idle", 18, [r, prop.pose(lamp=r["lamp"].but(sx=1.08, sy=1.08, alpha=0.55))])
    body = ("cabin", "phone", "glass", "cracked", "roof", "lamp")
    hit = about(r, body, (0, 0), rot=-4)
    hit.update(glass=hit["glass"].but(alpha=0.0), cracked=hit["cracked"].but(alpha=1.0),
               shard_a=Place(30, -170, 60), shard_b=Place(46, -110, -40), shard_c=Place(40, -50, 90),
               handset=r["handset"].but(dx=-6, rot=70), roof=hit["roof"].but(dy=-26, rot=-10),
               lamp=hit["lamp"].but(dy=-26, rot=-10))
    rock = about(r, body, (0, 0), rot=3)
    rock.update(glass=rock["glass"].but(alpha=0.0), cracked=rock["cracked"].but(alpha=1.0),
                shard_a=Place(80, -150, 160, alpha=0.8), shard_b=Place(96, -60, -140, alpha=0.8),
                shard_c=Place(84, -12, 200, alpha=0.8), handset=r["handset"].but(dx=-4, rot=40),
                roof=rock["roof"].but(dx=4, dy=-4, rot=-8), lamp=rock["lamp"].but(dx=5, dy=-4, rot=-8))
    settle = prop.pose(glass=r["glass"].but(alpha=0.0), cracked=r["cracked"].but(alpha=1.0),
                       shard_a=Place(110, -10, 200, alpha=0.0), shard_b=Place(124, -6, -200, alpha=0.0),
                       shard_c=Place(100, -6, 280, alpha=0.0), handset=r["handset"].but(dx=-4, rot=58),
                       roof=r["roof"].but(dx=5, rot=-7), lamp=r["lamp"].but(dx=8, dy=-1, rot=-7, alpha=0.55))
    swing = dict(settle)
    swing["handset"] = r["handset"].but(dx=-4, rot=30)
    return prop, [idle, Clip("broken", [(2, r), (5, hit), (8, rock), (8, swing), hold(settle, 6)], loop=False)]


# The park bench: thrown head over heels, its top slat flying loose.

def park_bench():
    prop = Prop("parkbench")

    def legs(ctx):
        for x in (-52, 52):
            v.inked(ctx, lambda c, x=x: v.polygon(c, [(x - 6, 0), (x - 2, -40), (x + 4, -74), (x + 10, -74),
                                                       (x + 4, -40), (x + 6, 0)]), IRON, 3.5)

    def slat(y0, x0=-70, x1=70, h=11):
        return lambda c: v.rounded_rect(c, x0, y0, x1 - x0, h, 4)

    def seat(ctx):
        for y in (-42, -32):
            v.inked(ctx, slat(y, -72, 72, 10), CORAL, HURTS)
        v.line(ctx, [(-60, -39), (60, -39)], shade(CORAL, 1.35), 2.5)

    def back(ctx):
        for y in (-60, -48):
            v.inked(ctx, slat(y, -66, 74, 9), CORAL, HURTS)
        v.line(ctx, [(-54, -57), (64, -57)], shade(CORAL, 1.35), 2.5)

    def top_slat(ctx):
        v.inked(ctx, slat(-76, -62, 78, 11), WHITE, HURTS)
        v.line(ctx, [(-50, -72), (66, -72)], CORAL, 3)

    prop.part("legs", "prop_bench_legs.png", legs, (0, -38))
    prop.part("back", "prop_bench_back.png", back, (0, -52))
    prop.part("seat", "prop_bench_seat.png", seat, (0, -38))
    prop.part("plank", "prop_bench_plank.png", top_slat, (8, -70))

    r = prop.rest
    frames = _spin(prop, ("legs", "back", "seat"), (0, -38), 1.0, 4, 8)
    out = [(2, r)]
    for k, (d, pose) in enumerate(frames):
        pose = dict(pose)
        pose["plank"] = r["plank"].but(dx=24 * (k + 1), dy=-40 * (k + 1) + 8 * (k + 1) ** 2, rot=-130 * (k + 1))
        out.append((d, pose))
    last = dict(out[-1][1])
    out[-1] = hold(last, 8)
    return prop, [still(prop), Clip("broken", out, loop=False)]


# The dumpster: its lid bangs open and the rubbish hops out.

BIN = (46, 112, 104)
HINGE = (66, -98)


def dumpster():
    prop = Prop("dumpster")

    def wheels(ctx):
        for x in (-50, 50):
            v.inked(ctx, lambda c, x=x: v.circle(c, x, -9, 9), IRON, 3.5)
            v.circle(ctx, x, -9, 3)
            v.fill(ctx, WHITE)

    def body(ctx):
        shell = lambda c: v.polygon(c, [(-72, -96), (72, -96), (64, -16), (-64, -16)])
        shaded(ctx, shell, BIN, shade(BIN, 0.8), HURTS, offset=(-7, 0))
        striped(ctx, lambda c: v.polygon(c, [(-67, -44), (67, -44), (65, -28), (-65, -28)]), CORAL, WHITE,
                width=3.5, band=10, gap=10, slant=0.9)
        for x in (-30, 0, 30):
            v.line(ctx, [(x, -88), (x, -52)], shade(BIN, 1.25), 3)
        v.inked(ctx, lambda c: v.rounded_rect(c, -80, -78, 12, 8, 3), IRON, 2.5)

    def lid(ctx):
        v.inked(ctx, lambda c: v.polygon(c, [(-76, -98), (70, -98), (74, -110), (-70, -108)]), shade(BIN, 0.7), HURTS)
        v.inked(ctx, lambda c: v.rounded_rect(c, -62, -118, 22, 8, 3), IRON, 2.5)

    def can_piece(ctx):
        v.inked(ctx, lambda c: v.rounded_rect(c, -7, -11, 14, 22, 3), SEA, 2.5)
        v.line(ctx, [(-5, 0), (5, 0)], WHITE, 3)

    def paper(ctx):
        v.inked(ctx, lambda c: v.polygon(c, [(-10, -4), (-4, -11), (7, -9), (11, 1), (4, 10), (-8, 8)]),
                CREAM, 2.5)
        v.line(ctx, [(-4, -4), (3, 2), (-2, 6)], shade(CREAM, 0.7), 1.5)

    def peel(ctx):
        for a in (-40, 0, 40):
            v.inked(ctx, lambda c, a=a: v.capsule(c, 0, 0, 14 * math.sin(math.radians(a)),
                                                  -14 * math.cos(math.radians(a)), 4, 2), SUN, 2.5)

    def fly(ctx):
        v.ellipse(ctx, -3, -6, 4, 3)
        v.fill(ctx, WHITE, 0.85)
        v.ellipse(ctx, 3, -6, 4, 3)
        v.fill(ctx, WHITE, 0.85)
        v.inked(ctx, lambda c: v.circle(c, 0, 0, 3.5), INK, 1)

    prop.part("can", "prop_dumpster_can.png", can_piece, (0, 0), alpha=0.0)
    prop.rest["can"] = Place(-30, -80, alpha=0.0)
    prop.part("paper", "prop_dumpster_paper.png", paper, (0, 0), alpha=0.0)
    prop.rest["paper"] = Place(0, -80, alpha=0.0)
    prop.part("peel", "prop_dumpster_peel.png", peel, (0, 0), alpha=0.0)
    prop.rest["peel"] = Place(30, -80, alpha=0.0)
    prop.part("wheels", "prop_dumpster_wheels.png", wheels, (0, -9))
    prop.part("body", "prop_dumpster_body.png", body, (0, 0))
    prop.part("lid", "prop_dumpster_lid.png", lid, HINGE)
    prop.part("fly", "prop_dumpster_fly.png", fly, (0, 0))
    prop.rest["fly"] = Place(-20, -134)

    r = prop.rest
    buzz = []
    for k in range(4):
        a = math.radians(90 * k)
        buzz.append(prop.pose(fly=Place(-10 + 26 * math.cos(a), -136 + 10 * math.sin(2 * a), 0, -1 if k in (1, 2) else 1),
                              lid=r["lid"].but(rot=(0, 2, 0, 1)[k])))
    idle = cycle(prop, "idle", 12, buzz)
    hit = prop.pose(body=r["body"].but(sx=1.06, sy=0.9), lid=r["lid"].but(rot=70),
                    can=Place(-30, -120, -40), paper=Place(0, -130, 30), peel=Place(26, -124, 20),
                    fly=Place(20, -170, alpha=0.8))
    fly_out = prop.pose(body=r["body"].but(sx=0.98, sy=1.03), lid=r["lid"].but(rot=135),
                        can=Place(-80, -120, -150), paper=Place(-10, -190, 160), peel=Place(70, -150, 140),
                        fly=Place(60, -220, alpha=0.0))
    land = prop.pose(body=r["body"].but(sx=1.04, sy=0.95), lid=r["lid"].but(rot=100),
                     can=Place(-104, -10, -260), paper=Place(-44, -110, 300), peel=Place(100, -10, 190),
                     fly=Place(60, -220, alpha=0.0))
    rest_after = dict(land)
    rest_after.update(lid=r["lid"].but(rot=112), paper=Place(-70, -10, 380), body=r["body"].but(sx=1.03, sy=0.96))
    return prop, [idle, Clip("broken", [(2, r), (6, hit), (10, fly_out), (10, land), hold(rest_after, 8)],
                              loop=False)]


# The bush: angular leaves with coral berries; knocked, it bursts leaves and flattens.

BUSH = (40, 150, 70)
BUSH_DARK = shade(BUSH, 0.75)
LEAVES = ("leaf_a", "leaf_b", "leaf_c", "leaf_d", "leaf_e", "leaf_f")


def _clump(points):
    return lambda c: v.polygon(c, points)


def bush():
    prop = Prop("bush")

    def back(ctx):
        v.inked(ctx, _clump([(-62, 0), (-66, -36), (-44, -70), (-12, -82), (20, -86), (50, -64), (66, -30),
                             (62, 0)]), BUSH_DARK, HURTS)

    def twigs(ctx):
        for a, b in (((-10, 0), (-34, -56)), ((4, 0), (14, -66)), ((12, -30), (40, -50))):
            v.inked(ctx, lambda c, a=a, b=b: v.capsule(c, a[0], a[1], b[0], b[1], 4, 2.5), BARK, 3)

    def front(ctx):
        v.inked(ctx, _clump([(-58, 0), (-60, -28), (-40, -52), (-18, -44), (-4, -68), (24, -60), (34, -38),
                             (58, -34), (60, 0)]), BUSH, HURTS)
        for pts in ([(-44, -36), (-32, -44), (-30, -28)], [(8, -54), (20, -50), (14, -40)],
                    [(36, -28), (48, -30), (44, -18)]):
            v.polygon(ctx, pts)
            v.fill(ctx, shade(BUSH, 1.35))
        for x, y in ((-22, -22), (6, -30), (30, -14), (-40, -12), (46, -40)):
            v.inked(ctx, lambda c, x=x, y=y: v.polygon(c, star(4, x, y, 7, 3.5, turn=0)), CORAL, 2.5)

    def leaf(ctx):
        v.inked(ctx, lambda c: v.polygon(c, [(-10, 0), (0, -6), (12, 0), (0, 5)]), BUSH, 2.5)

    prop.part("twigs", "prop_bush_twigs.png", twigs, (0, 0), alpha=0.0)
    prop.part("back", "prop_bush_back.png", back, (0, 0))
    prop.part("front", "prop_bush_front.png", front, (0, 0))
    prop.part("leaf_a", "prop_bush_leaf.png", leaf, (0, 0), alpha=0.0)
    prop.rest["leaf_a"] = Place(0, -50, alpha=0.0)
    for slot in LEAVES[1:]:
        prop.reuse(slot, "leaf_a", Place(0, -50, alpha=0.0))

    r = prop.rest
    idle = cycle(prop, "idle", 12, [about(r, ("back", "front"), (0, 0), rot=a, sx=s)
                                    for a, s in ((0, 1.0), (1.5, 1.02), (0, 1.0), (-1.5, 0.99))])
    burst = about(r, ("back", "front"), (0, 0), sx=1.12, sy=0.82)
    scatter = about(r, ("back", "front"), (0, 0), sx=1.16, sy=0.62)
    flat = about(r, ("back", "front"), (0, 0), sx=1.1, sy=0.66)
    for pose in (burst, scatter, flat):
        pose["twigs"] = r["twigs"].but(alpha=1.0)
    for i, slot in enumerate(LEAVES):
        a = math.radians(-160 + 28 * i)
        turn = 25 * i
        burst[slot] = Place(50 * math.cos(a), -50 + 40 * math.sin(a), turn)
        scatter[slot] = Place(110 * math.cos(a), -40 + 70 * math.sin(a), turn + 140, alpha=0.8)
        flat[slot] = Place(130 * math.cos(a), -6, turn + 280, alpha=0.0)
    return prop, [idle, Clip("broken", [(2, r), (6, burst), (10, scatter), hold(flat, 8)], loop=False)]


# Plain pictures: the stump and the boat (thrown, never animated).

def stump_picture():
    def draw(ctx):
        body = lambda c: v.polygon(c, [(-50, 0), (-40, -14), (-38, -62), (38, -78), (40, -14), (52, 0)])
        shaded(ctx, body, BARK, shade(BARK, 0.78), HURTS, offset=(-8, 0))
        for x in (-20, 2, 24):
            v.line(ctx, [(x, -10), (x + 2, -60 - x * 0.2)], shade(BARK, 0.7), 3)
        top = lambda c: v.polygon(c, [(-38, -62), (-20, -76), (30, -88), (38, -78)])
        v.inked(ctx, top, (236, 196, 138), HURTS)
        v.clipped(ctx, top, lambda c: (v.ellipse(c, 2, -75, 18, 5), v.fill(c, (214, 168, 110)),
                                       v.ellipse(c, 2, -75, 8, 2.5), v.fill(c, (236, 196, 138))))
        v.inked(ctx, lambda c: v.polygon(c, [(30, -40), (44, -48), (46, -30)]), (236, 196, 138), 3)
        v.inked(ctx, lambda c: (c.move_to(-44, -30), c.curve_to(-44, -44, -22, -44, -22, -30), c.close_path()),
                CORAL, 3)
        glint(ctx, -38, -37, 2.5, 2)
    return draw_part(draw, (0, 0))


def boat_picture():
    def draw(ctx):
        hull = lambda c: v.smooth_shape(c, [(-104, -56), (-60, -40), (0, -38), (60, -40), (106, -58), (86, -14),
                                            (60, 0), (-60, 0), (-88, -14)], 0.25)
        bands(ctx, hull, CORAL, WHITE, ((-34, -24),))
        v.inked(ctx, lambda c: v.polygon(c, [(-96, -54), (-60, -42), (0, -40), (60, -42), (98, -56), (96, -48),
                                             (60, -34), (0, -32), (-60, -34), (-94, -46)]), WOOD, 3)
        v.inked(ctx, lambda c: v.capsule(c, -60, -62, 62, -48, 4), WOOD_SHADE, 3)
        v.inked(ctx, lambda c: v.polygon(c, [(54, -50), (88, -58), (92, -46), (58, -44)]), WOOD, 3)
    return draw_part(draw, (0, 0))


MOVIES = (("cone", "cone_skeleton", cone), ("castle", "castle_skeleton", castle),
          ("hydrant", "hydrant_skeleton", hydrant), ("bucket", "bucket_skeleton", bucket),
          ("parkingBike", "parkingBike_skeleton", parking_bike),
          ("telephonebooth", "telephonebooth_skeleton", telephone_booth),
          ("parkbench", "parkbench_skeleton", park_bench), ("dumpster", "dumpster_skeleton", dumpster),
          ("bush", "bush_skeleton", bush))

# Frames the level chunks name for plain pictures, with how they are drawn: picture and the point
# of it that stands on the ground line (its foot).
PICTURES = {"prop_stump.png": stump_picture, "prop_boat.png": boat_picture}
