#!/bin/bash
# Smoke test of the installed program: `cmake --install` into a prefix lays out the command, the
# executable under libexec and every file of the game folder under share/games/quill; the
# install, moved to another prefix, still finds its game, refuses an unknown option, and saves
# under $XDG_DATA_HOME rather than into its own folder.
#   run_install.sh BUILD_DIR WORKDIR
set -euo pipefail
SMOKE_DIR=$(cd "$(dirname "$0")" && pwd)
. "$SMOKE_DIR/smoke_lib.sh"
in_x_server "$0" "$@"
BUILD=$EXE
rm -rf "$WORK/first" "$WORK/moved" "$WORK/data" "$WORK/game.log"
trap stop_game EXIT

cmake --install "$BUILD" --prefix "$WORK/first" >"$WORK/install.log"
# The demo's files, as the build's game folder holds them (its executable and saves aside).
expected=$(cd "$BUILD/game" && ls | grep -Ev '^(quill|quill\.lock|g?save.*|Qsave.*)$')
echo "$expected" | grep -qx opening.mpg || fail "the build's game folder has no movie"
echo "$expected" | grep -qx theme.ogg || fail "the build's game folder has no music"
installed=$(cd "$WORK/first/share/games/quill" && ls)
[ "$installed" = "$expected" ] ||
  fail "share/games/quill holds $(echo $installed), not $(echo $expected)"
[ -x "$WORK/first/libexec/quill/quill" ] || fail "no executable under libexec/quill"
[ "$(readlink "$WORK/first/bin/quill")" = ../libexec/quill/quill ] ||
  fail "bin/quill points to $(readlink "$WORK/first/bin/quill")"

mv "$WORK/first" "$WORK/moved"
QUILL="$WORK/moved/bin/quill"
"$QUILL" --version | grep -qx "quill [0-9.]*" || fail "--version printed no version"
status=0
"$QUILL" --bogus 2>"$WORK/bogus.txt" || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status, not 2"
grep -q -- "--bogus" "$WORK/bogus.txt" || fail "an unknown option was not named: $(cat "$WORK/bogus.txt")"

# The moved install plays its game and saves under the user's data folder.
start_game "$QUILL" XDG_DATA_HOME="$WORK/data"
wait_window
nap 1
kill -TERM "$GAME_PID"
expect_exit_zero "the moved install"
[ -s "$WORK/data/quill/games/quill/gsave00.dat" ] ||
  fail "no global save under \$XDG_DATA_HOME/quill/games/quill: $(cat "$WORK/game.log")"
if ls "$WORK/moved/share/games/quill" | grep -q save; then
  fail "the install saved into its own folder"
fi
echo "install smoke test passed"
