#!/usr/bin/env bash
# The long random-input soak: the seeded monkey plays the headless game for many events on a
# range of seeds, every frame checked (counters in range, a valid trip plan, one running scene,
# no soft-lock, no socket). Prints one line per seed and the total; a failing seed prints the
# "--seed S --events E" that replays it. Exits non-zero when any seed failed.
#
#   scripts/soak.sh [EVENTS] [SEEDS] [FIRST_SEED]      (default 20000 events, 8 seeds, from 1)
#   SOAK_BUILD=asan scripts/soak.sh 5000 4             (the same under ASan + UBSan)
#   SOAK_JOBS=4 scripts/soak.sh 50000 16               (seeds spread over parallel processes)
set -euo pipefail
cd "$(dirname "$0")/.."

events=${1:-20000}
seeds=${2:-8}
first=${3:-1}
build=${SOAK_BUILD:-release}
jobs=${SOAK_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}
dir=build/$build

if [[ $build == asan ]]; then
  flags=(-DWENDO_SANITIZE=ON -DWENDO_PREBUILT_ASSETS="$PWD/build/release/assets")
  [[ -d build/release/assets ]] || { echo "soak: build the release assets first (scripts/test.sh)"; exit 2; }
else
  flags=()
fi
[[ -f $dir/build.ninja ]] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDO_WERROR=ON \
  "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$jobs" --target wendo_soak

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
start=$(date +%s)
# Seeds first .. first+seeds-1, dealt round the jobs; each job runs its seeds one after another.
pids=()
for (( j = 0; j < jobs && j < seeds; j++ )); do
  (
    rc=0
    for (( s = first + j; s < first + seeds; s += jobs )); do
      "$dir/tests/soak/wendo_soak" --seed "$s" --seeds 1 --events "$events" || rc=1
    done
    exit $rc
  ) >"$logs/$j.log" 2>&1 &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
elapsed=$(( $(date +%s) - start ))

grep -h '^seed ' "$logs"/*.log | sort -n -k2 || true
grep -hv '^seed \|^soak: ' "$logs"/*.log || true
total_events=$(grep -h '^soak: ' "$logs"/*.log | awk '{ s += $2 } END { print s + 0 }')
total_frames=$(grep -h '^soak: ' "$logs"/*.log | awk '{ s += $7 } END { print s + 0 }')
echo "soak ($build): $total_events events over $seeds seeds from seed $first, $total_frames frames, ${elapsed} s: \
$([[ $failed == 0 ]] && echo ok || echo FAILED)"
exit $failed
