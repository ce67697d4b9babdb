"""Skeleton writer: from a compact rig and key poses to the skeleton file the engine reads.

The engine's skeletons have slots but no bones: every key frame gives a slot its own position,
scale, rotation (degrees, clockwise on screen) and alpha. Authoring is easier with joints, so a
`Rig` names each slot's parent and where its pivot sits on the parent; a `Pose` gives local joint
angles, and forward kinematics turns it into the slots' absolute key frames.

File layout written: one armature with one skin whose slots each have one display (a sprite-frame
name and its pivot), and animations whose timelines list every slot in slot order (timeline i
drives slot node i in the engine), each timeline's key-frame durations adding up to the
animation's duration. A looping animation ends with a zero-length key frame equal to its first,
so that the last tween leads back into the loop.
"""
import math


class Affine:
    """2D affine map (x, y) -> (a x + c y + e, b x + d y + f); y grows downward."""

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, e=0.0, f=0.0):
        self.m = (a, b, c, d, e, f)

    def __mul__(self, other):
        a, b, c, d, e, f = self.m
        A, B, C, D, E, F = other.m
        return Affine(a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D,
                      a * E + c * F + e, b * E + d * F + f)

    def apply(self, x, y):
        a, b, c, d, e, f = self.m
        return a * x + c * y + e, b * x + d * y + f

    def rotation(self):
        a, b = self.m[0], self.m[1]
        return math.degrees(math.atan2(b, a))

    @staticmethod
    def translate(x, y):
        return Affine(e=x, f=y)

    @staticmethod
    def rotate(degrees):
        r = math.radians(degrees)
        return Affine(math.cos(r), math.sin(r), -math.sin(r), math.cos(r))

    @staticmethod
    def scale(sx, sy):
        return Affine(a=sx, d=sy)


class Rig:
    """slots: list of (slot name, frame name, pivot (x, y), parent slot or None, joint (x, y)).

    The list order is the drawing order; a parent may come later in it than its children. A slot
    whose parent is None hangs from the body root.
    """

    def __init__(self, name, slots):
        self.name = name
        self.slots = slots
        self.index = {s[0]: i for i, s in enumerate(slots)}

    def world(self, pose):
        """World transform of every slot's pivot for a pose, by slot name."""
        root = (Affine.translate(*pose.spin_centre) * Affine.rotate(pose.spin)
                * Affine.translate(-pose.spin_centre[0], -pose.spin_centre[1])
                * Affine.translate(*pose.root))
        out = {}

        def place(i):
            name, _frame, _pivot, parent, joint = self.slots[i]
            if name not in out:
                base = root if parent is None else place(self.index[parent])
                dx, dy = pose.offsets.get(name, (0.0, 0.0))
                out[name] = (base * Affine.translate(joint[0] + dx, joint[1] + dy)
                             * Affine.rotate(pose.angles.get(name, 0.0)))
            return out[name]

        for i in range(len(self.slots)):
            place(i)
        return out


class Pose:
    """Local joint angles in degrees (positive turns clockwise on screen), the body root's
    position, an optional spin of the whole body about a centre, per-slot alpha (0-1) or hiding,
    and per-slot offsets that move a slot's joint (for effects whose pieces fly about freely)."""

    def __init__(self, root, angles, spin=0.0, spin_centre=(0.0, 0.0), alpha=None, hidden=(),
                 scale=None, offsets=None):
        self.root = root
        self.offsets = dict(offsets or {})
        self.angles = dict(angles)
        self.spin = spin
        self.spin_centre = spin_centre
        self.alpha = dict(alpha or {})
        self.hidden = set(hidden)
        self.scale = dict(scale or {})


class Animation:
    """keys: list of (duration in frames, Pose). loop: whether the last key leads to the first."""

    def __init__(self, name, keys, loop=True, easing=0):
        self.name = name
        self.keys = keys
        self.loop = loop
        self.easing = easing

    @property
    def duration(self):
        return sum(d for d, _ in self.keys)


def _number(value):
    value = round(value, 2)
    if value == int(value):
        return int(value)
    return value


def _angle(degrees):
    """Degrees brought into [0, 360), so the engine's own range fold never changes a value."""
    d = round(degrees % 360.0, 2)
    return 0 if d >= 360.0 else _number(d)


def color_transform(alpha):
    """A key frame's fade, alpha 0-1. Only "am": the game looks members up ignoring case, so an
    "aM" beside it could be read in its place."""
    return {"am": _number(max(0.0, alpha) * 100.0)}


def _key_frame(rig, world, pose, slot_index, duration, easing, unwound):
    name = rig.slots[slot_index][0]
    if name in pose.hidden:
        return {"duration": duration, "displayIndex": -1}
    x, y = world[name].apply(0.0, 0.0)
    sx, sy = pose.scale.get(name, (1.0, 1.0))
    frame = {
        "duration": duration,
        "z": slot_index,
        "tweenEasing": easing,
        "transform": {"x": _number(x), "y": _number(y), "skX": _angle(unwound), "skY": _angle(unwound),
                      "scX": _number(sx), "scY": _number(sy), "pX": 0, "pY": 0},
    }
    alpha = pose.alpha.get(name)
    if alpha is not None and alpha < 1.0:
        # The game reads members ignoring the case of their names, the first match winning: the
        # alpha percentage "am" must be the only member of that name.
        frame["colorTransform"] = {"am": _number(alpha * 100.0)}
    return frame


def _timeline(rig, animation, slot_index):
    name = rig.slots[slot_index][0]
    keys = list(animation.keys)
    if animation.loop and len(keys) > 1:
        keys.append((0, keys[0][1]))
    frames = []
    for duration, pose in keys:
        world = rig.world(pose)
        rotation = world[name].rotation()
        frames.append(_key_frame(rig, world, pose, slot_index, duration, animation.easing, rotation))
    return {"name": name, "frame": frames}


def skeleton_file(name, displays, animations):
    """A skeleton file as a JSON-ready dictionary: one armature with one skin whose slots each
    show one image (displays: (slot, frame name, pivot) in slot order), and the animations,
    already written (each with its name, duration and timelines)."""
    slots = []
    for i, (slot, frame, pivot) in enumerate(displays):
        slots.append({
            "name": slot,
            "z": i,
            "display": [{"name": frame, "type": "image",
                         "transform": {"x": 0, "y": 0, "skX": 0, "skY": 0, "scX": 1, "scY": 1,
                                       "pX": _number(pivot[0]), "pY": _number(pivot[1])}}],
        })
    return {
        "name": name,
        "frameRate": 60,
        "armature": [{"name": name, "bone": [], "skin": [{"name": "", "slot": slots}],
                      "animation": animations}],
    }


def armature(rig, animations):
    """The whole skeleton file as a JSON-ready dictionary; animations are written by name."""
    anims = []
    for animation in sorted(animations, key=lambda a: a.name):
        anims.append({
            "name": animation.name,
            "duration": animation.duration,
            "timeline": [_timeline(rig, animation, i) for i in range(len(rig.slots))],
        })
    return skeleton_file(rig.name, [(n, f, p) for n, f, p, _parent, _joint in rig.slots], anims)
