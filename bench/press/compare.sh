#!/usr/bin/env bash
# One press of "Nächste Runde" mid-game natively and in the WebAssembly core under Node, and
# how many times the native speed the WebAssembly one is.
# Usage: bench/press/compare.sh [NATIVE_BUILD=build] [WEB_BUILD=build-web] [ROUNDS] [PRESSES]
set -euo pipefail
native=${1:-build}/bench/press/volpara_press_timing
web=${2:-build-web}/bench/press/volpara_press_timing.js
shift $(($# < 2 ? $# : 2))
echo "native:"
"$native" "$@" | tee /tmp/volpara-press-native.$$
echo "WebAssembly under Node:"
node "$web" "$@" | tee /tmp/volpara-press-web.$$
echo "WebAssembly / native (min, median):"
paste -d' ' /tmp/volpara-press-native.$$ /tmp/volpara-press-web.$$ |
    awk '{ printf "%-10s  %.2f  %.2f\n", $1 " " $2, $13 / $5, $16 / $8 }'
rm -f /tmp/volpara-press-native.$$ /tmp/volpara-press-web.$$
