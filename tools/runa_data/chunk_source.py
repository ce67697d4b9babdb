"""Level chunks from their sources: each city's chunks are written in a small text of their own
(tools/runa_data/chunks/<city>.txt, described in tools/runa_data/chunks/README.md), read here
into the things each chunk places, and turned into the level-chunk JSON the game loads.

Every box and offset below lines a thing's picture up with its box as the street's pictures were
drawn (docs/props.md): a thing given at x stands with its box centred on x and its foot on the
street's walking line, or on the height given after a "+".
"""
import os
import re

from .chunk_physics import HERO_H, STREET

SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "chunks")
CITIES = ("rio", "sp", "brasilia", "manaus")
ROLES = ("easy", "medium", "hard", "special", "bottle", "can")

GROUND_W = 512
LEDGE_W = 256
STREET_STEP = 128         # street lengths and ends fall on this grid, so the paving's pattern runs on
SEED_HEIGHT = 70          # a seed's middle this far above its base: the leader's middle while it runs
WATER_LINE = 30           # rivers and canals lie this far under the walking line
WATER_ART_TOP = 16        # the water picture's wave tops lie this far under its top edge
RIVER_BOX_Y = 1000        # a river strip's box: below where the leader drops out, so nobody lands on it
RUN_IN = 320              # plain street at each end of a chunk: a breath between chunks
CLEAR_OF_END = 128        # things counted when passed stay this far from the chunk's end
CAN_CLEAR = 900           # a can lies this far from its chunk's end: the special starts before the
                          # next chunk is laid, so its own chunk follows right after

# kind: (tag, box w, box h, offset x, offset y, picture name or "", layer type)
THINGS = {
    "seed": (3, 40, 40, 0, 0, "", 0),
    "can": (10, 80, 80, 0, 0, "", 0),
    "cone": (2, 40, 70, 0, 0, "", 0),
    "castle": (5, 100, 80, 0, 0, "", 0),
    "hydrant": (8, 44, 66, 0, 0, "", 0),
    "booth": (11, 100, 212, -30, 11, "", 0),
    "bucket": (12, 60, 60, 152, 69, "", 0),
    "bike": (15, 140, 90, 67, 50, "", 0),
    "bench": (16, 140, 70, 97, -49, "", 0),
    "dumpster": (17, 140, 110, -29, -20, "", 0),
    "bush": (20, 110, 80, 38, 40, "", 0),
    "dove": (9, 60, 50, 0, 0, "", 0),
    "macaw": (22, 80, 60, 0, 0, "", 0),
    "kite": (13, 70, 90, 10, 10, "", 0),
    "dolphin": (21, 60, 120, 0, 0, "", 0),
    "tent": (14, 260, 200, 20, 40, "", 0),
    "tentfront": (14, 260, 200, 20, 40, "", 2),
    "kiosk": (4, 200, 190, 10, 122, "kyosk.png", 0),
    "ball": (6, 56, 56, 7, 7, "prop_ball.png", 0),
    "skate": (7, 110, 26, 10, 9, "obstacle_skate.png", 0),
    "stump": (18, 86, 78, 12, 15, "prop_stump.png", 0),
    "boat": (19, 190, 50, 14, 20, "prop_boat.png", 0),
    "fan": (1000, 40, 142, 0, 0, "", 0),
}
# What hurts the party when it runs into it (the hydrant's first burst does).
HAZARDS = {"cone", "castle", "hydrant", "booth", "bucket", "bike", "bench", "dumpster", "bush", "dove",
           "macaw", "kite", "dolphin", "ball", "skate", "stump", "boat"}
FLYING = {"dove", "macaw", "kite"}
# Things whose missions count when the party gets past them.
COUNTED_WHEN_PASSED = {"dove", "bucket", "stump", "dolphin", "macaw", "fan"}
KIOSK_LIFT = 12           # the game draws the kiosk's picture this much below its box
CASTLE_SHIFT = 5          # the game moves a castle's box this much down
FAN_SHIFT = 50            # and a waiting fan's box this much up

# Street dressing: picture, its foot point in the picture, its size. It stands behind the street,
# never on the walking line where what hurts stands: drawn before the street, its foot this far
# under the walking line, so that the street hides it.
DRESSING = {
    "umbrella": ("prop_rio_umbrella.png", 63, 128, 136, 134),
    "surfboard": ("prop_rio_surfboard.png", 27, 124, 54, 138),
    "planter": ("prop_sp_planter.png", 39, 143, 78, 147),
    "utility": ("prop_sp_utility_box.png", 31, 81, 62, 85),
    "ipe": ("prop_brasilia_ipe.png", 45, 136, 96, 139),
    "lamp": ("prop_brasilia_lamp.png", 10, 145, 63, 149),
    "crates": ("prop_manaus_crates.png", 44, 82, 86, 86),
    "fern": ("prop_manaus_fern.png", 66, 99, 132, 104),
}
DRESSING_SINK = 16
GROUND_SURFACE = {"rio": 6, "sp": 6, "brasilia": 10, "manaus": 6}
GROUND_PICTURE_H = 192
LEDGE_SURFACE = 6
LEDGE_BOX_H = 30
RIVER_PICTURE = ("prop_river_front.png", 512, 176)


class SourceError(ValueError):
    pass


class Thing:
    """One thing a chunk places: its kind, its box as the game will hold it (the castle's and the
    waiting fan's shifts applied) and what the chunk file says of it."""

    def __init__(self, kind, box, tag, offset=(0, 0), name="", layer_type=0, z_index=0, file_y=None):
        self.kind, self.box, self.tag = kind, box, tag
        self.offset, self.name, self.layer_type, self.z_index = offset, name, layer_type, z_index
        self.file_y = box[1] if file_y is None else file_y

    @property
    def hurts(self):
        return self.kind in HAZARDS

    def entity(self):
        x, _y, w, h = self.box
        out = {"bounds": {"x": x, "y": self.file_y, "w": w, "h": h},
               "offset": {"x": self.offset[0], "y": self.offset[1]}, "name": self.name, "tag": self.tag}
        if self.layer_type:
            out["type"] = self.layer_type
        if self.z_index:
            out["zIndex"] = self.z_index
        return out


class Chunk:
    def __init__(self, city, name, width, line):
        self.city, self.name, self.width, self.line = city, name, width, line
        match = re.fullmatch(r"(rio|sp|brasilia|manaus)_(easy|medium|hard|special|bottle|can)_(\d\d)", name)
        if not match or match.group(1) != city:
            raise SourceError("line %d: %s is not a chunk name of %s" % (line, name, city))
        self.role, self.number = match.group(2), int(match.group(3))
        self.notes = []
        self.streets = []      # (a, b)
        self.rivers = []       # (a, b): gaps drawn with the river in front
        self.ledges = []       # (a, b, height)
        self.dressing = []     # (name, x)
        self.things = []       # Thing, in the order the file gives them

    @property
    def index(self):
        return self.number - 1

    @property
    def key(self):
        return (CITIES.index(self.city), ROLES.index(self.role), self.number)

    @property
    def gaps(self):
        out, last = [], 0
        for a, b in sorted(self.streets):
            if a > last:
                out.append((last, a))
            last = max(last, b)
        return out

    def platforms(self):
        """Every box the party can land on, in the file's order: (x, top, w, h)."""
        return [t.box for t in self.layout() if t.tag == 1]

    def layout(self):
        """Every entity of the chunk file in its order: the water behind the gaps, the ledges, the
        street's dressing, the street in front of it, the river strips in front, then the
        things."""
        out = []
        surface = GROUND_SURFACE[self.city]
        water_top = STREET + WATER_LINE - WATER_ART_TOP
        river_gaps = set(self.rivers)
        for a, b in self.gaps:
            if (a, b) in river_gaps:
                continue
            for x in _strip_positions(a, b):
                out.append(Thing("water", (x, water_top, RIVER_PICTURE[1], RIVER_PICTURE[2]), 0,
                                 name=RIVER_PICTURE[0]))
        for a, b, height in self.ledges:
            for x in range(a, b, LEDGE_W):
                out.append(Thing("ledge", (x, STREET - height, LEDGE_W, LEDGE_BOX_H), 1, (0, LEDGE_SURFACE),
                                 "prop_%s_ledge.png" % self.city, z_index=1))
        for name, x in self.dressing:
            picture, fx, fy, w, h = DRESSING[name]
            out.append(Thing("dressing", (x - fx, STREET + DRESSING_SINK - fy, w, h), 0, name=picture))
        for a, b in sorted(self.streets):
            for x in _tile_positions(a, b):
                out.append(Thing("street", (x, STREET, GROUND_W, GROUND_PICTURE_H - surface), 1, (0, surface),
                                 "prop_%s_ground.png" % self.city))
        for a, b in self.rivers:
            for x in _strip_positions(a, b):
                out.append(Thing("river", (x, RIVER_BOX_Y, RIVER_PICTURE[1], 10), 1,
                                 (0, RIVER_BOX_Y - water_top), RIVER_PICTURE[0], layer_type=2))
        return out + self.things

    def json(self):
        return {"canvas": {"width": self.width, "height": 540},
                "layers": [{"entities": [t.entity() for t in self.layout()]}]}


def _tile_positions(a, b):
    """Ground pieces covering a to b: end to end from a, the last one ending on b."""
    xs = list(range(a, b - GROUND_W + 1, GROUND_W))
    if not xs or xs[-1] + GROUND_W < b:
        xs.append(b - GROUND_W)
    return xs


def _strip_positions(a, b):
    """Water pictures centred on the gap a to b, as many as it needs side by side."""
    count = max(1, -(-(b - a) // RIVER_PICTURE[1]))
    left = (a + b) // 2 - count * RIVER_PICTURE[1] // 2
    return [left + i * RIVER_PICTURE[1] for i in range(count)]


def thing(kind, x, height=0):
    """A thing standing (or flying) with its box centred on x and its box's bottom `height` above
    the walking line; for a seed, `height` is where its middle is."""
    tag, w, h, ox, oy, name, layer_type = THINGS[kind]
    left = int(round(x - w / 2))
    if kind == "seed":
        top = STREET - height - h // 2
        return Thing(kind, (left, top, w, h), tag, (ox, oy), name, layer_type)
    bottom = STREET - height
    if kind == "kiosk":
        bottom -= KIOSK_LIFT
    if kind == "fan":
        top = bottom - int(HERO_H)
        return Thing(kind, (left, top, w, h), tag, (ox, oy), name, layer_type, file_y=top + FAN_SHIFT)
    if kind == "castle":
        top = bottom - h
        return Thing(kind, (left, top, w, h), tag, (ox, oy), name, layer_type, file_y=top - CASTLE_SHIFT)
    if kind == "dolphin":
        # A dolphin's box top sits on the water line; it leaps from there.
        top = STREET + WATER_LINE - height
        return Thing(kind, (left, top, w, h), tag, (ox, oy), name, layer_type)
    return Thing(kind, (left, bottom - h, w, h), tag, (ox, oy), name, layer_type)


def seed_line(a, b, base, peak, gap):
    """Seed centres (x, height) from a to b: a straight row, or an arc rising `peak` in its
    middle."""
    count = max(1, int(round((b - a) / gap)))
    out = []
    for i in range(count + 1):
        x = a + (b - a) * i / count if count else a
        u = (x - a) / (b - a) * 2 - 1 if b > a else 0
        out.append((int(round(x)), int(round(base + peak * (1 - u * u)))))
    return out


_NUMBER = r"-?\d+"
_POSITION = re.compile(r"^(%s)(?:\+(%s))?$" % (_NUMBER, _NUMBER))
_RANGE = re.compile(r"^(%s)-(%s)$" % (_NUMBER, _NUMBER))
_LEDGE = re.compile(r"^(%s)-(%s)\+(%s)$" % (_NUMBER, _NUMBER, _NUMBER))
_SEEDS = re.compile(r"^(%s)(?:-(%s))?(?:\+(%s))?(?:\^(%s))?(?:/(%s))?$" % ((_NUMBER,) * 5))


def parse(city, text):
    """The chunks of one city's source text, in the file's order."""
    chunks, current = [], None
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].rstrip()
        if not line.strip():
            continue
        if line.lstrip().startswith("|"):
            if current is None:
                raise SourceError("line %d: a note before any chunk" % number)
            current.notes.append(line.lstrip()[1:].strip())
            continue
        words = line.split()
        head, args = words[0], words[1:]
        try:
            if head == "chunk":
                if len(args) != 2:
                    raise SourceError("chunk takes a name and a width")
                current = Chunk(city, args[0], int(args[1]), number)
                chunks.append(current)
                continue
            if current is None:
                raise SourceError("%s before any chunk" % head)
            _read_line(current, head, args)
        except SourceError as error:
            raise SourceError("%s line %d: %s" % (city, number, error)) from None
        except ValueError:
            raise SourceError("%s line %d: cannot read %r" % (city, number, line.strip())) from None
    return chunks


def _read_line(chunk, head, args):
    if head == "street":
        chunk.streets += [_range(a) for a in args]
    elif head == "river":
        chunk.rivers += [_range(a) for a in args]
    elif head == "ledge":
        for a in args:
            m = _LEDGE.match(a)
            if not m:
                raise SourceError("a ledge is a-b+height, not %r" % a)
            chunk.ledges.append((int(m.group(1)), int(m.group(2)), int(m.group(3))))
    elif head == "dress":
        if not args or args[0] not in DRESSING:
            raise SourceError("dress takes one of %s and positions" % ", ".join(sorted(DRESSING)))
        chunk.dressing += [(args[0], int(a)) for a in args[1:]]
    elif head == "seeds":
        for a in args:
            m = _SEEDS.match(a)
            if not m:
                raise SourceError("seeds are a[-b][+height][^rise][/gap], not %r" % a)
            start = int(m.group(1))
            end = int(m.group(2)) if m.group(2) else start
            base = int(m.group(3)) if m.group(3) else 0
            rise = int(m.group(4)) if m.group(4) else 0
            gap = int(m.group(5)) if m.group(5) else (56 if not rise else 48)
            for x, height in seed_line(start, end, base + SEED_HEIGHT, rise, gap):
                chunk.things.append(thing("seed", x, height))
    elif head in THINGS and head != "seed":
        for a in args:
            m = _POSITION.match(a)
            if not m:
                raise SourceError("a position is x or x+height, not %r" % a)
            chunk.things.append(thing(head, int(m.group(1)), int(m.group(2) or 0)))
    else:
        raise SourceError("unknown word %r" % head)


def _range(text):
    m = _RANGE.match(text)
    if not m:
        raise SourceError("a range is a-b, not %r" % text)
    a, b = int(m.group(1)), int(m.group(2))
    if b <= a:
        raise SourceError("the range %s runs backwards" % text)
    return a, b


def load(city):
    with open(os.path.join(SOURCES, city + ".txt"), encoding="utf-8") as f:
        return parse(city, f.read())


def load_all():
    """{city: [Chunk]} for the four cities."""
    return {city: load(city) for city in CITIES}


def wanted_names():
    """{city: set of chunk names} the game's level table asks for, from the bundle's name list."""
    import json
    path = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "manifest_names.json")
    with open(path, encoding="utf-8") as f:
        names = json.load(f)["names"]
    groups = {"game_" + c: c for c in CITIES}
    out = {city: set() for city in CITIES}
    for entry in names:
        if entry["kind"] == "chunk":
            out[groups[entry["group"]]].add(entry["name"])
    return out


def level_files(chunks_by_city=None):
    """{city: [(chunk name, chunk JSON)]} for the bundle, in the level table's order; refuses
    sources that miss a chunk the game asks for or break the rules every chunk keeps."""
    chunks_by_city = load_all() if chunks_by_city is None else chunks_by_city
    wanted = wanted_names()
    faults = []
    out = {}
    for city in CITIES:
        chunks = sorted(chunks_by_city[city], key=lambda c: c.key)
        names = [c.name for c in chunks]
        if set(names) != wanted[city] or len(names) != len(set(names)):
            faults.append("%s: the sources give %s; the level table asks for %s"
                          % (city, ", ".join(sorted(set(names) ^ wanted[city])) or "a name twice",
                             len(wanted[city])))
        for c in chunks:
            faults += ["%s: %s" % (c.name, p) for p in problems(c)]
        out[city] = [(c.name, c.json()) for c in chunks]
    if faults:
        raise SourceError("level chunks:\n  " + "\n  ".join(faults))
    return out


def problems(chunk):
    """What breaks the rules every chunk keeps, as readable lines."""
    out = []
    say = out.append
    w = chunk.width
    if w % STREET_STEP:
        say("its width %d is not a multiple of %d" % (w, STREET_STEP))
    streets = sorted(chunk.streets)
    if not streets or streets[0][0] != 0 or streets[-1][1] != w:
        say("the street must run from 0 and up to its end %d" % w)
    for a, b in streets:
        if (b - a) < GROUND_W or a % STREET_STEP or b % STREET_STEP:
            say("street %d-%d: at least %d long, ends on multiples of %d" % (a, b, GROUND_W, STREET_STEP))
    for a, b in chunk.rivers:
        if (a, b) not in chunk.gaps:
            say("river %d-%d is not a gap between streets" % (a, b))
    for a, b, height in chunk.ledges:
        if (b - a) % LEDGE_W:
            say("ledge %d-%d: its length is not a multiple of %d" % (a, b, LEDGE_W))
    for name, x in chunk.dressing:
        _picture, fx, _fy, dw, _dh = DRESSING[name]
        if not _on_street(chunk, x - fx, x - fx + dw):
            say("%s at %d is not all behind the street" % (name, x))
    for t in chunk.things:
        x, y, tw, th = t.box
        if t.kind in ("seed", "can", "dolphin") or t.kind in FLYING:
            continue
        foot = y + th + (KIOSK_LIFT if t.kind == "kiosk" else 0)
        if foot == STREET:
            if not _on_street(chunk, x, x + tw):
                say("%s at %d stands over a gap" % (t.kind, x + tw // 2))
        elif not any(a <= x and x + tw <= b and STREET - height == foot for a, b, height in chunk.ledges):
            say("%s at %d stands on nothing" % (t.kind, x + tw // 2))
    if chunk.role not in ("special", "bottle"):
        for t in chunk.things:
            x, _y, tw, _th = t.box
            if t.hurts and (x < RUN_IN or x + tw > w - RUN_IN) and t.kind not in FLYING:
                say("%s at %d is within %d of the chunk's ends" % (t.kind, x + tw // 2, RUN_IN))
        if not _on_street(chunk, 0, RUN_IN) or not _on_street(chunk, w - RUN_IN, w):
            say("the first and last %d must be street" % RUN_IN)
    for t in chunk.things:
        if t.kind == "can" and t.box[0] + t.box[2] > w - CAN_CLEAR:
            say("the can at %d is within %d of the chunk's end" % (t.box[0] + t.box[2] // 2, CAN_CLEAR))
        if t.kind in COUNTED_WHEN_PASSED and t.box[0] + t.box[2] > w - CLEAR_OF_END:
            say("%s at %d is too near the end to be counted as passed" % (t.kind, t.box[0] + t.box[2] // 2))
    return out


def _on_street(chunk, a, b):
    return any(s <= a and b <= e for s, e in chunk.streets)
