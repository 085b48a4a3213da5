#!/usr/bin/env bash
# Runs one fuzz target built by run.sh for a fixed number of inputs on a copy of its corpus and
# appends one line to fuzz/logs/NAME.log: when, at which commit, how many inputs in how many
# seconds, the coverage reached and how the run ended. A crash is kept as fuzz/crash-NAME-*.
#   fuzz/long_run.sh month 10000000
set -euo pipefail
cd "$(dirname "$0")/.."
name="$1"
runs="${2:-10000000}"
target="build-fuzz/fuzz/fuzz_$name"
[ -x "$target" ] || { echo "no $target: build it with fuzz/run.sh first" >&2; exit 2; }
# New inputs go to a folder of their own (libFuzzer rewrites its first folder as it reduces
# them); the output beside it.
work=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$work" "$out"' EXIT
mkdir -p fuzz/logs
commit=$(git rev-parse --short=12 HEAD)
git diff --quiet HEAD -- . ':!fuzz/logs' || commit="$commit+changes"
started=$(date -u +%Y-%m-%dT%H:%M:%SZ)
begin=$(date +%s)
status=0
"$target" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="fuzz/crash-$name-" "$work" "fuzz/corpus/$name" >"$out" 2>&1 ||
    status=$?
seconds=$(($(date +%s) - begin))
done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$out" | tail -1 || true)
[ -n "$done_line" ] || done_line=$(grep -E '^#[0-9]+' "$out" | tail -1 || true)
inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out" | tail -1)
cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
if [ "$status" -eq 0 ]; then result=ok; else result="FAILED (exit $status, see fuzz/crash-$name-*)"; fi
line="$started commit $commit inputs ${inputs:-?} seconds $seconds cov ${cov:-?} ft ${ft:-?} result $result"
echo "$line" | tee -a "fuzz/logs/$name.log"
[ "$status" -eq 0 ] || tail -40 "$out" >&2
exit "$status"
