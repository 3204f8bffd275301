#!/usr/bin/env bash
# Checks what a distribution takes from an install: the desktop entry (desktop-file-validate),
# the AppStream metainfo (appstreamcli validate), the manual page (rendered without a warning),
# the icons at their sizes, and one version everywhere.
#   check-packaging.sh BUILD_DIR WORKDIR
set -euo pipefail
build=$(realpath "$1")
work=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
rm -rf "$work/stage"
mkdir -p "$work"
# Staged as a package build stages it.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log"
usr=$work/stage/usr

desktop=$usr/share/applications/quill.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
grep -q '^Name\[ja\]=' "$desktop" || fail "the desktop entry has no Japanese name"

metainfo=$usr/share/metainfo/org.quill.quill.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused $metainfo"
grep -q '<launchable type="desktop-id">quill.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch quill.desktop"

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
source=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$source" -B "$work/no-tests" -G Ninja -DBUILD_TESTING=OFF >"$work/no-tests.log"
if cmake --build "$work/no-tests" --target help | grep -Eq 'quill_tests|quill_bench'; then
  fail "BUILD_TESTING=OFF still builds the tests"
fi
echo "packaging checks passed (version $version)"
