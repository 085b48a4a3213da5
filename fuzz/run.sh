#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each on its corpus and then for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVOLPARA_FUZZ=ON -DVOLPARA_DESKTOP=OFF -DVOLPARA_TOOLS=OFF -DVOLPARA_BENCH=OFF \
    -DVOLPARA_TESTS=OFF
cmake --build build-fuzz -j "$(nproc)" --target fuzz_targets
for target in build-fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="fuzz/corpus/${name#fuzz_}"
    work=$(mktemp -d)
    echo "-- $name: corpus, then ${seconds}s"
    "$target" -runs=0 "$corpus"
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$work/" "$work" "$corpus"
    rm -rf "$work"
done
