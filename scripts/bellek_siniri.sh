#!/usr/bin/env bash
# The largest pictures the program accepts, opened, saved and printed under an address-space limit
# of 1 GB: a Release build of the window tests run under `prlimit --as=1073741824`. (A build with
# AddressSanitizer cannot run in so little address space, so this is a build of its own.)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build/bellek
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" --target test_app -j"$(nproc)"
cd "$dir/tests"
QT_QPA_PLATFORM=offscreen prlimit --as=1073741824 ./test_app --gtest_filter='*BellekSiniri1GB*'
