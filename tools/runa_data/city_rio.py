"""Rio de Janeiro's backdrop: the statue on its steep hill standing still in the distance, the
beach with its sea and rocky islands, the hillside houses and the beachfront blocks, the white
two-tier arches, palms near and very near, and the great granite hill that passes in front of
everything when the run goes from the beach to the city and back.

Heights are worked out from where each layer stands its pictures with the camera at rest: a
picture's bottom edge lies at `BOTTOM[name]` from the top of the screen, and the street's top
at about 475.
"""
import math

from . import city_art as art
from . import city_layers
from . import vector as v
from .city_art import Depth
from .palette import CITIES, SHARED, shade

RIO = CITIES["rio"]
SAND, OCEAN, PALM, HILL, SUNSET = RIO["sand"], RIO["ocean"], RIO["palm"], RIO["hill"], RIO["sunset"]
HOUSES = RIO["houses"]
CREAM, WHITE = SHARED["cream"], SHARED["white"]
GRANITE = (150, 140, 160)
TRUNK = (176, 128, 86)

BEACH_PERIOD = 908


def _y(bottom):
    """Picture y of a screen height (from the top, camera at rest) for a picture whose bottom
    edge stands at `bottom`."""
    return lambda screen_y: screen_y - bottom


# The statue's hill: factor 0, bottom at 490, always in the middle of the screen.

def statue(ctx, depth, x, y, size):
    """The open-armed statue on its plinth, feet at (x, y), `size` tall."""
    s = size / 60.0
    stone = WHITE
    depth.inked(ctx, lambda c: c.rectangle(x - 6 * s, y - 10 * s, 12 * s, 10 * s), shade(CREAM, 0.9), depth.fine)
    depth.inked(ctx, lambda c: v.polygon(c, [(x - 5 * s, y - 10 * s), (x - 3.5 * s, y - 47 * s),
                                             (x + 3.5 * s, y - 47 * s), (x + 5 * s, y - 10 * s)]),
                stone, depth.fine)
    depth.inked(ctx, lambda c: v.rounded_rect(c, x - 23 * s, y - 47 * s, 46 * s, 6 * s, 3 * s), stone, depth.fine)
    depth.inked(ctx, lambda c: v.circle(c, x, y - 52 * s, 4.2 * s), stone, depth.fine)


def statue_hill():
    depth = Depth(0.0)
    far = depth.further(0.12)
    y = _y(490)

    def draw(ctx):
        # the far range behind
        far.inked(ctx, lambda c: v.smooth_shape(c, [(-350, 2), (-330, y(330)), (-250, y(270)), (-170, y(300)),
                                                   (-90, y(250)), (60, y(260)), (150, y(300)),
                                                   (240, y(240)), (320, y(290)), (350, 2)], 0.4),
                  HILL)

        # the peak: a long slope from the left, a sheer wall to the right
        def peak(c):
            c.new_sub_path()
            c.move_to(-300, 2)
            c.curve_to(-220, y(380), -130, y(250), -70, y(190))
            c.curve_to(-45, y(165), -20, y(150), -6, y(148))
            c.line_to(10, y(148))
            c.curve_to(30, y(160), 40, y(220), 52, y(300))
            c.curve_to(70, y(380), 170, y(420), 260, 2)
            c.close_path()

        depth.inked(ctx, peak, HILL)
        # granite showing on the steep face, and the forest's darker step on the slope
        v.clipped(ctx, peak, lambda c: (
            v.smooth_shape(c, [(-300, 2), (-200, y(400)), (-110, y(330)), (-30, y(380)), (80, y(430)),
                               (260, 2)], 0.5),
            v.fill(c, depth.c(shade(HILL, 0.86)))))
        depth.outline(ctx, peak)
        statue(ctx, depth, 2, y(148), 62)

    return art.picture(700, 440, draw)


# The beach: factor 0.4, bottom at 670, seamless every 908.

def _beach_period(ctx):
    depth = Depth(0.4)
    far = Depth(0.25)
    y = _y(670)
    horizon = y(335)
    # rocky islands on the horizon: a tall leaning dome of bare rock with a smaller one beside
    for x0, w, h, lean in ((250, 110, 110, 14), (340, 90, 52, 0), (700, 64, 28, 0)):
        far.inked(ctx, lambda c, x0=x0, w=w, h=h, lean=lean: (
            c.new_sub_path(), c.move_to(x0 - w / 2, horizon + 2),
            c.curve_to(x0 - w / 2 + lean, horizon - h * 0.9, x0 - w * 0.3 + lean, horizon - h, x0 + lean, horizon - h),
            c.curve_to(x0 + w * 0.3 + lean, horizon - h, x0 + w / 2, horizon - h * 0.5, x0 + w / 2, horizon + 2),
            c.close_path()), art.mix(HILL, GRANITE, 0.5 if h > 60 else 0.0))
    # a green foot on the tall one
    far.fill(ctx, lambda c: v.smooth_shape(c, [(196, horizon + 2), (214, horizon - 30), (250, horizon - 24),
                                               (300, horizon - 40), (312, horizon + 2)], 0.5), HILL)
    # the sea, a darker step toward the shore, little white caps
    ctx.rectangle(-10, horizon, BEACH_PERIOD + 20, y(412) - horizon)
    v.fill(ctx, depth.c(OCEAN))
    ctx.rectangle(-10, y(372), BEACH_PERIOD + 20, y(412) - y(372))
    v.fill(ctx, depth.c(shade(OCEAN, 0.9)))
    depth.stroke(ctx, [(-10, horizon), (BEACH_PERIOD + 10, horizon)], depth.ink, depth.fine)
    rand = art.Rand(7)
    for _ in range(16):
        x, yy = rand.uniform(0, BEACH_PERIOD), rand.uniform(y(352), y(398))
        depth.stroke(ctx, [(x, yy), (x + rand.uniform(10, 24), yy)], WHITE, 2)
    # the sand with the surf's scalloped edge
    def sand(c):
        c.new_sub_path()
        c.move_to(-10, 4)
        c.line_to(-10, y(410))
        n = 22
        step = BEACH_PERIOD / n
        for i in range(n + 1):
            c.curve_to(-10 + i * step + step * 0.3, y(404), -10 + i * step + step * 0.7, y(404),
                       -10 + (i + 1) * step, y(410))
        c.line_to(BEACH_PERIOD + 10 + step, 4)
        c.close_path()

    ctx.rectangle(-10, y(413), BEACH_PERIOD + 20, 6)
    v.fill(ctx, depth.c(WHITE))
    # the sand keeps its warmth a little better than the sea
    sand(ctx)
    v.fill(ctx, Depth(0.6).c(SAND))
    # the promenade's wave mosaic, low down (seen through gaps in the street)
    ctx.rectangle(-10, y(490), BEACH_PERIOD + 20, 44)
    v.fill(ctx, depth.c(CREAM))
    for row in (0, 1):
        ctx.new_path()
        base = y(502) + row * 20
        ctx.move_to(-10, base)
        for i in range(0, BEACH_PERIOD + 40, 32):
            ctx.curve_to(i - 10 + 8, base - 9, i - 10 + 24, base + 9, i - 10 + 32, base)
        ctx.set_source_rgb(*v.rgb(depth.ink))
        ctx.set_line_width(5)
        ctx.stroke()
    depth.stroke(ctx, [(-10, y(490)), (BEACH_PERIOD + 10, y(490))], depth.ink, depth.fine)
    depth.stroke(ctx, [(-10, y(534)), (BEACH_PERIOD + 10, y(534))], depth.ink, depth.fine)


def umbrella(ctx, depth, x, ground, colour, tilt=0.0):
    top = ground - 44
    depth.stroke(ctx, [(x, ground), (x + tilt * 40, top)], shade(CREAM, 0.7), 3)
    cx = x + tilt * 40

    def canopy_shape(c):
        c.new_sub_path()
        c.move_to(cx - 30, top + 9)
        c.curve_to(cx - 26, top - 12, cx + 26, top - 12, cx + 30, top + 9)
        c.close_path()

    depth.inked(ctx, canopy_shape, WHITE, depth.fine)
    v.clipped(ctx, canopy_shape, lambda c: [
        (c.rectangle(cx - 30 + i * 15, top - 14, 7.5, 26), v.fill(c, depth.c(colour))) for i in range(4)])
    depth.outline(ctx, canopy_shape, depth.fine)


def _beach_things(ctx):
    depth = Depth(0.4)
    y = _y(670)
    colours = [SHARED["coral"], SHARED["sun"], SHARED["sea"], SHARED["leaf"], SUNSET]
    rand = art.Rand(21)
    for i, x in enumerate((60, 150, 230, 420, 505, 680, 770, 850)):
        ground = y(rand.uniform(448, 462))
        # a towel under some of them
        if i % 3 == 0:
            depth.inked(ctx, lambda c, x=x, g=ground: c.rectangle(x + 6, g - 3, 30, 6), colours[(i + 2) % 5],
                        depth.fine)
        umbrella(ctx, depth, x, ground, colours[i % 5], rand.uniform(-0.12, 0.12))
    # a coconut kiosk under a thatch
    x, ground = 580, y(456)
    depth.inked(ctx, lambda c: c.rectangle(x - 26, ground - 30, 52, 30), SHARED["leaf"], depth.fine)
    ctx.rectangle(x - 22, ground - 26, 44, 8)
    v.fill(ctx, depth.c(SHARED["white"]))
    for dx in (-22, 22):
        depth.stroke(ctx, [(x + dx, ground - 30), (x + dx, ground - 54)], TRUNK, 3)
    depth.inked(ctx, lambda c: v.polygon(c, [(x - 40, ground - 50), (x, ground - 72), (x + 40, ground - 50),
                                             (x + 36, ground - 44), (x - 36, ground - 44)]), SAND, depth.fine)
    for dx in (-8, 4):
        v.circle(ctx, x + dx, ground - 33, 5)
        v.fill(ctx, depth.c(PALM))
    # a lifeguard post
    x, ground = 320, y(452)
    for dx in (-12, 12):
        depth.stroke(ctx, [(x + dx, ground), (x + dx * 0.6, ground - 46)], WHITE, 4)
    depth.inked(ctx, lambda c: c.rectangle(x - 16, ground - 70, 32, 24), WHITE, depth.fine)
    depth.inked(ctx, lambda c: v.polygon(c, [(x - 20, ground - 70), (x, ground - 84), (x + 20, ground - 70)]),
                SHARED["coral"], depth.fine)


def beach():
    """Seamless every 908 units and 52 wider, so the first copy of a run covers a wide screen."""
    return art.tiled(960, 420, BEACH_PERIOD, _beach_period, _beach_things)


# Beachfront blocks and the hillside houses: factor 0.5, bottom at 665.

def beachfront():
    depth = Depth(0.5)
    y = _y(665)
    blocks = [(-490, 130, 300, CREAM), (-350, 150, 215, HOUSES[2]), (-190, 120, 250, WHITE),
              (-60, 170, 200, HOUSES[0]), (120, 130, 280, HOUSES[3]), (260, 120, 235, CREAM),
              (385, 110, 265, HOUSES[1])]
    rand = art.Rand(3)

    def draw(ctx):
        for x, w, top, colour in blocks:
            depth.inked(ctx, lambda c, x=x, w=w, top=top: c.rectangle(x, y(top), w, -y(top) + 4), colour)
            # balconies: a lighter ledge every floor, dark openings behind
            floors = int((470 - top) / 22)
            for f in range(floors):
                yy = y(top) + 14 + f * 22
                ctx.rectangle(x + 8, yy, w - 16, 10)
                v.fill(ctx, depth.c(art.mix(OCEAN, SHARED["ink"], 0.35)))
                ctx.rectangle(x + 4, yy + 10, w - 8, 4)
                v.fill(ctx, depth.c(shade(colour, 1.3)))
            # roof: a water tank or a little penthouse
            if rand.next() < 0.6:
                depth.inked(ctx, lambda c, x=x, w=w, top=top: c.rectangle(x + w * 0.55, y(top) - 16, w * 0.3, 16),
                            shade(colour, 0.85))
        # a row of sea-almond trees along the front
        for x in range(-480, 500, 70):
            art.canopy(ctx, depth, [(x, y(452), 26), (x + 22, y(446), 22), (x - 18, y(440), 20)], PALM,
                       light=shade(PALM, 1.25))

    return art.picture(1000, 470, draw)


def hillside():
    depth = Depth(0.5)
    y = _y(665)

    def hill(c):
        c.new_sub_path()
        c.move_to(-550, 4)
        c.line_to(-550, y(478))
        c.curve_to(-440, y(420), -300, y(220), -80, y(215))
        c.curve_to(80, y(212), 250, y(300), 360, y(350))
        c.curve_to(440, y(390), 500, y(440), 550, y(478))
        c.line_to(550, 4)
        c.close_path()

    rand = art.Rand(11)

    def draw(ctx):
        depth.inked(ctx, hill, HILL)
        v.clipped(ctx, hill, lambda c: _houses_on(c, depth, y, rand))
        depth.outline(ctx, hill)
        # a few trees on the crest
        art.canopy(ctx, depth, [(-120, y(222), 22), (-96, y(218), 26), (-70, y(224), 20)], PALM,
                   light=shade(PALM, 1.25))
        art.canopy(ctx, depth, [(150, y(256), 20), (172, y(252), 24)], PALM, light=shade(PALM, 1.25))

    return art.picture(1100, 480, draw)


def house(ctx, depth, x, ground, w, h, colour, tank=False):
    """A little house standing on `ground`: a flat roof slab one step darker, a dark window."""
    depth.inked(ctx, lambda c: c.rectangle(x, ground - h, w, h + 4), colour, depth.fine)
    ctx.rectangle(x + 1, ground - h + 1, w - 2, 4)
    v.fill(ctx, depth.c(shade(colour, 0.8)))
    ctx.rectangle(x + w * 0.3, ground - h * 0.62, w * 0.24, h * 0.3)
    v.fill(ctx, depth.ink)
    if tank:
        depth.inked(ctx, lambda c: c.rectangle(x + w * 0.55, ground - h - 8, 10, 8), SHARED["sea"], depth.fine)


def _houses_on(ctx, depth, y, rand):
    """Rows of little houses stacked up the hill, smaller and sparser toward the top, with the
    hill's green between them."""
    row = 0
    for top in range(476, 235, -24):
        height_share = (476 - top) / 241.0
        x = -560 + (row % 2) * 18
        while x < 560:
            w = rand.uniform(22, 38) * (1 - 0.3 * height_share)
            h = rand.uniform(18, 28) * (1 - 0.3 * height_share)
            if rand.next() < 0.72 - 0.3 * height_share:
                colour = HOUSES[int(rand.next() * 4) % 4] if rand.next() > 0.15 else CREAM
                house(ctx, depth, x, y(top), w, h, colour, tank=rand.next() < 0.25)
                x += w + rand.uniform(0, 6)
            else:
                x += rand.uniform(20, 60)
        row += 1


# The arches: factor 0.6, bottom at 610; the left half, mirrored to the right.

def arches():
    depth = Depth(0.6)
    y = _y(610)
    ground, lower_top, coping = y(480), y(398), y(346)
    big, small = 66.0, 33.0

    def wall(c):
        c.new_sub_path()
        # the abutment at the far end, then the top edge to the middle, beyond the picture
        c.move_to(-572, 4)
        c.line_to(-572, coping + 30)
        c.line_to(-548, coping)
        c.line_to(30, coping)
        c.line_to(30, 4)
        c.close_path()
        n_big = int(540 / big)
        for i in range(n_big + 1):
            x = -i * big - big + 2
            if x < -540:
                break
            _arch(c, x + 8, big - 16, ground, y(424))
        for i in range(int(540 / small) + 1):
            x = -i * small - small + 2
            if x < -548:
                break
            _arch(c, x + 6, small - 12, lower_top - 8, y(374))

    def draw(ctx):
        art.even_odd(ctx)
        depth.inked(ctx, wall, CREAM)
        art.even_odd(ctx, False)
        # one step of shade along the cornices
        for yy in (lower_top - 8, coping + 4):
            ctx.rectangle(-548, yy, 600, 5)
            v.fill(ctx, depth.c(shade(CREAM, 0.86)))
        # a little tram crossing the middle (its mirrored half completes it)
        depth.inked(ctx, lambda c: v.rounded_rect(c, -34, coping - 26, 68, 22, 6), SHARED["sun"], depth.fine)
        for i in range(3):
            ctx.rectangle(-8 - i * 11, coping - 21, 7, 8)
            v.fill(ctx, depth.ink)
        ctx.rectangle(-34, coping - 10, 34, 3)
        v.fill(ctx, depth.c(SHARED["coral"]))
        depth.stroke(ctx, [(-4, coping - 26), (-12, coping - 42), (4, coping - 42)], depth.ink, 2)

    return art.right_half(572, 290, draw)


def _arch(c, x, w, bottom, spring):
    """A round-headed opening from x to x + w, springing at `spring`, down to `bottom`."""
    r = w / 2
    c.new_sub_path()
    c.move_to(x, bottom)
    c.line_to(x, spring)
    c.arc(x + r, spring, r, math.pi, 2 * math.pi)
    c.line_to(x + w, bottom)
    c.close_path()


# Palms: factor 0.8, bottom at 590.

def beach_palm(lean, fronds, top_y=175):
    depth = Depth(0.8)
    y = _y(590)

    def draw(ctx):
        art.palm(ctx, depth, (lean, y(top_y)), lean * 0.2, TRUNK, PALM, fronds, trunk_width=15)
        for dx in (-6, 5, 0):
            v.circle(ctx, lean + dx, y(top_y) + 9 + abs(dx), 6)
            v.fill(ctx, depth.c(shade(TRUNK, 0.7)))

    return art.picture(340, 500, draw)


# The hill between the beach and the city: factor 0.9, bottom at 665; the right half. At the
# moment the sections change, the pair stands in the middle of the screen and hides everything
# behind it up to about 150 from the top, across the widest screen.

FOREST = art.mix(HILL, PALM, 0.35)


def transition_hill():
    """A bald granite dome streaked by rain, the forest climbing its flanks in rows of crowns,
    houses crowding its foot."""
    depth = Depth(0.9)
    y = _y(665)
    profile = [(-40, y(84)), (150, y(90)), (330, y(106)), (470, y(140)), (560, y(196)), (640, y(296)),
               (700, y(390)), (745, y(462)), (766, y(486))]

    def rock(c):
        c.new_sub_path()
        c.move_to(-40, 4)
        c.line_to(*profile[0])
        for i in range(1, len(profile)):
            (x0, y0), (x1, y1) = profile[i - 1], profile[i]
            c.curve_to(x0 + (x1 - x0) * 0.5, y0, x1 - (x1 - x0) * 0.3, y1 - (y1 - y0) * 0.2, x1, y1)
        c.line_to(780, 4)
        c.close_path()

    def treeline(drop, step, radius, phase):
        """The forest below a line of crowns `drop` under the top, as one path."""
        def path(c):
            points = []
            x = -40.0
            i = 0
            while x < 780:
                wobble = math.sin(x / 70.0 + phase) * 22 + math.sin(x / 23.0 + phase) * 6
                points.append((x, _profile_y(profile, x) + drop + wobble, radius * (0.8 + 0.25 * ((i * 7) % 3))))
                x += step
                i += 1
            c.new_sub_path()
            c.move_to(-40, 4)
            for px, py, _r in points:
                c.line_to(px, py + radius * 0.6)
            c.line_to(800, 4)
            c.close_path()
            for px, py, r in points:
                v.circle(c, px, py, r)
        return path

    rand = art.Rand(5)

    def draw(ctx):
        depth.inked(ctx, rock, GRANITE)
        v.clipped(ctx, rock, lambda c: _granite_streaks(c, depth, y))
        for drop, step, radius, phase, colour in ((150, 34, 22, 0.0, FOREST),
                                                   (240, 30, 20, 1.7, shade(FOREST, 0.88)),
                                                   (330, 30, 19, 3.1, FOREST)):
            path = treeline(drop, step, radius, phase)
            v.clipped(ctx, rock, lambda c, path=path, colour=colour: art.union_outline(c, depth, path, colour,
                                                                                     depth.fine))
        v.clipped(ctx, rock, lambda c: _foot_houses(c, depth, y, rand))
        depth.outline(ctx, rock)

    return art.left_half(770, 590, draw)


def _profile_y(profile, x):
    if x <= profile[0][0]:
        return profile[0][1]
    for (x0, y0), (x1, y1) in zip(profile, profile[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return profile[-1][1]


def _granite_streaks(ctx, depth, y):
    """Rain streaks down the bare rock, one lighter and one darker step."""
    for x, w, top, colour in ((40, 30, 100, 1.12), (120, 18, 110, 0.88), (210, 34, 112, 1.12),
                              (300, 16, 120, 0.88), (380, 26, 135, 1.12), (470, 18, 160, 0.88),
                              (560, 22, 210, 1.12), (640, 16, 300, 0.88)):
        v.smooth_shape(ctx, [(x, y(top)), (x + w, y(top + 20)), (x + w * 0.7, y(top + 190)),
                             (x + w * 0.2, y(top + 230)), (x - w * 0.3, y(top + 150))], 0.5)
        v.fill(ctx, depth.c(shade(GRANITE, colour)))


def _foot_houses(ctx, depth, y, rand):
    """Houses crowding the foot of the hill, thinning out as they climb."""
    for top in range(506, 400, -22):
        climb = 506 - top
        x = -40 + (top % 44)
        while x < 740 - climb * 1.2:
            w = rand.uniform(24, 40)
            h = rand.uniform(20, 28)
            if rand.next() < 0.8 - climb / 200.0:
                colour = HOUSES[int(rand.next() * 4) % 4] if rand.next() > 0.15 else CREAM
                house(ctx, depth, x, y(top), w, h, colour)
                x += w + rand.uniform(2, 10)
            else:
                x += rand.uniform(30, 90)


# Palms in front of the street: factor 1.5, drawn three times larger, bottom at 705. So near that
# only the trunk is in the picture: a trunk reaching out of the top of the screen at every height
# the camera takes (when it rises with a flying party it brings this layer 300 lower), so that a
# palm passes the runners as a slim trunk, in a blink, and never hangs a crown over the lane.

FRONT_REACH = city_layers.front_reach(city_layers.RIO)


def front_palm(lean):
    zoom = 3.0
    depth = Depth(1.5, zoom)

    def draw(ctx):
        # in screen units
        art.palm_trunk(ctx, depth, (lean, -FRONT_REACH), lean * 0.4, TRUNK, width=30)

    return art.scaled_picture(60, int(math.ceil(FRONT_REACH / zoom)) + 2, zoom, draw)


def pictures():
    return {
        "jesus.png": statue_hill(),
        "scenario_rio/praia02.png": beach(),
        "predios01.png": beachfront(),
        "favela01.png": hillside(),
        "arcos_lapa01.png": arches(),
        "coqueiro01.png": beach_palm(50, [(-175, 110), (-140, 120), (-105, 95), (-70, 100), (-30, 120),
                                          (5, 110), (160, 80), (40, 90), (-120, 70)]),
        "coqueiro02.png": beach_palm(-45, [(-180, 120), (-150, 105), (-110, 100), (-75, 90), (-40, 115),
                                           (-5, 120), (20, 95), (145, 85)], top_y=185),
        "morro_transicao01.png": transition_hill(),
        "coqueiro_fg01.png": front_palm(60),
        "coqueiro_fg02.png": front_palm(-50),
    }
