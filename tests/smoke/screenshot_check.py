#!/usr/bin/env python3
"""Checks on screenshots of the game's window, read through ImageMagick as binary PPM.

  screenshot_check.py window SHOT X Y W H
      The window at (X, Y), W x H on the screen has a menu bar strip on top (one background
      colour with item texts on it) and a 1280x720 game area below it, whatever the game shows.
      Prints the menu bar height.
  screenshot_check.py changed A B X Y W H MIN
      At least the fraction MIN of the pixels of the rectangle differ between shots A and B.
  screenshot_check.py same A B X Y W H
      The rectangle is the same in shots A and B (at most 0.1 % of its pixels differ).
  screenshot_check.py varied SHOT X Y W H MIN
      The rectangle holds at least MIN different colours (a picture, not a fill).
  screenshot_check.py fitted A X Y B PX PY PW PH
      Shot B shows the 1280x720 game area at (X, Y) of shot A stretched (nearest neighbour) to
      the rectangle (PX, PY, PW, PH), and black everywhere else.
  screenshot_check.py matches SHOT X Y GOLDEN [IX,IY,IW,IH ...]
      The rectangle of the golden picture's size at (X, Y) of the shot shows the golden picture:
      at most 0.1 % of its pixels differ, by more than 24 in a channel (anti-aliased edges drawn
      again, a blinking icon). The rectangles given after it (relative to the golden) are not
      compared (a time stamp).
  screenshot_check.py closebox SHOT X Y W H
      The rectangle holds a dialog's title bar (the widest run of ImGui's active title colour)
      whose right end, a square as high as the bar, shows the close cross: white pixels in each
      quarter of the square. Prints the square's middle (X Y on the shot).
  screenshot_check.py crop SHOT X Y W H OUT
      Writes the rectangle of the shot to OUT (a new golden picture).
"""
import collections
import subprocess
import sys

GAME_WIDTH = 1280
GAME_HEIGHT = 720


class Shot:
    def __init__(self, path):
        data = subprocess.run(["convert", path, "ppm:-"], check=True,
                              stdout=subprocess.PIPE).stdout
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or int(fields[3]) != 255:
            sys.exit(f"{path}: not an 8-bit PPM")
        self.width = int(fields[1])
        self.height = int(fields[2])
        self.pixels = data[pos + 1:]

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.pixels[i:i + 3]

    def row(self, x, y, w):
        i = (y * self.width + x) * 3
        row = self.pixels[i:i + w * 3]
        return [row[j:j + 3] for j in range(0, len(row), 3)]


def dominant(pixels):
    colour, count = collections.Counter(pixels).most_common(1)[0]
    return colour, count / len(pixels)


def distance(a, b):
    return max(abs(p - q) for p, q in zip(a, b))


def check_window(shot, x, y, w, h):
    failures = []
    if w != GAME_WIDTH:
        failures.append(f"window width {w}, want {GAME_WIDTH}")
    if x < 0 or y < 0 or x + w > shot.width or y + h > shot.height:
        sys.exit(f"window {w}x{h}+{x}+{y} is not wholly on the {shot.width}x{shot.height} screen")
    # The bar: rows from the window's top whose dominant colour is the bar's background or its
    # border line (the colours of its first two rows).
    bar_colours = set()
    for top_row in range(2):
        colour, share = dominant(shot.row(x, y + top_row, w))
        if share < 0.6:
            failures.append("the window's top rows are not a uniform menu bar background")
        bar_colours.add(colour)
    bar_height = 0
    text_pixels = 0
    right_text_pixels = 0  # the help menu sits at the right end of the bar
    while bar_height < h:
        row = shot.row(x, y + bar_height, w)
        colour, share = dominant(row)
        if colour not in bar_colours or share < 0.6:
            break
        text = [min(distance(p, c) for c in bar_colours) > 64 for p in row]
        text_pixels += sum(text)
        right_text_pixels += sum(text[-150:])
        bar_height += 1
    if not 12 <= bar_height <= 64:
        failures.append(f"menu bar {bar_height} rows high, expected 12 to 64")
    if text_pixels < 50:
        failures.append(f"menu bar has only {text_pixels} text pixels: no items shown")
    if right_text_pixels < 10:
        failures.append("no menu at the right end of the bar")
    if h - bar_height != GAME_HEIGHT:
        failures.append(f"game area {w}x{h - bar_height} below a {bar_height}-row bar, "
                        f"want {GAME_WIDTH}x{GAME_HEIGHT}")
    # The game area shows the game's picture, not the bar: its first row is not the bar's colour.
    if bar_height < h:
        colour, share = dominant(shot.row(x, y + bar_height, w))
        if colour in bar_colours and share > 0.9:
            failures.append("the row below the bar still looks like the bar")
    for f in failures:
        print("FAIL:", f, file=sys.stderr)
    if failures:
        sys.exit(1)
    print(bar_height)


def changed_fraction(a, b, x, y, w, h):
    differ = 0
    for row in range(y, y + h):
        ra = a.row(x, row, w)
        rb = b.row(x, row, w)
        differ += sum(1 for p, q in zip(ra, rb) if distance(p, q) > 8)
    return differ / (w * h)


def check_fitted(a, x, y, b, px, py, pw, ph):
    failures = []
    # The picture: a grid of samples, each the game pixel the stretch puts there; a few may
    # differ where the game changed between the shots.
    samples = matching = 0
    for j in range(0, ph, 7):
        for i in range(0, pw, 7):
            gx = x + i * GAME_WIDTH // pw
            gy = y + j * GAME_HEIGHT // ph
            samples += 1
            matching += distance(b.pixel(px + i, py + j), a.pixel(gx, gy)) <= 8
    if matching < 0.97 * samples:
        failures.append(f"only {matching} of {samples} samples of the picture match the game")
    # Outside it: black.
    outside = black = 0
    for j in range(0, b.height, 5):
        for i in range(0, b.width, 5):
            if px <= i < px + pw and py <= j < py + ph:
                continue
            outside += 1
            black += max(b.pixel(i, j)) <= 8
    if black < outside:
        failures.append(f"{outside - black} of {outside} samples beside the picture are not black")
    for f in failures:
        print("FAIL:", f, file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"{matching} of {samples} picture samples match; {outside} beside it black")


MATCH_CHANNEL_TOLERANCE = 24
MATCH_PIXEL_FRACTION = 0.001


def check_matches(shot, x, y, golden, ignored):
    if x < 0 or y < 0 or x + golden.width > shot.width or y + golden.height > shot.height:
        sys.exit(f"the {golden.width}x{golden.height} rectangle at {x},{y} is not wholly on "
                 "the shot")
    total = golden.width * golden.height
    allowed = int(total * MATCH_PIXEL_FRACTION)
    differ = largest = 0
    for row in range(golden.height):
        got = shot.row(x, y + row, golden.width)
        want = golden.row(0, row, golden.width)
        if got == want:
            continue
        for col, (p, q) in enumerate(zip(got, want)):
            d = distance(p, q)
            if d <= MATCH_CHANNEL_TOLERANCE:
                continue
            if any(ix <= col < ix + iw and iy <= row < iy + ih for ix, iy, iw, ih in ignored):
                continue
            differ += 1
            largest = max(largest, d)
        if differ > allowed:
            break  # a screen still on its way: no need to count the rest
    print(f"{differ} of {total} pixels differ (at most {allowed} may), largest difference "
          f"{largest}")
    return differ <= allowed


TITLE_COLOUR = bytes((41, 74, 122))


def aligned_find(line, pattern, last=False):
    """The pixel index of the first (or last) whole-pixel occurrence of pattern, or -1."""
    at = line.rfind(pattern) if last else line.find(pattern)
    while at >= 0 and at % 3:
        at = line.rfind(pattern, 0, at + len(pattern) - 1) if last else line.find(pattern, at + 1)
    return at // 3 if at >= 0 else -1


def check_close_box(shot, x, y, w, h):
    # The bar: the rows where the title colour runs 64 pixels at least, from its first such run
    # to the last pixel of the colour (a title text or the cross breaks the run).
    runs = {}
    for row in range(y, y + h):
        line = b"".join(shot.row(x, row, w))
        start = aligned_find(line, TITLE_COLOUR * 64)
        if start >= 0:
            runs[row] = (x + start, x + aligned_find(line, TITLE_COLOUR, last=True) + 1)
    if not runs:
        sys.exit("FAIL: no dialog title bar in the rectangle")
    left, right = max(runs.values(), key=lambda r: r[1] - r[0])
    rows = [row for row, r in runs.items() if r == (left, right)]
    top, side = rows[0], rows[-1] + 1 - rows[0]
    box = [(i, j) for j in range(side) for i in range(side)
           if min(shot.pixel(right - side + i, top + j)) >= 200]
    quarters = {(i * 2 // side, j * 2 // side) for i, j in box}
    print(f"title bar {right - left}x{side} at {left},{top}; {len(box)} white pixels at its "
          f"right end, in {len(quarters)} quarters", file=sys.stderr)
    if len(quarters) < 4:
        sys.exit("FAIL: no close cross at the right end of the title bar")
    print(right - side // 2, top + side // 2)


def main(argv):
    if len(argv) >= 7 and argv[1] == "window":
        check_window(Shot(argv[2]), *map(int, argv[3:7]))
    elif len(argv) >= 9 and argv[1] == "changed":
        fraction = changed_fraction(Shot(argv[2]), Shot(argv[3]), *map(int, argv[4:8]))
        print(f"{fraction:.3f} of the pixels changed")
        if fraction < float(argv[8]):
            sys.exit(1)
    elif len(argv) >= 8 and argv[1] == "same":
        fraction = changed_fraction(Shot(argv[2]), Shot(argv[3]), *map(int, argv[4:8]))
        print(f"{fraction:.4f} of the pixels changed")
        if fraction > 0.001:
            sys.exit(1)
    elif len(argv) >= 8 and argv[1] == "varied":
        shot = Shot(argv[2])
        x, y, w, h = map(int, argv[3:7])
        colours = {p for row in range(y, y + h) for p in shot.row(x, row, w)}
        print(f"{len(colours)} colours")
        if len(colours) < int(argv[7]):
            sys.exit(1)
    elif len(argv) >= 10 and argv[1] == "fitted":
        check_fitted(Shot(argv[2]), int(argv[3]), int(argv[4]), Shot(argv[5]),
                     *map(int, argv[6:10]))
    elif len(argv) >= 6 and argv[1] == "matches":
        ignored = [tuple(map(int, r.split(","))) for r in argv[6:]]
        if not check_matches(Shot(argv[2]), int(argv[3]), int(argv[4]), Shot(argv[5]), ignored):
            sys.exit(1)
    elif len(argv) >= 7 and argv[1] == "closebox":
        check_close_box(Shot(argv[2]), *map(int, argv[3:7]))
    elif len(argv) >= 8 and argv[1] == "crop":
        x, y, w, h = map(int, argv[3:7])
        subprocess.run(["convert", argv[2], "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-strip",
                        argv[7]], check=True)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
