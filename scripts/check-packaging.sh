#!/usr/bin/env bash
# Checks what a distribution takes from an install: the desktop entry (desktop-file-validate),
# the AppStream metainfo (appstreamcli validate, and its licence and developer), the licence
# file, the manual page (rendered without a warning), the icons at their sizes, and one version
# everywhere.
#   check-packaging.sh BUILD_DIR
# Everything it writes goes into a folder of its own under $TMPDIR, removed when it ends.
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$(realpath "$1")
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quill-packaging.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Staged as a package build stages it.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"
usr=$work/stage/usr

metainfo=$usr/share/metainfo/org.quill.quill.metainfo.xml
# AppStream ties the two by name: the desktop entry is named after the metainfo's id.
id=$(python3 -c 'import sys, xml.etree.ElementTree as ET; print(ET.parse(sys.argv[1]).getroot().findtext("id"))' "$metainfo")
desktop=$usr/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no desktop entry named after the metainfo's id $id: $(ls "$usr/share/applications")"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
grep -q '^Name\[ja\]=' "$desktop" || fail "the desktop entry has no Japanese name"

appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused $metainfo"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
# The licence, and who makes the program, as software centres show them.
python3 - "$metainfo" <<'EOF_PY' || fail "the metainfo's licence or developer is wrong"
import sys
import xml.etree.ElementTree as ET

c = ET.parse(sys.argv[1]).getroot()
problems = []
if c.findtext("project_license") != "MIT":
    problems.append("project_license is not MIT")
developer = c.find("developer")
if developer is None or not developer.get("id") or not (developer.findtext("name") or "").strip():
    problems.append("no developer with an id and a name")
for p in problems:
    print(p, file=sys.stderr)
sys.exit(1 if problems else 0)
EOF_PY

licence=$usr/share/doc/quill/LICENSE
cmp -s "$licence" "$source/LICENSE" || fail "$licence is missing or not the source's LICENSE"

page=$usr/share/man/man6/quill.6
groff -man -Tutf8 -ww -z "$page" 2>"$work/man-warnings.txt"
[ ! -s "$work/man-warnings.txt" ] || fail "the manual page renders with warnings: $(cat "$work/man-warnings.txt")"
MANWIDTH=80 man -l "$page" >"$work/quill.6.txt" 2>&1 || fail "man cannot show $page"
grep -q 'quill - play a visual-novel game' "$work/quill.6.txt" || fail "the manual page has no NAME line"
# Every key the game reacts to, in KEYS.
sed -n '/^KEYS/,/^[A-Z]/p' "$work/quill.6.txt" >"$work/keys.txt"
for key in "Left click" Enter Space "Right click" Delete "Wheel towards you" "Wheel away from you" \
  "Page Up" "Page Down" Ctrl Shift End Home "1 to 9, 0" Alt Esc Tab Alt+Enter; do
  grep -q -- "$key" "$work/keys.txt" || fail "the manual page's KEYS does not name $key"
done

for size in 16 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/quill.png
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
done

version=$("$usr/libexec/quill/quill" --version | sed 's/^quill //')
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
grep -q "\"quill $version\"" "$page" || fail "the manual page's version is not $version"
# A distribution's build leaves the tests and benchmarks out.
cmake -S "$source" -B "$work/no-tests" -G Ninja -DBUILD_TESTING=OFF >"$work/no-tests.log"
if cmake --build "$work/no-tests" --target help | grep -Eq 'quill_tests|quill_bench'; then
  fail "BUILD_TESTING=OFF still builds the tests"
fi
# Without Dear ImGui's SDL backends (an image without the package's documentation) the configure
# stops and says where they come from and how to point at them.
if cmake -S "$source" -B "$work/no-backends" -G Ninja -DBUILD_TESTING=OFF \
  -DIMGUI_BACKEND_DIR="$work/no-backends/none" >"$work/no-backends.log" 2>&1; then
  fail "the configure went on without ImGui's SDL backends"
fi
for named in libimgui-dev IMGUI_BACKEND_DIR imgui_impl_sdl.cpp; do
  tr -s ' \n' ' ' <"$work/no-backends.log" | grep -q -- "$named" ||
    fail "the configure error without the backends does not name $named: $(cat "$work/no-backends.log")"
done
echo "packaging checks passed (version $version)"
