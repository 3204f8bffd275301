"""Measures tones in what SDL's disk audio driver recorded: 16-bit stereo frames at 44100 Hz.

Levels are in hundredths of a decibel, as the engine's volumes are, so a tone played at full
volume with peak amplitude `tone` (as in demo/sound/*.txt) reads 0, and one at volume -2000 reads
-2000.
"""
import array
import math

RATE = 44100
WINDOW = RATE // 10  # 100 ms
FULL = 32767

# The demo's tones, from demo/sound/*.txt.
WALKING_NOTES = [262, 294, 330, 349, 392, 440, 523]
EVENING_NOTES = [220, 277, 330]
VOICE_NOTES = [660, 740, 880]


def read_windows(path, start_byte=0):
    """The left channel of the file from start_byte on, in 100 ms windows."""
    with open(path, "rb") as f:
        f.seek(start_byte // 4 * 4)
        samples = array.array("h", f.read())
    left = samples[0::2]
    return [left[i:i + WINDOW] for i in range(0, len(left) - WINDOW + 1, WINDOW)]


def amplitude(x, freq):
    """The peak amplitude of the tone freq in x (Goertzel)."""
    coeff = 2 * math.cos(2 * math.pi * freq / RATE)
    s1 = s2 = 0.0
    for v in x:
        s1, s2 = v + coeff * s1 - s2, s1
    power = s1 * s1 + s2 * s2 - coeff * s1 * s2
    return 2 * math.sqrt(max(power, 0.0)) / len(x)


def combined(x, notes):
    """The amplitude of whichever of the notes sound in x."""
    return math.sqrt(sum(amplitude(x, f) ** 2 for f in notes))


def gain(volume):
    return 10 ** (volume / 2000)


def level(amp, tone):
    """The volume a tone of peak amplitude tone was played at to give amp."""
    return 2000 * math.log10(max(amp, 1e-3) / (tone * FULL))
