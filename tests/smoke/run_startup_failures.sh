#!/bin/bash
# Smoke test of start-ups that cannot give a game: with fontconfig offering no font the box says
# why in text it can draw (the golden box), and after its OK the game ends with a failure status,
# standard error naming the font families and the package that provides one; with DISPLAY naming
# no server and no video driver chosen, the game ends at once with status 1 and says why.
#   run_startup_failures.sh EXE WORKDIR
set -euo pipefail
SMOKE_DIR=$(cd "$(dirname "$0")" && pwd)
. "$SMOKE_DIR/smoke_lib.sh"
in_x_server "$0" "$@"
rm -f "$WORK"/*.png "$WORK/game.log"
trap stop_game EXIT

# No font: a configuration that names no font folder.
cat >"$WORK/no-fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><cachedir>$WORK/fontconfig-cache</cachedir></fontconfig>
EOF
start_game "$EXE" FONTCONFIG_FILE="$WORK/no-fonts.conf"
wait_window
# The box stands in the middle of the window, which still has the size it was created with.
deadline=$((SECONDS + 20 * SLOWDOWN))
while :; do
  alive || fail "the game ended before its font box was answered"
  shot no_font
  "$SMOKE_DIR/screenshot_check.py" matches "$WORK/no_font.png" $((WX + 300)) $((WY + 277)) \
    "$SMOKE_DIR/golden/no_font_box.png" >"$WORK/no_font.txt" 2>&1 && break
  [ "$SECONDS" -lt "$deadline" ] ||
    fail "the font box was not the golden one: $(cat "$WORK/no_font.txt") (see $WORK/no_font.png)"
  sleep 0.3
done
xdotool key Return
for _ in $(tries 100); do
  alive || break
  sleep 0.1
done
alive && fail "the game without a font ran on after its box"
status=0
wait "$GAME_PID" || status=$?
[ "$status" -ne 0 ] || fail "the game without a font ended with status 0"
for named in "MS Gothic" IPAGothic fonts-ipafont-gothic; do
  grep -q "$named" "$WORK/game.log" ||
    fail "standard error did not name $named: $(cat "$WORK/game.log")"
done
echo "no font: the box told why, status $status, standard error named the fonts and the package"

# No display server where DISPLAY points, no driver chosen: no window shown off screen.
status=0
start=$SECONDS
out=$(env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:999 SDL_AUDIODRIVER=dummy \
  timeout $((20 * SLOWDOWN)) "$EXE" 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "with DISPLAY=:999 the game ended with status $status: $out"
[ $((SECONDS - start)) -le $((5 * SLOWDOWN)) ] || fail "with DISPLAY=:999 the game took $((SECONDS - start)) s to end"
grep -q 'no display to open the game window on (DISPLAY is ":999"' <<<"$out" ||
  fail "with DISPLAY=:999 the message was: $out"
echo "no display server: status 1 at once, told on standard error"
echo "start-up failures smoke test passed"
