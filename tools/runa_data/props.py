"""The look of what the player meets on the street, as reference drawings for the art of the
world: things to collect are round, gold and glinting; things that start a special are the
brightest object on screen with a burst behind them; hazards are angular, striped in coral and
white, with a heavier outline. Each function draws standing on y = 0 around x = 0 and returns
its width.
"""
import math

from . import vector as v
from .palette import SHARED, shade

INK = SHARED["ink"]


def seed(ctx):
    """A collectible: a gold seed with a leaf and a white glint, on a soft halo."""
    v.circle(ctx, 0, -34, 30)
    v.fill(ctx, SHARED["sun"], 0.35)
    v.inked(ctx, lambda c: v.smooth_shape(c, [(0, -12), (17, -30), (10, -52), (-10, -52), (-17, -30)], 0.5),
            SHARED["seed"])
    v.inked(ctx, lambda c: v.smooth_shape(c, [(2, -52), (14, -64), (20, -58), (8, -50)], 0.4), SHARED["leaf"], 3)
    v.ellipse(ctx, -6, -40, 3.5, 6)
    v.fill(ctx, SHARED["white"])
    return 70


def can(ctx):
    """The special's trigger: a bright can in front of a star burst."""
    points = []
    for i in range(16):
        a = -math.pi / 2 + i * math.pi / 8
        r = 46 if i % 2 == 0 else 26
        points.append((r * math.cos(a), -42 + r * math.sin(a)))
    v.inked(ctx, lambda c: v.polygon(c, points), SHARED["sun"], 3)
    v.inked(ctx, lambda c: v.rounded_rect(c, -15, -70, 30, 54, 6), SHARED["sea"])
    v.inked(ctx, lambda c: v.rounded_rect(c, -15, -52, 30, 18, 2), SHARED["white"], 3)
    v.line(ctx, [(-8, -43), (8, -43)], SHARED["coral"], 4)
    v.ellipse(ctx, -7, -62, 2.5, 5)
    v.fill(ctx, SHARED["white"])
    return 100


def cone(ctx):
    """A hazard: angular, coral and white stripes, heavier outline."""
    def body(c):
        v.polygon(c, [(-16, -14), (-5, -78), (5, -78), (16, -14)])

    v.inked(ctx, body, SHARED["coral"], 5)
    v.clipped(ctx, body, lambda c: (c.rectangle(-30, -60, 60, 12), v.fill(c, SHARED["white"]),
                                    c.rectangle(-30, -36, 60, 12), v.fill(c, SHARED["white"])))
    ctx.new_path()
    body(ctx)
    ctx.set_source_rgb(*v.rgb(INK))
    ctx.set_line_width(5)
    ctx.stroke()
    v.inked(ctx, lambda c: v.rounded_rect(c, -26, -16, 52, 16, 3), shade(SHARED["coral"], 0.8), 5)
    return 70


def warning(ctx):
    """The warning sign at the screen edge: what comes next is dangerous."""
    v.inked(ctx, lambda c: v.polygon(c, [(0, -80), (40, -8), (-40, -8)]), SHARED["sun"], 6)
    v.line(ctx, [(0, -58), (0, -34)], INK, 8)
    v.circle(ctx, 0, -21, 4.5)
    v.fill(ctx, INK)
    return 90


GLANCE = [(seed, "collect"), (can, "special"), (cone, "hazard"), (warning, "warning")]
