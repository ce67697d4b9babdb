"""The effect movies around a character, and its particles.

- "transformation": a freed fan's celebration. "idle" (played once) whirls a cloud of puffs and
  stars up where the fan stands while the fan is hidden; "explode" (once) blows it apart as the
  fan appears, and brings back a fan who fell out of the screen. Its origin is the fan's feet.
- "specialfx": "plus" and "minus", a +1 or -1 badge over the head when the party grows or
  shrinks (the game moves it up while it plays).
- "itemEffect": the power-up of the front runner, looping: "invincible" (a golden bubble around
  the body), "pullCoin" (a magnet pulling seeds), "pullCharacters" (a cheer horn calling fans).
  Its origin sits 50 units ahead of the runner's middle, 40 below its top.
- "helicopter": the party's helicopter of the city's special, "idle" looping; its origin is the
  middle of the runner's box. The leader looks out of the window.

Every movie's slots hang freely from its origin (offsets per key frame), and every animation
lists every slot. The particles: "dust.png" puffs at the feet of the runners, and
"confetti001.png" to "confetti005.png" thrown from the helicopter.
"""
import math

from . import vector as v
from .fonts import Style, lettering
from .palette import CITIES, SHARED, shade
from .skeleton import Animation, Pose, Rig, armature

INK = SHARED["ink"]
WHITE = SHARED["white"]
CREAM = SHARED["cream"]
SUN = SHARED["sun"]

TRANSFORMATION_FILE = "skeleton/transformation_skeleton.json"
SPECIALFX_FILE = "skeleton/specialfx_skeleton.json"
ITEM_EFFECT_FILE = "skeleton/effectsCharacter_skeleton.json"
HELICOPTER_FILE = "skeleton/helicopter_skeleton.json"

# The leader's head, looking out of the helicopter's window.
PILOT_FRAME = "ch01_head.png"


def _star_points(cx, cy, outer, inner, points=5, turn=0.0):
    out = []
    for i in range(points * 2):
        a = -math.pi / 2 + turn + i * math.pi / points
        r = outer if i % 2 == 0 else inner
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def _picture(draw, bounds):
    """A picture centred on its pivot (0, 0)."""
    return v.render(draw, bounds)


# Pictures of the transformation.

def burst(ctx):
    v.inked(ctx, lambda c: v.polygon(c, _star_points(0, 0, 64, 38, 12)), SUN)
    v.inked(ctx, lambda c: v.polygon(c, _star_points(0, 0, 40, 26, 12, math.pi / 12)), shade(SUN, 1.45),
            width=3)


def puff(ctx):
    def cloud(c):
        for x, y, r in ((-13, 4, 12), (0, -6, 15), (14, 3, 12), (2, 8, 11)):
            v.circle(c, x, y, r)

    cloud(ctx)
    ctx.set_source_rgb(*v.rgb(INK))
    ctx.set_line_width(2 * v.OUTLINE)
    ctx.stroke_preserve()
    v.fill(ctx, CREAM)
    v.clipped(ctx, cloud, lambda c: (v.ellipse(c, 4, 16, 28, 9), v.fill(c, shade(CREAM, 0.88))))
    v.circle(ctx, -4, -10, 4)
    v.fill(ctx, WHITE)


def star(colour):
    def draw(ctx):
        v.inked(ctx, lambda c: v.polygon(c, _star_points(0, 0, 14, 6.5)), colour, width=3)
        v.circle(ctx, -2.5, -3.5, 2)
        v.fill(ctx, WHITE)
    return draw


def ring(ctx):
    v.bordered(ctx, lambda c: v.circle(c, 0, 0, 50), WHITE, 5, border=3)


STAR_COLOURS = (SUN, SHARED["coral"], SHARED["leaf"], SHARED["sea"])


# Pictures of the +1 and -1 badges.

DIGIT_STYLE = Style(scale=3.2, stroke=2.0, outline=3.0, shadow=0.0, fill=WHITE, gap=1.0)


def badge(colour, plus):
    digit = lettering("1", DIGIT_STYLE)

    def draw(ctx):
        v.inked(ctx, lambda c: v.circle(c, 0, 0, 27), colour)
        v.circle(ctx, -9, -12, 5)
        v.fill(ctx, shade(colour, 1.5))
        bars = [((-18, 0), (-4, 0))] + ([((-11, -7), (-11, 7))] if plus else [])
        v.bordered(ctx, lambda c: [(c.move_to(*a), c.line_to(*b)) for a, b in bars], WHITE, 5)

    image, pivot = _picture(draw, (-31, -31, 31, 31))
    image.alpha_composite(digit, (int(pivot[0] + 12 - digit.size[0] / 2), int(pivot[1] - digit.size[1] / 2)))
    return image, pivot


# Pictures of the item effects.

def aura(ctx):
    """A golden bubble: a pale glow inside a bright rim, a glint on its upper back."""
    v.ellipse(ctx, 0, 0, 62, 86)
    v.fill(ctx, CREAM, 0.3)
    v.bordered(ctx, lambda c: v.ellipse(c, 0, 0, 62, 86), SUN, 6, border=2)
    ctx.save()
    ctx.scale(52, 76)
    ctx.new_path()
    ctx.arc(0, 0, 1, math.radians(200), math.radians(250))
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.set_line_width(5)
    ctx.stroke()


def spark(ctx):
    v.inked(ctx, lambda c: v.polygon(c, _star_points(0, 0, 11, 3.5, 4)), WHITE, width=2.5)


def magnet(ctx):
    """A horseshoe magnet, its poles toward the seeds ahead."""
    def shoe(c):
        c.new_sub_path()
        c.arc_negative(0, 0, 18, math.radians(-90), math.radians(90))
        c.line_to(14, 18)
        c.line_to(14, 8)
        c.line_to(0, 8)
        c.arc(0, 0, 8, math.radians(90), math.radians(270))
        c.line_to(14, -8)
        c.line_to(14, -18)
        c.close_path()

    v.patterned(ctx, shoe, SHARED["coral"], lambda c: (c.rectangle(6, -20, 12, 40), v.fill(c, WHITE)))
    v.line(ctx, [(-10, -8), (-12, -1)], shade(SHARED["coral"], 1.5), 2.5)


def horn(ctx):
    """A cheer horn, calling toward the fans ahead."""
    v.inked(ctx, lambda c: v.rounded_rect(c, -8, 4, 8, 12, 3), SHARED["sea_shade"], width=3)
    v.inked(ctx, lambda c: v.polygon(c, [(-16, -5), (-4, -6), (18, -18), (18, 18), (-4, 6), (-16, 5)]),
            SHARED["sea"])
    v.inked(ctx, lambda c: v.ellipse(c, 18, 0, 5, 18), WHITE, width=3)
    v.line(ctx, [(-2, -3), (14, -11)], shade(SHARED["sea"], 1.5), 2.5)


def wave(ctx):
    v.bordered(ctx, lambda c: c.arc(-14, 0, 18, math.radians(-55), math.radians(55)), CREAM, 5)


# Pictures of the helicopter.

HELI_BODY = SUN
HELI_STRIPE = SHARED["leaf"]
GLASS = (205, 243, 248)


def _cabin(c):
    v.ellipse(c, 8, 0, 50, 36)


def _window(c):
    v.ellipse(c, 28, -6, 24, 27)


def heli_body(ctx):
    # Skids under the cabin.
    for x in (-14, 26):
        v.bordered(ctx, lambda c, x=x: (c.move_to(x, 28), c.line_to(x - 4, 46)), shade(WHITE, 0.8), 3, border=2)
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-40, 44), (50, 44), (58, 38), (60, 42), (52, 50), (-40, 50)], 0.2),
            shade(WHITE, 0.85), width=3)
    # Tail boom and fin.
    v.inked(ctx, lambda c: v.polygon(c, [(-30, -14), (-104, -20), (-106, -10), (-30, 8)]), HELI_BODY)
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-112, -40), (-100, -40), (-94, -12), (-108, -10)], 0.3),
            HELI_STRIPE)
    # The mast.
    v.inked(ctx, lambda c: v.rounded_rect(c, -6, -46, 12, 14, 3), shade(WHITE, 0.8), width=3)
    v.patterned(ctx, _cabin, HELI_BODY, lambda c: (c.rectangle(-60, 14, 130, 30), v.fill(c, shade(HELI_BODY, 0.85)),
                                                   c.rectangle(-60, -2, 130, 8), v.fill(c, HELI_STRIPE)))
    v.inked(ctx, _window, GLASS)
    # A porthole and a seed on the side.
    v.inked(ctx, lambda c: v.circle(c, -20, -6, 8), GLASS, width=3)
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-26, 20), (-20, 12), (-14, 20), (-20, 28)], 0.5), SHARED["seed"],
            width=2.5)


def heli_cockpit(ctx):
    """The window's rim, its glint and the sill in front of the pilot, drawn over the pilot."""
    v.clipped(ctx, _window, lambda c: (c.rectangle(-10, 8, 80, 40), v.fill(c, HELI_BODY),
                                       v.line(c, [(0, 8), (60, 8)], INK, 3)))
    _window(ctx)
    ctx.set_source_rgb(*v.rgb(INK))
    ctx.set_line_width(v.OUTLINE)
    ctx.stroke()
    ctx.new_path()
    ctx.arc(28, -6, 19, math.radians(-80), math.radians(-20))
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.set_line_width(4)
    ctx.stroke()


def heli_rotor(ctx):
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-96, 0), (-60, -4), (60, -4), (96, 0), (60, 4), (-60, 4)], 0.2),
            shade(WHITE, 0.78), width=3)
    v.inked(ctx, lambda c: v.rounded_rect(c, -8, -5, 16, 10, 4), shade(WHITE, 0.6), width=3)


def heli_tail_rotor(ctx):
    v.inked(ctx, lambda c: v.smooth_shape(c, [(-18, 0), (0, -3), (18, 0), (0, 3)], 0.3), shade(WHITE, 0.8),
            width=2.5)
    v.inked(ctx, lambda c: v.circle(c, 0, 0, 4), HELI_STRIPE, width=2.5)


# Particles.

def dust():
    def draw(ctx):
        def cloud(c):
            for x, y, r in ((-12, 4, 12), (0, -4, 15), (13, 4, 11)):
                v.circle(c, x, y, r)

        cloud(ctx)
        ctx.set_source_rgb(*v.rgb(shade(CREAM, 0.62)))
        ctx.set_line_width(8)
        ctx.stroke_preserve()
        v.fill(ctx, shade(CREAM, 0.93))
        v.clipped(ctx, cloud, lambda c: (v.ellipse(c, 2, 16, 30, 9), v.fill(c, shade(CREAM, 0.8))))
    return v.render_fixed(lambda ctx: (ctx.translate(32, 26), draw(ctx)), 64, 50)


def confetti():
    """Five paper pieces in the party's colours: a strip, a curl, a triangle, a disc and a star."""
    lilac = CITIES["rio"]["houses"][3]

    def piece(draw, colour):
        return v.render_fixed(lambda ctx: (ctx.translate(16, 12), draw(ctx, colour)), 32, 24)

    shapes = [
        (lambda c, k: v.inked(c, lambda cc: v.rounded_rect(cc, -11, -5, 22, 10, 2), k, width=3), SUN),
        (lambda c, k: v.bordered(c, lambda cc: [cc.line_to(*p) for p in ((-10, 4), (-4, -5), (2, 4), (8, -5))],
                                 k, 4, border=2), SHARED["coral"]),
        (lambda c, k: v.inked(c, lambda cc: v.polygon(cc, [(-9, 7), (0, -8), (10, 6)]), k, width=3), SHARED["leaf"]),
        (lambda c, k: v.inked(c, lambda cc: v.circle(cc, 0, 0, 7.5), k, width=3), SHARED["sea"]),
        (lambda c, k: v.inked(c, lambda cc: v.polygon(cc, _star_points(0, 0, 10, 4.5)), k, width=3), lilac),
    ]
    return {"confetti%03d.png" % (i + 1): piece(draw, colour) for i, (draw, colour) in enumerate(shapes)}


# Building the movies: every slot hangs from the origin; a state per slot and key.

class Slot:
    def __init__(self, name, frame, picture):
        self.name = name
        self.frame = frame
        self.image, self.pivot = picture


def _rig(name, slots):
    return Rig(name, [(s.name, s.frame, s.pivot, None, (0.0, 0.0)) for s in slots])


def state(x=0.0, y=0.0, angle=0.0, scale=1.0, alpha=1.0):
    sx, sy = scale if isinstance(scale, tuple) else (scale, scale)
    return (x, y, angle, (sx, sy), alpha)


def pose(slots, states):
    """states: slot name -> state(...); slots missing from it are hidden."""
    return Pose((0.0, 0.0), {n: s[2] for n, s in states.items()},
                offsets={n: (s[0], s[1]) for n, s in states.items()},
                scale={n: s[3] for n, s in states.items()},
                alpha={n: s[4] for n, s in states.items()},
                hidden=[s.name for s in slots if s.name not in states])


def _lerp(a, b, t):
    return a + (b - a) * t


def _smooth(t):
    return t * t * (3 - 2 * t)


# Transformation: a burst, four puffs, four stars and a ring, around the middle of the fan.

MIDDLE = -72.0
PUFFS, STARS = 4, 4


def _transformation_slots():
    slots = [Slot("burst", "cast_tf_burst.png", _picture(burst, (-66, -66, 66, 66)))]
    puff_picture = _picture(puff, (-30, -24, 30, 24))
    slots += [Slot("puff%d" % i, "cast_tf_puff.png", puff_picture) for i in range(PUFFS)]
    slots += [Slot("star%d" % i, "cast_tf_star%d.png" % (i + 1), _picture(star(STAR_COLOURS[i]), (-16, -16, 16, 16)))
              for i in range(STARS)]
    slots.append(Slot("ring", "cast_tf_ring.png", _picture(ring, (-56, -56, 56, 56))))
    return slots


def _whirl(t):
    """The celebration at progress t (0-1): the cloud gathers, turning, around the fan's middle."""
    grow = _smooth(min(1.0, t * 1.6))
    out = {"burst": state(0, MIDDLE, 140 * t, _lerp(0.2, 0.85, grow), min(1.0, t * 4))}
    for i in range(PUFFS):
        a = math.radians(90 * i + 400 * t)
        r = _lerp(6, 26, grow)
        out["puff%d" % i] = state(r * math.cos(a), MIDDLE + 1.4 * r * math.sin(a), 0,
                                  _lerp(0.3, 0.85, grow) + 0.06 * math.sin(8 * math.pi * t + i), 1.0)
    for i in range(STARS):
        a = math.radians(45 + 90 * i - 300 * t)
        r = _lerp(16, 46, grow)
        out["star%d" % i] = state(r * math.cos(a), MIDDLE + 1.3 * r * math.sin(a), 360 * t,
                                  _lerp(0.4, 0.9, grow), min(1.0, t * 3))
    return out


def _blow(t):
    """The cloud blown apart at progress t (0-1), from where the celebration ended."""
    out = {}
    end = _whirl(1.0)
    x, y, a, s, _alpha = end["burst"]
    out["burst"] = state(x, y, a + 30 * t, s[0] * _lerp(1.0, 1.5, t), max(0.0, 1 - 2.5 * t))
    for i in range(PUFFS):
        x, y, a, s, _alpha = end["puff%d" % i]
        out["puff%d" % i] = state(x * _lerp(1, 2.6, t), MIDDLE + (y - MIDDLE) * _lerp(1, 2.6, t), 0,
                                  s[0] * _lerp(1.0, 0.5, t), max(0.0, 1 - t * 1.1))
    for i in range(STARS):
        x, y, a, s, _alpha = end["star%d" % i]
        out["star%d" % i] = state(x * _lerp(1, 2.2, t), MIDDLE + (y - MIDDLE) * _lerp(1, 2.2, t) - 20 * t,
                                  a + 180 * t, s[0], max(0.0, 1 - t))
    out["ring"] = state(0, MIDDLE, 0, _lerp(0.3, 1.5, t), max(0.0, 1 - t))
    return out


def _sampled(name, slots, fn, duration, steps, loop=False):
    """An animation keyed at `steps` even moments of fn(progress); a play-once animation ends on
    fn(1.0) held for its last frame, so it stops in that pose."""
    step = duration // steps
    keys = [(step, pose(slots, fn(k / steps))) for k in range(steps)]
    if not loop:
        keys[-1] = (duration - step * (steps - 1) - 1, keys[-1][1])
        keys.append((1, pose(slots, fn(1.0))))
    return Animation(name, keys, loop=loop)


def transformation():
    slots = _transformation_slots()
    return slots, [_sampled("idle", slots, _whirl, 60, 10), _sampled("explode", slots, _blow, 30, 6)]


# The +1 and -1 badges.

BADGE_Y = -48.0


def _specialfx_slots():
    spark_picture = _picture(star(SUN), (-16, -16, 16, 16))
    return [Slot("minus", "cast_fx_minus.png", badge(SHARED["coral"], False)),
            Slot("plus", "cast_fx_plus.png", badge(SHARED["leaf"], True)),
            Slot("spark0", "cast_fx_spark.png", spark_picture), Slot("spark1", "cast_fx_spark.png", spark_picture)]


def _pop(t):
    """Scale of a badge popping in: over 1 quickly, settling at 1."""
    if t < 0.15:
        return _lerp(0.2, 1.3, t / 0.15)
    if t < 0.25:
        return _lerp(1.3, 1.0, (t - 0.15) / 0.1)
    return 1.0


def _fade(t, start=0.7):
    return 1.0 if t < start else max(0.0, 1 - (t - start) / (1 - start))


def _plus(t):
    out = {"plus": state(0, BADGE_Y, 0, _pop(t), _fade(t))}
    for i, side in enumerate((-1, 1)):
        out["spark%d" % i] = state(side * _lerp(14, 44, _smooth(min(1, t * 2))), BADGE_Y - _lerp(0, 20, t),
                                   side * 200 * t, _lerp(0.3, 0.9, min(1, t * 3)), _fade(t, 0.4))
    return out


def _minus(t):
    return {"minus": state(0, BADGE_Y + 10 * _smooth(min(1, t * 2)), 14 * math.sin(6 * math.pi * t) * (1 - t),
                           _pop(t), _fade(t))}


def specialfx():
    slots = _specialfx_slots()
    return slots, [_sampled("plus", slots, _plus, 40, 10), _sampled("minus", slots, _minus, 40, 10)]


# The item effects, around the front runner. The runner's middle lies at (-50, 31) from the origin.

BODY_MIDDLE = (-50.0, 31.0)
WAVES = 3
# The waves' phases: each restarts at its own moment inside the loop, never at its seam.
WAVE_PHASES = (1.0 / 6.0, 0.5, 5.0 / 6.0)


def _item_slots():
    spark_picture = _picture(spark, (-14, -14, 14, 14))
    wave_picture = _picture(wave, (-8, -22, 12, 22))
    return ([Slot("aura", "cast_ie_aura.png", _picture(aura, (-66, -90, 66, 90)))]
            + [Slot("spark%d" % i, "cast_ie_spark.png", spark_picture) for i in range(3)]
            + [Slot("magnet", "cast_ie_magnet.png", _picture(magnet, (-22, -22, 18, 22))),
               Slot("horn", "cast_ie_horn.png", _picture(horn, (-20, -22, 24, 22)))]
            + [Slot("wave%d" % i, "cast_ie_wave.png", wave_picture) for i in range(WAVES)])


def _invincible(t):
    cx, cy = BODY_MIDDLE
    pulse = math.sin(2 * math.pi * t)
    out = {"aura": state(cx, cy, 0, (1 + 0.04 * pulse, 1 - 0.03 * pulse), 0.8 + 0.15 * pulse)}
    for i in range(3):
        a = 2 * math.pi * (t + i / 3.0)
        out["spark%d" % i] = state(cx + 60 * math.cos(a), cy + 84 * math.sin(a), 360 * t,
                                   0.8 + 0.3 * math.sin(4 * math.pi * t + i), 1.0)
    return out


def _calling(tool):
    def fn(t, wrapping=None):
        out = {tool: state(0, 2 * math.sin(2 * math.pi * t), -6 * math.sin(2 * math.pi * t))}
        for i, phase in enumerate(WAVE_PHASES):
            p = _phase(t, phase)
            if wrapping == i:
                p = 1.0
            out["wave%d" % i] = state(_lerp(22, 78, p), 0, 0, _lerp(0.6, 1.4, p),
                                      min(1.0, p * 5) * (1 - p))
        return out
    return fn


def _phase(t, offset):
    """Where a wave is in its own cycle at progress t of the loop, 0 to 1 (rounded, so that a
    restart falls exactly on 0)."""
    return round((t + offset) % 1.0, 9) % 1.0


def _looping(name, slots, fn, duration, steps, waves=True):
    """A loop keyed at `steps` even moments of fn(progress). Where a wave restarts, a zero-length
    key first carries it to its end, so it jumps back while unseen."""
    step = duration // steps
    keys = []
    for k in range(steps):
        t = k / steps
        for i, phase in enumerate(WAVE_PHASES):
            if waves and k and _phase(t, phase) == 0.0:
                keys.append((0, pose(slots, fn(t, wrapping=i))))
        keys.append((step, pose(slots, fn(t))))
    return Animation(name, keys, loop=True)


def item_effect():
    slots = _item_slots()
    return slots, [_looping("invincible", slots, _invincible, 36, 12, waves=False),
                   _looping("pullCoin", slots, _calling("magnet"), 36, 12),
                   _looping("pullCharacters", slots, _calling("horn"), 36, 12)]


# The helicopter.

PILOT_SCALE = 0.62


def _helicopter_slots(pilot):
    return [Slot("tail_rotor", "cast_heli_tail.png", _picture(heli_tail_rotor, (-20, -20, 20, 20))),
            Slot("body", "cast_heli_body.png", _picture(heli_body, (-116, -50, 64, 54))),
            Slot("pilot", PILOT_FRAME, pilot),
            Slot("cockpit", "cast_heli_cockpit.png", _picture(heli_cockpit, (2, -36, 54, 24))),
            Slot("rotor", "cast_heli_rotor.png", _picture(heli_rotor, (-100, -8, 100, 8)))]


def _hover(t):
    bob = 2.5 * math.sin(2 * math.pi * t)
    tilt = 2.0 * math.sin(2 * math.pi * t + 1)
    spin = 0.25 if (round(t * 6)) % 2 else 1.0
    return {"tail_rotor": state(-104, -24 + bob, 360 * t), "body": state(0, bob, tilt),
            "pilot": state(30, 8 + bob, tilt, PILOT_SCALE), "cockpit": state(0, bob, tilt),
            "rotor": state(0, -48 + bob, tilt, (spin, 1.0))}


def helicopter(pilot):
    """pilot: the leader's head picture and pivot, shown in the window."""
    slots = _helicopter_slots(pilot)
    return slots, [_sampled("idle", slots, _hover, 12, 6, loop=True)]


MOVIES = [("transformation", TRANSFORMATION_FILE), ("specialfx", SPECIALFX_FILE), ("effectsCharacter", ITEM_EFFECT_FILE),
          ("helicopter", HELICOPTER_FILE)]


def build(pilot):
    """Every effect movie: (pictures for the sheet as frame name -> image, skeleton files as path ->
    skeleton dictionary). pilot: the leader's head (image, pivot), which the character sheet holds."""
    made = {"transformation": transformation(), "specialfx": specialfx(), "effectsCharacter": item_effect(),
            "helicopter": helicopter(pilot)}
    pictures = {"dust.png": dust()}
    pictures.update(confetti())
    files = {}
    for name, path in MOVIES:
        slots, animations = made[name]
        for s in slots:
            if s.frame != PILOT_FRAME:
                pictures[s.frame] = s.image
        files[path] = armature(_rig(name, slots), animations)
    return pictures, files
