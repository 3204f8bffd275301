#!/bin/bash
# The save screen in the real window under Xvfb: the demo is played to its resting place, whose
# save button opens the screen over the game; a slot saved before shows its thumbnail, and the
# keyboard moves in the list and asks to overwrite that slot (the question is drawn over the
# screen; Esc keeps the slot).
#   run_save_dialog.sh EXE WORKDIR
set -euo pipefail
SMOKE_DIR=$(cd "$(dirname "$0")" && pwd)
. "$SMOKE_DIR/smoke_lib.sh"
in_x_server "$0" "$@"
rm -f "$WORK"/*.png "$WORK/game.log"
trap 'stop_game; rm -f "$SLOT"' EXIT
CHECK="$SMOKE_DIR/screenshot_check.py"

# Slot 0 beside the executable: data version 1, a 160 x 90 thumbnail of a colour ramp, a title,
# a description, and the executive's blob up to its time stamp.
SLOT=$(dirname "$EXE")/save00.dat
python3 - "$SLOT" <<'PY'
import struct, sys
def string(b):
    return struct.pack("<I", len(b)) + b
thumb = bytes(v for y in range(90) for x in range(160) for v in (128, y * 255 // 89, x * 255 // 159))
stamp = b"[09:05 2011,03/07]"
data = (struct.pack("<ii", 1, len(thumb)) + thumb + string(b"demo") + string(b"\x82\xa0\x82\xa2") +
        struct.pack("<I", 4 + len(stamp)) + string(stamp))
open(sys.argv[1], "wb").write(data)
PY
BEFORE=$(md5sum "$SLOT")

start_game "$EXE"
wait_window
nap 1
shot window
BAR=$("$CHECK" window "$WORK/window.png" "$WX" "$WY" "$WW" "$WH") || fail "window geometry"

walk_to_rest
xdotool mousemove $(at 1160 156) click 1  # the save button
nap 1.5
shot screen
# The screen lies in the middle of the window; its first row's thumbnail 8 pixels into the row
# and 40 below its top (checked inside a margin of a few pixels).
DX=$((WX + (WW - 644) / 2)) DY=$((WY + (WH - 612) / 2))
TX=$((DX + 8 + 1 + 8 + 12)) TY=$((DY + 30 + 19 + 1 + 40 + 12)) TW=136 TH=66
"$CHECK" varied "$WORK/screen.png" $TX $TY $TW $TH 500 ||
  fail "the saved slot's row shows no thumbnail (see $WORK/screen.png)"
xdotool key Down
sleep 0.5
shot down
"$CHECK" changed "$WORK/screen.png" "$WORK/down.png" $DX $DY 644 612 0.02 ||
  fail "Down did not move the highlight (see $WORK/down.png)"
xdotool key Up
sleep 0.5
xdotool key Return  # slot 0 holds a save: the overwrite question
nap 1
shot question
"$CHECK" changed "$WORK/screen.png" "$WORK/question.png" $DX $DY 644 612 0.01 ||
  fail "no question over the screen (see $WORK/question.png)"
xdotool key Escape  # keep the slot: the screen closes with nothing saved
nap 1
alive || fail "the game ended"
[ "$(md5sum "$SLOT")" = "$BEFORE" ] || fail "the slot was written although the player kept it"
shot closed
"$CHECK" same "$WORK/rest.png" "$WORK/closed.png" $DX $DY 644 612 >/dev/null 2>&1 ||
  "$CHECK" changed "$WORK/question.png" "$WORK/closed.png" $DX $DY 644 612 0.05 ||
  fail "the screen did not close (see $WORK/closed.png)"
echo "save screen test passed; screenshots in $WORK"
