#!/bin/bash
# While the game waits with nothing to draw it uses at most 5 % of one core: CPU time over wall
# time over 10 s, under Xvfb with the SDL backend.
#   run_idle_cpu.sh EXE WORKDIR
set -euo pipefail
SMOKE_DIR=$(cd "$(dirname "$0")" && pwd)
. "$SMOKE_DIR/smoke_lib.sh"
in_x_server "$0" "$@"
rm -f "$WORK/game.log"
trap stop_game EXIT
LIMIT_PERCENT=5

# utime + stime of the process, in clock ticks.
cpu_ticks() {
  # The command name may hold spaces: the fields after it start behind the last ')'.
  local stat
  stat=$(cat "/proc/$GAME_PID/stat") || fail "the game ended"
  stat=${stat##*) }
  set -- $stat
  echo $((${12} + ${13}))
}

start_game "$EXE"
wait_window
# Click through the demo's pages (each waits with its animated icon) to where the script only
# waits.
for _ in 1 2 3; do
  sleep 4
  xdotool mousemove $((WX + WW / 2)) $((WY + WH / 2)) click 1
done
sleep 2
HZ=$(getconf CLK_TCK)
T0=$(date +%s%N)
C0=$(cpu_ticks)
sleep 10
C1=$(cpu_ticks)
T1=$(date +%s%N)
# Per mille of one core.
USED=$(((C1 - C0) * 1000000000 / HZ * 1000 / (T1 - T0)))
echo "idle CPU: $((USED / 10)).$((USED % 10)) % of one core over $(((T1 - T0) / 1000000)) ms"
[ "$USED" -le $((LIMIT_PERCENT * 10)) ] || fail "idle CPU above $LIMIT_PERCENT %"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
