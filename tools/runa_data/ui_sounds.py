"""The screens' sounds: the warning before a moving hazard, the end of a run, and a mission
achieved. Written as "sounds/<name>.wav" beside the game's other sounds.
"""
from . import sound as s
from . import sounds


def sound_alert():
    """Two quick bright beeps, high then lower: look out."""
    b = s.Buffer(0.3)
    for at, note in ((0.0, "E6"), (0.12, "B5")):
        b.add(at, s.tone(s.note_hz(note), 0.1, "square", attack=0.004, decay=0.09, release=0.02), 0.6)
        b.add(at, s.tone(s.note_hz(note) * 2, 0.08, "sine", attack=0.002, decay=0.04, release=0.02), 0.2)
    return b.pcm(0.7)


def sound_gameover():
    """A falling tune that lands softly on a low drum: the run is over, try again."""
    b = s.Buffer(1.35)
    for at, note, length in ((0.0, "G5", 0.16), (0.17, "E5", 0.16), (0.34, "C5", 0.16)):
        b.add(at, s.tone(s.note_hz(note), length, "square", attack=0.008, decay=0.25, release=0.03,
                         vibrato=(0.006, 5.5)), 0.5)
        b.add(at, s.tone(s.note_hz(note) / 2, length, "triangle", attack=0.008, release=0.03), 0.35)
    # The last note slides down and fades, with a soft thump under it.
    b.add(0.52, s.tone(s.glide(s.note_hz("D5"), s.note_hz("G4"), 0.6, curve=0.7), 0.75, "square", attack=0.01,
                       decay=0.5, release=0.15, vibrato=(0.012, 6.0)), 0.5)
    b.add(0.52, s.tone(s.glide(s.note_hz("D4"), s.note_hz("G3"), 0.6, curve=0.7), 0.75, "triangle",
                       attack=0.01, release=0.15), 0.4)
    b.add(0.52, s.drum(120, 50, 0.4, 0.12), 0.8)
    return b.pcm(0.75)


def sound_achievement():
    """A rising chime of four bells and a sparkle: well done."""
    b = s.Buffer(0.95)
    for i, note in enumerate(("C6", "E6", "G6", "C7")):
        b.add(0.07 * i, s.bell(s.note_hz(note), 0.6 - 0.07 * i, 0.18), 0.55)
    b.add(0.28, s.tone(s.note_hz("C5"), 0.5, "triangle", attack=0.01, decay=0.25, release=0.1), 0.3)
    b.add(0.25, s.noise(0.35, 31, decay=0.09, lowpass=0.9, highpass=0.97), 0.15)
    return b.pcm(0.8)


SOUNDS = {"sound_alert": sound_alert, "sound_gameover": sound_gameover, "sound_achievement": sound_achievement}


def write_all(out, folder):
    """Writes the sounds below folder, beside the game's others; returns their resource names."""
    return sounds.write_all(out, folder, SOUNDS)
