#!/usr/bin/env bash
# The program as a user's machine gets it: installed into a temporary prefix, its files checked and
# validated, the job file's type built into a MIME database, the thumbnailer run as a file manager
# runs it (no display), and the installed binary started with two good pictures and one bad one on
# its command line, as a file manager's "Open with" starts it, under Xvfb with a window manager.
# Usage: tests/kurulum/kurulum_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
kimlik=tr.com.vemora.lokumix
tmp=$(mktemp -d)
pids=()
temizle() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap temizle EXIT
hata() { echo "kurulum_test: $*" >&2; exit 1; }

# ---- installed files ----
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
[ -x "$prefix/bin/lokumix" ] || hata "bin/lokumix is missing or not executable"
desktop=$share/applications/$kimlik.desktop
metainfo=$share/metainfo/$kimlik.metainfo.xml
[ -f "$desktop" ] || hata "$desktop is missing"
[ -f "$metainfo" ] || hata "$metainfo is missing"
[ -f "$share/icons/hicolor/scalable/apps/$kimlik.svg" ] || hata "the scalable icon is missing"
grep -q "<svg" "$share/icons/hicolor/scalable/apps/$kimlik.svg" || hata "the scalable icon is no SVG"
# Each PNG is a PNG of its folder's size (the width and height in its IHDR chunk).
for n in 16 22 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${n}x${n}/apps/$kimlik.png
    [ -f "$png" ] || hata "$png is missing"
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || hata "$png is no PNG"
    boyut=$(od -An -tu1 -j16 -N8 "$png" | awk '{print ($1*16777216+$2*65536+$3*256+$4) "x" ($5*16777216+$6*65536+$7*256+$8)}')
    [ "$boyut" = "${n}x${n}" ] || hata "$png is $boyut"
done
# The menu entry names what the program opens and starts the installed binary with the files.
grep -qx "Exec=lokumix %F" "$desktop" || hata "Exec is not 'lokumix %F'"
grep -qx "Icon=$kimlik" "$desktop" || hata "Icon is not $kimlik"
for m in image/jpeg image/png image/gif image/bmp application/x-lokumix; do
    grep -q "^MimeType=.*$m;" "$desktop" || hata "MimeType lacks $m"
done
for k in Name GenericName Comment Keywords; do
    grep -q "^$k=" "$desktop" || hata "$k is missing"
done
for k in Name GenericName Comment Keywords; do
    grep -q "^$k\[tr\]=" "$desktop" || hata "$k[tr] is missing"
done

# ---- validators: no errors, no warnings (hints and pedantic notes are not asked for) ----
cikti=$(desktop-file-validate "$desktop" 2>&1) || hata "desktop-file-validate failed: $cikti"
if grep -Eq "error|warning" <<<"$cikti"; then hata "desktop-file-validate: $cikti"; fi
cikti=$(appstreamcli validate --no-net "$metainfo" 2>&1) || hata "appstreamcli validate failed: $cikti"
if grep -Eq "^[EW]:" <<<"$cikti"; then hata "appstreamcli validate: $cikti"; fi

# ---- the job file's type: the database built from the installed definition ----
mimexml=$share/mime/packages/$kimlik.xml
[ -f "$mimexml" ] || hata "$mimexml is missing"
command -v update-mime-database >/dev/null || hata "update-mime-database is missing (scripts/deps.sh test)"
# Told that the prefix is among the data folders, as a desktop using it is, so that it says nothing.
cikti=$(XDG_DATA_DIRS="$share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" update-mime-database "$share/mime" 2>&1) || hata "update-mime-database failed: $cikti"
[ -z "$cikti" ] || hata "update-mime-database: $cikti"
grep -qx '[0-9]*:application/x-lokumix:\*\.lokumix' "$share/mime/globs2" ||
    hata "globs2 does not map *.lokumix to application/x-lokumix: $(cat "$share/mime/globs2")"
grep -qx 'application/x-lokumix application/zip' "$share/mime/subclasses" || hata "application/x-lokumix is no kind of ZIP"
grep -q '<comment>Vemora Lokumix job</comment>' "$share/mime/application/x-lokumix.xml" || hata "no English comment"
grep -q '<comment xml:lang="tr">Vemora Lokumix işi</comment>' "$share/mime/application/x-lokumix.xml" ||
    hata "no Turkish comment"

# ---- the thumbnailer: its Exec line run on the installed program, with no display ----
thumbnailer=$share/thumbnailers/$kimlik.thumbnailer
[ -f "$thumbnailer" ] || hata "$thumbnailer is missing"
grep -qx '\[Thumbnailer Entry\]' "$thumbnailer" || hata "$thumbnailer has no [Thumbnailer Entry]"
grep -qx 'MimeType=application/x-lokumix;' "$thumbnailer" || hata "$thumbnailer is not for application/x-lokumix"
grep -qx 'TryExec=lokumix' "$thumbnailer" || hata "$thumbnailer's TryExec is not lokumix"
isler=$tmp/isler
mkdir -p "$isler"
# A job as far as the thumbnailer reads it: a ZIP with a job's file list and a 181 x 256 thumbnail.
python3 - "$isler/pasta.lokumix" <<'PY'
import sys, zipfile, zlib, struct
def png(w, h, rgb):
    satir = b"\0" + bytes(rgb) * w
    def parca(tur, veri):
        return struct.pack(">I", len(veri)) + tur + veri + struct.pack(">I", zlib.crc32(tur + veri))
    return (b"\x89PNG\r\n\x1a\n" + parca(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + parca(b"IDAT", zlib.compress(satir * h)) + parca(b"IEND", b""))
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("is.json", '{"surum": 1}', zipfile.ZIP_DEFLATED)
    z.writestr("onizleme.png", png(181, 256, (200, 30, 30)))
PY
printf 'bir is degil' >"$isler/bozuk.lokumix"
onizle() { # input, output, size: the Exec line's codes filled in as a file manager fills them
    local komut
    komut=$(sed -n 's/^Exec=//p' "$thumbnailer")
    komut=${komut//%i/$1}; komut=${komut//%o/$2}; komut=${komut//%s/$3}
    # shellcheck disable=SC2086
    (cd "$isler" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$prefix/bin:$PATH" $komut)
}
boyutu() { od -An -tu1 -j16 -N8 "$1" | awk '{print ($1*16777216+$2*65536+$3*256+$4) "x" ($5*16777216+$6*65536+$7*256+$8)}'; }
for n in 128 256 512; do
    onizle "$isler/pasta.lokumix" "$isler/k$n.png" "$n" 2>"$tmp/onizleme.log" || hata "the thumbnailer failed at $n: $(cat "$tmp/onizleme.log")"
    [ "$(head -c 8 "$isler/k$n.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || hata "the $n px thumbnail is no PNG"
    beklenen=$(( (181 * n * 2 + 256) / 512 ))x$n
    [ "$(boyutu "$isler/k$n.png")" = "$beklenen" ] || hata "the $n px thumbnail is $(boyutu "$isler/k$n.png"), not $beklenen"
done
for kotu in bozuk.lokumix yok.lokumix; do
    if onizle "$isler/$kotu" "$isler/kotu.png" 128 2>"$tmp/onizleme.log"; then hata "the thumbnailer took $kotu"; fi
    [ ! -e "$isler/kotu.png" ] || hata "the thumbnailer wrote a thumbnail of $kotu"
    [ "$(wc -l <"$tmp/onizleme.log")" -eq 1 ] && grep -q "$kotu" "$tmp/onizleme.log" ||
        hata "no one-line message naming $kotu: $(cat "$tmp/onizleme.log")"
done

# ---- "Open with": two good pictures and a bad one ----
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null &&
    command -v openbox >/dev/null || { echo "kurulum_test: SKIPPED the start (Xvfb, openbox, xdotool, ImageMagick missing: scripts/deps.sh test)"; exit 0; }
resimler=$tmp/resimler
mkdir -p "$resimler"
convert -size 300x200 xc:'#00a000' "$resimler/yesil.png"
printf 'resim degil' >"$resimler/bozuk.jpg"
convert -size 200x300 xc:'#2040c0' "$resimler/mavi.png"
# A display of its own: Xvfb picks a free number and writes it out when it is ready.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$tmp/ekran" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$tmp/ekran" ] && break; sleep 0.2; done
[ -s "$tmp/ekran" ] || hata "Xvfb did not start"
export DISPLAY=:$(head -1 "$tmp/ekran")
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
# Recovery copies of its own: none of another run offered, none left in the user's folder.
export XDG_STATE_HOME="$tmp/durum"
# As the menu entry starts it: the paths as %F gives them, one as a file:// URI.
(cd "$resimler" && QT_QPA_PLATFORM=xcb "$prefix/bin/lokumix" yesil.png "file://$resimler/bozuk.jpg" "$resimler/mavi.png" \
    >"$tmp/program.log" 2>&1) &
pids+=($!)
pencere=$(xdotool search --sync --onlyvisible --name '^Vemora Lokumix$' | head -1)
renkli() { # the number of screen pixels of the colour $1
    import -window root "$tmp/ekran.png"
    convert "$tmp/ekran.png" -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:int(mean*w*h+0.5)]' info:
}
# Message boxes are titled with the program's name; the window's own title names the job once the
# sheet has changes, so it is told apart by its id.
mesajlar() { xdotool search --onlyvisible --name '^Vemora Lokumix$' | grep -cvx "$pencere" || true; }
mesajAcik() { [ "$(mesajlar)" -ge 1 ]; }
bekle() { # until the command succeeds, at most 30 s (a loaded machine, a sanitizer build)
    for _ in $(seq 1 150); do "$@" && return 0; sleep 0.2; done
    return 1
}
sleep 1
[ "$(renkli '#00a000')" -eq 0 ] || hata "a picture is on the sheet before the page was chosen"

# The page chooser comes first: click "Dikey", at its place in the middle of the work area.
eval "$(xdotool getwindowgeometry --shell "$pencere")"
masaX=$((276 + 8)); masaG=$((WIDTH - 120 - 8 - masaX)); masaY=4; masaB=$((HEIGHT - 23 - 8))
dikeyX=$((masaX + (masaG - 320) / 2 + 95)); dikeyY=$((masaY + (masaB - 160) / 2 + 99))
xdotool mousemove --window "$pencere" "$dikeyX" "$dikeyY" click 1
# The bad file's message shows while the files open one by one, after the first picture.
bekle mesajAcik || hata "no message for the bad file"
[ "$(renkli '#00a000')" -gt 1000 ] || hata "the first picture is not on the sheet"
[ "$(renkli '#2040c0')" -eq 0 ] || hata "the picture after the bad file came before its message"
xdotool key Return
mavi() { test "$(renkli '#2040c0')" -gt 1000; }
bekle mavi || hata "the picture after the bad file is not on the sheet"
[ "$(mesajlar)" -eq 0 ] || hata "more than one message"
[ "$(renkli '#00a000')" -gt 1000 ] || hata "the first picture went"
echo "kurulum_test: installed files, validators, the job file's type, the thumbnailer and 'Open with' are fine"
