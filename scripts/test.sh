#!/usr/bin/env bash
# Installs what is missing, then builds the game in two configurations, each once, and runs
# every test in both: an optimised build with warnings as errors, and an ASan + UBSan build;
# between them a short part of the tests runs on 64-bit ARM under qemu, and the browser
# version is built and tested.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDO_WERROR=ON
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs" --timeout 600

# 64-bit ARM in short (scripts/test-arm.sh runs every test there), cross built and run under
# qemu-aarch64: the raster kernels, the frames hashed alike with x86's, the arm64 .deb played to
# the menu, and one whole trip by the bot.
cmake -S . -B build/arm64 -G Ninja --toolchain cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DWENDO_WERROR=ON -DWENDO_PREBUILT_ASSETS="$PWD/build/release/assets"
cmake --build build/arm64 -j"$jobs" --target eng_render_test frame_hashes_test wendo icons
ctest --test-dir build/arm64 --output-on-failure -j"$jobs" --timeout 600 -R '^(Kernels|Raster|FrameHashes)\.|^packaging\.deb$'
qemu-aarch64 -L /usr/aarch64-linux-gnu build/arm64/wendo --headless --autoplay 1 --seed 1 >/dev/null

# The browser version: built, its headless-driver tests under Node, the page in headless Chromium.
bash scripts/test-web.sh

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDO_WERROR=ON -DWENDO_SANITIZE=ON \
      -DWENDO_PREBUILT_ASSETS="$PWD/build/release/assets"
cmake --build build/asan -j"$jobs"
ctest --test-dir build/asan --output-on-failure -j"$jobs" --timeout 900
