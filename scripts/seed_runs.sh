# The part the long runs share (soak.sh, trips.sh), sourced by them: the build they run in and
# the seeds dealt round parallel jobs.

# build_for_runs NAME BUILD JOBS TARGET: configures build/BUILD when it is new (asan on the
# release build's assets) and builds TARGET there; sets `dir`.
build_for_runs() {
  local name=$1 build=$2 jobs=$3 target=$4 flags=()
  dir=build/$build
  if [[ $build == asan ]]; then
    flags=(-DWENDO_SANITIZE=ON -DWENDO_PREBUILT_ASSETS="$PWD/build/release/assets")
    [[ -d build/release/assets ]] || { echo "$name: build the release assets first (scripts/test.sh)"; exit 2; }
  fi
  [[ -f $dir/build.ninja ]] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDO_WERROR=ON \
    "${flags[@]}" >/dev/null
  cmake --build "$dir" -j"$jobs" --target "$target"
}

# run_seeds FIRST SEEDS JOBS RUN: calls `RUN SEED` for the seeds FIRST .. FIRST+SEEDS-1, dealt
# round JOBS parallel processes that each run theirs one after another; what a job prints goes
# to $logs/JOB.log. Sets `logs` (removed on exit), `failed` (1 when a run failed) and `elapsed`.
run_seeds() {
  local first=$1 seeds=$2 jobs=$3 run=$4 start j s pids=()
  logs=$(mktemp -d)
  trap 'rm -rf "$logs"' EXIT
  start=$(date +%s)
  for (( j = 0; j < jobs && j < seeds; j++ )); do
    (
      rc=0
      for (( s = first + j; s < first + seeds; s += jobs )); do
        "$run" "$s" || rc=1
      done
      exit $rc
    ) >"$logs/$j.log" 2>&1 &
    pids+=($!)
  done
  failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  elapsed=$(( $(date +%s) - start ))
}
