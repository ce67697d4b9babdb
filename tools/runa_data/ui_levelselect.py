"""The city selection: one card per city (its landmarks in its own palette), the city's title in
each language, the lock of a city not yet open, and the screen's movie.

The game hangs the cards under slot 2 (each card's title at y -180 above its scene, scaled
0.9 x the aspect factor; the scene slides and fades in), the credits label under slot 4 (at
x -20, scale 0.75), the high-score label under slot 10 (at x -130), and buttons on slots 5 (back),
6 (next), 7 (previous) and 9 (play). A locked card shows "iconLock.png" centred 20 above the
scene's middle, "Hud_fruit.png" at (-50, 70) and the price at (-20, 70) in the small font at 0.75,
all over the scene.
"""
from . import ui_kit as k
from . import ui_movie as m
from . import vector as v
from .fonts import Style, lettering
from .palette import CITIES, SHARED, shade
from .ui_art import city_marks, tinted, with_words
from .ui_words import CITY_TITLES, text

INK = SHARED["ink"]
SCENE_W, SCENE_H = 460, 240
SCENE_FRAMES = ("sceneRio.png", "sceneSaopaulo.png", "sceneBrasilia.png", "sceneManaus.png")
TITLE_FRAMES = ("tittleRiodejaneiro.png", "tittleSaopaulo.png", "tittleBrasilia.png", "titleManaus.png")
CITIES_ORDER = ("rio", "sp", "brasilia", "manaus")

# Slot positions, relative to the screen centre (x is widened by the aspect factor).
CARD_AT = (0.0, 10.0)
HEADER_AT = (0.0, -238.0)
SHADOW_AT = (0.0, 148.0)
CREDITS_AT = (360.0, -228.0)
BACK_AT = (-420.0, -224.0)
NEXT_AT = (340.0, 10.0)
PREVIOUS_AT = (-340.0, 10.0)
BEST_AT = (-60.0, 160.0)
PLAY_AT = (0.0, 222.0)
SHELF_AT = (0.0, 232.0)
SHELF_STRETCH = 11.0


# The cards.

def _sun(ctx, x, y, r, colour):
    v.circle(ctx, x, y, r + 10)
    v.fill(ctx, SHARED["white"], 0.45)
    v.inked(ctx, lambda c: v.circle(c, x, y, r), colour, width=3.0)


def _stripes(ctx, y, colour, xs, length=18):
    for x in xs:
        v.line(ctx, [(x, y), (x + length, y)], colour, 3)


def tinted_colour(colour, amount):
    sky = SHARED["sky"]
    return tuple(int(round(a + (b - a) * amount)) for a, b in zip(colour, sky))


# Each card: its sky, its sun, the landmarks behind the ground line, the ground (a band of sand,
# lawn, street or river), a touch of detail on it and what stands in front. Landmarks are
# (landmark, colour, x, baseline, scale) on a 460 x 240 card; "sea" is a band (x, top, height) and
# a function draws a detail in its place.
def _card_specs():
    rio, sp, bsb, mao = (CITIES[c] for c in CITIES_ORDER)
    return {
        "rio": dict(sky=SHARED["sky"], sun=(330, 70, 30, rio["sunset"]),
                    behind=[("rio_statue_hill", shade(rio["hill"], 1.35), 130, 172, 0.8),
                            ("sea", rio["ocean"], 0, 160, 40),
                            lambda c: _stripes(c, 176, shade(rio["ocean"], 1.35), range(10, SCENE_W, 46)),
                            ("rio_arches", rio["sand"], 320, 170, 0.5),
                            ("rio_hillside_houses", rio["houses"], 410, 174, 0.6)],
                    ground=(196, rio["sand"]),
                    front=[("rio_palm", rio["palm"], 40, 214, 0.72), ("rio_palm", rio["palm"], 230, 206, 0.5)],
                    detail=None),
        "sp": dict(sky=shade(SHARED["sky"], 1.12), sun=(80, 60, 24, sp["neon"]),
                   behind=[("sp_towers", tinted_colour(sp["tower"], 0.4), 380, 190, 0.78),
                           ("sp_wavy_tower", sp["concrete"], 300, 196, 0.74),
                           ("sp_cable_bridge", sp["tower"], 130, 196, 0.62)],
                   ground=(196, shade(sp["concrete"], 1.2)), front=[],
                   detail=lambda c: (_stripes(c, 217, SHARED["white"], range(10, SCENE_W, 60), 32),
                                     c.rectangle(0, 224, SCENE_W, 4), v.fill(c, sp["graffiti"]))),
        "brasilia": dict(sky=SHARED["sky"], sun=(395, 58, 26, SHARED["sun"]),
                         behind=[("brasilia_bridge", bsb["dome"], 230, 200, 0.9),
                                 ("brasilia_congress", bsb["dome"], 200, 176, 0.7),
                                 ("brasilia_cathedral", bsb["earth"], 380, 184, 0.68)],
                         ground=(184, bsb["lawn"]),
                         front=[("brasilia_ipe", bsb["ipe_pink"], 50, 214, 0.75),
                                ("brasilia_ipe", bsb["ipe_yellow"], 420, 222, 0.62)],
                         detail=None),
        "manaus": dict(sky=SHARED["sky"], sun=(70, 56, 24, mao["dome_gold"]),
                       behind=[("manaus_forest", mao["jungle"], 96, 156, 0.62),
                               ("manaus_cable_bridge", mao["hull"], 300, 160, 0.62),
                               ("manaus_market", mao["dome_gold"], 390, 160, 0.52)],
                       ground=(156, mao["river"]),
                       front=[("manaus_riverboat", mao["river_deep"], 200, 204, 0.7)],
                       detail=lambda c: [_stripes(c, y, shade(mao["river"], 1.4), [x], 26)
                                         for x, y in ((30, 214), (150, 226), (300, 218), (410, 230))]),
    }


def _card(ctx, city, spec):
    marks = city_marks(city)
    w, h = SCENE_W, SCENE_H

    def place(items):
        for item in items:
            if callable(item):
                item(ctx)
                continue
            name, colour, x, baseline, scale = item
            if name == "sea":
                ctx.rectangle(x, baseline, w, scale)
                v.fill(ctx, colour)
                continue
            ctx.save()
            ctx.translate(x, baseline)
            ctx.scale(scale, scale)
            marks[name][0](ctx, colour)
            ctx.restore()

    ctx.rectangle(0, 0, w, h)
    v.fill(ctx, spec["sky"])
    _sun(ctx, *spec["sun"])
    place(spec["behind"])
    top, colour = spec["ground"]
    ctx.rectangle(0, top, w, h - top)
    v.fill(ctx, colour)
    v.line(ctx, [(0, top), (w, top)], INK, 3)
    if spec["detail"] is not None:
        spec["detail"](ctx)
    place(spec["front"])


def scene(index):
    """A city's card: its scene in a rounded frame with the ink outline and a shadow, centred."""
    w, h = SCENE_W, SCENE_H
    pad = 10

    def draw(ctx):
        ctx.translate(-w / 2.0, -h / 2.0)

        def frame(c):
            v.rounded_rect(c, 0, 0, w, h, 22)

        k.shadow(ctx, frame, 8.0, 0.4)
        city = CITIES_ORDER[index]
        v.clipped(ctx, frame, lambda c: _card(c, city, _card_specs()[city]))
        k.outline(ctx, frame, 5.0)
        v.rounded_rect(ctx, 7, 7, w - 14, h - 14, 16)
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.set_line_width(3)
        ctx.stroke()

    return k.centred(draw, w + 2 * pad, h + 2 * pad + 8)


CITY_STYLE = Style(scale=4.8, stroke=1.9, outline=4.5, shadow=4.0, fill=SHARED["sun"],
                     lower_fill=SHARED["sun_shade"], gap=2.5)


def ribbon(ctx, w, h, colour=SHARED["coral"]):
    """A banner with folded tails, centred on (0, 0)."""
    for side in (-1, 1):
        tail = [(side * (w / 2 - 30), -h / 2 + 14), (side * (w / 2 + 40), -h / 2 + 14),
                (side * (w / 2 + 18), 8), (side * (w / 2 + 40), h / 2 + 10), (side * (w / 2 - 30), h / 2 + 10)]
        v.inked(ctx, lambda c, tail=tail: v.polygon(c, tail), shade(colour, 0.78), width=4.0)
    k.candy(ctx, lambda c: v.rounded_rect(c, -w / 2, -h / 2, w, h, 14), colour, h * 0.2, None, 4.0, 6.0)


def city_title(name):
    """The city's name in big letters on a ribbon; centred."""
    word = lettering(name, CITY_STYLE)
    w, h = max(300, word.size[0] + 70), 66
    base = k.centred(lambda c: ribbon(c, w, h), w + 100, h + 40)
    return with_words(base, [(word, (0, -6))])


def lock():
    """The lock over a city not yet open: a dark tag with the padlock, room for the price below.
    Centred on the tag, which sits 20 above the scene's middle; the price row is 90 below that."""
    w, h = 196, 236

    def draw(ctx):
        v.rounded_rect(ctx, -w / 2 + 4, -h / 2 + 4, w - 8, h - 8, 30)
        v.fill(ctx, SHARED["night"], 0.62)
        ctx.save()
        ctx.translate(0, -22)
        k.icon_lock(ctx, 112)
        ctx.restore()
        v.rounded_rect(ctx, -w / 2 + 14, 66, w - 28, 46, 23)
        v.fill(ctx, SHARED["night"], 0.6)

    return k.centred(draw, w, h)


def fruit():
    return k.centred(lambda c: k.seed(c, 46, halo=False, ink=2.5), 46, 46)


# The movie's own pictures.

def pictures():
    out = {}
    for i in range(4):
        out[SCENE_FRAMES[i]] = scene(i)
    out["iconLock.png"] = lock()
    out["Hud_fruit.png"] = fruit()

    def spot(ctx):
        for r, a in ((270, 0.07), (230, 0.08), (190, 0.1)):
            v.ellipse(ctx, 0, 0, r, r * 0.6)
            v.fill(ctx, SHARED["white"], a)

    out["ui_ls_spot.png"] = k.centred(spot, 548, 330)

    def shadow(ctx):
        v.ellipse(ctx, 0, 0, 250, 26)
        v.fill(ctx, SHARED["night"], 0.3)

    out["ui_ls_shadow.png"] = k.centred(shadow, 510, 60)

    # The credits start at x -20 and the high score at x -130, both running right.
    out["ui_ls_credits.png"] = drawn(lambda c: k.icon_plate(c, -84, 196, 48, lambda cc: k.seed_pile(cc, 46), -56),
                                     (-90, -30, 118, 30))
    out["ui_ls_best.png"] = drawn(lambda c: k.icon_plate(c, -176, 440, 44, lambda cc: k.icon_star(cc, 38), -152),
                                  (-182, -28, 270, 28))

    def shelf(ctx):
        # Stretched sideways by its slot across the whole screen.
        v.rounded_rect(ctx, -60, -40, 120, 120, 40)
        v.fill(ctx, SHARED["night"], 0.25)

    out["ui_ls_shelf.png"] = k.centred(shelf, 124, 90)

    def burst(ctx):
        v.polygon(ctx, k.star_points(104, 62, 14))
        v.fill(ctx, SHARED["sun"], 0.45)

    out["ui_ls_burst.png"] = k.centred(burst, 216, 216)
    out["ui_ls_back.png"] = k.centred(lambda c: k.round_button(c, 34, SHARED["sea"],
                                                               lambda cc, s: k.icon_arrow(cc, s, -1)), 86, 92)
    out["ui_ls_next.png"] = k.centred(lambda c: k.round_button(c, 38, SHARED["sun"],
                                                               lambda cc, s: k.icon_chevron(cc, s, 1)), 94, 100)
    out["ui_ls_previous.png"] = k.centred(lambda c: k.round_button(c, 38, SHARED["sun"],
                                                                   lambda cc, s: k.icon_chevron(cc, s, -1)), 94, 100)
    return out


def drawn(draw, bounds):
    return v.render(draw, bounds, 3)


PLAY_SIZE = (214, 80)


def words(language):
    """The language's pictures: the four titles, the header and the play pill."""
    out = {TITLE_FRAMES[i]: city_title(name) for i, name in enumerate(CITY_TITLES[language])}
    header = lettering(text("choose_city", language), k.CAPTION)
    out["ui_ls_header.png"] = (header, (header.size[0] / 2.0, header.size[1] / 2.0))
    word = lettering(text("play", language), k.BUTTON_WORD)
    w = max(PLAY_SIZE[0], word.size[0] + 110)
    h = PLAY_SIZE[1]
    icon_x = -w / 2 + 44
    base = k.centred(lambda c: k.pill_button(c, w, h, SHARED["leaf"], k.icon_play, icon_x, 48), w + 14, h + 22)
    out["ui_ls_play.png"] = with_words(base, [(word, ((icon_x + 28 + w / 2 - 16) / 2.0, -2))])
    return out


def movie(pics, word_pics):
    def slot(name, at, source):
        return m.Slot(name, name + ".png", source[name + ".png"][1], at)

    slots = [
        slot("ui_ls_header", HEADER_AT, word_pics),
        slot("ui_ls_shadow", SHADOW_AT, pics),
        slot("ui_ls_spot", CARD_AT, pics),
        m.Slot("ui_ls_shelf", "ui_ls_shelf.png", pics["ui_ls_shelf.png"][1], SHELF_AT, sx=SHELF_STRETCH),
        slot("ui_ls_credits", CREDITS_AT, pics),
        slot("ui_ls_back", BACK_AT, pics),
        slot("ui_ls_next", NEXT_AT, pics),
        slot("ui_ls_previous", PREVIOUS_AT, pics),
        m.Slot("ui_ls_burst", "ui_ls_burst.png", pics["ui_ls_burst.png"][1], PLAY_AT, alpha=0.0),
        slot("ui_ls_play", PLAY_AT, word_pics),
        slot("ui_ls_best", BEST_AT, pics),
    ]
    show = m.Animation("show", 30, {
        "ui_ls_header": m.slide_in(2, dy=-60, length=12),
        "ui_ls_shadow": m.Track([(0, {"alpha": 0.0, "sx": 0.3}, 1), (16, {}, 0)]),
        "ui_ls_spot": m.appear(0, scale=0.6, length=14),
        "ui_ls_shelf": m.slide_in(0, dy=90, length=12),
        "ui_ls_credits": m.appear(6, dx=160, length=12),
        "ui_ls_back": m.pop_in(4, 10),
        "ui_ls_next": m.pop_in(12, 10),
        "ui_ls_previous": m.pop_in(12, 10),
        # A flash behind the play button as it lands; gone by the end (the button hides on
        # locked cities, and a burst without it would be left behind).
        "ui_ls_burst": m.Track([(0, {"alpha": 0.0, "sx": 0.0, "sy": 0.0}, 0),
                                (12, {"alpha": 0.0, "sx": 0.0, "sy": 0.0, "rot": -45}, 1),
                                (20, {"alpha": 1.0}, 0), (27, {"alpha": 0.0, "sx": 1.3, "sy": 1.3, "rot": 20}, 0)]),
        "ui_ls_play": m.pop_in(10, 12),
        "ui_ls_best": m.appear(8, dy=40, length=12),
    })
    hide = {s.name: m.leave(0, length=10, scale=0.8) for s in slots}
    for name, dy in (("ui_ls_spot", 420), ("ui_ls_credits", -120), ("ui_ls_best", 200)):
        hide[name] = m.depart(0, dy=dy, length=10)
    return slots, [show, m.Animation("hide", 14, hide)]
