"""Backdrop pictures more than one city shows under the same name: the cloud of every city's sky
and the far skyline of Rio de Janeiro and São Paulo. The game finds a picture by its name with
the last loaded sheet winning, so these live on one sheet of their own that loads with the
"default" group, before any city.
"""
from . import city_art as art
from . import vector as v
from .palette import CITIES, SHARED, shade

SKYLINE_PERIOD = 890


def cloud():
    """A soft heap of cloud: white, a pale underside, a thin far outline."""
    depth = art.Depth(0.1)
    blobs = [(-98, -34, 30), (-58, -52, 40), (-8, -68, 46), (46, -56, 42), (92, -38, 30), (120, -24, 18),
             (-128, -20, 16)]

    def heap(c):
        for x, y, r in blobs:
            v.circle(c, x, y, r)
        v.rounded_rect(c, -140, -30, 280, 30, 15)

    def draw(ctx):
        # clouds stay white at any distance; only their outline fades
        heap(ctx)
        ctx.set_source_rgb(*v.rgb(depth.ink))
        ctx.set_line_width(depth.line * 2)
        ctx.stroke()
        heap(ctx)
        v.fill(ctx, SHARED["white"])
        # the underside: one pale step along the flat bottom
        v.clipped(ctx, heap, lambda c: (v.rounded_rect(c, -150, -22, 300, 30, 12),
                                        v.fill(c, art.mix(SHARED["white"], SHARED["sky"], 0.45))))
        for x, y, r in blobs[1:4]:
            v.ellipse(ctx, x - r * 0.25, y - r * 0.45, r * 0.35, r * 0.2)
            v.fill(ctx, SHARED["white"])

    return art.picture(300, 120, draw)


def _skyline_colours():
    concrete = CITIES["sp"]["concrete"]
    lilac = art.mix(concrete, (196, 182, 230), 0.5)
    return concrete, lilac


def _skyline_back(ctx):
    """The paler back row of far towers."""
    back = art.Depth(0.3).further(0.12)
    _concrete, lilac = _skyline_colours()
    rand = art.Rand(889)
    for x, w in art.spaced(rand, 0, SKYLINE_PERIOD, (50, 95), (10, 40)):
        h = rand.uniform(250, 330)
        back.inked(ctx, lambda c, x=x, w=w, h=h: c.rectangle(x, -h, w, h + 4), lilac)


def _skyline_front(ctx):
    """The front row: flat, stepped and rounded tops, window grids, tanks and masts."""
    depth = art.Depth(0.3)
    concrete, lilac = _skyline_colours()
    rand = art.Rand(890)
    for x, w in art.spaced(rand, 20, SKYLINE_PERIOD, (44, 110), (-8, 20)):
        h = rand.uniform(170, 290)
        colour = rand.choice([concrete, shade(concrete, 1.12), lilac, shade(lilac, 1.1)])
        kind = rand.next()

        def body(c, x=x, w=w, h=h, kind=kind):
            c.new_sub_path()
            if kind < 0.25:
                # a stepped crown
                c.move_to(x, 0)
                c.line_to(x, -h)
                c.line_to(x + w * 0.2, -h)
                c.line_to(x + w * 0.2, -h - 18)
                c.line_to(x + w * 0.8, -h - 18)
                c.line_to(x + w * 0.8, -h)
                c.line_to(x + w, -h)
                c.line_to(x + w, 0)
            elif kind < 0.4:
                # a rounded top
                c.move_to(x, 0)
                c.line_to(x, -h)
                c.curve_to(x, -h - w * 0.35, x + w, -h - w * 0.35, x + w, -h)
                c.line_to(x + w, 0)
            else:
                c.rectangle(x, -h, w, h + 4)
            c.close_path()

        depth.inked(ctx, body, colour)
        art.window_grid(ctx, depth, x + 6, -h + 10, w - 12, h - 10, max(2, int(w / 16)), int(h / 18),
                        shade(colour, 1.18))
        if kind > 0.8:
            # a water tank on the roof
            depth.inked(ctx, lambda c, x=x, w=w, h=h: c.rectangle(x + w * 0.3, -h - 14, w * 0.3, 14),
                        shade(colour, 0.9))
        elif kind > 0.7:
            depth.stroke(ctx, [(x + w * 0.5, -h), (x + w * 0.5, -h - 36)], depth.ink, 2)


def skyline():
    """The far skyline: seamless every 890 units, 70 wider so that the first copy of a run
    covers a wide screen alone."""
    return art.tiled(960, 380, SKYLINE_PERIOD, _skyline_back, _skyline_front)


def pictures():
    return {"nuvem01.png": cloud(), "cidade01.png": skyline()}
