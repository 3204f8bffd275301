#!/usr/bin/env bash
# The layers of src/: prints which folder includes which (with the number of include lines) and
# fails when an include goes against the layer order below, when the folders form a cycle, when a
# subsystem file includes the executive's header, or when a file grows over 500 lines without a
# first line that says why it is kept whole ("// Hot path ...").
# The executive's own files (its header and bodies, every main_executive_*.cpp, the opcode table)
# and the shell sit on top of every folder; they are left out of the graph.
# Usage: scripts/layers.sh   (from anywhere; exit 1 on a failure)
set -euo pipefail
cd "$(dirname "$0")/../src"

# Bottom to top; a file may include its own folder and the folders before it. docs/architecture.md
# says what each one holds.
order=(platform resources script base archive animation graphics text sound save dialogs commands
       shell)
# Subsystem files that still include the executive's header while their lanes take it out.
known_executive_includes=()
# Files over the line limit that their owners are splitting now.
known_long_files=()
max_lines=500

is_executive_file() {
  case "$1" in
    script/main_executive*.h | script/main_executive*.cpp | */main_executive_*.cpp | \
      script/opcode_table.* | shell/* | main.cpp) return 0 ;;
  esac
  return 1
}

declare -A rank=()
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
in_list() {
  local item=$1
  shift
  local x
  for x in "$@"; do [ "$x" = "$item" ] && return 0; done
  return 1
}

failures=()
fail() { failures+=("$*"); }

declare -A edges=()
known_seen=()
mapfile -t sources < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
for f in "${sources[@]}"; do
  folder=${f%%/*}
  [ "$folder" = "$f" ] && folder=shell  # src/main.cpp
  if [ -z "${rank[$folder]+set}" ]; then
    fail "$f: folder $folder/ has no place in the layer order (scripts/layers.sh)"
    continue
  fi
  lines=$(wc -l <"$f")
  if [ "$lines" -gt "$max_lines" ] && ! head -n 1 "$f" | grep -q '^// Hot path'; then
    if in_list "$f" "${known_long_files[@]}"; then
      known_seen+=("$f")
    else
      fail "$f: $lines lines, over $max_lines; split it into files with one job each, or say" \
        "on its first line why a hot path keeps it whole (// Hot path ...)"
    fi
  fi
  is_executive_file "$f" && continue
  while IFS=: read -r line target; do
    to=${target%%/*}
    # Only engine headers count; generated ones (quill/) and libraries are not folders of src/.
    if [ "$to" = "$target" ] || [ ! -d "$to" ]; then
      continue
    fi
    if [ "$to" != shell ] && is_executive_file "$target"; then
      if in_list "$f" "${known_executive_includes[@]}"; then
        known_seen+=("$f")
      else
        fail "$f:$line: includes the executive's header $target; only the executive's own files may"
      fi
      continue
    fi
    [ "$to" = "$folder" ] && continue
    edges["$folder $to"]=$((${edges["$folder $to"]:-0} + 1))
    if [ -z "${rank[$to]+set}" ] || [ "${rank[$to]}" -gt "${rank[$folder]}" ]; then
      fail "$f:$line: $folder/ includes $target, which is above it"
    fi
  done < <(grep -n '^#include "' "$f" | sed 's/^\([0-9]*\):#include "\([^"]*\)".*/\1:\2/')
done

echo "Layers, bottom to top: ${order[*]}"
echo "Folder includes (include lines; the executive's own files and the shell left out):"
for from in "${order[@]}"; do
  for to in "${order[@]}"; do
    n=${edges["$from $to"]:-}
    if [ -n "$n" ]; then printf '  %-10s -> %-10s %4d\n' "$from" "$to" "$n"; fi
  done
done

# An include against the order is reported above; a cycle among the folders is named as such.
if ! loops=$(for e in "${!edges[@]}"; do echo "$e"; done | tsort 2>&1 >/dev/null); then
  # tsort names the folders of each loop it finds, one a line, after a heading line.
  first=$(echo "$loops" | awk '/contains a loop/ { n++; next } n == 1 { printf "%s -> ", $2 }')
  fail "the folders include each other in a cycle: ${first}..."
fi

# The lists of known exceptions shrink to nothing; say what is left in them.
for f in "${known_executive_includes[@]}" "${known_long_files[@]}"; do
  if in_list "$f" "${known_seen[@]}"; then
    echo "layers: known, being mended: $f"
  else
    echo "layers: $f is mended; take it off its list in scripts/layers.sh"
  fi
done

if [ "${#failures[@]}" -gt 0 ]; then
  printf 'layers: %s\n' "${failures[@]}" >&2
  echo "layers: ${#failures[@]} failure(s)" >&2
  exit 1
fi
echo "layers: every include points down the layers"
