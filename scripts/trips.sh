#!/usr/bin/env bash
# The long whole-trip run: the autoplay bot plays TRIPS trips from launch on each of a range of
# seeds (`wendo --headless --autoplay TRIPS --seed S`), every frame and every trip checked. Prints
# each seed's summary lines, a count of the plans and packages played, and the total; a failing
# seed prints what the bot said and the command that replays it. Exits non-zero when any seed
# failed.
#
#   scripts/trips.sh [TRIPS] [SEEDS] [FIRST_SEED]     (default 10 trips on seeds 1 to 8)
#   TRIPS_BUILD=asan scripts/trips.sh 5 10            (the same under ASan + UBSan)
#   TRIPS_JOBS=4 scripts/trips.sh 10 50               (seeds spread over parallel processes)
set -euo pipefail
cd "$(dirname "$0")/.."

trips=${1:-10}
seeds=${2:-8}
first=${3:-1}
build=${TRIPS_BUILD:-release}
jobs=${TRIPS_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}
source scripts/seed_runs.sh
build_for_runs trips "$build" "$jobs" wendo

# One seed's trips: its lines and messages kept beside the job logs, one line of verdict.
trips_seed() {
  local s=$1
  if "$dir/wendo" --headless --seed "$s" --autoplay "$trips" >"$logs/seed-$s.out" 2>"$logs/seed-$s.err"; then
    echo "seed $s: ok"
  else
    echo "seed $s: FAILED (exit $?): $(tail -n1 "$logs/seed-$s.err") (replay: $dir/wendo --headless --seed $s --autoplay $trips)"
    return 1
  fi
}
run_seeds "$first" "$seeds" "$jobs" trips_seed

grep -h '^seed ' "$logs"/*.log | sort -n -k2
# The summary lines: {"summary":{"trip":1,"plan":5,"package":"fruit",...,"seconds":287.3,"finished":true}}
cat "$logs"/seed-*.out | grep '^{"summary"' | awk -v secs="$elapsed" -v build="$build" '
  function field(name,   m) { return match($0, "\"" name "\":[^,}]*") ? substr($0, RSTART + length(name) + 3, RLENGTH - length(name) - 3) : "" }
  field("finished") == "true" { done++; game += field("seconds"); plans[field("plan")]++; packages[field("package")]++; stickers[field("stickers")]++ }
  END {
    printf "trips (%s): %d trips finished, %.0f s of game time (%.1f h), %d s on the clock\n", build, done, game, game / 3600, secs
    line = "plans:"; for (p = 1; p <= 6; p++) line = line " " p "=" plans[p] + 0; print line
    line = "packages:"; n = split("\"puppy\" \"fruit\" \"gift\" \"letter\"", names, " ")
    for (i = 1; i <= n; i++) line = line " " names[i] "=" packages[names[i]] + 0; print line
  }'
echo "trips ($build): seeds $first to $(( first + seeds - 1 )), $trips trips each: $([[ $failed == 0 ]] && echo ok || echo FAILED)"
exit $failed
