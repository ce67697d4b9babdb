"""Sprite-sheet packer: places named RGBA pictures on one power-of-two image and describes them
in the sheet JSON the engine reads ("frames" with "filename", "frame", "spriteSourceSize",
"sourceSize"; "meta" with the sheet "size").

Frames are never rotated or trimmed: sprites and skeleton slots draw a frame at its source size
anchored by its own pivot, so a trimmed offset would be lost. Each picture's border pixels are
repeated around it (extruded) so that linear filtering never pulls in a neighbour. A frame whose
pixels and extruded border are all opaque is marked "opaque": the game draws it without blending.
"""
from PIL import Image

PADDING = 2
EXTRUDE = 1
MAX_SIZE = 2048


def _extruded(picture):
    w, h = picture.size
    out = Image.new("RGBA", (w + 2 * EXTRUDE, h + 2 * EXTRUDE), (0, 0, 0, 0))
    out.paste(picture, (EXTRUDE, EXTRUDE))
    for i in range(EXTRUDE):
        out.paste(picture.crop((0, 0, w, 1)), (EXTRUDE, i))
        out.paste(picture.crop((0, h - 1, w, h)), (EXTRUDE, EXTRUDE + h + i))
    left = out.crop((EXTRUDE, 0, EXTRUDE + 1, h + 2 * EXTRUDE))
    right = out.crop((EXTRUDE + w - 1, 0, EXTRUDE + w, h + 2 * EXTRUDE))
    for i in range(EXTRUDE):
        out.paste(left, (i, 0))
        out.paste(right, (EXTRUDE + w + i, 0))
    return out


def _shelf_pack(sizes, width, height):
    """Places boxes (w, h) left to right on shelves; returns positions or None when they overflow."""
    positions = []
    x = y = shelf = 0
    for w, h in sizes:
        if w > width:
            return None
        if x + w > width:
            y += shelf
            x = shelf = 0
        if y + h > height:
            return None
        positions.append((x, y))
        x += w
        shelf = max(shelf, h)
    return positions


def _candidate_sizes():
    sizes = []
    side = 32
    while side <= MAX_SIZE:
        sizes.append((side, side))
        if side * 2 <= MAX_SIZE:
            sizes.append((side * 2, side))
            sizes.append((side, side * 2))
        side *= 2
    return sorted(sizes, key=lambda s: (s[0] * s[1], s[0]))


def pack(pictures):
    """pictures: dict name -> RGBA image. Returns (sheet image, list of frame records)."""
    names = sorted(pictures, key=lambda n: (-pictures[n].size[1], -pictures[n].size[0], n))
    cell = 2 * EXTRUDE + PADDING
    sizes = [(pictures[n].size[0] + cell, pictures[n].size[1] + cell) for n in names]
    for width, height in _candidate_sizes():
        positions = _shelf_pack(sizes, width, height)
        if positions is not None:
            break
    else:
        raise ValueError("pictures do not fit on a %d sheet" % MAX_SIZE)
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    frames = {}
    for name, (x, y) in zip(names, positions):
        picture = pictures[name]
        sheet.paste(_extruded(picture), (x + PADDING // 2, y + PADDING // 2))
        w, h = picture.size
        frames[name] = (x + PADDING // 2 + EXTRUDE, y + PADDING // 2 + EXTRUDE, w, h)
    return sheet, frames


def _opaque(alpha, x, y, w, h):
    """Whether the frame at (x, y, w, h) and its extruded border have no pixel below alpha 255:
    linear filtering samples no further, so every pixel it draws is opaque."""
    box = (x - EXTRUDE, y - EXTRUDE, x + w + EXTRUDE, y + h + EXTRUDE)
    return alpha.crop(box).getextrema()[0] == 255


def sheet_json(image_name, sheet, frames):
    """The sheet text: frames in name order, untrimmed, opaque ones marked, with the sheet's
    size."""
    alpha = sheet.getchannel("A")
    records = []
    for name in sorted(frames):
        x, y, w, h = frames[name]
        record = {
            "filename": name,
            "frame": {"x": x, "y": y, "w": w, "h": h},
            "rotated": False,
            "trimmed": False,
            "spriteSourceSize": {"x": 0, "y": 0, "w": w, "h": h},
            "sourceSize": {"w": w, "h": h},
        }
        if _opaque(alpha, x, y, w, h):
            record["opaque"] = True
        records.append(record)
    return {
        "frames": records,
        "meta": {
            "app": "runa tools/build_data.py",
            "image": image_name,
            "format": "RGBA8888",
            "size": {"w": sheet.size[0], "h": sheet.size[1]},
        },
    }


def write_sheet(out, json_path, image_path, pictures):
    """Packs the pictures and writes the sheet text and image; returns the frame records."""
    sheet, frames = pack(pictures)
    out.image(image_path, sheet)
    out.json(json_path, sheet_json(image_path.rsplit("/", 1)[-1], sheet, frames))
    return frames
