#!/usr/bin/env bash
# Instructions per press of "Nächste Runde" at each stage, counted by callgrind: steadier than
# time on a busy machine. Every benchmark runs twice with a fixed number of presses, counting
# only inside the press, and the difference is divided, so the preparation drops out.
#   bench/callgrind.sh [path/to/volpara_bench] [benchmark filter]
set -euo pipefail
bench=${1:-build/bench/volpara_bench}
filter=${2:-'BM_Press|BM_WholeGame/map:1/pro:0'}
few=20
many=60
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

instructions() {  # benchmark, iterations
    VOLPARA_BENCH_ITERATIONS=$2 valgrind --tool=callgrind --collect-atstart=no \
        --toggle-collect='volpara::endTurn*' --callgrind-out-file="$work/out" \
        "$bench" --benchmark_filter="^$1(/iterations:[0-9]+)?(/manual_time)?\$" >/dev/null 2>&1
    awk '/^(summary|totals):/ { print $2; exit }' "$work/out"
}

names=$("$bench" --benchmark_list_tests=true --benchmark_filter="$filter")
for name in $names; do
    name=${name%/manual_time}
    presses=1
    [[ $name == BM_WholeGame* ]] && presses=300
    a=$(instructions "$name" $few)
    b=$(instructions "$name" $many)
    unit=press
    [[ $presses -gt 1 ]] && unit=month
    printf "%-32s %10d instructions a %s\n" "$name" $(((b - a) / ((many - few) * presses))) $unit
done
