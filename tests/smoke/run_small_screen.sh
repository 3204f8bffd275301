#!/bin/bash
# A screen smaller than the window under Xvfb (1024x768, where the 1280x742 window would open
# cut at both sides): the game opens in full screen by scaling, the whole game shown at 0.8 in the
# screen's middle with black above and below; a dialog opened there is drawn at that scale, its
# close button with it; Alt+Enter gives the window.
#   run_small_screen.sh EXE WORKDIR
set -euo pipefail
SMOKE_DIR=$(cd "$(dirname "$0")" && pwd)
export SMOKE_SCREEN=1024x768x24
. "$SMOKE_DIR/smoke_lib.sh"
in_x_server "$0" "$@"
rm -f "$WORK"/*.png "$WORK/game.log"
trap stop_game EXIT
CHECK="$SMOKE_DIR/screenshot_check.py"

start_game "$EXE"
wait_window
for _ in $(tries 50); do
  window_geometry "$WINDOW"
  [ "$X $Y $WIDTH $HEIGHT" = "0 0 1024 768" ] && break
  nap 0.2
done
[ "$X $Y $WIDTH $HEIGHT" = "0 0 1024 768" ] ||
  fail "the window is ${WIDTH}x${HEIGHT} at $X,$Y, not the whole 1024x768 screen"
xdotool mousemove 512 400
nap 3
shot small
# The game 1024x576 from row 96: a picture there, black above and below it.
"$CHECK" varied "$WORK/small.png" 0 96 1024 576 50 >/dev/null ||
  fail "the game is not shown in the screen's middle (see $WORK/small.png)"
for rows in "0 0 1024 96" "0 672 1024 96"; do
  if "$CHECK" varied "$WORK/small.png" $rows 2 >/dev/null; then
    fail "the screen is not black outside the game, rows $rows (see $WORK/small.png)"
  fi
done

# The settings dialog at 0.8, with its close button.
xdotool key Tab
nap 1.5
shot dialog
"$CHECK" closebox "$WORK/dialog.png" 0 96 1024 576 >/dev/null ||
  fail "the settings dialog at 0.8 shows no close button (see $WORK/dialog.png)"
xdotool key Escape
nap 1

xdotool key alt+Return
nap 1.5
window_geometry "$WINDOW"
[ "$WIDTH $HEIGHT" != "1024 768" ] || fail "Alt+Enter did not give the window"
alive || fail "the game ended"
echo "small screen test passed; screenshots in $WORK"
