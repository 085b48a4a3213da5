#!/usr/bin/env bash
# Plays a saved game in the desktop program under Xvfb and reads its accessibility tree over
# AT-SPI: read_tree.py does the reading. Arguments: volpara, volpara-cli.
set -euo pipefail
volpara=$1
cli=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export VOLPARA_SETTINGS=$work/volpara!.ini LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8
printf 'new map=1 name1="Gast" events=0\nsaveas %s/spiel\n' "$work" |
    "$cli" --seed 1 >/dev/null

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
read -r -t 10 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$display

dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    sleep 0.5
    /usr/libexec/at-spi2-registryd &
    sleep 0.5
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$0" "$1" &
    game=$!
    status=0
    /usr/bin/python3 "$2" || status=$?
    kill $game 2>/dev/null || true
    exit $status
' "$volpara" "$work/spiel.vsg" "$here/read_tree.py"
