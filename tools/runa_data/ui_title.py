"""The title screen: the menu backdrop, the cover illustration, the logo with its two pennants,
the menu and the glow under it.

The game lays the screen out as follows (design units, 960 x 540 on a 16:9 screen):
- "bg_level_select", the menu backdrop, is stretched over 1.2 x the screen (it overhangs every
  edge by a tenth), so it is drawn at that size for 16:9 and squeezed sideways on 4:3 screens:
  rays and scattered seeds bear the squeeze.
- "coverBackground" hangs at the screen centre (scaled 0.8 and 40 lower on 4:3 screens) and
  plays "show" when the menu appears; "coverElements" hangs at (width / 2 - 30, height - 100)
  and holds the menu: play on slot 0, missions on 2, ranking on 6, shop on 8; slots 4 and 7 are
  the shop's caption and burst, removed with the shop when it is switched off.
- "coverLogo" starts at the centre at full size (half size on 4:3) and eases to
  (width - 120, 100) at half size: it fits in 460 x 230. The two pennants ("flagLogo") hang under
  its slots 2 and 1 at (-104, -44) (mirrored) and (104, -44).
- "fadeglow.png" is stretched to 1.2 x width by 160 at the bottom, at 0.6 alpha.
"""
import math

from . import ui_kit as k
from . import ui_movie as m
from . import vector as v
from .fonts import Style, lettering
from .palette import CITIES, SHARED, shade
from .ui_art import SKY, city_marks, landmark_row, render_layer, tinted, with_words
from .ui_words import text

INK = SHARED["ink"]

# Slot positions of the menu, relative to the cover elements' root at (width / 2 - 30, height - 100).
PLAY_AT = (30.0, -8.0)
MISSIONS_AT = (-270.0, -10.0)
RANKING_AT = (330.0, -10.0)
SHOP_AT = (-350.0, -330.0)
CAPTION_DY = 58.0
BUTTON_R = 42.0


# The menu backdrop.

def backdrop():
    """Sea-blue rays from the middle, a darker rim, and seeds and sparkles scattered over it.
    Drawn at 768 x 432; the game stretches it to 1.2 x the screen, and the soft shapes bear it."""
    w, h = 768, 432
    ctx_scale = w / 960.0
    base = shade(SHARED["sea"], 0.92)
    light = shade(SHARED["sea"], 1.09)

    def draw(ctx):
        ctx.scale(ctx_scale, ctx_scale)
        w, h = 960, 540
        ctx.rectangle(0, 0, w, h)
        v.fill(ctx, base)
        cx, cy = w / 2.0, h * 0.46
        rays = 18
        for i in range(rays):
            a0 = 2 * math.pi * i / rays
            a1 = a0 + math.pi / rays
            ctx.new_path()
            ctx.move_to(cx, cy)
            ctx.line_to(cx + 1000 * math.cos(a0), cy + 1000 * math.sin(a0))
            ctx.line_to(cx + 1000 * math.cos(a1), cy + 1000 * math.sin(a1))
            ctx.close_path()
            v.fill(ctx, light)
        # One step darker toward the edges.
        ctx.set_fill_rule(cairo_even_odd())
        ctx.rectangle(-10, -10, w + 20, h + 20)
        v.ellipse(ctx, cx, cy, w * 0.62, h * 0.66)
        v.fill(ctx, shade(SHARED["sea"], 0.7), 0.45)
        ctx.set_fill_rule(0)
        # Scattered seeds and sparkles, faint.
        state = 7
        for i in range(40):
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            x = (state % 1000) / 1000.0 * w
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            y = (state % 1000) / 1000.0 * h
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            turn = (state % 628) / 100.0
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(turn)
            if i % 3 == 0:
                pts = k.star_points(9, 3.0, 4)
                v.polygon(ctx, pts)
                v.fill(ctx, SHARED["white"], 0.16)
            else:
                v.smooth_shape(ctx, [(0, 8), (7.5, 0), (4, -9), (-4, -9), (-7.5, 0)], 0.5)
                v.fill(ctx, SHARED["white"], 0.1)
            ctx.restore()

    return v.render_fixed(draw, w, h)


def cairo_even_odd():
    import cairo
    return cairo.FILL_RULE_EVEN_ODD


def glow():
    """A soft cream light rising from the bottom edge; the game stretches it sideways."""
    w, h = 16, 160

    def draw(ctx):
        import cairo
        gradient = cairo.LinearGradient(0, 0, 0, h)
        r, g, b = k.rgb(SHARED["cream"])
        gradient.add_color_stop_rgba(0.0, r, g, b, 0.0)
        gradient.add_color_stop_rgba(0.55, r, g, b, 0.55)
        gradient.add_color_stop_rgba(1.0, r, g, b, 0.95)
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(gradient)
        ctx.fill()

    return v.render_fixed(draw, w, h)


# The cover illustration: clouds, far landmarks of the four cities, near hills, the street, bunting.

COVER_W = 1120


CLOUDS = ((-430, -190, 1.0), (-180, -225, 0.7), (150, -200, 0.85), (420, -160, 0.7), (-300, -120, 0.55),
          (300, -235, 0.5))


def cloud():
    """One cloud with a flat bottom; the cover scatters it over the sky at several sizes."""
    def draw(ctx):
        def puffs(c):
            for bx, by, r in ((-34, 4, 22), (-10, -10, 28), (20, -4, 24), (40, 8, 16), (0, 10, 20)):
                v.circle(c, bx, by, r)

        ctx.save()
        ctx.rectangle(-80, -60, 160, 78)
        ctx.clip()
        v.inked(ctx, puffs, SHARED["white"], width=2.5)
        ctx.restore()
        v.line(ctx, [(-48, 18), (50, 18)], INK, 2.5)

    image, pivot = v.render(draw, (-60, -42, 60, 22), 3)
    return tinted(image, SKY, 0.25), pivot


def far_landmarks():
    """The four cities' landmarks side by side, faded toward the sky: far away."""
    rio, sp, bsb, mao = (city_marks(c) for c in ("rio", "sp", "brasilia", "manaus"))
    row = [(rio, "rio", ["rio_statue_hill", "rio_arches"]), (sp, "sp", ["sp_wavy_tower", "sp_cable_bridge"]),
           (bsb, "brasilia", ["brasilia_congress", "brasilia_cathedral"]),
           (mao, "manaus", ["manaus_market", "manaus_riverboat"])]

    def draw(ctx):
        x = -COVER_W / 2 + 8
        for marks, city, names in row:
            x = landmark_row(ctx, [marks[n] for n in names], city, x, 0, 0.6, 6)

    image, pivot = render_layer(draw, COVER_W, 200, (COVER_W / 2, 190))
    return tinted(image, SKY, 0.42), pivot


def near_hills():
    """Rolling green hills with palms, ipê trees and hillside houses: nearer, brighter."""
    hill = CITIES["rio"]["palm"]

    def draw(ctx):
        def hills(c):
            c.new_sub_path()
            c.move_to(-COVER_W / 2 - 10, 40)
            xs = range(-COVER_W // 2 - 10, COVER_W // 2 + 30, 20)
            for x in xs:
                y = -34 - 22 * math.sin(x / 95.0) - 12 * math.sin(x / 41.0 + 1.3)
                c.line_to(x, y)
            c.line_to(COVER_W / 2 + 10, 40)
            c.close_path()

        v.inked(ctx, hills, shade(hill, 1.25), width=3.0)
        rio = city_marks("rio")
        bsb = city_marks("brasilia")
        for (func, _key), colour, x, s in ((rio["rio_palm"], CITIES["rio"]["palm"], -470, 0.55),
                                           (rio["rio_hillside_houses"], CITIES["rio"]["houses"], -330, 0.7),
                                           (bsb["brasilia_ipe"], CITIES["brasilia"]["ipe_pink"], -150, 0.7),
                                           (rio["rio_palm"], CITIES["rio"]["palm"], 60, 0.62),
                                           (bsb["brasilia_ipe"], CITIES["brasilia"]["ipe_yellow"], 250, 0.65),
                                           (rio["rio_hillside_houses"], CITIES["rio"]["houses"], 420, 0.6),
                                           (rio["rio_palm"], CITIES["rio"]["palm"], 520, 0.5)):
            ctx.save()
            ctx.translate(x, -20 - 20 * math.sin(x / 95.0) - 10 * math.sin(x / 41.0 + 1.3) + 8)
            ctx.scale(s, s)
            func(ctx, colour)
            ctx.restore()

    image, pivot = render_layer(draw, COVER_W, 150, (COVER_W / 2, 110))
    return tinted(image, SKY, 0.15), pivot


def street():
    """The promenade the menu stands on: a sand-coloured walk with a wave pattern and a curb."""
    sand = CITIES["rio"]["sand"]

    def draw(ctx):
        ctx.rectangle(-COVER_W / 2, 0, COVER_W, 150)
        v.fill(ctx, sand)
        # Waves in the pavement, one step darker.
        for row in range(3):
            y0 = 26 + row * 30
            ctx.new_path()
            ctx.move_to(-COVER_W / 2, y0)
            for x in range(-COVER_W // 2, COVER_W // 2 + 10, 8):
                ctx.line_to(x, y0 + 7 * math.sin((x + row * 40) / 22.0))
            ctx.set_source_rgb(*k.rgb(shade(sand, 0.86)))
            ctx.set_line_width(6)
            ctx.stroke()
        ctx.rectangle(-COVER_W / 2, -6, COVER_W, 12)
        v.fill(ctx, shade(sand, 0.8))
        v.line(ctx, [(-COVER_W / 2, -6), (COVER_W / 2, -6)], INK, 3)
        v.line(ctx, [(-COVER_W / 2, 6), (COVER_W / 2, 6)], INK, 2)

    return render_layer(draw, COVER_W, 160, (COVER_W / 2, 8))


BUNTING = [SHARED["leaf"], SHARED["sun"], SHARED["sea"], SHARED["coral"], SHARED["white"], CITIES["rio"]["houses"][3]]


def bunting_string(ctx, x0, x1, y, sag, step=34, size=22, shift=0):
    """A string of little triangular flags between two points, sagging in the middle."""
    def at(x):
        t = (x - x0) / (x1 - x0)
        return y + sag * 4 * t * (1 - t)

    ctx.new_path()
    ctx.move_to(x0, at(x0))
    for x in range(int(x0), int(x1) + 1, 6):
        ctx.line_to(x, at(x))
    ctx.set_source_rgb(*k.rgb(INK))
    ctx.set_line_width(2.5)
    ctx.stroke()
    n = int((x1 - x0) / step)
    for i in range(n):
        x = x0 + step * (i + 0.5)
        top = at(x)
        slope = (at(x + 1) - at(x - 1)) / 2.0
        a = math.atan(slope)
        colour = BUNTING[(i + shift) % len(BUNTING)]
        ctx.save()
        ctx.translate(x, top)
        ctx.rotate(a)
        v.inked(ctx, lambda c: v.polygon(c, [(-size / 2, 0), (size / 2, 0), (0, size * 1.15)]), colour, width=2.5)
        ctx.restore()


def bunting():
    """One string of bunting, hung from the middle of the top edge to a side; the cover hangs
    it twice, the second mirrored."""
    def draw(ctx):
        bunting_string(ctx, -COVER_W / 2, 0, -262, 46, shift=0)

    return v.render(draw, (-COVER_W / 2 - 4, -266, 4, -172), 3)


def cover_background_pictures():
    return {"ui_cover_cloud.png": cloud(), "ui_cover_far.png": far_landmarks(),
            "ui_cover_hills.png": near_hills(), "ui_cover_street.png": street(),
            "ui_cover_bunting.png": bunting()}


def cover_background_movie(pics):
    def slot(name, frame, at=(0.0, 0.0), **rest):
        return m.Slot(name, frame, pics[frame][1], at, **rest)

    clouds = [slot("ui_cover_cloud%d" % (i + 1), "ui_cover_cloud.png", (x, y), sx=s, sy=s)
              for i, (x, y, s) in enumerate(CLOUDS)]
    slots = clouds + [slot("ui_cover_far", "ui_cover_far.png", (0, 110)),
                      slot("ui_cover_hills", "ui_cover_hills.png", (0, 150)),
                      slot("ui_cover_street", "ui_cover_street.png", (0, 150)),
                      slot("ui_cover_bunting", "ui_cover_bunting.png"),
                      slot("ui_cover_bunting2", "ui_cover_bunting.png", sx=-1.0)]
    drop = m.Track([(0, {"dy": -120}, 0), (18, {"dy": -120}, 1), (30, {"dy": 8}, 1), (36, {}, 0)])
    show = {s.name: m.slide_in(2 * i, dx=-40 if s.rest["x"] < 0 else 40, length=20) for i, s in enumerate(clouds)}
    show.update({"ui_cover_far": m.slide_in(0, dy=90, length=22), "ui_cover_hills": m.slide_in(6, dy=90, length=20),
                 "ui_cover_street": m.slide_in(10, dy=140, length=18, fade=False), "ui_cover_bunting": drop,
                 "ui_cover_bunting2": drop})
    hide = {s.name: m.leave(0, dy=-30, length=16) for s in clouds}
    hide.update({"ui_cover_far": m.leave(2, dy=60, length=16), "ui_cover_hills": m.leave(4, dy=80, length=16),
                 "ui_cover_street": m.leave(6, dy=140, length=16), "ui_cover_bunting": m.leave(0, dy=-120, length=16),
                 "ui_cover_bunting2": m.leave(0, dy=-120, length=16)})
    return slots, [m.Animation("show", 44, show), m.Animation("hide", 24, hide)]


# The menu.

def _menu_button(colour, icon):
    return k.centred(lambda c: k.round_button(c, BUTTON_R, colour, icon), 2 * BUTTON_R + 14, 2 * BUTTON_R + 20)


def menu_buttons():
    """The language-free menu pictures."""
    def shine(ctx):
        k.sparkle(ctx, 0, 0, 16)
        k.sparkle(ctx, 16, 14, 7)

    def burst(ctx):
        pts = k.star_points(78, 50, 12)
        v.polygon(ctx, pts)
        v.fill(ctx, SHARED["sun"], 0.7)
        v.circle(ctx, 0, 0, 52)
        v.fill(ctx, shade(SHARED["sun"], 1.3), 0.75)

    return {
        "ui_title_missions.png": _menu_button(SHARED["sea"],
                                            lambda c, s: k.medal(c, s * 1.05, k.GOLD)),
        "ui_title_ranking.png": _menu_button(k.LILAC, k.icon_podium),
        "ui_title_shop.png": _menu_button(SHARED["coral"], k.icon_cart),
        "ui_title_shine.png": k.centred(shine, 60, 56),
        "ui_title_burst.png": k.centred(burst, 164, 164),
    }


PLAY_SIZE = (270, 100)


def play_button(word_text):
    """The big play pill with its word, for one language: the word sits in the room right of
    the triangle, and a long word widens the pill."""
    word = lettering(word_text, k.BUTTON_WORD)
    h = PLAY_SIZE[1]
    w = max(PLAY_SIZE[0], word.size[0] + 130)
    icon_x = -w / 2 + 52
    base = k.centred(lambda c: k.pill_button(c, w, h, SHARED["leaf"], k.icon_play, icon_x, 60), w + 14, h + 22)
    room = (icon_x + 34, w / 2 - 18)
    return with_words(base, [(word, ((room[0] + room[1]) / 2.0, -2))])


def menu_words(language):
    """The language's pictures of the title screen: the play pill and the captions."""
    out = {"ui_title_play.png": play_button(text("play", language))}
    for key in ("missions", "ranking", "shop"):
        image = lettering(text(key, language), k.CAPTION)
        out["ui_title_%s_word.png" % key] = (image, (image.size[0] / 2.0, image.size[1] / 2.0))
    return out


def cover_elements_movie(button_pictures, word_pictures):
    def slot(name, frame, at, pictures):
        return m.Slot(name, frame, pictures[frame][1], at)

    b, w = button_pictures, word_pictures
    cap = CAPTION_DY
    slots = [
        slot("ui_title_play", "ui_title_play.png", PLAY_AT, w),
        slot("ui_title_shine", "ui_title_shine.png", (PLAY_AT[0] + 118, PLAY_AT[1] - 44), b),
        slot("ui_title_missions", "ui_title_missions.png", MISSIONS_AT, b),
        slot("ui_title_missions_word", "ui_title_missions_word.png", (MISSIONS_AT[0], MISSIONS_AT[1] + cap), w),
        slot("ui_title_shop_word", "ui_title_shop_word.png", (SHOP_AT[0], SHOP_AT[1] + cap), w),
        slot("ui_title_ranking_word", "ui_title_ranking_word.png", (RANKING_AT[0], RANKING_AT[1] + cap), w),
        slot("ui_title_ranking", "ui_title_ranking.png", RANKING_AT, b),
        slot("ui_title_burst", "ui_title_burst.png", SHOP_AT, b),
        slot("ui_title_shop", "ui_title_shop.png", SHOP_AT, b),
    ]
    show = m.Animation("show", 36, {
        "ui_title_play": m.pop_in(0, 12),
        "ui_title_shine": m.pop_in(20, 10, 1.4, 0.0),
        "ui_title_missions": m.pop_in(5, 11),
        "ui_title_missions_word": m.slide_in(12, dy=16, length=10),
        "ui_title_shop_word": m.slide_in(18, dy=16, length=10),
        "ui_title_ranking_word": m.slide_in(14, dy=16, length=10),
        "ui_title_ranking": m.pop_in(8, 11),
        "ui_title_burst": m.Track([(0, {"alpha": 0.0, "sx": 0.0, "sy": 0.0}, 0),
                                   (11, {"alpha": 0.0, "sx": 0.0, "sy": 0.0, "rot": -40}, 1),
                                   (24, {"sx": 1.1, "sy": 1.1, "rot": 8}, 1), (30, {}, 0)]),
        "ui_title_shop": m.pop_in(11, 11),
    })
    hide = m.Animation("hide", 14, {name: m.leave(0, dy=20, length=10, scale=0.6)
                                    for name in [s.name for s in slots]})
    return slots, [show, hide]


# The logo: "Runa" in the stroke alphabet, letters bouncing on a badge, with two pennants.

LOGO_STYLE = Style(scale=10.2, stroke=2.2, outline=6.0, shadow=6.0, fill=SHARED["sun"],
                   lower_fill=SHARED["sun_shade"], gap=0.0)
LOGO_LETTERS = (("R", -112, -6, -7), ("u", -37, 10, 5), ("n", 36, 10, -4), ("a", 110, 10, 6))
BADGE = (330, 146)


def logo_pictures():
    out = {}
    for letter, _x, _y, _turn in LOGO_LETTERS:
        image = lettering(letter, LOGO_STYLE)
        out["ui_logo_%s.png" % ("big_r" if letter == "R" else letter)] = (image, (image.size[0] / 2.0,
                                                                                 image.size[1] / 2.0))
    bw, bh = BADGE

    def badge_shape(c):
        # A rounded plaque with scalloped ends.
        v.rounded_rect(c, -bw / 2, -bh / 2, bw, bh, bh / 2)

    def back(ctx):
        pts = k.star_points(bw / 2 + 36, bw / 2 + 8, 14)
        ctx.save()
        ctx.scale(1.0, (bh / 2 + 40) / (bw / 2 + 36))
        v.inked(ctx, lambda c: v.smooth_shape(c, pts, 0.3), SHARED["leaf"], width=4.0)
        ctx.restore()

    def plate(ctx):
        k.candy(ctx, badge_shape, SHARED["sea"], bh * 0.28, None, 5.0, 7.0)
        v.rounded_rect(ctx, -bw / 2 + 10, -bh / 2 + 10, bw - 20, bh - 20, bh / 2 - 10)
        ctx.set_source_rgb(*k.rgb(shade(SHARED["sea"], 1.25)))
        ctx.set_line_width(3)
        ctx.stroke()

    def shadow(ctx):
        v.rounded_rect(ctx, -bw / 2 - 6, -bh / 2 + 6, bw + 12, bh + 12, bh / 2 + 6)
        v.fill(ctx, SHARED["night"], 0.3)

    def rays(ctx):
        for i in range(16):
            a0 = 2 * math.pi * i / 16
            a1 = a0 + math.pi / 16
            ctx.new_path()
            ctx.move_to(0, 0)
            ctx.line_to(200 * math.cos(a0), 200 * math.sin(a0))
            ctx.line_to(200 * math.cos(a1), 200 * math.sin(a1))
            ctx.close_path()
            v.fill(ctx, SHARED["cream"], 0.32)

    def seed(ctx):
        k.seed(ctx, 46, halo=True)

    out["ui_logo_rays.png"] = k.centred(rays, 400, 400)
    out["ui_logo_shadow.png"] = k.centred(shadow, bw + 40, bh + 40)
    out["ui_logo_back.png"] = k.centred(back, bw + 90, bh + 100)
    out["ui_logo_plate.png"] = k.centred(plate, bw + 24, bh + 30)
    out["ui_logo_seed.png"] = k.centred(seed, 64, 64)
    return out


def cover_logo_movie(pics):
    def slot(name, at=(0.0, 0.0), **rest):
        return m.Slot(name, name + ".png", pics[name + ".png"][1], at, **rest)

    letters = []
    for letter, x, y, turn in LOGO_LETTERS:
        name = "ui_logo_" + ("big_r" if letter == "R" else letter)
        letters.append(slot(name, (x, y), rot=float(turn)))
    slots = [slot("ui_logo_rays"), slot("ui_logo_shadow"), slot("ui_logo_back"), slot("ui_logo_plate")] + letters + \
        [slot("ui_logo_seed", (146, -52))]
    letter_names = [s.name for s in letters]

    show_tracks = {
        "ui_logo_rays": m.Track([(0, {"alpha": 0.0, "sx": 0.3, "sy": 0.3, "rot": -60}, 1), (24, {}, 0)]),
        "ui_logo_shadow": m.pop_in(0, 12),
        "ui_logo_back": m.Track([(0, {"alpha": 0.0, "sx": 0.2, "sy": 0.2, "rot": -30}, 1),
                                 (9, {"sx": 1.1, "sy": 1.1, "rot": 4}, 1), (15, {}, 0)]),
        "ui_logo_plate": m.pop_in(2, 12),
        "ui_logo_seed": m.pop_in(30, 8, 1.4, 0.0),
    }
    for i, name in enumerate(letter_names):
        t = 8 + 5 * i
        show_tracks[name] = m.Track([(0, {"alpha": 0.0, "dy": -160}, 0), (t, {"alpha": 0.0, "dy": -160}, -1),
                                     (t + 8, {"dy": 10, "sy": 0.82, "sx": 1.12}, 1), (t + 13, {"dy": -8}, 1),
                                     (t + 17, {}, 0)])
    show = m.Animation("show", 44, show_tracks)

    idle_tracks = {"ui_logo_rays": m.Track([(0, {}, 0), (96, {"rot": 22.5}, 0)]),
                   "ui_logo_seed": m.Track([(0, {}, 0), (60, {}, 1), (66, {"sx": 1.25, "sy": 1.25, "rot": 15}, -1),
                                            (74, {}, 0)])}
    for i, name in enumerate(letter_names):
        t = 8 * i + 4
        idle_tracks[name] = m.Track([(0, {}, 0), (t, {}, 1), (t + 8, {"dy": -12}, -1), (t + 16, {}, 0)])
    idle = m.Animation("idle", 96, idle_tracks, loop=True)

    hide = m.Animation("hide", 14, {s.name: m.leave(0, length=10, scale=0.4) for s in slots})
    return slots, [show, idle, hide]


# The pennant on the logo: a swallow-tailed fan pennant on a leaning pole, waving.

POLE_LEAN = 18.0
POLE_LENGTH = 96.0
CLOTH = [(34.0, 52.0), (32.0, 46.0), (34.0, 40.0)]  # segment length, height


def flag_pictures():
    out = {}

    def pole(ctx):
        v.inked(ctx, lambda c: v.capsule(c, 0, 0, 0, -POLE_LENGTH, 3.5, 3.0), SHARED["cream"], width=2.5)

    def finial(ctx):
        v.inked(ctx, lambda c: v.circle(c, 0, 0, 7), SHARED["sun"], width=2.5)
        v.circle(ctx, -2, -2, 2)
        v.fill(ctx, SHARED["white"])

    out["ui_flag_pole.png"] = drawn_at(pole, (-8, -POLE_LENGTH - 6, 8, 6))
    out["ui_flag_tip.png"] = k.centred(finial, 22, 22)
    stripes = [SHARED["leaf"], SHARED["sun"]]
    for i, (length, height) in enumerate(CLOTH):
        def seg(ctx, i=i, length=length, height=height):
            nxt = CLOTH[i + 1][1] if i + 1 < len(CLOTH) else height * 0.6
            top, bottom = -height / 2, height / 2
            end_top, end_bottom = -nxt / 2, nxt / 2
            if i == len(CLOTH) - 1:
                shape = [(0, top), (length, end_top - 4), (length * 0.62, 0), (length, end_bottom + 4), (0, bottom)]
            else:
                shape = [(-2, top), (length + 4, end_top), (length + 4, end_bottom), (-2, bottom)]

            def body(c):
                v.polygon(c, shape)

            body(ctx)
            v.fill(ctx, stripes[i % 2])
            v.clipped(ctx, body, lambda c: [(v.polygon(c, [(x, top - 10), (x + 9, top - 10), (x - 21, bottom + 10),
                                                            (x - 30, bottom + 10)]), v.fill(c, stripes[(i + 1) % 2]))
                                             for x in range(-10, int(length) + 40, 22)])
            if i == 1:
                k.seed(ctx, 22, dy=-1, halo=False, ink=2.0)
            ctx.new_path()
            if i == len(CLOTH) - 1:
                v.polygon(ctx, shape)
            else:
                ctx.move_to(*shape[0])
                ctx.line_to(*shape[1])
                ctx.move_to(*shape[2])
                ctx.line_to(*shape[3])
            ctx.set_source_rgb(*k.rgb(INK))
            ctx.set_line_width(2.5)
            ctx.stroke()

        out["ui_flag_cloth%d.png" % (i + 1)] = drawn_at(seg, (-4, -height / 2 - 4, length + 6, height / 2 + 4))
    return out


def drawn_at(draw, bounds):
    return v.render(draw, bounds, 3)


def _flag_pose(t, period):
    """The cloth segments' pivots and angles at frame t of the wave."""
    lean = math.radians(POLE_LEAN)
    top = (POLE_LENGTH * math.sin(lean), -POLE_LENGTH * math.cos(lean))
    x, y = top[0] - 2, top[1] + CLOTH[0][1] / 2 - 2
    poses = []
    angle = 0.0
    for i, (length, _height) in enumerate(CLOTH):
        wave = 9.0 * (i + 1) * math.sin(2 * math.pi * t / period - 0.9 * i)
        a = 6.0 + wave
        poses.append((x, y, a))
        angle = math.radians(a)
        x += length * math.cos(angle)
        y += length * math.sin(angle)
    return top, poses


def flag_movie(pics):
    period = 48
    top, rest = _flag_pose(0, period)
    slots = [m.Slot("ui_flag_pole", "ui_flag_pole.png", pics["ui_flag_pole.png"][1], (0, 0), rot=POLE_LEAN)]
    for i in range(len(CLOTH)):
        x, y, a = rest[i]
        name = "ui_flag_cloth%d" % (i + 1)
        slots.append(m.Slot(name, name + ".png", pics[name + ".png"][1], (x, y), rot=a))
    slots.append(m.Slot("ui_flag_tip", "ui_flag_tip.png", pics["ui_flag_tip.png"][1], top))
    tracks = {}
    samples = 12
    for i in range(len(CLOTH)):
        keys = []
        for j in range(samples):
            t = period * j // samples
            _top, poses = _flag_pose(t, period)
            x, y, a = poses[i]
            keys.append((t, {"x": x, "y": y, "rot": a}, 0))
        tracks["ui_flag_cloth%d" % (i + 1)] = m.Track(keys)
    return slots, [m.Animation("idle", period, tracks, loop=True)]
