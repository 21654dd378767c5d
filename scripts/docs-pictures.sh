#!/usr/bin/env bash
# Makes the pictures the README shows: docs/main-menu.png, taken from the real window on a
# virtual X server, and docs/contact-sheet.png, one frame of every scene played headless.
#   scripts/docs-pictures.sh [BUILD_DIR]     (default build/release, built by scripts/test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
wendo=$build/wendo
[[ -x $wendo ]] || { echo "no game at $wendo: build it first (scripts/test.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs

# One frame of each scene, played as a child would as far as the sea map, then each
# delivery and end screen opened with the globals a trip would give it.
cat >"$work/scenes.txt" <<'END'
wait 1.5
shot 01_Splace_Screen
until scene MainScreen 6
wait 2
shot 02_MainScreen
tap 400 180                       # play
until scene Boat_Selection_View 3
wait 10                           # the fleet parades on a first visit
tap 497 400                       # the middle boat
wait 1
drag 334 138 450 380 0.5          # a star on the hull
drag 502 138 560 350 0.5          # and a heart
wait 0.5
shot 03_Boat_Selection_View
tap 967 720                       # continue
until scene Package_Taking_View 2
wait 8.2
drag 270 352 820 330 0.8          # the package onto the boat
wait 2
shot 04_Package_Taking_View
until scene Level_Screen 12
down 512 300                      # sail
wait 5
up 512 300
wait 1
shot 05_Level_Screen
set global WhichPackate 1
open Puppy_Delivery_View
wait 6
shot 06_Puppy_Delivery_View
set global WhichPackate 2
open Fruit_Delivery_View
wait 6
shot 07_Fruit_Delivery_View
set global WhichPackate 3
open Gift_Delivery_View
wait 6
shot 08_Gift_Delivery_View
set global WhichPackate 4
open Mail_Delivery_View
wait 3
shot 09_Mail_Delivery_View
open Level_Complate_2
wait 3
shot 10_Level_Complate_2
open LevelComplete
wait 3
shot 11_LevelComplete
END
"$wendo" --headless --seed 3 --out "$work/shots" --script "$work/scenes.txt" >/dev/null
montage -label '%t' -font DejaVu-Sans -pointsize 18 -tile 4x -geometry 384x288+6+6 -background '#1d3557' \
  -fill white "$work"/shots/*.png docs/contact-sheet.png
echo "docs/contact-sheet.png"

# The main menu in a real window.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
SDL_AUDIODRIVER=dummy "$wendo" --windowed --seed 1 --data-dir "$work/data" >/dev/null 2>&1 &
game=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Wendo's Boat Trip" | head -n1)
sleep 8  # past the splash, the menu settled
import -window "$window" png:docs/main-menu.png
kill "$game" "$xvfb" 2>/dev/null || true
wait 2>/dev/null || true
echo "docs/main-menu.png"
