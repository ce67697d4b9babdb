"""How the street's things are painted, so that a player tells them apart at a glance: whatever
hurts is angular, striped coral and white and carries the heaviest ink line; whatever is
collected is round, warm gold, glinting, on a soft halo; whatever breaks shows where it breaks.
"""
import math

import cairo

from . import vector as v
from .palette import CITIES, SHARED, rgb, shade

INK = SHARED["ink"]
WHITE = SHARED["white"]
CREAM = SHARED["cream"]
CORAL = SHARED["coral"]
CORAL_SHADE = SHARED["coral_shade"]
GOLD = SHARED["seed"]
SUN = SHARED["sun"]
LEAF = SHARED["leaf"]
SEA = SHARED["sea"]

HURTS = 5.0    # ink line of everything that knocks a runner out
PROP = 4.0     # ink line of friendly things
DETAIL = 2.5   # ink line of small details

# Colours the props share beyond the palette.
WOOD = (196, 128, 72)
WOOD_SHADE = shade(WOOD, 0.8)
BARK = (124, 78, 50)
IRON = (92, 96, 128)
GLASS = (196, 238, 250)
WATER = SEA
FOAM = (226, 246, 255)
SAND_WET = (224, 172, 98)
PINK_DOLPHIN = (247, 150, 170)


def stroke(ctx, build, width=HURTS):
    """Only the ink line of a path."""
    ctx.new_path()
    build(ctx)
    ctx.set_source_rgb(*rgb(INK))
    ctx.set_line_width(width)
    ctx.stroke()


def striped(ctx, build, base, stripe, width=HURTS, band=12.0, gap=12.0, slant=0.0, vertical=False):
    """A shape filled with base and crossed by stripes of another colour, then inked.

    Stripes run across the shape's height (or its width when vertical), leaning by slant (the
    sideways shift per unit of length)."""
    build(ctx)
    x0, y0, x1, y1 = ctx.fill_extents()
    ctx.new_path()
    v.inked(ctx, build, base, width)

    def paint(c):
        reach = (y1 - y0) if not vertical else (x1 - x0)
        lean = slant * reach
        start = (x0 if not vertical else y0) - abs(lean) - band
        end = (x1 if not vertical else y1) + abs(lean) + band
        t = start
        while t < end:
            if not vertical:
                v.polygon(c, [(t, y1), (t + band, y1), (t + band + lean, y0), (t + lean, y0)])
            else:
                v.polygon(c, [(x0, t), (x0, t + band), (x1, t + band + lean), (x1, t + lean)])
            t += band + gap
        v.fill(c, stripe)

    v.clipped(ctx, build, paint)
    stroke(ctx, build, width)


def bands(ctx, build, base, stripe, rows, width=HURTS):
    """A shape filled with base and crossed by horizontal bands (y0, y1) of another colour."""
    v.inked(ctx, build, base, width)

    def paint(c):
        x0, _y0, x1, _y1 = c.fill_extents()
        c.new_path()
        for a, b in rows:
            c.rectangle(x0 - 50, a, x1 - x0 + 100, b - a)
        v.fill(c, stripe)

    ctx.save()
    build(ctx)
    ctx.clip_preserve()
    paint(ctx)
    ctx.restore()
    stroke(ctx, build, width)


def shaded(ctx, build, colour, shadow, width=PROP, offset=(0.0, 0.0)):
    """A shape with one darker step on its lower side: the same shape moved by offset, clipped."""
    v.inked(ctx, build, colour, width)

    def paint(c):
        # Inside the shape but outside its moved copy: the lower rim.
        c.save()
        c.translate(*offset)
        build(c)
        c.restore()
        c.rectangle(-4000, -4000, 8000, 8000)
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        v.fill(c, shadow)
        c.set_fill_rule(cairo.FILL_RULE_WINDING)

    v.clipped(ctx, build, paint)
    stroke(ctx, build, width)


def doubled(ctx, colour, width):
    """Strokes the current path as a line of colour inside an ink line."""
    ctx.set_source_rgb(*rgb(INK))
    ctx.set_line_width(width + 4.5)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*rgb(colour))
    ctx.set_line_width(width)
    ctx.stroke()


def glint(ctx, x, y, rx=3.0, ry=5.0, alpha=1.0):
    v.ellipse(ctx, x, y, rx, ry)
    v.fill(ctx, WHITE, alpha)


def halo(ctx, x, y, r, colour=SUN, alpha=0.35):
    v.circle(ctx, x, y, r)
    v.fill(ctx, colour, alpha)


def star(points, cx, cy, outer, inner, turn=-90.0):
    """The corners of a star with `points` tips."""
    out = []
    for i in range(points * 2):
        a = math.radians(turn + i * 180.0 / points)
        r = outer if i % 2 == 0 else inner
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def city_accent(city, key):
    return CITIES[city][key]
