#!/usr/bin/env bash
# Builds every libFuzzer target of fuzz/ with clang in build-fuzz/ and runs each for the given
# number of seconds; fails when any target finds a crash. Each target starts from the corpus
# kept in fuzz/corpus/<target> and from what earlier runs found (build-fuzz/corpus/<target>).
# The targets that keep finding new paths the longest run three times as long as the others.
# Usage: scripts/fuzz.sh <seconds>
#        scripts/fuzz.sh --minimise    merges what the runs found into fuzz/corpus/, minimised
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:?usage: scripts/fuzz.sh <seconds> | --minimise}
bash scripts/install-deps.sh

long_targets=" game_folder_fuzz save_image_fuzz picture_decode_fuzz message_text_fuzz "
long_factor=3

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DQUILL_FUZZ=ON -DQUILL_TESTS=OFF \
  -DQUILL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# Undefined behaviour stops a target like a crash, so that the run fails on it.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

if [ "$mode" = "--minimise" ]; then
  # The kept corpus becomes the smallest set of inputs that adds to what its named inputs (seeds
  # and the inputs of crashes once found, which all stay) cover, taken from it and from the
  # runs' finds; inputs beyond 64 KB are left out so that the repository stays small.
  hashed='.*/[0-9a-f]{40}'
  for name in "${targets[@]}"; do
    kept="fuzz/corpus/$name"
    found="$build/corpus/$name"
    [ -d "$found" ] || continue
    mkdir -p "$kept"
    merged=$(mktemp -d)
    others=$(mktemp -d)
    find "$kept" -type f -regextype posix-extended ! -regex "$hashed" -exec cp {} "$merged/" \;
    find "$kept" -type f -regextype posix-extended -regex "$hashed" -exec cp {} "$others/" \;
    "$build/fuzz/$name" -merge=1 -max_len=65536 -timeout=10 "$merged" "$others" "$found" \
      >"$build/$name-merge.log" 2>&1
    rm -rf "$kept" "$others"
    mkdir -p "$kept"
    cp "$merged"/* "$kept/"
    rm -rf "$merged"
    echo "$name: $(find "$kept" -type f | wc -l) inputs, $(du -sk --apparent-size "$kept" | cut -f1) KB"
  done
  exit 0
fi
seconds=$mode

# Every target runs at once, each on its own core, so the whole run takes about
# <seconds> x long_factor.
names=()
pids=()
for name in "${targets[@]}"; do
  target="$build/fuzz/$name"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  if [ -d "fuzz/corpus/$name" ]; then seeds=("fuzz/corpus/$name"); fi
  run=$seconds
  if [[ "$long_targets" == *" $name "* ]]; then run=$((seconds * long_factor)); fi
  echo "fuzzing $name for ${run}s"
  "$target" -max_total_time="$run" -timeout=10 -print_final_stats=0 \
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
