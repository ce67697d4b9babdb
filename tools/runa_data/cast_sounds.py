"""The party's sounds: each character's cheer when freed, the crowd that follows the party, its
screams, and the looping sounds of the five specials.

Cheers are sung by a small voice synthesiser: a buzzing source shaped by the formants of a vowel
("ah", "eh", "ee", "oh", "oo"), kept as one period per vowel and pitch and read back at the
sung pitch, so a voice costs a few operations a sample. No words are sung; each character is
known by its voice (the women higher), its vowels, its rhythm and what claps or whistles along.
Loops wrap: what rings past a loop's end continues at its start, and continuous noise is
cross-faded over the seam.
"""
import math

from . import sound as s

RATE = s.RATE
TABLE = 512

# Formant frequencies and bandwidths (Hz) of a man's vowels; a woman's lie higher.
VOWELS = {
    "a": ((730, 90), (1090, 110), (2440, 160)),
    "e": ((530, 80), (1840, 120), (2480, 160)),
    "i": ((300, 70), (2250, 130), (3000, 180)),
    "o": ((570, 80), (850, 100), (2410, 160)),
    "u": ((320, 70), (870, 100), (2240, 160)),
}
FORMANT_GAINS = (1.0, 0.6, 0.25)

_tables = {}


def _table(vowel, pitch, woman):
    """One period of a vowel sung at a pitch: harmonics weighted by the vowel's formants."""
    key = (vowel, int(round(12 * math.log2(pitch / 55.0))), woman)
    if key in _tables:
        return _tables[key]
    f0 = 55.0 * 2 ** (key[1] / 12.0)
    lift = 1.17 if woman else 1.0
    weights = []
    h = 1
    while h * f0 < 6000:
        f = h * f0
        w = sum(g * math.exp(-((f - fc * lift) / (bw * 1.4)) ** 2)
                for (fc, bw), g in zip(VOWELS[vowel], FORMANT_GAINS))
        weights.append((h, (w + 0.02) / h ** 0.3))
        h += 1
    # Harmonics far from every formant hardly sound: leave out the faintest.
    loudest = max(w for _, w in weights)
    weights = [(h, w) for h, w in weights if w > 0.05 * loudest]
    top = sum(w for _, w in weights)
    table = [0.0] * TABLE
    for h, w in weights:
        step = 2 * math.pi * h / TABLE
        for i in range(TABLE):
            table[i] += w * math.sin(step * i) / top
    _tables[key] = table
    return table


class Note:
    """One sung syllable: a vowel (or two, gliding from the first to the second), a pitch curve
    from `pitch` to `end` (Hz), a length in seconds, and how loud."""

    def __init__(self, vowel, pitch, seconds, end=None, gain=1.0, vibrato=0.0, breath=0.15):
        self.vowels = vowel if len(vowel) == 2 else vowel * 2
        self.pitch = pitch
        self.end = end or pitch
        self.seconds = seconds
        self.gain = gain
        self.vibrato = vibrato
        self.breath = breath


def sing(note, woman=False, seed=1):
    """The samples of a syllable: attack, a held middle, a release; a breath of noise at its
    start (the "h" of a shout)."""
    n = int(note.seconds * RATE)
    mid = (note.pitch * note.end) ** 0.5
    first, second = _table(note.vowels[0], mid, woman), _table(note.vowels[1], mid, woman)
    out = [0.0] * n
    phase = 0.0
    attack, release = min(0.03, note.seconds / 4), min(0.08, note.seconds / 3)
    ratio = note.end / note.pitch
    wobble = 2 * math.pi * 5.5 / RATE
    for i in range(n):
        t = i / n
        f = note.pitch * ratio ** t * (1 + note.vibrato * math.sin(wobble * i))
        phase = (phase + f * TABLE / RATE) % TABLE
        k = int(phase)
        level = min(1.0, i / (attack * RATE), (n - i) / (release * RATE))
        out[i] = (first[k] * (1 - t) + second[k] * t) * level * note.gain
    breath = s.noise(min(0.06, note.seconds), seed, decay=0.02, lowpass=0.5, highpass=0.6)
    for i, b in enumerate(breath):
        out[i] += b * note.breath
    return out


REST_SHORT = Note("a", 1.0, 0.08, gain=0.0)  # a breath between shouts
REST = Note("a", 1.0, 0.1, gain=0.0)


def chant(buffer, at, notes, woman=False, voices=1, spread=0.012, detune=0.012, seed=1, gain=1.0):
    """Sings notes one after another from `at` seconds; with several voices, each a little late
    and off pitch, so a few friends sing together. Returns where the chant ends."""
    end = at
    for v in range(voices):
        t = at + v * spread * ((v * 7) % 3)
        shift = 1 + detune * (v - (voices - 1) / 2)
        for j, note in enumerate(notes):
            if note.gain == 0.0:
                t += note.seconds
                continue
            voiced = Note(note.vowels, note.pitch * shift, note.seconds, note.end * shift,
                          note.gain, note.vibrato, note.breath)
            buffer.add(t, sing(voiced, woman, seed + 13 * v + j), gain / math.sqrt(voices))
            t += note.seconds
        end = max(end, t)
    return end


def clap(buffer, at, seed, gain=0.5):
    buffer.add(at, s.noise(0.05, seed, decay=0.008, lowpass=0.7, highpass=0.5), gain)


def whistle(buffer, at, f0, f1, seconds, gain=0.3):
    buffer.add(at, s.tone(s.glide(f0, f1, seconds), seconds, "sine", attack=0.01, release=0.04,
                          vibrato=(0.01, 7.0)), gain)


def _cheer_base(seconds, seed):
    """A short cheer's bed: a puff of excited crowd rising and falling."""
    b = s.Buffer(seconds)
    swell = band_noise(seconds, seed, 250, 1500)
    n = len(swell)
    b.add(0.0, [x * math.sin(math.pi * i / n) ** 2 for i, x in enumerate(swell)], 0.5)
    return b


# The cheers, by character.

def man_celebrate_01():
    """The leader's: "eh-eh-eh-OH", rising, with a samba whistle."""
    b = _cheer_base(1.3, 301)
    t = chant(b, 0.02, [Note("e", 196, 0.12), Note("e", 220, 0.12), Note("e", 247, 0.12),
                        Note("o", 294, 0.6, end=330, vibrato=0.02)], voices=2, seed=11)
    for i in range(3):
        whistle(b, 0.02 + i * 0.12, 2400, 2600, 0.07, 0.18)
    whistle(b, t - 0.5, 2300, 2900, 0.35, 0.2)
    return b.pcm(0.8)


def celebrate_english_man():
    """Three low, falling "hey"s."""
    b = _cheer_base(1.2, 302)
    chant(b, 0.02, [Note("e", 150, 0.18, end=140, breath=0.4), REST_SHORT,
                    Note("e", 150, 0.18, end=140, breath=0.4), REST_SHORT,
                    Note("ei", 180, 0.5, end=130, breath=0.4)], voices=3, seed=21)
    return b.pcm(0.8)


def celebrate_nederlands():
    """A woman's "hoo-ray" whooping up."""
    b = _cheer_base(1.2, 303)
    chant(b, 0.02, [Note("u", 330, 0.22, end=370, breath=0.3), Note("ae", 392, 0.55, end=560, vibrato=0.02)],
          woman=True, voices=2, seed=31)
    return b.pcm(0.8)


def celebrate_french_man():
    """"Oh-la-la" in tune: a rising three-note call."""
    b = _cheer_base(1.2, 304)
    chant(b, 0.02, [Note("o", 196, 0.22), Note("a", 262, 0.16), Note("a", 330, 0.5, end=311, vibrato=0.015)],
          voices=2, seed=41)
    return b.pcm(0.8)


def celebrate_argentine():
    """A stadium chant, long vowels swinging up and down, with a drum."""
    b = _cheer_base(1.4, 305)
    chant(b, 0.02, [Note("o", 175, 0.2), Note("e", 220, 0.2), Note("o", 196, 0.2), Note("e", 262, 0.6, end=247,
                                                                                      vibrato=0.02)],
          voices=3, seed=51)
    for i, at in enumerate((0.02, 0.22, 0.42, 0.62, 0.72)):
        b.add(at, s.drum(140, 60, 0.25, 0.08), 0.5)
    return b.pcm(0.8)


def celebrate_germany_man():
    """Two deep shouts and a long "ah"."""
    b = _cheer_base(1.2, 306)
    chant(b, 0.02, [Note("o", 130, 0.14, breath=0.5), REST, Note("o", 130, 0.14, breath=0.5),
                    REST, Note("a", 147, 0.55, end=165, vibrato=0.01)], voices=3, seed=61)
    return b.pcm(0.8)


def celebrate_italian():
    """A woman's bright, singing "eh-ah-ee", up and down like a tune."""
    b = _cheer_base(1.3, 307)
    chant(b, 0.02, [Note("e", 392, 0.15), Note("a", 494, 0.15), Note("ai", 587, 0.5, end=523, vibrato=0.03)],
          woman=True, voices=2, seed=71)
    return b.pcm(0.8)


def celebrate_japanese():
    """A woman's quick, high "ya-ya" and a squeal rising to the top."""
    b = _cheer_base(1.1, 308)
    chant(b, 0.02, [Note("a", 523, 0.1), Note("a", 587, 0.1), Note("i", 659, 0.45, end=880, vibrato=0.02)],
          woman=True, voices=2, seed=81)
    return b.pcm(0.8)


def celebrate_spanish():
    """"Oh-leh": a long fall and a bright lift, with hand claps in a quick rhythm."""
    b = _cheer_base(1.3, 309)
    chant(b, 0.02, [Note("o", 220, 0.3, end=196), Note("e", 247, 0.55, end=277, vibrato=0.02)], voices=3, seed=91)
    for i, at in enumerate((0.0, 0.15, 0.3, 0.4, 0.55, 0.7)):
        clap(b, at, 900 + i, 0.35)
    return b.pcm(0.8)


# The crowd.

def band_noise(seconds, seed, low_hz, high_hz, poles=2):
    """Noise kept between two corner frequencies: a one-pole high-pass, then one or two one-pole
    low-passes (each taking 6 dB an octave off above the band). The generator is sound.Noise's,
    written out here because this loop runs for every sample of every loop."""
    state = seed & 0xFFFFFFFF
    a = 1.0 / (1.0 + 2 * math.pi * low_hz / RATE)
    b = 1.0 - math.exp(-2 * math.pi * high_hz / RATE)
    two = poles > 1
    out = []
    x_prev = y = low1 = low2 = 0.0
    for _ in range(int(seconds * RATE)):
        state = (state * 1664525 + 1013904223) & 0xFFFFFFFF
        x = state / 2147483648.0 - 1.0
        y = a * (y + x - x_prev)
        x_prev = x
        low1 += b * (y - low1)
        if two:
            low2 += b * (low1 - low2)
            out.append(low2)
        else:
            out.append(low1)
    return out


def _seamless_noise(seconds, seed, low_hz, high_hz, fade=0.25, poles=2):
    """Band noise that loops without a seam: its tail is cross-faded into its head."""
    n, m = int(seconds * RATE), int(fade * RATE)
    x = band_noise(seconds + fade, seed, low_hz, high_hz, poles)
    out = x[:n]
    for i in range(m):
        w = i / m
        out[i] = x[i] * math.sqrt(w) + x[n + i] * math.sqrt(1 - w)
    return out


def _wobble(n, cycles, depth, phase=0.0):
    """A gain curve that rises and falls a whole number of times over n samples (so it loops)."""
    return [1 - depth + depth * (0.5 + 0.5 * math.sin(2 * math.pi * (cycles * i / n) + phase)) for i in range(n)]


def sound_crowd_noise():
    """The party's hubbub: a murmur swelling and settling under many voices calling out."""
    seconds = 4.0
    b = s.Buffer(seconds, wrap=True)
    murmur = _seamless_noise(seconds, 401, 180, 1100)
    swell = _wobble(len(murmur), 2, 0.35)
    slow = _wobble(len(murmur), 1, 0.2, 1.3)
    b.add(0.0, [x * a * c for x, a, c in zip(murmur, swell, slow)], 1.0)
    gen = s.Noise(402)
    for i in range(22):
        woman = i % 3 == 1
        pitch = (210 if woman else 120) * 2 ** ((gen.next() + 1) * 0.45)
        length = 0.14 + 0.2 * (gen.next() + 1) / 2
        vowel = "aeiou"[i * 7 % 5] + "aeo"[i % 3]
        at = seconds * i / 22 + 0.08 * gen.next()
        b.add(at, sing(Note(vowel, pitch, length, end=pitch * (0.9 + 0.25 * (gen.next() + 1) / 2), breath=0.2),
                       woman, 410 + i), 0.3 + 0.2 * (gen.next() + 1) / 2)
    return b.pcm(0.5)


def _scream(seconds, notes, seed, claps=()):
    b = s.Buffer(seconds)
    swell = band_noise(seconds, seed, 300, 2500)
    n = len(swell)
    b.add(0.0, [x * math.sin(math.pi * min(1.0, 1.6 * i / n)) for i, x in enumerate(swell)], 1.2)
    for k, (woman, shift) in enumerate(((False, 1.0), (True, 1.0), (False, 0.84), (True, 1.12), (False, 1.26))):
        voiced = [Note(nt.vowels, nt.pitch * shift * (1.8 if woman else 1.0), nt.seconds,
                       nt.end * shift * (1.8 if woman else 1.0), nt.gain, 0.025, 0.3) for nt in notes]
        chant(b, 0.03 * (k % 3), voiced, woman, seed=seed + 7 * k, gain=0.55)
    for i, at in enumerate(claps):
        clap(b, at, seed + 50 + i, 0.3)
    return b.pcm(0.8)


def crowd_scream_01():
    """The crowd's "ooh-AAH", rising."""
    return _scream(1.5, [Note("u", 160, 0.4, end=175), Note("a", 200, 0.8, end=240)], 501)


def crowd_scream_02():
    """A long whooping "woo", up and down."""
    return _scream(1.4, [Note("uo", 200, 0.5, end=300), Note("o", 300, 0.6, end=220)], 502)


def crowd_scream_03():
    """"Yeah!" with a burst of clapping."""
    return _scream(1.6, [Note("ie", 190, 0.25, end=230), Note("ea", 230, 0.7, end=200)], 503,
                   claps=(0.9, 1.02, 1.14, 1.26, 1.38))


# The specials' loops.

def sound_kite():
    """Wind rushing past and the sail fluttering."""
    seconds = 2.0
    b = s.Buffer(seconds, wrap=True)
    wind = _seamless_noise(seconds, 601, 80, 700)
    gust = _wobble(len(wind), 1, 0.4)
    b.add(0.0, [x * g for x, g in zip(wind, gust)], 1.0)
    sail = _seamless_noise(seconds, 602, 600, 2500)
    flutter = _wobble(len(sail), 18, 0.85)
    b.add(0.0, [x * f for x, f in zip(sail, flutter)], 0.6)
    return b.pcm(0.55)


def sound_special_fair():
    """A market-day band: an accordion's tune over a bass drum and a triangle."""
    bpm = 132
    step = 60.0 / bpm / 4
    bars = 2
    b = s.Buffer(step * 16 * bars, wrap=True)
    for i in range(0, 16 * bars, 4):
        b.add(i * step, s.drum(120, 55, 0.3, 0.09), 0.7)
        b.add((i + 3) * step, s.drum(150, 70, 0.2, 0.05), 0.35)
    for i in range(0, 16 * bars, 2):
        b.add(i * step, s.bell(s.note_hz("E7"), 0.12, 0.03 if i % 4 else 0.08), 0.1)
    tune = [(0, 2, "G5"), (2, 2, "A5"), (4, 2, "B5"), (6, 1, "D6"), (7, 3, "B5"), (10, 2, "A5"), (12, 4, "G5"),
            (16, 2, "E5"), (18, 2, "G5"), (20, 2, "A5"), (22, 1, "B5"), (23, 3, "A5"), (26, 2, "G5"), (28, 4, "D5")]
    for at, length, note in tune:
        f = s.note_hz(note)
        reed = s.mix((s.tone(f, step * length * 0.95, "saw", attack=0.02, release=0.04, vibrato=(0.004, 6.0)), 0.6),
                     (s.tone(f * 1.004, step * length * 0.95, "square", attack=0.02, release=0.04), 0.25))
        b.add(at * step, reed, 0.3)
    for bar, chord in enumerate((("G3", "B3", "D4"), ("D3", "F#3", "A3"))):
        stab = s.mix(*[(s.tone(s.note_hz(n), step * 1.2, "triangle", attack=0.01, decay=0.1, release=0.03), 1.0)
                       for n in chord])
        for at in (2, 6, 10, 14):
            b.add((bar * 16 + at) * step, stab, 0.09)
    return b.pcm(0.6)


def sound_special_helicopter():
    """The rotor's chop over the turbine's whine."""
    seconds = 2.0
    b = s.Buffer(seconds, wrap=True)
    chop = [x * math.exp(-i / (0.02 * RATE)) for i, x in enumerate(band_noise(0.08, 701, 90, 700))]
    for i in range(24):
        b.add(i * seconds / 24, chop, 2.5)
        b.add(i * seconds / 24, s.drum(90, 60, 0.06, 0.03), 0.5)
    b.add(0.0, s.tone(lambda t: 880 * (1 + 0.004 * math.sin(2 * math.pi * t)), seconds, "triangle", attack=0.0,
                      release=0.0), 0.05)
    b.add(0.0, _seamless_noise(seconds, 702, 40, 250), 1.2)
    return b.pcm(0.55)


def sound_special_rain():
    """Rain on the street: a steady hiss and drops pattering everywhere."""
    seconds = 4.0
    b = s.Buffer(seconds, wrap=True)
    b.add(0.0, _seamless_noise(seconds, 801, 900, 7000, poles=1), 0.7)
    b.add(0.0, _seamless_noise(seconds, 802, 60, 400), 0.6)
    gen = s.Noise(803)
    drops = [s.tone(s.glide(f, f * 0.6, 0.03), 0.035, "sine", attack=0.001, decay=0.01, release=0.005)
             for f in (1800, 2400, 3100, 1500)]
    for i in range(160):
        at = (gen.next() + 1) / 2 * seconds
        b.add(at, drops[i % len(drops)], 0.15 + 0.1 * (gen.next() + 1) / 2)
    return b.pcm(0.55)


def sound_special_glider():
    """The bottle rocket: a fizzing hiss, a whoosh, bubbles popping up in pitch."""
    seconds = 2.0
    b = s.Buffer(seconds, wrap=True)
    fizz = _seamless_noise(seconds, 901, 2500, 9000, poles=1)
    bubble = _wobble(len(fizz), 14, 0.5)
    b.add(0.0, [x * g for x, g in zip(fizz, bubble)], 0.6)
    whoosh = _seamless_noise(seconds, 902, 150, 1200)
    b.add(0.0, [x * g for x, g in zip(whoosh, _wobble(len(whoosh), 2, 0.3))], 0.7)
    gen = s.Noise(903)
    for i in range(28):
        at = (gen.next() + 1) / 2 * seconds
        f = 700 + 900 * (gen.next() + 1) / 2
        b.add(at, s.tone(s.glide(f, f * 1.8, 0.04), 0.05, "sine", attack=0.002, decay=0.02, release=0.01), 0.18)
    return b.pcm(0.55)


SOUNDS = {
    "man_celebrate_01": man_celebrate_01,
    "celebrate_english_man": celebrate_english_man,
    "celebrate_nederlands": celebrate_nederlands,
    "celebrate_french_man": celebrate_french_man,
    "celebrate_argentine": celebrate_argentine,
    "celebrate_germany_man": celebrate_germany_man,
    "celebrate_italian": celebrate_italian,
    "celebrate_japanese": celebrate_japanese,
    "celebrate_spanish": celebrate_spanish,
    "sound_crowd_noise": sound_crowd_noise,
    "crowd_scream_01": crowd_scream_01,
    "crowd_scream_02": crowd_scream_02,
    "crowd_scream_03": crowd_scream_03,
    "sound_kite": sound_kite,
    "sound_special_fair": sound_special_fair,
    "sound_special_helicopter": sound_special_helicopter,
    "sound_special_rain": sound_special_rain,
    "sound_special_glider": sound_special_glider,
}
