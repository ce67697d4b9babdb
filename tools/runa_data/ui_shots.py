"""The screens preview (docs/previews/screens.png): each screen composed from the built files as
the game builds it, with its movie in the pose its "show" (or last step) ends on, at 16:9 in each
language folder and at 4:3.

The texts that come from the game's lists (mission and product descriptions, counts) are samples
here; everything else is read from the bundle.
"""
import os

from PIL import Image

from . import ui_preview as p
from .ui_lists import MISSIONS_PANEL, SHOP_PANEL
from .ui_words import LANGUAGES, font_text

H = 540
SAMPLE_MISSIONS = {
    "default": ["Collect 500 seeds in one run", "Free 10 fans", "Jump over 30 cones", "Break 5 sand castles"],
    "pt": ["Colete 500 sementes numa corrida", "Liberte 10 torcedores", "Pule 30 cones", "Quebre 5 castelos de areia"],
    "es": ["Recoge 500 semillas en una carrera", "Libera 10 hinchas", "Salta 30 conos", "Rompe 5 castillos de arena"],
}
SAMPLE_PRODUCTS = {
    "default": ["Seven more fans", "Triple jump", "Double specials", "Invincible for 30 seconds", "Fall rescue"],
    "pt": ["Sete torcedores a mais", "Pulo triplo", "Especiais em dobro", "Invencível por 30 segundos",
           "Resgate na queda"],
    "es": ["Siete hinchas más", "Triple salto", "Especiales dobles", "Invencible por 30 segundos",
           "Rescate en la caída"],
}
SCENES = ("sceneRio.png", "sceneSaopaulo.png", "sceneBrasilia.png", "sceneManaus.png")
TITLES = ("tittleRiodejaneiro.png", "tittleSaopaulo.png", "tittleBrasilia.png", "titleManaus.png")


class Bundle:
    """The frames of one language folder and the movies, read from a built data folder. The
    sheets every language shares are read once and handed to each language's bundle."""

    def __init__(self, data, language, sheets, shared=None):
        self.data = data
        self.frames = p.Frames()
        self.by_sheet = {}
        for sheet_json, sheet_image in sheets:
            for folder in (language, "default"):
                path = os.path.join(data, folder, sheet_json)
                if os.path.exists(path):
                    if folder == "default" and shared is not None:
                        self.frames.records.extend(shared.sheet_records(sheet_json))
                    else:
                        start = len(self.frames.records)
                        self.frames.read_sheet(path, os.path.join(data, folder, sheet_image))
                        self.by_sheet[sheet_json] = self.frames.records[start:]
                    break
        self.cache = {}

    def sheet_records(self, sheet_json):
        return self.by_sheet.get(sheet_json, [])

    def movie(self, resource):
        if resource not in self.cache:
            self.cache[resource] = p.Movie(os.path.join(self.data, "default", "skeleton", resource + ".json"),
                                           self.frames)
        return self.cache[resource]


class Screen:
    def __init__(self, width, tablet):
        self.w = float(width)
        self.tablet = tablet
        self.aspect = width / 960.0

    def factors(self, vertical):
        """Position factors and root scale of a screen movie: (fx, fy, scale)."""
        if self.tablet:
            return 1.0, vertical, 0.75
        return self.aspect, 1.0, 1.0


def _run_scene(b, s):
    """A stand-in for a running city behind the run's screens: the title's far layers."""
    root = p.Node()
    displays = b.movie("interface_coverBackground_skeleton").displays
    for name, y in (("ui_cover_far", 380), ("ui_cover_hills", 420), ("ui_cover_street", 420)):
        record, px, py = displays[name]
        root.add(p.Node(record[1], (px, py), s.w / 2, y))
    return root


def title(b, s, revealed=True):
    root = p.Node()
    if revealed:
        scale = 0.8 if s.tablet else 1.0
        root.add(b.movie("interface_coverBackground_skeleton").node(
            "show", x=s.w / 2, y=H / 2 + (40 if s.tablet else 0), sx=scale, sy=scale))
    else:
        root.add(p.stretched(b.frames, "bg_level_select", 1.2 * s.w, 1.2 * H, s.w / 2, H / 2))
    root.add(p.stretched(b.frames, "fadeglow.png", 1.2 * s.w, 160, s.w / 2, H - 80, alpha=0.6))
    if revealed:
        fy, scale = (1.5, 0.75) if s.tablet else (1.0, 1.0)
        root.add(b.movie("interface_coverElements_skeleton").node("show", fy=fy, x=s.w / 2 - 30, y=H - 100,
                                                                  sx=scale, sy=scale))
    logo_scale = 0.5 if (revealed or s.tablet) else 1.0
    x, y = (s.w - 120, 100) if revealed else (s.w / 2, H / 2)
    logo = b.movie("interface_coverLogo_skeleton").node("idle", 0, x=x, y=y, sx=logo_scale, sy=logo_scale)
    flag = b.movie("flagLogo_skeleton")
    logo.slots[2].add(flag.node("idle", 0, x=-104, y=-44, sx=-1))
    logo.slots[1].add(flag.node("idle", 12, x=104, y=-44))
    root.add(logo)
    return root


def _numbers(words, *numbers):
    """The words with each %i written as the next number, as the game fills them in."""
    for n in numbers:
        words = words.replace("%i", str(n), 1)
    return words


def levelselect(b, s, language, card=0, locked=False):
    root = p.Node(x=s.w / 2, y=H / 2)
    root.add(p.stretched(b.frames, "bg_level_select", 1.2 * s.w, 1.2 * H, 0, 0))
    fx, fy, scale = s.factors(1.25)
    movie = root.add(b.movie("interface_levelselect_skeleton").node("show", fx=fx, fy=fy, sx=scale, sy=scale))
    node = p.Node()
    node.add(p.sprite(b.frames, TITLES[card], 0, -180, sx=0.9 * s.aspect, sy=0.9 * s.aspect))
    scene = node.add(p.sprite(b.frames, SCENES[card]))
    if locked:
        scene.add(p.sprite(b.frames, "iconLock.png", 0, -20))
        scene.add(p.sprite(b.frames, "Hud_fruit.png", -50, 70))
        scene.add(p.label(b.frames, "font_small", str(card * 2000), -20, 70, 0.75))
        movie.slots[9].alpha = 0.0
    movie.slots[2].add(node)
    if card == 0:
        movie.slots[7].alpha = 0.0
    movie.slots[4].add(p.label(b.frames, "font_small", "2500", -20, 0, 0.75))
    best = _numbers(font_text("high_score", language), 12500 if not locked else 0)
    movie.slots[10].add(p.label(b.frames, "font_small", best, -130, 0))
    return root


def _mission_row(b, text, icon, scale, x, y, fade=0.0):
    row = p.Node(x=x, y=y, sx=1 - 0.2 * fade, sy=1 - 0.2 * fade, rot=-0.5 * fade)
    picture = b.frames.find(icon)[1]
    row.add(p.sprite(b.frames, icon, alpha=1 - fade))
    achieved = icon != "iconCheckOff"
    row.add(p.label(b.frames, "font_small", text, picture.size[0] * 0.5 + 5, 0, scale,
                    alpha=(1 - fade) * (1.0 if achieved else 0.75)))
    return row


def hud(b, s, language, popup=True):
    root = _run_scene(b, s)
    fx, fy, scale = s.factors(1.5)
    movie = root.add(b.movie("hud_skeleton").node("show", fx=fx, fy=fy, x=s.w / 2, y=H / 2, sx=scale, sy=scale))
    movie.slots[4].add(p.label(b.frames, "number_small", "1250", s.aspect * -20, 0))
    movie.slots[5].add(p.label(b.frames, "number_small", "12", s.aspect * -20, 0))
    root.add(p.label(b.frames, "font_small", SAMPLE_PRODUCTS[language][1], s.w / 2, 160, align=1))
    root.add(p.sprite(b.frames, "warning.png", s.w - 100, H / 2 - 130, centred=False))
    if popup:
        banner = root.add(p.sprite(b.frames, "achievement_base.png", s.w * 0.5 - 300, H - 120, centred=False))
        banner.add(_mission_row(b, SAMPLE_MISSIONS[language][1], "iconMedalBrass", 0.4, 50, 50))
    return root


def pause(b, s, language):
    root = _run_scene(b, s)
    root.add(p.stretched(b.frames, "black.png", 1.2 * s.w, 1.2 * H, s.w / 2, H / 2, alpha=0.75))
    fx, fy, scale = s.factors(1.25)
    movie = root.add(b.movie("pausescreen_skeleton").node("show", fx=fx, fy=fy, x=s.w / 2, y=H / 2, sx=scale,
                                                          sy=scale))
    box = movie.slots[7]
    box.add(p.sprite(b.frames, "box_pause.png", 0, 100))
    rows = box.add(p.Node(x=10, y=30, sx=0.75, sy=0.75))
    icons = ("iconMedalBrass", "iconCheckOff", "iconCheckOff")
    for i, icon in enumerate(icons):
        rows.add(_mission_row(b, SAMPLE_MISSIONS[language][i], icon, 0.6, -300, i * 96))
    return root


def special(b, s, hero):
    root = _run_scene(b, s)
    centre = root.add(p.Node(x=s.w / 2, y=H / 2))
    centre.add(p.stretched(b.frames, "black.png", 1.2 * s.w, 1.2 * H, 0, 0, alpha=0.5))
    movie = centre.add(b.movie("special_skeleton").node("show"))
    if hero is not None:
        movie.slots[1].add(hero.node("running", 6, x=-30, y=130, sx=1.25, sy=1.25))
    return root


def gameover(b, s):
    root = _run_scene(b, s)
    centre = root.add(p.Node(x=s.w / 2, y=H / 2))
    centre.add(p.stretched(b.frames, "black.png", 1.2 * s.w, 1.2 * H, 0, 0, alpha=0.5))
    fx, fy, scale = s.factors(1.25)
    movie = centre.add(b.movie("gameover_skeleton").node("stomp", fx=fx, fy=fy, sx=scale, sy=scale))
    for slot, value in ((3, "120"), (4, "3"), (5, "150")):
        movie.slots[slot].add(p.label(b.frames, "number_large", value, 0, 0, align=1))
    return root


def _list_screen(b, s, resource):
    """A list screen's root, movie and list container, and the rows' text scale."""
    root = p.Node(x=s.w / 2, y=H / 2)
    root.add(p.stretched(b.frames, "bg_level_select", 1.2 * s.w, 1.2 * H, 0, 0))
    fx, fy, scale = s.factors(1.25)
    movie = root.add(b.movie(resource).node("show", fx=fx, fy=fy, sx=scale, sy=scale))
    return root, movie, 0.9 if s.tablet else 0.6


def _rows_shown(s, panel, top, below):
    """The places of the rows a list shows at rest: those that end above its panel's bottom edge
    (6 units inside it), in the list's units."""
    lowest = (panel[0] + panel[1] - 6) / s.aspect - below
    return [top + 100 * i for i in range(10) if top + 100 * i <= lowest]


def missions(b, s, language):
    root, movie, text_scale = _list_screen(b, s, "missions_skeleton")
    container = movie.slots[0].add(p.Node(sx=s.aspect, sy=s.aspect))
    icons = ("iconMedalGold", "iconMedalSilver", "iconMedalBrass", "iconCheckOff", "iconCheckOff",
             "iconCheckOff")
    samples = SAMPLE_MISSIONS[language]
    for i, y in enumerate(_rows_shown(s, MISSIONS_PANEL, 50, 34)[:len(icons)]):
        container.add(_mission_row(b, samples[i % len(samples)], icons[i], text_scale, -300, y))
    at, counter_scale = ((s.w / 2 - 160, -H / 2 + 70), 0.5) if s.tablet else ((s.w / 2 - 200, -H / 2 + 60), 0.65)
    root.add(p.label(b.frames, "font_small", _numbers(font_text("missions_done", language), 12, 60), at[0], at[1],
                     counter_scale))
    return root


def _product_row(b, text, item, bought, text_scale, y, price):
    row = p.Node(x=-300, y=y)
    row.add(p.sprite(b.frames, "ui_item%02d.png" % item, -122, 0))
    if not bought:
        row.add(p.sprite(b.frames, "baseScore.png", 620, 0))
        row.add(p.sprite(b.frames, "interfaceLevelselect_IconTivara.png", 580, 0))
    else:
        row.add(p.sprite(b.frames, "check.png", 600, 0))
    row.add(p.label(b.frames, "font_small", text, -70, 0, text_scale))
    if not bought:
        row.add(p.label(b.frames, "font_small", str(price), 640, 0, text_scale, align=1))
    row.add(p.sprite(b.frames, "divisionLine.png", 300, 50, sy=0.5))
    if bought:
        row.add(p.sprite(b.frames, "btngo.png", 690, 0))
    return row


def shop(b, s, language):
    root, movie, text_scale = _list_screen(b, s, "shop_skeleton")
    container = movie.slots[0].add(p.Node(x=16, sx=s.aspect, sy=s.aspect))
    shown = _rows_shown(s, SHOP_PANEL, 100, 53)
    for i, (text, y) in enumerate(zip(SAMPLE_PRODUCTS[language], shown)):
        container.add(_product_row(b, text, i + 1, i == 1, text_scale, y, 1000 + 500 * i))
    # The credits end 18 inside the plate's right end (114 from its middle), the icon 30 inside its
    # left end.
    plate = movie.slots[4]
    plate.add(p.sprite(b.frames, "interfaceLevelselect_IconTivara.png", -84, 0))
    plate.add(p.label(b.frames, "font_small", "2500", 96, 0, 0.5 / 0.75 if s.tablet else 1.0, align=2))
    root.add(p.label(b.frames, "font_small", font_text("shop_advice", language), 0, -H / 2 + 136, 0.4, align=1))
    root.add(p.sprite(b.frames, "divisionLine.png", 0, -H / 2 + 158, sy=0.5))
    return root


def draw(node, width, scale=1.0):
    canvas = p.canvas(width * scale, H * scale)
    p.render(canvas, p.Node(sx=scale, sy=scale, children=[node]))
    return canvas


def screens_sheet(data, sheets, hero_skeleton=None, scale=0.5):
    """Every screen in rows, one column per language at 16:9, then one at 4:3 (English), drawn at
    half size and reduced to a palette (the sheet is for looking at, not for the game)."""
    columns = [(language, Screen(960, False)) for language in LANGUAGES] + [("default", Screen(720, True))]
    shared = Bundle(data, "default", sheets)
    bundles = {language: shared if language == "default" else Bundle(data, language, sheets, shared)
               for language in LANGUAGES}
    hero = None
    if hero_skeleton is not None and os.path.exists(hero_skeleton):
        hero = p.Movie(hero_skeleton, shared.frames)
    rows = [
        lambda b, s, lang: title(b, s, revealed=False),
        lambda b, s, lang: title(b, s),
        lambda b, s, lang: levelselect(b, s, lang, 0),
        lambda b, s, lang: levelselect(b, s, lang, 2, locked=True),
        lambda b, s, lang: hud(b, s, lang),
        lambda b, s, lang: pause(b, s, lang),
        lambda b, s, lang: special(b, s, hero),
        lambda b, s, lang: gameover(b, s),
        lambda b, s, lang: missions(b, s, lang),
        lambda b, s, lang: shop(b, s, lang),
    ]
    panels = []
    for make in rows:
        for language, screen in columns:
            panels.append(draw(make(bundles[language], screen, language), int(screen.w), scale))
    out = p.sheet(panels, len(columns), scale=1.0)
    return out.convert("RGB").quantize(colors=256, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)


def single(data, sheets, language, width, tablet, which, hero_skeleton=None):
    """One screen at full size, for looking closely while drawing."""
    b = Bundle(data, language, sheets)
    s = Screen(width, tablet)
    hero = p.Movie(hero_skeleton, b.frames) if hero_skeleton else None
    makers = {"cover": lambda: title(b, s, revealed=False), "title": lambda: title(b, s),
              "levelselect": lambda: levelselect(b, s, language, 0),
              "locked": lambda: levelselect(b, s, language, 2, locked=True),
              "hud": lambda: hud(b, s, language), "pause": lambda: pause(b, s, language),
              "special": lambda: special(b, s, hero), "gameover": lambda: gameover(b, s),
              "missions": lambda: missions(b, s, language), "shop": lambda: shop(b, s, language)}
    return draw(makers[which](), width)


