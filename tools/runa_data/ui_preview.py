"""Pictures of the screens, composed from the built files the way the game builds each screen.

A screen is a small tree of nodes: sprites, text labels, and movies whose slot node i is posed by
timeline i of the current animation, as the engine does (a node turns, then scales, then moves,
and its frame is drawn at its source size anchored at minus the slot's pivot). The game hangs its
buttons, labels, lists and characters under slot nodes by index; the composition here hangs the
same things at the same places, so the pictures show what the screen code will show.
"""
import math

from PIL import Image

from .preview import SMALL, Frames, Skeleton, label_layout, slot_pose
from .skeleton import Affine

ROW_GAP = 12


class Node:
    """A scene node: a picture anchored at minus pivot (or none), a pose and children."""

    def __init__(self, picture=None, pivot=(0.0, 0.0), x=0.0, y=0.0, sx=1.0, sy=1.0, rot=0.0, alpha=1.0,
                 children=None):
        self.picture = picture
        self.pivot = pivot
        self.x, self.y, self.sx, self.sy, self.rot, self.alpha = x, y, sx, sy, rot, alpha
        self.children = list(children or [])

    def add(self, child):
        self.children.append(child)
        return child

    def matrix(self):
        return Affine.translate(self.x, self.y) * Affine.scale(self.sx, self.sy) * Affine(
            math.cos(self.rot), math.sin(self.rot), -math.sin(self.rot), math.cos(self.rot))


def sprite(frames, name, x=0.0, y=0.0, centred=True, **pose):
    record = frames.find(name)
    if record is None:
        raise KeyError("no frame for %s" % name)
    picture = record[1]
    pivot = (picture.size[0] / 2.0, picture.size[1] / 2.0) if centred else (0.0, 0.0)
    return Node(picture, pivot, x, y, **pose)


def stretched(frames, name, width, height, x, y, alpha=1.0):
    """A sprite whose frame box is resized (the backdrops and veils), centred."""
    picture = frames.find(name)[1].resize((max(1, int(round(width))), max(1, int(round(height)))),
                                          Image.BILINEAR)
    return Node(picture, (picture.size[0] / 2.0, picture.size[1] / 2.0), x, y, alpha=alpha)


def paint(canvas, picture, m, alpha):
    """Draws picture with pixel (u, v) at m.apply(u, v)."""
    a, b, c, d, e, f = m.m
    w, h = picture.size
    corners = [m.apply(u, t) for u, t in ((0, 0), (w, 0), (w, h), (0, h))]
    left = max(0, int(math.floor(min(p[0] for p in corners))) - 1)
    top = max(0, int(math.floor(min(p[1] for p in corners))) - 1)
    right = min(canvas.size[0], int(math.ceil(max(p[0] for p in corners))) + 1)
    bottom = min(canvas.size[1], int(math.ceil(max(p[1] for p in corners))) + 1)
    det = a * d - b * c
    if right <= left or bottom <= top or abs(det) < 1e-9:
        return
    e, f = e - left, f - top
    inverse = (d / det, -c / det, (c * f - d * e) / det, -b / det, a / det, (b * e - a * f) / det)
    layer = picture.convert("RGBa").transform((right - left, bottom - top), Image.AFFINE, inverse,
                                              resample=Image.BILINEAR).convert("RGBA")
    if alpha < 0.999:
        layer.putalpha(layer.getchannel("A").point(lambda value: int(value * alpha)))
    canvas.alpha_composite(layer, (left, top))


def render(canvas, node, parent=None, alpha=1.0):
    m = (parent or Affine()) * node.matrix()
    a = alpha * node.alpha
    if a < 0.01:
        return
    if node.picture is not None:
        paint(canvas, node.picture, m * Affine.translate(-node.pivot[0], -node.pivot[1]), a)
    for child in node.children:
        render(canvas, child, m, a)


# Text labels, laid out as the engine's labels are.

def font(frames, series):
    if series == "font_small":
        return SMALL
    glyphs = frames.matching(series)
    return (series, "0123456789", -0.1 * glyphs[0][1].size[0], float(glyphs[1][1].size[0]))


def label(frames, series, text, x=0.0, y=0.0, scale=1.0, align=0, alpha=1.0):
    """A text label node: align 0 left, 1 centre, 2 right; the line is centred on the cell."""
    name, charset, spacing, space = font(frames, series)
    placed, _total = label_layout(frames, name, charset, text, spacing, space, align)
    node = Node(x=x, y=y, sx=scale, sy=scale, alpha=alpha)
    for picture, gx, gy in placed:
        node.add(Node(picture, (0.0, 0.0), gx, gy))
    return node


# Movies.

class Movie(Skeleton):
    """A skeleton file read for posing whole screens: every slot node is kept, hidden or not, so
    that what the game hangs on slot i can be hung on node i."""

    def node(self, animation, time=None, fx=1.0, fy=1.0, **pose):
        """The movie's root node with one child per slot node, posed at a time (the end pose by
        default); position factors fx, fy multiply the slots' positions. Hidden slots get alpha 0."""
        duration, timelines = self.animations[animation]
        time = duration - 1 if time is None else time
        root = Node(**pose)
        root.slots = []
        for name, keys in timelines:
            x, y, sx, sy, rot, alpha, shown = slot_pose(keys, time)
            record, px, py = self.displays.get(name, (None, 0.0, 0.0))
            picture = record[1] if record is not None else None
            visible = shown and picture is not None
            slot = Node(picture, (px, py), x * fx, y * fy, sx, sy, math.radians(rot), alpha if visible else 0.0)
            root.slots.append(slot)
            root.add(slot)
        return root


def canvas(width, height, colour=(155, 230, 240, 255)):
    return Image.new("RGBA", (int(width), int(height)), colour)


def sheet(panels, columns, scale=0.5, gap=ROW_GAP, background=(255, 255, 255, 255)):
    """Panels (pictures, or None for an empty cell) laid out in rows, each reduced by scale."""
    small = [(p.resize((int(p.size[0] * scale), int(p.size[1] * scale)), Image.LANCZOS) if scale != 1.0 else p)
             if p else None for p in panels]
    rows = [small[i:i + columns] for i in range(0, len(small), columns)]
    cell_w = max(p.size[0] for p in small if p)
    cell_h = max(p.size[1] for p in small if p)
    out = Image.new("RGBA", (columns * (cell_w + gap) - gap, len(rows) * (cell_h + gap) - gap), background)
    for r, row in enumerate(rows):
        for c, p in enumerate(row):
            if p is not None:
                out.alpha_composite(p, (c * (cell_w + gap), r * (cell_h + gap)))
    return out


