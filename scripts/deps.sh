#!/usr/bin/env bash
# Installs, through apt-get, whatever this machine still lacks to build, run and test the program.
# Usage: scripts/deps.sh [run|test|shot|bench]
set -euo pipefail

build=(cmake g++ make pkg-config qt6-base-dev libjpeg-dev libpng-dev libexif-dev
       fonts-liberation2 fonts-dejavu-core qt6-translations-l10n libsane-dev)
# Scanning runs against SANE's "test" backend (in libsane1) and compares with scanimage.
test=(clang-format libgtest-dev libbenchmark-dev poppler-utils libjpeg-turbo-progs cups cups-client printer-driver-cups-pdf
      libsane1 sane-utils)
# The outside programs the benchmarks measure against.
bench=(libbenchmark-dev libjpeg-turbo-progs libvips-tools netpbm libsane1 sane-utils)
shot=(xvfb xauth openbox imagemagick x11-utils xdotool)

case "${1:-run}" in
    run) wanted=("${build[@]}") ;;
    test) wanted=("${build[@]}" "${test[@]}") ;;
    shot) wanted=("${build[@]}" "${shot[@]}") ;;
    bench) wanted=("${build[@]}" "${bench[@]}") ;;
    *) echo "usage: $0 [run|test|shot|bench]" >&2; exit 2 ;;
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
