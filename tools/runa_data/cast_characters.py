"""The ten characters and their second skins: pictures of every part and one skeleton file each.

Character NN's frames are "chNN_<part>.png" and its file "skeleton/characterNN_skeleton.json";
the second skin of characters 2 to 9 swaps only the head pictures ("bpNN_head.png") and is written
to "skeleton/blackPower_characterNN_skeleton.json". Every character moves the same way (the
leader's animations), so each file differs from the others only in the pictures its slots show.
"""
from . import cast_people, cast_rides, characters, leader, skeleton

COUNT = 10


def skeleton_file(index):
    return "skeleton/character%02d_skeleton.json" % index


def skin_file(index):
    return "skeleton/blackPower_character%02d_skeleton.json" % index


def idle_style(index):
    """How a character cheers while it waits: the leader waves, the fans take turns."""
    return leader.IDLE_STYLES[(index - 1) % len(leader.IDLE_STYLES)]


def look(index):
    return characters.LEADER if index == 1 else cast_people.person(index).look()


def parts(index):
    """Every slot's picture of a character: slot -> (frame name, image, pivot)."""
    if index == 1:
        out = characters.part_pictures(characters.LEADER, leader.PREFIX)
    else:
        person = cast_people.person(index)
        out = cast_people.part_pictures(person.look(), person.prefix)
    out.update(cast_rides.pictures(look(index), "ch%02d" % index))
    return out


def leader_head():
    """The leader's head picture and pivot (the helicopter's pilot)."""
    _frame, image, pivot = characters.part_pictures(characters.LEADER, leader.PREFIX)["head"]
    return image, pivot


def skin_parts(index, base):
    """The second skin: the character's parts with its heads swapped."""
    person = cast_people.person(index)
    out = dict(base)
    out.update(cast_people.part_pictures(person.look(afro=True), person.skin_prefix, parts=("head", "head_ko")))
    return out


def build():
    """Every character and skin: (pictures for the sheet as frame name -> image, skeleton files as
    path -> skeleton dictionary), in character order."""
    pictures, files = {}, {}
    timelines = {}
    for index in range(1, COUNT + 1):
        own = parts(index)
        name = "character%02d" % index
        style = idle_style(index)
        if style not in timelines:
            # The animations only move joints, which every character shares: made once a style.
            rig = leader.build_rig(own, name)
            timelines[style] = skeleton.armature(rig, leader.animations(rig, style))["armature"][0]["animation"]
        variants = [(skeleton_file(index), own)]
        if index in cast_people.SKINNED:
            variants.append((skin_file(index), skin_parts(index, own)))
        for path, slots in variants:
            for frame, image, _pivot in slots.values():
                pictures[frame] = image
            files[path] = skeleton.armature(leader.build_rig(slots, name), [])
            files[path]["armature"][0]["animation"] = timelines[style]
    return pictures, files
