#!/usr/bin/env bash
# Full screen on a virtual X server, bare or with a window manager: started with --fullscreen
# and switched with F11, the window covers the screen and shows the whole main menu as the
# headless game draws it, and a click lands on the music button; M mutes and unmutes; the game
# pauses while another window has the focus and goes on when it comes back. Bare, it also checks that a
# missing asset folder gives a message box and a failing exit instead of a black window.
#
#   fullscreen_test.sh WENDO SMOKE_TOOL WORK_DIR none|WINDOW_MANAGER
# Exits 77 (skipped) when the X tools are not installed.
set -euo pipefail
source "$(dirname "$0")/virtual_display.sh"

wendo=$1
tool=$2
work=$3
wm=$4
screen_w=1280
screen_h=1024

need_programs Xvfb xdotool import convert xclock
[[ $wm == none ]] || need_programs "$wm"

play_in_windows "fullscreen ($wm)"
menu_references "$wendo"
start_virtual_display "${screen_w}x${screen_h}"
if [[ $wm != none ]]; then
  "$wm" >"$work/wm.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
fi

# The screen, shrunk to the design size, against the nearest phase of a reference set: prints
# the number of pixels that differ by more than the resampling explains.
screen_diff() {
  local region=$1
  shift
  import -window root "png:$work/screen.png" 2>>"$work/import.log" || return 1
  convert "$work/screen.png" -resize '1024x768!' "$work/shrunk.png"
  "$tool" diff --tolerance 24 --region "$region" "$work/shrunk.png" "$@" | cut -d' ' -f1
}
whole=0,0,1024,768
allowed=$((1024 * 768 * 3 / 100))

shows_whole_menu() {
  local name=$1 count=
  for _ in $(seq 40); do
    count=$(screen_diff "$whole" "$work"/ref/menu_*.png) || { sleep 0.5; continue; }
    ((count <= allowed)) && { log "$name: the whole menu shows ($count pixels off)"; return 0; }
    sleep 0.5
  done
  fail "$name: the screen never showed the whole main menu ($count pixels off, $allowed allowed)"
}

click_lands_on_the_music_button() {
  local name=$1 off= on=
  # (907, 725) in design points, y up, stretched over the screen.
  xdotool mousemove $((907 * screen_w / 1024)) $(((768 - 725) * screen_h / 768)) click 1
  for _ in $(seq 40); do
    sleep 0.5
    off=$(screen_diff 847,0,120,95 "$work"/ref/music_off_*.png) || continue
    on=$(screen_diff 847,0,120,95 "$work"/ref/menu_*.png) || continue
    ((off < on)) && { log "$name: the click switched the music off"; return 0; }
  done
  fail "$name: the click missed the music button (off-image diff $off, on-image diff $on)"
}

quit_game() {
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
}

start_game started --fullscreen
covers_screen started
shows_whole_menu started
click_lands_on_the_music_button started
quit_game

start_game switched --windowed
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --window "$window" F11
covers_screen switched
shows_whole_menu switched

# M silences the music and the effects, shows nothing, and brings them back. The loudest
# sample the game sent to the sound card over a second, from now on:
loudest_second() {
  local sound=$work/sound-switched.raw from
  from=$(stat -c %s "$sound")
  sleep 1
  python3 -c 'import array, sys
f = open(sys.argv[1], "rb"); f.seek(int(sys.argv[2]) & ~3); a = array.array("h", f.read())
print(max(map(abs, a)) if a else -1)' "$sound" "$from"
}
(($(loudest_second) > 0)) || fail "no sound before M"
xdotool key --window "$window" m
sleep 0.3
quiet=$(loudest_second)
((quiet == 0)) || fail "M did not silence the game (loudest sample $quiet)"
shows_whole_menu muted
xdotool key --window "$window" m
sleep 0.3
(($(loudest_second) > 0)) || fail "a second M did not bring the sound back"
log "M muted and unmuted the music and the effects"

# Another window takes the focus: the picture stops (the play button pulses while the game
# runs); the focus back, or a click on the game, and it goes on.
frame_changes() {
  import -window "$window" "png:$work/a.png" 2>>"$work/import.log"
  sleep 0.7
  import -window "$window" "png:$work/b.png" 2>>"$work/import.log"
  [[ $("$tool" diff --tolerance 0 "$work/a.png" "$work/b.png" | cut -d' ' -f1) -gt 0 ]]
}
frame_changes || fail "the menu does not move while it has the focus"
xclock -geometry 200x200+10+10 &
pids+=($!)
clock=$(timeout 10 xdotool search --sync --onlyvisible --class xclock | head -n1) || fail "no other window"
xdotool windowfocus "$clock"
paused=
for _ in $(seq 10); do sleep 0.3; frame_changes || { paused=1; break; }; done
[[ -n $paused ]] || fail "the game went on while another window had the focus"
quiet=$(loudest_second)
((quiet == 0)) || fail "the game went on sounding while another window had the focus (loudest sample $quiet)"
log "paused and silent while another window had the focus"
if [[ $wm == none ]]; then
  xdotool mousemove 640 700 click 1
else
  xdotool windowactivate "$window" 2>/dev/null || xdotool windowfocus "$window"
fi
resumed=
for _ in $(seq 10); do sleep 0.3; frame_changes && { resumed=1; break; }; done
[[ -n $resumed ]] || fail "the game did not go on when it had the focus back"
(($(loudest_second) > 0)) || fail "the sound did not come back with the focus"
log "going on with the focus back"
click_lands_on_the_music_button switched
quit_game

if [[ $wm == none ]]; then
  # No assets: a message box names the folder, and the game exits failing once it is read.
  SDL_AUDIODRIVER=dummy "$wendo" --assets "$work/no-assets" --data-dir "$work/data-none" >"$work/wendo-none.log" 2>&1 &
  game=$!
  pids+=("$game")
  box=
  for _ in $(seq 100); do
    box=$("$tool" windows "Wendo's Boat Trip" | head -n1)
    [[ -n $box ]] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.2
  done
  [[ -n $box ]] || fail "no message box for a missing asset folder"
  sleep 0.5
  xdotool windowfocus "$box"
  xdotool key --window "$box" Return
  status=0
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  wait "$game" || status=$?
  ((status != 0)) || fail "the game without assets exited with 0"
  grep -q "$work/no-assets" "$work/wendo-none.log" || fail "the message does not name the folder looked in"
  log "no assets: a message box naming $work/no-assets, exit $status"
fi
