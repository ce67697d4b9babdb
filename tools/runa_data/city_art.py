"""Drawing helpers for the city backdrops: depth by value, pictures anchored the way a backdrop
layer places them, seamless tiles, and the shapes the four cities share (windows, canopies,
palms, lamp posts).

A backdrop picture is drawn around its anchor: (0, 0) is the bottom centre where a layer stands
it (or, for the halves of a mirrored pair, the point on the bottom edge that becomes the pair's
middle), x to the right and y downward, so everything visible has y < 0.

Depth by value: a layer that moves with a smaller share of the camera sits further back, so its
colours are mixed toward the sky and its outlines get thinner and paler; the street (factor 1)
keeps the full palette, and the few layers in front of the street are darker.
"""
import math

import cairo

from . import vector as v
from .palette import SHARED, shade

SKY = SHARED["sky"]
INK = SHARED["ink"]


def mix(a, b, t):
    """Colour a moved toward colour b by t (0: a, 1: b)."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


class Depth:
    """Colours and outline widths for a layer that moves with `factor` of the camera.

    `zoom` is the scale the layer draws its pictures at: outlines are drawn 1/zoom as wide so
    that they keep their width on screen.
    """

    def __init__(self, factor, zoom=1.0, haze=None):
        self.factor = factor
        self.zoom = zoom
        if haze is not None:
            self.haze = haze
            self.darken = 1.0
        elif factor <= 1.0:
            self.haze = 0.62 * (1.0 - factor)
            self.darken = 1.0
        else:
            self.haze = 0.0
            self.darken = 0.68
        self.ink = mix(INK, SKY, min(0.8, self.haze * 1.35))
        self.line = (3.0 - 1.9 * self.haze) / zoom
        self.fine = self.line * 0.7

    def further(self, amount):
        """The same layer's things that stand further back (a far bank, a back row)."""
        return Depth(self.factor, self.zoom, self.haze + amount)

    def c(self, colour):
        """A colour as this layer shows it."""
        return shade(mix(colour, SKY, self.haze), self.darken)

    def inked(self, ctx, build, colour, width=None):
        v.inked(ctx, build, self.c(colour), width=self.line if width is None else width, ink=self.ink)

    def fill(self, ctx, build, colour, alpha=1.0):
        build(ctx)
        v.fill(ctx, self.c(colour), alpha)

    def stroke(self, ctx, points, colour, width):
        v.line(ctx, points, self.c(colour), width)

    def outline(self, ctx, build, width=None):
        """Only the ink line of a path (for shapes filled piecewise)."""
        build(ctx)
        ctx.set_source_rgb(*v.rgb(self.ink))
        ctx.set_line_width(self.line if width is None else width)
        ctx.stroke()


# Pictures.

def picture(width, height, draw, anchor_x=None):
    """A picture of width x height whose anchor, on the bottom edge, lies anchor_x texels from
    the left (the middle when not given); draw(ctx) draws around the anchor."""
    ax = width / 2.0 if anchor_x is None else anchor_x

    def paint(ctx):
        ctx.translate(ax, height)
        draw(ctx)

    return v.render_fixed(paint, width, height)


def left_half(width, height, draw):
    """The right-hand half of a symmetric thing whose mirrored copy stands to its left: its
    middle is the picture's left edge."""
    return picture(width, height, draw, anchor_x=0)


def right_half(width, height, draw):
    """The left-hand half of a symmetric thing whose mirrored copy stands to its right."""
    return picture(width, height, draw, anchor_x=width)


def tiled(width, height, period, *passes):
    """A picture that repeats seamlessly every `period` texels. Each pass(ctx) draws one period
    starting at x 0 (and may spill over its ends); every pass is repeated across the whole
    picture before the next one, so a row drawn later stays in front of an earlier row in the
    neighbouring periods too. The picture may be wider than the period, so that neighbouring
    copies overlap."""
    # Copies stand at whole multiples of the period from the anchor, so the period is drawn
    # from every multiple that can reach into the picture.
    def paint(ctx):
        ctx.translate(width / 2.0, height)
        reach = math.ceil(width / 2.0 / period) + 1
        for draw in passes:
            for k in range(-reach, reach + 1):
                ctx.save()
                ctx.translate(k * period, 0)
                draw(ctx)
                ctx.restore()

    return v.render_fixed(paint, width, height)


def scaled_picture(width, height, zoom, draw):
    """A picture meant to be drawn `zoom` times larger: draw(ctx) works in screen units around
    the bottom-centre anchor, and the picture holds it at 1/zoom."""
    def paint(ctx):
        ctx.scale(1.0 / zoom, 1.0 / zoom)
        draw(ctx)

    return picture(width, height, paint)


# Seeded variety, so a rebuild draws the same picture.

class Rand:
    def __init__(self, seed):
        self.state = seed * 2654435761 % 4294967296 or 1

    def next(self):
        # xorshift32
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def choice(self, items):
        return items[int(self.next() * len(items)) % len(items)]


# Shapes.

def band(ctx, one_side, other_side):
    """A closed path along one edge's points and back along the other's (a rib, a leaf, a
    tapering trunk)."""
    ctx.new_sub_path()
    ctx.move_to(*one_side[0])
    for p in one_side[1:]:
        ctx.line_to(*p)
    for p in reversed(other_side):
        ctx.line_to(*p)
    ctx.close_path()


def spaced(rand, start, end, width, gap):
    """(x, w) of things set side by side from start until end: widths and gaps drawn from the
    (low, high) ranges given."""
    x = start
    while x < end:
        w = rand.uniform(*width)
        yield x, w
        x += w + rand.uniform(*gap)


def window_grid(ctx, depth, x, y, w, h, cols, rows, colour, pad=0.22, lit=None, rand=None):
    """Rows and columns of window panes inside the box (x, y, w, h); a few panes lit."""
    cw, rh = w / cols, h / rows
    for r in range(rows):
        for c in range(cols):
            colour_here = colour
            if lit is not None and rand is not None and rand.next() < 0.18:
                colour_here = lit
            ctx.rectangle(x + c * cw + cw * pad, y + r * rh + rh * pad, cw * (1 - 2 * pad), rh * (1 - 2 * pad))
            v.fill(ctx, depth.c(colour_here))


def band_windows(ctx, depth, x, y, w, h, rows, colour, gap=0.35):
    """Horizontal ribbon windows."""
    rh = h / rows
    for r in range(rows):
        ctx.rectangle(x, y + r * rh + rh * gap / 2, w, rh * (1 - gap))
        v.fill(ctx, depth.c(colour))


def canopy(ctx, depth, blobs, colour, light=None, shade_factor=0.82, width=None):
    """A rounded tree crown from circles (x, y, r): one flat colour, one darker step at the
    bottom of each blob, light spots on top, one ink outline around the whole."""
    def crown(c):
        for x, y, r in blobs:
            v.circle(c, x, y, r)

    # The ink first, fat, under the fill: the union of circles gets one clean outline.
    crown(ctx)
    ctx.set_source_rgb(*v.rgb(depth.ink))
    ctx.set_line_width((depth.line if width is None else width) * 2)
    ctx.stroke()
    crown(ctx)
    v.fill(ctx, depth.c(shade(colour, shade_factor)))
    for x, y, r in blobs:
        v.circle(ctx, x, y - r * 0.16, r * 0.86)
        v.fill(ctx, depth.c(colour))
    if light is not None:
        for x, y, r in blobs:
            v.ellipse(ctx, x - r * 0.3, y - r * 0.42, r * 0.34, r * 0.24)
            v.fill(ctx, depth.c(light))


def union_outline(ctx, depth, build, colour, width=None):
    """Fills a path made of overlapping pieces with one outline around the whole."""
    build(ctx)
    ctx.set_source_rgb(*v.rgb(depth.ink))
    ctx.set_line_width((depth.line if width is None else width) * 2)
    ctx.stroke()
    build(ctx)
    v.fill(ctx, depth.c(colour))


def frond(ctx, depth, base, angle, length, colour, droop=0.45, width=11.0):
    """One palm leaf from base, pointing at angle (degrees, 0 = right, -90 = up), drooping; its
    lower edge is cut into leaflets."""
    a = math.radians(angle)
    bx, by = base
    tip = (bx + length * math.cos(a), by + length * math.sin(a) + length * droop)
    mid = (bx + length * 0.55 * math.cos(a), by + length * 0.55 * math.sin(a) - length * 0.08)

    def at(t):
        # the midrib: a quadratic curve through mid
        u = 1 - t
        x = u * u * bx + 2 * u * t * (2 * mid[0] - (bx + tip[0]) / 2) + t * t * tip[0]
        y = u * u * by + 2 * u * t * (2 * mid[1] - (by + tip[1]) / 2) + t * t * tip[1]
        return x, y

    steps = 14
    spine = [at(i / steps) for i in range(steps + 1)]
    upper, lower = [], []
    for i, (x, y) in enumerate(spine):
        x0, y0 = spine[max(0, i - 1)]
        x1, y1 = spine[min(steps, i + 1)]
        dx, dy = x1 - x0, y1 - y0
        d = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / d, dx / d
        w = width * math.sin(math.pi * min(0.999, i / steps)) ** 0.6
        # the side facing down droops into leaflets
        if ny < 0:
            nx, ny = -nx, -ny
        cut = 1.0 if i % 2 == 0 else 0.5
        upper.append((x - nx * w * 0.45, y - ny * w * 0.45))
        lower.append((x + nx * w * cut, y + ny * w * cut))

    depth.inked(ctx, lambda c: band(c, upper, lower), colour)
    ctx.new_path()
    ctx.move_to(*spine[0])
    for p in spine[1:]:
        ctx.line_to(*p)
    ctx.set_source_rgb(*v.rgb(depth.c(shade(colour, 0.78))))
    ctx.set_line_width(max(1.0, depth.line * 0.6))
    ctx.stroke()


def palm(ctx, depth, top, lean, trunk_colour, leaf_colour, fronds, trunk_width=13.0, rings=True):
    """A palm growing from (0, 0) to `top` (x, y) with its trunk bending by `lean`; fronds are
    (angle, length) pairs."""
    palm_trunk(ctx, depth, top, lean, trunk_colour, trunk_width, rings)
    for angle, length in fronds:
        frond(ctx, depth, top, angle, length, leaf_colour, width=length * 0.17)
    v.circle(ctx, top[0], top[1] + 2, trunk_width * 0.42)
    v.fill(ctx, depth.c(shade(trunk_colour, 0.7)))


def palm_trunk(ctx, depth, top, lean, colour, width=13.0, rings=True):
    """A palm's trunk from (0, 0) to `top` (x, y), bending by `lean` and tapering to two thirds
    of its `width`, ringed one step darker."""
    tx, ty = top
    cx1, cy1 = lean, ty * 0.35
    cx2, cy2 = tx + lean * 0.3, ty * 0.7

    def at(t):
        """The centre curve's point and the trunk's width there."""
        x = 3 * (1 - t) ** 2 * t * cx1 + 3 * (1 - t) * t ** 2 * cx2 + t ** 3 * tx
        y = 3 * (1 - t) ** 2 * t * cy1 + 3 * (1 - t) * t ** 2 * cy2 + t ** 3 * ty
        return x, y, width * (1.0 - 0.35 * t)

    # the trunk: a tapering stroke as a filled outline, both sides of the centre curve
    left, right = [], []
    for i in range(25):
        x, y, w = at(i / 24.0)
        left.append((x - w / 2, y))
        right.append((x + w / 2, y))
    depth.inked(ctx, lambda c: band(c, left, right), colour)
    if rings:
        for i in range(2, 22, 2):
            x, y, w = at(i / 24.0)
            w *= 0.42
            depth.stroke(ctx, [(x - w, y), (x + w, y + 1.5)], shade(colour, 0.78), max(1.0, depth.line * 0.55))


def even_odd(ctx, on=True):
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD if on else cairo.FILL_RULE_WINDING)
