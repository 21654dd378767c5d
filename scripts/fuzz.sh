#!/usr/bin/env bash
# Fuzzes the parsers of outside data and the redrawing of changed parts of frames with libFuzzer
# (clang, ASan + UBSan), each target for a given number of seconds, starting from its committed
# seed corpus. The libraries that read the game's files (libspng, FreeType, pugixml) are built
# once from Debian's source packages with the fuzzer's coverage and ASan, so that the fuzzers
# see into them: the system's copies are opaque to them. Prints executions per second, coverage
# and findings per target; exits non-zero when anything was found. Findings land in
# build/fuzz/findings/<target>/ and replay with: build/fuzz/fuzz/<target>_fuzzer <file>.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      (default 60 s each, every target)
#   FUZZ_FLAGS="-malloc_limit_mb=100" scripts/fuzz.sh 60 font_load   (extra libFuzzer flags)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  targets=(settings_decode particle_plist png_decode font_load redraw)
fi
out=build/fuzz
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
deps=$PWD/$out/deps
prefix=$deps/prefix

# shellcheck source=scripts/debian_sources.sh
source scripts/debian_sources.sh

# Coverage and ASan, no UBSan: a finding inside a library stops at memory errors, not at its
# own arithmetic style.
lib_flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address"

build_instrumented_deps() {
  local need=()
  for p in libspng freetype pugixml; do [[ -n $(debian_source_dir "$deps" "$p") ]] || need+=("$p"); done
  [[ ${#need[@]} -eq 0 ]] || fetch_debian_sources "$deps" "${need[@]}"
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$deps/build/spng"
  # libspng is one C file; its CMake file cannot build the static library alone.
  local spng; spng=$(debian_source_dir "$deps" libspng)
  # shellcheck disable=SC2086
  clang $lib_flags -DSPNG_STATIC -c "$spng/spng/spng.c" -o "$deps/build/spng/spng.o"
  ar rcs "$prefix/lib/libspng.a" "$deps/build/spng/spng.o"
  cp "$spng/spng/spng.h" "$prefix/include/"
  printf '%s\n' "prefix=$prefix" 'Name: spng' 'Description: PNG decoding' 'Version: 0.7.3' \
    'Cflags: -I${prefix}/include -DSPNG_STATIC' 'Libs: -L${prefix}/lib -lspng -lz' >"$prefix/lib/pkgconfig/spng.pc"
  local name src
  for name in freetype pugixml; do
    src=$(debian_source_dir "$deps" "$name")
    # FreeType's own inflate stands in for zlib, so the static library needs nothing else.
    CC=clang CXX=clang++ cmake -S "$src" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_FLAGS="$lib_flags" -DCMAKE_CXX_FLAGS="$lib_flags" -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DPUGIXML_BUILD_TESTS=OFF >"$deps/$name.log"
    cmake --build "$deps/build/$name" -j"$jobs" >>"$deps/$name.log"
    cmake --install "$deps/build/$name" >>"$deps/$name.log"
  done
  touch "$prefix/.built"
}

[[ -e $prefix/.built ]] || build_instrumented_deps
# A build folder configured before the instrumented libraries were there found the system's.
grep -qs "$prefix" "$out/CMakeCache.txt" || rm -f "$out/CMakeCache.txt"
PKG_CONFIG_PATH=$prefix/lib/pkgconfig CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH="$prefix" \
  -DWENDO_FUZZ=ON -DWENDO_SANITIZE=ON -DWENDO_BUILD_ASSETS=OFF >/dev/null
cmake --build "$out" -j"$jobs" --target "${targets[@]/%/_fuzzer}"

summary=()
found=0
for t in "${targets[@]}"; do
  corpus="$out/corpus/$t"
  findings="$out/findings/$t"
  mkdir -p "$corpus" "$findings"
  # The game's own font joins the font seeds when a build has made it.
  if [[ $t == font_load ]]; then
    for f in build/*/assets/*.ttf build/assets/*.ttf; do [[ -f $f ]] && cp -n "$f" "$corpus/" || true; done
  fi
  log="$out/$t.log"
  echo "== $t: $seconds s"
  set +e
  "$out/fuzz/${t}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    ${FUZZ_FLAGS:-} -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$t" >"$log" 2>&1
  rc=$?
  set -e
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  ran=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || echo "$seconds")
  [[ -z $ran || $ran -eq 0 ]] && ran=$seconds
  artifacts=$(find "$findings" -type f | wc -l)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
  if [[ $rc -ne 0 || $artifacts -gt 0 ]]; then
    found=1
    tail -30 "$log"
  fi
  summary+=("$(printf '%-16s %6ss %12s execs %9s exec/s  cov %6s  findings %s' "$t" "$ran" "$execs" \
    "$(( ${execs:-0} / ran ))" "$cov" "$artifacts")")
done

echo
printf '%s\n' "${summary[@]}"
exit $found
