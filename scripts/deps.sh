#!/usr/bin/env bash
# Installs, through apt-get, whatever this machine still lacks to build, run and test the program.
# Usage: scripts/deps.sh [run|test|shot|bench|paket]
set -euo pipefail

build=(cmake g++ make pkg-config qt6-base-dev libjpeg-dev libpng-dev libexif-dev
       fonts-liberation2 fonts-dejavu-core qt6-translations-l10n libsane-dev)
# The printer and job states that printing reports.
build+=(libcups2-dev)
# Job files: a ZIP container through libzip.
build+=(libzip-dev)
test=(clang-format libgtest-dev libbenchmark-dev poppler-utils libjpeg-turbo-progs cups cups-client printer-driver-cups-pdf)
# Scanning runs against SANE's "test" backend (in libsane1) and compares with scanimage.
test+=(libsane1 sane-utils)
# The installation test: the desktop validators, the MIME database built from the job file's type,
# and the installed program started under Xvfb.
test+=(desktop-file-utils appstream shared-mime-info xvfb xauth openbox xdotool imagemagick)
# Job files are checked by outside readers: Info-ZIP's unzip and Python's zipfile.
test+=(unzip python3)
# The fuzz targets (fuzz/): clang with libFuzzer.
test+=(clang libclang-rt-14-dev)
# The fonts a desktop usually has beside ours (other packages bring them in): the text tests and the
# text fuzz target see the families and fallbacks that users' machines have.
test+=(fonts-urw-base35 fonts-dejavu-extra fonts-noto-mono fonts-droid-fallback)
# The outside programs the benchmarks measure against.
bench=(libbenchmark-dev libjpeg-turbo-progs libvips-tools netpbm libsane1 sane-utils)
shot=(xvfb xauth openbox imagemagick x11-utils xdotool librsvg2-bin)
# The Debian package (scripts/paket.sh): dpkg-shlibdeps finds its dependencies; --kur starts
# the installed program under Xvfb.
paket=(dpkg-dev xvfb xauth xdotool desktop-file-utils)

case "${1:-run}" in
    run) wanted=("${build[@]}") ;;
    test) wanted=("${build[@]}" "${test[@]}") ;;
    shot) wanted=("${build[@]}" "${shot[@]}") ;;
    bench) wanted=("${build[@]}" "${bench[@]}") ;;
    paket) wanted=("${build[@]}" "${paket[@]}") ;;
    *) echo "usage: $0 [run|test|shot|bench|paket]" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
