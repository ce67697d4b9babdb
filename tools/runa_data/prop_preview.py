"""The preview of the street's things (docs/previews/props.png), drawn from the built sheets and
skeleton files the way the engine draws them.

First every thing at rest on each city's street, to see what reads at a glance against which
ground; then each animation at a few moments, each row on one city's ground in turn.
"""
import os

from PIL import Image

from . import preview, prop_bundle, prop_scenes
from .palette import SHARED

MOMENTS = 6
FEWEST = 4  # moments a row shows before it wraps
GAP = 8
COLUMN = 1100
WIDTH = 2 * COLUMN + 30
STREET = 40  # how much of the street shows below the line things stand on


class Library:
    """The built files the previews draw from: frames of the prop and font sheets, and every
    prop movie's skeleton by movie name."""

    def __init__(self, folder):
        self.frames = preview.Frames()
        for sheet in (("sheets/fonts.json", "sheets/fonts.png"), prop_bundle.THING_SHEET,
                      prop_bundle.GROUND_SHEET):
            json_path = os.path.join(folder, sheet[0])
            if os.path.exists(json_path):
                self.frames.read_sheet(json_path, os.path.join(folder, sheet[1]))
        self.movies = {}
        for name, resource, _make in prop_bundle.movies():
            path = os.path.join(folder, prop_bundle.SKELETON_FOLDER, resource + ".json")
            self.movies[name] = preview.Skeleton(path, self.frames)

    def label(self, canvas, text, origin, align=0):
        series, charset, spacing, space = preview.SMALL
        return preview.draw_label(canvas, self.frames, series, charset, text, origin, spacing, space, align)


def _sky(width, height):
    return Image.new("RGBA", (width, height), tuple(SHARED["sky"]) + (255,))


def glance(library, scenes):
    """Every thing at rest on each city's street, in as many lines as they need."""
    shown = [(scene, scene.rest()) for scene in scenes if scene.glance]
    lines, line, x = [], [], 24
    for scene, moment in shown:
        box = scene.bounds(library, moment)
        width = box[2] - box[0] + 22
        if line and x + width > WIDTH - 10:
            lines.append(line)
            line, x = [], 24
        line.append((scene, moment, x - box[0], box[1] + scene.lift))
        x += width
    lines.append(line)
    # Each line as tall as its tallest thing, with room for the city's name on the first.
    heights = [int(-min(item[3] for item in line)) + STREET + (44 if i == 0 else 16) for i, line in enumerate(lines)]
    strips = []
    for city in prop_scenes.CITIES:
        canvas = _sky(WIDTH, sum(heights))
        bottom = 0
        for line, height in zip(lines, heights):
            bottom += height
            ground = bottom - STREET
            prop_scenes.street(library, canvas, city, ground, bottom)
            for scene, moment, x, _top in line:
                scene.draw(library, canvas, (x, ground + scene.lift), moment, city)
        library.label(canvas, prop_scenes.CITY_TITLES[city], (20, 24))
        strips.append(canvas)
    return strips


def rows(library, scenes):
    """Each animation of each thing at a few moments, on the cities' grounds in turn; moments that
    do not fit across go on to another line."""
    out = []
    for scene in scenes:
        for index, (title, moments) in enumerate(scene.animations(library, MOMENTS)):
            city = getattr(scene, "city", None) or prop_scenes.CITIES[len(out) % len(prop_scenes.CITIES)]
            boxes = [scene.bounds(library, m) for m in moments]
            cell = max(b[2] - b[0] for b in boxes) + 12
            per_row = max(1, int((COLUMN - 20) // cell))
            if FEWEST <= per_row < len(moments):
                # Fewer moments rather than a second line; the first and the last are kept.
                moments = scene.animations(library, per_row)[index][1]
                boxes = [scene.bounds(library, m) for m in moments]
            left = min(b[0] for b in boxes)
            top = min(b[1] for b in boxes)
            bottom = max(max(b[3] for b in boxes), 0)
            lines = -(-len(moments) // per_row)
            band = int(bottom - top) + 12 + (STREET if scene.stands else 0)
            canvas = _sky(COLUMN, 36 + lines * band)
            for row in range(lines):
                line = 42 + row * band - top
                if scene.stands:
                    prop_scenes.street(library, canvas, city, int(line), int(line) + STREET)
                for i, moment in enumerate(moments[row * per_row:(row + 1) * per_row]):
                    scene.draw(library, canvas, (20 + i * cell - left, line), moment, city)
            library.label(canvas, "%s  %s" % (scene.title, title.replace("_", " ")), (14, 22))
            out.append(canvas)
    return out


def _stack(strips, rows_):
    """The glance strips across the top, then the rows in two columns of about equal height."""
    total = sum(r.size[1] + GAP for r in rows_)
    split, height = len(rows_), 0
    for i, r in enumerate(rows_):
        if height >= total / 2:
            split = i
            break
        height += r.size[1] + GAP
    columns = (rows_[:split], rows_[split:])
    top = sum(s.size[1] + GAP for s in strips)
    body = max(sum(r.size[1] + GAP for r in c) for c in columns)
    sheet = Image.new("RGBA", (WIDTH, top + body), (255, 255, 255, 255))
    y = 0
    for s in strips:
        sheet.alpha_composite(s, (0, y))
        y += s.size[1] + GAP
    for column, x in zip(columns, (0, COLUMN + 30)):
        yy = y
        for r in column:
            sheet.alpha_composite(r, (x, yy))
            yy += r.size[1] + GAP
    return sheet


def sheet(folder):
    library = Library(folder)
    scenes = prop_scenes.scenes()
    return _stack(glance(library, scenes), rows(library, scenes))
