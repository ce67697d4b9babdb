"""The run's motion as the game steps it, one 60 Hz frame at a time, for designing level chunks:
the leader's run, jumps, double jumps, landings and falls, the glides of the specials, the run
speed's climb, and how the street's moving things travel. Numbers are single-precision floats
rounded after every operation, as the game's own arithmetic is, so that a jump that clears a
thing here clears it in the game.

World units: design units, x along the run, y downward; the street's walking line is STREET.
"""
import math
import struct

_FLOAT = struct.Struct("f")


def f32(value):
    """value rounded to the nearest single-precision float."""
    return _FLOAT.unpack(_FLOAT.pack(value))[0]


# The street: every city walks on the same line, the top of its ground pieces' boxes.
STREET = 685
HERO_W, HERO_H = 40.0, 142.0
STAND_Y = STREET - HERO_H          # the leader's box top while it stands on the street
HALF_H = 71.0

GRAVITY = f32(0.8)
GLIDE_GRAVITY = f32(-0.2)          # kite, helicopter and bottle glider
JUMP = f32(-18.0)
DOUBLE_JUMP = f32(-18.0 * 0.8)
STEER = 6.0                        # glide steering: climb toward -1.8 - STEER, sink toward -1.8 + STEER
CEILING = 100.0
FALL_OUT = 850.0
HELICOPTER_FLOOR = 790.0

LEADER_ACCELERATION = f32(0.06)
LEADER_CAP = f32(0.1)
START_SPEED = 6.0
SPEED_STEP = 0.0005
SPEED_CAP = 17.0
BOTTLE_BOOST = 10.0

# Modes of motion.
RUN, KITE, HELICOPTER, BOTTLE = "run", "kite", "helicopter", "bottle"
GLIDES = (KITE, HELICOPTER, BOTTLE)

# How far ahead of the party the ground is filled and things start to move.
FILL_AHEAD = 600
WINDOW_AHEAD = 700
FRONT_PAST_BOX = 50


def next_speed(speed, bottle=False):
    """The run speed one frame later."""
    speed = f32(speed + SPEED_STEP)
    if speed > SPEED_CAP and not bottle:
        speed = SPEED_CAP
    return speed


def next_vx(vx, speed):
    """The leader's horizontal speed after its update: it accelerates toward the run speed."""
    return min(f32(vx + f32(LEADER_ACCELERATION * speed)), f32(LEADER_CAP + speed))


class Run:
    """The leader's x, frame by frame, from a start x at a given run speed: it does not depend on
    the jumps. xs[i] is the box x after frame i's step; front[i] the party front the stage uses in
    frame i (the box's right edge + 50 as it stood before the step, cut to a whole number)."""

    def __init__(self, start_x, speed, until_x, vx=None, bottle=False):
        self.xs, self.front, self.speed = [], [], []
        x = float(start_x)
        vx = f32(LEADER_CAP + speed) if vx is None else vx
        while True:
            self.front.append(math.trunc(x + HERO_W + FRONT_PAST_BOX))
            self.speed.append(speed)
            x = f32(x + vx)
            vx = next_vx(vx, speed)
            speed = next_speed(speed, bottle)
            self.xs.append(x)
            if x >= until_x:
                break

    def first_at(self, x):
        """The first frame whose box x is at least x."""
        for i, value in enumerate(self.xs):
            if value >= x:
                return i
        return len(self.xs)


def run_speed_at(distance, start_speed=START_SPEED):
    """The run speed when the leader's box first reaches x = distance in a run that started at
    x 0 from standing still at the start speed (the speed climbs every frame, not every unit)."""
    x, vx, speed = 0.0, 0.0, start_speed
    while x < distance:
        x = f32(x + vx)
        vx = next_vx(vx, speed)
        speed = next_speed(speed)
    return speed


# --- The leader's vertical motion --------------------------------------------------------------

class Shape:
    """A vertical trajectory from a moment on, with no input but what made it: ys[k], vys[k] are
    the box top and vertical speed at the collision test of the k-th frame (k = 0 is the frame the
    trajectory starts in); pre[k] is (y, vy) right after that frame's step, before any jump
    replaced the speed (a jump taken in frame k starts from it). The list ends where the leader
    drops out of the world. window = (first, end) frames in which it would land on the street."""

    __slots__ = ("ys", "vys", "pre", "window")

    def __init__(self, y, vy, gravity, floor=None):
        ys, vys, pre = [], [], []
        first_y, first_vy = y, vy
        while True:
            if floor is not None and y > floor:
                y, vy = floor, 0.0
            elif floor is None and y > FALL_OUT:
                break
            if y < CEILING:
                y, vy = CEILING, 0.0
            ys.append(y)
            vys.append(vy)
            if len(ys) > 4000:
                break
            before = (f32(y + vy), f32(vy + gravity))
            pre.append(before)
            y, vy = before
        self.ys, self.vys, self.pre = ys, vys, pre
        if pre:
            # pre[k] belongs to frame k + 1: shift so that pre[k] is frame k's own.
            self.pre = [(first_y, first_vy)] + pre[:-1]
        first, end = len(ys), len(ys)
        for k in range(len(ys)):
            if vys[k] > 0 and STAND_Y < ys[k] < STREET - HALF_H:
                first = k
                break
        for k in range(first, len(ys)):
            if not (vys[k] > 0 and STAND_Y < ys[k] < STREET - HALF_H):
                end = k
                break
        self.window = (first, end)


_SHAPES = {}


def shape(y, vy, gravity=GRAVITY):
    """The trajectory from (y, vy) as they stand after a frame's step and update, cached: the same
    jumps recur everywhere."""
    key = (y, vy, gravity)
    found = _SHAPES.get(key)
    if found is None:
        found = _SHAPES[key] = Shape(y, vy, gravity)
    return found


def step(y, vy, gravity=GRAVITY):
    return f32(y + vy), f32(vy + gravity)


def steer(vy, pressed):
    """A glide's steering in one frame: the vertical speed eases toward a climb while the touch is
    up and toward a sink while it is held."""
    k = -STEER if pressed else STEER
    return f32(vy - 0.1 * (vy + k))


def jump_arc(speed, base=STAND_Y, frames=None, double_at=None):
    """[(dx, y)] of the leader's box top during a jump from standing at `base`, at a run speed:
    dx from the take-off, until it is back at the base height (for seed lines and pictures)."""
    vx = f32(LEADER_CAP + speed)
    y, vy = base, JUMP
    points, x, k = [(0.0, y)], 0.0, 0
    while True:
        k += 1
        x += vx
        y, vy = step(y, vy)
        if double_at is not None and k == double_at:
            vy = DOUBLE_JUMP
        points.append((x, y))
        if (vy > 0 and y >= base) or (frames is not None and k >= frames) or k > 400:
            return points


# --- The street's moving things ---------------------------------------------------------------

class Mover:
    """How one moving thing's box travels: its box at the collision test of each frame, given
    when it is placed and when it comes into the party's reach. `sample` picks one of the values
    the game draws at random for it (a bird's speed, the clock's phase for a dolphin)."""

    def __init__(self, kind, box, sample):
        self.kind, self.box = kind, box
        self.speed = f32(sample.get("bird_speed", 0.0))
        self.clock0 = sample.get("clock", 0.0)

    def track(self, run, placed, chunk_x=0.0):
        """{frame: (x, y, w, h)} from the frame the chunk is placed on, for every frame of the
        run; frames before that have the box at rest."""
        x0, y0, w, h = self.box
        x, y = float(x0 + chunk_x), float(y0)
        phase = 0.0
        out = {}
        for i in range(len(run.xs)):
            if i < placed:
                out[i] = (x, y, w, h)
                continue
            # Placing the chunk steps every thing once; the frame's walk steps it again when it
            # is within reach.
            if i == placed:
                x, y, phase = self._moved(x, y, y0, phase)
            if x <= run.front[i] + WINDOW_AHEAD:
                x, y, phase = self._moved(x, y, y0, phase)
            if self.kind == "dolphin":
                # Its height is set after the collision test, from the clock of that frame: the
                # test sees the height of the frame before.
                seconds = self.clock0 + (i - 1) / 60.0
                s = f32(math.sin(seconds))
                if s > 0:
                    s = -s
                y = f32(f32(s * 480.0) + f32(y0 + 150.0))
            out[i] = (x, y, w, h)
        return out

    def _moved(self, x, y, y0, phase):
        if self.kind in ("dove", "macaw"):
            x = f32(x - f32(self.speed + 5.0))
        elif self.kind in ("kite", "ball"):
            x = f32(x - 4.0)
            if self.kind == "ball":
                phase = f32(phase + 0.025)
                y = f32(y0 - 300.0 * abs(math.sin(phase)))
        elif self.kind == "skate":
            x = f32(x - 5.0)
        return x, y, phase


# A bird sways 10 up and down with the clock; the proof takes the whole sway as its box.
BIRD_SWAY = 10.0
MOVERS = ("dove", "macaw", "kite", "ball", "skate", "dolphin")
