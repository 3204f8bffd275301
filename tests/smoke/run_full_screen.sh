#!/bin/bash
# Full screen in the real window under Xvfb, on a 1920x1200 screen (16:10, so the 16:9 game gets
# bars above and below): Alt+Enter gives a window of the screen's size showing the game stretched
# to 1920x1080 in its middle; the mouse at the top edge pulls the menu bar down, and leaving it
# puts it away; a dialog opened there shows its close button and closes by it; Alt+Enter again
# gives back the window where it was, as it was, and so every time.
# With SMOKE_WM naming a window manager (openbox), the same under it: the window comes back with
# its frame where it was; the window manager's own full-screen switch (wmctrl, as a desktop's
# shortcut) is followed as Alt+Enter is, from the window and from the game's full screen.
#   run_full_screen.sh EXE WORKDIR
set -euo pipefail
SMOKE_DIR=$(cd "$(dirname "$0")" && pwd)
export SMOKE_SCREEN=1920x1200x24
. "$SMOKE_DIR/smoke_lib.sh"
in_x_server "$0" "$@"
rm -f "$WORK"/*.png "$WORK/game.log" "$WORK/wm.log"
trap stop_game EXIT
start_window_manager
CHECK="$SMOKE_DIR/screenshot_check.py"

# Waits until the whole screen stops changing (the demo has typed its page): $WORK/$1.png.
wait_still() {
  local previous="$WORK/$1-a.png" current="$WORK/$1.png"
  shot "$1-a"
  for _ in $(tries 40); do
    sleep 0.5
    shot "$1"
    if "$CHECK" same "$previous" "$current" 0 0 1920 1200 >/dev/null 2>&1; then return 0; fi
    cp "$current" "$previous"
  done
  fail "the screen never stopped changing (see $current)"
}

start_game "$EXE"
wait_window
wait_still window
BAR=$("$CHECK" window "$WORK/window.png" "$WX" "$WY" "$WW" "$WH") || fail "window geometry"
echo "window ${WW}x${WH} at ${WX},${WY}, frame $FRAME; menu bar $BAR rows"
SAVED_GEOMETRY="$WX $WY $WW $WH"
SAVED_FRAME=$FRAME

# Waits up to 10 s until the window is $1 (x y w h), then checks it stays so, with its frame $2.
await_geometry() {
  for _ in $(tries 50); do
    window_geometry "$WINDOW"
    [ "$X $Y $WIDTH $HEIGHT" = "$1" ] && break
    sleep 0.2
  done
  nap 1
  window_geometry "$WINDOW"
  [ "$X $Y $WIDTH $HEIGHT" = "$1" ] || fail "$3: the window is ${WIDTH}x${HEIGHT} at $X,$Y, want $1"
  [ "$FRAME" = "$2" ] || fail "$3: the window's frame is $FRAME, want $2"
}

xdotool key alt+Return
nap 1
wait_still full
window_geometry "$WINDOW"
[ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,1920,1200" ] ||
  fail "full screen window is ${WIDTH}x${HEIGHT} at $X,$Y, want 1920x1200 at 0,0"
"$CHECK" fitted "$WORK/window.png" "$WX" $((WY + BAR)) "$WORK/full.png" 0 60 1920 1080 ||
  fail "full screen does not show the game centred at 1920x1080 (see $WORK/full.png)"

# The menu strip: pulled down at the top edge, put away below it.
xdotool mousemove 960 0
nap 1
shot strip
"$CHECK" changed "$WORK/full.png" "$WORK/strip.png" 0 0 1920 "$BAR" 0.5 ||
  fail "the mouse at the top edge did not show the menu bar (see $WORK/strip.png)"
xdotool mousemove 960 600
nap 1
shot strip_gone
"$CHECK" same "$WORK/full.png" "$WORK/strip_gone.png" 0 0 1920 60 ||
  fail "the menu bar did not go away (see $WORK/strip_gone.png)"

# A dialog over the stretched game is drawn at its scale, 1.5, its title bar's close button
# with it; a click on the button closes the dialog.
xdotool key Tab
nap 1.5
shot dialog
CLOSE=$("$CHECK" closebox "$WORK/dialog.png" 0 60 1920 1080) ||
  fail "the settings dialog shows no close button (see $WORK/dialog.png)"
xdotool mousemove $CLOSE click 1
nap 1
xdotool mousemove 960 600
nap 0.5
shot dialog_closed
"$CHECK" same "$WORK/full.png" "$WORK/dialog_closed.png" 0 60 1920 1080 ||
  fail "the close button did not close the dialog (see $WORK/dialog_closed.png)"

xdotool key alt+Return
nap 1
wait_still back
await_geometry "$SAVED_GEOMETRY" "$SAVED_FRAME" "back from full screen"
"$CHECK" window "$WORK/back.png" "$X" "$Y" "$WIDTH" "$HEIGHT" >/dev/null ||
  fail "the window lost its menu bar or game area (see $WORK/back.png)"
"$CHECK" same "$WORK/window.png" "$WORK/back.png" "$WX" $((WY + BAR)) 1280 720 ||
  fail "the window does not show the game as before (see $WORK/back.png)"

# Each later return puts it back in the same place.
for round in 2 3; do
  xdotool key alt+Return
  await_geometry "0 0 1920 1200" "0 0 1920 1200" "full screen $round"
  xdotool key alt+Return
  await_geometry "$SAVED_GEOMETRY" "$SAVED_FRAME" "back from full screen $round"
done
if [ -n "${SMOKE_WM:-}" ]; then
  wmctrl -i -r "$WINDOW" -b add,fullscreen
  await_geometry "0 0 1920 1200" "0 0 1920 1200" "the window manager's full screen"
  wait_still wm_full
  "$CHECK" fitted "$WORK/window.png" "$WX" $((WY + BAR)) "$WORK/wm_full.png" 0 60 1920 1080 ||
    fail "the window manager's full screen does not show the game as Alt+Enter does (see $WORK/wm_full.png)"
  wmctrl -i -r "$WINDOW" -b remove,fullscreen
  await_geometry "$SAVED_GEOMETRY" "$SAVED_FRAME" "back from the window manager's full screen"
  # From the game's own full screen, back by the window manager: the window as it was.
  xdotool key alt+Return
  await_geometry "0 0 1920 1200" "0 0 1920 1200" "full screen before the window manager's return"
  wmctrl -i -r "$WINDOW" -b remove,fullscreen
  await_geometry "$SAVED_GEOMETRY" "$SAVED_FRAME" "the window manager's return from full screen"
  wait_still wm_back
  "$CHECK" window "$WORK/wm_back.png" "$X" "$Y" "$WIDTH" "$HEIGHT" >/dev/null ||
    fail "the window manager's return lost the menu bar or the game area (see $WORK/wm_back.png)"
  "$CHECK" same "$WORK/window.png" "$WORK/wm_back.png" "$WX" $((WY + BAR)) 1280 720 ||
    fail "the window manager's return does not show the window as before (see $WORK/wm_back.png)"
  # The game and the window manager agree: Alt+Enter enters full screen, not leaves it.
  xdotool key alt+Return
  await_geometry "0 0 1920 1200" "0 0 1920 1200" "full screen after the window manager's return"
  xdotool key alt+Return
  await_geometry "$SAVED_GEOMETRY" "$SAVED_FRAME" "back after the window manager's return"
fi
alive || fail "the game ended"
echo "full screen test passed; screenshots in $WORK"
