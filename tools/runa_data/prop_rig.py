"""Props as skeleton movies: every part is a picture placed freely in each key frame (no joints),
which suits things that topple, burst and fly apart better than a jointed rig.

A part is drawn in the prop's own coordinates (the movie's origin at 0, 0, y down) and given a
pivot there; at rest the part sits at its pivot unturned, so a prop's rest pose looks exactly as
drawn. Poses move parts from there: `Place` is a node's position, turn, scale and alpha, and
`about` moves a group of parts together around a point (a whole cone spinning about its middle).

Files are written as skeleton.armature writes them: one timeline per slot in slot order in every
animation, durations adding up, looping clips closed by a zero-length key equal to the first.
Turns between neighbouring keys stay under half a turn, since the engine tweens the short way.
"""
import math

import cairo

from . import vector as v
from .skeleton import _angle, _number, color_transform, skeleton_file


class Place:
    """A slot node's pose: position of its pivot, clockwise turn in degrees, scale, alpha 0-1."""

    __slots__ = ("x", "y", "rot", "sx", "sy", "alpha")

    def __init__(self, x, y, rot=0.0, sx=1.0, sy=1.0, alpha=1.0):
        self.x, self.y, self.rot, self.sx, self.sy, self.alpha = x, y, rot, sx, sy, alpha

    def but(self, dx=0.0, dy=0.0, rot=0.0, sx=1.0, sy=1.0, alpha=None):
        """This place moved by (dx, dy), turned further, scaled further, with another alpha."""
        return Place(self.x + dx, self.y + dy, self.rot + rot, self.sx * sx, self.sy * sy,
                     self.alpha if alpha is None else alpha)


def draw_part(draw, pivot=(0.0, 0.0), margin=2):
    """Draws draw(ctx) in the prop's coordinates into a picture just covering the ink.

    Returns (image, pivot in the image)."""
    recording = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    ctx = cairo.Context(recording)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    draw(ctx)
    x, y, w, h = recording.ink_extents()
    if w <= 0 or h <= 0:
        raise ValueError("a part draws nothing")

    def replay(c):
        c.set_source_surface(recording, 0, 0)
        c.paint()

    image, origin = v.render(replay, (x, y, x + w, y + h), margin)
    return image, (origin[0] + pivot[0], origin[1] + pivot[1])


class Prop:
    """One movie's slots in drawing order, their pictures and their rest places."""

    def __init__(self, name):
        self.name = name
        self.slots = []  # (slot, frame, image, pivot in image)
        self.rest = {}

    def part(self, slot, frame, draw, pivot=(0.0, 0.0), alpha=1.0):
        """A new slot showing a new picture; it rests at its pivot with the given alpha."""
        image, in_image = draw_part(draw, pivot)
        self.slots.append((slot, frame, image, in_image))
        self.rest[slot] = Place(pivot[0], pivot[1], alpha=alpha)

    def picture(self, slot, frame, image, in_image, place):
        """A new slot showing a picture made elsewhere (a shared frame or a fixed-size one)."""
        self.slots.append((slot, frame, image, in_image))
        self.rest[slot] = place

    def reuse(self, slot, like, place):
        """A new slot showing the same frame as the slot `like`, resting at `place`."""
        _name, frame, image, in_image = next(s for s in self.slots if s[0] == like)
        self.picture(slot, frame, image, in_image, place)

    def pictures(self):
        return {frame: image for _slot, frame, image, _pivot in self.slots}

    def names(self):
        return [s[0] for s in self.slots]

    def pose(self, **places):
        """The rest pose with the named slots replaced."""
        out = dict(self.rest)
        for slot, place in places.items():
            if slot not in out:
                raise KeyError("%s has no slot %s" % (self.name, slot))
            out[slot] = place
        return out

    def shown(self, slots, alpha=1.0, pose=None):
        """A pose (the rest pose by default) with the given slots at another alpha."""
        out = dict(self.rest if pose is None else pose)
        for slot in slots:
            out[slot] = out[slot].but(alpha=alpha)
        return out


def about(pose, slots, centre, dx=0.0, dy=0.0, rot=0.0, sx=1.0, sy=1.0, alpha=None):
    """The pose with the given slots moved as one body: scaled about centre (on the screen's
    axes), turned clockwise about it, then moved by (dx, dy). Exact for unturned parts and for
    uniform scales, which is how props use it."""
    out = dict(pose)
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    for slot in slots:
        p = pose[slot]
        x, y = (p.x - centre[0]) * sx, (p.y - centre[1]) * sy
        out[slot] = Place(centre[0] + c * x - s * y + dx, centre[1] + s * x + c * y + dy, p.rot + rot,
                          p.sx * sx, p.sy * sy, p.alpha if alpha is None else alpha)
    return out


def radial(pose, slots, centre, radius, alpha=1.0, start=-90.0, turn=0.0, scale=1.0, lift=0.0):
    """The pose with the slots spread evenly on a circle around centre (sparks of a burst), each
    turned by turn, scaled by scale, and the whole ring raised by lift."""
    out = dict(pose)
    for i, slot in enumerate(slots):
        a = math.radians(start + 360.0 * i / len(slots))
        p = pose[slot]
        out[slot] = Place(centre[0] + radius * math.cos(a), centre[1] + radius * math.sin(a) - lift,
                          p.rot + turn, p.sx * scale, p.sy * scale, alpha)
    return out


class Clip:
    """An animation: keys of (duration in frames, pose) with an easing for the tweens.

    A loop is closed by a zero-length key equal to its first; `closing` replaces that key by one
    that only looks the same, for a part that keeps turning the same way (a star of eight rays
    turned by 45 degrees, a pinwheel by 90) so that the last tween goes on forward."""

    def __init__(self, name, keys, loop, easing=0, closing=None):
        self.name = name
        self.keys = keys
        self.loop = loop
        self.easing = easing
        self.closing = closing

    @property
    def duration(self):
        return sum(d for d, _ in self.keys)


def hold(pose, frames=3):
    """The last key of a play-once clip: the movie keeps this pose once the clip has ended."""
    return (frames, pose)


def _key(place, index, duration, easing):
    frame = {
        "duration": duration,
        "z": index,
        "tweenEasing": easing,
        "transform": {"x": _number(place.x), "y": _number(place.y), "skX": _angle(place.rot),
                      "skY": _angle(place.rot), "scX": _number(place.sx), "scY": _number(place.sy),
                      "pX": 0, "pY": 0},
    }
    if place.alpha < 1.0:
        frame["colorTransform"] = color_transform(place.alpha)
    return frame


def _timeline(prop, clip, index):
    slot = prop.slots[index][0]
    keys = list(clip.keys)
    if clip.loop:
        keys.append((0, clip.closing or keys[0][1]))
    frames = []
    previous = None
    for duration, pose in keys:
        place = pose[slot]
        if previous is not None and abs(place.rot - previous.rot) >= 170.0:
            raise ValueError("%s %s: %s turns %.0f degrees between two keys; the engine would tween "
                             "the short way" % (prop.name, clip.name, slot, place.rot - previous.rot))
        previous = place
        frames.append(_key(place, index, duration, clip.easing))
    return {"name": slot, "frame": frames}


def armature(prop, clips):
    """The skeleton file of a prop as a JSON-ready dictionary."""
    animations = []
    for clip in sorted(clips, key=lambda c: c.name):
        if not clip.loop and clip.keys[-1][0] < 2:
            raise ValueError("%s %s: a play-once clip ends on a held key" % (prop.name, clip.name))
        animations.append({
            "name": clip.name,
            "duration": clip.duration,
            "timeline": [_timeline(prop, clip, i) for i in range(len(prop.slots))],
        })
    return skeleton_file(prop.name, [(slot, frame, pivot) for slot, frame, _image, pivot in prop.slots], animations)


def still(prop, name="idle", frames=24):
    """A looping clip that keeps the rest pose (things that stand quietly until they are hit)."""
    return Clip(name, [(frames, prop.rest), (frames, prop.rest)], loop=True)


def cycle(prop, name, frames, poses, **options):
    """A looping clip through the poses, each lasting `frames`."""
    return Clip(name, [(frames, p) for p in poses], loop=True, **options)
