"""The three bitmap fonts: glyph pictures drawn from the stroke alphabet, and lettering for art.

Font frames are named "<series>_<index>" with zero-padded indices, so that sorting the names puts
the glyphs in character-set order: the engine builds a font from every frame whose name contains
the series text, sorted by name, and glyph i shows character i of the font's set.

Every glyph of a font has the same picture height (the font's cell), with the baseline at the same
row, so text labels can centre a line on the cell.
"""
import math

from .glyphs import alphabet
from .palette import SHARED, rgb
from .vector import render_fixed

DIGITS = "0123456789"
SMALL_CHARSET = ("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                 "áâàãçéêíóõúÁÂÀÃÇÉÊÍÓÕÚ")

# The label code fixes the small font's spacing: each glyph advances by its picture width less
# 18, and a space by 13. The pictures carry that overlap as side margins.
SMALL_LETTER_SPACING = -18.0
SMALL_SPACE_WIDTH = 13.0


class Style:
    def __init__(self, scale, stroke, outline, shadow, fill, lower_fill=None, gap=1.5):
        self.scale = scale        # pixels per glyph unit
        self.stroke = stroke      # stroke width in glyph units
        self.outline = outline    # ink outline width in pixels, each side of the stroke
        self.shadow = shadow      # drop-shadow offset in pixels, straight down
        self.fill = fill
        self.lower_fill = lower_fill  # a darker band over the lower 40 % of capital height
        self.gap = gap            # pixels between neighbouring glyphs' outlines

    @property
    def halo(self):
        """How far the ink reaches beyond a stroke's centre-line, in pixels."""
        return self.stroke * self.scale / 2 + self.outline


class FontDesign:
    def __init__(self, series, charset, style, monospaced_digits=False, pad=3):
        self.series = series
        self.charset = charset
        self.style = style
        self.monospaced_digits = monospaced_digits
        self.pad = pad

    def frame_name(self, index):
        digits = max(2, len(str(len(self.charset) - 1)))
        return "%s_%0*d" % (self.series, digits, index)


FONTS = [
    FontDesign("number_small", DIGITS,
             Style(scale=3.6, stroke=1.9, outline=3.0, shadow=3.0, fill=SHARED["white"]),
             monospaced_digits=True),
    FontDesign("number_large", DIGITS,
             Style(scale=6.6, stroke=1.9, outline=5.0, shadow=5.0, fill=SHARED["sun"],
                   lower_fill=SHARED["sun_shade"]),
             monospaced_digits=True),
    FontDesign("font_small", SMALL_CHARSET,
             Style(scale=3.0, stroke=1.55, outline=2.5, shadow=2.0, fill=SHARED["white"])),
]

FONT_NAMES = {"number_small": "number-small", "number_large": "number-large", "font_small": "small"}


def _vertical_extent(glyphs):
    top = max(g.bounds()[3] for g in glyphs)
    bottom = min(g.bounds()[1] for g in glyphs)
    return top, bottom


def draw_strokes(ctx, placed, style, baseline):
    """Draws glyphs placed as (glyph, x of the glyph's left edge in pixels) on one baseline.

    Shadows first, then every outline, then every fill, so touching letters share one outline.
    """
    s = style.scale

    def path(glyph, x0, dy):
        gx0 = glyph.bounds()[0]
        for stroke in glyph.strokes:
            ctx.new_sub_path()
            for i, (x, y) in enumerate(stroke):
                px, py = x0 + (x - gx0) * s, baseline - y * s + dy
                if i == 0:
                    ctx.move_to(px, py)
                else:
                    ctx.line_to(px, py)

    def dots(glyph, x0, dy, radius):
        gx0 = glyph.bounds()[0]
        for x, y in glyph.dots:
            ctx.new_sub_path()
            ctx.arc(x0 + (x - gx0) * s, baseline - y * s + dy, radius, 0, 2 * math.pi)

    wide = style.stroke * s + 2 * style.outline
    layers = [(SHARED["night"], wide, style.shadow), (SHARED["ink"], wide, 0.0),
              (style.fill, style.stroke * s, 0.0)]
    for colour, width, dy in layers:
        ctx.new_path()
        for glyph, x0 in placed:
            path(glyph, x0, dy)
        ctx.set_source_rgb(*rgb(colour))
        ctx.set_line_width(width)
        ctx.stroke()
        ctx.new_path()
        for glyph, x0 in placed:
            dots(glyph, x0, dy, width / 2)
        ctx.fill()
    if style.lower_fill is not None:
        ctx.save()
        ctx.rectangle(-1e4, baseline - 0.4 * 9.0 * s, 2e4, 1e4)
        ctx.clip()
        ctx.new_path()
        for glyph, x0 in placed:
            path(glyph, x0, 0.0)
        ctx.set_source_rgb(*rgb(style.lower_fill))
        ctx.set_line_width(style.stroke * s)
        ctx.stroke()
        ctx.new_path()
        for glyph, x0 in placed:
            dots(glyph, x0, 0.0, style.stroke * s / 2)
        ctx.fill()
        ctx.restore()


def ink_width(glyph, style):
    x0, _, x1, _ = glyph.bounds()
    return (x1 - x0) * style.scale + 2 * style.halo


def font_pictures(design):
    """The glyph pictures of one font: dict frame name -> image."""
    table = alphabet()
    glyphs = [table[c] for c in design.charset]
    style = design.style
    top, bottom = _vertical_extent(glyphs)
    baseline = design.pad + style.halo + top * style.scale
    height = int(math.ceil(baseline - bottom * style.scale + style.halo + style.shadow + design.pad))
    inks = [ink_width(g, style) for g in glyphs]
    if design.monospaced_digits:
        # The engine sets the letter spacing to -0.1 x the picture width of "0": the side margins
        # absorb it, leaving the style's gap between digits.
        ink = max(inks)
        width = int(math.ceil((ink + style.gap) / 0.9))
        widths = [width] * len(glyphs)
    else:
        widths = [int(math.ceil(w - SMALL_LETTER_SPACING + style.gap)) for w in inks]
    pictures = {}
    for index, (glyph, ink, width) in enumerate(zip(glyphs, inks, widths)):
        left = (width - ink) / 2 + style.halo

        def draw(ctx, glyph=glyph, left=left):
            draw_strokes(ctx, [(glyph, left)], style, baseline)

        pictures[design.frame_name(index)] = render_fixed(draw, width, height)
    return pictures


def lettering(text, style, letter_gap=None):
    """Draws a line of capitals or lower case as one picture, for art such as messages."""
    table = alphabet()
    gap = style.gap if letter_gap is None else letter_gap
    word_space = 3.2 * style.scale
    placed = []
    x = style.halo + 2
    glyphs = []
    for ch in text:
        if ch == " ":
            x += word_space
            continue
        glyph = table[ch]
        placed.append((glyph, x))
        glyphs.append(glyph)
        x0, _, x1, _ = glyph.bounds()
        x += (x1 - x0) * style.scale + 2 * style.halo + gap
    top, bottom = _vertical_extent(glyphs)
    baseline = 2 + style.halo + top * style.scale
    width = int(math.ceil(x - gap - style.halo + style.halo + 2))
    height = int(math.ceil(baseline - bottom * style.scale + style.halo + style.shadow + 2))

    def draw(ctx):
        draw_strokes(ctx, placed, style, baseline)

    return render_fixed(draw, width, height)
