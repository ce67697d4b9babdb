"""The backdrop of each city as the game places it: its layers, in drawing order, and the
sections Rio de Janeiro and São Paulo alternate. The pictures are drawn to fit these numbers.

A layer repeats its pictures (taken in turn) every `spacing` units of its own, standing each
copy on its bottom centre at height `y`, the first at `x`; the stage moves the layer by `factor`
of the camera, so the layer's y on screen is 540 - 200 - 550 * factor + y with the camera at
rest. A layer of `group` k shows only while section k is current (0: always).

The tags are the missions a layer counts each time it places a copy: 1 passing the wall,
2 passing the JK memorial, 3 passing the cathedral.
"""
from collections import namedtuple

Layer = namedtuple("Layer", "images copies spacing y mirror factor group x scale tag")
City = namedtuple("City", "key title sections length driver layers")

SCREEN_HEIGHT = 540
CAMERA_REST_Y = 550
# The highest the camera goes: it follows the party up while a special flies it.
CAMERA_TOP_Y = 350
LAYER_BASE_Y = -200


def L(images, copies, spacing, y, mirror, factor, group, x, scale=1, tag=0):
    if isinstance(images, str):
        images = (images,)
    return Layer(tuple(images), copies, spacing, y, mirror, factor, group, x, scale, tag)


def rest_bottom(layer, camera_y=CAMERA_REST_Y):
    """Where a copy's bottom edge lies on screen (from the top) with the camera at camera_y."""
    return SCREEN_HEIGHT + LAYER_BASE_Y - camera_y * layer.factor + layer.y


def front_reach(city):
    """How far up from its bottom edge a picture of the city's layers in front of the street must
    reach to run out of the top of the screen at every height of the camera: from where it comes
    lowest, with the camera at its highest, and a little more."""
    return max(rest_bottom(layer, CAMERA_TOP_Y) for layer in city.layers if layer.factor > 1.0) + 30


RIO = City("rio", "Rio de Janeiro", 2, 10000, 10, [
    L("nuvem01.png", 6, 500, -20, False, 0.1, 0, 0),
    L("jesus.png", 1, 10000, 150, False, 0.0, 0, 0),
    L("scenario_rio/praia02.png", 4, 908, 550, False, 0.4, 1, 0),
    L("cidade01.png", 3, 890, 450, False, 0.3, 2, 0),
    L("cidade01.png", 3, 890, 450, True, 0.3, 2, 445),
    L(("predios01.png", "favela01.png"), 2, 1200, 600, False, 0.5, 2, 0),
    L("arcos_lapa01.png", 1, 3000, 600, False, 0.6, 0, 2000),
    L("arcos_lapa01.png", 1, 3000, 600, True, 0.6, 0, 2572),
    L(("coqueiro01.png", "coqueiro02.png"), 4, 1800, 690, False, 0.8, 1, 0),
    L("morro_transicao01.png", 1, 10000, 820, False, 0.9, 0, 10385),
    L("morro_transicao01.png", 1, 10000, 820, True, 0.9, 0, 9615),
    L(("coqueiro_fg01.png", "coqueiro_fg02.png"), 4, 1800, 1190, False, 1.5, 0, 900, 3),
])

SAO_PAULO = City("sp", "São Paulo", 3, 8000, 13, [
    L("nuvem01.png", 6, 500, -20, False, 0.1, 0, 0),
    L("ponte_estaiada.png", 2, 2000, 400, False, 0.3, 1, 0),
    L("predios_paulista.png", 2, 1600, 570, False, 0.5, 1, 0),
    L("poste_liberdade01.png", 1, 2000, 600, False, 0.6, 1, 0),
    L("cidade01.png", 3, 890, 450, False, 0.3, 2, 0),
    L("cidade01.png", 3, 890, 450, True, 0.3, 2, 445),
    L(("copan.png", "masp.png"), 2, 1900, 550, False, 0.5, 2, 0),
    L("poste_energia_base.png", 4, 1000, 600, False, 0.6, 2, 0),
    L("viaduto_carros.png", 3, 1120, 550, False, 0.3, 3, 0),
    L("auditorio_ibirapuera.png", 1, 2600, 550, False, 0.5, 3, 0),
    L("poste_liberdade01.png", 3, 2000, 600, False, 0.6, 3, 0),
    L(tuple("placa%02d.png" % i for i in range(1, 8)), 7, 1300, 590, False, 0.7, 0, 0),
    L("transicao_muro.png", 1, 8000, 750, False, 0.9, 0, 8000, 1, 1),
])

BRASILIA = City("brasilia", "Brasília", 1, 15000, None, [
    L("nuvem01.png", 1, 2000, 50, False, 0.1, 1, 100),
    L("congresso.png", 1, 15000, 270, False, 0.0, 1, 50),
    L("catedral.png", 1, 15000, 360, False, 0.4, 1, 2368, 1, 3),
    L("catedral.png", 1, 15000, 360, True, 0.4, 1, 2000),
    L("mastro_bandeira.png", 1, 15000, 440, False, 0.4, 1, 3000),
    L("ministerios.png", 1, 15000, 370, False, 0.4, 1, 4100, 0.4),
    L("ministerios.png", 1, 15000, 370, False, 0.4, 1, 3900, 0.6),
    L("ministerios.png", 1, 15000, 370, False, 0.4, 1, 3700, 0.8),
    L("ministerios.png", 1, 15000, 370, False, 0.4, 1, 3500, 1),
    L("monumento_candangos.png", 1, 15000, 410, False, 0.4, 1, 5167),
    L("monumento_candangos.png", 1, 15000, 410, True, 0.4, 1, 5000),
    L("monumento_jk.png", 1, 15000, 410, False, 0.4, 1, 6000, 1, 2),
    L("ponte.png", 1, 15000, 350, False, 0.4, 1, 8975),
    L("ponte.png", 1, 15000, 350, True, 0.4, 1, 8000),
    L("gramado.png", 10, 195, 700, False, 0.8, 1, -600),
    L("ipe01.png", 1, 2000, 580, False, 0.8, 1, 200),
    L("ipe02.png", 1, 2000, 570, False, 0.8, 1, 800),
    L("ipe03.png", 1, 2000, 580, False, 0.8, 1, 1200),
    L("arvore01.png", 1, 6000, 750, False, 1.0, 1, 2000),
    L("arvore02.png", 1, 6000, 750, False, 1.0, 1, 5000),
    L("poste04.png", 1, 15000, 750, False, 1.0, 1, 4100),
    L("poste04.png", 1, 15000, 750, False, 1.0, 1, 4700),
    L("poste04.png", 1, 15000, 750, False, 1.0, 1, 8100),
    L("poste04.png", 1, 15000, 750, False, 1.0, 1, 8490),
    L("arvorefg01.png", 1, 6000, 1100, False, 1.5, 1, 3000, 3),
    L("arvorefg02.png", 1, 8000, 1100, False, 1.5, 1, 5000, 3),
])

MANAUS = City("manaus", "Manaus", 1, 14000, None, [
    L("nuvem01.png", 1, 2000, 50, False, 0.1, 1, 100),
    L("rio.png", 3, 780, 450, False, 0.4, 1, 90),
    L("rio.png", 3, 780, 450, True, 0.4, 1, -300),
    L("barco001.png", 3, 5000, 600, False, 0.8, 1, 1600),
    L("barco002.png", 3, 6000, 600, False, 0.8, 1, 4600),
    L("barco003.png", 3, 6000, 600, False, 0.8, 1, 7600),
    L("mercadomunicipal.png", 1, 14000, 550, False, 0.6, 1, 1006),
    L("mercadomunicipal.png", 1, 14000, 550, True, 0.6, 1, 600),
    L("containers.png", 1, 14000, 550, False, 0.6, 1, 2363),
    L("containers.png", 1, 14000, 550, True, 0.6, 1, 2000),
    L("floresta.png", 1, 14000, 550, False, 0.6, 1, 4524),
    L("floresta.png", 1, 14000, 550, True, 0.6, 1, 4000),
    L("monumento.png", 1, 14000, 550, False, 0.6, 1, 5500),
    L("pontebenjamin.png", 1, 14000, 550, False, 0.6, 1, 7725),
    L("pontebenjamin.png", 1, 14000, 550, True, 0.6, 1, 7000),
    L("ponterionegro.png", 1, 14000, 510, False, 0.6, 1, 9000),
    L("arvore001.png", 5, 3000, 800, False, 1.0, 1, 200),
    L("arvore002.png", 5, 3000, 800, False, 1.0, 1, 2000),
    L("poste.png", 5, 3000, 800, False, 1.0, 1, 1000),
])

CITIES = (RIO, SAO_PAULO, BRASILIA, MANAUS)


def frame_names(city):
    """Every picture a city's backdrop shows, each once, in table order."""
    names = []
    for layer in city.layers:
        for name in layer.images:
            if name not in names:
                names.append(name)
    return names


def factor_of(name):
    """The parallax factor of the layers that show a picture (the same wherever it is shown)."""
    factors = {layer.factor for city in CITIES for layer in city.layers if name in layer.images}
    if len(factors) != 1:
        raise ValueError("%s is shown at several depths: %s" % (name, sorted(factors)))
    return factors.pop()


# The placement, as the game runs it, for the previews.

class Repeater:
    """One layer: its copies are placed one after another as the camera brings each slot within
    400 units beyond the screen's right edge (measured from the screen's middle), at most one a
    frame, the oldest copy moving to the newest slot."""

    def __init__(self, layer, screen_width):
        self.layer = layer
        self.limit = screen_width + 400
        self.frames = [layer.images[i % len(layer.images)] for i in range(layer.copies)]
        self.reset()

    def reset(self):
        self.placed = [None] * self.layer.copies  # layer x of each copy, None while hidden
        self.next_index = 0
        self.next_x = 0
        self.root_x = 0.0
        self.update()

    def update(self):
        if self.limit - self.root_x > self.layer.x + self.next_x:
            self.placed[self.next_index] = self.layer.x + self.next_x
            self.next_x += self.layer.spacing
            self.next_index = (self.next_index + 1) % self.layer.copies

    def copies(self):
        """(picture name, layer x) of every placed copy."""
        return [(self.frames[i], x) for i, x in enumerate(self.placed) if x is not None]


class Scenario:
    def __init__(self, city, screen_width):
        self.city = city
        self.layers = [Repeater(layer, screen_width) for layer in city.layers]
        self.driver = self.layers[city.driver - 1] if city.driver else None
        self.counter = 1
        self.section = 1

    def update(self):
        for repeater in reversed(self.layers):
            repeater.update()
        if self.driver is not None and self.driver.root_x < -(self.city.length * self.counter):
            self.counter += 1
            self.section = self.section + 1 if self.section < self.city.sections else 1

    def shown(self, repeater):
        return repeater.layer.group in (0, self.section)


def run(city, screen_width, stops):
    """Runs the camera from the start of a run (speed 6, growing 0.0005 a frame up to 17) and
    yields (camera x, scenario) at each camera x of `stops` (ascending); the scenario's visibility
    is the one the stage shows in that frame."""
    scenario = Scenario(city, screen_width)
    camera, speed = 0.0, 6.0
    stops = list(stops)
    while stops:
        # The stage moves the roots, then the scenario updates and shows the section current
        # before any change of this frame.
        for repeater in scenario.layers:
            repeater.root_x = -camera * repeater.layer.factor
        section = scenario.section
        scenario.update()
        if camera >= stops[0]:
            shown_section = scenario.section
            scenario.section = section
            yield camera, scenario
            scenario.section = shown_section
            stops.pop(0)
        speed = min(17.0, speed + 0.0005)
        camera += speed
