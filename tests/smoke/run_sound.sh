#!/bin/bash
# Smoke test of the sound output of the real executable under Xvfb: SDL's disk audio driver
# writes what the mixer gives the device into a file, and the demo's first seconds (its music
# fading in) must put samples that are not silence there.
#   run_sound.sh EXE WORKDIR
set -euo pipefail
SMOKE_DIR=$(cd "$(dirname "$0")" && pwd)
. "$SMOKE_DIR/smoke_lib.sh"
in_x_server "$0" "$@"
rm -f "$WORK/audio.raw" "$WORK/game.log"
trap stop_game EXIT
(cd "$WORK" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" "$EXE") \
  >>"$WORK/game.log" 2>&1 &
GAME_PID=$!
wait_window
sleep 4
alive || fail "the game ended while it played"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
[ -s "$WORK/audio.raw" ] || fail "the disk driver wrote no samples (see $WORK/game.log)"
python3 - "$WORK/audio.raw" <<'PY' || fail "the sound output is silent"
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
loud = max((abs(s) for s in samples), default=0)
print(f"{len(samples) // 2} frames written, peak {loud}")
sys.exit(0 if loud > 500 else 1)
PY
echo "sound smoke test passed"
