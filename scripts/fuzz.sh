#!/usr/bin/env bash
# Fuzzes every reader of outside input with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, SECONDS each (default 30), starting from the seed
# corpora in fuzz/corpus. A crash or a broken invariant fails the script; its
# input is left in out/fuzz/<target>/ to be minimised and committed under
# fuzz/regressions/<target>/, which the test suite replays.
#   scripts/fuzz.sh [SECONDS]       RUNS=10000000 scripts/fuzz.sh   (a campaign by executions)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=${1:-30}
"$root/scripts/setup.sh"
if ! command -v clang++ >/dev/null || [ ! -e /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a ] && \
   ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "fuzz.sh: clang with libFuzzer is needed (apt-get install clang libclang-rt-dev)" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_FUZZ=ON \
  -DVP_GUI=OFF -DVP_TESTS=OFF -DVP_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz" -j"$(nproc)" >/dev/null
status=0
passed=0
failed=0
for target in decoder linereader wordscanner classfile basewordlist stoplist wordsscanner wordrules listsfolder lemmatable; do
  work="$root/out/fuzz/$target"
  rm -rf "$work" && mkdir -p "$work/corpus"
  limit=(-max_total_time="$seconds")
  [ -n "${RUNS:-}" ] && limit=(-runs="$RUNS")
  if (cd "$work" && "$root/build-fuzz/fuzz/fuzz_$target" "${limit[@]}" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 corpus "$root/fuzz/corpus/$target" >log.txt 2>&1); then
    printf '%-14s %s\n' "$target" "$(grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$work/log.txt" | tail -1)"
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "$target: FAILED, see $work/log.txt and the crash-* input there"
    tail -20 "$work/log.txt"
    status=1
  fi
done
echo "fuzz targets: $passed passed, $failed failed"
exit $status
