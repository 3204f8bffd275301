#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
# Usage: scripts/test.sh [--sanitize | --tsan | --tsan-threads]
#   --sanitize: AddressSanitizer + UBSan, in build-asan/
#   --tsan: ThreadSanitizer over the whole suite, the smoke tests too, in build-tsan/ (a quarter of
#           an hour and more: every limit of time grows eightfold)
#   --tsan-threads: ThreadSanitizer over the tests of the threaded code only (sound streams, row
#           workers, the global save's background write and the save folder's locks), as CI runs
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

build=build
# Warnings stop the build in CI and for developers who ask (QUILL_WERROR=ON), never otherwise.
args=(-DQUILL_WERROR="${QUILL_WERROR:-OFF}")
ctest_args=()
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  args+=(-DQUILL_SANITIZE=ON -DQUILL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  # The real-window smoke tests measure the shipped build; they run in the plain one, and one of
  # them runs here too (below).
  ctest_args=(-LE smoke)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0
  export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
elif [ "${1:-}" = "--tsan" ] || [ "${1:-}" = "--tsan-threads" ]; then
  build=build-tsan
  args=(-DQUILL_TSAN=ON -DQUILL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  if [ "$1" = "--tsan-threads" ]; then
    # The stream channels' workers, the sound commands that drive them, the row workers, the
    # global save written beside the game and the locks of the save folder.
    ctest_args=(-R "StreamTest|SoundCommands|RowWorkers|GlobalSave|QuickSave|FolderHold")
  fi
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
fi
# QUILL_JOBS: how many build and test jobs run at once (all cores when unset).
jobs=${QUILL_JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja "${args[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" "${ctest_args[@]}"
if [ "$build" = build-asan ]; then
  # The window opened, asked and closed in the real window under the sanitizers, leaks checked
  # at its exit. SDL's software renderer keeps Mesa out of the process: llvmpipe allocates while
  # it holds the unwinder's lock (registering the frames of the code it compiles), and the full
  # malloc stacks that the suppressions need unwind under that lock, so the game would hang at
  # its first frame.
  SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
    ctest --test-dir "$build" --output-on-failure -R '^smoke\.window$'
fi
