#!/usr/bin/env bash
# One press of "Nächste Runde" mid-game natively and in the WebAssembly core under Node, and
# how many times the native speed the WebAssembly one is.
# Usage: bench/press/compare.sh [NATIVE_BUILD=build] [WEB_BUILD=build-web] [ROUNDS] [PRESSES]
set -euo pipefail
native=${1:-build}/bench/press/volpara_press_timing
web=${2:-build-web}/bench/press/volpara_press_timing.js
shift $(($# < 2 ? $# : 2))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "native:"
"$native" "$@" | tee "$work/native"
echo "WebAssembly under Node:"
node "$web" "$@" | tee "$work/web"
echo "WebAssembly time / native time (min, median):"
paste -d' ' "$work/native" "$work/web" |
    awk '{ printf "%-10s  %.2f  %.2f\n", $1 " " $2, $12 / $4, $15 / $7 }'
