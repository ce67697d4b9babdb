#!/usr/bin/env python3
"""Builds Runa's data bundle (data/) and its preview pictures (docs/previews/) from the
generators in tools/runa_data.

    python3 tools/build_data.py          rebuild data/ and docs/previews/ in place
    python3 tools/build_data.py --check  rebuild into a temporary folder, fail on any byte that
                                         differs from the committed files, then check the bundle

data/ and docs/previews/ belong to this program: a rebuild replaces them whole. It leaves
docs/engine-previews/ alone: those are the engine's own renders, kept by the tests.
Needs Debian's python3-cairo and python3-pil (scripts/deps.sh installs them).
"""
import argparse
import filecmp
import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
OWNED = ("data", "docs/previews")
SYSTEM_PYTHON = "/usr/bin/python3"

try:
    import cairo  # noqa: F401  (the generators need it; fail early and clearly)
except ImportError:
    # A Python of its own on the PATH (pyenv, a virtualenv) lacks Debian's packages: run again
    # with the system one, once.
    if os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) \
            and not os.environ.get("RUNA_DATA_REEXEC"):
        os.environ["RUNA_DATA_REEXEC"] = "1"
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
    sys.exit("build_data: python3-cairo is missing (run scripts/deps.sh)")

sys.path.insert(0, HERE)
from runa_data import (cast_characters, cast_fx, cast_hints, cast_people, cast_previews, cast_sounds, fonts,  # noqa: E402
                       leader, loading, manifest, packer, preview, progress, resources, sounds,
                       ui_screens, ui_shots, ui_words)
from runa_data import city_bundle, city_preview  # noqa: E402
from runa_data import prop_bundle, prop_preview  # noqa: E402
from runa_data import chunk_preview, chunk_source  # noqa: E402
from runa_data.bundle import LANGUAGES, ROOT_FOLDER  # noqa: E402
from runa_data.output import Output  # noqa: E402
import check_data  # noqa: E402

PRELOAD_SHEET = ("sheets/preload.json", "sheets/preload.png")
FONT_SHEET = ("sheets/fonts.json", "sheets/fonts.png")
CHARACTER_SHEET = ("sheets/characters.json", "sheets/characters.png")
FX_SHEET = ("sheets/cast_fx.json", "sheets/cast_fx.png")
HINT_SHEET = ("sheets/cast_hints.json", "sheets/cast_hints.png")


def write_sheet(out, folder, sheet, pictures, trim=True):
    """Packs pictures into data/<folder>/ as the sheet (text, image) pair."""
    packer.write_sheet(out, "data/%s/%s" % (folder, sheet[0]), "data/%s/%s" % (folder, sheet[1]), pictures,
                       trim)


def build_bundle(out):
    """Writes every file of data/ through out; returns the resource list."""
    data = "data/"
    listing = resources.ResourceList()

    # Parameters: one file read at start-up, and per-language links.
    out.json(data + ROOT_FOLDER + "/params.json", resources.PARAMS)
    listing.params("preload", "params.json")
    for language, code in resources.LINK_LANGUAGES.items():
        out.json(data + language + "/links.json", resources.links(code))

    # The loading overlay, whose message speaks the language.
    for language in loading.MESSAGES:
        write_sheet(out, language, PRELOAD_SHEET, loading.pictures(language))
    listing.atlas("preload", *PRELOAD_SHEET)
    listing.params("default", "links.json")
    # The words the screens draw with the small font, which speak the language.
    for language in ui_words.LANGUAGES:
        out.json(data + language + "/" + ui_words.FONT_TEXTS_FILE, ui_words.font_texts(language))
    listing.params("default", ui_words.FONT_TEXTS_FILE)

    # Fonts.
    glyphs = {}
    for design in fonts.FONTS:
        glyphs.update(fonts.font_pictures(design))
    # Untrimmed: a glyph's width is its advance.
    write_sheet(out, ROOT_FOLDER, FONT_SHEET, glyphs, trim=False)
    listing.atlas("default", *FONT_SHEET)

    # The ten characters and their second skins: body parts, rides and skeleton animations.
    pictures, skeletons = cast_characters.build()
    write_sheet(out, ROOT_FOLDER, CHARACTER_SHEET, pictures)
    listing.atlas("default", *CHARACTER_SHEET)
    for path, armature in skeletons.items():
        out.json(data + ROOT_FOLDER + "/" + path, armature)
        listing.file("default", path)

    # The effects around a character, its particles and the helicopter.
    pictures, skeletons = cast_fx.build(cast_characters.leader_head())
    write_sheet(out, ROOT_FOLDER, FX_SHEET, pictures)
    listing.atlas("default", *FX_SHEET)
    for path, armature in skeletons.items():
        out.json(data + ROOT_FOLDER + "/" + path, armature)
        listing.file("default", path)

    # The jump tutorial's hints, which speak the language.
    for language in cast_hints.TEXTS:
        write_sheet(out, language, HINT_SHEET, cast_hints.pictures(language))
    listing.atlas("default", *HINT_SHEET)

    # Sounds: the game's effects and music, then the party's cheers, crowd and specials.
    for table in (None, cast_sounds.SOUNDS):
        for name in sounds.write_all(out, data + ROOT_FOLDER, table):
            listing.file("default", name)

    # The missions and the shop's products, read when the menus start (after "default" loads).
    for folder in progress.FOLDERS:
        out.json(data + folder + "/" + progress.MISSIONS_FILE, progress.achievements(folder))
        out.json(data + folder + "/" + progress.PRODUCTS_FILE, progress.products(folder))
    listing.file("default", progress.MISSIONS_FILE)
    listing.file("default", progress.PRODUCTS_FILE)

    # The city backdrops: a sheet the cities share (in "default"), then each city's group with
    # its sheets and its level chunks (written in tools/runa_data/chunks/).
    city_bundle.write(out, listing, ROOT_FOLDER, chunks=chunk_source.level_files())

    # The screens: menus, the run's screens, their words per language, movies and sounds.
    ui_screens.write(out, data, listing)

    # The street's things: obstacles, hazards, pickups, the kiosk, the tents, grounds, sounds.
    prop_bundle.build(out, listing, ROOT_FOLDER)

    out.json(data + ROOT_FOLDER + "/resources.json", listing.json())
    return listing


def build_previews(out):
    """Pictures of the fonts, the leader and the loading overlay, read back from the built files."""
    data = os.path.join(out.root, "data")

    def frames_for(language):
        frames = preview.Frames()
        for sheet_json, sheet_image in (PRELOAD_SHEET, FONT_SHEET, CHARACTER_SHEET, FX_SHEET, HINT_SHEET):
            for folder in (language, ROOT_FOLDER):
                p = os.path.join(data, folder, sheet_json)
                if os.path.exists(p):
                    frames.read_sheet(p, os.path.join(data, folder, sheet_image))
                    break
        return frames

    frames = frames_for(ROOT_FOLDER)
    hero = preview.Skeleton(os.path.join(data, ROOT_FOLDER, leader.SKELETON_FILE), frames)
    out.image("docs/previews/fonts.png", preview.fonts_sheet(frames))
    out.image("docs/previews/leader.png", preview.leader_sheet(frames, hero))

    def movie(path):
        return preview.Skeleton(os.path.join(data, ROOT_FOLDER, path), frames)

    party = [movie(cast_characters.skeleton_file(i)) for i in range(1, cast_characters.COUNT + 1)]
    out.image("docs/previews/characters.png", cast_previews.party_sheet(frames, party))
    skins = [(party[i - 1], movie(cast_characters.skin_file(i))) for i in cast_people.SKINNED]
    out.image("docs/previews/skins.png", cast_previews.skins_sheet(frames, skins))
    out.image("docs/previews/effects.png", cast_previews.effects_sheet(frames, hero, {
        name: movie(path) for name, path in cast_fx.MOVIES}))
    out.image("docs/previews/hints.png", cast_previews.hints_sheet(
        {lang: frames_for(lang) for lang in cast_hints.TEXTS}, hero))
    out.image("docs/previews/particles.png", cast_previews.particles_sheet(
        frames, ["dust.png"] + ["confetti%03d.png" % i for i in range(1, 6)]))
    out.image("docs/previews/palettes.png", preview.palettes_sheet(frames))
    out.image("docs/previews/loading.png",
              preview.loading_sheet({lang: frames_for(lang) for lang in (ROOT_FOLDER,) + LANGUAGES}))
    out.image("docs/previews/cities.png", city_preview.cities_sheet(os.path.join(data, ROOT_FOLDER), frames, hero))
    out.image("docs/previews/screens.png",
              ui_shots.screens_sheet(data, (FONT_SHEET, CHARACTER_SHEET, PRELOAD_SHEET) + ui_screens.SHEETS,
                                     os.path.join(data, ROOT_FOLDER, leader.SKELETON_FILE)))
    out.image("docs/previews/props.png", prop_preview.sheet(os.path.join(data, ROOT_FOLDER)), level=6)
    chunks = chunk_source.load_all()
    out.image("docs/previews/chunks.png", chunk_preview.contact_sheet(os.path.join(data, ROOT_FOLDER), chunks),
              level=6)
    out.image("docs/previews/chunk_screens.png",
              chunk_preview.screens_sheet(os.path.join(data, ROOT_FOLDER), chunks), level=6)


def build(root):
    out = Output(root)
    build_bundle(out)
    names = manifest.load_names(os.path.join(HERE, "manifest_names.json"))
    out.json("data/manifest.json", manifest.evaluate(os.path.join(root, "data"), names))
    build_previews(out)
    return out


def _tree(root):
    files = set()
    for owned in OWNED:
        base = os.path.join(root, owned)
        for folder, _dirs, names in os.walk(base):
            for name in names:
                files.add(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return files


def compare(fresh, committed):
    """Differences between a fresh build and the committed files, as readable lines."""
    problems = []
    a, b = _tree(fresh), _tree(committed)
    for name in sorted(a - b):
        problems.append("missing from the repository (rebuild and commit): " + name)
    for name in sorted(b - a):
        problems.append("not made by the generators (remove it, or add a generator): " + name)
    for name in sorted(a & b):
        if not filecmp.cmp(os.path.join(fresh, name), os.path.join(committed, name), shallow=False):
            problems.append("differs from a fresh build (rebuild and commit): " + name)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="rebuild into a temporary folder and compare with the committed files")
    args = parser.parse_args()
    started = time.time()
    with tempfile.TemporaryDirectory(prefix="runa-data-") as tmp:
        build(tmp)
        if args.check:
            problems = compare(tmp, REPO)
            problems += ["data check: " + p for p in check_data.check(os.path.join(REPO, "data"))]
            if problems:
                print("build_data --check FAILED:")
                for p in problems:
                    print("  " + p)
                return 1
            print("build_data --check: data/ and docs/previews/ match a fresh build and pass every "
                  "check (%.1f s)" % (time.time() - started))
            return 0
        for owned in OWNED:
            target = os.path.join(REPO, owned)
            if os.path.isdir(target):
                shutil.rmtree(target)
            shutil.copytree(os.path.join(tmp, owned), target)
    print("build_data: wrote data/ and docs/previews/ (%.1f s)" % (time.time() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
