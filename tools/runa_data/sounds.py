"""The game's sounds: short effects and two music loops, written as "sounds/<name>.wav".

The game finds a sound by any part of its file name, so no sound name may occur inside another
("jump" could not sit beside "double_jump"); the names below are the ones the game asks for.
"""
from . import sound as s

FOLDER = "sounds"


def player_jump():
    b = s.Buffer(0.2)
    b.add(0.0, s.tone(s.glide(320, 780, 0.13), 0.2, "square", decay=0.09, release=0.04), 0.7)
    b.add(0.0, s.noise(0.12, 11, decay=0.04, lowpass=0.5, highpass=0.9), 0.25)
    return b.pcm(0.75)


def player_doublejump():
    b = s.Buffer(0.36)
    b.add(0.0, s.tone(s.glide(520, 1000, 0.08), 0.12, "square", decay=0.07, release=0.03), 0.6)
    b.add(0.07, s.tone(s.glide(780, 1500, 0.1), 0.16, "square", decay=0.08, release=0.04), 0.6)
    for i, f in enumerate((2093.0, 2637.0, 3136.0)):
        b.add(0.1 + 0.05 * i, s.bell(f, 0.16, 0.05), 0.25)
    return b.pcm(0.75)


def player_fall():
    b = s.Buffer(0.9)
    b.add(0.0, s.tone(s.glide(1000, 170, 0.75, curve=0.8), 0.8, "triangle", attack=0.01,
                      release=0.15, vibrato=(0.03, 8.0)), 0.8)
    b.add(0.72, s.drum(160, 60, 0.18, 0.06), 0.9)
    return b.pcm(0.8)


def sound_button():
    b = s.Buffer(0.09)
    b.add(0.0, s.tone(s.glide(950, 480, 0.05), 0.09, "sine", attack=0.001, decay=0.025, release=0.01), 1.0)
    b.add(0.0, s.noise(0.01, 7, decay=0.003, lowpass=0.8), 0.4)
    return b.pcm(0.7)


def collect_seed():
    b = s.Buffer(0.42)
    b.add(0.0, s.bell(s.note_hz("E6"), 0.3, 0.09), 0.6)
    b.add(0.06, s.bell(s.note_hz("B6"), 0.36, 0.12), 0.7)
    return b.pcm(0.7)


# Music: a samba-flavoured band. Steps are sixteenth notes; a bar has 16.

class _Voices:
    """Renders each distinct note once: a band repeats the same hits bar after bar."""

    def __init__(self):
        self.cache = {}

    def __call__(self, key, make):
        if key not in self.cache:
            self.cache[key] = make()
        return self.cache[key]


def _band(bpm, bars, chords, melody, bass_pattern, seed):
    step = 60.0 / bpm / 4
    b = s.Buffer(step * 16 * bars, wrap=True)
    voice = _Voices()
    total = 16 * bars
    # Surdo: the low drum, strong on the second and fourth beats.
    for i in range(0, total, 4):
        strong = (i % 8) == 4
        b.add(i * step, voice(("surdo", strong), lambda: s.drum(110 if strong else 130, 52, 0.5,
                                                                  0.16 if strong else 0.08)),
              0.9 if strong else 0.45)
    # Tamborim: a bright, syncopated click.
    tamborim = "x.xx.xx.x.xx.xx."
    for i in range(total):
        if tamborim[i % 16] == "x":
            b.add(i * step, voice("tamborim", lambda: s.drum(1900, 1500, 0.05, 0.015)), 0.22)
    # Ganza: a shaker on every sixteenth, leaning on the off-beats.
    for i in range(total):
        accent = 0.16 if i % 4 == 2 else 0.08
        b.add(i * step, voice(("ganza", i % 4), lambda: s.noise(step * 0.9, seed + i % 4, decay=0.02,
                                                                lowpass=0.9, highpass=0.95)), accent)
    # Agogo: two bells answering each other every bar.
    for bar in range(bars):
        for at, note in ((0, "G5"), (3, "D6"), (6, "G5"), (10, "D6"), (12, "D6")):
            b.add((bar * 16 + at) * step, voice(("agogo", note), lambda: s.bell(s.note_hz(note), 0.25, 0.05)),
                  0.12)
    # Bass and comping chords.
    for bar, (root, fifth, triad) in enumerate(chords):
        for at, which in bass_pattern:
            f = s.note_hz(root if which == "r" else fifth)
            b.add((bar * 16 + at) * step, voice(("bass", f), lambda: s.tone(f, step * 1.8, "triangle",
                                                                           attack=0.004, decay=0.2,
                                                                           release=0.03)), 0.55)
        for at in (2, 5, 7, 10, 13, 15):
            for n in triad:
                b.add((bar * 16 + at) * step, voice(("chord", n), lambda: s.tone(
                    s.note_hz(n), step * 0.9, "triangle", attack=0.002, decay=0.05, release=0.02)), 0.09)
    # The tune.
    for at, length, n in melody:
        b.add(at * step, voice(("tune", n, length), lambda: s.tone(
            s.note_hz(n), step * length * 0.95, "square", attack=0.01, decay=0.6, release=0.04,
            vibrato=(0.006, 5.5))), 0.32)
    return b.pcm(0.85)


def theme_intro():
    chords = [("C3", "G2", ("C5", "E5", "G5")), ("A2", "E3", ("A4", "C5", "E5")),
              ("F2", "C3", ("F4", "A4", "C5")), ("G2", "D3", ("G4", "B4", "D5"))]
    melody = [(0, 2, "E5"), (2, 2, "G5"), (4, 3, "C6"), (7, 1, "B5"), (8, 2, "A5"), (10, 2, "G5"),
              (12, 4, "E5"),
              (16, 2, "A5"), (18, 2, "C6"), (20, 3, "E6"), (23, 1, "D6"), (24, 2, "C6"), (26, 2, "A5"),
              (28, 4, "E5"),
              (32, 2, "F5"), (34, 2, "A5"), (36, 3, "C6"), (39, 1, "A5"), (40, 2, "D6"), (42, 2, "C6"),
              (44, 2, "A5"), (46, 2, "G5"),
              (48, 2, "B5"), (50, 2, "D6"), (52, 4, "G6"), (56, 2, "F6"), (58, 2, "E6"), (60, 4, "D6")]
    bass = [(0, "r"), (3, "f"), (4, "r"), (8, "r"), (11, "f"), (12, "r")]
    return _band(120, 4, chords, melody, bass, 101)


def theme_game():
    chords = [("D3", "A2", ("D5", "F#5", "A5")), ("B2", "F#2", ("B4", "D5", "F#5")),
              ("G2", "D3", ("G4", "B4", "D5")), ("A2", "E3", ("A4", "C#5", "E5"))]
    melody = [(0, 1, "A5"), (2, 1, "A5"), (3, 2, "F#5"), (5, 1, "A5"), (6, 2, "D6"), (8, 2, "E6"),
              (10, 3, "F#6"), (13, 1, "E6"), (14, 2, "D6"),
              (16, 1, "B5"), (18, 1, "B5"), (19, 2, "F#5"), (21, 1, "B5"), (22, 2, "D6"), (24, 2, "C#6"),
              (26, 3, "B5"), (29, 1, "A5"), (30, 2, "F#5"),
              (32, 1, "G5"), (34, 1, "G5"), (35, 2, "B5"), (37, 1, "D6"), (38, 2, "G6"), (40, 2, "F#6"),
              (42, 3, "E6"), (45, 1, "D6"), (46, 2, "B5"),
              (48, 2, "A5"), (50, 2, "C#6"), (52, 2, "E6"), (54, 2, "A6"), (56, 2, "G6"), (58, 2, "F#6"),
              (60, 2, "E6"), (62, 2, "C#6")]
    bass = [(0, "r"), (3, "f"), (4, "r"), (6, "f"), (8, "r"), (11, "f"), (12, "r"), (14, "f")]
    return _band(128, 4, chords, melody, bass, 202)


SOUNDS = {
    "player_jump": player_jump,
    "player_doublejump": player_doublejump,
    "player_fall": player_fall,
    "sound_button": sound_button,
    "collect_seed": collect_seed,
    "theme_intro": theme_intro,
    "theme_game": theme_game,
}


def write_all(out, folder, table=None):
    """Writes every sound of a table (name -> synthesiser; the game's effects and music when
    not given) below folder; returns their resource names."""
    table = SOUNDS if table is None else table
    names = []
    for name in sorted(table):
        relative = "%s/%s.wav" % (FOLDER, name)
        out.wav("%s/%s" % (folder, relative), table[name]())
        names.append(relative)
    return names
