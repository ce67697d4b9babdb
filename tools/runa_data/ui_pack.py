"""Packing the screens' sheets tightly: the screens carry a few very wide pictures (backdrops,
bands, panels) beside many small ones, which shelves waste room around, and every texel of a
sheet is decoded and uploaded when "default" loads. Pictures are placed by maximal free
rectangles (best short side fit) and written exactly as the shared packer writes its sheets:
trimmed, unrotated, each kept part's border extruded.
"""
import io

from PIL import Image

from . import packer


def _place(sizes, width, height, skip=False):
    """Positions for boxes (w, h) in the given order, or None when one does not fit; with skip, a
    box that does not fit gets no position (None) and the others go on."""
    free = [(0, 0, width, height)]
    positions = []
    for w, h in sizes:
        best = None
        for fx, fy, fw, fh in free:
            if w <= fw and h <= fh:
                score = (min(fw - w, fh - h), max(fw - w, fh - h))
                if best is None or score < best[0]:
                    best = (score, fx, fy)
        if best is None:
            if not skip:
                return None
            positions.append(None)
            continue
        _score, x, y = best
        positions.append((x, y))
        placed = (x, y, w, h)
        split = []
        for rect in free:
            split.extend(_subtract(rect, placed))
        free = [r for i, r in enumerate(split)
                if not any(j != i and _contains(o, r) and (o != r or j < i) for j, o in enumerate(split))]
    return positions


def _subtract(rect, used):
    fx, fy, fw, fh = rect
    ux, uy, uw, uh = used
    if ux >= fx + fw or ux + uw <= fx or uy >= fy + fh or uy + uh <= fy:
        return [rect]
    out = []
    if ux > fx:
        out.append((fx, fy, ux - fx, fh))
    if ux + uw < fx + fw:
        out.append((ux + uw, fy, fx + fw - ux - uw, fh))
    if uy > fy:
        out.append((fx, fy, fw, uy - fy))
    if uy + uh < fy + fh:
        out.append((fx, uy + uh, fw, fy + fh - uy - uh))
    return out


def _contains(outer, inner):
    ox, oy, ow, oh = outer
    ix, iy, iw, ih = inner
    return ox <= ix and oy <= iy and ix + iw <= ox + ow and iy + ih <= oy + oh


def _order(pictures, placed=None):
    """The names, largest first, and the cells of `placed` (the pictures themselves by default) in
    that order."""
    placed = placed or pictures
    names = sorted(pictures, key=lambda n: (-max(pictures[n].size), -min(pictures[n].size), n))
    cell = 2 * packer.EXTRUDE + packer.PADDING
    return names, [(placed[n].size[0] + cell, placed[n].size[1] + cell) for n in names]


def split(pictures, width=packer.MAX_SIZE, height=packer.MAX_SIZE):
    """Divides pictures between a full first sheet of the given size and the rest: (first, rest),
    each a dict. The biggest pictures are placed first; whatever no longer fits goes on."""
    names, sizes = _order(pictures)
    positions = _place(sizes, width, height, skip=True)
    first = {n: pictures[n] for n, at in zip(names, positions) if at is not None}
    rest = {n: pictures[n] for n, at in zip(names, positions) if at is None}
    return first, rest


def pack(pictures):
    """pictures: dict name -> RGBA image. Returns (sheet image, frame records by name), the
    pictures trimmed as packer.pack trims them."""
    kept = packer.parts(pictures, True)
    # In the order of the whole pictures, which decided what goes on which sheet (split).
    parts = {name: part for name, (part, _) in kept.items()}
    names, sizes = _order(pictures, parts)
    pictures = parts
    for width, height in packer._candidate_sizes():
        positions = _place(sizes, width, height)
        if positions is not None:
            break
    else:
        raise ValueError("pictures do not fit on a %d sheet" % packer.MAX_SIZE)
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    frames = {}
    for name, (x, y) in zip(names, positions):
        picture = pictures[name]
        sheet.paste(packer._extruded(picture), (x + packer.PADDING // 2, y + packer.PADDING // 2))
        w, h = picture.size
        frames[name] = (x + packer.PADDING // 2 + packer.EXTRUDE, y + packer.PADDING // 2 + packer.EXTRUDE, w,
                        h) + kept[name][1]
    return sheet, frames


def webp_bytes(image):
    """A sheet as lossless WebP, encoded quickly: the game decodes WebP sheets much faster than
    PNG ones, and the build stays short."""
    buffer = io.BytesIO()
    image.save(buffer, format="WEBP", lossless=True, quality=50, method=0)
    return buffer.getvalue()


def write_sheet(out, json_path, image_path, pictures):
    """Packs the pictures and writes the sheet text and image (PNG, or WebP for a ".webp" name);
    returns the frame records."""
    sheet, frames = pack(pictures)
    if image_path.endswith(".webp"):
        out.write(image_path, webp_bytes(sheet))
    else:
        out.image(image_path, sheet)
    out.json(json_path, packer.sheet_json(image_path.rsplit("/", 1)[-1], sheet, frames))
    return frames
