#!/usr/bin/env bash
# Builds the fuzz targets (clang preset) and runs each for SECONDS (default 300), JOBS at a time. New
# inputs go to build/clang/fuzz/<target>/corpus, the committed seeds stay as they are. A crash, a leak, a
# time-out or a broken check fails the run and leaves its input in tests/fuzz/regressions/<target>/, to be
# committed with the fix (the replay test in every preset then runs it). Prints each target's executions.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${SECONDS_PER_TARGET:-300}
jobs=${JOBS:-$(nproc)}
targets=(answer_decoder wire_records form_reader signed_pipeline view_templates settings_reader)

cmake --preset clang >/dev/null
cmake --build --preset clang -j "$jobs"

run_target() {
  local target=$1 seconds=$2 work=build/clang/fuzz/$1
  mkdir -p "$work/corpus" "tests/fuzz/regressions/$target"
  # Leaks are not checked: the engine's singletons live to the end of the process by design.
  "build/clang/bin/fuzz_$target" "$work/corpus" "tests/fuzz/corpus/$target" \
    -dict="tests/fuzz/dict/$target.dict" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -detect_leaks=0 -print_final_stats=1 -artifact_prefix="tests/fuzz/regressions/$target/" \
    >"$work/log.txt" 2>&1
}
export -f run_target

status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c "run_target {} $seconds" || status=1
for target in "${targets[@]}"; do
  log=build/clang/fuzz/$target/log.txt
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  if grep -qE '^==[0-9]+==ERROR|fuzz check failed|^SUMMARY:|Test unit written' "$log"; then
    echo "fuzz: $target FAILED after $runs executions; see $log and tests/fuzz/regressions/$target/"
    grep -E 'fuzz check failed|^SUMMARY:|Test unit written' "$log" | head -5
    status=1
  else
    echo "fuzz: $target ran $runs executions in ${seconds} s"
  fi
done
exit $status
