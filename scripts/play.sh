#!/usr/bin/env bash
# Installs what is missing, builds the engine and the demo, and starts the game.
# Usage: scripts/play.sh [start-script number]
# QUILL_JOBS: how many build jobs run at once (all cores when unset).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "${QUILL_JOBS:-$(nproc)}" --target quill demo
exec build/game/quill "$@"
