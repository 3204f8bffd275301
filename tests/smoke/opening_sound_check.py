#!/usr/bin/env python3
"""Checks what the demo's opening plays, from the samples SDL's disk audio driver recorded.

    opening_sound_check.py AUDIO.raw

The file holds 16-bit stereo frames at 44100 Hz, as the mixer gave them to the device. From the
demo's scenario and tones (demo/scenario/start.txt, demo/sound/*.txt), with the settings of a
fresh game folder (music and voice at -20 dB): the walking music starts and the first page's voice
speaks at once, so the music is lowered by 8 dB (to -28 dB) for the voice's 0.9 s. Once the voice
has ended the music comes back over a second, in 100 ms steps, to -20 dB, and stays there while
the page waits for a click.

The music's notes (262-523 Hz) and the voice's (660-880 Hz) are told apart by their frequencies, so
each is measured alone in 100 ms windows. Events are found in the recording itself and every
window is placed from them with a margin, since the fade steps follow the wall clock and a loaded
machine can shift them against the samples.
"""
import statistics
import sys

from sound_levels import FULL, VOICE_NOTES, WALKING_NOTES, combined, gain, read_windows
from sound_levels import level as volume_of
# The tones' peak amplitudes: the music's two-second opening, its looped phrase, and the voice.
OPENING_TONE = 0.22
PHRASE_TONE = 0.20
VOICE_TONE = 0.45
OPENING_SECONDS = 2.0

MUSIC_VOLUME = -2000  # hundredths of a decibel
DUCKED_VOLUME = -2800  # (-2000 + 10000) * 0.9 - 10000
VOICE_VOLUME = -2000
VOICE_SECONDS = 0.9
TOLERANCE = 150  # hundredths of a decibel


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def main():
    windows = read_windows(sys.argv[1])
    music = [combined(w, WALKING_NOTES) for w in windows]
    voice = [combined(w, VOICE_NOTES) for w in windows]
    print(f"{len(windows) / 10:.1f} s; per 100 ms, music and voice amplitude:")
    print(" ".join(f"{m:.0f}/{v:.0f}" for m, v in zip(music, voice)))

    # The music's start: its first window at more than a tenth of the ducked level.
    quiet = OPENING_TONE * FULL * gain(DUCKED_VOLUME) / 10
    start = next((i for i, m in enumerate(music) if m > quiet), None)
    if start is None:
        fail("no music was heard")

    def level(i):
        """Window i's music level in hundredths of a decibel, against its tone at full volume."""
        tone = OPENING_TONE if (i - start) / 10 < OPENING_SECONDS else PHRASE_TONE
        return volume_of(music[i], tone)

    # The voice: the windows where it is heard at more than half its level. It starts with the
    # music and plays whole, once.
    loud = VOICE_TONE * FULL * gain(VOICE_VOLUME) / 2
    spoken = [i for i, v in enumerate(voice) if v > loud]
    if not spoken:
        fail("the voice was not heard")
    first, last = spoken[0], spoken[-1]
    if spoken != list(range(first, last + 1)):
        fail(f"the voice was heard in pieces: windows {spoken}")
    if abs(first - start) > 2:
        fail(f"the voice began {(first - start) / 10:.1f} s after the music, not with it")
    if abs(len(spoken) / 10 - VOICE_SECONDS) > 0.15:
        fail(f"the voice was heard for {len(spoken) / 10:.1f} s, not {VOICE_SECONDS} s")
    end = last + 1
    if end + 35 > len(music):
        fail(f"the recording ends {(len(music) - end) / 10:.1f} s after the voice: too short")

    # Ducking: while the voice speaks (its first and last windows left out) the music is lowered.
    ducked = statistics.median(level(i) for i in range(first + 1, last))
    print(f"music while the voice speaks: {ducked:.0f}")
    if abs(ducked - DUCKED_VOLUME) > TOLERANCE:
        fail(f"the music under the voice is at {ducked:.0f}, not {DUCKED_VOLUME}")

    # The fade back: still low just after the voice, then rising through the levels between
    # (a fade, not a jump) until it is back, within 2.5 s.
    after = statistics.median(level(i) for i in range(end, end + 2))
    print(f"music just after the voice: {after:.0f}")
    if after > DUCKED_VOLUME + 300:
        fail(f"the music was back at {after:.0f} as soon as the voice ended: no fade")
    back = next((i for i in range(end, end + 25)
                 if all(abs(level(j) - MUSIC_VOLUME) <= TOLERANCE for j in (i, i + 1))), None)
    if back is None:
        fail("the music did not come back to its level within 2.5 s of the voice")
    between = [i for i in range(end, back) if DUCKED_VOLUME + 150 < level(i) < MUSIC_VOLUME - 150]
    print(f"music back {(back - end) / 10:.1f} s after the voice, "
          f"{len(between)} windows on the way")
    if len(between) < 2:
        fail("the music jumped back without a fade")
    # A window that holds the change from one note to the next reads each note at half its
    # length, 3 dB low; notes are 500 ms apart, so such a dip stands alone and the rise is
    # judged on the loudest of each window and its neighbours.
    rising = [max(level(j) for j in (i - 1, i, i + 1)) for i in range(end + 1, back + 1)]
    if any(b < a - TOLERANCE for a, b in zip(rising, rising[1:])):
        fail(f"the music's fade back does not rise: {[round(v) for v in rising]}")

    # The level: a second of the music alone, after the fade.
    steady = statistics.median(level(i) for i in range(back + 2, back + 12))
    print(f"music alone: {steady:.0f}")
    if abs(steady - MUSIC_VOLUME) > TOLERANCE:
        fail(f"the music alone is at {steady:.0f}, not {MUSIC_VOLUME}")
    heard = max(voice[back + 2:back + 12])
    if heard > loud / 10:
        fail(f"something at the voice's pitch is heard after it ended (amplitude {heard:.0f})")


if __name__ == "__main__":
    main()
