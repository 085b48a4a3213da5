#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build with warnings as
# errors, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, the browser
# build with the scenarios under Node, and the fuzzers for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== layers"
./scripts/check-layers.sh

echo "== page lint"
npm run --silent lint

echo "== translations"
./po/catalogues.sh check

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOLPARA_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Debian package"
./scripts/check-package.sh

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOLPARA_SANITIZE=ON \
    -DVOLPARA_WERROR=ON -DVOLPARA_BENCH=OFF -DVOLPARA_TOOLS=OFF
cmake --build build-asan -j "$jobs"
# Qt and the system libraries it loads keep caches for the process lifetime.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== browser build"
# Debian's Emscripten finds its JavaScript tools (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOLPARA_WERROR=ON
cmake --build build-web -j "$jobs"
ctest --test-dir build-web --output-on-failure -j "$jobs"
tests/crosscheck/run.sh build build-web

echo "== fuzzing"
./fuzz/run.sh "${FUZZ_SECONDS:-30}"

echo "All tests passed."
