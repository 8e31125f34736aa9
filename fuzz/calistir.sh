#!/usr/bin/env bash
# Runs the fuzz targets of a build folder configured with LOKUMIX_FUZZ=ON, in one of two ways.
# Usage: fuzz/calistir.sh BUILD_FOLDER tekrar [TARGET...]
#        fuzz/calistir.sh BUILD_FOLDER SECONDS [TARGET...] [-- LIBFUZZER_OPTIONS...]
# TARGET is resim, sayi, yazi or is (all four when none is named).
#
# tekrar (replay): each target runs once over fuzz_tohumlar's seeds and the inputs kept in
# fuzz/girdiler/TARGET (every input that once failed), and nothing else: nothing is mutated, so a run
# sees the same inputs every time and fails only on what the tree holds. ./test.sh runs this.
#
# SECONDS: explores. Each target mutates for SECONDS (0: no time limit, e.g. with -- -runs=1000000)
# on BUILD_FOLDER/fuzz/corpus/TARGET, which grows as the run finds new paths, seeded as above;
# -- -seed=N repeats a run. scripts/fuzz.sh builds and runs this way.
#
# A crash, a leak or a timeout fails the run; the input that caused it is left in
# BUILD_FOLDER/fuzz/bulgular/.
set -euo pipefail
kaynak=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: $0 BUILD_FOLDER tekrar|SECONDS [TARGET...] [-- OPTIONS...]" >&2; exit 2; }
yapi=$(cd "$1" && pwd)/fuzz
sure=$2
shift 2
[ "$sure" = tekrar ] || [[ "$sure" =~ ^[0-9]+$ ]] || { echo "$0: tekrar or a number of seconds, not $sure" >&2; exit 2; }
hedefler=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do hedefler+=("$1"); shift; done
[ $# -gt 0 ] && shift
[ ${#hedefler[@]} -gt 0 ] || hedefler=(resim sayi yazi is)

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Exploring keeps inputs cheap: pictures whose header claims more than 1.1 megapixels (just above the
# smallest that is scaled down) and text sizes above 40 are left out, and a job file inflates at most
# 64 MiB, since under the sanitizers the largest take seconds each. Set any of them to 0 for the full
# range the program accepts. A replay takes the full range, so that every kept input is checked as
# it failed.
if [ "$sure" = tekrar ]; then
    export LOKUMIX_FUZZ_PIKSEL=0 LOKUMIX_FUZZ_YAZI_BOYU=0 LOKUMIX_FUZZ_ACMA=0
else
    export LOKUMIX_FUZZ_PIKSEL=${LOKUMIX_FUZZ_PIKSEL-1100000}
    export LOKUMIX_FUZZ_YAZI_BOYU=${LOKUMIX_FUZZ_YAZI_BOYU-40}
    export LOKUMIX_FUZZ_ACMA=${LOKUMIX_FUZZ_ACMA-67108864}
fi

"$yapi/fuzz_tohumlar" "$yapi/tohum"
# The picture target's file folders that stopped runs left behind (libFuzzer exits without cleaning up).
for d in /dev/shm/lokumix-fuzz-*; do
    if [ -d "$d" ] && [ ! -d "/proc/${d##*-}" ]; then rm -rf "$d"; fi
done
mkdir -p "$yapi/bulgular"
for hedef in "${hedefler[@]}"; do
    case $hedef in
        # Pictures: files up to 64 KiB; a header may still claim 100 megapixels, which the import
        # takes, so a single input may need a few hundred MB and, on a busy machine, minutes.
        resim) secenek=(-max_len=65536 -rss_limit_mb=4096 -timeout=300) ;;
        sayi) secenek=(-max_len=512 -timeout=10) ;;
        # Texts up to about 4000 characters; large sizes draw up to 256 MB pictures.
        yazi) secenek=(-max_len=8192 -rss_limit_mb=4096 -timeout=300) ;;
        # Job files up to 1 MiB; the program's own limit lets one inflate 1 GiB (a replay), which
        # the rss limit has to hold.
        is) secenek=(-max_len=1048576 -rss_limit_mb=4096 -timeout=300 -dict="$kaynak/is.dict") ;;
        *) echo "$0: no target $hedef" >&2; exit 2 ;;
    esac
    if [ "$sure" = tekrar ]; then
        # -runs=0: the folders' inputs are run once each as the corpus is read, then the run
        # ends without mutating any. Nothing is written to them.
        dizinler=("$yapi/tohum/$hedef")
        [ -d "$kaynak/girdiler/$hedef" ] && dizinler+=("$kaynak/girdiler/$hedef")
        echo "== fuzz_$hedef (replay)"
        "$yapi/fuzz_$hedef" "${secenek[@]}" -runs=0 -print_final_stats=1 \
            -artifact_prefix="$yapi/bulgular/$hedef-" "${dizinler[@]}"
    else
        mkdir -p "$yapi/corpus/$hedef"
        dizinler=("$yapi/corpus/$hedef" "$yapi/tohum/$hedef")
        [ -d "$kaynak/girdiler/$hedef" ] && dizinler+=("$kaynak/girdiler/$hedef")
        echo "== fuzz_$hedef"
        "$yapi/fuzz_$hedef" "${secenek[@]}" -max_total_time="$sure" -print_final_stats=1 \
            -artifact_prefix="$yapi/bulgular/$hedef-" "$@" "${dizinler[@]}"
    fi
done
