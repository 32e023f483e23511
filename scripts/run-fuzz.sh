#!/bin/bash
# Runs each fuzz target of a fuzz build for a bounded time on a scratch copy of its seed corpus.
# Usage: run-fuzz.sh <fuzz build dir> [seconds per target, default 60]
# A crash leaves its input in <build dir>/fuzz-findings/<target>/ and fails the run.
set -u
BUILD=${1:?usage: run-fuzz.sh <fuzz build dir> [seconds]}
SECONDS_EACH=${2:-${LINGKA_FUZZ_SECONDS:-60}}
SRC=$(cd "$(dirname "$0")/.." && pwd)
status=0
for target in save csv; do
    bin="$BUILD/${target}_fuzz"
    [[ -x $bin ]] || { echo "run-fuzz: $bin is missing (build the fuzz preset)"; exit 1; }
    work="$BUILD/fuzz-work/$target"
    found="$BUILD/fuzz-findings/$target"
    rm -rf "$work"
    mkdir -p "$work" "$found"
    cp "$SRC/fuzz/corpus/$target/"* "$work/"
    echo "== $target: ${SECONDS_EACH}s"
    # Leaks are the leak test's business; a slow input (>10 s) counts as a hang.
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$bin" "$work" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="$found/" -print_final_stats=1 >"$BUILD/fuzz-$target.log" 2>&1
    rc=$?
    grep -E "^stat::number_of_executed_units|^Done [0-9]+ runs" "$BUILD/fuzz-$target.log" | tail -2
    if [[ $rc != 0 ]]; then
        echo "run-fuzz: $target failed (exit $rc); see $BUILD/fuzz-$target.log and $found/"
        status=1
    else
        echo "run-fuzz: $target: no crash"
    fi
done
exit $status
