#!/bin/bash
# Smoke test of the sound output of the real executable under Xvfb: SDL's disk audio driver
# writes what the mixer gives the device into a file while the demo's first page waits, and
# opening_sound_check.py finds there the music lowered under the first page's voice, its fade
# back once the voice has ended, and its level alone.
#   run_sound.sh EXE WORKDIR
set -euo pipefail
SMOKE_DIR=$(cd "$(dirname "$0")" && pwd)
. "$SMOKE_DIR/smoke_lib.sh"
in_x_server "$0" "$@"
rm -rf "$WORK/audio.raw" "$WORK/game.log" "$WORK/game"
trap stop_game EXIT
# A game folder of its own, with no global save: the volumes are the defaults.
GAME="$WORK/game"
copy_game "$GAME"
start_game "$GAME/quill" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw"
wait_window
wait_sound "$WORK/audio.raw" 0 8
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
[ -s "$WORK/audio.raw" ] || fail "the disk driver wrote no samples (see $WORK/game.log)"
python3 "$SMOKE_DIR/opening_sound_check.py" "$WORK/audio.raw" ||
  fail "the sound output is not what the opening plays (see $WORK/audio.raw)"
echo "sound smoke test passed"
