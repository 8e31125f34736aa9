#!/usr/bin/env bash
# Starts the program under Xvfb with a small window manager and saves a screenshot.
# Usage: scripts/screenshot.sh [output.png] [seconds to wait] [command to run against the window first]
# The screen is 1366x768 unless EKRAN says otherwise (EKRAN=3840x2160); QT_SCALE_FACTOR=2 gives 200 %.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-screenshots/lokumix.png}"
wait="${2:-3}"
scripts/deps.sh shot
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DLOKUMIX_TESTS=OFF >/dev/null
cmake --build build/release --target lokumix-app -j"$(nproc)"
mkdir -p "$(dirname "$out")"
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 "${EKRAN:-1366x768}x24" -nolisten tcp &
xvfb=$!
trap 'kill $app $wm $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display openbox &
wm=$!
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb build/release/lokumix &
app=$!
sleep "$wait"
if [ $# -ge 3 ]; then
    DISPLAY=$display bash -c "$3"
    sleep 1
fi
DISPLAY=$display import -window root "$out"
echo "saved $out"
