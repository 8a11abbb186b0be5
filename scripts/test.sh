#!/usr/bin/env bash
# The whole test suite: a normal build and a sanitizer build, each run by CTest,
# and the threaded readers' tests once more under ThreadSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
ASAN=1 "$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$root/build" && ctest --output-on-failure -j"$(nproc)"
cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j"$(nproc)"
cmake -S "$root" -B "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_TSAN=ON -DVP_GUI=OFF -DVP_BENCH=OFF >/dev/null
cmake --build "$root/build-tsan" -j"$(nproc)" --target threads_test words_test durad-cli words-cli
cd "$root/build-tsan" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --output-on-failure -j"$(nproc)" -R "Threads|WordStream"
