"""The bundle's manifest: every name the game asks for, with its status in the built bundle.

The list of names (tools/manifest_names.json) is compiled by hand from the game's design: each
entry says in "used_by" which modules and screens of the game use the name, so that whoever
renames or redraws something knows what to look at. This module looks each one up in a built
bundle the way the game would and writes data/manifest.json: "made" when the bundle provides it,
"missing" when a later piece of work still has to.
"""
import json

from .bundle import ROOT_FOLDER, Bundle, find_frame

# The members an entry of the name list may carry; "status" and "where" are added when it is
# evaluated. Anything else is a typo or a member nobody reads.
NAME_MEMBERS = {"kind", "name", "used_by", "note", "type", "frames", "charset", "skeleton", "animations",
                "group", "groups"}
ENTRY_MEMBERS = NAME_MEMBERS | {"status", "where"}


def entry_problems(entry, members=ENTRY_MEMBERS):
    """What is wrong with one entry of the names or the manifest, as readable lines."""
    label = "%s %s" % (entry.get("kind", "?"), entry.get("name", "?"))
    problems = []
    used_by = entry.get("used_by")
    if (not isinstance(used_by, list) or not used_by
            or not all(isinstance(u, str) and u.strip() for u in used_by)):
        problems.append("%s: \"used_by\" must list the modules or screens that use it" % label)
    unknown = sorted(set(entry) - members)
    if unknown:
        problems.append("%s: unknown member(s) %s" % (label, ", ".join(unknown)))
    return problems


def _param_values(bundle):
    values = {}
    for item in bundle.items:
        if item.kind == "params":
            for key, value in bundle.read_json(item.file).items():
                values.setdefault(key.lower(), (value, item))
    return values


def _skeleton(bundle, resource, cache):
    item = bundle.find(resource, kinds=("string",))
    if item is None:
        return None, None
    if item.file not in cache:
        cache[item.file] = bundle.read_json(item.file)
    return item, cache[item.file]


def _animations(data):
    return {a.get("name") for a in data["armature"][0].get("animation", [])}


def evaluate(root, names):
    """names: the parsed manifest_names.json. Returns the manifest dictionary."""
    bundle = Bundle(root)
    frames = bundle.frames()
    params = _param_values(bundle)
    groups = {i.group for i in bundle.items}
    skeletons = {}
    entries = []
    for wanted in names["names"]:
        entry = dict(wanted)
        kind, name = wanted["kind"], wanted["name"]
        where = None
        if kind == "file":
            if name == "resources.json":
                where = ROOT_FOLDER + "/resources.json"
            else:
                item = bundle.find(name)
                where = item.file if item else None
        elif kind == "group":
            where = "resources.json" if name in groups else None
        elif kind == "param":
            found = params.get(name.lower())
            if found is not None:
                ok = isinstance(found[0], bool) if wanted["type"] == "bool" else isinstance(found[0], str)
                where = found[1].file if ok else None
        elif kind == "font":
            glyphs = [f for f in frames if wanted["frames"] in f[0]]
            if glyphs and len(glyphs) == len(wanted["charset"]):
                where = glyphs[0][1].file
        elif kind == "frame":
            found = find_frame(frames, name)
            where = found[1].file if found else None
        elif kind == "sound":
            item = bundle.find(name, kinds=("sound",))
            where = item.file if item else None
        elif kind == "movie":
            item, data = _skeleton(bundle, wanted["skeleton"], skeletons)
            if item is not None:
                have = _animations(data)
                entry["animations"] = {a: ("made" if a in have else "missing") for a in wanted["animations"]}
                where = item.file
            else:
                entry["animations"] = {a: "missing" for a in wanted["animations"]}
        elif kind == "chunk":
            item = bundle.find(name, kinds=("string",))
            where = item.file if item else None
        entry["status"] = "made" if where else "missing"
        if where:
            entry["where"] = where
        entries.append(entry)
    return {"about": names["about"], "summary": summarise(entries), "entries": entries}


def summarise(entries):
    summary = {}
    for e in entries:
        counts = summary.setdefault(e["kind"], {"made": 0, "missing": 0})
        counts[e["status"]] += 1
        if e["kind"] == "movie":
            anims = summary.setdefault("animation", {"made": 0, "missing": 0})
            for status in e["animations"].values():
                anims[status] += 1
    total = {"made": 0, "missing": 0}
    for kind, counts in summary.items():
        if kind != "animation":
            total["made"] += counts["made"]
            total["missing"] += counts["missing"]
    summary["all names"] = total
    return summary


def load_names(path):
    """The name list; a malformed entry stops the build with every problem listed."""
    with open(path, encoding="utf-8") as f:
        names = json.load(f)
    problems = [p for e in names["names"] for p in entry_problems(e, NAME_MEMBERS)]
    if problems:
        raise ValueError("%s:\n%s" % (path, "\n".join(problems)))
    return names

