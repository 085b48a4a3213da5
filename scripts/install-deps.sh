#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config git
    clang-14 libclang-rt-14-dev clang-format
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    qt6-base-dev qt6-multimedia-dev qt6-websockets-dev qt6-tools-dev-tools qt6-translations-l10n
    desktop-file-utils appstream python3 gettext
    dpkg-dev file lintian
    emscripten node-acorn nodejs chromium firefox-esr opus-tools fonttools
    xvfb xauth dbus at-spi2-core python3-pyatspi
    libboost1.81-dev libboost-json1.81-dev libsqlite3-dev libssl-dev libpq-dev postgresql
)
# Debian's nodejs comes without npm; a Node.js that brings its own keeps it.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The page's tools from npm, exactly as package-lock.json has them.
cd "$(dirname "$0")/.."
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund
fi
