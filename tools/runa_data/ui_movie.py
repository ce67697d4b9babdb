"""Screen movies: slots that each move on their own, written in the skeleton file layout.

A screen's movie is a row of slots, each one picture; the game hangs its buttons, labels, lists
and characters on the slot nodes by index, so every animation lists every slot, in slot order,
and every slot that carries something shows its picture at full alpha and scale 1 when a
play-once animation ends (the last pose stays on screen).

A slot's motion is written as tracks: a rest pose and a few timed changes of it. `Track` keys are
(frame, pose changes, easing toward the next key); the writer turns them into key frames whose
durations add up to the animation's length. The tweens follow the engine: easing 1 slows into the
next key, -1 starts slowly, 0 is linear; alpha always changes linearly.
"""
from .skeleton import _angle, _number

REST = {"x": 0.0, "y": 0.0, "sx": 1.0, "sy": 1.0, "rot": 0.0, "alpha": 1.0}
# A play-once animation's last pose is shown from a frame no later than its last one at any of
# the catalogue's speeds (up to 4/3 of a frame per update), so the final hold lasts two frames.
FINAL_HOLD = 2


class Slot:
    """name: the slot's name; frame: the sprite frame it shows; pivot: where the picture's own
    (0, 0) lies in it; at: the slot's resting position, relative to the movie root."""

    def __init__(self, name, frame, pivot, at=(0.0, 0.0), **rest):
        self.name = name
        self.frame = frame
        self.pivot = pivot
        self.rest = dict(REST, x=float(at[0]), y=float(at[1]), **rest)


class Track:
    """keys: (frame, changes of the rest pose, easing) in time order; the first is at frame 0."""

    def __init__(self, keys):
        # A key at the same frame as the one before it replaces it (a motion starting at 0).
        self.keys = []
        for key in keys:
            if self.keys and self.keys[-1][0] == key[0]:
                self.keys[-1] = key
            else:
                self.keys.append(key)


def hold():
    """A slot that rests all through an animation."""
    return Track([(0, {}, 0)])


def pop_in(start, length=10, overshoot=1.14, from_scale=0.2):
    """Appears at start: grows from small past its size and settles, fading in quickly."""
    a = length * 6 // 10
    return Track([(0, {"alpha": 0.0, "sx": from_scale, "sy": from_scale}, 0),
                  (start, {"alpha": 0.0, "sx": from_scale, "sy": from_scale}, 1),
                  (start + a, {"sx": overshoot, "sy": overshoot}, 1),
                  (start + length, {}, 0)])


def slide_in(start, dx=0.0, dy=0.0, length=12, fade=True):
    """Comes in from an offset, easing into place."""
    first = {"dx": dx, "dy": dy}
    if fade:
        first["alpha"] = 0.0
    return Track([(0, dict(first), 0), (start, dict(first), 1), (start + length, {}, 0)])


def appear(start, dx=0.0, dy=0.0, length=12, scale=1.0):
    """Hidden until start, then there at full alpha, coming in from an offset (and a scale) and
    easing into place. For slots that carry labels or lists: the game's text hangs two nodes below
    the slot, where the slot's fade does not reach, so such a slot is shown or hidden, never faded."""
    moved = {"dx": dx, "dy": dy, "sx": scale, "sy": scale}
    keys = [(start, dict(moved), 1), (start + length, {}, 0)]
    if start > 0:
        keys = [(0, {"hidden": True}, 0)] + keys
    return Track(keys)


def depart(start, dx=0.0, dy=0.0, length=10, scale=1.0):
    """The other way round: rests, goes off by an offset at full alpha, then is hidden."""
    keys = [(0, {}, 0), (start, {}, -1), (start + length, {"dx": dx, "dy": dy, "sx": scale, "sy": scale}, 0),
            (start + length + 1, {"hidden": True}, 0)]
    return Track(keys)


def leave(start, dx=0.0, dy=0.0, length=10, scale=1.0):
    """Rests, then goes off by an offset (shrinking to scale) and fades out."""
    gone = {"dx": dx, "dy": dy, "alpha": 0.0, "sx": scale, "sy": scale}
    return Track([(0, {}, -1), (start, {}, -1), (start + length, gone, 0)])


class Animation:
    def __init__(self, name, duration, tracks, loop=False):
        self.name = name
        self.duration = duration
        self.tracks = tracks  # by slot name; a slot without a track rests
        self.loop = loop


def _pose(slot, changes):
    pose = dict(slot.rest, hidden=False)
    for key, value in changes.items():
        if key == "dx":
            pose["x"] = slot.rest["x"] + value
        elif key == "dy":
            pose["y"] = slot.rest["y"] + value
        else:
            pose[key] = float(value)
    return pose


def _key_frame(index, duration, pose, easing):
    if pose.get("hidden"):
        # Hidden at once, without a fade; the pose is of no account while hidden.
        return {"duration": duration, "displayIndex": -1}
    frame = {
        "duration": duration,
        "z": index,
        "tweenEasing": easing,
        "transform": {"x": _number(pose["x"]), "y": _number(pose["y"]), "skX": _angle(pose["rot"]),
                      "skY": _angle(pose["rot"]), "scX": _number(pose["sx"]), "scY": _number(pose["sy"]),
                      "pX": 0, "pY": 0},
    }
    if pose["alpha"] < 1.0:
        # Only "am": the game reads colour members ignoring case, so an "aM" beside it would win.
        frame["colorTransform"] = {"am": _number(max(0.0, pose["alpha"]) * 100.0)}
    return frame


def _timeline(index, slot, animation):
    keys = list((animation.tracks.get(slot.name) or hold()).keys)
    if keys[0][0] != 0:
        raise ValueError("%s/%s: the first key must be at frame 0" % (animation.name, slot.name))
    closing = None
    if animation.loop:
        # A loop ends on a zero-length key: the first pose, or a last key written at the very end
        # (a turn by a symmetry step of the picture looks the same as the first pose).
        closing = keys.pop() if len(keys) > 1 and keys[-1][0] == animation.duration else keys[0]
    times = [k[0] for k in keys] + [animation.duration]
    if any(b <= a for a, b in zip(times, times[1:])):
        raise ValueError("%s/%s: keys must be in time order, inside the animation" % (animation.name, slot.name))
    if not animation.loop and times[-1] - times[-2] < FINAL_HOLD:
        raise ValueError("%s/%s: the last pose must hold %d frames" % (animation.name, slot.name, FINAL_HOLD))
    frames = [_key_frame(index, b - a, _pose(slot, changes), easing)
              for (a, changes, easing), b in zip(keys, times[1:])]
    if closing is not None:
        frames.append(_key_frame(index, 0, _pose(slot, closing[1]), closing[2]))
    return {"name": slot.name, "frame": frames}


def movie(name, slots, animations):
    """The skeleton file of a screen movie as a JSON-ready dictionary."""
    names = [s.name for s in slots]
    for animation in animations:
        unknown = set(animation.tracks) - set(names)
        if unknown:
            raise ValueError("%s: tracks for unknown slots %s" % (animation.name, sorted(unknown)))
    skin = [{"name": s.name, "z": i,
             "display": [{"name": s.frame, "type": "image",
                          "transform": {"x": 0, "y": 0, "skX": 0, "skY": 0, "scX": 1, "scY": 1,
                                        "pX": _number(s.pivot[0]), "pY": _number(s.pivot[1])}}]}
            for i, s in enumerate(slots)]
    anims = [{"name": a.name, "duration": a.duration,
              "timeline": [_timeline(i, s, a) for i, s in enumerate(slots)]}
             for a in sorted(animations, key=lambda a: a.name)]
    return {"name": name, "frameRate": 60,
            "armature": [{"name": name, "bone": [], "skin": [{"name": "", "slot": skin}], "animation": anims}]}


def rest_pose(slots):
    """Every slot's resting pose by name, for the previews and the tests."""
    return {s.name: dict(s.rest) for s in slots}
