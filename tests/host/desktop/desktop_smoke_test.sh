#!/usr/bin/env bash
# Plays the real game in a window on a virtual X server: waits past the splash, checks the
# window shows the main menu exactly as the headless game draws it, clicks the music button,
# checks the button changed as it does headless, presses the back key and keeps playing at the
# exit dialog, closes the window and checks a clean exit
# with the settings on disk.
#
#   desktop_smoke_test.sh WENDO SMOKE_TOOL WORK_DIR
# Exits 77 (skipped) when the X tools are not installed.
set -euo pipefail
source "$(dirname "$0")/virtual_display.sh"

wendo=$1
tool=$2
work=$3

for program in Xvfb xdotool import; do
  if ! command -v "$program" >/dev/null; then
    echo "skipped: $program is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

rm -rf "$work"
mkdir -p "$work/data" "$work/ref"
log() { echo "smoke: $*"; }
fail() {
  echo "smoke: FAILED: $*" >&2
  [[ -s $work/wendo.log ]] && sed 's/^/  wendo: /' "$work/wendo.log" >&2
  exit 1
}

menu_references "$wendo"
menu_refs=("$work"/ref/menu_*.png)
music_refs=("$work"/ref/music_off_*.png)

game=
cleanup() {
  [[ -n $game ]] && kill "$game" 2>/dev/null || true
  [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
start_virtual_display 1280x1024
log "X server on $DISPLAY"

SDL_AUDIODRIVER=dummy "$wendo" --windowed --seed 1 --data-dir "$work/data" >"$work/wendo.log" 2>&1 &
game=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "Wendo's Boat Trip" | head -n1) ||
  fail "no game window appeared"
log "window $window"

capture() { import -window "$window" "png:$1" 2>>"$work/import.log"; }

# best_match SHOT REGION REF... -> "<differing pixels> <index>"
best_match() {
  local shot=$1 region=$2
  shift 2
  "$tool" diff --tolerance 8 --region "$region" "$shot" "$@"
}

whole=0,0,1024,768
pixels=$((1024 * 768))
# Nearest-phase differences come from the pulse's edge and the blink: well under 1 %.
allowed=$((pixels / 100))

matched=
for _ in $(seq 60); do
  capture "$work/window.png" || { sleep 0.5; continue; }
  read -r count index < <(best_match "$work/window.png" "$whole" "${menu_refs[@]}")
  if ((count <= allowed)); then matched=$count; break; fi
  sleep 0.5
done
[[ -n $matched ]] || fail "the window never showed the headless main menu (last: $count differing pixels)"
log "main menu matches headless phase $index with $matched of $pixels pixels differing"

# The music button at (907, 725) in design points: y counts down from the top in the window.
xdotool mousemove --window "$window" 907 $((768 - 725)) click 1
button=847,0,120,95
switched=
for _ in $(seq 20); do
  sleep 0.5
  capture "$work/after.png" || continue
  read -r off _ < <(best_match "$work/after.png" "$button" "${music_refs[@]}")
  read -r on _ < <(best_match "$work/after.png" "$button" "${menu_refs[@]}")
  if ((off <= 50 && on > off)); then switched=1; break; fi
done
[[ -n $switched ]] || fail "the click did not switch the music button (off-image diff $off, on-image diff $on)"
log "the click switched the music button off"

# The back key on the menu asks whether to leave; Enter keeps playing.
xdotool windowfocus "$window"
xdotool key Escape
dialog=
for _ in $(seq 30); do
  sleep 0.2
  dialog=$("$tool" windows "Wendo's Boat Trip" | grep -vx "$window" | head -n1) || true
  [[ -n $dialog ]] && break
  grep -q "cannot show the exit dialog" "$work/wendo.log" && break
done
if [[ -n $dialog ]]; then
  xdotool windowfocus "$dialog"
  xdotool key Return
  for _ in $(seq 30); do
    "$tool" windows "Wendo's Boat Trip" | grep -qx "$dialog" || break
    sleep 0.2
  done
  "$tool" windows "Wendo's Boat Trip" | grep -qx "$dialog" && fail "the exit dialog did not go on Enter"
  kill -0 "$game" 2>/dev/null || fail "the game quit when the player chose to keep playing"
  log "the back key asked whether to leave; Enter kept the game"
elif grep -q "cannot show the exit dialog" "$work/wendo.log"; then
  log "no exit dialog on this X server (no fonts for it); the game went on"
else
  fail "the back key on the menu showed no exit dialog"
fi

"$tool" close "$window"
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then fail "the game did not quit when its window was closed"; fi
status=0
wait "$game" || status=$?
game=
((status == 0)) || fail "the game exited with status $status"
log "clean exit"

settings=$(find "$work/data" -type f -size +0 | head -n1)
[[ -n $settings ]] || fail "no settings file in $work/data"
{
  echo "expect store FirstTimeLaunch true"
  echo "expect store HowMuchStikerUnlock 7"
} >"$work/check.txt"
# A second launch that finds the first launch's values writes nothing, so the files must not
# change; a missing or unreadable file would be rewritten with the defaults.
files_before=$(cd "$work/data" && find . -type f -exec cksum {} + | sort)
"$wendo" --headless --data-dir "$work/data" --script "$work/check.txt" >/dev/null ||
  fail "the settings file does not hold the first-launch values"
files_after=$(cd "$work/data" && find . -type f -exec cksum {} + | sort)
[[ $files_before == "$files_after" ]] || fail "the settings the window left were not taken as a second launch"
log "settings flushed to $settings"
