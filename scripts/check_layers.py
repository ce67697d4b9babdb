#!/usr/bin/env python3
"""Checks that every #include of the C and C++ sources points the way the floors allow: the engine
never above itself and its folders in one order, the services never into the game or the platform,
the world never into the front end or the platform, each floor of the world and of the front end
only at its own floor or lower, outside libraries only where they belong and never in our headers.
Prints one line per broken rule (file, line, rule) and exits 1; standard library only.

    python3 scripts/check_layers.py [repository root]
"""
import os
import re
import sys
from dataclasses import dataclass

# The areas of the product, top to bottom: an area includes itself and the areas listed after it.
AREAS = ["platform", "game/front", "game/world", "services", "engine"]

# The folders inside an area, top to bottom, one floor a line. A folder includes only folders on
# its own floor or lower. "" is the files directly in the area's folder.
FLOORS = {
    "engine": [
        ["anim"],  # skeleton movies
        ["text"],  # fonts and bitmap text
        ["resources"],  # the resource manager and its items
        ["app"],  # the application base: the renderer, the audio device, the resource root
        ["input"],  # touches and buttons
        ["scene"],  # scene nodes, sprite frames, particles
        ["audio"],  # the only code that calls OpenAL
        ["render"],  # the only code that calls OpenGL ES
        ["platform"],  # the contract the shell implements
        ["core"],  # log, clock, notifications, strings
        ["math"],
    ],
    "services": [
        ["analytics", "social"],
        ["korapi"],
    ],
    "game/world": [
        ["stage"],  # the stage, its frame update, collision rules, run statistics
        ["level"],  # level chunks and the chunk sequencer
        ["cast"],  # the hero, its look and the tutorial, the party
        ["props"],  # obstacles, hazards, collectibles, checkpoint and tent
        ["scenery"],  # the city backdrop and its repeaters
        ["progress"],  # missions, shop purchases, player stats and their sync
        ["entity"],  # entities and the behaviour interface, the movie catalogue
        ["city"],  # the level table
    ],
    "game/front": [
        [""],  # Main and the screen director
        ["ingame"],  # game session, HUD and pause, special cut-in, game over
        ["screens"],  # title, city selection, missions, shop
        ["widgets"],  # screen layout, loading overlay and backdrops, achievement widgets
    ],
    "platform": [
        ["desktop"],
    ],
}

# What the tests of each folder of tests/ may include besides tests/support and their own folder:
# the area they test and everything below it. Data checks load the bundle as the game does, through
# the test platform, so they stop below the platform like the support they share.
TESTED_AREA = {
    "engine": "engine",
    "services": "services",
    "world": "game/world",
    "game/world": "game/world",
    "front": "game/front",
    "game/front": "game/front",
    "data": "game/front",
    "support": "game/front",
    "platform": "platform",
}

# Outside libraries: the include prefixes that name them and the folders allowed to include them.
# Tests and benchmarks include any of them; headers of engine/, services/ and game/ include none.
EVERYWHERE = ("",)
LIBRARIES = [
    ("SDL", ("SDL.h", "SDL_", "SDL2/"), ("platform/",)),
    ("GTK", ("gtk/", "gdk/", "glib", "gio/", "webkit2/", "JavaScriptCore/"), ("platform/",)),
    ("EGL", ("EGL/",), ("platform/",)),
    ("OpenGL ES", ("GLES/", "GLES2/", "GL/"), ("engine/render/", "platform/")),
    ("OpenAL", ("AL/",), ("engine/audio/",)),
    ("libcurl", ("curl/",), ("services/korapi/",)),
    ("image codecs", ("webp/", "jpeglib.h", "lodepng.h", "png.h"), ("engine/render/", "platform/")),
    ("cJSON", ("cjson/",), EVERYWHERE),
    ("GoogleTest and Google Benchmark", ("gtest/", "gmock/", "benchmark/"), ()),
]
HEADER_FREE_AREAS = ("engine/", "services/", "game/")

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".inl")
SCANNED = ("engine", "services", "game", "platform", "tests", "bench")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


@dataclass
class Place:
    """Where a file sits: its area (None outside the product), its floor index and folder name."""
    area: str = None
    floor: int = None
    folder: str = None


def place_of(path):
    """The product area, floor and folder of a repository-relative path; floor None when the
    area has no such folder."""
    for area in AREAS:
        if path.startswith(area + "/"):
            rest = path[len(area) + 1:]
            folder = rest.split("/", 1)[0] if "/" in rest else ""
            for index, names in enumerate(FLOORS[area]):
                if folder in names:
                    return Place(area, index, folder)
            return Place(area, None, folder)
    return Place()


def floor_list(area):
    return ", ".join("/".join(n or "(top)" for n in names) for names in FLOORS[area])


def area_rank(area):
    return AREAS.index(area)


def test_root(path):
    """For a file under tests/: the key of TESTED_AREA it belongs to and its folder of tests."""
    rest = path[len("tests/"):]
    for key in sorted(TESTED_AREA, key=len, reverse=True):
        if rest.startswith(key + "/"):
            return key, "tests/" + key + "/"
    return None, "tests/" + rest.split("/", 1)[0] + "/"


def product_rule(source, target_path):
    """The rule an include from product code breaks, or None."""
    here = place_of(source)
    there = place_of(target_path)
    if there.area is None:
        if target_path.startswith(("tests/", "bench/")):
            return "product code never includes tests or benchmarks"
        return None
    if area_rank(there.area) < area_rank(here.area):
        return "%s never includes %s (areas, top to bottom: %s)" % (
            here.area, there.area, ", ".join(AREAS))
    if there.area != here.area:
        return None
    if here.floor is None or there.floor is None:
        return None  # reported once per file as a folder without a floor
    if there.floor < here.floor:
        return "%s includes only its own floor or lower: %s is above it (%s, top to bottom: %s)" % (
            folder_name(here), folder_name(there), here.area, floor_list(here.area))
    return None


def folder_name(place):
    return place.area + ("/" + place.folder if place.folder else "")


def test_rule(source, target_path):
    """The rule an include from tests/ breaks, or None."""
    key, own = test_root(source)
    if target_path.startswith("tests/support/") or target_path.startswith(own):
        return None
    if target_path.startswith(("tests/", "bench/")):
        return "tests include tests/support and their own folder only, not %s" % target_path
    there = place_of(target_path)
    if there.area is None or key is None:
        return None
    tested = TESTED_AREA[key]
    if area_rank(there.area) < area_rank(tested):
        what = "the desktop shell" if there.area == "platform" else there.area
        return "tests of %s use what they test and what it may use, not %s (the tests' own " \
               "platform is in tests/support)" % (own.rstrip("/"), what)
    return None


def library_rule(source, target, is_header):
    """The rule an include of an outside library breaks, or None."""
    for name, prefixes, allowed in LIBRARIES:
        if not target.startswith(prefixes):
            continue
        if source.startswith(("tests/", "bench/")):
            return None
        if is_header and source.startswith(HEADER_FREE_AREAS):
            return "no outside library's types in our headers: %s comes in through %s (declare " \
                   "its types or keep them in the .cpp)" % (name, target)
        if not source.startswith(allowed):
            where = "".join(a.rstrip("/") + ", " for a in allowed)
            return "%s is included only in %stests and benchmarks" % (name, where)
        return None
    return None


def resolve(root, source, quote, target):
    """The repository-relative path of an include of ours, or None for an outside header."""
    first = target.split("/", 1)[0]
    if first in SCANNED:
        return target
    if quote == '"':
        beside = os.path.normpath(os.path.join(os.path.dirname(source), target))
        if os.path.exists(os.path.join(root, beside)):
            return beside
    return None


def check_file(root, path):
    """Every broken rule of one file, as (line, rule) pairs."""
    problems = []
    here = place_of(path)
    if here.area is not None and here.floor is None:
        problems.append((1, "%s has no floor: add it to the floors of %s in scripts/check_layers.py "
                            "(top to bottom: %s)" % (folder_name(here), here.area,
                                                     floor_list(here.area))))
    is_header = path.endswith((".h", ".hpp", ".inl"))
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, target = match.groups()
            ours = resolve(root, path, quote, target)
            if ours is None:
                rule = library_rule(path, target, is_header)
            elif path.startswith("tests/"):
                rule = test_rule(path, ours)
            elif path.startswith("bench/"):
                rule = None if not ours.startswith("tests/") or ours.startswith(
                    "tests/support/") else "benchmarks share tests/support only"
            else:
                rule = product_rule(path, ours)
            if rule:
                shown = quote + target + ('"' if quote == '"' else ">")
                problems.append((number, "#include %s: %s" % (shown, rule)))
    return problems


def source_files(root):
    for top in SCANNED:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def check_tree(root):
    """(files looked at, problems as 'path:line: rule' strings)."""
    problems = []
    count = 0
    for path in source_files(root):
        count += 1
        problems.extend("%s:%d: %s" % (path, line, rule) for line, rule in check_file(root, path))
    return count, problems


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    count, problems = check_tree(root)
    for problem in problems:
        print(problem)
    if problems:
        print("[layers] %d include(s) against the floors in %d files" % (len(problems), count))
        return 1
    print("[layers] %d files: every include points the way the floors allow" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
