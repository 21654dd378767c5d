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
source scripts/seed_runs.sh
build_for_runs soak "$build" "$jobs" wendo_soak

soak_seed() { "$dir/tests/soak/wendo_soak" --seed "$1" --seeds 1 --events "$events"; }
run_seeds "$first" "$seeds" "$jobs" soak_seed

grep -h '^seed ' "$logs"/*.log | sort -n -k2 || true
grep -hv '^seed \|^soak: ' "$logs"/*.log || true
total_events=$(grep -h '^soak: ' "$logs"/*.log | awk '{ s += $2 } END { print s + 0 }')
total_frames=$(grep -h '^soak: ' "$logs"/*.log | awk '{ s += $7 } END { print s + 0 }')
echo "soak ($build): $total_events events over $seeds seeds from seed $first, $total_frames frames, ${elapsed} s: \
$([[ $failed == 0 ]] && echo ok || echo FAILED)"
exit $failed
