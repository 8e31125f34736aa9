#!/usr/bin/env bash
# Builds the fuzz targets in build/fuzz (clang, instrumented for libFuzzer, with the sanitizers) and
# runs them through fuzz/calistir.sh.
# Usage: scripts/fuzz.sh tekrar [TARGET...]
#        scripts/fuzz.sh SECONDS [TARGET...] [-- LIBFUZZER_OPTIONS...]
# tekrar replays the seeds and the inputs kept in fuzz/girdiler/, mutating nothing (./test.sh does).
# SECONDS explores: each target (resim, sayi, yazi, is; all four when none is named) mutates its corpus
# for that long, e.g. scripts/fuzz.sh 600 yazi, or scripts/fuzz.sh 60 yazi -- -seed=1 to repeat a
# run. An input that fails is left in build/fuzz/fuzz/bulgular/; once mended, keep it in
# fuzz/girdiler/TARGET/ so that every later replay runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: $0 tekrar|SECONDS [TARGET...] [-- OPTIONS...]" >&2; exit 2; }
cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DLOKUMIX_FUZZ=ON -DLOKUMIX_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" >/dev/null
cmake --build build/fuzz -j"$(nproc)"
exec fuzz/calistir.sh build/fuzz "$@"
