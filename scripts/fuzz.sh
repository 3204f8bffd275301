#!/usr/bin/env bash
# Builds every libFuzzer target of fuzz/ with clang in build-fuzz/ and runs each for the given
# number of seconds; fails when any target finds a crash.
# Usage: scripts/fuzz.sh <seconds>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh <seconds>}
bash scripts/install-deps.sh

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DQUILL_FUZZ=ON -DQUILL_TESTS=OFF \
  -DQUILL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# Undefined behaviour stops a target like a crash, so that the run fails on it.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Every target runs at once, each on its own core, so the whole run takes about <seconds>.
names=()
pids=()
for source in fuzz/*.cpp; do
  name=$(basename "$source" .cpp)
  target="$build/fuzz/$name"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  if [ -d "fuzz/corpus/$name" ]; then seeds=("fuzz/corpus/$name"); fi
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=0 \
    -artifact_prefix="$build/$name-" "$corpus" "${seeds[@]}" >"$build/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done

failed=()
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    name=${names[$i]}
    echo "  $name failed; see $build/$name.log"
    tail -n 30 "$build/$name.log"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz targets that failed: ${failed[*]}"
  exit 1
fi
echo "all fuzz targets ran clean"
