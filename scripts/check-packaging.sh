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

desktop=$usr/share/applications/quill.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
grep -q '^Name\[ja\]=' "$desktop" || fail "the desktop entry has no Japanese name"

metainfo=$usr/share/metainfo/org.quill.quill.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused $metainfo"
grep -q '<launchable type="desktop-id">quill.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch quill.desktop"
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
echo "packaging checks passed (version $version)"
