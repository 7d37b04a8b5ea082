#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target for a long stretch, two at a time at low priority,
# from the seed corpus into a working corpus, and prints each run's figures.
# Usage: tests/fuzz/run_long.sh [seconds per target] [work folder]
# Needs the fuzz tree: CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja
#   -DVECERNICE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVECERNICE_SANITIZE=ON
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-600}"
work="${2:-$root/build/fuzz-long}"
bin="$root/build/fuzz/program"
targets=(fuzz_key_store fuzz_saved_alarm fuzz_names fuzz_colour fuzz_arming fuzz_editor)
mkdir -p "$work"
run() {
    local t="$1"
    mkdir -p "$work/$t" "$work/$t-artifacts"
    nice -n 10 "$bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work/$t-artifacts/" \
        "$work/$t" "$root/tests/fuzz/corpus/$t" >"$work/$t.log" 2>&1
    local code=$?
    echo "$t exit $code"
    return $code
}
status=0
for ((i = 0; i < ${#targets[@]}; i += 2)); do
    pids=()
    run "${targets[i]}" &
    pids+=($!)
    if [ -n "${targets[i + 1]:-}" ]; then
        run "${targets[i + 1]}" &
        pids+=($!)
    fi
    for pid in "${pids[@]}"; do
        wait "$pid" || status=1
    done
done
for t in "${targets[@]}"; do
    printf '%-18s ' "$t"
    grep -E 'DONE|stat::number_of_executed_units' "$work/$t.log" | tr '\n' ' '
    printf 'corpus files: %s, crashes: %s\n' "$(ls "$work/$t" | wc -l)" \
        "$(ls "$work/$t-artifacts" | wc -l)"
done
exit $status
