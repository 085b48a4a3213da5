#!/usr/bin/env bash
# Installs what is missing, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh --run
if [ "${1:-}" = "--web" ]; then
    # The browser version: built with Emscripten, served from 127.0.0.1 by Python's tiny server.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build build-web -j "$(nproc)"
    port=${VOLPARA_WEB_PORT:-8080}
    echo "VOLPARA! in the browser: http://127.0.0.1:$port/  (Ctrl+C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/web
fi
if [ "${1:-}" = "--server" ]; then
    # The network game: the browser version served by volpara-server, which keeps the games.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build build-web -j "$(nproc)"
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$(nproc)" --target volpara-server
    port=${VOLPARA_WEB_PORT:-8080}
    mkdir -p build/server-data
    echo "VOLPARA! over the network: http://127.0.0.1:$port/  (Ctrl+C stops the server)"
    exec build/volpara-server --listen "127.0.0.1:$port" --web build-web/web --data build/server-data
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ -x build/app/desktop/volpara ]; then
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
        echo "The desktop program needs a display (X11 or Wayland), and there is none here." >&2
        echo "Without one, build/volpara-cli plays the game from a script (see its --help)," >&2
        echo "and ./run.sh --web serves the browser version." >&2
        exit 1
    fi
    exec build/app/desktop/volpara "$@"
fi
# Without the desktop program: a short demo game played by the headless program.
exec build/volpara-cli --seed 1 --settings "$(mktemp -d)/volpara!.ini" tests/demo.cli
