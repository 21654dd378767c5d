#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game
# (try --help). Only the game and its assets are built, in a folder of their own, so that the
# tests' builds (scripts/test.sh) and this one never rebuild each other.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/play -j"$(nproc)" --target wendo assets
exec build/play/wendo "$@"
