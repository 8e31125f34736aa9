#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DLOKUMIX_TESTS=OFF >/dev/null
cmake --build build/release --target lokumix-app -j"$(nproc)"
exec build/release/lokumix "$@"
