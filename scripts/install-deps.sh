#!/usr/bin/env bash
# Installs every Debian package the game needs to build, run, make its assets and test.
# Needs root (or sudo). Installs only what is missing.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev python3
  # libraries
  libsdl2-dev libsdl2-mixer-dev libspng-dev libpng-dev libfreetype-dev libpugixml-dev
  libpixman-1-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
  # asset pipeline: pictures, voices, effects, music, font
  librsvg2-bin flite sox libsox-fmt-all lame fonts-comic-neue
  # how well a speech recogniser understands the voices (assets/sound/intelligibility.py)
  pocketsphinx pocketsphinx-en-us
  # desktop smoke test
  xvfb x11-apps xfonts-base xdotool imagemagick
  # full screen with and without a window manager (the X library asks which), tested under openbox
  libx11-dev openbox
  # packaging: the .deb's dependencies, and the validators of the desktop entry, metainfo and man page
  dpkg-dev desktop-file-utils appstream groff-base
  # the browser build and its test: the compiler, Debian's source packages (dpkg-dev above), two
  # browsers to test in (Firefox's WebGL draws with Mesa's software renderer)
  emscripten binaryen ca-certificates chromium firefox-esr libgl1-mesa-dri
)
# Node may come from another packaging that carries its own npm; Debian's npm conflicts with it.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

# 64-bit ARM (scripts/test-arm.sh, the arm64 package): the cross compiler, qemu to run what it
# builds, the pixman to compare with, and the arm64 build of every library the game and its
# tests link, through Debian multiarch. SDL2_mixer's JACK must be the one this machine has.
jack=libjack-dev
dpkg-query -W -f='${Status}' libjack-jackd2-dev 2>/dev/null | grep -q "install ok installed" && jack=libjack-jackd2-dev
packages+=(
  g++-aarch64-linux-gnu qemu-user
  libc6-dev:arm64 libsdl2-dev:arm64 libsdl2-mixer-dev:arm64 $jack:arm64 libspng-dev:arm64 libpng-dev:arm64
  libfreetype-dev:arm64 libpugixml-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64 libpixman-1-dev:arm64
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
dpkg --print-foreign-architectures | grep -qx arm64 || $SUDO dpkg --add-architecture arm64
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
