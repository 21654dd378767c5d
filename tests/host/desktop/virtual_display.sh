# Sourced by the tests that play the game in a window. The caller defines `fail MESSAGE` and sets
# `work` (its scratch folder); these use both.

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
