#!/usr/bin/env bash
# Installs what is missing, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh --run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ -x build/app/desktop/volpara ]; then
    exec build/app/desktop/volpara "$@"
fi
# Without the desktop program: a short demo game played by the headless program.
exec build/volpara-cli --seed 1 --settings "$(mktemp -d)/volpara!.ini" tests/demo.cli
