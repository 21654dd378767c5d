#!/usr/bin/env bash
# Makes the pictures the README shows: docs/main-menu.png, taken from the real window on a
# virtual X server; docs/contact-sheet.png, one frame of every scene played headless; and
# docs/whole-trip.png, the autoplay bot's frames of one whole trip.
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
# mission, delivery and end screen opened with the globals a trip would give it.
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
set global WhichFood 3
open Bed_Sea_Cleaning_Near_view
wait 4
shot 06_Bed_Sea_Cleaning_Near_view
open Bed_Sea_Cleaning_View
wait 4
shot 07_Bed_Sea_Cleaning_View
open Fishing_Near_View
wait 4
shot 08_Fishing_Near_View
open Fishing_View
wait 4
shot 09_Fishing_View
open Drowing_People_View
wait 4
shot 10_Drowing_People_View
open Lost_Cher_Pick_View
wait 4
shot 11_Lost_Cher_Pick_View
set global isBroken_Boat_ViewOpen true
open Lost_Person_Drop_View
wait 4
shot 12_Lost_Person_Drop_View
set global isBroken_Boat_ViewOpen false
open Take_Food_View
wait 4
shot 13_Take_Food_View
set global isFoodCollectionViewOpen true
open Food_Delivered_View
wait 4
shot 14_Food_Delivered_View
open Storm_View
wait 4
shot 15_Storm_View
open Pirate_Attack_View
wait 4
shot 16_Pirate_Attack_View
set global WhichPackate 1
open Puppy_Delivery_View
wait 6
shot 17_Puppy_Delivery_View
set global WhichPackate 2
open Fruit_Delivery_View
wait 6
shot 18_Fruit_Delivery_View
set global WhichPackate 3
open Gift_Delivery_View
wait 6
shot 19_Gift_Delivery_View
set global WhichPackate 4
open Mail_Delivery_View
wait 3
shot 20_Mail_Delivery_View
open Level_Complate_2
wait 3
shot 21_Level_Complate_2
open LevelComplete
wait 3
shot 22_LevelComplete
END
"$wendo" --headless --seed 3 --out "$work/shots" --script "$work/scenes.txt" >/dev/null
montage -label '%t' -font DejaVu-Sans -pointsize 16 -tile 6x -geometry 288x216+5+5 -background '#1d3557' \
  -fill white "$work"/shots/*.png -depth 8 docs/contact-sheet.png
echo "docs/contact-sheet.png"

# One whole trip as the bot plays it: the frame of each scene it enters, in the order played.
# Seed 3 draws plan 2, whose food, sea cleaning and fishing show the most scenes.
"$wendo" --headless --seed 3 --autoplay 1 --out "$work/trip" >/dev/null
montage -label '%t' -font DejaVu-Sans -pointsize 16 -tile 6x -geometry 288x216+5+5 -background '#1d3557' \
  -fill white "$work"/trip/*.png -depth 8 docs/whole-trip.png
echo "docs/whole-trip.png"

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
