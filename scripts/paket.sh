#!/usr/bin/env bash
# Builds the Debian package (Release build, CPack, dependencies from dpkg-shlibdeps) into
# build/paket/, lists its contents and dependencies, and checks them.
# With --kur it also installs the package with apt-get, checks the installed program and menu
# entry, starts the program from its menu entry's Exec line under Xvfb, and removes the package
# again, checking that nothing of it is left. Needs root for --kur (runs apt-get through sudo).
# Usage: scripts/paket.sh [--kur]
set -euo pipefail
cd "$(dirname "$0")/.."
kur=false
[ "${1:-}" = "--kur" ] && kur=true
scripts/deps.sh paket
hata() { echo "paket.sh: $*" >&2; exit 1; }

build=build/paket
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLOKUMIX_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target lokumix-app -j"$(nproc)"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/*.deb)
[ -f "$deb" ] || hata "no package was made"
echo "== $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
echo "== contents"
dpkg-deb --contents "$deb" | awk '{print $6}'

# What it holds: the program and its desktop files under /usr, nothing else.
icerik=$(dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$')
kimlik=tr.com.vemora.lokumix
for f in ./usr/bin/lokumix ./usr/share/applications/$kimlik.desktop ./usr/share/metainfo/$kimlik.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/$kimlik.svg ./usr/share/mime/packages/$kimlik.xml \
    ./usr/share/thumbnailers/$kimlik.thumbnailer; do
    grep -qx "$f" <<<"$icerik" || hata "the package lacks $f"
done
for n in 16 22 24 32 48 64 128 256; do
    grep -qx "./usr/share/icons/hicolor/${n}x${n}/apps/$kimlik.png" <<<"$icerik" || hata "the package lacks the ${n} px icon"
done
yabanci=$(grep -v -e '^./usr/bin/lokumix$' -e '^./usr/share/applications/' -e '^./usr/share/metainfo/' \
    -e '^./usr/share/icons/hicolor/' -e "^./usr/share/mime/packages/$kimlik.xml$" \
    -e "^./usr/share/thumbnailers/$kimlik.thumbnailer$" <<<"$icerik" || true)
[ -z "$yabanci" ] || hata "the package holds more: $yabanci"
# The dependencies are the libraries the binary links, as dpkg-shlibdeps found them.
bagimli=$(dpkg-deb --field "$deb" Depends)
for k in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libjpeg62-turbo libpng16-16 libexif12; do
    grep -q "\b$k\b" <<<"$bagimli" || hata "Depends lacks $k: $bagimli"
done
grep -q "(>= " <<<"$bagimli" || hata "Depends has no versions (not from dpkg-shlibdeps?): $bagimli"
echo "paket.sh: $deb is fine"

$kur || exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
ad=$(dpkg-deb --field "$deb" Package)
echo "== apt-get install ./$deb"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "./$deb" >/dev/null
dpkg -s "$ad" | grep -q "install ok installed" || hata "$ad is not installed"
kurulan=$(dpkg -L "$ad")
[ -x /usr/bin/lokumix ] || hata "/usr/bin/lokumix is missing"
desktop-file-validate /usr/share/applications/$kimlik.desktop
# Started as the menu starts it: the Exec line with its field code dropped, under Xvfb; it must
# come up and show its window.
exec=$(sed -n 's/^Exec=//p' /usr/share/applications/$kimlik.desktop | sed 's/ %[fFuU]//')
gecici=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$gecici/ekran" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$gecici"' EXIT
for _ in $(seq 1 100); do [ -s "$gecici/ekran" ] && break; sleep 0.2; done
ekran=:$(head -1 "$gecici/ekran")
DISPLAY=$ekran QT_QPA_PLATFORM=xcb $exec >"$gecici/program.log" 2>&1 &
program=$!
DISPLAY=$ekran timeout 20 xdotool search --sync --onlyvisible --name '^Vemora Lokumix$' >/dev/null ||
    hata "the installed program showed no window: $(cat "$gecici/program.log")"
kill "$program"
echo "== apt-get remove --purge $ad"
DEBIAN_FRONTEND=noninteractive $sudo apt-get remove --purge -y -qq "$ad" >/dev/null
dpkg -s "$ad" >/dev/null 2>&1 && hata "$ad is still installed"
while read -r f; do
    [ -f "$f" ] && hata "$f is left after removal"
done <<<"$kurulan"
echo "paket.sh: installed, started from its menu entry's command and removed cleanly"
