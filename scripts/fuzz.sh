#!/usr/bin/env bash
# Fuzzes the parsers of outside data and the redrawing of changed parts of frames with libFuzzer
# (clang, ASan + UBSan), each target for a given number of seconds, starting from its committed
# seed corpus. Prints executions per second and findings per target; exits non-zero when
# anything was found. Findings land in build/fuzz/findings/<target>/ and replay with:
# build/fuzz/fuzz/<target>_fuzzer <file>.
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

CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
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
