#!/usr/bin/env bash
# What reading UTF-8 costs: both programs on a generated corpus stored twice,
# as Windows-1252 and as UTF-8 (the same text: accented letters and curly
# apostrophes in it). Commands run interleaved; the median of the rounds is shown.
#
#   bench/encoding.sh [MB]      default 50; ROUNDS=7
set -euo pipefail
rounds=${ROUNDS:-7}
mb=${1:-50}
source "$(dirname "$0")/prepare.sh"

base="corpus_${mb}MB_50000.txt"
[ -f "$base" ] || "$root/build/bench/make_corpus" "$base" "$mb" 50000 2026
# q becomes é and z the curly apostrophe: both common in real Unicode text.
[ -f "twin_${mb}MB_1252.txt" ] || tr 'qz' '\351\222' <"$base" >"twin_${mb}MB_1252.txt"
[ -f "twin_${mb}MB_utf8.txt" ] || iconv -f WINDOWS-1252 -t UTF-8 "twin_${mb}MB_1252.txt" >"twin_${mb}MB_utf8.txt"
high=$(LC_ALL=C tr -d '\000-\177' <"twin_${mb}MB_1252.txt" | wc -c)
echo "corpus: $(stat -c %s "twin_${mb}MB_1252.txt") bytes as Windows-1252, $(stat -c %s "twin_${mb}MB_utf8.txt") as UTF-8; $high non-ASCII characters"

declare -A walls=()
names=(words-1252 words-utf8 durad-1252 durad-utf8)
for ((r = 0; r < rounds; r++)); do
  for name in "${names[@]}"; do
    enc=${name#*-}
    case $name in
      words-*) cmd="$words --yes --alpha -o w_$enc.txt twin_${mb}MB_$enc.txt" ;;
      durad-*) cmd="$durad run --yes -o d_$enc twin_${mb}MB_$enc.txt" ;;
    esac
    /usr/bin/time -o time.out -f '%e' bash -c "$cmd" >/dev/null 2>&1
    walls[$name]+="$(tail -1 time.out) "
  done
done
for prog in words durad; do
  a=$(tr ' ' '\n' <<<"${walls[$prog-1252]}" | grep . | median)
  b=$(tr ' ' '\n' <<<"${walls[$prog-utf8]}" | grep . | median)
  awk -v p="$prog-cli" -v a="$a" -v b="$b" 'BEGIN { printf "%-10s Windows-1252 %6.2f s   UTF-8 %6.2f s   ratio %.3f\n", p, a, b, b / a }'
done
