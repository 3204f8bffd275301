#!/bin/bash
# The processor time the game takes under Xvfb with the SDL backend, from /proc over 20 s each:
# a page waiting for a click with its animated icon at most 1 % of one core, a long text typed at
# 50 ms a character (set in the settings) at most 3 %. Each fails
# only above its figure with a margin for a busy machine.
#   run_idle_cpu.sh EXE WORKDIR KIT
set -euo pipefail
SMOKE_DIR=$(cd "$(dirname "$0")" && pwd)
. "$SMOKE_DIR/smoke_lib.sh"
in_x_server "$0" "$@"
KIT=$(realpath "$3")
rm -rf "$WORK/game.log" "$WORK/game" "$WORK/source"
trap stop_game EXIT
MEASURE_S=20
# Per mille of one core: the figures, and what fails (a sanitizer's build spends more on the same
# work).
WAITING_FIGURE=10
WAITING_LIMIT=$((15 * SLOWDOWN))
TYPING_FIGURE=30
TYPING_LIMIT=$((40 * SLOWDOWN))

# utime + stime of the process, in clock ticks.
cpu_ticks() {
  # The command name may hold spaces: the fields after it start behind the last ')'.
  local stat
  stat=$(cat "/proc/$GAME_PID/stat") || fail "the game ended"
  stat=${stat##*) }
  set -- $stat
  echo $((${12} + ${13}))
}

# Measures the game over MEASURE_S seconds: USED, per mille of one core. $1 names it.
measure() {
  local hz t0 t1 c0 c1
  hz=$(getconf CLK_TCK)
  t0=$(date +%s%N)
  c0=$(cpu_ticks)
  sleep "$MEASURE_S"
  c1=$(cpu_ticks)
  t1=$(date +%s%N)
  USED=$(((c1 - c0) * 1000000000 / hz * 1000 / (t1 - t0)))
  echo "$1: $((USED / 10)).$((USED % 10)) % of one core over $(((t1 - t0) / 1000000)) ms"
}

# A waiting page of the demo: its first page, typed at once, waits with its animated icon.
start_game "$EXE"
wait_window
nap 4
measure "waiting page"
[ "$USED" -le "$WAITING_LIMIT" ] ||
  fail "a waiting page takes above $((WAITING_FIGURE / 10)) % of one core"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true

# The demo with a script of its own: one short page, then forty lines of kana without
# punctuation (no pause after a stop), cleared each three lines, so that typing goes on for
# longer than the measure.
mkdir -p "$WORK/game" "$WORK/source"
find "$(dirname "$EXE")" -maxdepth 1 -type f ! -name 'save*' ! -name 'Qsave*' ! -name 'gsave*' \
  -exec cp {} "$WORK/game/" \;
cp -r "$SMOKE_DIR/../../demo/." "$WORK/source/"
{
  # The demo's scene, its music and its message window.
  sed -n '1,/^MsgWindowShow/{/^AnimationControl\|^BgmCrossFade\|^MsgWindowShow/p}' \
    "$SMOKE_DIR/../../demo/scenario/start.txt"
  echo "> はじめ"
  echo "PageWait"
  for _ in $(seq 14); do
    for _ in 1 2 3; do
      echo "> あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"
    done
    echo "ClearMessage"
  done
  echo "PageWait"
} >"$WORK/source/scenario/start.txt"
"$KIT" build "$WORK/source" "$WORK/game" >/dev/null || fail "the typing game did not build"
EXE="$WORK/game/quill"
start_game "$EXE"
wait_window
nap 2
# The settings: from the tabs past OK and Cancel to the speed bar, 50 steps to 50 ms; OK; a
# click goes on to the long text. The dialog takes a key a frame: the keys go at a pace.
xdotool key Tab
nap 1
for _ in 1 2 3; do
  xdotool key Tab
  nap 0.3
done
xdotool key --delay $((100 * SLOWDOWN)) $(printf 'Left %.0s' $(seq 50))
nap 0.5
shot settings
xdotool key Return
nap 1
xdotool mousemove $((WX + WW / 2)) $((WY + WH / 2)) click 1
# The typing takes a few seconds of the game's own time, however slow the build: the measure
# begins while it goes on.
sleep 1
shot typing_start
measure "typing at 50 ms"
shot typing_end
# The text went on typing while it was measured.
"$SMOKE_DIR/screenshot_check.py" changed "$WORK/typing_start.png" "$WORK/typing_end.png" \
  "$WX" "$WY" "$WW" "$WH" 0.002 || fail "the text was not typed while it was measured"
[ "$USED" -le "$TYPING_LIMIT" ] ||
  fail "typing takes above $((TYPING_FIGURE / 10)) % of one core"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
