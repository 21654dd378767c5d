#!/usr/bin/env bash
# The window's behaviours a family meets, one case a run on a virtual X server:
#   lock       --lock covers the screen; a tap or a short hold of Esc and the close button leave
#              the game playing; a 3-second hold of the lower right corner, or of Esc, quits;
#              --lock=always keeps the lock for later starts
#   expose     paused behind another window (with a window manager), the game repaints what the
#              other window uncovered: the window shows the paused frame again, not the other
#              window's leftovers
#   late-wm    started before the window manager, F11 still covers the screen exactly, and F11
#              again puts the window back on the screen
#   no-display without an X server the game says so and exits 3 instead of playing unseen
#
#   window_test.sh WENDO SMOKE_TOOL WORK_DIR CASE
# Exits 77 (skipped) when the X tools are not installed.
set -euo pipefail
source "$(dirname "$0")/virtual_display.sh"

wendo=$1
tool=$2
work=$3
case=$4
screen_w=1024
screen_h=768

[[ $case == no-display ]] || need_programs Xvfb xdotool import xclock openbox

play_in_windows "window ($case)"

start_window_manager() {
  openbox >"$work/wm.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && return 0; sleep 0.1; done
  fail "openbox did not start"
}

still_playing() {  # still_playing WHAT: the game must not have quit after WHAT
  sleep 0.7
  kill -0 "$game" 2>/dev/null || fail "the game quit after $1"
}

# held_long_enough WHAT: the hold begun just now quits the game at 3 s (its window goes a moment
# later), and the game exits 0.
held_long_enough() {
  local what=$1 start tenths=0
  start=$(date +%s%N)
  while xdotool search --onlyvisible --name "Wendo's Boat Trip" >/dev/null 2>&1; do
    sleep 0.05
    tenths=$((($(date +%s%N) - start) / 100000000))
    ((tenths < 80)) || fail "$what did not quit the game"
  done
  ((tenths >= 29 && tenths <= 45)) || fail "$what quit after $tenths tenths of a second, not 3 s"
  local status=0
  wait "$game" || status=$?
  ((status == 0)) || fail "$what: the game exited with $status"
  log "$what quit the game after $((tenths / 10)).$((tenths % 10)) s"
}

case $case in
lock)
  start_virtual_display "${screen_w}x${screen_h}"
  start_game locked --lock
  covers_screen locked
  xdotool key Escape
  still_playing "a tap of Esc"
  "$tool" close "$window"
  still_playing "the close button"
  xdotool keydown Escape
  sleep 1.5
  xdotool keyup Escape
  still_playing "a 1.5 s hold of Esc"
  xdotool mousemove 1010 760 click 1
  still_playing "a tap in the corner"
  log "a tap, a short hold and the close button leave the game playing"
  xdotool mousedown 1
  held_long_enough "a hold of the corner"
  xdotool mouseup 1

  start_game always --lock=always
  xdotool keydown Escape
  held_long_enough "a hold of Esc"
  xdotool keyup Escape
  # The switch stays in the settings file: started plainly, the game is locked.
  SDL_AUDIODRIVER=dummy "$wendo" --seed 1 --data-dir "$work/data-always" >"$work/wendo-again.log" 2>&1 &
  game=$!
  pids+=("$game")
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "Wendo's Boat Trip" | head -n1) ||
    fail "again: no game window appeared"
  covers_screen again
  "$tool" close "$window"
  still_playing "the close button, locked by the settings file"
  log "--lock=always locks the next start"
  ;;

expose)
  # Room for the other window beside the game's.
  start_virtual_display 1600x1200
  start_window_manager
  start_game expose --windowed
  sleep 2
  xclock -geometry 200x200+0+0 &
  pids+=($!)
  clock=$(timeout 10 xdotool search --sync --onlyvisible --class xclock | head -n1) || fail "no other window"
  xdotool windowfocus "$clock"
  # Paused once two pictures half a second apart are the same (a loaded machine may take a while).
  import -window "$window" "png:$work/paused.png"
  for _ in $(seq 20); do
    sleep 0.5
    import -window "$window" "png:$work/settled.png"
    read -r moving _ < <("$tool" diff --tolerance 0 "$work/settled.png" "$work/paused.png")
    ((moving == 0)) && break
    mv "$work/settled.png" "$work/paused.png"
  done
  # The other window passes over the game and goes away again; the game stays paused.
  read -r x y w h < <(window_geometry)
  xdotool windowmove --sync "$clock" $((x + w / 3)) $((y + h / 3))
  sleep 0.5
  xdotool windowmove --sync "$clock" 0 0
  sleep 1
  [[ $(xdotool getwindowfocus) == "$clock" ]] || fail "the other window lost the focus: the game did not stay paused"
  # Without the repaint the passing window's picture stays for good; with it, it goes at once
  # (or as soon as a loaded machine gets round to it).
  for _ in $(seq 10); do
    import -window "$window" "png:$work/uncovered.png"
    read -r differing _ < <("$tool" diff --tolerance 0 "$work/uncovered.png" "$work/paused.png")
    ((differing == 0)) && break
    sleep 0.5
  done
  ((differing == 0)) || fail "$differing pixels of the paused window were not repainted (see $work/uncovered.png)"
  log "the uncovered window shows the paused frame again"
  ;;

late-wm)
  start_virtual_display "${screen_w}x${screen_h}"
  start_game late --windowed
  sleep 1
  start_window_manager
  sleep 1  # the window manager takes the window over and frames it
  xdotool windowfocus "$window" 2>/dev/null || true
  xdotool key --window "$window" F11
  covers_screen "F11 after the window manager came"
  xdotool key --window "$window" F11
  for _ in $(seq 50); do
    read -r x y w h < <(window_geometry)
    ((w < screen_w && x >= 0 && y >= 0 && x + w <= screen_w && y + h <= screen_h)) && break
    sleep 0.1
  done
  ((w < screen_w && x >= 0 && y >= 0 && x + w <= screen_w && y + h <= screen_h)) ||
    fail "after F11 again the window is at $x $y ${w}x$h, not within the ${screen_w}x$screen_h screen"
  log "F11 covers the screen and gives the window back at $x $y ${w}x$h"
  ;;

no-display)
  unserved=900
  while [[ -e /tmp/.X11-unix/X$unserved || -e /tmp/.X$unserved-lock ]]; do ((unserved++)); done
  for display in unset ":$unserved"; do
    status=0
    if [[ $display == unset ]]; then
      env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 20 "$wendo" --data-dir "$work/data" \
        >"$work/wendo-$display.log" 2>&1 || status=$?
    else
      # A display number nobody serves, like an ssh session's stale one.
      DISPLAY=$display SDL_AUDIODRIVER=dummy timeout 20 "$wendo" --data-dir "$work/data" \
        >"$work/wendo-$display.log" 2>&1 || status=$?
    fi
    ((status == 3)) || fail "display $display: exit $status, not 3"
    grep -q "use --headless" "$work/wendo-$display.log" || fail "display $display: no message naming --headless"
    log "display $display: exit 3, $(grep -o 'no screen.*' "$work/wendo-$display.log")"
  done
  ;;

*) fail "unknown case $case" ;;
esac
