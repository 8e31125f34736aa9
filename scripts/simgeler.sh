#!/usr/bin/env bash
# Renders the program's icon (resources/masaustu/tr.com.vemora.lokumix.svg) into the PNG sizes of
# the hicolor theme, resources/masaustu/png/<N>.png. Run it after changing the SVG and commit the
# PNGs; the icon test checks that they still show the window icon.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "simgeler.sh: rsvg-convert missing (scripts/deps.sh shot)" >&2; exit 1; }
svg=resources/masaustu/tr.com.vemora.lokumix.svg
mkdir -p resources/masaustu/png
for n in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$n" -h "$n" "$svg" -o "resources/masaustu/png/$n.png"
done
