"""The city backdrops as a run shows them: screens of each city at 16:9, the layers placed the way
the game places them (city_layers) from the built sheets, with a stand-in street and the leader
for scale, one row per city through each of its sections and landmarks.
"""
from PIL import Image, ImageDraw, ImageOps

from . import city_layers
from .palette import SHARED

SCREEN_WIDTH = 960
SCREEN_HEIGHT = 540
# Where the street's top edge is drawn in the previews, from the top of the screen with the
# camera at rest (world y 685); the backdrops are drawn to read with the street anywhere from
# about 450 to 490.
STREET_TOP = 475
STREET = (201, 190, 172)
KERB = (160, 148, 134)

# Camera positions worth a look in each city, ascending: every section and landmark in turn.
STOPS = {
    "rio": (1500, 3810, 4500, 11111, 13810, 16500),
    "sp": (3000, 6667, 8889, 11400, 15200, 20500),
    "brasilia": (5460, 7500, 9500, 12708, 15000, 21218),
    "manaus": (1338, 3636, 7103, 9167, 12270, 15000),
}


def _composite(canvas, picture, left, top):
    """Alpha-composites picture with its top-left corner at (left, top), clipped to the canvas."""
    w, h = picture.size
    x0, y0 = max(0, left), max(0, top)
    x1, y1 = min(canvas.size[0], left + w), min(canvas.size[1], top + h)
    if x1 <= x0 or y1 <= y0:
        return
    canvas.alpha_composite(picture.crop((x0 - left, y0 - top, x1 - left, y1 - top)), (x0, y0))


def _draw_copy(canvas, picture, mirror, scale, centre_x, bottom_y):
    if mirror:
        picture = ImageOps.mirror(picture)
    if scale != 1:
        size = (max(1, round(picture.size[0] * scale)), max(1, round(picture.size[1] * scale)))
        picture = picture.resize(size, Image.BILINEAR)
    _composite(canvas, picture, round(centre_x - picture.size[0] / 2), round(bottom_y - picture.size[1]))


def _draw_layers(canvas, scenario, camera_x, find, front):
    width = canvas.size[0]
    for repeater in scenario.layers:
        layer = repeater.layer
        if (layer.factor > 1.0) != front or not scenario.shown(repeater):
            continue
        root_x = -camera_x * layer.factor
        bottom = city_layers.rest_bottom(layer)
        for name, x in repeater.copies():
            picture = find(name)
            if picture is not None:
                _draw_copy(canvas, picture, layer.mirror, layer.scale, width / 2 + root_x + x, bottom)


def street(canvas, top=STREET_TOP):
    draw = ImageDraw.Draw(canvas)
    w, h = canvas.size
    draw.rectangle((0, top, w, h), fill=STREET)
    draw.rectangle((0, top, w, top + 9), fill=KERB)
    draw.line((0, top, w, top), fill=tuple(SHARED["ink"]), width=3)


def screen(scenario, camera_x, find, leader=None, width=SCREEN_WIDTH):
    """One screen of a run at camera_x: sky, the layers behind the street, the street (and the
    leader), then the layers in front of it."""
    canvas = Image.new("RGBA", (width, SCREEN_HEIGHT), tuple(SHARED["sky"]) + (255,))
    _draw_layers(canvas, scenario, camera_x, find, front=False)
    street(canvas)
    if leader is not None:
        leader(canvas, (width / 2 - 300, STREET_TOP))
    _draw_layers(canvas, scenario, camera_x, find, front=True)
    return canvas


def city_screens(city, find, leader=None, stops=None, width=SCREEN_WIDTH):
    stops = STOPS[city.key] if stops is None else stops
    return [screen(scenario, camera, find, leader, width)
            for camera, scenario in city_layers.run(city, width, stops)]


def sheet(find, leader=None, label=None, zoom=0.5, gap=8):
    """cities.png: a row of half-size screens per city."""
    rows = []
    for city in city_layers.CITIES:
        shots = [s.resize((round(s.size[0] * zoom), round(s.size[1] * zoom)), Image.LANCZOS)
                 for s in city_screens(city, find, leader)]
        rows.append((city, shots))
    shot_w, shot_h = rows[0][1][0].size
    columns = max(len(shots) for _city, shots in rows)
    head = 44
    canvas = Image.new("RGBA", (gap + columns * (shot_w + gap), len(rows) * (head + shot_h + gap) + gap),
                       (255, 255, 255, 255))
    y = gap
    for city, shots in rows:
        if label is not None:
            label(canvas, city.title, (gap + 6, y + head // 2))
        y += head
        for i, shot in enumerate(shots):
            canvas.alpha_composite(shot, (gap + i * (shot_w + gap), y))
        y += shot_h + gap
    return canvas


def cities_sheet(default_folder, font_frames, hero):
    """cities.png from the built bundle: the backdrop sheets as the resource list names them,
    the leader running, the city names in the game's small font."""
    import os

    from . import preview
    from .bundle import Bundle

    root = os.path.dirname(default_folder)
    frames = preview.Frames()
    for item in Bundle(root).processing_order():
        if item.kind == "atlas-config" and item.file.startswith("sheets/city_"):
            image = item.partner[:-len(":img")]
            frames.read_sheet(os.path.join(default_folder, item.file), os.path.join(default_folder, image))

    def find(name):
        record = frames.find(name)
        return record[1] if record is not None else None

    def leader(canvas, origin):
        preview.draw_movie(canvas, hero, "running", 6, origin)

    def label(canvas, text, origin):
        preview._label(canvas, font_frames, preview.SMALL, text, origin)

    return sheet(find, leader, label)
