#!/bin/bash
# The quick slots in the real window under Xvfb: at the demo's resting place the quick-save
# button saves and shows its notice for a moment, and the quick-load button asks before it loads
# (No keeps the game). A quick slot grown by 64 MB is then refused at once when the player says
# yes: a box says the slot cannot be loaded, standard error keeps the line, and the game goes on.
#   run_quick_slots.sh EXE WORKDIR
set -euo pipefail
SMOKE_DIR=$(cd "$(dirname "$0")" && pwd)
. "$SMOKE_DIR/smoke_lib.sh"
in_x_server "$0" "$@"
rm -rf "$WORK"/*.png "$WORK"/*.txt "$WORK/game.log" "$WORK/game"
trap stop_game EXIT
CHECK="$SMOKE_DIR/screenshot_check.py"

# A game folder of its own: the quick slots are written beside the executable.
GAME="$WORK/game"
copy_game "$GAME"
start_game "$GAME/quill"
wait_window
nap 1
shot window
BAR=$("$CHECK" window "$WORK/window.png" "$WX" "$WY" "$WW" "$WH") || fail "window geometry"
# The middle of the game area, where the boxes are drawn, and the top-right buttons with the
# quick save's notice beside them.
MX=$((WX + 320)) MY=$((WY + BAR + 200)) MW=640 MH=320
NX=$((WX + 640)) NY=$((WY + BAR)) NW=640 NH=260

# Waits up to 10 s until shot $1 differs from shot $2 in the rectangle $3..$6 (a fraction $7).
wait_change() {
  for _ in $(tries 50); do
    shot "$1"
    "$CHECK" changed "$WORK/$2.png" "$WORK/$1.png" "$3" "$4" "$5" "$6" "$7" >/dev/null 2>&1 &&
      return 0
    alive || fail "the game ended before $1"
    sleep 0.2
  done
  fail "nothing showed for $1 (see $WORK/$1.png)"
}

walk_to_rest
xdotool mousemove $(at 1160 44) click 1  # quick save
wait_change notice rest $NX $NY $NW $NH 0.01
sleep 0.5
shot notice_shown  # the notice as it stands, once it came in
for _ in $(tries 50); do
  [ -s "$GAME/Qsave00.dat" ] && break
  sleep 0.2
done
[ -s "$GAME/Qsave00.dat" ] || fail "the quick save wrote no Qsave00.dat"
xdotool mousemove $(at 640 300)
wait_screen rest

xdotool mousemove $(at 1160 100) click 1  # quick load: the question
wait_change question rest $MX $MY $MW $MH 0.02
xdotool key Escape  # no: the game as it was
wait_screen rest

head -c 64M /dev/zero >>"$GAME/Qsave00.dat"
LINES_BEFORE=$(wc -l <"$WORK/game.log")
xdotool mousemove $(at 1160 100) click 1
wait_change question_again rest $MX $MY $MW $MH 0.02
START=$(date +%s%N)
xdotool key Return  # yes: the slot is refused
wait_change refused question_again $MX $MY $MW $MH 0.01
MS=$((($(date +%s%N) - START) / 1000000))
[ "$MS" -lt $((3000 * SLOWDOWN)) ] || fail "the refusal took $MS ms"
for _ in $(tries 25); do
  [ "$(tail -n +$((LINES_BEFORE + 1)) "$WORK/game.log" | grep -c .)" -gt 0 ] && break
  sleep 0.2
done
REFUSAL=$(tail -n +$((LINES_BEFORE + 1)) "$WORK/game.log")
[ -n "$REFUSAL" ] || fail "standard error holds no line of the refusal"
echo "refused in $MS ms; standard error: $REFUSAL"
xdotool key Return
wait_screen rest
alive || fail "the game ended after the refusal"
echo "quick slots test passed; screenshots in $WORK"
