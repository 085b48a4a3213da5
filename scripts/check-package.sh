#!/usr/bin/env bash
# Builds the Debian packages in build-deb/ and checks them: lintian finds no errors, they hold
# everything the game and the server need, and the programs run from them unpacked into a
# temporary root.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_BINDIR=games -DVOLPARA_WERROR=ON -DVOLPARA_TESTS=OFF -DVOLPARA_BENCH=OFF \
    -DVOLPARA_TOOLS=OFF
cmake --build build-deb -j "$(nproc)"
rm -f build-deb/volpara_*.deb build-deb/volpara-server_*.deb
(cd build-deb && cpack -G DEB)
version=$(sed -n 's/^project(volpara VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=build-deb/volpara_${version}_amd64.deb
server=build-deb/volpara-server_${version}_amd64.deb
for package in "$deb" "$server"; do
    [ -f "$package" ] || { echo "no $package" >&2; exit 1; }
done

# The one warning left is the listing font, also in fonts-liberation2: the program carries its
# own copy inside and this one is there with its licence, not for the font system.
lintian --fail-on error "$deb"
lintian --fail-on error,warning "$server"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in usr/games/volpara usr/games/volpara-cli usr/lib/x86_64-linux-gnu/volpara/volpara-audio.so \
    usr/share/volpara/sounds/sound01.wav usr/share/volpara/sounds/sound11.wav \
    usr/share/volpara/help/index.html usr/share/volpara/fonts/VolparaSans-Regular.ttf \
    usr/share/volpara/fonts/LICENSE-LGPL-2.1.txt usr/share/volpara/fonts/LICENSE-Liberation.txt \
    usr/share/applications/io.github.volpara.Volpara.desktop \
    usr/share/icons/hicolor/32x32/apps/io.github.volpara.Volpara.png \
    usr/share/metainfo/io.github.volpara.Volpara.metainfo.xml \
    usr/share/mime/packages/io.github.volpara.Volpara.xml usr/share/man/man6/volpara.6.gz \
    usr/share/man/de/man6/volpara.6.gz \
    usr/share/man/man6/volpara-cli.6.gz usr/share/doc/volpara/copyright; do
    grep -qx "\./$file" <<<"$contents" || { echo "$deb lacks $file" >&2; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "no Qt in Depends" >&2; exit 1; }
# The network game's connection.
dpkg-deb -f "$deb" Depends | grep -q libqt6websockets6 || { echo "no Qt WebSockets in Depends" >&2; exit 1; }
dpkg-deb -c "$deb" | grep -q volpara-server && { echo "$deb holds the server" >&2; exit 1; }

# The server's package: the program, its manual, and a unit that runs it as a user of its own
# with the games in /var/lib/volpara.
contents=$(dpkg-deb -c "$server" | awk '{print $6}')
for file in usr/games/volpara-server usr/share/man/man6/volpara-server.6.gz \
    lib/systemd/system/volpara-server.service usr/share/doc/volpara-server/copyright; do
    grep -qx "\./$file" <<<"$contents" || { echo "$server lacks $file" >&2; exit 1; }
done
dpkg-deb -f "$server" Depends | grep -q libsqlite3 || { echo "no SQLite in Depends" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
"$root/usr/games/volpara" --version | grep -q "GPL-3.0-or-later"
"$root/usr/games/volpara-cli" --seed 1 --settings "$root/volpara!.ini" tests/demo.cli >"$root/game"
grep -q . "$root/game"
dpkg-deb -x "$server" "$root"
unit=$root/lib/systemd/system/volpara-server.service
grep -qx "DynamicUser=yes" "$unit"
grep -qx "StateDirectory=volpara" "$unit"
grep -q "^ExecStart=/usr/games/volpara-server .*--data /var/lib/volpara" "$unit"
"$root/usr/games/volpara-server" --version | grep -q "GPL-3.0-or-later"
mkdir "$root/games"
"$root/usr/games/volpara-server" --listen 127.0.0.1:0 --data "$root/games" >"$root/listening" &
pid=$!
for _ in $(seq 50); do grep -q "listening on" "$root/listening" && break; sleep 0.1; done
kill "$pid"
wait "$pid" || true
grep -q "listening on http://127.0.0.1:" "$root/listening"
[ -f "$root/games/volpara-games.sqlite" ]
echo "$deb, $server: fine"
