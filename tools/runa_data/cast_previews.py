"""Preview sheets of the cast, read back from the built files and drawn as the engine draws them:
the ten characters in every animation, the second skins, and the effect movies and particles."""
from PIL import Image

from . import preview
from .preview import SMALL, draw_movie, ground_line, sky

CELL_W, CELL_H = 120, 236
# The rows in the order a run shows them, then the specials' rides.
ORDER = ["running", "ascending", "doublejump", "descending", "idle", "dead", "gliding", "bottle"]


def _label(canvas, frames, text, origin, align=0):
    series, charset, spacing, space = SMALL
    return preview.draw_label(canvas, frames, series, charset, text, origin, spacing, space, align)


def party_sheet(frames, movies):
    """movies: the characters' skeletons in character order. The party running, numbered; then one
    row per animation, one column per character, each posed a little further into the cycle than
    the one before."""
    columns = len(movies)
    head = CELL_H + 30
    canvas = sky(CELL_W * columns + 40, head + CELL_H * len(ORDER) + 20)
    ground = 10 + CELL_H - 20
    ground_line(canvas, ground, 0, canvas.size[0])
    _label(canvas, frames, "the party running", (16, 28))
    for col, movie in enumerate(movies):
        x = 20 + col * CELL_W + CELL_W // 2
        draw_movie(canvas, movie, "running", 6, (x, ground))
        _label(canvas, frames, str(col + 1), (x, ground + 30), align=1)
    for row, name in enumerate(ORDER):
        top = 10 + head + row * CELL_H
        ground = top + CELL_H - 20
        ground_line(canvas, ground, 0, canvas.size[0])
        for col, movie in enumerate(movies):
            duration = movie.animations[name][0]
            draw_movie(canvas, movie, name, duration * col / columns, (20 + col * CELL_W + CELL_W // 2, ground))
        _label(canvas, frames, "%s  %i frames" % (name, movies[0].animations[name][0]), (16, top + 18))
    return canvas


def skins_sheet(frames, pairs):
    """pairs: (character, skin) skeletons of the characters with a second skin. Each character next
    to its skin, running and standing."""
    canvas = sky(2 * CELL_W * 4 + 40, 2 * CELL_H * ((len(pairs) + 3) // 4) + 20)
    for i, (base, skin) in enumerate(pairs):
        row, col = divmod(i, 4)
        for k, (movie, name, time) in enumerate(((base, "running", 6), (skin, "running", 6))):
            x = 20 + (2 * col + k) * CELL_W + CELL_W // 2
            for j, anim in enumerate(("idle", name)):
                ground = 10 + (2 * row + j) * CELL_H + CELL_H - 20
                ground_line(canvas, ground, 0, canvas.size[0])
                draw_movie(canvas, movie, anim, time if anim == name else 0, (x, ground))
    return canvas


class Row:
    """One row of the effects sheet: a movie's animation at evenly spaced moments, drawn at a
    scale with its origin at (cell centre + dx, row top + y); with, optionally, a character posed
    at an offset from that origin (behind the effect or in front of it), as the game places them."""

    def __init__(self, title, movie, animation, y, columns=10, scale=1.0, dx=0, character=None):
        self.title = title
        self.movie = movie
        self.animation = animation
        self.y = y
        self.columns = columns
        self.scale = scale
        self.dx = dx
        self.character = character  # (skeleton, animation, (dx, dy), in front)


def movies_sheet(frames, rows, width=1240, height=230):
    canvas = sky(width, height * len(rows) + 20)
    for row, r in enumerate(rows):
        top = 10 + row * height
        duration = r.movie.animations[r.animation][0]
        cell = (width - 40) // r.columns
        for col in range(r.columns):
            origin = (20 + col * cell + cell // 2 + r.dx, top + r.y)
            layers = [(r.movie, r.animation, duration * col / r.columns, origin, r.scale)]
            if r.character is not None:
                movie, name, (cx, cy), in_front = r.character
                posed = (movie, name, 0, (origin[0] + cx, origin[1] + cy), 1.0)
                layers.insert(len(layers) if in_front else 0, posed)
            for movie, name, time, at, scale in layers:
                draw_movie(canvas, movie, name, time, at, scale)
        _label(canvas, frames, "%s  %i frames" % (r.title, duration), (16, top + 18))
    return canvas


def effects_sheet(frames, hero, movies):
    """Every animation of the effect movies, placed on the leader where the game places them: the
    celebration at the feet (scale 1.3), the badges over the head, the item effects ahead of the
    runner, the helicopter on the middle of the runner's box."""
    rows = [Row("transformation idle", movies["transformation"], "idle", y=200, scale=1.3),
            Row("transformation explode", movies["transformation"], "explode", y=200, scale=1.3,
                character=(hero, "idle", (0, 0), False)),
            Row("specialfx plus", movies["specialfx"], "plus", y=100,
                character=(hero, "running", (0, 122), False)),
            Row("specialfx minus", movies["specialfx"], "minus", y=100,
                character=(hero, "dead", (0, 122), False))]
    for name in ("invincible", "pullCoin", "pullCharacters"):
        rows.append(Row("itemEffect " + name, movies["effectsCharacter"], name, y=80, columns=6, dx=30,
                        character=(hero, "running", (-50, 102), True)))
    rows.append(Row("helicopter idle", movies["helicopter"], "idle", y=120, columns=6))
    return movies_sheet(frames, rows)


def hints_sheet(frames_by_language, hero):
    """The two tutorial hints in each language, on a runner in the air where the game shows them:
    centred at (280, 100) of the runner's box at 0.8, then at (280, -120) at 0.7."""
    panel_w, panel_h = 640, 420
    languages = list(frames_by_language)
    canvas = sky(2 * panel_w, panel_h * len(languages))
    for row, language in enumerate(languages):
        frames = frames_by_language[language]
        for col, (frame, anim, at, scale) in enumerate((("tutorialJump001.png", "ascending", (280, 100), 0.8),
                                                        ("tutorialJump002.png", "doublejump", (280, -120), 0.7))):
            box = (col * panel_w + 60, row * panel_h + 200)
            draw_movie(canvas, hero, anim, 0, (box[0] + 20, box[1] + 142))
            picture = frames.find(frame)[1]
            preview.draw_picture(canvas, picture, (box[0] + at[0], box[1] + at[1]), scale)
        _label(canvas, frames, language, (16, row * panel_h + 24))
    return canvas


def particles_sheet(frames, names, scale=2):
    """Particle and hint pictures side by side, over the sky and over a dark veil."""
    pictures = [frames.find(n)[1] for n in names]
    width = sum(p.size[0] * scale + 24 for p in pictures) + 24
    height = max(p.size[1] for p in pictures) * scale + 48
    canvas = Image.new("RGBA", (width, 2 * height), (255, 255, 255, 255))
    canvas.alpha_composite(sky(width, height), (0, 0))
    canvas.alpha_composite(Image.new("RGBA", (width, height), (20, 16, 39, 255)), (0, height))
    for band in (0, height):
        x = 24
        for p in pictures:
            big = p.resize((p.size[0] * scale, p.size[1] * scale), Image.BILINEAR)
            canvas.alpha_composite(big, (x, band + 24))
            x += big.size[0] + 24
    return canvas
