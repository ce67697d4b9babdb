"""The city groups of the bundle: each city's backdrop sheets (and, once they exist, its level
chunks) in the group the game loads when the player picks that city, and the one sheet of
backdrop pictures several cities share, which loads with "default".

Sheets are named sheets/city_<city>_<n>.json/.png: numbered even when there is one, so that no
sheet's name contains a short picture name such as "rio.png".
"""
import io

from . import city_brasilia, city_layers, city_manaus, city_rio, city_shared, city_sp, packer

GROUPS = {"rio": "game_rio", "sp": "game_sp", "brasilia": "game_brasilia", "manaus": "game_manaus"}
DRAWINGS = {"rio": city_rio, "sp": city_sp, "brasilia": city_brasilia, "manaus": city_manaus}
SHARED_SHEET = ("sheets/city_shared.json", "sheets/city_shared.png")
SHARED_GROUP = "default"


def sheet_files(city_key, index):
    return ("sheets/city_%s_%d.json" % (city_key, index), "sheets/city_%s_%d.png" % (city_key, index))


def png_bytes(image):
    """PNG at zlib's usual level: the big, mostly empty backdrop sheets come out a few percent
    larger than at the highest level and are made several times faster."""
    buffer = io.BytesIO()
    image.save(buffer, format="PNG", compress_level=6)
    return buffer.getvalue()


def write_sheet(out, json_path, image_path, pictures):
    image, frames = packer.pack(pictures)
    out.write(image_path, png_bytes(image))
    out.json(json_path, packer.sheet_json(image_path.rsplit("/", 1)[-1], image, frames))


def chunk_file(name):
    """Where a level chunk's text lives: the game finds it by the chunk's name."""
    return "levels/%s.json" % name


def _fits(pictures):
    """Whether the pictures fit one sheet, laid out the way the packer lays them out."""
    cell = 2 * packer.EXTRUDE + packer.PADDING
    names = sorted(pictures, key=lambda n: (-pictures[n].size[1], -pictures[n].size[0], n))
    sizes = [(pictures[n].size[0] + cell, pictures[n].size[1] + cell) for n in names]
    return any(packer._shelf_pack(sizes, w, h) is not None for w, h in packer._candidate_sizes())


def split_for_sheets(pictures):
    """The pictures in groups that fit a sheet each: the first sheet takes all it can hold,
    largest first, and what is left goes on the next, so a city needs as little texture as it
    can."""
    remaining = sorted(pictures, key=lambda n: (-pictures[n].size[0] * pictures[n].size[1], n))
    sheets = []
    while remaining:
        sheet, rest = {}, []
        for name in remaining:
            if _fits(dict(sheet, **{name: pictures[name]})):
                sheet[name] = pictures[name]
            else:
                rest.append(name)
        if not sheet:
            raise ValueError("%s is larger than a sheet" % remaining[0])
        sheets.append(sheet)
        remaining = rest
    return sheets


def write(out, listing, root_folder, chunks=None):
    """Draws every backdrop picture, writes the sheets under data/<root_folder>/ and lists them:
    the shared sheet in "default", each city's in its group. `chunks` maps a city key to its
    level chunks, (name, chunk JSON) pairs, written to levels/ and listed in the city's group
    after its sheets."""
    data = "data/%s/" % root_folder
    shared = city_shared.pictures()
    write_sheet(out, data + SHARED_SHEET[0], data + SHARED_SHEET[1], shared)
    listing.atlas(SHARED_GROUP, *SHARED_SHEET)
    for city in city_layers.CITIES:
        pictures = DRAWINGS[city.key].pictures()
        missing = set(city_layers.frame_names(city)) - set(pictures) - set(shared)
        if missing:
            raise ValueError("%s backdrop lacks %s" % (city.key, ", ".join(sorted(missing))))
        for index, part in enumerate(split_for_sheets(pictures), 1):
            files = sheet_files(city.key, index)
            write_sheet(out, data + files[0], data + files[1], part)
            listing.atlas(GROUPS[city.key], *files)
        for name, chunk in (chunks or {}).get(city.key, ()):
            out.json(data + chunk_file(name), chunk)
            listing.file(GROUPS[city.key], chunk_file(name))
