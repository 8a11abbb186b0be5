#!/usr/bin/env bash
# The whole test suite: clang's thread-safety analysis of the threaded readers,
# a normal build and a sanitizer build, each run by CTest, and the threaded
# readers' tests once more under ThreadSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
# The threads' shared state against the mutexes that guard it: clang's analysis.
for source in durad/scan/textpass.cpp words/counting.cpp; do
  clang++ -std=c++20 -fsyntax-only -Wthread-safety -Werror=thread-safety -I"$root" "$root/$source"
done
ASAN=1 "$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$root/build" && ctest --output-on-failure -j"$(nproc)"
cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j"$(nproc)"
cmake -S "$root" -B "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_TSAN=ON -DVP_GUI=OFF -DVP_BENCH=OFF >/dev/null
cmake --build "$root/build-tsan" -j"$(nproc)" --target threads_test words_test durad-cli words-cli
cd "$root/build-tsan" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --output-on-failure -j"$(nproc)" -R "Threads|WordStream"
