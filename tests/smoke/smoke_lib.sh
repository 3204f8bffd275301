# Helpers of the smoke tests. SMOKE_DIR is the folder of these scripts.

# How many times slower than the plain build the game under test runs (a sanitizer's build): every
# wait and every limit of time below, and in the scripts, grows by it.
SLOWDOWN=${QUILL_TEST_SLOWDOWN:-1}

# Sleeps $1 seconds (a fraction allowed) of the plain build's time.
nap() {
  sleep "$(awk -v s="$1" -v k="$SLOWDOWN" 'BEGIN { print s * k }')"
}

# The numbers 1 to $1 times the slowdown: the tries of a wait in steps of a fixed length.
tries() {
  seq $(($1 * SLOWDOWN))
}

# Runs the calling script (SCRIPT EXE WORKDIR) again inside a fresh X server, once; there it sets
# EXE and WORK. SMOKE_SCREEN chooses the screen (1600x900x24 when unset).
in_x_server() {
  if [ -z "${QUILL_SMOKE_IN_X:-}" ]; then
    mkdir -p "$3"
    exec env QUILL_SMOKE_IN_X=1 xvfb-run -a -s "-screen 0 ${SMOKE_SCREEN:-1600x900x24}" "$@"
  fi
  EXE=$(realpath "$2")
  WORK=$3
}

# Starts the window manager SMOKE_WM names (none when unset) in the X server and waits until it
# manages the screen: WM_PID.
start_window_manager() {
  [ -n "${SMOKE_WM:-}" ] || return 0
  "$SMOKE_WM" >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  fail "$SMOKE_WM did not start: $(cat "$WORK/wm.log")"
}

# Where window $1 lies on the screen: X Y WIDTH HEIGHT of its own area (inside any frame), and
# FRAME (x y w h) of the top-level window holding it, the window manager's frame if it has one.
# (xdotool counts a frame's offset twice.)
window_geometry() {
  local info top=$1 parent
  info=$(xwininfo -id "$1")
  X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
  while parent=$(xwininfo -children -id "$top" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
    ! xwininfo -children -id "$parent" | grep -q "Parent window id: 0x0"; do
    top=$parent
  done
  info=$(xwininfo -id "$top")
  FRAME="$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info") $(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info") $(sed -n 's/^ *Width: *//p' <<<"$info") $(sed -n 's/^ *Height: *//p' <<<"$info")"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts the game in the background: GAME_PID. Settings after the executable (NAME=value) go into
# its environment; SDL's dummy audio driver unless they name another.
start_game() {
  local exe=$1
  shift
  (cd "$WORK" && exec env SDL_AUDIODRIVER=dummy "$@" "$exe") >>"$WORK/game.log" 2>&1 &
  GAME_PID=$!
}

# Copies the game beside EXE, without its saves and global save, into the folder $1: a game of its
# own, whose saves are written there and whose settings are the defaults.
copy_game() {
  mkdir -p "$1"
  find "$(dirname "$EXE")" -maxdepth 1 -type f ! -name 'save*' ! -name 'Qsave*' ! -name 'gsave*' \
    -exec cp {} "$1/" \;
}

# Waits up to a minute, however slowly a loaded machine plays, until SDL's disk audio driver has
# written $3 seconds of sound (16-bit stereo at 44100 Hz) into the file $1 past its byte $2.
wait_sound() {
  local want=$(($2 + $3 * 44100 * 4))
  for _ in $(tries 600); do
    [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -ge "$want" ] && return 0
    alive || fail "the game ended while it played"
    sleep 0.1
  done
  fail "the disk driver wrote too little sound into $1"
}

# Waits for the game's window to be mapped: WINDOW, WX, WY, WW, WH.
wait_window() {
  WINDOW=
  for _ in $(tries 100); do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window opened"
    WINDOW=$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n1 || true)
    [ -n "$WINDOW" ] && break
    sleep 0.1
  done
  [ -n "$WINDOW" ] || fail "no window appeared"
  window_geometry "$WINDOW"
  WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
  xdotool windowfocus "$WINDOW" 2>/dev/null || true
}

# Screenshot of the whole screen into $WORK/$1.png.
shot() {
  xwd -root -silent | convert xwd:- "$WORK/$1.png" || fail "screenshot $1 failed"
}

alive() {
  kill -0 "$GAME_PID" 2>/dev/null
}

# Waits up to 10 s for the game to end and checks its exit status is 0.
expect_exit_zero() {
  for _ in $(tries 100); do
    alive || break
    sleep 0.1
  done
  if alive; then
    kill "$GAME_PID"
    fail "the game did not end: $1"
  fi
  local status=0
  wait "$GAME_PID" || status=$?
  [ "$status" -eq 0 ] || fail "the game ended with status $status: $1"
}

# Stops a game still running at the end of a failed test.
stop_game() {
  if [ -n "${GAME_PID:-}" ] && alive; then
    kill "$GAME_PID" 2>/dev/null || true
  fi
}

# Game-area coordinates to the screen's (BAR is the menu bar's height).
at() {
  echo $((WX + $1)) $((WY + BAR + $2))
}

# Waits up to STEP_TIMEOUT seconds (30 when unset) until the window shows the golden picture
# golden/demo_$1.png; the rectangles after it (x,y,w,h in the window) are left out of the
# comparison. The shot is $WORK/$1.png, what the comparison found $WORK/$1.txt.
wait_screen() {
  local name=$1
  shift
  local deadline=$((SECONDS + ${STEP_TIMEOUT:-$((30 * SLOWDOWN))}))
  while :; do
    alive || fail "the game ended before it showed $name"
    shot "$name"
    if "$SMOKE_DIR/screenshot_check.py" matches "$WORK/$name.png" "$WX" "$WY" \
      "$SMOKE_DIR/golden/demo_$name.png" "$@" >"$WORK/$name.txt"; then
      return 0
    fi
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "the window never showed $name: $(cat "$WORK/$name.txt") (see $WORK/$name.png)"
    sleep 0.3
  done
}

# Plays the demo from its first page to its resting place with the mouse and the keyboard, the
# right-hand path taken.
walk_to_rest() {
  local away
  away=$(at 640 300)
  wait_screen page1
  xdotool mousemove $away click 1
  wait_screen page2
  xdotool key Return  # the movie, then the third page
  wait_screen page3
  xdotool click 1
  wait_screen popup_choice
  xdotool mousemove $(at 610 330) click 1
  wait_screen right_path
  xdotool mousemove $away click 1
  wait_screen rest
}
