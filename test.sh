#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs the tests twice:
# once as built, once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Every source keeps the project's layout.
find app core items jobs output pictures platform sheet texts tests bench fuzz -name '*.cpp' -o -name '*.h' |
    xargs clang-format --dry-run --Werror

# The product folders include each other in one direction only (see docs/architecture.md).
scripts/katmanlar.sh

# The CUPS queue the print test (tests/baski) prints through, and the folder its PDF files land
# in; set up again before each run. A failure here stops the tests rather than skipping the print
# test.
cups_pdf() {
    LOKUMIX_CUPS_PDF_DIR=$(scripts/cups-pdf.sh)
    [ -d "$LOKUMIX_CUPS_PDF_DIR" ] || { echo "test.sh: scripts/cups-pdf.sh gave no folder" >&2; exit 1; }
    export LOKUMIX_CUPS_PDF_DIR
}

# The benchmarks are built (not run) so that they keep compiling.
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DLOKUMIX_BENCH=ON >/dev/null
cmake --build build/test -j"$jobs"
cups_pdf
(cd build/test && ctest --output-on-failure -j"$jobs")

# A Release build (-O3) of the tests and the benchmarks, built and not run: the optimiser warns about
# things a Debug build never sees, and warnings are errors. The tests and the benchmarks are named on
# the command line because run.sh configures the same folder without the tests.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DLOKUMIX_TESTS=ON -DLOKUMIX_BENCH=ON >/dev/null
cmake --build build/release -j"$jobs"

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DLOKUMIX_SANITIZE=ON >/dev/null
cmake --build build/sanitize -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cups_pdf
(cd build/sanitize && ctest --output-on-failure -j"$jobs")

# The fuzz targets, when clang is here: a build of their own, instrumented for libFuzzer, run once
# over their seeds and the inputs kept in fuzz/girdiler/. Nothing is mutated, so the run fails only on
# what the tree holds; exploring is scripts/fuzz.sh SECONDS.
if command -v clang++ >/dev/null; then
    scripts/fuzz.sh tekrar
fi
