#!/usr/bin/env python3
"""Checks that the demo's walking or evening music plays alone, at its level, at the end of a
recording of SDL's disk audio driver.

    music_check.py AUDIO.raw FROM_BYTE walking|evening

The last 2.1 s of the file (one turn of the evening music's loop, four notes of the walking
music's phrase) from FROM_BYTE on are measured in 100 ms windows. The music named must play at the
settings' default volume (-20 dB, within 1.5 dB); after the cross-fade to the evening music the
walking music's own notes must be gone (more than 20 dB down).
"""
import statistics
import sys

from sound_levels import EVENING_NOTES, WALKING_NOTES, combined, level, read_windows

MUSIC_VOLUME = -2000
TOLERANCE = 150
GONE = MUSIC_VOLUME - 2000
SPAN = 21  # windows
# The walking music's opening is played at 0.22, its phrase at 0.2; the evening music at 0.2.
TONE = {"walking": 0.21, "evening": 0.2}
# The walking music's notes that lie far from the evening music's (a note 15 Hz off leaks into a
# 100 ms window).
WALKING_ONLY = [349, 392, 440, 523]


def main():
    path, start, kind = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    windows = read_windows(path, start)
    if len(windows) < SPAN:
        print(f"FAIL: only {len(windows) / 10:.1f} s recorded", file=sys.stderr)
        sys.exit(1)
    notes = WALKING_NOTES if kind == "walking" else EVENING_NOTES
    own = statistics.median(level(combined(w, notes), TONE[kind]) for w in windows[-SPAN:])
    print(f"{kind} music at {own:.0f}")
    if abs(own - MUSIC_VOLUME) > TOLERANCE:
        print(f"FAIL: the {kind} music is at {own:.0f}, not {MUSIC_VOLUME}", file=sys.stderr)
        sys.exit(1)
    if kind == "evening":
        walking = statistics.median(level(combined(w, WALKING_ONLY), 0.2) for w in windows[-SPAN:])
        print(f"the walking music's own notes at {walking:.0f}")
        if walking > GONE:
            print(f"FAIL: the walking music is still heard, at {walking:.0f}", file=sys.stderr)
            sys.exit(1)


if __name__ == "__main__":
    main()
