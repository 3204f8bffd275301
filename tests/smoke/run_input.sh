#!/bin/bash
# The player's input in the real window under Xvfb: the demo types its first page and waits;
# a click in the game area advances it, and so does the Enter key at the next page; at the page
# after, a menu of the bar opened by a click and closed by Esc leaves the first click in the game
# area to the game.
#   run_input.sh EXE WORKDIR
set -euo pipefail
SMOKE_DIR=$(cd "$(dirname "$0")" && pwd)
. "$SMOKE_DIR/smoke_lib.sh"
in_x_server "$0" "$@"
rm -f "$WORK"/*.png "$WORK/game.log"
trap stop_game EXIT
CHECK="$SMOKE_DIR/screenshot_check.py"

start_game "$EXE"
wait_window
BAR=20
nap 1
shot window
BAR=$("$CHECK" window "$WORK/window.png" "$WX" "$WY" "$WW" "$WH") || fail "window geometry"
# The message window's text lies in the lower part of the game area.
TX=$WX TY=$((WY + BAR + 480)) TW=$WW TH=240

# Waits until the text area stops changing (the page waits for a click): $WORK/$1.png.
wait_page() {
  local previous="$WORK/$1-a.png" current="$WORK/$1.png"
  shot "$1-a"
  for _ in $(tries 40); do
    sleep 0.5
    shot "$1"
    if "$CHECK" same "$previous" "$current" $TX $TY $TW $TH >/dev/null 2>&1; then return 0; fi
    cp "$current" "$previous"
  done
  fail "the page never stopped typing (see $current)"
}

wait_page page1
xdotool mousemove $((WX + WW / 2)) $((WY + BAR + 300)) click 1
nap 1
shot after_click
"$CHECK" changed "$WORK/page1.png" "$WORK/after_click.png" $TX $TY $TW $TH 0.002 ||
  fail "a click did not advance the page (see $WORK/after_click.png)"

wait_page page2
xdotool key Return
nap 1
shot after_enter
"$CHECK" changed "$WORK/page2.png" "$WORK/after_enter.png" $TX $TY $TW $TH 0.002 ||
  fail "Enter did not advance the page (see $WORK/after_enter.png)"
wait_page page3
xdotool mousemove $((WX + 95)) $((WY + BAR / 2)) click 1  # the bar's 設定(V)
nap 1
shot menu
"$CHECK" changed "$WORK/page3.png" "$WORK/menu.png" $((WX + 60)) $((WY + BAR)) 200 40 0.05 ||
  fail "a click on the bar's second title opened no menu (see $WORK/menu.png)"
xdotool key Escape
nap 1
shot menu_closed
"$CHECK" same "$WORK/page3.png" "$WORK/menu_closed.png" $((WX + 60)) $((WY + BAR)) 200 40 ||
  fail "Esc did not close the menu (see $WORK/menu_closed.png)"
xdotool mousemove $((WX + WW / 2)) $((WY + BAR + 300))
nap 0.5
xdotool click 1
nap 1
shot after_menu_click
"$CHECK" changed "$WORK/page3.png" "$WORK/after_menu_click.png" $TX $TY $TW $TH 0.002 ||
  fail "the first click after the menu closed by Esc did not advance the page (see $WORK/after_menu_click.png)"
alive || fail "the game ended"
echo "input test passed; screenshots in $WORK"
