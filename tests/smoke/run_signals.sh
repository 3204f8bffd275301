#!/bin/bash
# Smoke test of how the real executable ends outside the game's own close: --help and --version
# print and exit; with no display it stops at once with a message; SIGTERM, SIGHUP and SIGINT end
# it as a close does without the question (also while the question is open), with status 0 and
# the global save written; with a global save that cannot be written, SIGTERM still ends it, the
# failure told on standard error.
#   run_signals.sh EXE WORKDIR
set -euo pipefail
SMOKE_DIR=$(cd "$(dirname "$0")" && pwd)
. "$SMOKE_DIR/smoke_lib.sh"
in_x_server "$0" "$@"
rm -f "$WORK/game.log"
trap stop_game EXIT
GSAVE="$(dirname "$EXE")/gsave00.dat"

"$EXE" --help | grep -q "^Usage: quill" || fail "--help printed no usage"
"$EXE" --version | grep -q "^quill [0-9]" || fail "--version printed no version"

status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout $((10 * SLOWDOWN)) "$EXE" 2>&1) || status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "without a display the game ran on (status $status)"
echo "$out" | grep -q "no display" || fail "without a display the message was: $out"

for sig in TERM HUP INT; do
  rm -f "$GSAVE"
  start_game "$EXE"
  wait_window
  nap 1
  if [ "$sig" = HUP ]; then
    # While the exit question is open, too.
    xdotool key Escape
    nap 1
  fi
  kill -"$sig" "$GAME_PID"
  expect_exit_zero "after SIG$sig"
  [ -s "$GSAVE" ] || fail "SIG$sig ended the game without writing $GSAVE"
  echo "SIG$sig: ended with status 0, global save written"
done
# A global save that cannot be written (a folder in its place): the end waits for no answer. The
# game runs from a copy of its folder, so that no other test meets the folder.
COPY="$WORK/unwritable"
rm -rf "$COPY"
mkdir -p "$COPY"
cp "$(dirname "$EXE")"/d*.dat "$COPY/"
cp "$EXE" "$COPY/quill"
mkdir -p "$COPY/gsave00.dat/in-the-way"
: >"$WORK/game.log"
start_game "$COPY/quill"
wait_window
nap 1
# A write during play may have shown its warning; the signal ends the game under it too.
kill -TERM "$GAME_PID"
expect_exit_zero "SIGTERM with a global save that cannot be written"
grep -q "cannot write the global save $COPY/gsave00.dat" "$WORK/game.log" ||
  fail "the failed write at the end was not told on standard error: $(cat "$WORK/game.log")"
echo "SIGTERM with an unwritable global save: ended with status 0, failure told"
echo "signals smoke test passed"
