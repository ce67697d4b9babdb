"""The run's screens: the HUD and the pause screen, the special cut-in, the game-over screen and
the warning sign.

Every movie hangs at the screen centre; slot positions are design units from there, widened by
the aspect factor on wide screens; on 4:3 screens the game scales the movie by 0.75 and spreads
slots vertically by 1.5 (HUD) or 1.25 (the others), so nothing sits closer to the top or bottom
than those factors allow.
- "hud": pause button on slot 0; the seeds and party counters hang their labels (number-small,
  left aligned, 20 units left of the slot) on slots 4 and 5, so their plates leave room to the right.
- "pausescreen": restart 1, missions 3, resume 4, exit 6; slot 7 carries "box_pause.png" 100
  below it and the mission rows (container at (10, 30), scale 0.75, rows 96 apart at x -300).
- "special": slot 1 carries the cut-in's character (its feet at (-30, 130), scale 1.25) or the
  market tent (centred on the slot).
- "gameover": the seeds, fans and score labels (number-large, centred on the slot) on slots 3, 4
  and 5; exit 6, restart 7, ranking 8. Each step shows one more row; the buttons stay from the
  first step on.
"""
from . import ui_kit as k
from . import ui_movie as m
from . import vector as v
from .fonts import Style, lettering
from .palette import SHARED, shade
from .ui_art import with_words
from .ui_words import text

INK = SHARED["ink"]

# HUD slots.
HUD_PAUSE_AT = (420.0, -200.0)
HUD_PARTY_AT = (-400.0, -200.0)
HUD_SEEDS_AT = (-196.0, -200.0)

# Pause screen slots.
PAUSE_BUTTONS_Y = 186.0
PAUSE_EXIT_AT = (-262.0, PAUSE_BUTTONS_Y)
PAUSE_RESTART_AT = (-112.0, PAUSE_BUTTONS_Y)
PAUSE_RESUME_AT = (58.0, PAUSE_BUTTONS_Y)
PAUSE_MISSIONS_AT = (228.0, PAUSE_BUTTONS_Y)
PAUSE_TITLE_AT = (0.0, -230.0)
PAUSE_BOX_SLOT_AT = (0.0, -120.0)
BOX_SIZE = (580, 250)

# Game-over slots.
OVER_TITLE_AT = (0.0, -218.0)
OVER_BOARD_AT = (0.0, -24.0)
OVER_SEEDS_AT = (-120.0, -92.0)
OVER_FANS_AT = (230.0, -92.0)
OVER_SCORE_AT = (70.0, 42.0)
OVER_BUTTONS_Y = 198.0


def centred_picture(draw, w, h):
    return k.centred(draw, w, h)


def _button(r, colour, icon):
    return k.centred(lambda c: k.round_button(c, r, colour, icon), 2 * r + 14, 2 * r + 20)


# The HUD.

def _counter_plate(icon, width):
    """A translucent pill with an icon at its left; the count starts 20 left of the pill's origin."""
    return v.render(lambda c: k.icon_plate(c, -76, width + 76, 52, icon, -46, 0.45), (-80, -30, width + 4, 30), 3)


def hud_pictures():
    def burst(ctx):
        v.polygon(ctx, k.star_points(46, 26, 10))
        v.fill(ctx, SHARED["sun"], 0.9)

    def band(ctx):
        import cairo
        gradient = cairo.LinearGradient(0, -60, 0, 60)
        r, g, b = k.rgb(SHARED["night"])
        gradient.add_color_stop_rgba(0.0, r, g, b, 0.25)
        gradient.add_color_stop_rgba(1.0, r, g, b, 0.0)
        ctx.rectangle(-8, -60, 16, 120)
        ctx.set_source(gradient)
        ctx.fill()

    return {
        "ui_hud_pause.png": _button(32, SHARED["sea"], k.icon_pause),
        "ui_hud_band.png": k.centred(band, 16, 120),
        "ui_hud_burst.png": k.centred(burst, 100, 100),
        "ui_hud_seeds.png": _counter_plate(lambda c: k.seed(c, 48, halo=False), 170),
        "ui_hud_party.png": _counter_plate(lambda c: k.fan_head(c, 46), 110),
    }


def hud_movie(pics):
    def slot(name, at, **rest):
        return m.Slot(name, name + ".png", pics[name + ".png"][1], at, **rest)

    slots = [
        slot("ui_hud_pause", HUD_PAUSE_AT),
        # A soft shade along the top edge, stretched across the screen, so counters read on any sky.
        slot("ui_hud_band", (0.0, -232.0), sx=80.0),
        slot("ui_hud_burst", (HUD_PARTY_AT[0] - 46, HUD_PARTY_AT[1]), alpha=0.0),
        m.Slot("ui_hud_burst2", "ui_hud_burst.png", pics["ui_hud_burst.png"][1],
               (HUD_SEEDS_AT[0] - 46, HUD_SEEDS_AT[1]), alpha=0.0),
        slot("ui_hud_seeds", HUD_SEEDS_AT),
        slot("ui_hud_party", HUD_PARTY_AT),
    ]

    def flash(start):
        return m.Track([(0, {"sx": 0.2, "sy": 0.2}, 0), (start, {"sx": 0.2, "sy": 0.2, "alpha": 1.0}, 1),
                        (start + 10, {"sx": 1.4, "sy": 1.4, "alpha": 0.0, "rot": 30}, 0)])

    show = m.Animation("show", 26, {
        "ui_hud_pause": m.pop_in(4, 10),
        "ui_hud_band": m.Track([(0, {"alpha": 0.0}, 0), (12, {}, 0)]),
        "ui_hud_burst": flash(8),
        "ui_hud_burst2": flash(12),
        "ui_hud_seeds": m.appear(2, dy=-90, length=12),
        "ui_hud_party": m.appear(0, dy=-90, length=12),
    })
    hide = m.Animation("hide", 14, {
        "ui_hud_pause": m.leave(0, length=10, scale=0.4),
        "ui_hud_band": m.leave(0, length=10),
        "ui_hud_seeds": m.depart(0, dy=-120, length=10),
        "ui_hud_party": m.depart(0, dy=-120, length=10),
    })
    return slots, [show, hide]


# The pause screen.

def box_pause():
    """The panel the current missions are listed on (its tab hangs above it)."""
    w, h = BOX_SIZE

    def draw(ctx):
        k.panel(ctx, -w / 2, -h / 2, w, h, 26, shade(SHARED["sea"], 0.72), 10)
        v.rounded_rect(ctx, -w / 2 + 10, -h / 2 + 10, w - 20, h - 30, 18)
        ctx.set_source_rgba(*k.rgb(shade(SHARED["sea"], 1.15)), 0.8)
        ctx.set_line_width(3)
        ctx.stroke()

    return k.centred(draw, w + 16, h + 24)


def pause_pictures():
    def bar(ctx):
        v.rounded_rect(ctx, -60, -52, 120, 104, 52)
        v.fill(ctx, SHARED["night"], 0.35)

    def glow(ctx):
        v.polygon(ctx, k.star_points(88, 58, 12))
        v.fill(ctx, SHARED["sun"], 0.55)

    return {
        "ui_pause_bar.png": k.centred(bar, 124, 108),
        "ui_pause_restart.png": _button(40, SHARED["sun"], k.icon_restart),
        "ui_pause_glow.png": k.centred(glow, 180, 180),
        "ui_pause_missions.png": _button(40, SHARED["sea"], lambda c, s: k.medal(c, s * 1.05, k.GOLD)),
        "ui_pause_resume.png": _button(54, SHARED["leaf"], k.icon_play),
        "ui_pause_exit.png": _button(40, SHARED["coral"], k.icon_home),
        "box_pause.png": box_pause(),
    }


PAUSE_STYLE = Style(scale=5.0, stroke=1.9, outline=4.5, shadow=4.5, fill=SHARED["sun"],
                      lower_fill=SHARED["sun_shade"], gap=3.0)


def pause_words(language):
    title = lettering(text("paused", language), PAUSE_STYLE)
    word = lettering(text("missions", language), k.CAPTION)
    w = word.size[0] + 50

    def tab(ctx):
        # The part above the box shows (the box's top edge is 25 below the slot); the rest hides
        # behind it.
        k.candy(ctx, lambda c: v.rounded_rect(c, -w / 2, -72, w, 100, 18), SHARED["coral"], 20, None, 4.0, 0.0)

    base = v.render(tab, (-w / 2, -72, w / 2, 28), 4)
    return {"ui_pause_title.png": (title, (title.size[0] / 2.0, title.size[1] / 2.0)),
            "ui_pause_tab.png": with_words(base, [(word, (0, -48))])}


def pause_movie(pics, words):
    def slot(name, at, source, frame=None):
        frame = frame or name + ".png"
        return m.Slot(name, frame, source[frame][1], at)

    slots = [
        m.Slot("ui_pause_bar", "ui_pause_bar.png", pics["ui_pause_bar.png"][1], (-20.0, PAUSE_BUTTONS_Y), sx=5.2),
        slot("ui_pause_restart", PAUSE_RESTART_AT, pics),
        slot("ui_pause_glow", PAUSE_RESUME_AT, pics),
        slot("ui_pause_missions", PAUSE_MISSIONS_AT, pics),
        slot("ui_pause_resume", PAUSE_RESUME_AT, pics),
        slot("ui_pause_title", PAUSE_TITLE_AT, words),
        slot("ui_pause_exit", PAUSE_EXIT_AT, pics),
        slot("ui_pause_tab", PAUSE_BOX_SLOT_AT, words),
    ]
    show = m.Animation("show", 24, {
        "ui_pause_bar": m.Track([(0, {"alpha": 0.0, "sx": 1.0}, 1), (10, {}, 0)]),
        "ui_pause_restart": m.pop_in(6, 10),
        "ui_pause_glow": m.Track([(0, {"alpha": 0.0, "sx": 0.0, "sy": 0.0}, 0),
                                  (6, {"alpha": 0.0, "sx": 0.0, "sy": 0.0, "rot": -40}, 1), (20, {}, 0)]),
        "ui_pause_missions": m.pop_in(10, 10),
        "ui_pause_resume": m.pop_in(2, 12),
        "ui_pause_title": m.slide_in(0, dy=-80, length=12),
        "ui_pause_exit": m.pop_in(8, 10),
        "ui_pause_tab": m.appear(0, dy=40, length=10),
    })
    hide = {s.name: m.leave(0, dy=30, length=10, scale=0.7) for s in slots}
    hide["ui_pause_tab"] = m.depart(0, dy=420, length=10)
    return slots, [show, m.Animation("hide", 14, hide)]


# The special cut-in.

def special_pictures():
    def band(ctx):
        # Drawn at half size; the slot doubles it (a flat band bears the stretch).
        ctx.scale(0.5, 0.5)
        w, h = 1180, 200

        def body(c):
            v.polygon(c, [(-w / 2, -h / 2), (w / 2, -h / 2 - 40), (w / 2, h / 2 - 40), (-w / 2, h / 2)])

        k.shadow(ctx, body, 10.0, 0.4)
        body(ctx)
        v.fill(ctx, SHARED["sun"])
        v.clipped(ctx, body, lambda c: [(v.polygon(c, [(x, -200), (x + 60, -200), (x + 10, 200), (x - 50, 200)]),
                                         v.fill(c, shade(SHARED["sun"], 1.35)))
                                        for x in range(-620, 640, 150)])
        v.clipped(ctx, body, lambda c: (c.rectangle(-w, h / 2 - 70, 2 * w, 80), v.fill(c, SHARED["sun_shade"])))
        k.outline(ctx, body, 5.0)

    def halo(ctx):
        # Centred where the character's body stands (its feet at (-30, 130) on the slot).
        ctx.translate(-30, 30)
        v.polygon(ctx, k.star_points(170, 124, 16))
        v.fill(ctx, SHARED["white"], 0.9)
        v.circle(ctx, 0, 0, 112)
        v.fill(ctx, shade(SHARED["sun"], 1.4))
        v.circle(ctx, 0, 0, 112)
        ctx.set_source_rgb(*k.rgb(INK))
        ctx.set_line_width(4)
        ctx.stroke()

    def lines(ctx):
        for x, y, length in ((-470, -40, 150), (-420, 10, 110), (-500, 60, 130), (400, -90, 140), (450, -40, 110),
                             (380, 10, 120)):
            v.line(ctx, [(x - length / 2, y), (x + length / 2, y)], SHARED["white"], 8)

    return {
        "ui_special_band.png": v.render(band, (-300, -75, 300, 60), 3),
        "ui_special_halo.png": v.render(halo, (-210, -150, 150, 210), 4),
        "ui_special_lines.png": v.render(lines, (-580, -100, 530, 70), 6),
    }


def special_words(language):
    image = lettering(text("special", language), k.TITLE)
    return {"ui_special_word.png": (image, (image.size[0] / 2.0, image.size[1] / 2.0))}


def special_movie(pics, words):
    slots = [
        m.Slot("ui_special_band", "ui_special_band.png", pics["ui_special_band.png"][1], (0.0, 10.0), sx=2.0,
               sy=2.0),
        m.Slot("ui_special_halo", "ui_special_halo.png", pics["ui_special_halo.png"][1], (0.0, 0.0)),
        m.Slot("ui_special_word", "ui_special_word.png", words["ui_special_word.png"][1], (-110.0, -160.0),
               rot=-7.0),
        m.Slot("ui_special_lines", "ui_special_lines.png", pics["ui_special_lines.png"][1], (0.0, 10.0)),
    ]
    show = m.Animation("show", 30, {
        "ui_special_band": m.Track([(0, {"dx": -1300}, 1), (9, {"dx": 40}, 1), (13, {}, 0)]),
        "ui_special_halo": m.Track([(0, {"alpha": 0.0, "sx": 0.0, "sy": 0.0}, 0),
                                    (5, {"alpha": 0.0, "sx": 0.0, "sy": 0.0}, 1),
                                    (13, {"sx": 1.15, "sy": 1.15}, 1), (18, {}, 0)]),
        "ui_special_word": m.Track([(0, {"alpha": 0.0, "sx": 2.4, "sy": 2.4}, 0),
                                    (12, {"alpha": 0.0, "sx": 2.4, "sy": 2.4}, -1),
                                    (19, {"sx": 0.92, "sy": 0.92}, 1), (23, {}, 0)]),
        "ui_special_lines": m.slide_in(10, dx=-300, length=12),
    })
    hide = m.Animation("hide", 18, {
        "ui_special_band": m.Track([(0, {}, -1), (4, {}, -1), (16, {"dx": 1300}, 0)]),
        "ui_special_halo": m.leave(0, length=10, scale=0.0),
        "ui_special_word": m.leave(0, dy=-80, length=10, scale=1.3),
        "ui_special_lines": m.leave(0, dx=300, length=10),
    })
    return slots, [show, hide]


# The game-over screen.

def _row_plate(icon, left, right):
    """A darker stripe on the board with an icon at its left end; the count is centred on the
    slot, so the stripe runs from left to right around it."""
    def draw(ctx):
        v.rounded_rect(ctx, left, -40, right - left, 80, 40)
        v.fill(ctx, SHARED["night"], 0.35)
        ctx.save()
        ctx.translate(left + 44, 0)
        icon(ctx)
        ctx.restore()

    return v.render(draw, (left - 4, -44, right + 4, 44), 3)


def over_pictures():
    def board(ctx):
        k.panel(ctx, -390, -150, 780, 290, 30, shade(SHARED["sea"], 0.72), 12)
        v.rounded_rect(ctx, -378, -138, 756, 258, 22)
        ctx.set_source_rgba(*k.rgb(shade(SHARED["sea"], 1.15)), 0.8)
        ctx.set_line_width(3)
        ctx.stroke()

    def stars(ctx):
        # Around the score plate: it lands among them.
        for x, y, r, colour in ((-330, -44, 16, SHARED["sun"]), (-300, 52, 10, SHARED["white"]),
                                (214, -50, 14, SHARED["white"]), (246, 40, 18, SHARED["sun"]),
                                (190, 60, 8, SHARED["sun"])):
            k.sparkle(ctx, x, y, r, colour)

    def dust(ctx):
        for side in (-1, 1):
            for dx, dy, r in ((0, 0, 16), (side * 18, -6, 12), (side * 30, 4, 9)):
                v.inked(ctx, lambda c, dx=dx, dy=dy, r=r: v.circle(c, side * 280 + dx - 20, 40 + dy, r),
                        SHARED["cream"], width=2.5)

    return {
        "ui_over_board.png": k.centred(board, 800, 320),
        "ui_over_stars.png": v.render(stars, (-350, -70, 270, 80), 3),
        "ui_over_puffs.png": v.render(dust, (-340, 10, 300, 70), 3),
        "ui_over_seeds.png": _row_plate(lambda c: k.seed(c, 56, halo=False), -240, 150),
        "ui_over_fans.png": _row_plate(lambda c: k.fan_head(c, 54), -150, 140),
        "ui_over_exit.png": _button(40, SHARED["coral"], k.icon_home),
        "ui_over_restart.png": _button(50, SHARED["leaf"], k.icon_restart),
        "ui_over_ranking.png": _button(40, k.LILAC, k.icon_podium),
    }


SCORE_STYLE = Style(scale=3.6, stroke=1.9, outline=3.5, shadow=3.0, fill=SHARED["white"], gap=2.0)


def over_words(language):
    title = lettering(text("game_over", language), k.TITLE)
    word = lettering(text("score", language), SCORE_STYLE)
    left, right = -380, 210

    def plate(ctx):
        k.candy(ctx, lambda c: v.rounded_rect(c, left, -44, right - left, 88, 44), SHARED["coral"], 22,
                None, 4.0, 6.0)

    base = v.render(plate, (left - 4, -48, right + 4, 48), 8)
    return {"ui_over_title.png": (title, (title.size[0] / 2.0, title.size[1] / 2.0)),
            "ui_over_score.png": with_words(base, [(word, (left + 30 + word.size[0] / 2.0, -2))])}


def over_movie(pics, words):
    def slot(name, at, source=pics):
        return m.Slot(name, name + ".png", source[name + ".png"][1], at)

    slots = [
        slot("ui_over_title", OVER_TITLE_AT, words),
        slot("ui_over_board", OVER_BOARD_AT),
        slot("ui_over_stars", OVER_SCORE_AT),
        slot("ui_over_seeds", OVER_SEEDS_AT),
        slot("ui_over_fans", OVER_FANS_AT),
        slot("ui_over_score", OVER_SCORE_AT, words),
        slot("ui_over_exit", (-210.0, OVER_BUTTONS_Y)),
        slot("ui_over_restart", (0.0, OVER_BUTTONS_Y)),
        slot("ui_over_ranking", (210.0, OVER_BUTTONS_Y)),
        slot("ui_over_puffs", OVER_SCORE_AT),
    ]
    gone = m.Track([(0, {"alpha": 0.0}, 0)])
    buttons = ("ui_over_exit", "ui_over_restart", "ui_over_ranking")
    step0 = {
        "ui_over_title": m.Track([(0, {"alpha": 0.0, "dy": -120}, -1), (10, {"dy": 10}, 1), (14, {}, 0)]),
        "ui_over_board": m.pop_in(2, 12, 1.06, 0.5),
        "ui_over_stars": gone,
        "ui_over_puffs": gone,
        "ui_over_seeds": m.appear(12, dx=-120, length=10),
        "ui_over_fans": gone,
        "ui_over_score": gone,
    }
    for i, name in enumerate(buttons):
        step0[name] = m.pop_in(16 + 3 * i, 10)
    step1 = {"ui_over_stars": gone, "ui_over_puffs": gone, "ui_over_fans": m.appear(1, dx=120, length=10),
             "ui_over_score": gone}
    step2 = {"ui_over_stars": gone, "ui_over_puffs": gone,
             "ui_over_score": m.appear(1, scale=1.7, length=7)}
    stomp = {"ui_over_stars": m.pop_in(2, 10, 1.3, 0.0),
             "ui_over_puffs": m.Track([(0, {"sx": 0.6, "alpha": 1.0}, 1), (12, {"sx": 1.25, "alpha": 0.0}, 0)]),
             "ui_over_score": m.Track([(0, {"sx": 1.12, "sy": 0.82}, 1), (5, {"sx": 0.95, "sy": 1.08}, 1),
                                       (10, {}, 0)])}
    return slots, [m.Animation("step0", 34, step0), m.Animation("step1", 14, step1),
                   m.Animation("step2", 12, step2), m.Animation("stomp", 18, stomp)]


# The warning sign at the screen edge (drawn from its top-left corner, 100 units from the right).

def warning():
    def draw(ctx):
        def sign(c):
            v.smooth_shape(c, [(42, 4), (80, 70), (4, 70)], 0.12)

        k.shadow(ctx, sign, 4.0, 0.35)
        v.inked(ctx, sign, SHARED["sun"], width=6.0)
        v.smooth_shape(ctx, [(42, 20), (66, 62), (18, 62)], 0.1)
        ctx.set_source_rgb(*k.rgb(SHARED["coral"]))
        ctx.set_line_width(4)
        ctx.stroke()
        v.line(ctx, [(42, 30), (42, 48)], INK, 8)
        v.circle(ctx, 42, 59, 4.5)
        v.fill(ctx, INK)

    return v.render_fixed(draw, 84, 80), (0, 0)
