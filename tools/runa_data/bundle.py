"""Reads a data bundle the way the game does, with the standard library only.

The resource list makes one item per file (an atlas makes two, named "<sheet>:str" and
"<image>:img"); a file is looked up in the language folder first, then in "default"; groups load
in the order preload, default, then the city groups; after each group the items are processed
from the last made to the first, which is the order in which sheets register their frames.
Frames, sounds and resource texts are found by any part of their name, the latest one winning.
"""
import json
import os
import struct

LANGUAGES = ("ww", "pt", "es")
ROOT_FOLDER = "default"
GROUP_ORDER = ("preload", "default", "game_rio", "game_sp", "game_brasilia", "game_manaus")
IMAGE_EXTENSIONS = (".png", ".webp", ".pvrtc")
ATLAS_IMAGE_EXTENSIONS = (".png", ".webp", ".jpg", ".jpeg", ".pvr", ".pvrtc")


class Item:
    def __init__(self, name, kind, group, file, partner=""):
        self.name = name
        self.kind = kind
        self.group = group
        self.file = file
        self.partner = partner


def group_rank(group):
    return GROUP_ORDER.index(group) if group in GROUP_ORDER else len(GROUP_ORDER)


class Bundle:
    def __init__(self, root):
        self.root = root
        self.problems = []
        self.items = []
        with open(self.path(ROOT_FOLDER, "resources.json"), encoding="utf-8") as f:
            self.resource_list = json.load(f)
        for element in self.resource_list.get("items", []):
            self._add(element)

    # Files.

    def path(self, folder, file):
        return os.path.join(self.root, folder, *file.split("/"))

    def resolve(self, file, language):
        """The path the game reads for a file in a language, or None when neither folder has it."""
        for folder in (language, ROOT_FOLDER):
            p = self.path(folder, file)
            if os.path.isfile(p):
                return p
        return None

    def read_json(self, file, language=ROOT_FOLDER):
        """The parsed file as the game reads it in a language, or None when it does not exist."""
        p = self.resolve(file, language)
        if p is None:
            return None
        with open(p, encoding="utf-8") as f:
            return json.load(f)

    # The item list.

    def find(self, text, kinds=None):
        """The item the game finds for a text: the last made whose name contains it."""
        for item in reversed(self.items):
            if text in item.name and (kinds is None or item.kind in kinds):
                return item
        return None

    def _add(self, element):
        kind = element.get("type", "none")
        group = element.get("group")
        files = element.get("files", [])
        if kind not in ("none", "params", "atlas") or not files:
            return
        first = files[0]
        if any(first in item.name for item in self.items):
            self.problems.append("resource entry %s is dropped: an earlier entry's name contains it" % first)
            return
        if kind == "params":
            self.items.append(Item(first, "params", group, first))
        elif kind == "atlas":
            image = files[1]
            self.items.append(Item(image + ":img", "atlas-image", group, image, first + ":str"))
            self.items.append(Item(first + ":str", "atlas-config", group, first, image + ":img"))
        else:
            ext = first[first.rfind("."):] if "." in first else ""
            kinds = {".png": "image", ".webp": "image", ".pvrtc": "image", ".json": "string", ".wav": "sound"}
            if ext not in kinds:
                self.problems.append("resource entry %s has an extension the game does not load" % first)
                return
            self.items.append(Item(first, kinds[ext], group, first))

    def processing_order(self):
        """Items in the order the game processes them: by group, each group last item first."""
        out = []
        for group in sorted({i.group for i in self.items}, key=group_rank):
            out.extend(reversed([i for i in self.items if i.group == group]))
        return out

    # Derived content, read from the "default" folder (or a language folder when given).

    def frames(self, language=ROOT_FOLDER):
        """Every frame in registration order: (name, sheet item, frame record)."""
        out = []
        for item in self.processing_order():
            if item.kind == "atlas-config":
                sheet = self.read_json(item.file, language) or {}
                for record in sheet.get("frames", []):
                    out.append((record.get("filename", ""), item, record))
        return out

    def frame_views(self):
        """The distinct sets of frames a player can meet: "default", plus every language whose
        folder holds a sheet of its own."""
        views = [(ROOT_FOLDER, self.frames())]
        for language in LANGUAGES:
            own = any(item.kind == "atlas-config" and os.path.isfile(self.path(language, item.file))
                      for item in self.items)
            if own:
                views.append((language, self.frames(language)))
        return views

    def sounds(self):
        return [i for i in self.items if i.kind == "sound"]

    def skeleton_items(self):
        return [i for i in self.items if i.kind == "string" and "skeleton" in i.file]


def find_frame(frames, text):
    for name, item, record in reversed(frames):
        if text in name:
            return name, item, record
    return None


# File headers.

def image_size(path):
    """(width, height) of a PNG, WebP or JPEG file, or None when the header is not understood."""
    with open(path, "rb") as f:
        head = f.read(64)
        if head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR":
            return struct.unpack(">II", head[16:24])
        if head[:4] == b"RIFF" and head[8:12] == b"WEBP":
            chunk = head[12:16]
            if chunk == b"VP8L":
                bits = struct.unpack("<I", head[21:25])[0]
                return (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1
            if chunk == b"VP8X":
                w = int.from_bytes(head[24:27], "little") + 1
                h = int.from_bytes(head[27:30], "little") + 1
                return w, h
            if chunk == b"VP8 ":
                w, h = struct.unpack("<HH", head[26:30])
                return w & 0x3FFF, h & 0x3FFF
        if head[:2] == b"\xff\xd8":
            f.seek(2)
            while True:
                marker = f.read(2)
                if len(marker) < 2 or marker[0] != 0xFF:
                    return None
                length = struct.unpack(">H", f.read(2))[0]
                if marker[1] in (0xC0, 0xC1, 0xC2):
                    f.read(1)
                    h, w = struct.unpack(">HH", f.read(4))
                    return w, h
                f.seek(length - 2, 1)
    return None


def wav_format(path):
    """(channels, sample rate, bits per sample, format tag, data bytes) of a RIFF WAVE file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return None
    pos, fmt, size = 12, None, None
    while pos + 8 <= len(data):
        chunk, length = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        if chunk == b"fmt ":
            tag, channels, rate, _bps, _align, bits = struct.unpack("<HHIIHH", data[pos + 8:pos + 24])
            fmt = (channels, rate, bits, tag)
        elif chunk == b"data":
            size = length
        pos += 8 + length + (length & 1)
    if fmt is None or size is None:
        return None
    return fmt + (size,)
