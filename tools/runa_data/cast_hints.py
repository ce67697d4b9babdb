"""The jump tutorial's two hints, which speak the player's language.

"tutorialJump001.png" shows while the run waits after the first jump, to the right of the runner
in the air (drawn at 0.8): a blue panel pointing back at the runner, a finger tapping and the
words asking for a second tap. "tutorialJump002.png" shows after the double jump, above and to
the right (drawn at 0.7): a green banner of praise between two stars. Both are centred on their
position. The texts use only letters of our alphabet (no punctuation).
"""
import math

from . import vector as v
from .fonts import Style, lettering
from .palette import SHARED, shade

INK = SHARED["ink"]
WHITE = SHARED["white"]

# Language folder -> (first hint's two lines, second hint).
TEXTS = {
    "default": (("TAP AGAIN", "FOR A DOUBLE JUMP"), "DOUBLE JUMP"),
    "pt": (("TOQUE DE NOVO", "PARA O PULO DUPLO"), "PULO DUPLO"),
    "es": (("TOCA OTRA VEZ", "PARA EL DOBLE SALTO"), "DOBLE SALTO"),
}

BIG = Style(scale=3.4, stroke=1.9, outline=3.0, shadow=3.0, fill=WHITE, gap=2.0)
SMALL = Style(scale=2.35, stroke=1.9, outline=2.5, shadow=2.5, fill=WHITE, gap=1.5)
PRAISE = Style(scale=4.2, stroke=2.0, outline=3.5, shadow=3.5, fill=SHARED["sun"], gap=2.0)


def _finger(ctx, x, y, k=1.5):
    """A gloved hand pointing down, its fingertip tapping at (x, y), two ripples around the tap;
    k scales the drawing (not its outlines)."""
    for r, alpha in ((14, 1.0), (24, 0.6)):
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(k, 0.4 * k)
        ctx.new_path()
        ctx.arc(0, 0, r, math.radians(-200), math.radians(20))
        ctx.restore()
        ctx.set_source_rgba(*v.rgb(WHITE), alpha)
        ctx.set_line_width(3.5)
        ctx.stroke()

    def at(px, py):
        return x + k * px, y + k * py

    glove = WHITE
    fold = shade(glove, 0.78)
    v.inked(ctx, lambda c: v.capsule(c, *at(0, -3), *at(0, -30), 6.5 * k), glove)
    v.inked(ctx, lambda c: v.rounded_rect(c, *at(-8, -52), 30 * k, 28 * k, 11 * k), glove)
    for dy in (-46, -38):
        v.line(ctx, [at(9, dy), at(20, dy)], fold, 2.5)
    v.inked(ctx, lambda c: v.smooth_shape(c, [at(-8, -46), at(-17, -40), at(-14, -32), at(-6, -34)], 0.5), glove,
            width=3.5)
    v.inked(ctx, lambda c: v.rounded_rect(c, *at(-10, -66), 34 * k, 14 * k, 5 * k), SHARED["sea_shade"], width=3.5)


def _ask(lines):
    top, bottom = lettering(lines[0], BIG), lettering(lines[1], SMALL)
    icon, pad = 64, 16
    width = int(icon + max(top.size[0], bottom.size[0]) + 3 * pad)
    height = int(max(top.size[1] + bottom.size[1] + 2 * pad + 4, 124))
    tail = 26

    def panel(c):
        v.rounded_rect(c, tail, 4, width - 4, height - 8, 18)
        c.new_sub_path()
        c.move_to(tail + 2, height / 2 - 14)
        c.line_to(4, height / 2 + 6)
        c.line_to(tail + 2, height / 2 + 12)
        c.close_path()

    def draw(ctx):
        # Outline first, then the fill over it: one outline around the panel and its tail.
        panel(ctx)
        ctx.set_source_rgb(*v.rgb(INK))
        ctx.set_line_width(10)
        ctx.stroke_preserve()
        v.fill(ctx, SHARED["sea"])
        v.rounded_rect(ctx, tail + 8, 10, width - tail - 20, 10, 5)
        v.fill(ctx, shade(SHARED["sea"], 1.25))
        _finger(ctx, tail + pad + icon / 2 - 6, height - pad)

    image = v.render_fixed(draw, width + tail, height)
    x = tail + 2 * pad + icon
    y = int((height - top.size[1] - bottom.size[1]) / 2) + 2
    image.alpha_composite(top, (x, y))
    image.alpha_composite(bottom, (x, y + top.size[1]))
    return image


def _star(ctx, cx, cy, r, turn):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + turn + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    v.inked(ctx, lambda c: v.polygon(c, pts), SHARED["sun"], width=3.5)


def _praise(text):
    word = lettering(text, PRAISE)
    star, pad = 30, 18
    width = int(word.size[0] + 2 * pad + 2 * star + 16)
    height = int(word.size[1] + 2 * pad)

    def ribbon(c):
        c.new_sub_path()
        c.move_to(star, 8)
        c.curve_to(width / 2, 0, width / 2, 0, width - star, 8)
        c.line_to(width - star, height - 8)
        c.curve_to(width / 2, height - 16, width / 2, height - 16, star, height - 8)
        c.close_path()

    def draw(ctx):
        v.patterned(ctx, ribbon, SHARED["leaf"], lambda c: (c.rectangle(0, height - 22, width, 30),
                                                            v.fill(c, SHARED["leaf_shade"])), width=5)
        _star(ctx, star - 2, height / 2, star - 4, -0.2)
        _star(ctx, width - star + 2, height / 2, star - 4, 0.2)

    image = v.render_fixed(draw, width, height)
    image.alpha_composite(word, (int((width - word.size[0]) / 2), int((height - word.size[1]) / 2) - 2))
    return image


def pictures(language):
    ask, praise = TEXTS[language]
    return {"tutorialJump001.png": _ask(ask), "tutorialJump002.png": _praise(praise)}
