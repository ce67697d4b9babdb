"""Sprite-sheet packer: places named RGBA pictures on one power-of-two image and describes them
in the sheet JSON the engine reads ("frames" with "filename", "frame", "spriteSourceSize",
"sourceSize"; "meta" with the sheet "size").

Frames are never rotated. They are trimmed to their visible pixels and one transparent pixel
around them ("spriteSourceSize" is the part kept, "sourceSize" the whole picture): the game keeps
a trimmed frame at the whole picture's size and anchor and draws only the part, so transparent
borders cost nothing. Font glyphs are not trimmed: their widths are the text's advances. Each
kept part's border pixels are repeated around it (extruded) so that linear filtering never pulls
in a neighbour. A frame whose pixels and extruded border are all opaque is marked "opaque": the
game draws it without blending. A large frame may list "pieces" (rectangles of its kept part, in
its pixels, band by band of rows): the game draws only them, those marked "opaque" without
blending, so that the transparent pixels around its shape cost nothing and neither does what its
opaque inside covers.
"""
import functools
import operator
import re

from PIL import Image, ImageFilter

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


# A picture is trimmed only when that leaves out at least this share of its pixels: less costs
# the game nothing worth a frame that no longer matches its picture.
TRIM_SAVING = 0.05


def trimmed(picture):
    """The picture cut down to its visible pixels and one transparent pixel around them, and
    where that part lies in the whole picture: (part, (x, y, whole width, whole height)). Linear
    filtering reads the same zeros at the cut as it read in the whole picture, and drawing the
    part leaves every pixel the whole picture left. A picture with nothing visible, or little
    to cut, stays whole."""
    w, h = picture.size
    box = picture.getchannel("A").getbbox()
    if box is None:
        return picture, (0, 0, w, h)
    box = (max(0, box[0] - 1), max(0, box[1] - 1), min(w, box[2] + 1), min(h, box[3] + 1))
    if (box[2] - box[0]) * (box[3] - box[1]) > (1 - TRIM_SAVING) * w * h:
        return picture, (0, 0, w, h)
    return picture.crop(box), (box[0], box[1], w, h)


def parts(pictures, trim):
    """name -> (the picture or its trimmed part, (x, y, whole width, whole height))."""
    if trim:
        return {name: trimmed(picture) for name, picture in pictures.items()}
    return {name: (picture, (0, 0) + picture.size) for name, picture in pictures.items()}


def pack(pictures, trim=True):
    """pictures: dict name -> RGBA image. Returns (sheet image, frame records by name: x, y, w,
    h on the sheet, then the part's x, y in the whole picture and the whole width and height)."""
    kept = parts(pictures, trim)
    # In the order of the whole pictures, which decided what goes on which sheet (city_bundle):
    # the parts, each no larger, then fit where the whole pictures did.
    names = sorted(pictures, key=lambda n: (-pictures[n].size[1], -pictures[n].size[0], n))
    pictures = {name: part for name, (part, _) in kept.items()}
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
        frames[name] = (x + PADDING // 2 + EXTRUDE, y + PADDING // 2 + EXTRUDE, w, h) + kept[name][1]
    return sheet, frames


def _opaque(alpha, x, y, w, h):
    """Whether the frame at (x, y, w, h) and its extruded border have no pixel below alpha 255:
    linear filtering samples no further, so every pixel it draws is opaque."""
    box = (x - EXTRUDE, y - EXTRUDE, x + w + EXTRUDE, y + h + EXTRUDE)
    return alpha.crop(box).getextrema()[0] == 255


# Pieces: rows are taken in bands this high. A frame of at least PIECES_MIN_AREA pixels is cut
# when that leaves out or makes opaque at least a tile of the driver's raster (64 x 64 pixels);
# its opaque pieces are kept only when they add up to such a tile, less being worth no extra
# draw, and only runs at least PIECE_MIN_WIDTH wide are made opaque.
PIECE_BAND = 16
PIECES_MIN_AREA = 128 * 128
PIECE_GAIN = 64 * 64
PIECE_MIN_WIDTH = 32
_RUN = re.compile(rb"\xff+")


def _filter_masks(alpha):
    """Two masks of the sheet, 255 or 0 at each pixel, for what linear filtering reads around it
    (the pixel and its eight neighbours): 'inner', all of them opaque; 'touched', any of them
    not wholly transparent."""
    opaque = alpha.point(lambda v: 255 if v == 255 else 0)
    seen = alpha.point(lambda v: 255 if v > 0 else 0)
    return opaque.filter(ImageFilter.MinFilter(3)), seen.filter(ImageFilter.MaxFilter(3))


def _band_columns(mask, x, y, w, top, rows, combine):
    """The band's rows of the mask (255 or 0 a pixel) folded column by column with `combine`
    (operator.and_: 255 where every row is; operator.or_: where any row is), as w bytes."""
    data = mask.crop((x, y + top, x + w, y + top + rows)).tobytes()
    lines = (int.from_bytes(data[r * w:(r + 1) * w], "big") for r in range(rows))
    return functools.reduce(combine, lines).to_bytes(w, "big")


def _longest_run(columns):
    """(start, end) of the longest run of 255 columns; (0, 0) when there is none."""
    return max((m.span() for m in _RUN.finditer(columns)), key=lambda r: r[1] - r[0], default=(0, 0))


def _span(columns):
    """(start, end) from the first 255 column to past the last; (0, 0) when there is none."""
    runs = [m.span() for m in _RUN.finditer(columns)]
    return (runs[0][0], runs[-1][1]) if runs else (0, 0)


def _pieces(masks, x, y, w, h):
    """The pieces of the frame at (x, y, w, h) on the sheet, as [x, y, w, h, opaque] in the frame's
    own pixels, or [] when cutting it is not worth it. Band by band of PIECE_BAND rows: the span
    of columns filtering can read a visible pixel in, blended, with the longest run of 'inner'
    columns inside it opaque; the columns left and right of the span are left out, drawing
    nothing. Bands of one layout are merged."""
    if w * h < PIECES_MIN_AREA:
        return []
    inner, touched = masks
    bands = []
    for top in range(0, h, PIECE_BAND):
        rows = min(PIECE_BAND, h - top)
        seen = _span(_band_columns(touched, x, y, w, top, rows, operator.or_))
        solid = _longest_run(_band_columns(inner, x, y, w, top, rows, operator.and_))
        if solid[1] - solid[0] < PIECE_MIN_WIDTH:
            solid = (0, 0)
        layout = (seen, solid)
        if bands and bands[-1][0] == layout and bands[-1][1] + bands[-1][2] == top:
            bands[-1][2] += rows
        else:
            bands.append([layout, top, rows])
    drawn = sum((seen[1] - seen[0]) * rows for (seen, _), _, rows in bands)
    solid_area = sum((solid[1] - solid[0]) * rows for (_, solid), _, rows in bands)
    if solid_area < PIECE_GAIN:
        bands = [[(seen, (0, 0)), top, rows] for (seen, _), top, rows in bands]
        solid_area = 0
    if w * h - drawn + solid_area < PIECE_GAIN:
        return []
    pieces = []
    for (seen, solid), top, rows in bands:
        if seen[1] <= seen[0]:
            continue
        if solid[1] <= solid[0]:
            pieces.append([seen[0], top, seen[1] - seen[0], rows, False])
            continue
        for start, end, opaque in ((seen[0], solid[0], False), solid + (True,), (solid[1], seen[1], False)):
            if end > start:
                pieces.append([start, top, end - start, rows, opaque])
    return pieces


def sheet_json(image_name, sheet, frames, cut=True):
    """The sheet text: frames in name order, trimmed ones with their place in the whole picture,
    opaque ones marked, large ones cut in pieces unless told not to (see _pieces), with the
    sheet's size."""
    alpha = sheet.getchannel("A")
    masks = _filter_masks(alpha) if cut else None
    records = []
    for name in sorted(frames):
        x, y, w, h, part_x, part_y, whole_w, whole_h = frames[name]
        record = {
            "filename": name,
            "frame": {"x": x, "y": y, "w": w, "h": h},
            "rotated": False,
            "trimmed": (part_x, part_y, w, h) != (0, 0, whole_w, whole_h),
            "spriteSourceSize": {"x": part_x, "y": part_y, "w": w, "h": h},
            "sourceSize": {"w": whole_w, "h": whole_h},
        }
        if _opaque(alpha, x, y, w, h):
            record["opaque"] = True
        elif cut:
            pieces = _pieces(masks, x, y, w, h)
            if pieces:
                record["pieces"] = [dict(zip(("x", "y", "w", "h", "opaque"), piece)) for piece in pieces]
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


def write_sheet(out, json_path, image_path, pictures, trim=True):
    """Packs the pictures (trimmed and cut in pieces unless told not to) and writes the sheet text
    and image; returns the frame records."""
    sheet, frames = pack(pictures, trim)
    out.image(image_path, sheet)
    out.json(json_path, sheet_json(image_path.rsplit("/", 1)[-1], sheet, frames, cut=trim))
    return frames
