#!/bin/bash
# The demo played through in the real window under Xvfb as a player does, with xdotool, and
# SDL's disk audio driver writing what the mixer plays into a file. Each step waits until the
# window shows its golden picture (tests/smoke/golden/demo_*.png, within a small tolerance): the
# pages typed, a click and Enter going on, the movie, the right-click menu and back to the page as
# it was, a popup choice, the resting place's save screen saving a slot with the keyboard,
# showing its thumbnail and asking before it overwrites it, a choice list, full screen and back
# with Alt+Enter, the load screen bringing the resting place back, the quick-save button under
# the mouse and pressed. A second start in the same folder opens the settings and cancels them,
# loads the quick save through the right-click menu's load screen with the keyboard (the game as
# it was saved, with the music playing again) and plays on to the other ending.
#   run_demo_window.sh EXE WORKDIR
# With QUILL_UPDATE_GOLDENS=1 it writes the golden pictures the screens no longer match instead
# of failing (look at each before committing it).
set -euo pipefail
SMOKE_DIR=$(cd "$(dirname "$0")" && pwd)
. "$SMOKE_DIR/smoke_lib.sh"
in_x_server "$0" "$@"
rm -rf "$WORK"/*.png "$WORK"/*.txt "$WORK/game.log" "$WORK"/audio*.raw "$WORK/game"
trap stop_game EXIT
CHECK="$SMOKE_DIR/screenshot_check.py"
GOLDEN="$SMOKE_DIR/golden"
STEP_TIMEOUT=$((30 * SLOWDOWN))
WRITTEN=

# A game folder of its own: the saves and the global save are written beside the executable.
GAME="$WORK/game"
copy_game "$GAME"

# Starts the game of $GAME with its sound going to $WORK/$1 and waits for its window.
start_demo() {
  AUDIO="$WORK/$1"
  start_game "$GAME/quill" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$AUDIO"
  wait_window
}

# Waits until the window shows the golden picture demo_$1.png; the rectangles after it (x,y,w,h
# in the window) are left out of the comparison.
expect_screen() {
  local name=$1
  shift
  local golden="$GOLDEN/demo_$name.png"
  # A picture seen again later in the run is compared with the one written at its first sight.
  if [ -n "${QUILL_UPDATE_GOLDENS:-}" ] && [[ " $WRITTEN " != *" $name "* ]]; then
    WRITTEN="$WRITTEN $name"
    nap 5
    shot "$name"
    # A golden the screen still matches stays as it is.
    if [ -f "$golden" ] && "$CHECK" matches "$WORK/$name.png" "$WX" "$WY" "$golden" "$@" \
      >/dev/null 2>&1; then
      echo "kept $golden"
    else
      "$CHECK" crop "$WORK/$name.png" "$WX" "$WY" "$WW" "$WH" "$golden"
      echo "wrote $golden"
    fi
    return 0
  fi
  wait_screen "$name" "$@"
  echo "$name: $(cat "$WORK/$name.txt")"
}

# Waits until the window is $1 (x y w h).
expect_geometry() {
  local deadline=$((SECONDS + STEP_TIMEOUT))
  while :; do
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    [ "$X $Y $WIDTH $HEIGHT" = "$1" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "the window is ${WIDTH}x${HEIGHT} at $X,$Y, want $1"
    sleep 0.3
  done
}

# Once $2 seconds of sound are recorded past byte $1 of $AUDIO, the $3 music must play alone at its
# level at the end of them ($4 tells when).
expect_music() {
  wait_sound "$AUDIO" "$1" "$2"
  python3 "$SMOKE_DIR/music_check.py" "$AUDIO" "$1" "$3" ||
    fail "the $3 music does not play alone at its level ($4)"
}

# The game asks before it ends; Enter answers yes.
quit_demo() {
  xdotool key Escape
  nap 1
  xdotool key Return
  expect_exit_zero "$1"
}

SECONDS=0
start_demo audio1.raw
nap 1
shot window
BAR=$("$CHECK" window "$WORK/window.png" "$WX" "$WY" "$WW" "$WH") || fail "window geometry"
SAVED_GEOMETRY="$WX $WY $WW $WH"
# The buttons at the top right of the resting place and of the end.
QUICK_SAVE=$(at 1160 44) SAVE=$(at 1160 156) LOAD=$(at 1160 212) GO_ON=$(at 1160 268)
AWAY=$(at 640 300)
# The time stamp of a slot's row on the save and load screens is the time of the save.
STAMP=560,110,260,40
# While the save and load screens are open the mouse rests on the button that opened them, and
# whether the button lit up before the screen opened depends on timing: the buttons are not
# compared there.
BUTTONS=1055,38,210,282

expect_screen page1
xdotool mousemove $AWAY click 1
expect_screen page2
xdotool key Return
# The movie fills the game area; its frames have none of the page's sky.
if [ -z "${QUILL_UPDATE_GOLDENS:-}" ]; then
  deadline=$((SECONDS + STEP_TIMEOUT))
  until "$CHECK" changed "$WORK/page2.png" "$WORK/movie.png" $((WX + 100)) $((WY + BAR + 40)) \
    200 100 0.95 >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no movie frame showed (see $WORK/movie.png)"
    shot movie
  done
fi
expect_screen page3
# The right-click menu over the page; its first item goes back to the page as it was.
xdotool click 3
expect_screen menu
xdotool key 1
expect_screen page3
xdotool click 1
expect_screen popup_choice
xdotool mousemove $(at 610 330) click 1  # its first item: the right-hand path
expect_screen right_path
xdotool mousemove $AWAY click 1
expect_screen rest

# The save button's screen: Down chooses the first slot, Enter saves there and the game says so.
# Opened again, the screen shows the slot with its thumbnail, chosen as the newest; Enter asks
# before it overwrites the slot, and Enter again does.
xdotool mousemove $SAVE click 1
expect_screen save_screen $BUTTONS
xdotool key Down
expect_screen save_screen_first_row $BUTTONS
xdotool key Return
expect_screen saved_message $BUTTONS
[ -s "$GAME/save00.dat" ] || fail "the save screen wrote no save00.dat"
FIRST_SAVE=$(stat -c %y "$GAME/save00.dat")
xdotool key Return
xdotool mousemove $AWAY
expect_screen rest
xdotool mousemove $SAVE click 1
expect_screen save_screen_saved $STAMP $BUTTONS
xdotool key Return
expect_screen overwrite_question $STAMP $BUTTONS
[ "$(stat -c %y "$GAME/save00.dat")" = "$FIRST_SAVE" ] || fail "the slot was written before the answer"
xdotool key Return
expect_screen saved_message $BUTTONS
[ "$(stat -c %y "$GAME/save00.dat")" != "$FIRST_SAVE" ] || fail "the slot was not written again"
xdotool key Return
xdotool mousemove $AWAY
expect_screen rest

xdotool mousemove $GO_ON click 1
expect_screen dusk_choices
xdotool key 2  # walk on
expect_screen walking_on
xdotool mousemove $AWAY click 1
expect_screen new_morning
xdotool click 1
expect_screen the_end

xdotool key alt+Return
expect_geometry "0 0 1600 900"
deadline=$((SECONDS + STEP_TIMEOUT))
until "$CHECK" fitted "$WORK/the_end.png" "$WX" $((WY + BAR)) "$WORK/full.png" 0 0 1600 900 \
  >"$WORK/full.txt" 2>&1; do
  [ "$SECONDS" -lt "$deadline" ] ||
    fail "full screen does not show the game stretched: $(cat "$WORK/full.txt") (see $WORK/full.png)"
  sleep 0.3
  shot full
done
xdotool key alt+Return
expect_geometry "$SAVED_GEOMETRY"
expect_screen the_end

# The load screen opens on the newest slot, the first; Enter loads it: the resting place again.
xdotool mousemove $LOAD click 1
expect_screen load_screen_first_row $STAMP $BUTTONS
xdotool key Return
xdotool mousemove $AWAY
expect_screen rest

# The quick-save button lights under the mouse and saves when pressed.
xdotool mousemove $QUICK_SAVE
expect_screen quick_save_hover
xdotool click 1
deadline=$((SECONDS + STEP_TIMEOUT))
until [ -s "$GAME/Qsave00.dat" ]; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the quick-save button wrote no save"
  sleep 0.3
done
xdotool mousemove $AWAY
expect_screen rest
expect_music 0 0 walking "at the resting place loaded at the end"
quit_demo "after the first part"

# Again from the start: the right-click menu's load screen opens on the newest save, the quick
# one; Down and Up move off it and back, Enter loads it.
start_demo audio2.raw
expect_screen page1
# Tab opens the settings over the page; Esc cancels them and the page is as it was.
xdotool key Tab
expect_screen settings
xdotool key Escape
expect_screen page1
xdotool mousemove $AWAY click 3
expect_screen menu_page1
xdotool key 5
expect_screen load_screen_quick $STAMP
xdotool key Down
sleep 0.5
xdotool key Up
expect_screen load_screen_quick $STAMP
LOADED_AT=$(stat -c %s "$AUDIO")
xdotool key Return
xdotool mousemove $AWAY
expect_screen rest
expect_music "$LOADED_AT" 3 walking "after the load"
# The loaded game goes on, to the other ending this time: the sky, picked with its digit.
xdotool mousemove $GO_ON click 1
expect_screen dusk_choices
xdotool key 1
expect_screen clear_sky
CROSS_FADED_AT=$(stat -c %s "$AUDIO")
xdotool mousemove $AWAY click 1  # the evening music fades in over the walking music
expect_screen sky_ending
# The cross-fade takes two seconds after the flash.
expect_music "$CROSS_FADED_AT" 5 evening "after the cross-fade to the evening music"
xdotool click 1
expect_screen the_end
quit_demo "after the load"
echo "demo window test passed in ${SECONDS} s; screenshots in $WORK"
