"""Vector drawing in the game's style: flat fills with bold ink outlines, drawn with cairo at
design resolution (one pixel per design unit) and returned as straight-alpha RGBA pictures.

A picture is drawn in its own coordinates around a pivot at (0, 0); `render` sizes the surface
from the drawing's bounds and reports where the pivot lies in the picture, which is what a
skeleton slot's display needs.
"""
import math

import cairo
from PIL import Image

from .palette import SHARED, rgb

OUTLINE = 4.0  # ink outline width in design units for characters and props


def to_image(surface):
    """Cairo's premultiplied BGRA surface as a straight-alpha RGBA image."""
    surface.flush()
    w, h = surface.get_width(), surface.get_height()
    data = bytes(surface.get_data())
    image = Image.frombuffer("RGBA", (w, h), data, "raw", "BGRa", surface.get_stride(), 1)
    image = image.copy()
    # Fully transparent pixels carry no colour; zero them so the files compress the same way
    # whatever cairo left there.
    alpha = image.getchannel("A")
    clear = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    return Image.composite(image, clear, alpha.point(lambda a: 255 if a else 0))


def render(draw, bounds, margin=2):
    """Draws draw(ctx) into a picture covering bounds (x0, y0, x1, y1) plus a margin.

    Returns (image, (pivot x, pivot y)): where the drawing's (0, 0) lies in the picture.
    """
    x0, y0, x1, y1 = bounds
    left = math.floor(x0) - margin
    top = math.floor(y0) - margin
    width = math.ceil(x1) + margin - left
    height = math.ceil(y1) + margin - top
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_GRAY)
    ctx.translate(-left, -top)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    draw(ctx)
    return to_image(surface), (-left, -top)


def render_fixed(draw, width, height):
    """Draws into a picture of a fixed size with the origin at its top-left corner."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_GRAY)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    draw(ctx)
    return to_image(surface)


# Path builders: each starts a new sub-path and leaves it on the context.

def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def capsule(ctx, x0, y0, x1, y1, r0, r1=None):
    """A tapered stadium from (x0, y0) with radius r0 to (x1, y1) with radius r1."""
    r1 = r0 if r1 is None else r1
    angle = math.atan2(y1 - y0, x1 - x0)
    ctx.new_sub_path()
    ctx.arc(x1, y1, r1, angle - math.pi / 2, angle + math.pi / 2)
    ctx.arc(x0, y0, r0, angle + math.pi / 2, angle + 3 * math.pi / 2)
    ctx.close_path()


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def polygon(ctx, points):
    ctx.new_sub_path()
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def smooth_shape(ctx, points, tension=0.5):
    """A closed shape through the points with rounded (Catmull-Rom) sides."""
    n = len(points)
    ctx.new_sub_path()
    ctx.move_to(*points[0])
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


# Painting.

def fill(ctx, colour, alpha=1.0):
    ctx.set_source_rgba(*rgb(colour), alpha)
    ctx.fill()


def inked(ctx, build, colour, width=OUTLINE, ink=None):
    """Builds a path, fills it flat and strokes it with the ink outline."""
    build(ctx)
    ctx.set_source_rgb(*rgb(colour))
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb(ink or SHARED["ink"]))
    ctx.set_line_width(width)
    ctx.stroke()


def patterned(ctx, build, colour, paint, width=OUTLINE):
    """Like inked, with paint(ctx) drawn inside the shape (clipped to it) before its outline."""
    build(ctx)
    fill(ctx, colour)
    clipped(ctx, build, paint)
    ctx.new_path()
    build(ctx)
    ctx.set_source_rgb(*rgb(SHARED["ink"]))
    ctx.set_line_width(width)
    ctx.stroke()


def bordered(ctx, build, colour, width, border=2.5, alpha=1.0):
    """Strokes the path that build(ctx) makes in a colour, with an ink border each side."""
    for w, paint, a in ((width + 2 * border, SHARED["ink"], 1.0), (width, colour, alpha)):
        ctx.new_path()
        build(ctx)
        ctx.set_source_rgba(*rgb(paint), a)
        ctx.set_line_width(w)
        ctx.stroke()


def clipped(ctx, build_clip, paint):
    """Runs paint(ctx) clipped to the path that build_clip(ctx) makes."""
    ctx.save()
    build_clip(ctx)
    ctx.clip()
    paint(ctx)
    ctx.restore()


def line(ctx, points, colour, width):
    ctx.new_path()
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.set_source_rgb(*rgb(colour))
    ctx.set_line_width(width)
    ctx.stroke()
