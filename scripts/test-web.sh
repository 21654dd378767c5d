#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh), runs the headless-driver tests under Node,
# then plays the page in headless Chromium and in Firefox (on a virtual display) against the
# native headless frames of the same moments. Needs the native build in build/release (scripts/test.sh makes it first).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/build-web.sh
out=$root/build/web

ctest --test-dir "$out/game" --output-on-failure -j"${WENDO_JOBS:-$(nproc)}" --timeout 300

if [[ ! -x build/release/wendo ]]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDO_WERROR=ON
  cmake --build build/release -j"${WENDO_JOBS:-$(nproc)}" --target wendo assets
fi
rm -rf "$out/reference"
# The same pictures as the site's.
build/release/wendo --headless --assets "${WENDO_WEB_ASSETS:-$root/build/release/assets}" --out "$out/reference" \
  --script tests/host/web/reference.txt

# The browser driver from npm, pinned by its lock file; npm's cache stays in the build tree.
mkdir -p "$out/node"
cp tests/host/web/package.json tests/host/web/package-lock.json "$out/node/"
(cd "$out/node" && npm_config_cache="$out/npm-cache" npm ci --no-audit --no-fund --loglevel=error)
cp tests/host/web/browser_test.mjs "$out/node/"
chromium=/usr/lib/chromium/chromium
[[ -x $chromium ]] || chromium=$(command -v chromium)
# Headless Chromium needs no display, and one named that does not answer (ssh -X gone stale)
# takes its WebGL away.
env -u DISPLAY node "$out/node/browser_test.mjs" "$out/site" "$out/reference" "$chromium"
# Firefox draws WebGL only in a window; its profile and caches stay in the build tree.
HOME="$out/firefox-home" xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  node "$out/node/browser_test.mjs" "$out/site" "$out/reference" "$(command -v firefox-esr)"
