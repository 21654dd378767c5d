#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site: the libraries it needs from
# Debian's source packages (compiled with emcc, once per build tree), then the game with the
# project's own CMake through emcmake. Serve the folder with any static file server, e.g.
#   python3 -m http.server -b 127.0.0.1 -d build/web/site 8080
# (README.md, "In a browser": HTTPS for a tablet, compression, cache headers). The game's
# pictures and sounds come from a native build's assets (build/release/assets, made first when
# missing) or from WENDO_WEB_ASSETS. WENDO_JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh

jobs=${WENDO_JOBS:-$(nproc)}
out=$root/build/web
prefix=$out/deps/prefix
mkdir -p "$out/deps/src"

# Debian's emscripten finds its JavaScript modules only through NODE_PATH, and its code does
# not run on a Node whose own fetch shadows the one it brings.
export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS="--no-experimental-fetch"
# Its cache (system libraries built on first use) stays inside the build tree.
export EM_CACHE=$out/em-cache
[[ -d $EM_CACHE ]] || cp -a /usr/share/emscripten/cache "$EM_CACHE" 2>/dev/null || mkdir -p "$EM_CACHE"

# shellcheck source=scripts/debian_sources.sh
source scripts/debian_sources.sh
srcdir() { debian_source_dir "$out/deps" "$1"; }

cmake_dep() {  # name source-dir cmake-options...
  local name=$1 src=$2
  shift 2
  emcmake cmake -S "$src" -B "$out/deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$out/deps/$name.log"
  cmake --build "$out/deps/build/$name" -j"$jobs" >>"$out/deps/$name.log"
  cmake --install "$out/deps/build/$name" >>"$out/deps/$name.log"
}

build_deps() {
  local need=()
  for p in zlib libspng freetype pugixml; do [[ -n $(srcdir "$p") ]] || need+=("$p"); done
  [[ ${#need[@]} -eq 0 ]] || fetch_debian_sources "$out/deps" "${need[@]}"
  # zlib's CMake file wants the Windows resource Debian's sources leave out; its configure does not.
  (cd "$(srcdir zlib)" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix" &&
     emmake make -j"$jobs" install) >"$out/deps/zlib.log"
  # libspng is one C file; its CMake file cannot build the static library alone.
  local spng; spng=$(srcdir libspng)
  mkdir -p "$out/deps/build/spng" "$prefix/include"
  emcc -O2 -DSPNG_STATIC -I"$prefix/include" -c "$spng/spng/spng.c" -o "$out/deps/build/spng/spng.o"
  emar rcs "$prefix/lib/libspng.a" "$out/deps/build/spng/spng.o"
  cp "$spng/spng/spng.h" "$prefix/include/"
  printf '%s\n' "prefix=$prefix" 'Name: spng' 'Description: PNG decoding' 'Version: 0.7.3' 'Requires.private: zlib' \
    'Cflags: -I${prefix}/include -DSPNG_STATIC' 'Libs: -L${prefix}/lib -lspng -lz' >"$prefix/lib/pkgconfig/spng.pc"
  cmake_dep freetype "$(srcdir freetype)" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
  cmake_dep pugixml "$(srcdir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
  # GoogleTest from Debian's googletest package, for the tests that run under Node.
  cmake_dep googletest /usr/src/googletest -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON
  touch "$prefix/.built"
}

[[ -e $prefix/.built ]] || build_deps

# The game's pictures and sounds, and the native game that tells which pictures the first
# scenes need, from a native build.
assets=${WENDO_WEB_ASSETS:-$root/build/release/assets}
native=$root/build/release/wendo
if [[ ( ! -e $assets/.assets-built && -z ${WENDO_WEB_ASSETS:-} ) || ! -x $native ]]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDO_WERROR=ON
  cmake --build build/release -j"$jobs" --target wendo $([[ -z ${WENDO_WEB_ASSETS:-} ]] && echo assets)
fi

# The page's packages: what the game asks for when run with no pictures at all. The first,
# packed with the game: every picture up to the idle main menu (host/web/first_scenes.txt);
# the one fetched first: those boat selection asks for besides (host/web/play_scenes.txt).
# (The folder holds one file the game never asks for: the game takes an empty one for a mistake.)
mkdir -p "$out/no-assets"
echo "No pictures here: the game asks for them, and the names it asks for are the ones wanted." \
  >"$out/no-assets/README"
asked_for() {  # script list-file
  "$native" --headless --assets "$out/no-assets" --script "$1" |
    python3 -c 'import json, sys
names = set()
for line in sys.stdin:
    names.update(n for n in json.loads(line).get("missing", []) if n.endswith(".png"))
print("\n".join(sorted(names)))' >"$2.new"
  cmp -s "$2.new" "$2" || mv "$2.new" "$2"
  rm -f "$2.new"
}
asked_for host/web/first_scenes.txt "$out/start_files.txt"
asked_for host/web/play_scenes.txt "$out/play_files.txt"

# The web app manifest's screenshots, from the same pictures.
"$native" --headless --assets "$assets" --out "$out/screenshots" --script host/web/screenshots.txt >/dev/null

PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig emcmake cmake -S . -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DWENDO_WERROR=ON -DWENDO_PREBUILT_ASSETS="$assets" -DWENDO_WEB_SITE="$out/site" \
  -DWENDO_WEB_START_FILES="$out/start_files.txt" -DWENDO_WEB_PLAY_FILES="$out/play_files.txt" \
  -DWENDO_WEB_SCREENSHOTS="$out/screenshots" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
cmake --build "$out/game" -j"$jobs"
echo "The browser version is in $out/site. To play it here:"
echo "  python3 -m http.server -b 127.0.0.1 -d $out/site 8080    and open http://127.0.0.1:8080/"
