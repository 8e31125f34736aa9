#!/usr/bin/env bash
# The product folders include each other in one direction only, from the top down:
#   app > jobs > output > texts > pictures > items > sheet > platform > core
# A file may include its own folder and any folder below it. Fails, naming each include that runs
# upward. tests/, bench/ and fuzz/ are outside the order and may include anything.
set -euo pipefail
cd "$(dirname "$0")/.."
sira=(core platform sheet items pictures texts output jobs app)
declare -A kat
for i in "${!sira[@]}"; do kat[${sira[$i]}]=$i; done
hata=0
for klasor in "${sira[@]}"; do
    while IFS= read -r satir; do
        dosya=${satir%%:*}
        hedef=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$satir")
        [[ -n ${kat[$hedef]+x} ]] || continue
        if ((kat[$hedef] > kat[$klasor])); then
            echo "katmanlar: $dosya includes $hedef/, which lies above $klasor/" >&2
            hata=1
        fi
    done < <(grep -HE '^\s*#\s*include "[a-z_]+/' "$klasor"/*.cpp "$klasor"/*.h 2>/dev/null || true)
done
exit $hata
