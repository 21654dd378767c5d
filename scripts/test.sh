#!/usr/bin/env bash
# Installs what is missing, then builds the game in two configurations, each once, and runs
# every test in both: an optimised build with warnings as errors, and an ASan + UBSan build;
# between them the browser version is built and tested.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDO_WERROR=ON
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs" --timeout 600

# The browser version: built, its headless-driver tests under Node, the page in headless Chromium.
bash scripts/test-web.sh

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDO_WERROR=ON -DWENDO_SANITIZE=ON \
      -DWENDO_PREBUILT_ASSETS="$PWD/build/release/assets"
cmake --build build/asan -j"$jobs"
ctest --test-dir build/asan --output-on-failure -j"$jobs" --timeout 900
