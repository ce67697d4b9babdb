#!/usr/bin/env python3
"""Checks a Runa data bundle against what the game expects of it; standard library only.

    python3 tools/check_data.py [data folder]     (default: the repository's data/)

Prints one line per problem and exits with 1 when there is any. The checks:
- the resource list is well formed and every file it names exists for every language (in the
  language folder or in "default"), and every file of the bundle is on the list;
- no resource name contains another (the game finds items by any part of their name, so such an
  entry would be dropped or shadowed); the same for sprite-frame names;
- every name the manifest marks as made is found by the game's look-up, and only once, and every
  entry says which modules or screens use the name and carries no member nobody reads; a frame a
  city asks for is on a sheet of that city's group or of a group loaded before any city;
- images are power-of-two; sprite sheets are well formed, unrotated and inside their image, each
  trimmed frame marked and its kept part inside its whole picture, the pieces of a frame cut in
  pieces inside it and apart, font glyphs whole (a glyph's width is its advance); sounds are mono 16-bit PCM at 22050 Hz;
- parameter files hold flat JSON objects, define every key the game reads with its type, each key
  once, the analytics keys in a "preload" file, placeholder keys only and loopback addresses; the
  words drawn with the small font read, in every language, in its characters with their numbers;
- every skeleton file has the structure the loader expects, lists every slot in slot order in
  every animation with durations adding up, and shows only frames of sheets loaded no later than
  itself, in "preload" or "default", of one size in every language folder;
- the three fonts hold exactly the glyph frames their character sets need, in name order, all of
  one cell height;
- the mission list and the shop's products load in every language, list the same ids in the same
  order in every copy, and write their texts with the small font's characters only; every mission
  id the game's code raises is listed, and every listed mission is raised by something (see
  missions_raised);
- one name for each thing within a language: the leaderboard page a language folder opens (its
  heading, its cities, every text), the folder's missions and its shop's products call the cities
  as its city cards do, the ranking as its title screen does and the fans by the folder's word for
  them (see check_names).
"""
import json
import os
import re
import sys
from urllib.parse import parse_qs, urlparse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runa_data.bundle import (GROUP_ORDER, LANGUAGES, ROOT_FOLDER, Bundle, find_frame, group_rank,  # noqa: E402
                              image_size, wav_format)
from runa_data import ui_words  # noqa: E402
from runa_data.manifest import entry_problems  # noqa: E402

DIGITS = "0123456789"
SMALL = ("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
         "áâàãçéêíóõúÁÂÀÃÇÉÊÍÓÕÚ")
# The frame-name texts the game builds its fonts from, and the characters each font shows.
# The number fonts only ever show counts, so they need the digits: the first ten characters of
# the default character set.
FONTS = {"number_small": DIGITS, "number_large": DIGITS, "font_small": SMALL}

BOOL_KEYS = ("debug", "enableShop", "mute")
# The words the screens draw with the small font, with the numbers ("%i") each one takes.
FONT_TEXT_NUMBERS = {"high_score": 1, "missions_done": 2, "shop_advice": 0}
STRING_KEYS = ("url", "share_pic", "leaderboards", "flurry_key_ios", "ga_key_ios", "korapi_dev_url",
               "korapi_rel_url", "korapi_dev_key", "korapi_rel_key", "korapi_dev_id",
               "korapi_rel_id") + tuple(FONT_TEXT_NUMBERS)
PRELOAD_KEYS = ("flurry_key_ios", "ga_key_ios")
SECRET_KEYS = ("flurry_key_ios", "ga_key_ios", "korapi_dev_key", "korapi_rel_key", "korapi_dev_id",
               "korapi_rel_id")
ADDRESS_KEYS = ("url", "share_pic", "leaderboards", "korapi_dev_url", "korapi_rel_url")
PLACEHOLDER_PREFIX = "local-"
LOOPBACK = ("127.0.0.1", "localhost", "::1")
MAX_SLOTS = 30  # a movie stops growing its slot pool past 30 nodes
REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

MISSIONS_FILE = "achievements.json"
PRODUCTS_FILE = "products.json"
# Mission and product texts are drawn with the small font, and stay within the length the list rows
# are laid out for.
TEXT_CHARS = frozenset(SMALL + " ")
MAX_TEXT_CHARS = 42
MISSION_ID = re.compile(r"^[a-z0-9_]+$")
# The item numbers the run acts on; the shop sells each once.
ITEM_NUMBERS = tuple(range(1, 11))

# The game raises a mission by passing its id, written out, to one of these calls. The check reads
# every C++ source under game/ for them (comments left out).
MISSION_CALL = re.compile(r'MissionManager::(?:increase|achieve|resetIfNotAchieved)\(\s*"([^"\\]*)"')
_CODE_TOKENS = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', re.S)

# The leaderboard page's words by page language: its script holds them as one JSON object between
# these two marks, which the page runs as script and the check reads as JSON.
PAGE_SCRIPT = os.path.join(REPO, "tools", "web", "leaderboards", "leaderboards.js")
WORDS_BEGIN, WORDS_END = "/* words: begin */", "/* words: end */"
# The page's language when its address names none, or one it has no words for.
PAGE_LANGUAGE = "en"
# The short forms the game's texts may use for a long city name, each in the language of the name it
# shortens: "Rio" is Rio de Janeiro in English and Portuguese, "Río" in Spanish.
SHORT_NAMES = {"Rio de Janeiro": "Rio", "Río de Janeiro": "Río"}
# The word for the fans, the people who join the runner's party, in each language folder's texts
# (one fan, many; "ww" writes those of "default"), and the other words some texts have given them.
FAN_WORDS = {"default": ("fan", "fans"), "pt": ("torcedor", "torcedores"), "es": ("hincha", "hinchas")}
OTHER_FAN_WORDS = ("fã", "fãs", "aficionado", "aficionados")

# Mission ids that parts of the game still to be written will raise, with what will raise them.
# An id leaves this table in the change whose code raises it: the check fails while both hold it,
# so the table only ever shrinks to nothing.
PENDING_MISSION_IDS = {
}
POSE_KEYS = ("x", "y", "scX", "scY", "skX", "pX", "pY")


def is_power_of_two(n):
    return n > 0 and n & (n - 1) == 0


def _folders():
    return (ROOT_FOLDER,) + LANGUAGES


def check_files(bundle):
    problems = []
    listed = {"resources.json"}
    for item in bundle.items:
        listed.add(item.file)
        for language in LANGUAGES:
            if bundle.resolve(item.file, language) is None:
                problems.append("%s: no file in %s/ or %s/" % (item.file, language, ROOT_FOLDER))
                break
    for folder in _folders():
        base = os.path.join(bundle.root, folder)
        for here, _dirs, names in os.walk(base):
            for name in names:
                relative = os.path.relpath(os.path.join(here, name), base).replace(os.sep, "/")
                if relative not in listed:
                    problems.append("%s/%s is not on the resource list" % (folder, relative))
    return problems


def check_list(bundle):
    problems = list(bundle.problems)
    elements = bundle.resource_list.get("items")
    if not isinstance(elements, list):
        return problems + ['resources.json: "items" must be an array']
    for i, element in enumerate(elements):
        where = "resources.json item %d" % i
        if not isinstance(element.get("group"), str) or element["group"] not in GROUP_ORDER:
            problems.append("%s: group must be one of %s" % (where, ", ".join(GROUP_ORDER)))
        files = element.get("files")
        kind = element.get("type", "none")
        if kind not in ("none", "params", "atlas"):
            problems.append("%s: unknown type %r (the game would skip it)" % (where, kind))
        if not isinstance(files, list) or not files or not all(isinstance(f, str) for f in files):
            problems.append("%s: files must be a non-empty array of names" % where)
        elif kind == "atlas" and len(files) < 2:
            problems.append("%s: an atlas needs a sheet and an image" % where)
    names = [item.name for item in bundle.items]
    for a in names:
        for b in names:
            if a != b and a in b:
                problems.append("resource name %s is contained in %s: look-ups of it find the wrong item"
                                % (a, b))
    return problems


def check_frames(bundle):
    problems = []
    for language, frames in bundle.frame_views():
        names = [f[0] for f in frames]
        for i, a in enumerate(names):
            for j, b in enumerate(names):
                if i != j and a in b:
                    problems.append("[%s] frame %s is contained in frame %s: look-ups of it may find the "
                                    "other" % (language, a, b))
    return problems


def _copies(bundle, kinds):
    """Every file of the items of the given kinds, in each folder holding one: (label, item, path)."""
    for item in bundle.items:
        if item.kind in kinds:
            for folder in _folders():
                path = bundle.path(folder, item.file)
                if os.path.isfile(path):
                    yield "%s/%s" % (folder, item.file), item, path


def check_images(bundle):
    problems = []
    for label, _item, path in _copies(bundle, ("image", "atlas-image")):
        size = image_size(path)
        if size is None:
            problems.append("%s: not a PNG, WebP or JPEG image" % label)
        elif not (is_power_of_two(size[0]) and is_power_of_two(size[1])):
            problems.append("%s: %dx%d is not power-of-two" % (label, size[0], size[1]))
    return problems


def _sheet_problems(where, sheet, image):
    problems = []
    frames = sheet.get("frames")
    meta = sheet.get("meta", {}).get("size", {})
    if not isinstance(frames, list):
        return ["%s: \"frames\" must be an array" % where]
    if not (isinstance(meta.get("w"), int) and isinstance(meta.get("h"), int) and meta["w"] > 0 and meta["h"] > 0):
        return ["%s: \"meta\".\"size\" needs whole, positive \"w\" and \"h\"" % where]
    if image is not None and (meta["w"], meta["h"]) != tuple(image):
        problems.append("%s: meta size %dx%d differs from its image's %dx%d" % (where, meta["w"], meta["h"],
                                                                               image[0], image[1]))
    for record in frames:
        name = record.get("filename")
        try:
            r, s, full = record["frame"], record["spriteSourceSize"], record["sourceSize"]
            rect = [int(r[k]) for k in "xywh"]
            source = [s[k] for k in "xywh"]
            sizes = [full["w"], full["h"]]
        except (KeyError, TypeError, ValueError):
            problems.append("%s: frame %r lacks frame, spriteSourceSize or sourceSize" % (where, name))
            continue
        if not isinstance(name, str) or not name:
            problems.append("%s: a frame has no filename" % where)
        if record.get("rotated"):
            problems.append("%s: frame %s is rotated; the game never rotates frames back" % (where, name))
        if source[2:] != rect[2:] or source[0] < 0 or source[1] < 0 or \
                source[0] + source[2] > sizes[0] or source[1] + source[3] > sizes[1]:
            problems.append("%s: frame %s: its kept part (spriteSourceSize) must be its frame's size and lie "
                            "inside the whole picture (sourceSize)" % (where, name))
        if bool(record.get("trimmed")) != (source != [0, 0, rect[2], rect[3]] or sizes != rect[2:]):
            problems.append("%s: frame %s: \"trimmed\" must say whether it keeps less than the whole picture"
                            % (where, name))
        if rect[0] < 0 or rect[1] < 0 or rect[0] + rect[2] > meta["w"] or rect[1] + rect[3] > meta["h"]:
            problems.append("%s: frame %s lies outside the sheet" % (where, name))
        if "pieces" in record and not _pieces_fit(record["pieces"], rect[2], rect[3]):
            problems.append("%s: frame %s: its pieces must be rectangles of whole pixels inside it, none "
                            "overlapping another" % (where, name))
    return problems


def _pieces_fit(pieces, width, height):
    """Whether a frame's "pieces" are rectangles {x, y, w, h[, opaque]} of whole pixels inside its
    width x height, apart from each other (the game would blend a pixel twice where two overlap)."""
    if not isinstance(pieces, list) or not pieces:
        return False
    boxes = []
    for piece in pieces:
        if not isinstance(piece, dict) or not isinstance(piece.get("opaque", False), bool):
            return False
        box = [piece.get(k) for k in "xywh"]
        if not all(isinstance(v, int) and not isinstance(v, bool) for v in box):
            return False
        x, y, w, h = box
        if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > width or y + h > height:
            return False
        boxes.append(box)
    return not any(a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]
                   for i, a in enumerate(boxes) for b in boxes[i + 1:])


def check_sheets(bundle):
    problems = []
    for label, item, path in _copies(bundle, ("atlas-config",)):
        with open(path, encoding="utf-8") as f:
            sheet = json.load(f)
        # The sheet's image as the game pairs it: from the same language folder, else "default".
        image_path = bundle.resolve(item.partner[:-len(":img")], label.split("/", 1)[0])
        size = image_size(image_path) if image_path else None
        problems += _sheet_problems(label, sheet, size)
    return problems


def check_sounds(bundle):
    problems = []
    for label, _item, path in _copies(bundle, ("sound",)):
        fmt = wav_format(path)
        if fmt is None:
            problems.append("%s: not a RIFF WAVE file" % label)
            continue
        channels, rate, bits, tag, size = fmt
        if (channels, rate, bits, tag) != (1, 22050, 16, 1):
            problems.append("%s: %d channel(s), %d Hz, %d bits (format %d); the game plays every sound "
                            "as mono 16-bit PCM at 22050 Hz" % (label, channels, rate, bits, tag))
        if size % 2:
            problems.append("%s: odd number of data bytes" % label)
    return problems


def _loopback(value):
    return urlparse(value).hostname in LOOPBACK


def check_params(bundle):
    problems = []
    seen = {}
    read = set()
    for item in bundle.items:
        if item.kind != "params":
            continue
        for folder in _folders():
            path = bundle.resolve(item.file, folder)
            if path is None or path in read:
                continue
            read.add(path)
            with open(path, encoding="utf-8") as f:
                values = json.load(f)
            where = os.path.relpath(path, bundle.root)
            if not isinstance(values, dict):
                problems.append("%s: a parameter file must hold a JSON object" % where)
                continue
            for key, value in values.items():
                if not isinstance(value, (bool, int, float, str)):
                    problems.append("%s: %s is not a boolean, number or string (the game drops it)" % (where, key))
                if key in SECRET_KEYS and not (isinstance(value, str) and value.startswith(PLACEHOLDER_PREFIX)):
                    problems.append("%s: %s must be a placeholder starting with %r, never a real key"
                                    % (where, key, PLACEHOLDER_PREFIX))
                if key in ADDRESS_KEYS and not (isinstance(value, str) and _loopback(value)):
                    problems.append("%s: %s must be a loopback address for local play" % (where, key))
                if folder == ROOT_FOLDER:
                    other = seen.setdefault(key.lower(), item)
                    if other is not item:
                        problems.append("%s: %s is also defined in %s; the file merged first would win"
                                        % (where, key, other.file))
    for key in BOOL_KEYS + STRING_KEYS:
        item = seen.get(key.lower())
        if item is None:
            problems.append("parameter %s is defined in no parameter file" % key)
            continue
        value = {k.lower(): v for k, v in bundle.read_json(item.file).items()}[key.lower()]
        wanted = bool if key in BOOL_KEYS else str
        if not isinstance(value, wanted):
            problems.append("parameter %s must be a JSON %s" % (key, "boolean" if wanted is bool else "string"))
        if key in PRELOAD_KEYS and item.group != "preload":
            problems.append("parameter %s is read before \"default\" is processed: it must be in a preload file"
                            % key)
    return problems


def _folder_params(bundle, folder):
    """The parameters as the game reads them in a language folder: {lower-case key: value}, the
    first file merged winning."""
    values = {}
    for item in bundle.items:
        path = bundle.resolve(item.file, folder) if item.kind == "params" else None
        if path is None:
            continue
        with open(path, encoding="utf-8") as f:
            found = json.load(f)
        if isinstance(found, dict):
            for key, value in found.items():
                values.setdefault(key.lower(), value)
    return values


def check_font_texts(bundle):
    """The words the screens draw with the small font, as each language folder's parameters give
    them: the font's characters only, and as many numbers ("%i") as the game writes in."""
    problems = []
    for folder in _folders():
        values = _folder_params(bundle, folder)
        for key, numbers in FONT_TEXT_NUMBERS.items():
            text = values.get(key)
            if not isinstance(text, str):
                continue  # check_params reports it
            where = "%s: %s" % (folder, key)
            if text.count("%i") != numbers:
                problems.append("%s: %r must write in %d number(s) as %%i" % (where, text, numbers))
            problems += _text_problems(where, text.replace("%i", "0"))
    return problems


def _skeleton_structure(where, data):
    """Structure problems of one skeleton file, or an empty list."""
    problems = []
    try:
        arm = data["armature"][0]
        slots = arm["skin"][0]["slot"]
        animations = arm["animation"]
    except (KeyError, IndexError, TypeError):
        return ["%s: needs armature[0] with skin[0].slot and animation arrays" % where], [], []
    names = []
    for slot in slots:
        try:
            display = slot["display"][0]
            names.append(slot["name"])
            if not isinstance(display["name"], str) or not isinstance(display["transform"], dict):
                raise TypeError
        except (KeyError, IndexError, TypeError):
            problems.append("%s: slot %r needs a name and a display with a name and a transform"
                            % (where, slot.get("name")))
    if len(slots) > MAX_SLOTS:
        problems.append("%s: %d slots; a movie stops growing past %d" % (where, len(slots), MAX_SLOTS))
    first = True
    for anim in animations:
        label = "%s animation %r" % (where, anim.get("name"))
        if not isinstance(anim.get("name"), str) or not isinstance(anim.get("duration"), int):
            problems.append("%s: needs a name and a whole duration" % label)
            continue
        timelines = anim.get("timeline", [])
        if [t.get("name") for t in timelines] != names:
            problems.append("%s: timelines must list every slot in slot order (timeline i drives slot node i)"
                            % label)
        for timeline in timelines:
            total = 0
            for frame in timeline.get("frame", []):
                if not isinstance(frame.get("duration"), int) or frame["duration"] < 0:
                    problems.append("%s: a key frame of %s needs a whole duration" % (label, timeline.get("name")))
                    continue
                total += frame["duration"]
                t = frame.get("transform")
                if t is not None:
                    numbers = all(isinstance(t.get(k), (int, float)) for k in POSE_KEYS)
                    if not numbers or not isinstance(frame.get("z"), int):
                        problems.append("%s: a key frame of %s needs x, y, scX, scY, skX, pX, pY and z"
                                        % (label, timeline.get("name")))
                elif not isinstance(frame.get("displayIndex"), int):
                    problems.append("%s: a key frame of %s without a transform needs a displayIndex"
                                    % (label, timeline.get("name")))
                elif first:
                    problems.append("%s: the file's first key frame needs a transform" % where)
                first = False
                ct = frame.get("colorTransform")
                if ct is not None and not isinstance(ct.get("am"), (int, float)):
                    problems.append("%s: a colorTransform of %s needs \"am\"" % (label, timeline.get("name")))
                elif ct is not None and [k for k in ct if k.lower() == "am"] != ["am"]:
                    problems.append("%s: a colorTransform of %s names its alpha twice; the game reads the first "
                                    "of %s, ignoring case" % (label, timeline.get("name"),
                                                              ", ".join(k for k in ct if k.lower() == "am")))
            if total != anim["duration"]:
                problems.append("%s: key frames of %s last %d frames, not %d" % (label, timeline.get("name"),
                                                                                 total, anim["duration"]))
    return problems, slots, animations


def check_skeletons(bundle):
    problems = []
    for item in bundle.items:
        if item.kind != "string":
            continue
        data = bundle.read_json(item.file)
        if not isinstance(data, dict) or "armature" not in data:
            continue  # not a skeleton (a missing file is reported by check_files)
        if item.group not in ("preload", "default"):
            problems.append("%s: skeletons are read once \"default\" has loaded; list it in preload or default"
                            % item.file)
        found, slots, _animations = _skeleton_structure(item.file, data)
        problems += found
        sizes = {}
        for language, frames in bundle.frame_views():
            visible = [f for f in frames if group_rank(f[1].group) <= group_rank(item.group)]
            for slot in slots:
                name = slot.get("display", [{}])[0].get("name", "")
                found = find_frame(visible, name)
                if found is None:
                    problems.append("[%s] %s: slot %s shows %s, which no sheet loaded by then holds"
                                    % (language, item.file, slot.get("name"), name))
                    continue
                size = (found[2]["sourceSize"]["w"], found[2]["sourceSize"]["h"])
                if sizes.setdefault(name, size) != size:
                    problems.append("[%s] %s: slot %s shows %s at %dx%d, not %dx%d as in default; the slot's "
                                    "pivot is the same in every language" % (language, item.file, slot.get("name"),
                                                                             name, size[0], size[1],
                                                                             *sizes[name]))
    return problems


def check_fonts(bundle):
    problems = []
    for language, frames in bundle.frame_views():
        for series, charset in FONTS.items():
            glyphs = sorted((f for f in frames if series in f[0]), key=lambda f: f[0].encode("utf-8"))
            if len(glyphs) != len(charset):
                problems.append("[%s] font %s has %d glyph frames; its characters need %d"
                                % (language, series, len(glyphs), len(charset)))
                continue
            digits = max(2, len(str(len(charset) - 1)))
            expected = ["%s_%0*d" % (series, digits, i) for i in range(len(charset))]
            if [g[0] for g in glyphs] != expected:
                problems.append("[%s] font %s: glyph frames must be named %s ... %s so that name order is "
                                "character order" % (language, series, expected[0], expected[-1]))
            for g in glyphs:
                if g[2].get("trimmed"):
                    problems.append("[%s] font %s: glyph %s is trimmed; a glyph's width is its advance"
                                    % (language, series, g[0]))
            heights = {g[2]["sourceSize"]["h"] for g in glyphs}
            if len(heights) != 1:
                problems.append("[%s] font %s: glyphs of different cell heights %s" % (language, series,
                                                                                   sorted(heights)))
    return problems


def check_manifest(bundle):
    """Every entry names its users; every name marked made must be found by the game's look-up,
    and by only one candidate."""
    path = os.path.join(bundle.root, "manifest.json")
    if not os.path.isfile(path):
        return ["manifest.json is missing"]
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)["entries"]
    problems = []
    frames = bundle.frames()
    for e in entries:
        problems += ["manifest.json: " + p for p in entry_problems(e)]
        if e["status"] != "made":
            continue
        kind, name = e["kind"], e["name"]
        if kind == "frame":
            hits = [f for f in frames if name in f[0]]
        elif kind == "sound":
            hits = [i for i in bundle.sounds() if name in i.name]
        elif kind == "movie":
            hits = [i for i in bundle.items if i.kind == "string" and e["skeleton"] in i.name]
        elif kind == "chunk":
            hits = [i for i in bundle.items if i.kind == "string" and name in i.name]
        else:
            continue
        if len(hits) != 1:
            problems.append("%s %s is found %d times; the game's look-up needs exactly one" % (kind, name, len(hits)))
        elif kind == "frame" and e.get("groups"):
            # A frame asked for in a city must come with that city's group or load before any city.
            group = hits[0][1].group
            if group not in e["groups"] and group not in ("preload", "default"):
                problems.append("frame %s is on a sheet of %s; the game asks for it in %s"
                                % (name, group, ", ".join(e["groups"])))
    return problems


def _without_comments(code):
    return _CODE_TOKENS.sub(lambda m: " " if m.group(0)[0] == "/" else m.group(0), code)


def missions_raised(source_root, pending=None):
    """The mission ids the game raises, {id: what raises it}: those its C++ sources under
    source_root pass to the mission calls, and the pending ones. Also gives the problems of the
    pending table: an id the code raises that is still listed as pending."""
    pending = PENDING_MISSION_IDS if pending is None else pending
    found = {}
    for folder, dirs, names in os.walk(source_root):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                code = _without_comments(f.read())
            for match in MISSION_CALL.finditer(code):
                found.setdefault(match.group(1), os.path.relpath(path, os.path.dirname(source_root)))
    problems = ["mission %s is raised by %s and still listed as pending in check_data.py; remove it "
                "from PENDING_MISSION_IDS" % (i, found[i]) for i in sorted(set(found) & set(pending))]
    raised = dict(pending)
    raised.update(found)
    return raised, problems


def _list_copies(bundle, file, problems):
    """{folder: parsed copy} of a list the game reads, for every folder it may read it from."""
    item = bundle.find(file, kinds=("string",))
    if item is None or item.file != file:
        problems.append("%s is not on the resource list" % file)
        return {}
    if item.group not in ("preload", "default"):
        problems.append("%s is read when the menus start: list it in preload or default" % file)
    copies = {}
    for folder in _folders():
        path = bundle.resolve(file, folder)
        if path is None:
            continue  # check_files reports it
        try:
            with open(path, encoding="utf-8") as f:
                copies[folder] = json.load(f)
        except ValueError as error:
            problems.append("%s/%s does not load: %s" % (folder, file, error))
    return copies


def _text_problems(where, text):
    if not isinstance(text, str) or not text.strip():
        return ["%s: needs a text" % where]
    problems = []
    missing = sorted(set(text) - TEXT_CHARS)
    if missing:
        problems.append("%s: %r has characters the small font lacks: %s" % (where, text, " ".join(missing)))
    if len(text) > MAX_TEXT_CHARS:
        problems.append("%s: %r is longer than %d characters" % (where, text, MAX_TEXT_CHARS))
    return problems


def _whole(value, least):
    return isinstance(value, int) and not isinstance(value, bool) and value >= least


def _entries(where, value, kind, read):
    """Checks a list's elements with read(where, element) -> (key, problems); gives (keys, problems)."""
    if not isinstance(value, list):
        return [], ["%s must hold a JSON array" % where]
    keys, problems = [], []
    for i, element in enumerate(value):
        if not isinstance(element, dict):
            problems.append("%s %s %d is not an object" % (where, kind, i))
            continue
        key, found = read("%s %s %d" % (where, kind, i), element)
        keys.append(key)
        problems += found
    ids = [k[0] for k in keys]
    for duplicate in sorted({i for i in ids if ids.count(i) > 1}, key=str):
        problems.append("%s: %s %s is listed more than once" % (where, kind, duplicate))
    return keys, problems


def _mission(where, m):
    problems = []
    if not (isinstance(m.get("id"), str) and MISSION_ID.match(m["id"])):
        problems.append("%s: the id must be lower-case letters, digits and _" % where)
    if not _whole(m.get("target"), 1):
        problems.append("%s: the target must be a whole number of at least 1" % where)
    if m.get("count") != 0 or isinstance(m.get("count"), bool):
        problems.append("%s: the count must be 0" % where)
    problems += _text_problems("%s desc" % where, m.get("desc"))
    return (m.get("id"), m.get("target")), problems


def _product(where, p):
    problems = []
    if not isinstance(p.get("id"), str) or not p["id"]:
        problems.append("%s: needs an id" % where)
    if not _whole(p.get("price"), 0):
        problems.append("%s: the price must be a whole number of at least 0" % where)
    if p.get("index") not in ITEM_NUMBERS or isinstance(p.get("index"), bool):
        problems.append("%s: the index must be an item number from 1 to 10" % where)
    if p.get("purchased") != 0 or isinstance(p.get("purchased"), bool):
        problems.append("%s: purchased must be 0" % where)
    problems += _text_problems("%s desc" % where, p.get("desc"))
    problems += _text_problems("%s name" % where, p.get("name"))
    return (p.get("id"), p.get("index"), p.get("price")), problems


def _same_in_every_copy(file, copies, read, kind):
    """Checks every copy of a list; gives the keys of the "default" copy and the problems."""
    problems = []
    listed = {}
    for folder, value in copies.items():
        listed[folder], found = _entries("%s/%s" % (folder, file), value, kind, read)
        problems += found
    base = listed.get(ROOT_FOLDER, [])
    for folder, keys in listed.items():
        if keys != base:
            problems.append("%s/%s lists other %ss (or another order) than %s/%s; every copy lists the "
                            "same ids in the same order" % (folder, file, kind, ROOT_FOLDER, file))
    return base, problems


def check_progress_lists(bundle, raised):
    """The mission list and the products, in every language; the missions against what the game
    raises ({id: what raises it})."""
    problems = []
    missions, found = _same_in_every_copy(MISSIONS_FILE, _list_copies(bundle, MISSIONS_FILE, problems),
                                          _mission, "mission")
    problems += found
    products, found = _same_in_every_copy(PRODUCTS_FILE, _list_copies(bundle, PRODUCTS_FILE, problems),
                                          _product, "product")
    problems += found
    numbers = sorted(p[1] for p in products if p[1] in ITEM_NUMBERS)
    if products and numbers != list(ITEM_NUMBERS):
        problems.append("%s must sell each item number from 1 to 10 once (it sells %s)" % (PRODUCTS_FILE, numbers))
    listed = {m[0] for m in missions}
    for mission_id in sorted(set(raised) - listed):
        problems.append("mission %s is raised by %s but %s does not list it" % (mission_id, raised[mission_id],
                                                                               MISSIONS_FILE))
    for mission_id in sorted(listed - set(raised), key=str):
        problems.append("mission %s is listed but nothing in the game raises it; the player's missions would "
                        "stop at its group" % mission_id)
    return problems


def page_words(path=PAGE_SCRIPT):
    """The leaderboard page's words by page language, as its script holds them between its marks:
    (words, or None when they cannot be read, and the problems)."""
    try:
        with open(path, encoding="utf-8") as f:
            script = f.read()
    except OSError as error:
        return None, ["the leaderboard page's script cannot be read: %s" % error]
    begin, end = script.find(WORDS_BEGIN), script.find(WORDS_END)
    if begin < 0 or end < begin:
        return None, ["%s holds no words between %s and %s" % (path, WORDS_BEGIN, WORDS_END)]
    try:
        return json.loads(script[begin + len(WORDS_BEGIN):end]), []
    except ValueError as error:
        return None, ["%s: the words between its marks are not JSON: %s" % (path, error)]


def game_names():
    """The names the game's pictures draw, by language folder: the city cards' titles, in the
    cities' order, and the title screen's ranking word."""
    return {folder: {"cities": list(ui_words.CITY_TITLES[folder]), "ranking": ui_words.text("ranking", folder)}
            for folder in ui_words.LANGUAGES}


def _page_language(bundle, folder):
    """The language of the leaderboard page a folder opens: its address's "lang", cut to two
    letters as the page does."""
    link = _folder_params(bundle, folder).get("leaderboards")
    query = parse_qs(urlparse(link).query) if isinstance(link, str) else {}
    return query.get("lang", [PAGE_LANGUAGE])[0][:2]


def _list_of(bundle, folder, file):
    """(path, entries) of the list a folder reads, the missions or the products;
    check_progress_lists reports an unreadable one."""
    path = bundle.resolve(file, folder)
    try:
        with open(path, encoding="utf-8") as f:
            entries = json.load(f)
    except (TypeError, OSError, ValueError):
        return path, []
    return path, [e for e in entries if isinstance(e, dict)] if isinstance(entries, list) else []


def _known_names(names):
    """Every name a thing goes by in some language, lower-case: {name: thing}, the thing a city's
    index, "ranking" or "fans"."""
    known = {}

    def add(name, thing):
        if isinstance(name, str) and name.strip():
            known.setdefault(name.lower(), thing)
            add(SHORT_NAMES.get(name), thing)

    for own in names["pictures"].values():
        add(own["ranking"], "ranking")
        for i, city in enumerate(own["cities"]):
            add(city, i)
    for words in names["page"].values():
        if isinstance(words, dict):
            add(words.get("heading"), "ranking")
            for i, city in enumerate(words.get("cities") if isinstance(words.get("cities"), list) else []):
                add(city, i)
    for word in sum(FAN_WORDS.values(), OTHER_FAN_WORDS):
        add(word, "fans")
    return known


def check_names(bundle, names):
    """One name for each thing within a language. The names are the ones a folder's pictures draw
    (names["pictures"], by folder; "ww" draws those of "default"): its city cards' titles and its
    title screen's ranking word; and the folder's word for the fans (FAN_WORDS). The leaderboard
    page the folder opens (names["page"], by page language) heads itself with the ranking word and
    lists the cards' titles, and neither its other texts nor the folder's missions and products
    (names and descriptions) call a city, the ranking or the fans by a name another language or
    another text of the game gives them (a city's short form, SHORT_NAMES, names it too;
    OTHER_FAN_WORDS name the fans)."""
    pictures, page = names["pictures"], names["page"]
    if page is None:
        return []  # page_words reported why
    if not isinstance(page, dict) or not isinstance(page.get(PAGE_LANGUAGE), dict):
        return ["the leaderboard page has no words in %s, which it falls back to" % PAGE_LANGUAGE]
    known = _known_names(names)
    # Longest first, so that a city's whole name is found before its short form.
    alternatives = "|".join(re.escape(n) for n in sorted(known, key=len, reverse=True))
    found_in = re.compile(r"(?<!\w)(%s)(?!\w)" % alternatives, re.IGNORECASE)
    problems, seen = [], set()
    for folder in _folders():
        own = pictures.get(folder, pictures[ROOT_FOLDER])
        language = _page_language(bundle, folder)
        words = page[language] if isinstance(page.get(language), dict) else page[PAGE_LANGUAGE]
        fans = FAN_WORDS.get(folder, FAN_WORDS[ROOT_FOLDER])
        path, missions = _list_of(bundle, folder, MISSIONS_FILE)
        products_path, products = _list_of(bundle, folder, PRODUCTS_FILE)
        if (id(own), id(words), fans, path, products_path) in seen:
            continue  # the same words as a folder already checked ("ww" and "default")
        seen.add((id(own), id(words), fans, path, products_path))
        where = "[%s]" % folder
        said = {i: "the city card says \"%s\"" % city for i, city in enumerate(own["cities"])}
        said["ranking"] = "the title screen says \"%s\"" % own["ranking"]
        said["fans"] = "the folder calls the fans \"%s\"" % fans[-1]
        allowed = {i: {city.lower(), SHORT_NAMES.get(city, city).lower()}
                   for i, city in enumerate(own["cities"])}
        allowed["ranking"] = {own["ranking"].lower()}
        allowed["fans"] = {word.lower() for word in fans}

        heading = words.get("heading")
        if not isinstance(heading, str) or heading.lower() not in allowed["ranking"]:
            problems.append("%s the page's heading %r is not the title screen's \"%s\"" % (where, heading,
                                                                                        own["ranking"]))
        cities = words.get("cities")
        if not isinstance(cities, list) or len(cities) != len(own["cities"]):
            problems.append("%s the page's cities must be the %d cities' names" % (where, len(own["cities"])))
        else:
            problems += ["%s the page's name of city %d %r is not its city card's \"%s\""
                         % (where, i + 1, name, card)
                         for i, (name, card) in enumerate(zip(cities, own["cities"])) if name != card]

        texts = [("the page's %s" % key, text) for key, text in words.items() if key not in ("heading", "cities")]
        texts += [("mission %s" % m.get("id"), m.get("desc")) for m in missions]
        texts += [("product %s %s" % (p.get("id"), key), p.get(key)) for p in products for key in ("name", "desc")]
        for label, text in texts:
            for match in found_in.finditer(text if isinstance(text, str) else ""):
                thing = known[match.group(1).lower()]
                if match.group(1).lower() not in allowed[thing]:
                    problems.append("%s %s: %r says \"%s\" where %s" % (where, label, text, match.group(1),
                                                                       said[thing]))
    return problems


CHECKS = (check_list, check_files, check_frames, check_images, check_sheets, check_sounds, check_params,
          check_font_texts, check_skeletons, check_fonts, check_manifest)


def check(root, raised=None, names=None):
    """Every problem of the bundle at root, as readable lines (empty when it is sound). raised:
    the mission ids the game raises, {id: what raises it}; by default, what missions_raised finds in
    this repository's game/ sources. names: {"pictures": the names the pictures draw, by folder,
    "page": the leaderboard page's words, by page language} (see check_names); by default, this
    repository's words (game_names) and page (page_words)."""
    try:
        bundle = Bundle(root)
    except (OSError, ValueError) as error:
        return ["resources.json cannot be read: %s" % error]
    problems = []
    if raised is None:
        raised, found = missions_raised(os.path.join(REPO, "game"))
        problems += found
    if names is None:
        page, found = page_words()
        problems += found
        names = {"pictures": game_names(), "page": page}

    def check_progress(b):
        return check_progress_lists(b, raised)

    def check_names_of_things(b):
        return check_names(b, names)

    for run in CHECKS + (check_progress, check_names_of_things):
        try:
            problems += run(bundle)
        except (OSError, ValueError, KeyError, TypeError, IndexError) as error:
            problems.append("%s stopped: %s: %s" % (run.__name__, type(error).__name__, error))
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__))), "data")
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print("check_data: %d problem(s) in %s" % (len(problems), root))
        return 1
    print("check_data: %s is sound" % root)
    return 0


if __name__ == "__main__":
    sys.exit(main())
