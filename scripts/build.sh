#!/usr/bin/env bash
# Builds the project into build/ (and build-asan/ with ASAN=1).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
if [ "${ASAN:-0}" = 1 ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVP_SANITIZE=ON -DVP_BENCH=OFF >/dev/null
  cmake --build build-asan -j"$jobs"
fi
