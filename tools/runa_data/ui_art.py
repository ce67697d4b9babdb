"""Picture helpers shared by the screens: composing lettering onto drawings, tinting backdrop
layers toward the sky, and the landmark rows the title and the city cards are built from.
"""
import cairo
from PIL import Image

from . import landmarks
from . import vector as v
from .palette import CITIES, SHARED


def with_words(picture, words):
    """picture: (image, pivot); words: (lettering image, (x, y) of its centre around the pivot).
    Returns the picture with the words drawn on it; the pivot is kept."""
    image, pivot = picture
    image = image.copy()
    for word, (x, y) in words:
        left = int(round(pivot[0] + x - word.size[0] / 2.0))
        top = int(round(pivot[1] + y - word.size[1] / 2.0))
        image.alpha_composite(word, (left, top))
    return image, pivot


def tinted(image, colour, amount):
    """Mixes every pixel's colour toward colour by amount (0-1), keeping its alpha."""
    r, g, b, a = image.split()
    rgb = Image.merge("RGB", (r, g, b))
    flat = Image.new("RGB", image.size, tuple(colour))
    mixed = Image.blend(rgb, flat, amount)
    out = mixed.convert("RGBA")
    out.putalpha(a)
    return out


def measure(func, colour):
    """The width a landmark function reports, without drawing anywhere that matters."""
    return func(cairo.Context(cairo.ImageSurface(cairo.FORMAT_ARGB32, 1, 1)), colour)


def landmark_row(ctx, marks, city, x0, baseline, scale, gap):
    """Draws a city's landmarks left to right from x0 on a baseline; returns the x after them."""
    accents = CITIES[city]
    x = x0
    for func, key in marks:
        colour = accents[key]
        w = measure(func, colour) * scale
        ctx.save()
        ctx.translate(x + w / 2.0, baseline)
        ctx.scale(scale, scale)
        func(ctx, colour)
        ctx.restore()
        x += w + gap
    return x


def city_marks(city):
    return dict((f.__name__, (f, key)) for f, key in landmarks.CITY_LANDMARKS[city][1])


SKY = SHARED["sky"]


def render_layer(draw, width, height, pivot):
    """A wide picture drawn with its pivot at (pivot x, pivot y) of the picture."""
    def shifted(ctx):
        ctx.translate(*pivot)
        draw(ctx)

    return v.render_fixed(shifted, width, height), pivot
