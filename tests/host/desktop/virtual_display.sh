# Sourced by the tests that play the game in a window. The caller defines `fail MESSAGE` and sets
# `work` (its scratch folder) and `wendo` (the game), or has `play_in_windows` do the first and
# more; these use them.

# need_programs PROGRAM...: skips the test (exit 77) when one is not installed.
need_programs() {
  for program in "$@"; do
    command -v "$program" >/dev/null || { echo "skipped: $program is not installed (scripts/install-deps.sh)"; exit 77; }
  done
}

# play_in_windows LABEL: a fresh `work` folder; `log` and `fail` that say LABEL (`fail` shows the
# game's logs and exits 1); `pids`, processes ended at exit with the X server.
play_in_windows() {
  label=$1
  rm -rf "$work"
  mkdir -p "$work"
  pids=()
  trap end_processes EXIT
}
log() { echo "$label: $*"; }
fail() {
  echo "$label: FAILED: $*" >&2
  for f in "$work"/wendo*.log; do [[ -s $f ]] && sed "s|^|  $(basename "$f"): |" "$f" >&2; done
  exit 1
}
end_processes() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}

# The headless game's frames of the main menu to compare a window with: one 2 s pulse cycle of
# the play button (the captain blinks within it) as ref/menu_0..11.png, and the same cycle with
# the music switched off as ref/music_off_0..11.png.
menu_references() {
  local wendo=$1
  mkdir -p "$work/ref"
  {
    echo "wait 6"
    for ((i = 0; i < 12; i++)); do echo "shot menu_$i"; echo "wait 0.1666"; done
    echo "tap 907 725"
    echo "wait 1"
    for ((i = 0; i < 12; i++)); do echo "shot music_off_$i"; echo "wait 0.1666"; done
  } >"$work/reference.txt"
  "$wendo" --headless --seed 1 --out "$work/ref" --script "$work/reference.txt" >/dev/null ||
    fail "the headless reference run failed"
}

# Starts a virtual X server of WIDTHxHEIGHT, sets `xvfb` to its process and DISPLAY to it.
start_virtual_display() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
  [[ -s $work/display ]] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# start_game NAME ARGS...: starts the game in a window with its own settings folder; sets `game`
# to its process and `window` to its window. The sound goes to $work/sound-NAME.raw.
start_game() {
  local name=$1
  shift
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound-$name.raw" \
    "$wendo" "$@" --seed 1 --data-dir "$work/data-$name" >"$work/wendo-$name.log" 2>&1 &
  game=$!
  pids+=("$game")
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "Wendo's Boat Trip" | head -n1) ||
    fail "$name: no game window appeared"
}

# "X Y WIDTH HEIGHT" of the game's window on the screen.
window_geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# covers_screen NAME: waits for the window to lie exactly over the screen_w x screen_h screen.
covers_screen() {
  local name=$1 geometry=
  for _ in $(seq 200); do
    geometry=$(window_geometry)
    [[ $geometry == "0 0 $screen_w $screen_h" ]] && return 0
    sleep 0.1
  done
  fail "$name: the window is at $geometry, not over the whole ${screen_w}x${screen_h} screen"
}
