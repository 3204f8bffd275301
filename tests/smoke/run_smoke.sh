#!/bin/bash
# Smoke test of the real executable under Xvfb with the SDL backend and the dummy audio driver:
# the window opens with its menu bar above a 1280x720 game area and its 128-pixel icon; Esc asks the exit question, No
# keeps the game, Esc in an open menu only closes the menu, a menu pick asks again and Yes ends the process with status 0; closing the
# window as a window manager does asks too and ends it with status 0.
#   run_smoke.sh EXE WORKDIR
set -euo pipefail
SMOKE_DIR=$(cd "$(dirname "$0")" && pwd)
. "$SMOKE_DIR/smoke_lib.sh"
in_x_server "$0" "$@"
rm -f "$WORK"/*.png "$WORK/game.log"
trap stop_game EXIT
CHECK="$SMOKE_DIR/screenshot_check.py"

settle() { nap 1; }

# The window and its geometry.
start_game "$EXE"
wait_window
settle
shot window
BAR=$("$CHECK" window "$WORK/window.png" "$WX" "$WY" "$WW" "$WH") ||
  fail "window geometry (see $WORK/window.png)"
echo "window ${WW}x${WH} at ${WX},${WY}; menu bar $BAR rows; game area ${WW}x$((WH - BAR))"
# The window manager is given the large icon, which it scales down for a title bar.
ICON=$(xprop -id "$WINDOW" _NET_WM_ICON | sed -n 1p)
[ "$ICON" = $'_NET_WM_ICON(CARDINAL) = \tIcon (128 x 128):' ] ||
  fail "the window's icon is not 128x128: $ICON"
# The middle of the game area, where the question appears.
MX=$((WX + WW / 2 - 80)) MY=$((WY + BAR + 720 / 2 - 25))

# Esc asks the exit question; Esc again answers No and the game goes on as it was.
xdotool key Escape
settle
shot question
"$CHECK" changed "$WORK/window.png" "$WORK/question.png" $MX $MY 160 50 0.3 ||
  fail "Esc did not show the exit question (see $WORK/question.png)"
alive || fail "the game ended while the question was open"
xdotool key Escape
settle
shot answered_no
"$CHECK" same "$WORK/window.png" "$WORK/answered_no.png" $MX $MY 160 50 ||
  fail "the question did not go away after No (see $WORK/answered_no.png)"
alive || fail "the game ended although the answer was No"

# Esc while a menu of the bar is open closes the menu and nothing else: no question.
xdotool mousemove $((WX + 24)) $((WY + BAR / 2)) click 1
settle
shot menu_for_esc
"$CHECK" changed "$WORK/window.png" "$WORK/menu_for_esc.png" "$WX" $((WY + BAR)) 120 $((BAR * 2)) 0.05 ||
  fail "clicking the menu bar opened no menu (see $WORK/menu_for_esc.png)"
xdotool key Escape
settle
shot menu_esc
"$CHECK" same "$WORK/window.png" "$WORK/menu_esc.png" $MX $MY 160 50 ||
  fail "Esc in an open menu reached the game and asked the exit question (see $WORK/menu_esc.png)"
"$CHECK" same "$WORK/window.png" "$WORK/menu_esc.png" "$WX" $((WY + BAR)) 120 $((BAR * 2)) ||
  fail "Esc did not close the open menu (see $WORK/menu_esc.png)"
alive || fail "the game ended after Esc in an open menu"

# The menu: Quit(F), then its item Exit(Q), asks the same question; Enter answers Yes.
xdotool mousemove $((WX + 24)) $((WY + BAR / 2)) click 1
settle
shot menu_open
"$CHECK" changed "$WORK/window.png" "$WORK/menu_open.png" "$WX" $((WY + BAR)) 120 $((BAR * 2)) 0.05 ||
  fail "clicking the menu bar opened no menu (see $WORK/menu_open.png)"
xdotool mousemove $((WX + 40)) $((WY + BAR + BAR / 2 + 4)) click 1
settle
shot menu_question
"$CHECK" changed "$WORK/window.png" "$WORK/menu_question.png" $MX $MY 160 50 0.3 ||
  fail "the menu's Exit did not show the exit question (see $WORK/menu_question.png)"
xdotool key Return
expect_exit_zero "after Yes to the exit question"

# The system close (what a window manager's close button sends) asks too; Yes ends the game.
start_game "$EXE"
wait_window
settle
shot window_again
"$SMOKE_DIR/close_window.py" "$WINDOW" || fail "could not send the close request"
settle
shot close_question
"$CHECK" changed "$WORK/window_again.png" "$WORK/close_question.png" $MX $MY 160 50 0.3 ||
  fail "closing the window did not ask the exit question (see $WORK/close_question.png)"
xdotool key Return
expect_exit_zero "after Yes to the question of the system close"
echo "smoke test passed; screenshots in $WORK"
