"""The game's own lettering: a rounded, chunky stroke alphabet drawn from centre-lines.

Each glyph is a list of strokes (polylines, y up, baseline at 0, capitals 9 units high,
lower case 6.4) and dots. Accented letters are a base letter plus a mark. The fonts module
gives the strokes a width, an ink outline and a drop shadow.
"""
import math

CAP = 9.0
XH = 6.4
DESC = -3.0
MARK_LOW = XH + 1.5   # foot of an accent over lower case
MARK_HIGH = CAP + 1.4  # foot of an accent over capitals


class Glyph:
    def __init__(self, strokes, dots=(), width=None):
        self.strokes = [list(s) for s in strokes]
        self.dots = list(dots)
        self._width = width

    def points(self):
        for s in self.strokes:
            yield from s
        yield from self.dots

    def bounds(self):
        xs = [p[0] for p in self.points()]
        ys = [p[1] for p in self.points()]
        return min(xs), min(ys), max(xs), max(ys)

    def centre_x(self):
        x0, _, x1, _ = self.bounds()
        return (x0 + x1) / 2

    def plus(self, other):
        return Glyph(self.strokes + other.strokes, self.dots + other.dots)


def arc(cx, cy, rx, ry, a0, a1, step=5.0):
    """Points on an ellipse from angle a0 to a1 (degrees, counter-clockwise, y up)."""
    n = max(2, int(math.ceil(abs(a1 - a0) / step)) + 1)
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1)))) for i in range(n)]


def ring(cx, cy, rx, ry):
    return arc(cx, cy, rx, ry, 90, 450)


def scaled(glyph, sx, sy, dx=0.0, dy=0.0):
    return Glyph([[(x * sx + dx, y * sy + dy) for x, y in s] for s in glyph.strokes],
                 [(x * sx + dx, y * sy + dy) for x, y in glyph.dots])


# Digits: one width (5.6) so counters do not jiggle as they change.

def _digits():
    d = {}
    d["0"] = Glyph([ring(2.8, 4.5, 2.8, 4.5)])
    d["1"] = Glyph([[(1.0, 7.0), (3.1, 9.0), (3.1, 0.0)]])
    d["2"] = Glyph([arc(2.8, 6.5, 2.6, 2.5, 160, -35) + [(0.3, 0.0), (5.6, 0.0)]])
    d["3"] = Glyph([arc(2.7, 6.85, 2.3, 2.15, 155, -90) + arc(2.7, 2.35, 2.6, 2.35, 90, -155)])
    d["4"] = Glyph([[(4.0, 0.0), (4.0, 9.0), (0.0, 2.7), (5.8, 2.7)]])
    d["5"] = Glyph([[(5.0, 9.0), (1.1, 9.0), (0.7, 5.0)] + arc(2.8, 2.9, 2.8, 2.9, 135, -150)])
    d["6"] = Glyph([arc(5.9, 3.0, 5.7, 6.0, 98, 180) + arc(2.8, 2.8, 2.8, 2.8, 180, 540)])
    d["7"] = Glyph([[(0.0, 9.0), (5.6, 9.0), (1.9, 0.0)]])
    d["8"] = Glyph([ring(2.8, 6.9, 2.25, 2.1), ring(2.8, 2.5, 2.8, 2.5)])
    d["9"] = Glyph([arc(2.8, 6.2, 2.8, 2.8, 0, 360) + arc(-0.1, 6.0, 5.7, 6.0, 0, -82)])
    return d


# Capitals, 9 units high.

def _capitals():
    c = {}
    c["A"] = Glyph([[(0.0, 0.0), (3.0, 9.0), (6.0, 0.0)], [(1.1, 3.0), (4.9, 3.0)]])
    c["B"] = Glyph([[(0.0, 4.7), (0.0, 9.0), (2.6, 9.0)] + arc(2.6, 6.85, 2.15, 2.15, 90, -90)
                    + [(0.0, 4.7), (2.9, 4.7)] + arc(2.9, 2.35, 2.35, 2.35, 90, -90) + [(0.0, 0.0), (0.0, 4.7)]])
    c["C"] = Glyph([arc(3.4, 4.5, 3.4, 4.5, 42, 318)])
    c["D"] = Glyph([[(0.0, 0.0), (0.0, 9.0), (2.2, 9.0)] + arc(2.2, 4.5, 3.6, 4.5, 90, -90) + [(0.0, 0.0)]])
    c["E"] = Glyph([[(5.0, 9.0), (0.0, 9.0), (0.0, 0.0), (5.0, 0.0)], [(0.0, 4.6), (4.0, 4.6)]])
    c["F"] = Glyph([[(5.0, 9.0), (0.0, 9.0), (0.0, 0.0)], [(0.0, 4.6), (4.0, 4.6)]])
    c["G"] = Glyph([arc(3.5, 4.5, 3.5, 4.5, 42, 360) + [(7.0, 4.0), (4.0, 4.0)]])
    c["H"] = Glyph([[(0.0, 0.0), (0.0, 9.0)], [(5.6, 0.0), (5.6, 9.0)], [(0.0, 4.6), (5.6, 4.6)]])
    c["I"] = Glyph([[(1.2, 0.0), (1.2, 9.0)], [(0.0, 9.0), (2.4, 9.0)], [(0.0, 0.0), (2.4, 0.0)]])
    c["J"] = Glyph([[(1.6, 9.0), (4.2, 9.0), (4.2, 2.6)] + arc(2.2, 2.6, 2.0, 2.6, 0, -175)])
    c["K"] = Glyph([[(0.0, 0.0), (0.0, 9.0)], [(5.2, 9.0), (0.3, 3.5)], [(1.9, 5.1), (5.6, 0.0)]])
    c["L"] = Glyph([[(0.0, 9.0), (0.0, 0.0), (4.8, 0.0)]])
    c["M"] = Glyph([[(0.0, 0.0), (0.0, 9.0), (3.5, 3.4), (7.0, 9.0), (7.0, 0.0)]])
    c["N"] = Glyph([[(0.0, 0.0), (0.0, 9.0), (5.6, 0.0), (5.6, 9.0)]])
    c["O"] = Glyph([ring(3.6, 4.5, 3.6, 4.5)])
    c["P"] = Glyph([[(0.0, 0.0), (0.0, 9.0), (2.7, 9.0)] + arc(2.7, 6.6, 2.4, 2.4, 90, -90) + [(0.0, 4.2)]])
    c["Q"] = Glyph([ring(3.6, 4.5, 3.6, 4.5), [(4.2, 2.0), (7.0, -0.8)]])
    c["R"] = Glyph([[(0.0, 0.0), (0.0, 9.0), (2.7, 9.0)] + arc(2.7, 6.6, 2.4, 2.4, 90, -90) + [(0.0, 4.2)],
                    [(2.6, 4.2), (5.4, 0.0)]])
    c["S"] = Glyph([arc(2.8, 6.75, 2.5, 2.25, 20, 270) + arc(2.8, 2.25, 2.7, 2.25, 90, -160)])
    c["T"] = Glyph([[(0.0, 9.0), (6.0, 9.0)], [(3.0, 9.0), (3.0, 0.0)]])
    c["U"] = Glyph([[(0.0, 9.0), (0.0, 3.0)] + arc(2.9, 3.0, 2.9, 3.0, 180, 360) + [(5.8, 9.0)]])
    c["V"] = Glyph([[(0.0, 9.0), (3.0, 0.0), (6.0, 9.0)]])
    c["W"] = Glyph([[(0.0, 9.0), (2.0, 0.0), (4.0, 6.2), (6.0, 0.0), (8.0, 9.0)]])
    c["X"] = Glyph([[(0.0, 9.0), (5.6, 0.0)], [(5.6, 9.0), (0.0, 0.0)]])
    c["Y"] = Glyph([[(0.0, 9.0), (3.0, 4.4), (6.0, 9.0)], [(3.0, 4.4), (3.0, 0.0)]])
    c["Z"] = Glyph([[(0.0, 9.0), (5.6, 9.0), (0.0, 0.0), (5.6, 0.0)]])
    return c


# Lower case: x-height 6.4, ascenders 9, descenders 3.

def _lower():
    bowl = ring(2.8, 3.2, 2.8, 3.2)
    l = {}
    l["a"] = Glyph([bowl, [(5.6, 6.4), (5.6, 0.0)]])
    l["b"] = Glyph([[(0.0, 9.0), (0.0, 0.0)], ring(2.8, 3.2, 2.8, 3.2)])
    l["c"] = Glyph([arc(3.0, 3.2, 3.0, 3.2, 45, 315)])
    l["d"] = Glyph([bowl, [(5.6, 9.0), (5.6, 0.0)]])
    l["e"] = Glyph([[(0.3, 3.3), (5.9, 3.3)] + arc(3.0, 3.2, 3.0, 3.2, 0, 315)])
    l["f"] = Glyph([arc(3.4, 7.0, 1.9, 2.0, 35, 180) + [(1.5, 0.0)], [(0.0, 6.0), (3.6, 6.0)]])
    l["g"] = Glyph([ring(2.8, 3.4, 2.8, 3.0), [(5.6, 6.4), (5.6, -0.8)] + arc(2.8, -0.8, 2.8, 2.2, 0, -165)])
    l["h"] = Glyph([[(0.0, 9.0), (0.0, 0.0)], [(0.0, 3.6)] + arc(2.6, 3.8, 2.6, 2.6, 180, 0) + [(5.2, 0.0)]])
    l["i"] = Glyph([[(0.0, 6.4), (0.0, 0.0)]], dots=[(0.0, 8.7)])
    l["j"] = Glyph([[(1.8, 6.4), (1.8, -1.2)] + arc(0.0, -1.2, 1.8, 1.8, 0, -160)], dots=[(1.8, 8.7)])
    l["k"] = Glyph([[(0.0, 9.0), (0.0, 0.0)], [(4.6, 6.4), (0.3, 2.4)], [(1.8, 3.8), (4.9, 0.0)]])
    l["l"] = Glyph([[(0.0, 9.0), (0.0, 1.6)] + arc(1.5, 1.6, 1.5, 1.6, 180, 270) + [(2.1, 0.0)]])
    l["m"] = Glyph([[(0.0, 6.4), (0.0, 0.0)],
                    [(0.0, 3.8)] + arc(2.1, 4.2, 2.1, 2.2, 180, 0) + [(4.2, 0.0)],
                    [(4.2, 4.2)] + arc(6.3, 4.2, 2.1, 2.2, 180, 0) + [(8.4, 0.0)]])
    l["n"] = Glyph([[(0.0, 6.4), (0.0, 0.0)], [(0.0, 3.6)] + arc(2.6, 3.8, 2.6, 2.6, 180, 0) + [(5.2, 0.0)]])
    l["o"] = Glyph([ring(3.0, 3.2, 3.0, 3.2)])
    l["p"] = Glyph([[(0.0, 6.4), (0.0, -3.0)], ring(2.8, 3.2, 2.8, 3.2)])
    l["q"] = Glyph([bowl, [(5.6, 6.4), (5.6, -3.0)]])
    l["r"] = Glyph([[(0.0, 6.4), (0.0, 0.0)], [(0.0, 3.4)] + arc(2.6, 3.8, 2.6, 2.6, 180, 55)])
    l["s"] = Glyph([arc(2.3, 4.8, 2.0, 1.6, 20, 270) + arc(2.3, 1.6, 2.2, 1.6, 90, -160)])
    l["t"] = Glyph([[(1.4, 8.6), (1.4, 1.5)] + arc(2.9, 1.5, 1.5, 1.5, 180, 270) + [(3.6, 0.0)],
                    [(0.0, 6.2), (3.6, 6.2)]])
    l["u"] = Glyph([[(0.0, 6.4), (0.0, 2.8)] + arc(2.6, 2.8, 2.6, 2.8, 180, 360) + [(5.2, 6.4)],
                    [(5.2, 6.4), (5.2, 0.0)]])
    l["v"] = Glyph([[(0.0, 6.4), (2.6, 0.0), (5.2, 6.4)]])
    l["w"] = Glyph([[(0.0, 6.4), (1.8, 0.0), (3.6, 4.6), (5.4, 0.0), (7.2, 6.4)]])
    l["x"] = Glyph([[(0.0, 6.4), (4.8, 0.0)], [(4.8, 6.4), (0.0, 0.0)]])
    l["y"] = Glyph([[(0.0, 6.4), (2.6, 0.2)], [(5.2, 6.4), (2.2, -1.6)] + arc(0.9, -1.6, 1.3, 1.4, 0, -150)])
    l["z"] = Glyph([[(0.0, 6.4), (4.8, 6.4), (0.0, 0.0), (4.8, 0.0)]])
    return l


# Marks, placed over (or under) a base letter's centre.

def _mark(kind, cx, foot):
    if kind == "acute":
        return Glyph([[(cx - 0.7, foot), (cx + 0.9, foot + 1.8)]])
    if kind == "grave":
        return Glyph([[(cx + 0.7, foot), (cx - 0.9, foot + 1.8)]])
    if kind == "circumflex":
        return Glyph([[(cx - 1.5, foot), (cx, foot + 1.6), (cx + 1.5, foot)]])
    if kind == "tilde":
        wave = [(cx - 1.8 + 3.6 * i / 12, foot + 0.7 + 0.65 * math.sin(math.pi * 2 * i / 12 + 0.3))
                for i in range(13)]
        return Glyph([wave])
    if kind == "cedilla":
        return Glyph([[(cx, 0.0), (cx, -1.0)] + arc(cx - 0.5, -1.9, 1.1, 0.9, 60, -200, step=15)])
    raise ValueError(kind)


_ACCENTS = {"á": ("a", "acute"), "â": ("a", "circumflex"), "à": ("a", "grave"), "ã": ("a", "tilde"),
            "ç": ("c", "cedilla"), "é": ("e", "acute"), "ê": ("e", "circumflex"), "í": ("i", "acute"),
            "ó": ("o", "acute"), "õ": ("o", "tilde"), "ô": ("o", "circumflex"), "ú": ("u", "acute"),
            "û": ("u", "circumflex")}


def _accented(table):
    out = {}
    for char, (base, mark) in _ACCENTS.items():
        for ch, b in ((char, base), (char.upper(), base.upper())):
            glyph = table[b]
            if b == "i":
                glyph = Glyph(glyph.strokes)  # the accent takes the dot's place
            cx = glyph.centre_x()
            if b in "au":
                cx = 2.8 if b == "a" else 2.6  # over the bowl, not the stem
            foot = MARK_HIGH if b.isupper() else MARK_LOW
            if mark == "cedilla":
                foot = 0.0
            out[ch] = glyph.plus(_mark(mark, cx, foot))
    return out


def alphabet():
    """Every glyph the game's fonts need, by character."""
    table = {}
    table.update(_digits())
    table.update(_capitals())
    table.update(_lower())
    table.update(_accented(table))
    return table
