"""The game's colours: one shared palette and one accent palette per city.

Colours are (r, g, b) tuples of 0-255 ints; `rgb` turns one into cairo's 0-1 floats.
"""


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def rgb(colour):
    return tuple(c / 255.0 for c in colour)


def shade(colour, factor):
    """Darker (factor < 1) or lighter (factor > 1, mixed toward white) version of a colour."""
    if factor <= 1.0:
        return tuple(int(round(c * factor)) for c in colour)
    t = factor - 1.0
    return tuple(int(round(c + (255 - c) * t)) for c in colour)


# Shared by every city and every screen.
SHARED = {
    "ink": hex_colour("#23183b"),        # every outline; never pure black
    "white": hex_colour("#ffffff"),
    "cream": hex_colour("#fff6df"),
    "sky": (155, 230, 240),               # the run's sky behind every city
    "sun": hex_colour("#ffd23f"),         # jerseys, seeds, highlights
    "sun_shade": hex_colour("#eba91f"),
    "leaf": hex_colour("#1fb35b"),        # trims, go buttons, good news
    "leaf_shade": hex_colour("#128a44"),
    "sea": hex_colour("#2f6fe0"),         # shorts, water, information
    "sea_shade": hex_colour("#2252b0"),
    "coral": hex_colour("#ff5a4e"),       # sneakers, hazards, alerts
    "coral_shade": hex_colour("#d63c35"),
    "seed": hex_colour("#ffb627"),        # collectibles glow gold
    "night": hex_colour("#141027"),       # veils and shadows under text
    "skin_1": hex_colour("#c98a5a"),
    "skin_1_shade": hex_colour("#a86b42"),
    "hair_1": hex_colour("#2c1c14"),
    "blush": hex_colour("#ff8f7a"),
}

# Accent palette per city: backdrop layers and landmark silhouettes take these.
CITIES = {
    "rio": {
        "ocean": hex_colour("#1fb5c9"),
        "sand": hex_colour("#f6d58e"),
        "palm": hex_colour("#2fa84f"),
        "hill": hex_colour("#3c7d5a"),
        "sunset": hex_colour("#ff7a59"),
        "houses": [hex_colour(c) for c in ("#ffcf56", "#ff8c61", "#6fd3c1", "#9b7fe6")],
    },
    "sp": {
        "concrete": hex_colour("#8a8fb0"),
        "tower": hex_colour("#5d6288"),
        "graffiti": hex_colour("#e8409a"),
        "neon": hex_colour("#ffe14d"),
        "cable": hex_colour("#f4f4ff"),
        "museum_red": hex_colour("#e23b3b"),
    },
    "brasilia": {
        "marble": hex_colour("#f4f1ea"),
        "dome": hex_colour("#dcd6c8"),
        "ipe_pink": hex_colour("#f26fa8"),
        "ipe_yellow": hex_colour("#ffc928"),
        "earth": hex_colour("#c4512f"),
        "lawn": hex_colour("#7cc644"),
    },
    "manaus": {
        "river": hex_colour("#2f8f83"),
        "river_deep": hex_colour("#1c5f6b"),
        "jungle": hex_colour("#1f7a3a"),
        "canopy": hex_colour("#49b84a"),
        "dome_gold": hex_colour("#f2b134"),
        "hull": hex_colour("#e8e2d0"),
    },
}
