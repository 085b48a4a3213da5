#!/usr/bin/env bash
# Builds the Debian package in build-deb/ and checks it: lintian finds no errors, it holds
# everything the game needs, and the programs run from it unpacked into a temporary root.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_BINDIR=games -DVOLPARA_WERROR=ON -DVOLPARA_TESTS=OFF -DVOLPARA_BENCH=OFF \
    -DVOLPARA_TOOLS=OFF
cmake --build build-deb -j "$(nproc)"
rm -f build-deb/volpara_*.deb
(cd build-deb && cpack -G DEB)
version=$(sed -n 's/^project(volpara VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=build-deb/volpara_${version}_amd64.deb
[ -f "$deb" ] || { echo "no $deb" >&2; exit 1; }

# The one warning left is the listing font, also in fonts-liberation2: the program carries its
# own copy inside and this one is there with its licence, not for the font system.
lintian --fail-on error "$deb"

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

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
"$root/usr/games/volpara" --version | grep -q "GPL-3.0-or-later"
"$root/usr/games/volpara-cli" --seed 1 --settings "$root/volpara!.ini" tests/demo.cli >"$root/game"
grep -q . "$root/game"
echo "$deb: fine"
