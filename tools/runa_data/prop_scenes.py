"""What the props preview shows and how each thing is put together on the street, the way the
game puts it together: a movie standing on its origin, or a plain picture, or a movie with the
game's own sprites hung on it (the tent's roof, the kiosk's balloon and counter, the dolphin's
body).

A moment is whatever a scene needs to pose one picture: for a movie, (animation, time in
frames).
"""
import math

from PIL import Image

from . import preview
from .palette import CITIES as ACCENTS

CITIES = ("rio", "sp", "brasilia", "manaus")
CITY_TITLES = {"rio": "Rio de Janeiro", "sp": "São Paulo", "brasilia": "Brasília", "manaus": "Manaus"}
GROUND_COLOURS = {"rio": ACCENTS["rio"]["sand"], "sp": ACCENTS["sp"]["concrete"],
                  "brasilia": ACCENTS["brasilia"]["lawn"], "manaus": ACCENTS["manaus"]["hull"]}
SCRATCH = 1000


def street(library, canvas, city, line, bottom):
    """The city's street from the line things stand on down to bottom: its ground pieces laid
    end to end, or a flat band of its colour when the bundle has none."""
    from .prop_grounds import SURFACE
    tile = library.frames.find("prop_%s_ground.png" % city)
    height = max(1, min(bottom, canvas.size[1]) - line)
    if tile is None:
        canvas.alpha_composite(Image.new("RGBA", (canvas.size[0], height), tuple(GROUND_COLOURS[city]) + (255,)),
                               (0, line))
        return
    picture = tile[1].crop((0, 0, tile[1].size[0], min(tile[1].size[1], height + SURFACE[city])))
    for x in range(0, canvas.size[0], picture.size[0]):
        canvas.alpha_composite(picture, (x, line - SURFACE[city]))


class Scene:
    """One thing of the preview; subclasses pose it."""

    glance = True   # shown in the strips of things at rest
    stands = True   # drawn on a street
    lift = 0        # how far above the street it hangs in the strips

    def __init__(self, title):
        self.title = title

    def bounds(self, library, moment):
        """(x0, y0, x1, y1) of what draw paints around the origin."""
        scratch = Image.new("RGBA", (SCRATCH, SCRATCH), (0, 0, 0, 0))
        origin = (SCRATCH // 2, SCRATCH * 3 // 4)
        self.draw(library, scratch, origin, moment, CITIES[0])
        box = scratch.getchannel("A").getbbox() or (origin[0], origin[1], origin[0] + 1, origin[1] + 1)
        return (box[0] - origin[0], box[1] - origin[1], box[2] - origin[0], box[3] - origin[1])


def node_box(nodes, origin=(0.0, 0.0)):
    """The box (x0, y0, x1, y1) that posed nodes cover around origin (hidden ones left out)."""
    xs, ys = [origin[0]], [origin[1]]
    for picture, pivot, x, y, sx, sy, radians, _alpha in nodes:
        c, s = math.cos(radians), math.sin(radians)
        w, h = picture.size
        for u, t in ((0, 0), (w, 0), (w, h), (0, h)):
            # Turned first, then scaled on the screen's axes, as the engine draws a node.
            lx, ly = u - pivot[0], t - pivot[1]
            xs.append(origin[0] + x + sx * (c * lx - s * ly))
            ys.append(origin[1] + y + sy * (s * lx + c * ly))
    return min(xs) - origin[0], min(ys) - origin[1], max(xs) - origin[0], max(ys) - origin[1]


def _moments(duration, loop, count):
    if loop:
        return [duration * i / count for i in range(count)]
    return [(duration - 1) * i / (count - 1) for i in range(count)]


class MovieScene(Scene):
    """A movie standing on its origin; its animations in the given order."""

    def __init__(self, movie, title, order, once=(), glance=True, stands=True, lift=0):
        super().__init__(title)
        self.movie, self.order, self.once = movie, order, set(once)
        self.glance, self.stands, self.lift = glance, stands, lift

    def rest(self):
        return (self.order[0], 0.0)

    def animations(self, library, count):
        skeleton = library.movies[self.movie]
        out = []
        for name in self.order:
            duration = skeleton.animations[name][0]
            times = _moments(duration, name not in self.once, count)
            out.append((name, [(name, t) for t in times]))
        return out

    def draw(self, library, canvas, origin, moment, city):
        name, time = moment
        preview.draw_movie(canvas, library.movies[self.movie], name, time, origin)

    def bounds(self, library, moment):
        return node_box(library.movies[self.movie].nodes(*moment))


class StillScene(Scene):
    """A thing that does not move by itself: one moment."""

    caption = "picture"

    def rest(self):
        return 0

    def animations(self, library, count):
        return [(self.caption, [0])]


class PictureScene(StillScene):
    """A plain picture standing on its foot point."""

    def __init__(self, frame, title, foot):
        super().__init__(title)
        self.frame, self.foot = frame, foot

    def draw(self, library, canvas, origin, moment, city):
        picture = library.frames.find(self.frame)[1]
        canvas.alpha_composite(picture, (int(round(origin[0] - self.foot[0])), int(round(origin[1] - self.foot[1]))))

    def bounds(self, library, moment):
        w, h = library.frames.find(self.frame)[1].size
        return (-self.foot[0], -self.foot[1], w - self.foot[0], h - self.foot[1])


class TentScene(Scene):
    """The market tent as the game builds it: the motion movie with a roof hung on its first slot,
    one pack bursting and the splash, all on the tent's own origin."""

    def __init__(self, pack, title, roofs, roofs_row=True):
        super().__init__(title)
        self.pack, self.roofs, self.roofs_row = pack, roofs, roofs_row
        self.glance = roofs_row
        self.burst = {"tentPackFruits": "explodeFruits", "tentPackPastel": "explodePastel"}[pack]

    def rest(self):
        return ("idle", 0, 0.0)

    def animations(self, library, count):
        idle = library.movies["tentMotion"].animations["idle"][0]
        # A burst in ticks of the game: the tent plays at 4/3, the packs at 2/3, the splash at 1/3.
        return [("roofs", [("idle", i, idle * i / 6) for i in range(6)])] * self.roofs_row + [
                ("burst", [("broken", 0, t * (80.0 / max(1, count - 1))) for t in range(count)])]

    def draw(self, library, canvas, origin, moment, city):
        from .prop_market import PACK_SPOTS, SPLASH_SPOT, TENT_GROUND
        animation, roof_index, time = moment
        x0, y0 = origin[0], origin[1] - TENT_GROUND
        motion = library.movies["tentMotion"]
        roof = library.frames.find(self.roofs[roof_index % len(self.roofs)])[1]
        ticks = time if animation == "broken" else 0.0
        motion_time = min(ticks * 4 / 3, motion.animations["broken"][0] - 1) if animation == "broken" else time
        for i, node in enumerate(motion.nodes(animation, motion_time)):
            preview._draw_node(canvas, *node, origin=(x0, y0), scale=1.0)
            if i == 0:
                _picture, _pivot, x, y, sx, sy, radians, alpha = node
                preview._draw_node(canvas, roof, (0, 0), x, y, sx, sy, radians, alpha, (x0, y0), 1.0)
        if animation == "broken":
            pack = library.movies[self.pack]
            at = PACK_SPOTS[-1]
            pack_time = min(ticks * 2 / 3, pack.animations[self.burst][0] - 1)
            preview.draw_movie(canvas, pack, self.burst, pack_time, (x0 + at[0], y0 + at[1]))
            splash = library.movies["tentSplashPack"]
            splash_time = min(ticks / 3, splash.animations["explodeSplash"][0] - 1)
            preview.draw_movie(canvas, splash, "explodeSplash", splash_time,
                               (x0 + SPLASH_SPOT[0], y0 + SPLASH_SPOT[1]))


class KioskScene(Scene):
    """The checkpoint kiosk with its balloons counting the runners who reached it: the kiosk
    stands on its picture's bottom edge, the balloons bob over its mast."""

    BOX = (10, 122, 200, 190)  # the box the chunks give a kiosk: offset x, y, width, height

    def rest(self):
        return (0, 0.0)

    def animations(self, library, count):
        return [("five runners", [(f, f / 60.0) for f in (0, 3, 12, 26)])]

    @staticmethod
    def counting(frames, fans=5):
        """The counter and the two scales after `frames` updates with `fans` runners recorded."""
        shown, timer, a, b, easing = 0, 0, 1.0, 1.0, 0.5
        kiosk, balloon = [1.0, 1.0], [1.0, 1.0]
        for _ in range(frames):
            if timer >= 1:
                timer -= 1
                if timer == 3:
                    a = b = 1.0
                    easing = 0.2
            if timer == 0 and shown < fans:
                shown, timer, a, b, easing = shown + 1, 5, 0.9, 1.1, 0.5
            kiosk = [kiosk[0] - easing * (kiosk[0] - a), kiosk[1] - easing * (kiosk[1] - b)]
            balloon = [balloon[0] - 0.5 * easing * (balloon[0] - b), balloon[1] - 0.5 * easing * (balloon[1] - a)]
        return shown, kiosk, balloon

    def draw(self, library, canvas, origin, moment, city):
        frames, seconds = moment
        shown, kiosk_scale, balloon_scale = self.counting(frames)
        kiosk = library.frames.find("kyosk.png")[1]
        balloon = library.frames.find("balloon_brazil.png")[1]
        w, h = kiosk.size
        ex, ey = origin[0] - w / 2, origin[1] - h - 12
        preview._draw_node(canvas, kiosk, (w / 2, h), w / 2, h + 12, kiosk_scale[0], kiosk_scale[1], 0.0, 1.0,
                           (ex, ey), 1.0)
        bx = self.BOX[0] + self.BOX[2] - 30
        by = 10 * math.sin(3 * seconds) + 30
        preview._draw_node(canvas, balloon, (balloon.size[0] / 2, balloon.size[1] / 2), bx, by,
                           balloon_scale[0], balloon_scale[1], 0.0, 1.0, (ex, ey), 1.0)
        library.label(canvas, str(shown), (ex + bx + 24, ey + by - 8), align=1)


class DolphinScene(Scene):
    """The river dolphin's leap as the game moves it: the body rises from under the water line,
    turning as it goes over, and the splash plays where it drops back in. A strip of river in
    front hides it under water, as the chunks put it."""

    glance = True
    BOX_H = 120
    RIVER_WIDTH = 192
    DEPTH = 60  # how much water the preview shows under the strip
    stands = False

    def rest(self):
        return math.pi / 2

    def animations(self, library, count):
        return [("leap", [0.25, 0.9, math.pi / 2, 2.5, 2.95])]

    def draw(self, library, canvas, origin, moment, city):
        seconds = moment
        y = -abs(math.sin(seconds)) * 480 + 150        # the box's top against the start line
        cross = math.asin(150.0 / 480.0)
        above = cross < seconds < math.pi - cross
        turn = 0.02 * (seconds - cross) * 60 if above else 0.0
        body = library.frames.find("botoBody.png")[1]
        bw, bh = body.size
        preview._draw_node(canvas, body, (bw / 2, bh / 2), 0, y + self.BOX_H / 2, 1.0, 1.0, turn, 1.0, origin, 1.0)
        if seconds > math.pi - cross:
            splash = library.movies["boto"]
            t = (seconds - (math.pi - cross)) * 60 * 0.4
            preview.draw_movie(canvas, splash, "idle", min(t, splash.animations["idle"][0] - 1), origin)
        river = library.frames.find("prop_river_front.png")
        if river is not None:
            from .prop_grounds import RIVER_SURFACE
            # The strip, then deep water on down: the chunks put the dolphin's lowest point below
            # the screen's bottom edge.
            picture = river[1].crop((0, 0, self.RIVER_WIDTH, river[1].size[1]))
            left, top = int(origin[0] - self.RIVER_WIDTH / 2), int(origin[1] - RIVER_SURFACE)
            canvas.alpha_composite(picture, (left, top))
            deep = picture.getpixel((self.RIVER_WIDTH // 2, picture.size[1] - 1))
            canvas.alpha_composite(Image.new("RGBA", (self.RIVER_WIDTH, self.DEPTH), deep), (left, top + picture.size[1]))

    def bounds(self, library, moment):
        box = super().bounds(library, moment)
        return (box[0], box[1], box[2], self.DEPTH)


class StreetScene(StillScene):
    """A city's own pieces: two of its ground pieces end to end, a raised ledge over them and the
    street dressing standing behind them, as the level chunks stand it."""

    glance = False
    stands = False
    caption = "ground ledge and dressing"
    LEDGE_HEIGHT = 140  # how far above the street the ledge is shown

    def __init__(self, city, dressing):
        super().__init__(CITY_TITLES[city])
        self.city, self.dressing = city, dressing

    def draw(self, library, canvas, origin, moment, city):
        from .chunk_source import DRESSING_SINK
        from .prop_grounds import LEDGE_SURFACE, SURFACE
        ledge = library.frames.find("prop_%s_ledge.png" % self.city)[1]
        x = origin[0] + 20 + ledge.size[0] + 40
        for picture, foot in self.dressing.values():
            canvas.alpha_composite(picture, (int(x), int(origin[1] + DRESSING_SINK - foot[1])))
            x += picture.size[0] + 40
        ground = library.frames.find("prop_%s_ground.png" % self.city)[1]
        for i in range(2):
            canvas.alpha_composite(ground, (int(origin[0]) + i * ground.size[0], int(origin[1] - SURFACE[self.city])))
        canvas.alpha_composite(ledge, (int(origin[0] + 20), int(origin[1] - self.LEDGE_HEIGHT - LEDGE_SURFACE)))

    def bounds(self, library, moment):
        from .prop_grounds import GROUND_SIZE, SURFACE
        from .chunk_source import DRESSING_SINK
        top = min([-self.LEDGE_HEIGHT - 10.0] + [DRESSING_SINK - foot[1] for _p, foot in self.dressing.values()])
        return (0.0, top, 2.0 * GROUND_SIZE[0], float(GROUND_SIZE[1] - SURFACE[self.city]))


BROKEN = ("idle", "broken")


def scenes():
    from .prop_bundle import pictures
    from .prop_grounds import pictures as ground_pictures
    plain, grounds = pictures(), ground_pictures()
    tents = ("tent02.png", "tent03.png", "tent04.png", "tent01.png", "tent05.png", "tent06.png")
    return [
        MovieScene("coin", "seed", ("idle", "explode"), once=("explode",), stands=False, lift=-60),
        MovieScene("can", "can", ("idle", "explode"), once=("explode",), stands=False, lift=-60),
        KioskScene("kiosk"),
        TentScene("tentPackFruits", "market tent", tents),
        TentScene("tentPackPastel", "market tent with pastries", tents[3:] + tents[:3], roofs_row=False),
        MovieScene("cone", "cone", BROKEN, once=("broken",)),
        MovieScene("castle", "sand castle", BROKEN, once=("broken",)),
        MovieScene("hydrant", "hydrant", ("idle", "broken", "broken_idle"), once=("broken",)),
        MovieScene("bucket", "bucket", BROKEN, once=("broken",)),
        MovieScene("parkingBike", "parked bike", BROKEN, once=("broken",)),
        MovieScene("telephonebooth", "telephone booth", BROKEN, once=("broken",)),
        MovieScene("parkbench", "park bench", BROKEN, once=("broken",)),
        MovieScene("dumpster", "dumpster", BROKEN, once=("broken",)),
        MovieScene("bush", "bush", BROKEN, once=("broken",)),
        PictureScene("prop_stump.png", "stump", plain["prop_stump.png"][1]),
        PictureScene("prop_boat.png", "boat", plain["prop_boat.png"][1]),
        MovieScene("dove", "dove", ("idle", "dead"), once=("dead",), stands=False, lift=-150),
        MovieScene("parrot", "macaw", ("idle", "dead"), once=("dead",), stands=False, lift=-150),
        MovieScene("kite", "kite", BROKEN, once=("broken",), stands=False, lift=-140),
        DolphinScene("river dolphin"),
        PictureScene("obstacle_skate.png", "skateboard", plain["obstacle_skate.png"][1]),
        PictureScene("prop_ball.png", "ball", plain["prop_ball.png"][1]),
    ] + [StreetScene(city, {name: picture for name, picture in grounds.items()
                            if name.startswith("prop_%s_" % city) and "ground" not in name and "ledge" not in name})
         for city in CITIES]
