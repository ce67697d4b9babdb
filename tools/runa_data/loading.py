"""The loading overlay's pictures: the veil, the message and the spinner.

The overlay stretches "black.png" over the whole screen at three-quarter opacity, centres
"msg.png" on it and turns "spinner.png" in the top-right corner (0.07 radians a frame, drawn at
0.75 scale, or 0.5 on 4:3 screens), so the spinner must read while turning at 36 units across.
The message is the one picture of the bundle that speaks a language.
"""
import math

from . import vector as v
from .fonts import Style, lettering
from .palette import SHARED, shade

MESSAGES = {"default": "LOADING", "pt": "CARREGANDO", "es": "CARGANDO"}

MESSAGE_STYLE = Style(scale=5.2, stroke=1.9, outline=4.0, shadow=4.0, fill=SHARED["white"], gap=3.0)


def veil():
    # An opaque black square; the overlay scales it to the screen and sets its alpha.
    return v.render_fixed(lambda ctx: (ctx.rectangle(0, 0, 16, 16), v.fill(ctx, (0, 0, 0))), 16, 16)


def message(text):
    """The lettering with a row of three seeds after it, as in "loading...". """
    word = lettering(text, MESSAGE_STYLE)
    seed_r = 7.0
    gap = 4
    seeds_w = int(3 * (2 * seed_r + 10) + gap)
    w, h = word.size
    baseline = h - MESSAGE_STYLE.halo - MESSAGE_STYLE.shadow - 2

    def draw(ctx):
        for i, colour in enumerate((SHARED["sun"], SHARED["leaf"], SHARED["coral"])):
            cx = w + gap + seed_r + 2 + i * (2 * seed_r + 10)
            cy = baseline - seed_r + 1
            v.ellipse(ctx, cx, cy + MESSAGE_STYLE.shadow, seed_r + 2, seed_r * 1.1 + 2)
            v.fill(ctx, SHARED["night"])
            v.inked(ctx, lambda c, cx=cx, cy=cy: v.ellipse(c, cx, cy, seed_r, seed_r * 1.1), colour,
                    width=4.0)
            v.circle(ctx, cx - 2.5, cy - 3, 2.2)
            v.fill(ctx, SHARED["white"])

    seeds = v.render_fixed(draw, w + seeds_w, h)
    seeds.alpha_composite(word, (0, 0))
    return seeds


def spinner():
    """Eight seeds on a ring, growing toward the leading one: it turns clockwise."""
    size = 96
    colours = [SHARED["sun"], SHARED["leaf"], SHARED["sea"], SHARED["coral"]]

    def draw(ctx):
        c = size / 2
        ring = 32.0
        for i in range(8):
            # Seed 7 leads the clockwise turn; seed 0 trails it.
            angle = -math.pi / 2 + i * math.pi / 4
            r = 5.0 + 6.0 * i / 7.0
            x, y = c + ring * math.cos(angle), c + ring * math.sin(angle)
            colour = colours[i % 4] if i == 7 else shade(colours[i % 4], 0.85 + 0.15 * i / 7.0)
            v.inked(ctx, lambda cc, x=x, y=y, r=r: v.circle(cc, x, y, r), colour, width=3.5)
            v.circle(ctx, x - r * 0.35, y - r * 0.35, max(1.2, r * 0.28))
            v.fill(ctx, SHARED["white"], 0.9)

    return v.render_fixed(draw, size, size)


def pictures(language):
    return {"black.png": veil(), "msg.png": message(MESSAGES[language]), "spinner.png": spinner()}
