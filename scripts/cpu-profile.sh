#!/usr/bin/env bash
# What the whole program costs a player's machine, as a report: the demo started in a copy of
# its game folder, its processor time and resident memory read from /proc once a second.
#   scripts/cpu-profile.sh [BUILD_DIR] [SECONDS]
# The first run is in a real window under Xvfb: the opening (its dissolve), then the first page
# waiting with its animated icon. The second uses SDL's dummy video driver, as the memory figure
# is taken, and reports the resident memory at the end with its parts (heap, other anonymous
# memory, mapped files, the libraries and the largest mappings; docs/memory.md accounts for them). SDL's dummy audio driver in both. Prints a table per run, then a summary.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath "${1:-build}")
SECONDS_TO_RUN=${2:-60}
EXE="$BUILD/game/quill"
[ -x "$EXE" ] || { echo "no game in $BUILD/game: build first" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
HZ=$(getconf CLK_TCK)

# The biggest parts of a process's resident memory, from /proc/PID/smaps (docs/memory.md says
# what each holds): the heap's anonymous memory, the libraries' written pages, the library text
# shared with other processes, and the largest mappings.
memory_parts() {
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / { name = $6 == "" ? "[anonymous]" : $6 }
    /^Rss:/ { rss[name] += $2 }
    /^Anonymous:/ { if (name ~ /\.so/) libWritten += $2 }
    /^Shared_Clean:/ { if (name ~ /\.so/) libShared += $2 }
    END {
      printf "  heap and other anonymous memory %.1f MB, libraries %.1f MB (%.1f MB of it shared" \
        " with other processes, %.1f MB written), %d libraries\n", \
        (rss["[anonymous]"] + rss["[heap]"]) / 1024, libs() / 1024, libShared / 1024, \
        libWritten / 1024, nlibs
      n = 0
      for (k in rss) order[++n] = k
      for (i = 1; i <= n; ++i)
        for (j = i + 1; j <= n; ++j)
          if (rss[order[j]] > rss[order[i]]) { t = order[i]; order[i] = order[j]; order[j] = t }
      printf "  largest:"
      for (i = 1; i <= n && i <= 8; ++i) {
        k = order[i]; sub(/.*\//, "", k)
        printf "%s %s %.1f MB", (i > 1 ? "," : ""), k, rss[order[i]] / 1024
      }
      printf "\n"
    }
    function libs(   k, sum) {
      for (k in rss) if (k ~ /\.so/) { sum += rss[k]; ++nlibs }
      return sum
    }' "/proc/$1/smaps"
}

# Runs the game for SECONDS_TO_RUN seconds with the environment given; prints its table.
profile() {
  local name=$1
  shift
  rm -rf "$WORK/game"
  mkdir -p "$WORK/game"
  find "$(dirname "$EXE")" -maxdepth 1 -type f ! -name 'save*' ! -name 'Qsave*' ! -name 'gsave*' \
    -exec cp {} "$WORK/game/" \;
  (cd "$WORK/game" && exec env SDL_AUDIODRIVER=dummy "$@" ./quill) >"$WORK/$name.log" 2>&1 &
  local pid=$!
  local last total=0 t0 now stat ticks rss
  sleep 0.2
  t0=$(date +%s%N)
  last=0
  echo "== $name: second, % of one core in it, resident MB"
  for s in $(seq "$SECONDS_TO_RUN"); do
    sleep 1
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || { echo "the game ended"; return 1; }
    stat=${stat##*) }
    # shellcheck disable=SC2086
    set -- $stat
    ticks=$((${12} + ${13}))
    rss=$(awk '/^VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status")
    printf '%4d %6d.%d %6d\n' "$s" $(((ticks - last) * 100 / HZ)) $(((ticks - last) * 1000 / HZ % 10)) "$rss"
    last=$ticks
  done
  now=$(date +%s%N)
  total=$((last * 1000000000 / HZ * 1000 / (now - t0)))
  echo "$name: $((total / 10)).$((total % 10)) % of one core over ${SECONDS_TO_RUN} s," \
    "$(awk '/^VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status") MB resident" \
    "($(awk '/^RssAnon/ {a = int($2 / 1024)} /^RssFile/ {f = int($2 / 1024)} END {print a " MB anonymous, " f " MB of mapped files"}' "/proc/$pid/status")," \
    "$(ls "/proc/$pid/task" | wc -l) threads)" | tee -a "$WORK/summary"
  memory_parts "$pid" | tee -a "$WORK/summary"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1600x900x24" bash -c "$(declare -f profile memory_parts); $(declare -p EXE WORK HZ SECONDS_TO_RUN); profile window"
else
  echo "no xvfb-run: the window run is left out"
fi
profile dummy-video SDL_VIDEODRIVER=dummy
echo "== summary"
cat "$WORK/summary"
