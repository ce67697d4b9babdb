"""Landmark silhouettes of the four cities, in the game's style: one flat colour per shape and a
bold ink outline, simplified until each reads at a glance from its outline alone.

Each function draws one silhouette standing on y = 0 around x = 0 and returns its width; the
backdrop art of the city groups starts from these shapes.
"""
import math

from . import vector as v
from .palette import CITIES, SHARED, shade

INK = SHARED["ink"]


def _inked(ctx, build, colour, width=3.0):
    v.inked(ctx, build, colour, width=width)


# Rio de Janeiro.

def rio_statue_hill(ctx, colour):
    """A steep green hill with the open-armed statue on its top."""
    def hill(c):
        c.new_sub_path()
        c.move_to(-120, 0)
        c.curve_to(-90, -40, -40, -150, -8, -160)
        c.line_to(8, -160)
        c.curve_to(40, -150, 90, -40, 120, 0)
        c.close_path()

    _inked(ctx, hill, colour)
    statue = shade(SHARED["cream"], 0.95)
    _inked(ctx, lambda c: v.polygon(c, [(-4, -160), (-3, -196), (3, -196), (4, -160)]), statue, 2.5)
    _inked(ctx, lambda c: v.rounded_rect(c, -22, -194, 44, 6, 2), statue, 2.5)
    _inked(ctx, lambda c: v.circle(c, 0, -200, 4.5), statue, 2.5)
    return 240


def rio_arches(ctx, colour):
    """The two-tier white aqueduct arches."""
    def body(c):
        c.rectangle(-110, -110, 220, 110)

    def holes(c):
        for tier, (y0, h, n) in enumerate(((-58, 58, 8), (-104, 40, 10))):
            w = 220 / n
            for i in range(n):
                x = -110 + i * w + w * 0.2
                c.new_sub_path()
                c.move_to(x, y0 + h)
                c.line_to(x, y0 + w * 0.3)
                c.arc(x + w * 0.3, y0 + w * 0.3, w * 0.3, math.pi, 0)
                c.line_to(x + w * 0.6, y0 + h)
                c.close_path()

    ctx.set_fill_rule(1)  # even-odd: the arches are holes in the wall
    _inked(ctx, lambda c: (body(c), holes(c)), colour)
    ctx.set_fill_rule(0)
    return 220


def rio_palm(ctx, colour):
    _inked(ctx, lambda c: v.capsule(c, 0, 0, 14, -140, 7, 5), shade(CITIES["rio"]["sand"], 0.62))
    for angle, length in ((-170, 70), (-135, 80), (-95, 60), (-45, 80), (-10, 70), (150, 55), (30, 55)):
        a = math.radians(angle)
        tip = (14 + length * math.cos(a), -140 + length * math.sin(a) + length * 0.45)
        mid = (14 + length * 0.55 * math.cos(a), -140 + length * 0.55 * math.sin(a) - 8)

        def leaf(c, tip=tip, mid=mid):
            c.new_sub_path()
            c.move_to(14, -143)
            c.curve_to(mid[0], mid[1] - 9, tip[0], tip[1] - 4, tip[0], tip[1])
            c.curve_to(tip[0], tip[1] + 2, mid[0], mid[1] + 7, 14, -137)
            c.close_path()

        _inked(ctx, leaf, colour, 2.5)
    return 160


def rio_hillside_houses(ctx, colours):
    boxes = [(-60, 0, 34, 30), (-24, 0, 30, 40), (8, 0, 36, 28), (46, 0, 28, 36),
             (-50, -30, 30, 26), (-18, -40, 34, 24), (18, -28, 30, 30), (-30, -64, 30, 22), (4, -58, 28, 24)]
    for i, (x, y, w, h) in enumerate(boxes):
        col = colours[i % len(colours)]
        _inked(ctx, lambda c, x=x, y=y, w=w, h=h: c.rectangle(x, y - h, w, h), col, 2.5)
        ctx.rectangle(x + w * 0.35, y - h * 0.7, w * 0.3, h * 0.3)
        v.fill(ctx, INK)
    return 140


# São Paulo.

def sp_cable_bridge(ctx, colour):
    """The crossed mast with its fans of cables over the deck."""
    cable = CITIES["sp"]["cable"]
    for side in (-1, 1):
        for i in range(7):
            ctx.new_path()
            ctx.move_to(0, -150 + i * 8)
            ctx.line_to(side * (30 + i * 18), -22)
            ctx.set_source_rgb(*v.rgb(cable))
            ctx.set_line_width(2)
            ctx.stroke()
    _inked(ctx, lambda c: v.polygon(c, [(-46, 0), (-6, -170), (6, -170), (-34, 0)]), colour)
    _inked(ctx, lambda c: v.polygon(c, [(46, 0), (6, -170), (-6, -170), (34, 0)]), colour)
    _inked(ctx, lambda c: c.rectangle(-160, -26, 320, 8), shade(colour, 0.8))
    return 320


def sp_wavy_tower(ctx, colour):
    def tower(c):
        c.new_sub_path()
        c.move_to(-50, 0)
        c.curve_to(-70, -80, -30, -160, -50, -230)
        c.line_to(40, -230)
        c.curve_to(20, -160, 60, -80, 40, 0)
        c.close_path()

    _inked(ctx, tower, colour)
    for i in range(1, 22):
        y = -i * 10.5
        w = math.sin(i / 22 * math.pi * 2) * 10
        v.line(ctx, [(-52 + w, y), (40 + w, y)], shade(colour, 0.8), 2)
    ctx.new_path()
    tower(ctx)
    ctx.set_source_rgb(*v.rgb(INK))
    ctx.set_line_width(3)
    ctx.stroke()
    return 120


def sp_raised_museum(ctx, colour):
    red = CITIES["sp"]["museum_red"]
    _inked(ctx, lambda c: c.rectangle(-90, -100, 180, 50), colour)
    for x in (-92, 80):
        _inked(ctx, lambda c, x=x: c.rectangle(x, -112, 12, 112), red)
    _inked(ctx, lambda c: c.rectangle(-92, -118, 184, 12), red)
    return 200


def sp_towers(ctx, colour):
    for x, w, h in ((-70, 40, 170), (-30, 46, 210), (16, 36, 150), (52, 40, 190)):
        _inked(ctx, lambda c, x=x, w=w, h=h: c.rectangle(x, -h, w, h), shade(colour, 0.9 + (h % 3) * 0.05))
        for row in range(int(h / 18)):
            v.line(ctx, [(x + 6, -h + 10 + row * 18), (x + w - 6, -h + 10 + row * 18)], SHARED["cream"], 2)
    _inked(ctx, lambda c: c.rectangle(-9, -250, 4, 40), colour, 2)
    return 180


# Brasília.

def brasilia_congress(ctx, colour):
    marble = CITIES["brasilia"]["marble"]
    _inked(ctx, lambda c: c.rectangle(-150, -28, 300, 28), marble)
    for x in (-14, 4):
        _inked(ctx, lambda c, x=x: c.rectangle(x, -190, 12, 162), marble)
    def bowl(c):
        c.new_sub_path()
        c.move_to(-130, -58)
        c.curve_to(-110, -24, -60, -28, -50, -28)
        c.line_to(-80, -28)
        c.close_path()
        c.new_sub_path()
        c.move_to(-132, -58)
        c.curve_to(-120, -30, -70, -26, -46, -58)
        c.close_path()

    _inked(ctx, bowl, colour)
    _inked(ctx, lambda c: (c.new_sub_path(), c.arc(90, -28, 36, math.pi, 2 * math.pi), c.close_path()), colour)
    return 300


def brasilia_cathedral(ctx, colour):
    """A crown of curved ribs gathered at the waist."""
    for i in range(9):
        t = (i - 4) / 4.0
        def rib(c, t=t):
            c.new_sub_path()
            c.move_to(t * 60 - 5, 0)
            c.curve_to(t * 10 - 5, -60, t * 8 - 4, -90, t * 48 - 4, -150)
            c.line_to(t * 48 + 4, -150)
            c.curve_to(t * 8 + 4, -90, t * 10 + 5, -60, t * 60 + 5, 0)
            c.close_path()
        _inked(ctx, rib, CITIES["brasilia"]["marble"], 2.5)
    _inked(ctx, lambda c: c.rectangle(-2, -175, 4, 25), colour, 2)
    _inked(ctx, lambda c: c.rectangle(-10, -168, 20, 4), colour, 2)
    return 140


def brasilia_bridge(ctx, colour):
    """Three leaping arches crossing the deck."""
    for x0 in (-150, -50, 50):
        def arch(c, x0=x0):
            c.new_sub_path()
            c.move_to(x0, 0)
            c.curve_to(x0 + 30, -120, x0 + 70, -120, x0 + 100, 0)
            c.line_to(x0 + 90, 0)
            c.curve_to(x0 + 65, -100, x0 + 35, -100, x0 + 10, 0)
            c.close_path()
        _inked(ctx, arch, CITIES["brasilia"]["marble"], 2.5)
    _inked(ctx, lambda c: c.rectangle(-170, -34, 340, 8), colour)
    return 340


def brasilia_ipe(ctx, colour):
    _inked(ctx, lambda c: v.capsule(c, 0, 0, 4, -60, 6, 4), shade(CITIES["brasilia"]["earth"], 0.7))
    _inked(ctx, lambda c: [v.circle(c, x, y, r) for x, y, r in ((-22, -70, 24), (20, -74, 26), (0, -96, 26))],
           colour)
    return 100


# Manaus.

def manaus_riverboat(ctx, colour):
    hull = CITIES["manaus"]["hull"]
    _inked(ctx, lambda c: v.polygon(c, [(-100, -30), (110, -30), (90, 0), (-90, 0)]), hull)
    _inked(ctx, lambda c: c.rectangle(-80, -62, 150, 32), shade(hull, 1.05))
    _inked(ctx, lambda c: c.rectangle(-60, -90, 100, 28), hull)
    _inked(ctx, lambda c: c.rectangle(-100, -36, 210, 8), colour)
    for x in range(-70, 70, 22):
        ctx.rectangle(x, -56, 12, 14)
        v.fill(ctx, INK)
    return 220


def manaus_cable_bridge(ctx, colour):
    cable = SHARED["cream"]
    for side in (-1, 1):
        for i in range(6):
            v.line(ctx, [(side * 8, -190 + i * 10), (side * (40 + i * 26), -40)], cable, 2)
    def pylon(c):
        c.new_sub_path()
        c.move_to(-30, 0)
        c.curve_to(-20, -120, -6, -200, 0, -210)
        c.curve_to(6, -200, 20, -120, 30, 0)
        c.line_to(18, 0)
        c.curve_to(10, -110, 4, -170, 0, -180)
        c.curve_to(-4, -170, -10, -110, -18, 0)
        c.close_path()
    _inked(ctx, pylon, colour)
    _inked(ctx, lambda c: c.rectangle(-200, -46, 400, 9), shade(colour, 0.8))
    return 400


def manaus_market(ctx, colour):
    iron = shade(colour, 0.8)
    _inked(ctx, lambda c: c.rectangle(-90, -70, 180, 70), colour)
    _inked(ctx, lambda c: v.polygon(c, [(-100, -70), (0, -110), (100, -70)]), iron)
    _inked(ctx, lambda c: c.rectangle(-14, -150, 28, 48), colour)
    _inked(ctx, lambda c: v.polygon(c, [(-18, -150), (0, -172), (18, -150)]), iron)
    for x in range(-78, 80, 26):
        _inked(ctx, lambda c, x=x: (c.new_sub_path(), c.arc(x + 9, -40, 9, math.pi, 0), c.line_to(x + 18, -8),
                                    c.line_to(x, -8), c.close_path()), SHARED["cream"], 2)
    return 200


def manaus_forest(ctx, colour):
    canopy = CITIES["manaus"]["canopy"]
    blobs = [(-120, -50, 40), (-70, -70, 46), (-20, -56, 42), (30, -80, 50), (86, -60, 44), (130, -48, 36)]
    _inked(ctx, lambda c: [v.circle(c, x, y, r) for x, y, r in blobs] + [c.rectangle(-160, -50, 320, 50)],
           colour)
    for x, y, r in blobs:
        v.circle(ctx, x - r * 0.3, y - r * 0.35, r * 0.35)
        v.fill(ctx, canopy)
    return 320


CITY_LANDMARKS = {
    "rio": ("Rio de Janeiro", [(rio_statue_hill, "hill"), (rio_arches, "sand"), (rio_palm, "palm"),
                               (rio_hillside_houses, "houses")]),
    "sp": ("São Paulo", [(sp_cable_bridge, "tower"), (sp_wavy_tower, "concrete"), (sp_raised_museum, "concrete"),
                         (sp_towers, "tower")]),
    "brasilia": ("Brasília", [(brasilia_congress, "dome"), (brasilia_cathedral, "earth"),
                              (brasilia_bridge, "dome"), (brasilia_ipe, "ipe_pink")]),
    "manaus": ("Manaus", [(manaus_riverboat, "river_deep"), (manaus_cable_bridge, "hull"),
                          (manaus_market, "dome_gold"), (manaus_forest, "jungle")]),
}
