#!/usr/bin/env bash
# Plays the same seeded games with the native core and with the WebAssembly core under Node
# and compares the hash of every month's saved game and exact state.
# Usage: tests/crosscheck/run.sh NATIVE_BUILD_DIR WEB_BUILD_DIR [--games N] [--months N]
set -euo pipefail
native=$1/tests/crosscheck/volpara_month_hashes
web=$2/tests/crosscheck/volpara_month_hashes.js
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$native" --settings "$work/native.ini" "$@" >"$work/native.txt" &
node "$web" --settings "$work/web.ini" "$@" >"$work/web.txt" &
wait %1
wait %2
lines=$(wc -l <"$work/native.txt")
if [ "$lines" -eq 0 ] || ! cmp -s "$work/native.txt" "$work/web.txt"; then
    echo "The WebAssembly core played differently (game, press, saved game, exact state):" >&2
    diff "$work/native.txt" "$work/web.txt" | head -20 >&2 || true
    exit 1
fi
echo "The same $lines presses of \"Nächste Runde\" natively and in WebAssembly."
