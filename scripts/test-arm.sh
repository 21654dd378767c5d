#!/usr/bin/env bash
# Builds the game for 64-bit ARM (a Raspberry Pi, an ARM Chromebook running Debian) with
# Debian's cross compiler and multiarch libraries, and runs the whole test suite under
# qemu-aarch64 on this machine, the arm64 .deb's test included. The pictures and sounds are
# the same on every machine: they come from the native build (build/release, made first when
# missing) or from WENDO_ARM_ASSETS. The test command (scripts/test.sh) runs a short part of this.
#
# Left out: the tests of SDL's audio device and of the real window, and the settings store's
# kill-the-process tests, which spin forever under qemu-user (their test programs' other tests
# run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${WENDO_JOBS:-$(nproc)}

assets=${WENDO_ARM_ASSETS:-$PWD/build/release/assets}
if [[ ! -f $assets/.assets-built ]]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDO_WERROR=ON
  cmake --build build/release -j"$jobs" --target assets
fi
cmake -S . -B build/arm64 -G Ninja --toolchain cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DWENDO_WERROR=ON -DWENDO_PREBUILT_ASSETS="$assets"
cmake --build build/arm64 -j"$jobs"
ctest --test-dir build/arm64 --output-on-failure -j"$jobs" --timeout 900 -E '^(SdlAudioTest|FileSettingsStoreCrash)\.|^desktop_'
