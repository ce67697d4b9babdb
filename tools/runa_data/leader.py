"""The leader, character 1: rig and animations, which every fan of the party shares.

The game places a character's movie root at the bottom centre of its 40 x 142 collision box, so
the poses keep the soles at y 0 while running and the body inside the box. The catalogue plays
every character animation at 2/3 speed (the run cycle also speeds up with the run), "bottle" at
1/3 and "dead" at full speed, all looping.

Besides the body, the rig carries what a character rides in the specials (cast_rides.py): the
hang glider, shown only in "gliding", and the bottle and its fizz, shown only in "bottle".
"""
import math

from . import characters as ch
from .cast_rides import BOTTLE_MOUTH
from .skeleton import Animation, Pose, Rig

PREFIX = "ch01"
SKELETON_FILE = "skeleton/character01_skeleton.json"

# The slots in drawing order: the glider behind the body under the scarf, the bottle between the
# far and the near leg with its fizz behind it.
SLOTS = ["scarf", "glider", "arm_lower_back", "arm_upper_back", "leg_lower_back", "leg_upper_back", "fizz",
         "bottle", "torso", "leg_lower_front", "leg_upper_front", "head", "head_ko", "arm_lower_front",
         "arm_upper_front"]
RIDES = ("glider", "bottle", "fizz")

# Slot, parent, joint on the parent.
_JOINTS = {
    "torso": (None, (0.0, 0.0)),
    "head": ("torso", ch.NECK),
    "head_ko": ("torso", ch.NECK),
    "scarf": ("torso", ch.SCARF_ROOT),
    "arm_upper_front": ("torso", ch.SHOULDER_FRONT),
    "arm_lower_front": ("arm_upper_front", ch.ELBOW),
    "arm_upper_back": ("torso", ch.SHOULDER_BACK),
    "arm_lower_back": ("arm_upper_back", ch.ELBOW),
    "leg_upper_front": (None, ch.HIP_FRONT),
    "leg_lower_front": ("leg_upper_front", ch.KNEE),
    "leg_upper_back": (None, ch.HIP_BACK),
    "leg_lower_back": ("leg_upper_back", ch.KNEE),
    "glider": ("arm_lower_front", ch.HAND),
    "bottle": (None, (0.0, 0.0)),
    "fizz": ("bottle", BOTTLE_MOUTH),
}


def build_rig(parts, name="character01"):
    """parts: slot -> (frame name, image, pivot) for every slot: the body parts
    (characters.part_pictures) and the rides (cast_rides.pictures). Returns the rig in drawing
    order."""
    slots = []
    for part in SLOTS:
        frame, _image, pivot = parts[part]
        parent, joint = _JOINTS[part]
        slots.append((part, frame, pivot, parent, joint))
    return Rig(name, slots)


def body(lean=0.0, head=0.0, scarf=0.0, arm_front=(0.0, 0.0), arm_back=(0.0, 0.0),
         leg_front=(0.0, 0.0), leg_back=(0.0, 0.0), root=(0.0, -54.0), **extra):
    """A pose from intuitive angles: lean forward, head nod, scarf lift; arms as (swing forward,
    elbow bend); legs as (thigh forward, knee bend)."""
    angles = {
        "torso": lean, "head": head, "head_ko": head, "scarf": scarf,
        "arm_upper_front": -arm_front[0], "arm_lower_front": -arm_front[1],
        "arm_upper_back": -arm_back[0], "arm_lower_back": -arm_back[1],
        "leg_upper_front": -leg_front[0], "leg_lower_front": leg_front[1],
        "leg_upper_back": -leg_back[0], "leg_lower_back": leg_back[1],
    }
    rides = extra.pop("rides", ())
    for ride in rides:
        angles[ride] = extra.pop(ride, 0.0)
    hidden = set(extra.pop("hidden", ("head_ko",))) | (set(RIDES) - set(rides))
    return Pose(root, angles, hidden=hidden, **extra)


def grounded(rig, pose, lift=0.0):
    """Moves the pose up or down so that its lower sole stands on y = -lift."""
    world = rig.world(pose)
    lowest = max(world[leg].apply(*ch.SOLE)[1] for leg in ("leg_lower_front", "leg_lower_back"))
    pose.root = (pose.root[0], pose.root[1] - lowest - lift)
    return pose


def _s(degrees):
    return math.sin(math.radians(degrees))


def _c(degrees):
    return math.cos(math.radians(degrees))


def running(rig):
    keys = []
    for k in range(8):
        p = k * 45.0

        def leg(phase):
            thigh = 12.0 + 44.0 * _s(phase)
            knee = 16.0 + 92.0 * max(0.0, _c(phase + 25.0)) ** 1.4
            return thigh, knee

        def arm(phase):
            return -40.0 * _s(phase), 95.0 + 15.0 * _s(phase)

        pose = body(lean=16.0 + 2.0 * _c(2 * p), head=-10.0 - 2.0 * _c(2 * p),
                    scarf=-8.0 + 12.0 * _s(2 * p + 30.0),
                    arm_front=arm(p), arm_back=arm(p + 180.0),
                    leg_front=leg(p), leg_back=leg(p + 180.0))
        lift = 4.0 * max(0.0, -_c(2 * p))
        keys.append((3, grounded(rig, pose, lift)))
    return Animation("running", keys)


AIR_ROOT = (0.0, -64.0)


def ascending():
    """Rising: a cheer with the arms open in a V, the front knee driven up."""
    a = body(lean=8.0, head=-12.0, scarf=10.0, arm_front=(118.0, 12.0), arm_back=(-128.0, -10.0),
             leg_front=(78.0, 100.0), leg_back=(-20.0, 75.0), root=AIR_ROOT)
    b = body(lean=6.0, head=-10.0, scarf=22.0, arm_front=(128.0, 25.0), arm_back=(-138.0, -18.0),
             leg_front=(72.0, 106.0), leg_back=(-24.0, 66.0), root=(0.0, AIR_ROOT[1] - 1.5))
    return Animation("ascending", [(6, a), (6, b)])


def descending():
    """Falling: arms up and waving, legs reaching down for the ground, the scarf lifted."""
    a = body(lean=-4.0, head=-2.0, scarf=50.0, arm_front=(100.0, 30.0), arm_back=(-100.0, -20.0),
             leg_front=(32.0, 30.0), leg_back=(-10.0, 48.0), root=AIR_ROOT)
    b = body(lean=-6.0, head=-4.0, scarf=62.0, arm_front=(112.0, 10.0), arm_back=(-112.0, -8.0),
             leg_front=(26.0, 24.0), leg_back=(-4.0, 55.0), root=(0.0, AIR_ROOT[1] + 1.5))
    return Animation("descending", [(5, a), (5, b)])


def doublejump():
    """A forward somersault in the tuck, in 30-degree steps about the tucked body's middle (the
    tuck is shifted back so that its middle stays over the movie root)."""
    keys = []
    for k in range(12):
        tuck = body(lean=28.0, head=8.0, scarf=30.0 + 10.0 * _s(60.0 * k),
                    arm_front=(60.0, 110.0), arm_back=(45.0, 115.0),
                    leg_front=(105.0, 140.0), leg_back=(95.0, 135.0), root=(-17.0, -60.0),
                    spin=30.0 * k, spin_centre=(0.0, -86.0))
        keys.append((2, tuck))
    return Animation("doublejump", keys)


def idle(rig, style="wave"):
    """Standing and cheering, the body bouncing, in one of three ways: "wave" (the front hand
    waves overhead: the leader's), "hop" (hopping on the spot, fists pumping at the chest) or
    "clap" (hands clapping in front of the chest). Waiting fans differ by it along the street.
    No hand rises in front of the face."""
    keys = []
    for k in range(4):
        p = k * 90.0
        bounce = max(0.0, _s(p))
        legs = dict(leg_front=(8.0 + 4.0 * bounce, 8.0 + 10.0 * bounce),
                    leg_back=(-6.0 + 4.0 * bounce, 8.0 + 10.0 * bounce))
        if style == "hop":
            arms = dict(arm_front=(28.0 + 14.0 * _s(p), 70.0 - 14.0 * _s(p)),
                        arm_back=(20.0 - 14.0 * _s(p), 80.0 + 10.0 * _s(p)))
            lift = 9.0 * bounce
        elif style == "clap":
            together = k % 2
            arms = dict(arm_front=(22.0 + 8.0 * together, 40.0 + 10.0 * together),
                        arm_back=(35.0 + 15.0 * together, 30.0 - 10.0 * together))
            lift = 0.0
        else:
            arms = dict(arm_front=(96.0 + 6.0 * _s(p), 28.0 + 18.0 * _s(p * 2 + 90.0)), arm_back=(-12.0, 70.0))
            lift = 0.0
        pose = body(lean=-3.0 + 1.5 * _s(p), head=-6.0 + 3.0 * _s(p),
                    scarf=-40.0 + 6.0 * _s(p), **arms, **legs)
        keys.append((6, grounded(rig, pose, lift)))
    return Animation("idle", keys)


IDLE_STYLES = ("wave", "hop", "clap")


def dead():
    """Knocked out: thrown back, limbs flung out, dizzy face; a wobble while the body falls."""
    keys = []
    for k in range(4):
        p = k * 90.0
        pose = body(lean=-30.0 + 8.0 * _s(p), head=-18.0 + 10.0 * _s(p + 90.0), scarf=60.0 + 10.0 * _s(p),
                    arm_front=(120.0 + 20.0 * _s(p), 30.0), arm_back=(-125.0 - 20.0 * _s(p), -20.0),
                    leg_front=(55.0 + 15.0 * _s(p + 90.0), 40.0), leg_back=(25.0 - 15.0 * _s(p + 90.0), 60.0),
                    root=(0.0, -66.0), hidden=("head",))
        keys.append((4, pose))
    return Animation("dead", keys)


def _hold(rig, pose, slot, degrees):
    """Turns a slot so that it stands at an angle on screen, whatever its parent does."""
    parent = _JOINTS[slot][0]
    pose.angles[slot] = degrees - rig.world(pose)[parent].rotation()
    return pose


def gliding(rig):
    """Hanging under the hang glider: leaning into the flight, hands on the bar, legs trailing and
    kicking gently, the sail rocking and the scarf streaming back."""
    keys = []
    for k in range(4):
        p = k * 90.0
        pose = body(lean=60.0 + 3.0 * _s(p), head=-48.0 - 3.0 * _s(p), scarf=10.0 + 12.0 * _s(2 * p),
                    arm_front=(118.0, 10.0), arm_back=(104.0, 24.0),
                    leg_front=(-30.0 + 10.0 * _s(p), 40.0 + 10.0 * _c(p)),
                    leg_back=(-44.0 - 10.0 * _s(p), 55.0 - 10.0 * _c(p)),
                    root=(-20.0, -62.0 + 2.0 * _s(p)), rides=("glider",))
        keys.append((6, _hold(rig, pose, "glider", -4.0 + 3.0 * _s(p))))
    return Animation("gliding", keys)


def bottle(rig):
    """Riding the bottle: astride it, leaning forward with both hands on it, the scarf flying
    straight back and the fizz puffing out behind. The catalogue plays it at 1/3 speed."""
    keys = []
    for k in range(6):
        p = k * 60.0
        bob = 2.0 * _s(p)
        pose = body(lean=24.0, head=-16.0 + 2.0 * _s(p), scarf=14.0 + 8.0 * _s(2 * p),
                    arm_front=(62.0, 40.0), arm_back=(54.0, 48.0),
                    leg_front=(68.0, 92.0), leg_back=(58.0, 100.0),
                    root=(-4.0, -60.0 + bob), rides=("bottle", "fizz"), bottle=-10.0 + 1.5 * _s(p),
                    fizz=8.0 * _s(2 * p),
                    scale={"fizz": (0.85 + 0.2 * (k % 2), 0.9 + 0.15 * (k % 2))})
        keys.append((2, pose))
    return Animation("bottle", keys)


def animations(rig, idle_style="wave"):
    return [running(rig), ascending(), descending(), doublejump(), idle(rig, idle_style), dead(), gliding(rig),
            bottle(rig)]
