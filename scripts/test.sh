#!/usr/bin/env bash
# The whole test suite: a normal build and a sanitizer build, each run by CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
ASAN=1 "$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$root/build" && ctest --output-on-failure -j"$(nproc)"
cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j"$(nproc)"
