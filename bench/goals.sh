#!/usr/bin/env bash
# The speed goals, each measured by commands run side by side on this machine:
#   50 MB of running text, three lists: durad-cli and words-cli against wc -w,
#     on all processors and on one thread (medians of ROUNDS rounds), and
#     with the HTML report, the tables and a learners' level (durad-reports);
#   the same 50 MB, and 50 MB of the bundled addresses, with and without the
#     default lists' word rules (within 5 % of each other);
#   34 MB of nearly 4 million distinct words: both programs, time and peak memory;
#   500 MB with 400,000 types, --sort freq: durad-cli, time, peak memory and heap.
# The 600,000-type list goals are in bench/scaling.sh.
#   bench/goals.sh [quick]      quick: leaves out the 500 MB corpus
set -euo pipefail
rounds=${ROUNDS:-5}
source "$(dirname "$0")/prepare.sh"
measure() {  # prints "wall_s peak_MB" of one run of the command
  /usr/bin/time -o time.out -f '%e %M' bash -c "$1" >/dev/null 2>&1
  awk '{printf "%s %.0f\n", $1, $2/1024}' time.out
}
echo "machine: $(nproc) processors, $(awk '/MemTotal/ {printf "%.0f GB", $2/1048576}' /proc/meminfo)"

corpus=corpus_50MB_50000.txt
[ -f "$corpus" ] || "$root/build/bench/make_corpus" "$corpus" 50 50000 2026
declare -A cmds=(
  [wc]="wc -w $corpus"
  [durad-cli]="$durad run --yes -o g_durad $corpus"
  [durad-cli-1]="$durad run --yes --threads 1 -o g_durad1 $corpus"
  [durad-reports]="$durad run --yes --csv --html --known 3 -o g_durad2 $corpus"
  [words-cli]="$words --yes -o g_words.txt $corpus"
  [words-cli-1]="$words --yes --threads 1 -o g_words1.txt $corpus"
)
order=(wc durad-cli durad-cli-1 durad-reports words-cli words-cli-1)
declare -A walls=() peaks=()
for ((r = 0; r < rounds; r++)); do
  for name in "${order[@]}"; do
    read -r wall peak < <(measure "${cmds[$name]}")
    walls[$name]+="$wall "
    peaks[$name]+="$peak "
  done
done
wc_wall=$(tr ' ' '\n' <<<"${walls[wc]}" | grep . | median)
printf '\n50 MB, three lists (threads: %s by default)\n%-14s %8s %8s %8s\n' "$(nproc)" command wall_s x_wc peak_MB
for name in "${order[@]}"; do
  wall=$(tr ' ' '\n' <<<"${walls[$name]}" | grep . | median)
  peak=$(tr ' ' '\n' <<<"${peaks[$name]}" | grep . | sort -n | tail -1)
  awk -v n="$name" -v w="$wall" -v wc="$wc_wall" -v p="$peak" 'BEGIN { printf "%-14s %8.2f %8.2f %8d\n", n, w, w / wc, p }'
done

# The word rules of the default lists (lists/wordrules.txt) against the same
# lists without them (--no-rules): the synthetic text, and real English (the
# bundled addresses, repeated to 50 MB) with its contractions, numbers and
# hyphens; on all processors and on one thread. A run takes a fraction of a
# second, so each is timed to the microsecond and the two alternate, their
# ratio taken pair by pair (the median of the ratios, beside the medians).
seconds() {  # wall seconds of one run of the command
  local t0=${EPOCHREALTIME/,/.}
  bash -c "$1" >/dev/null 2>&1
  awk -v a="$t0" -v b="${EPOCHREALTIME/,/.}" 'BEGIN { printf "%.4f\n", b - a }'
}
printf '\n50 MB, three lists, read with and without the lists'"'"' word rules (%s pairs)\n%-26s %-9s %8s %8s %8s\n' \
  "$((2 * rounds + 1))" text threads rules_s plain_s ratio
mkdir -p rules && cp BASEWRD1.txt BASEWRD2.txt BASEWRD3.txt "$root/lists/wordrules.txt" rules/
english=corpus_50MB_addresses.txt
while [ "$(stat -c %s "$english" 2>/dev/null || echo 0)" -lt 50000000 ]; do cat "$root"/examples/texts/*.txt >> "$english"; done
for text in "$corpus" "$english"; do
  for threads in all 1; do
    option=""
    [ "$threads" = 1 ] && option="--threads 1"
    ruled="" plain="" ratios=""
    for ((r = 0; r < 2 * rounds + 1; r++)); do
      a=$(seconds "$durad run --yes $option --list-dir rules -o g_rules $text")
      b=$(seconds "$durad run --yes $option --list-dir rules --no-rules -o g_norules $text")
      ruled+="$a " plain+="$b " ratios+="$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }') "
    done
    a=$(tr ' ' '\n' <<<"$ruled" | grep . | median) b=$(tr ' ' '\n' <<<"$plain" | grep . | median)
    ratio=$(tr ' ' '\n' <<<"$ratios" | grep . | median)
    awk -v t="$text" -v n="$threads" -v a="$a" -v b="$b" -v q="$ratio" 'BEGIN { printf "%-26s %-9s %8.3f %8.3f %8.3f\n", t, n, a, b, q }'
  done
done

distinct=corpus_34MB_distinct.txt
[ -f "$distinct" ] || "$root/build/bench/make_corpus" "$distinct" 34 0 2026
printf '\n34 MB of nearly all distinct words (%s types)\n' "$(tr -cs 'A-Za-z' '\n' < "$distinct" | tr a-z A-Z | sort -u | wc -l)"
read -r wall peak < <(measure "$words --yes -o g_distinct.txt $distinct")
printf '%-14s %8.2f s %8d MB\n' words-cli "$wall" "$peak"
read -r wall peak < <(measure "$durad run --yes -o g_distinct $distinct")
printf '%-14s %8.2f s %8d MB (mapped node file included)\n' durad-cli "$wall" "$peak"

printf '\n1,000 small texts in batch mode, marked, three lists\n'
mkdir -p batch1000 && (cd batch1000 && for i in $(seq 1 1000); do
  [ -f "t$i.txt" ] || echo "The cat number $i sat on the mat and looked at the dog." > "t$i.txt"
done && cp ../BASEWRD*.txt . 2>/dev/null || true)
read -r wall peak < <(measure "cd batch1000 && rm -f *_durad.txt *.mrk && $durad run --yes --batch --mark-texts t*.txt")
printf '%-14s %8.2f s %8d MB\n' durad-cli "$wall" "$peak"

[ "${1:-}" = quick ] && exit 0
big=corpus_500MB_400000.txt
[ -f "$big" ] || "$root/build/bench/make_corpus" "$big" 500 400000 2026
printf '\n500 MB, 400,000 types, --sort freq\n'
read -r wall peak < <(measure "$durad run --yes --sort freq -o g_big $big")
heap=$(grep -o 'Memory used, *[0-9.]* MB' g_big_durad.txt | awk '{print $(NF-1)}')
printf '%-14s %8.2f s %8d MB peak, heap at the report %s MB\n' durad-cli "$wall" "$peak" "$heap"
