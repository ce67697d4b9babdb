"""A small synthesiser for the game's sounds: mono, 16-bit, 22050 Hz, as the engine plays every
sound whatever its file says.

Voices are rendered note by note into a float buffer. Music loops wrap around: a note that rings
past the loop's end continues at its start, so the loop plays seamlessly when the sound channel
loops it. Noise comes from a fixed-seed generator, so every build is identical.
"""
import math

RATE = 22050


class Buffer:
    def __init__(self, seconds, wrap=False):
        self.samples = [0.0] * int(round(seconds * RATE))
        self.wrap = wrap

    def add(self, at_seconds, voice, gain=1.0):
        start = int(round(at_seconds * RATE))
        n = len(self.samples)
        offset = 0
        while offset < len(voice) and (start < n or self.wrap):
            start %= n
            count = min(len(voice) - offset, n - start)
            part = voice[offset:offset + count]
            self.samples[start:start + count] = [a + b * gain for a, b in
                                                 zip(self.samples[start:start + count], part)]
            offset += count
            start += count
            if not self.wrap:
                break

    def pcm(self, peak=0.85):
        """The buffer scaled to the given peak and softly limited, as 16-bit integers."""
        top = max(1e-9, max(abs(s) for s in self.samples))
        k = peak / top
        return [int(round(32767 * math.tanh(1.2 * s * k) / math.tanh(1.2))) for s in self.samples]


class Noise:
    """A linear congruential generator: the same sequence on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def note_hz(name):
    """"A4" -> 440.0; sharps written "F#5"."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        base -= 1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((base + 12 * (int(rest) - 4)) / 12.0)


def _wave(kind, phase):
    if kind == "sine":
        return math.sin(phase)
    if kind == "square":  # a rounded square: bright but not harsh
        return math.tanh(3.0 * math.sin(phase))
    if kind == "triangle":
        return 2.0 / math.pi * math.asin(math.sin(phase))
    if kind == "saw":
        return sum(math.sin(phase * k) / k for k in range(1, 6)) * 0.6
    raise ValueError(kind)


def tone(freq, seconds, kind="sine", attack=0.005, decay=None, release=0.02, vibrato=(0.0, 0.0)):
    """One voice. freq: Hz or a function of time in seconds. decay: exponential time constant
    in seconds (None keeps the level until the release at the end)."""
    n = int(round(seconds * RATE))
    out = []
    phase = 0.0
    depth, rate = vibrato
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if depth:
            f *= 1.0 + depth * math.sin(2 * math.pi * rate * t)
        phase += 2 * math.pi * f / RATE
        level = min(1.0, t / attack) if attack > 0 else 1.0
        if decay is not None:
            level *= math.exp(-t / decay)
        if t > seconds - release:
            level *= max(0.0, (seconds - t) / release)
        out.append(_wave(kind, phase) * level)
    return out


def glide(f0, f1, seconds, curve=1.0):
    """A pitch moving from f0 to f1 (exponentially in pitch)."""
    def f(t):
        x = min(1.0, t / seconds) ** curve
        return f0 * (f1 / f0) ** x
    return f


def noise(seconds, seed, decay=None, lowpass=1.0, highpass=0.0):
    """Filtered noise; lowpass and highpass are one-pole coefficients in 0..1."""
    gen = Noise(seed)
    n = int(round(seconds * RATE))
    out, low, prev_low = [], 0.0, 0.0
    for i in range(n):
        t = i / RATE
        low += lowpass * (gen.next() - low)
        high = low - highpass * prev_low
        prev_low = low
        level = math.exp(-t / decay) if decay else 1.0
        out.append(high * level)
    return out


def drum(f0, f1, seconds, decay):
    """A tuned drum: a sine falling fast in pitch."""
    return tone(glide(f0, f1, seconds * 0.4, curve=0.5), seconds, "sine", attack=0.001, decay=decay,
                release=0.01)


def bell(freq, seconds, decay):
    """A metallic ring from inharmonic partials."""
    partials = [(1.0, 1.0), (2.76, 0.5), (5.4, 0.25), (8.93, 0.12)]
    voices = [tone(freq * r, seconds, "sine", attack=0.001, decay=decay / (1 + i), release=0.01)
              for i, (r, _) in enumerate(partials)]
    return [sum(v[i] * g for v, (_, g) in zip(voices, partials)) for i in range(len(voices[0]))]


def mix(*voices):
    n = max(len(v) for v, _ in voices)
    out = [0.0] * n
    for v, g in voices:
        for i, s in enumerate(v):
            out[i] += s * g
    return out
