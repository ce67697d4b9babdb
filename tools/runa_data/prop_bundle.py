"""The street's things in the bundle: every prop movie's skeleton file, the plain pictures the
level chunks and the game name, the sheets that hold them and the sounds, all in "default" (the
game registers every movie once "default" has loaded).
"""
from . import packer, prop_grounds, prop_hazards, prop_market, prop_pickups, prop_sounds, prop_street, sounds
from .prop_rig import armature

SKELETON_FOLDER = "skeleton"
# Movie parts and the things' own pictures; grounds, ledges and street dressing of the cities.
THING_SHEET = ("sheets/prop_things.json", "sheets/prop_things.png")
GROUND_SHEET = ("sheets/prop_grounds.json", "sheets/prop_grounds.png")


def movies():
    """(movie name, skeleton resource, maker) of every prop movie, in the game's catalogue order."""
    for module in (prop_pickups, prop_street, prop_hazards, prop_market):
        yield from module.MOVIES


def pictures():
    """The plain pictures by frame name: (image, the point that stands on the ground)."""
    out = {}
    for module in (prop_street, prop_hazards, prop_market):
        for name, make in module.PICTURES.items():
            out[name] = make()
    return out


def _merge(into, pictures, owner):
    for name, image in pictures.items():
        if name in into and into[name] is not image:
            raise ValueError("%s draws the frame %s a second time" % (owner, name))
        into[name] = image


def build(out, listing, folder):
    """Writes the sheets, skeleton files and sounds below data/<folder>/ and lists them in
    "default". Returns the skeleton files by movie name, for the previews."""
    things, files = {}, {}
    skeletons = []
    for name, resource, make in movies():
        prop, clips = make()
        _merge(things, prop.pictures(), name)
        path = "%s/%s.json" % (SKELETON_FOLDER, resource)
        skeletons.append((path, armature(prop, clips)))
        files[name] = path
    _merge(things, {name: image for name, (image, _foot) in pictures().items()}, "the plain pictures")
    _write_sheet(out, folder, THING_SHEET, things)
    listing.atlas("default", *THING_SHEET)
    grounds = prop_grounds.pictures()
    _check_dressing(grounds)
    _write_sheet(out, folder, GROUND_SHEET, {name: image for name, (image, _foot) in grounds.items()})
    listing.atlas("default", *GROUND_SHEET)
    for path, data in skeletons:
        out.json("data/%s/%s" % (folder, path), data)
        listing.file("default", path)
    for path in sounds.write_all(out, "data/" + folder, prop_sounds.SOUNDS):
        listing.file("default", path)
    return files


def _check_dressing(grounds):
    """The level chunks stand the street's dressing by the size and foot written in chunk_source:
    they must be those of the pictures drawn."""
    from .chunk_source import DRESSING
    for picture, fx, fy, w, h in DRESSING.values():
        image, (px, py) = grounds[picture]
        if (fx, fy, w, h) != (round(px), round(py)) + image.size:
            raise ValueError("chunk_source.DRESSING gives %s as %s; it is drawn %d x %d with its foot at %g, %g"
                             % (picture, (fx, fy, w, h), image.size[0], image.size[1], px, py))


def _write_sheet(out, folder, sheet, pictures):
    packer.write_sheet(out, "data/%s/%s" % (folder, sheet[0]), "data/%s/%s" % (folder, sheet[1]), pictures)
