"""The list screens (missions and shop), the rows they scroll, the achievement pop-up, and the
shop's product icons.

Both movies hang at the screen centre with the list under slot 0 (rows start 50 below the slot on
the missions screen and 100 below it in the shop), the back button on slot 1 and the reset button
on slot 2. Slot 0 shows the list's panel, which holds every row the screen shows: a row rising
above the first row's place fades within the panel's top band and is gone before it reaches the
edge, and a row that would reach past the bottom edge is hidden; so each screen has a panel of its
own, under the header (and the shop's advice line) down to just above the screen's bottom edge.
Reset only acts with "debug", so slot 2 shows a short bunting garland rather than a button. The
header is slot 3; slot 4 is the screen's plate: the missions counter, or the shop's credits with
their icon at its left end, both on screen at 16:9 and at 4:3.

Rows: a mission row is its status icon ("iconCheckOff", or the medal of its page once achieved)
with the description to its right; a product row is its description at x -70, the price plate
"baseScore.png" (the buy button) at x 620 with the currency icon at 580, the check mark at 600 and
the go button "btngo.png" at 690 once bought, and "divisionLine.png" between rows at (300, 50).
The pop-up draws "achievement_base.png" from its top-left corner, 600 wide, with the row's icon
centred at (50, 50) and the description from x 90 at scale 0.4.
"""
import math

from . import ui_kit as k
from . import ui_movie as m
from . import vector as v
from .fonts import Style, lettering
from .palette import CITIES, SHARED, shade
from .ui_art import with_words
from .ui_words import text

INK = SHARED["ink"]

BACK_AT = (-420.0, -224.0)
HEADER_AT = (0.0, -232.0)
GARLAND_AT = (-266.0, -250.0)
MISSIONS_LIST_AT = (0.0, -146.0)
MISSIONS_COUNTER_AT = (322.0, -210.0)
SHOP_LIST_AT = (0.0, -114.0)
SHOP_MONEY_AT = (322.0, -210.0)
# Each list's panel, from the list's slot: its top, height and half width. The missions' panel
# starts above the slot, for the band where rows fade out above the first row's place; the shop's
# is wider, for its rows' item icons and go buttons (which span 885 units).
MISSIONS_PANEL = (-30, 434, 440)
SHOP_PANEL = (14, 358, 460)
POPUP_SIZE = (600, 86)
ICON = 64


# Row icons.

def check_off():
    def draw(ctx):
        k.shadow(ctx, lambda c: v.rounded_rect(c, -24, -24, 48, 48, 12), 4.0, 0.3)
        v.inked(ctx, lambda c: v.rounded_rect(c, -24, -24, 48, 48, 12), SHARED["cream"], width=4.0)
        v.rounded_rect(ctx, -16, -16, 32, 32, 7)
        v.fill(ctx, shade(SHARED["cream"], 0.88))

    return k.centred(draw, ICON, ICON)


def medal_icon(metal):
    return k.centred(lambda c: k.medal(c, 60, metal), ICON, ICON + 4)


def row_pictures():
    return {"iconCheckOff": check_off(), "iconMedalBrass": medal_icon(k.BRASS),
            "iconMedalSilver": medal_icon(k.SILVER), "iconMedalGold": medal_icon(k.GOLD)}


# The shop's row pieces.

def shop_row_pictures():
    def base(ctx):
        k.pill_button(ctx, 150, 56, SHARED["leaf"])

    def check(ctx):
        k.round_button(ctx, 27, SHARED["leaf"], k.icon_check)

    def go(ctx):
        k.round_button(ctx, 30, SHARED["sun"], k.icon_play, 30)

    def line(ctx):
        v.rounded_rect(ctx, -340, -4, 680, 8, 4)
        v.fill(ctx, SHARED["white"], 0.4)
        for x in (-352, 352):
            v.circle(ctx, x, 0, 5)
            v.fill(ctx, SHARED["white"], 0.6)

    return {
        "baseScore.png": k.centred(base, 164, 76),
        "check.png": k.centred(check, 68, 74),
        "btngo.png": k.centred(go, 74, 80),
        "divisionLine.png": k.centred(line, 720, 12),
        "interfaceLevelselect_IconTivara.png": k.centred(lambda c: k.seed_pile(c, 38), 44, 42),
    }


# Product icons: one badge per item number, for the rows that show them.

def _badge(colour, draw):
    def paint(ctx):
        k.round_button(ctx, 28, colour)
        draw(ctx)

    return k.centred(paint, 72, 76)


def _digits(ctx, number, x, y):
    image = lettering(number, Style(scale=2.2, stroke=1.9, outline=2.5, shadow=2.0, fill=SHARED["white"], gap=1.0))
    k.paste_word(ctx, image, x, y)


def item_pictures():
    def fans(ctx):
        for x, s in ((-9, 26), (9, 26), (0, 30)):
            ctx.save()
            ctx.translate(x, -2 if s == 30 else -6)
            k.fan_head(ctx, s)
            ctx.restore()
        _digits(ctx, "7", 15, 13)

    def triple_jump(ctx):
        for i, y in enumerate((10, -2, -14)):
            k.stroke_inked(ctx, lambda c, y=y: (c.move_to(-11, y + 7), c.line_to(0, y - 3), c.line_to(11, y + 7)),
                           5, SHARED["white"], 2.5)

    def specials_twice(ctx):
        for x, y in ((-8, 4), (7, -4)):
            ctx.save()
            ctx.translate(x, y)
            k.fill_inked(ctx, lambda c: v.rounded_rect(c, -7, -11, 14, 22, 4), SHARED["sea"], 2.5)
            v.line(ctx, [(-4, 0), (4, 0)], SHARED["coral"], 3)
            ctx.restore()

    def shield(ctx):
        pts = [(0, -18), (15, -12), (13, 6), (0, 18), (-13, 6), (-15, -12)]
        k.fill_inked(ctx, lambda c: v.smooth_shape(c, pts, 0.25), SHARED["white"], 2.5)
        k.icon_star(ctx, 18, SHARED["sun"], 2.0)

    def rescue(ctx):
        k.stroke_inked(ctx, lambda c: (c.new_sub_path(), c.arc(0, 0, 13, 0, 2 * math.pi)), 7, SHARED["white"], 2.5)
        for a in range(4):
            ang = math.pi / 4 + a * math.pi / 2
            v.line(ctx, [(10 * math.cos(ang), 10 * math.sin(ang)), (16 * math.cos(ang), 16 * math.sin(ang))],
                   SHARED["coral"], 5)

    def lucky(ctx):
        for a in range(4):
            ang = a * math.pi / 2 + math.pi / 4
            cx, cy = 8 * math.cos(ang), 8 * math.sin(ang) - 2
            k.fill_inked(ctx, lambda c, cx=cx, cy=cy: v.circle(c, cx, cy, 7.5), SHARED["leaf"], 2.5)
        v.line(ctx, [(0, 6), (3, 16)], INK, 3)

    def pulling(thing):
        """A magnet pulling a thing toward it."""
        def draw(ctx):
            ctx.save()
            ctx.translate(-6, 2)
            ctx.rotate(-0.6)
            k.magnet(ctx, 26)
            ctx.restore()
            ctx.save()
            ctx.translate(12, 2)
            thing(ctx)
            ctx.restore()

        return draw

    pull_fans = pulling(lambda c: k.fan_head(c, 18))
    pull_seeds = pulling(lambda c: k.seed(c, 18, halo=False, ink=2.0))

    def small(ctx):
        ctx.save()
        ctx.translate(-4, 3)
        k.fan_head(ctx, 22)
        ctx.restore()
        for sx in (-1, 1):
            k.stroke_inked(ctx, lambda c, sx=sx: (c.move_to(sx * 18, -14), c.line_to(sx * 11, -7)), 3,
                           SHARED["white"], 2.0)
        k.stroke_inked(ctx, lambda c: (c.move_to(12, 4), c.line_to(12, -10), c.line_to(18, -12)), 2.5,
                       SHARED["white"], 2.0)
        k.fill_inked(ctx, lambda c: v.circle(c, 9.5, 5, 3.5), SHARED["white"], 2.0)

    def skins(ctx):
        shirt = [(-14, -12), (-6, -16), (6, -16), (14, -12), (18, -2), (11, 0), (11, 15), (-11, 15), (-11, 0),
                 (-18, -2)]
        k.fill_inked(ctx, lambda c: v.polygon(c, shirt), CITIES["sp"]["graffiti"], 2.5)
        v.line(ctx, [(-11, 4), (11, 4)], SHARED["sun"], 4)
        k.sparkle(ctx, 14, -14, 6, SHARED["white"])

    designs = [(SHARED["sun"], fans), (SHARED["sea"], triple_jump), (SHARED["coral"], specials_twice),
               (k.LILAC, shield), (SHARED["sea"], rescue), (SHARED["leaf"], lucky), (SHARED["coral"], pull_fans),
               (k.TEAL, small), (SHARED["sun"], pull_seeds), (k.LILAC, skins)]
    return {"ui_item%02d.png" % (i + 1): _badge(colour, draw) for i, (colour, draw) in enumerate(designs)}


# The screens' own pieces.

def garland():
    """A short string of bunting between the back button and the header, over slot 2."""
    from .ui_title import bunting_string

    def draw(ctx):
        bunting_string(ctx, -120, 120, -6, 26, step=30, size=18, shift=1)

    return v.render(draw, (-124, -12, 124, 46), 3)


def list_panel(top, height, half_width):
    """A translucent panel behind a list, hanging from the list's slot: top, height and half its
    width in its units."""
    def draw(ctx):
        v.rounded_rect(ctx, -half_width, top, 2 * half_width, height, 28)
        v.fill(ctx, SHARED["night"], 0.28)

    return v.render(draw, (-half_width, top, half_width, top + height), 2)


def counter_plate(width, icon):
    return k.centred(lambda c: k.icon_plate(c, -width / 2, width, 48, icon, -width / 2 + 26), width + 8, 56)


def screen_pictures():
    return {
        "ui_button_back.png": k.centred(lambda c: k.round_button(c, 34, SHARED["sea"],
                                                                 lambda cc, s: k.icon_arrow(cc, s, -1)), 86, 92),
        "ui_list_garland.png": garland(),
        "ui_missions_panel.png": list_panel(*MISSIONS_PANEL),
        "ui_shop_panel.png": list_panel(*SHOP_PANEL),
        "ui_missions_counter.png": counter_plate(220, lambda c: k.medal(c, 40, k.GOLD)),
        "ui_shop_money.png": counter_plate(220, lambda c: None),
    }


def heading(language, key, colour):
    word = lettering(text(key, language), k.HEADING)
    w, h = word.size[0] + 70, 62

    def draw(ctx):
        k.candy(ctx, lambda c: v.rounded_rect(c, -w / 2, -h / 2, w, h, h / 2), colour, h * 0.2, None, 4.0, 6.0)

    base = k.centred(draw, w + 12, h + 18)
    return with_words(base, [(word, (0, -3))])


def words(language):
    """The headers of both screens and the pop-up's banner."""
    return {"ui_missions_header.png": heading(language, "missions", SHARED["coral"]),
            "ui_shop_header.png": heading(language, "shop", SHARED["coral"]),
            "achievement_base.png": popup_banner(language)}


POPUP_STYLE = Style(scale=2.0, stroke=1.8, outline=2.5, shadow=2.0, fill=SHARED["sun"], gap=1.5)


def popup_banner(language):
    """The pop-up's banner, drawn from its top-left corner: the icon's socket at (50, 50), the words
    "mission complete" along the top, the description's room from x 90 at y 50."""
    w, h = POPUP_SIZE
    word = lettering(text("mission_done", language), POPUP_STYLE)

    def draw(ctx):
        def body(c):
            v.rounded_rect(c, 4, 4, w - 8, h - 10, 26)

        k.candy(ctx, body, shade(SHARED["sea"], 0.72), h - 22, None, 4.0, 5.0)
        v.circle(ctx, 50, 46, 34)
        v.fill(ctx, SHARED["sun"], 0.9)
        v.circle(ctx, 50, 46, 34)
        ctx.set_source_rgb(*k.rgb(INK))
        ctx.set_line_width(3)
        ctx.stroke()
        k.sparkle(ctx, w - 34, 24, 10, SHARED["sun"])
        k.sparkle(ctx, w - 52, 40, 6, SHARED["white"])

    image = v.render_fixed(draw, w, h)
    image.alpha_composite(word, (92, 8))
    return image, (0, 0)


# The movies.

def _slot(name, at, source, frame=None, **rest):
    frame = frame or name + ".png"
    return m.Slot(name, frame, source[frame][1], at, **rest)


def list_movie(screen, pics, words_, list_at, extra, extra_at):
    """The missions or shop movie: the list's panel 0, back 1, the garland over reset 2, the
    header 3 (drawn after the rows) and the screen's own counter plate 4."""
    prefix = "ui_%s_" % screen

    def slot(name, frame, source, at):
        return m.Slot(prefix + name, frame, source[frame][1], at)

    slots = [
        slot("panel", prefix + "panel.png", pics, list_at),
        slot("back", "ui_button_back.png", pics, BACK_AT),
        slot("garland", "ui_list_garland.png", pics, GARLAND_AT),
        slot("header", prefix + "header.png", words_, HEADER_AT),
        slot(extra, prefix + extra + ".png", pics, extra_at),
    ]
    show = m.Animation("show", 24, {
        prefix + "panel": m.appear(0, dy=60, length=14),
        prefix + "back": m.pop_in(4, 10),
        prefix + "garland": m.slide_in(8, dy=-60, length=12),
        prefix + "header": m.slide_in(0, dy=-70, length=12),
        prefix + extra: m.appear(6, dx=120, length=12),
    })
    hide = {s.name: m.leave(0, length=10) for s in slots}
    hide[prefix + "panel"] = m.depart(0, dy=560, length=10)
    return slots, [show, m.Animation("hide", 14, hide)]
