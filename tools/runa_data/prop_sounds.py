"""The street's sounds: a knock, clang, rustle or splash for every thing a runner crashes into,
the pick-up of a can, the kiosk's cheer, and the warnings of the things that come at the party
(a ringing booth, a rolling skateboard, a dolphin about to leap). Short and bright, mono 16-bit
at 22050 Hz through the synthesiser; sounds.write_all writes them as "sounds/<name>.wav".
"""
import math

from . import sound as s

def _env(voice, shape):
    """The voice with its level multiplied by shape(t), t in seconds."""
    return [x * shape(i / s.RATE) for i, x in enumerate(voice)]


def _grains(buffer, at, count, spacing, seed, gain, length=0.03, lowpass=0.35, highpass=0.0):
    """Short noise bursts one after another, each a little softer: crumbs, flaps, rattles."""
    for i in range(count):
        burst = s.noise(length, seed + i, decay=length / 3, lowpass=lowpass, highpass=highpass)
        buffer.add(at + i * spacing * (1.0 + 0.25 * ((seed * 7 + i * 3) % 5 - 2) / 2), burst,
                   gain * (0.85 ** i))


def _knock(freq, seconds=0.18, decay=0.05):
    """A hollow knock: a short sine and its octave."""
    return s.mix((s.tone(freq, seconds, "sine", attack=0.001, decay=decay, release=0.01), 1.0),
                 (s.tone(freq * 2.02, seconds, "triangle", attack=0.001, decay=decay / 2, release=0.01), 0.4))


def _splash(seconds, seed, decay):
    return s.noise(seconds, seed, decay=decay, lowpass=0.55, highpass=0.6)


def sound_collision_cone():
    b = s.Buffer(0.36)
    b.add(0.0, s.drum(320, 120, 0.24, 0.06), 0.9)
    b.add(0.0, _knock(520, 0.15, 0.04), 0.5)
    b.add(0.0, s.noise(0.02, 3, decay=0.006, lowpass=0.8), 0.5)
    b.add(0.13, _knock(700, 0.08, 0.02), 0.3)
    b.add(0.21, _knock(760, 0.07, 0.015), 0.2)
    return b.pcm(0.8)


def sound_collect_can():
    b = s.Buffer(0.75)
    b.add(0.0, s.noise(0.26, 21, decay=0.09, lowpass=0.9, highpass=0.85), 0.7)
    b.add(0.08, s.tone(s.glide(420, 1250, 0.3), 0.34, "square", attack=0.01, decay=0.2, release=0.05), 0.25)
    for i, note in enumerate(("C6", "E6", "G6", "C7")):
        b.add(0.14 + 0.065 * i, s.bell(s.note_hz(note), 0.32, 0.1), 0.4)
    return b.pcm(0.8)


def sound_collision_sandcastle():
    b = s.Buffer(0.5)
    b.add(0.0, s.drum(150, 60, 0.3, 0.08), 0.7)
    b.add(0.0, s.noise(0.45, 31, decay=0.14, lowpass=0.22), 0.9)
    _grains(b, 0.04, 8, 0.045, 33, 0.5, length=0.04, lowpass=0.3)
    return b.pcm(0.75)


def sound_collision_ball():
    b = s.Buffer(0.42)
    b.add(0.0, s.tone(s.glide(520, 150, 0.32, curve=0.7), 0.4, "sine", attack=0.002, decay=0.16,
                      release=0.04, vibrato=(0.09, 17.0)), 0.9)
    b.add(0.0, s.drum(180, 70, 0.15, 0.04), 0.6)
    return b.pcm(0.8)


def sound_collision_skate():
    b = s.Buffer(0.42)
    b.add(0.0, s.noise(0.03, 41, decay=0.008, lowpass=0.9, highpass=0.5), 0.9)
    b.add(0.0, _knock(900, 0.1, 0.025), 0.6)
    b.add(0.0, s.drum(230, 90, 0.25, 0.06), 0.6)
    b.add(0.09, s.noise(0.025, 43, decay=0.007, lowpass=0.9, highpass=0.5), 0.6)
    _grains(b, 0.14, 6, 0.035, 45, 0.3, length=0.02, lowpass=0.7, highpass=0.4)
    return b.pcm(0.8)


def sound_collision_birds():
    b = s.Buffer(0.5)
    _grains(b, 0.0, 5, 0.065, 51, 0.8, length=0.05, lowpass=0.45)
    b.add(0.02, s.tone(s.glide(760, 520, 0.22), 0.24, "triangle", attack=0.01, decay=0.12, release=0.04,
                       vibrato=(0.05, 23.0)), 0.5)
    b.add(0.2, s.tone(s.glide(820, 600, 0.14), 0.16, "triangle", attack=0.01, decay=0.08, release=0.03,
                      vibrato=(0.05, 23.0)), 0.35)
    return b.pcm(0.78)


def sound_collision_phone():
    b = s.Buffer(0.55)
    b.add(0.0, s.bell(420, 0.5, 0.14), 0.7)
    b.add(0.0, s.bell(611, 0.4, 0.1), 0.4)
    b.add(0.0, s.drum(200, 80, 0.2, 0.05), 0.6)
    b.add(0.05, s.bell(1320, 0.35, 0.07), 0.3)
    b.add(0.0, s.noise(0.04, 61, decay=0.01, lowpass=0.9, highpass=0.7), 0.4)
    return b.pcm(0.78)


def sound_collision_bucket():
    b = s.Buffer(0.45)
    b.add(0.0, _knock(240, 0.22, 0.07), 0.9)
    b.add(0.0, s.noise(0.02, 71, decay=0.005, lowpass=0.7), 0.5)
    b.add(0.08, s.noise(0.32, 73, decay=0.1, lowpass=0.5, highpass=0.5), 0.35)
    return b.pcm(0.78)


def sound_collision_kite():
    b = s.Buffer(0.45)
    _grains(b, 0.0, 9, 0.022, 81, 0.8, length=0.025, lowpass=0.9, highpass=0.7)
    b.add(0.05, s.noise(0.38, 83, decay=0.12, lowpass=0.3), 0.6)
    b.add(0.0, s.tone(s.glide(900, 300, 0.3), 0.32, "triangle", attack=0.005, decay=0.14, release=0.04), 0.25)
    return b.pcm(0.76)


def sound_collision_bikes():
    b = s.Buffer(0.62)
    b.add(0.0, s.noise(0.2, 91, decay=0.05, lowpass=0.8, highpass=0.4), 0.7)
    b.add(0.0, s.drum(240, 100, 0.2, 0.05), 0.5)
    ring = s.bell(2350, 0.3, 0.07)
    b.add(0.06, ring, 0.45)
    b.add(0.2, ring, 0.35)
    b.add(0.1, s.bell(520, 0.4, 0.1), 0.35)
    return b.pcm(0.78)


def sound_collision_seat():
    b = s.Buffer(0.45)
    b.add(0.0, s.drum(170, 70, 0.3, 0.1), 0.9)
    b.add(0.0, _knock(340, 0.12, 0.035), 0.6)
    b.add(0.12, s.tone(s.glide(190, 130, 0.2), 0.22, "saw", attack=0.02, decay=0.1, release=0.04,
                       vibrato=(0.04, 31.0)), 0.25)
    return b.pcm(0.78)


def sound_collision_trash():
    b = s.Buffer(0.62)
    b.add(0.0, s.bell(180, 0.55, 0.16), 0.8)
    b.add(0.0, s.bell(263, 0.45, 0.12), 0.5)
    b.add(0.0, s.noise(0.05, 101, decay=0.015, lowpass=0.9), 0.5)
    for i, (at, f) in enumerate(((0.1, 1250), (0.17, 1580), (0.25, 1400), (0.31, 1720))):
        b.add(at, s.bell(f, 0.12, 0.03), 0.25 - 0.04 * i)
    return b.pcm(0.8)


def sound_collision_stump():
    b = s.Buffer(0.36)
    b.add(0.0, _knock(210, 0.2, 0.06), 0.9)
    b.add(0.0, s.noise(0.015, 111, decay=0.004, lowpass=0.6), 0.5)
    b.add(0.09, _knock(250, 0.14, 0.04), 0.45)
    return b.pcm(0.8)


def sound_collision_boat():
    b = s.Buffer(0.6)
    b.add(0.0, s.drum(140, 70, 0.3, 0.1), 0.9)
    b.add(0.0, _knock(190, 0.15, 0.05), 0.5)
    b.add(0.04, _splash(0.5, 121, 0.16), 0.8)
    return b.pcm(0.78)


def sound_collision_bush():
    b = s.Buffer(0.42)
    swish = s.noise(0.4, 131, lowpass=0.85, highpass=0.75)
    b.add(0.0, _env(swish, lambda t: min(1.0, t / 0.03) * (0.55 + 0.45 * abs(math.sin(t * 38.0)))
                                      * math.exp(-t / 0.13)), 0.9)
    _grains(b, 0.02, 5, 0.05, 133, 0.4, length=0.03, lowpass=0.8, highpass=0.6)
    return b.pcm(0.75)


def _whistle(f0, f1, seconds):
    return s.tone(s.glide(f0, f1, seconds, curve=0.8), seconds, "sine", attack=0.01, release=0.03,
                  vibrato=(0.02, 12.0))


def sound_collision_dolphin():
    b = s.Buffer(0.55)
    b.add(0.0, _splash(0.45, 141, 0.13), 0.8)
    b.add(0.0, s.drum(160, 80, 0.2, 0.06), 0.5)
    b.add(0.06, _whistle(2600, 1500, 0.22), 0.35)
    return b.pcm(0.78)


def _squawk(f0, f1, seconds):
    return s.tone(s.glide(f0, f1, seconds), seconds, "saw", attack=0.01, decay=seconds * 0.8, release=0.03,
                  vibrato=(0.06, 33.0))


def sound_collision_macaw():
    b = s.Buffer(0.5)
    b.add(0.0, _squawk(980, 720, 0.22), 0.7)
    b.add(0.24, _squawk(1100, 800, 0.16), 0.5)
    _grains(b, 0.0, 4, 0.06, 151, 0.5, length=0.05, lowpass=0.45)
    return b.pcm(0.76)


def sound_kiosk():
    b = s.Buffer(0.75)
    for i, note in enumerate(("G5", "C6", "E6", "G6")):
        b.add(0.07 * i, s.bell(s.note_hz(note), 0.4, 0.11), 0.5)
    for note in ("C5", "E5", "G5"):
        b.add(0.28, s.tone(s.note_hz(note), 0.42, "square", attack=0.01, decay=0.18, release=0.06), 0.14)
    return b.pcm(0.78)


def sound_phone():
    """The booth ahead rings: two bursts of a bell trill."""
    b = s.Buffer(1.3)
    high, low = s.bell(1180, 0.07, 0.03), s.bell(1480, 0.07, 0.03)
    for burst in (0.0, 0.65):
        for i in range(10):
            b.add(burst + i * 0.045, high if i % 2 == 0 else low, 0.6)
    return b.pcm(0.72)


def sound_collision_hydrant():
    b = s.Buffer(0.85)
    b.add(0.0, s.bell(310, 0.4, 0.1), 0.6)
    b.add(0.0, s.drum(200, 80, 0.2, 0.05), 0.6)
    gush = s.noise(0.8, 161, lowpass=0.6, highpass=0.5)
    b.add(0.03, _env(gush, lambda t: min(1.0, t / 0.08) * math.exp(-t / 0.35)), 0.9)
    return b.pcm(0.78)


def sound_dolphin_jump():
    """A dolphin about to leap: two chirps, then the water breaking."""
    b = s.Buffer(0.75)
    b.add(0.0, _whistle(1500, 2500, 0.12), 0.45)
    b.add(0.15, _whistle(1700, 2800, 0.12), 0.4)
    b.add(0.3, _splash(0.42, 171, 0.14), 0.8)
    return b.pcm(0.76)


def sound_skate():
    """A runaway skateboard rolling nearer: a growing rumble clicking over the paving joints."""
    seconds = 1.4
    b = s.Buffer(seconds)
    rumble = s.noise(seconds, 181, lowpass=0.12)
    b.add(0.0, _env(rumble, lambda t: (0.25 + 0.75 * min(1.0, t / 1.1)) * min(1.0, (seconds - t) / 0.15)), 1.0)
    click = s.noise(0.02, 183, decay=0.005, lowpass=0.8, highpass=0.5)
    for i in range(int(seconds / 0.16)):
        b.add(0.05 + i * 0.16, click, 0.15 + 0.35 * min(1.0, i * 0.16 / 1.1))
    return b.pcm(0.7)


SOUNDS = {f.__name__: f for f in (
    sound_collision_cone, sound_collect_can, sound_collision_sandcastle, sound_collision_ball,
    sound_collision_skate, sound_collision_birds, sound_collision_phone, sound_collision_bucket,
    sound_collision_kite, sound_collision_bikes, sound_collision_seat, sound_collision_trash,
    sound_collision_stump, sound_collision_boat, sound_collision_bush, sound_collision_dolphin,
    sound_collision_macaw, sound_kiosk, sound_phone, sound_collision_hydrant, sound_dolphin_jump,
    sound_skate)}

