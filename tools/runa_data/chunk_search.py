"""Proof that the leader alone can cross a level chunk: every way of pressing that gets it from
standing at the chunk's start to standing at its end, alive, searched frame by frame with the
game's own motion (chunk_physics), and counted.

An input sequence is the list of frames in which a touch makes the leader jump or double-jump; a
touch has to be lifted for a frame before the next one counts, so two jumps are at least two
frames apart. During a glide (kite, helicopter, bottle glider) the input is whether the screen is
held, and it may change every GLIDE_STEP frames; there the count merges nearly equal states and is
an estimate, but every crossing it reports is one the game would really run.
"""
import itertools
import math

from . import chunk_physics as P
from .chunk_source import FLYING

GLIDE_STEP = 6
GLIDE_MERGE = (12.0, 1.5)      # glide states closer than this in y and vertical speed count as one
GLIDE_LANDING = 60            # a glide ends within this height above the street
LOSS = None
_PLATFORM, _HAZARD = 0, 1


class Course:
    """One crossing to prove: a chunk at a run speed with one draw of its random things. The
    frames run from before the chunk is placed to the first frame the leader's box x reaches the
    chunk's end (frame `end`); `first` is the frame the crossing starts in."""

    def __init__(self, chunk, speed, sample=None, mode=P.RUN, run_start=False):
        self.chunk, self.speed, self.mode = chunk, speed, mode
        self.sample = dict(sample or {})
        bottle = mode == P.BOTTLE
        if run_start:
            # The run's first chunk: the leader drops in at x 0 from the top, standing still.
            self.run = P.Run(0.0, speed, chunk.width, vx=0.0)
            self.first = 0
        else:
            self.run = P.Run(-(P.FILL_AHEAD + P.WINDOW_AHEAD + 200.0), speed, chunk.width, bottle=bottle)
            self.first = self.run.first_at(0.0)
        self.run_start = run_start
        self.end = len(self.run.xs) - 1
        self.placed = next(i for i, f in enumerate(self.run.front) if f + P.FILL_AHEAD > 0)
        self.entries = self._entries()
        self.next_busy = self._next_busy()

    def _entries(self):
        """For each frame, what the leader's box meets in the chunk's order: platforms it may land
        on and things that hurt."""
        xs = self.run.xs
        frames = range(len(xs))
        entries = [[] for _ in frames]
        for thing in self.chunk.layout():
            if thing.tag == 1:
                kind = _PLATFORM
            elif thing.hurts:
                kind = _HAZARD
            else:
                continue
            sway = P.BIRD_SWAY if thing.kind in FLYING and thing.kind != "kite" else 0.0
            if thing.kind in P.MOVERS:
                track = P.Mover(thing.kind, thing.box, self.sample).track(self.run, self.placed)
                boxes = (track[i] for i in frames)
            else:
                boxes = (thing.box for _ in frames)
            for i, (bx, by, bw, bh) in zip(frames, boxes):
                hx = xs[i]
                if bx < P.f32(hx + P.HERO_W) and hx < P.f32(bx + bw):
                    top = float(by) - sway
                    entries[i].append((kind, top, P.f32(top + bh + 2 * sway)))
        # The next chunk starts with plain street (every chunk does); the leader's box reaches
        # onto it in the last frames.
        width = self.chunk.width
        for i in frames:
            if P.f32(xs[i] + P.HERO_W) > width:
                entries[i].append((_PLATFORM, float(P.STREET), float(P.STREET + 186)))
        return entries

    def _next_busy(self):
        """For each frame, the first frame from it on in which the leader meets anything but
        plain street."""
        out = [0] * (len(self.entries) + 1)
        nxt = len(self.entries)
        out[nxt] = nxt
        for i in range(len(self.entries) - 1, -1, -1):
            e = self.entries[i]
            if not e or any(k != _PLATFORM or top != P.STREET for k, top, _b in e):
                nxt = i
            out[i] = nxt
        return out

    def x(self, frame):
        return self.run.xs[frame]


def collide(entries, y, vy):
    """The collision tests of one frame for the leader at (y, vy): None when something hurts it,
    else (y, vy, landed)."""
    landed = False
    for kind, top, bottom in entries:
        if P.f32(y + P.HERO_H) > top and y < bottom:
            if kind == _HAZARD:
                return None
            if vy > 0 and P.f32(y + P.HALF_H) < top:
                y, vy, landed = top - P.HERO_H, 0.0, True
    return y, vy, landed


class Result:
    """What a search found: how many input sequences cross, one of them (press frames with what
    each did), and, when asked for, every winning jump (lines) and every place a crossing stands
    (standing), for drawing and for finding what the crossings reach."""

    def __init__(self, course, count, witness, lines=None):
        self.course, self.count, self.witness, self.lines = course, count, witness, lines
        self.standing = []

    def reaches(self, box):
        """Whether some crossing's leader touches the box (x, y, w, h)."""
        bx, by, bw, bh = box

        def touches(points):
            return any(x < bx + bw and bx < x + P.HERO_W and y < by + bh and by < y + P.HERO_H
                       for x, y in points)

        return touches(self.standing) or any(touches(line) for line in self.lines or ())

    @property
    def crossed(self):
        return self.count > 0

    def presses(self):
        out, w = [], self.witness
        while w:
            out.append((w[0], w[1]))
            w = w[2]
        return out[::-1]


class _Ground:
    """The standing and walked-off states of every frame, with counts and, as witness, the way
    there with the fewest presses."""

    def __init__(self, frames):
        self.states = [dict() for _ in range(frames)]

    def add(self, frame, y, vy, count, witness):
        key = (y, vy)
        slot = self.states[frame].get(key)
        presses = witness[3] if witness else 0
        if slot is None:
            self.states[frame][key] = [count, witness, presses]
        else:
            slot[0] += count
            if presses < slot[2]:
                slot[1], slot[2] = witness, presses


def cross(course, lines=False):
    """Searches every way across on foot (the run's own motion, jumps and double jumps)."""
    end, entries, busy = course.end, course.entries, course.next_busy
    ground = _Ground(end + 2)
    edges = [] if lines else None

    def fate(t0, sh):
        """Where a trajectory started in frame t0 ends: ((frame, y) it lands on, or LOSS) and the
        last of its frames in which a press could still change it."""
        ys, vys = sh.ys, sh.vys
        n = len(ys)
        first, stop = sh.window
        k = 0
        while True:
            t = t0 + k
            if t > end:
                return LOSS, end - t0
            if k >= n:
                return LOSS, n - 1
            tn = busy[t]
            kl = first if first > k else k
            if kl < stop and t0 + kl < tn:
                if t0 + kl > end:
                    return LOSS, end - t0
                return (t0 + kl, P.STAND_Y), kl
            if tn > end:
                return LOSS, min(end - t0, n - 1)
            k = tn - t0
            if k >= n:
                return LOSS, n - 1
            hit = collide(entries[tn], ys[k], vys[k])
            if hit is None:
                return LOSS, k
            if hit[2]:
                return (tn, hit[0]), k
            k += 1

    def flight(t0, sh, count, witness, source, earliest_double):
        """A jump taken in frame t0 along sh, and the double jumps that may follow it."""
        landing, last = fate(t0, sh)
        if landing is not LOSS:
            landing = (landing[0], landing[1], 0.0)
            ground.add(landing[0], landing[1], 0.0, count, witness)
        if edges is not None:
            edges.append((source, landing, [(t0, sh, last)]))
        if earliest_double is None:
            return
        for d in range(earliest_double, last + 1):
            y, _vy = sh.pre[d]
            if y > P.FALL_OUT:
                break
            double = P.shape(y, P.DOUBLE_JUMP)
            t = t0 + d
            landing2, last2 = fate(t, double)
            if landing2 is not LOSS:
                landing2 = (landing2[0], landing2[1], 0.0)
                ground.add(landing2[0], landing2[1], 0.0, count, _pressed(t, "double", witness))
            if edges is not None:
                edges.append((source, landing2, [(t0, sh, d), (t, double, last2)]))

    first = course.first
    if course.run_start:
        # Dropping in from the top: after the first frame's step it is at y 0 falling at one
        # frame's gravity, not standing, so a touch gives the double jump.
        sh = P.shape(0.0, P.GRAVITY)
        flight(first, sh, 1, None, None, 0)
    else:
        ground.add(first, P.STAND_Y, 0.0, 1, None)

    for t in range(first, end):
        states = ground.states[t]
        for (y, vy), (count, witness, _presses) in states.items():
            nt = t + 1
            py, pvy = P.step(y, vy)
            if py > P.FALL_OUT:
                continue
            source = (t, y, vy)
            flight(nt, P.shape(py, P.JUMP), count, _pressed(nt, "jump", witness), source, 2)
            if py < P.CEILING:
                py, pvy = P.CEILING, 0.0
            hit = collide(entries[nt], py, pvy)
            if hit is not None:
                ground.add(nt, hit[0], hit[1], count, witness)
                if edges is not None:
                    edges.append((source, (nt, hit[0], hit[1]), None))
    wins = [slot for key, slot in ground.states[end].items() if key[0] == P.STAND_Y]
    count = sum(slot[0] for slot in wins)
    witness = min(wins, key=lambda slot: slot[2])[1] if wins else None
    result = Result(course, count, witness)
    if lines:
        result.lines, result.standing = _winning_lines(course, edges, ground)
    return result


def _pressed(frame, what, witness):
    return (frame, what, witness, (witness[3] if witness else 0) + 1)


def _winning_lines(course, edges, ground):
    """Every jump that belongs to some crossing, as polylines of the leader's box top (x, y), and
    every (x, y) at which a crossing has the leader on its feet."""
    end = course.end
    winning = {(end, y, vy) for (y, vy) in ground.states[end] if y == P.STAND_Y}
    lines = []
    for source, target, drawn in sorted(edges, key=lambda e: -(e[0][0] if e[0] else -1)):
        if target is LOSS or target not in winning:
            continue
        if source is not None:
            winning.add(source)
        if drawn:
            points = []
            for t0, sh, last in drawn:
                points += [(course.x(t0 + k), sh.ys[k]) for k in range(0, last + 1) if t0 + k <= end]
            lines.append(points)
    standing = sorted({(course.x(t), y) for t, y, _vy in winning})
    return lines, standing


def glide(course, lines=False):
    """Searches the ways through a glide: the touch held or up, changing every GLIDE_STEP
    frames; states closer than GLIDE_MERGE merge (the first one met is kept and its count grows)."""
    end, entries = course.end, course.entries
    gravity = P.GLIDE_GRAVITY
    floor = P.HELICOPTER_FLOOR if course.mode == P.HELICOPTER else None
    states = {None: (P.STAND_Y, 0.0, False, 1, None, ())}
    qy, qv = GLIDE_MERGE
    for t in range(course.first + 1, end + 1):
        decide = (t - course.first - 1) % GLIDE_STEP == 0
        new = {}
        for y, vy, held, count, witness, path in states.values():
            for press in ((False, True) if decide else (held,)):
                ny, nvy = P.step(y, vy, gravity)
                if floor is not None and ny > floor:
                    ny, nvy = floor, 0.0
                elif floor is None and ny > P.FALL_OUT:
                    continue
                if ny < P.CEILING:
                    ny, nvy = P.CEILING, 0.0
                nvy = P.steer(nvy, press)
                hit = collide(entries[t], ny, nvy)
                if hit is None:
                    continue
                ny, nvy = hit[0], hit[1]
                key = (int(ny // qy), int(nvy // qv), press)
                w = _pressed(t, "hold" if press else "lift", witness) if press != held else witness
                p = path + ((course.x(t), ny),) if lines else ()
                old = new.get(key)
                if old is None:
                    new[key] = (ny, nvy, press, count, w, p)
                elif (w[3] if w else 0) < (old[4][3] if old[4] else 0):
                    new[key] = (ny, nvy, press, old[3] + count, w, p)
                else:
                    new[key] = old[:3] + (old[3] + count,) + old[4:]
        states = new
        if not states:
            break
    low, high = P.STAND_Y - GLIDE_LANDING, P.STAND_Y
    wins = [s for s in states.values() if low <= s[0] <= high]
    count = sum(s[3] for s in wins)
    drawn = [list(s[5]) for s in wins[:40]] if lines else None
    witness = min(wins, key=lambda s: s[4][3] if s[4] else 0)[4] if wins else None
    return Result(course, count, witness, drawn)


def step_on_foot(course, t, state, press):
    """One frame of the leader running: state = (y, vy, grounded, doubled) after frame t - 1,
    press whether a touch comes in frame t. Returns (state after frame t, whether the touch
    made a jump), or None when the leader is out (hurt or dropped out of the world). The plain
    frame-by-frame motion the search's shortcuts must agree with."""
    y, vy, grounded, doubled = state
    y, vy = P.step(y, vy)
    jumped = False
    if press:
        if grounded:
            vy, grounded, jumped = P.JUMP, False, True
        elif not doubled:
            vy, doubled, jumped = P.DOUBLE_JUMP, True, True
    if y > P.FALL_OUT:
        return None
    if y < P.CEILING:
        y, vy = P.CEILING, 0.0
    hit = collide(course.entries[t], y, vy)
    if hit is None:
        return None
    if hit[2]:
        grounded, doubled = True, False
    return (hit[0], hit[1], grounded, doubled), jumped


def start_state(course):
    """The leader as a crossing starts: standing, or dropping in at the run's very start."""
    if course.run_start:
        return 0.0, 0.0, False, False
    return P.STAND_Y, 0.0, True, False


def first_input_frame(course):
    return course.first if course.run_start else course.first + 1


def crossed_on_foot(state):
    return state[0] == P.STAND_Y and state[2]


def replay(course, presses):
    """Runs the leader through the course frame by frame with the given presses ((frame, what)
    as a Result lists them). Returns [(x, y)] of its box top, whether it crossed, and the press
    frames that changed its motion: an independent run of the motion, so that every crossing
    the search reports is checked."""
    if course.mode in P.GLIDES:
        return _replay_glide(course, presses)
    pressed = {frame for frame, _what in presses}
    state = start_state(course)
    path, used = [(course.x(course.first), state[0])], []
    for t in range(first_input_frame(course), course.end + 1):
        out = step_on_foot(course, t, state, t in pressed)
        if out is None:
            return path, False, used
        state, jumped = out
        if jumped:
            used.append(t)
        path.append((course.x(t), state[0]))
    return path, crossed_on_foot(state), used


def _replay_glide(course, presses):
    floor = P.HELICOPTER_FLOOR if course.mode == P.HELICOPTER else None
    changes = dict(presses)
    y, vy, held = P.STAND_Y, 0.0, False
    path, used = [(course.x(course.first), y)], []
    for t in range(course.first + 1, course.end + 1):
        y, vy = P.step(y, vy, P.GLIDE_GRAVITY)
        if t in changes:
            held = changes[t] == "hold"
            used.append(t)
        if floor is not None and y > floor:
            y, vy = floor, 0.0
        elif floor is None and y > P.FALL_OUT:
            return path, False, used
        if y < P.CEILING:
            y, vy = P.CEILING, 0.0
        vy = P.steer(vy, held)
        hit = collide(course.entries[t], y, vy)
        if hit is None:
            return path, False, used
        y, vy = hit[0], hit[1]
        path.append((course.x(t), y))
    return path, P.STAND_Y - GLIDE_LANDING <= y <= P.STAND_Y, used


def prove(course, lines=False):
    return glide(course, lines) if course.mode in P.GLIDES else cross(course, lines)


# --- The speeds a chunk meets ------------------------------------------------------------------

def _first_chunk_distance(pools, target_placement, can_width):
    """The shortest ground laid before the chunk placed at `target_placement` (at most 8: the
    easy tier and the first can chunk), over every order the easy pool's shuffle can give, with
    and without the shop item that brings in the held-back easy chunk."""
    best = None
    easy, medium, hard = pools
    for item6 in (False, True):
        for perm_easy in itertools.permutations(range(1, len(easy))):
            order_e = [0] + list(perm_easy)
            total = _placed_length(order_e, [], easy, medium, hard, can_width, target_placement, item6)
            best = total if best is None else min(best, total)
    return best


def _placed_length(order_e, order_m, easy, medium, hard, can_width, count, item6):
    nxt = {"e": 0, "m": 0, "h": 0}
    placed, total, tier, cans, next_can = 0, 0, 1, 0, 5
    while placed < count:
        if placed >= tier * 8:
            tier = tier + 1 if tier < 3 else 1
        if placed == next_can:
            total += can_width
            next_can += cans * 5 + 10
            cans += 1
            placed += 1
            continue
        if tier == 1:
            i = order_e[nxt["e"]]
            nxt["e"] = (nxt["e"] + 1) % len(order_e)
            if not item6 and i == 4:
                i = order_e[nxt["e"]]
                nxt["e"] = (nxt["e"] + 1) % len(order_e)
            elif item6 and placed % 2 == 1:
                pos = order_e.index(4)
                i = 4
                nxt["e"] = (pos + 1) % len(order_e)
            total += easy[i]
        elif tier == 2:
            i = order_m[nxt["m"]] if order_m else nxt["m"]
            nxt["m"] = (nxt["m"] + 1) % len(medium)
            total += medium[i]
        else:
            total += hard[nxt["h"] % len(hard)]
            nxt["h"] += 1
        placed += 1
    return total


def city_speeds(chunks):
    """{role: (slowest, fastest)} run speeds at which a city's chunks of each role are met. The
    slowest is when the role is first placed after the shortest possible lay of ground; from
    the 24th chunk on the tiers take turns, so every role also meets the top speed."""
    widths = {role: {} for role in ("easy", "medium", "hard", "can")}
    for c in chunks:
        widths.setdefault(c.role, {})[c.index] = c.width
    # A city still being written borrows a typical width for the chunks it lacks.
    easy = [widths["easy"].get(i, 2560) for i in range(6)]
    medium = [widths["medium"][i] for i in sorted(widths["medium"])] or [3072] * 5
    hard = [widths["hard"][i] for i in sorted(widths["hard"])] or [3584] * 4
    can = widths["can"].get(0, 3072)
    pools = (easy, medium, hard)
    medium_at = _first_chunk_distance(pools, 8, can)
    hard_at = medium_at + _medium_lay(medium, can)
    can_at = _first_chunk_distance(pools, 5, can)
    special_at = can_at + can
    out = {
        "easy": (P.START_SPEED, P.SPEED_CAP),
        "medium": (P.run_speed_at(medium_at), P.SPEED_CAP),
        "hard": (P.run_speed_at(hard_at), P.SPEED_CAP),
        "can": (P.run_speed_at(can_at), P.SPEED_CAP),
        "special": (P.run_speed_at(special_at), P.SPEED_CAP),
        "bottle": (P.run_speed_at(special_at) + P.BOTTLE_BOOST, P.SPEED_CAP + P.BOTTLE_BOOST),
    }
    return out


def _medium_lay(medium, can):
    """The shortest ground the medium tier lays before the first hard chunk: seven medium
    chunks, the pool cycling, and the can chunk at the 16th placement."""
    best = None
    for perm in itertools.permutations(range(len(medium))):
        total = sum(medium[perm[i % len(medium)]] for i in range(7)) + can
        best = total if best is None else min(best, total)
    return best


def samples(chunk):
    """The draws of a chunk's random things worth proving against: the birds' speeds at both
    ends of their range and between, and the clock's phase for the dolphins' leaps."""
    kinds = {t.kind for t in chunk.things}
    birds = [{}] if not kinds & {"dove", "macaw"} else [{"bird_speed": s} for s in (4.5, 5.0, 5.4999)]
    clocks = [{}] if "dolphin" not in kinds else [{"clock": math.pi * i / 6} for i in range(6)]
    return [dict(b, **c) for b in birds for c in clocks]


def mode_of(chunk):
    if chunk.role == "bottle":
        return P.BOTTLE
    if chunk.role == "special":
        return {"rio": P.KITE, "brasilia": P.HELICOPTER}.get(chunk.city, P.RUN)
    return P.RUN


def check(chunk, speeds, lines=False):
    """[(label, speed, [Result per sample])] for the chunk at its slowest and fastest speed."""
    slow, fast = speeds[chunk.role]
    mode = mode_of(chunk)
    out = []
    for label, speed in (("slowest", slow), ("fastest", fast)):
        run_start = chunk.role == "easy" and chunk.number == 1 and label == "slowest"
        results = [prove(Course(chunk, speed, s, mode, run_start), lines) for s in samples(chunk)]
        out.append((label, speed, results))
    return out


