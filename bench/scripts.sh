#!/usr/bin/env bash
# Text in other alphabets against the same text in Latin letters, and plain
# text against an earlier build:
#   the Windows-1252 corpus (ASCII, then with accented letters) by this build
#     and by the build in BASE (default: none), as the ratio of their times;
#   a Cyrillic UTF-8 corpus against its Latin transliteration, letter for
#     letter, with the same tokens: both programs.
# Each pair of commands runs in turn, round after round, and each figure is
# the median of ROUNDS rounds (default 11): on a shared machine, interleaving
# puts both under the same load, and the median is steadier than the best.
#   BASE=/path/to/older/build bench/scripts.sh
set -euo pipefail
rounds=${ROUNDS:-11}
source "$(dirname "$0")/prepare.sh"
seconds() {  # the wall time of one run of the command, to the millisecond
  local start=$EPOCHREALTIME
  bash -c "$1" >/dev/null 2>&1
  echo "$EPOCHREALTIME - $start" | bc -l
}
pair() {  # the median wall times of two commands, run in turn ROUNDS times
  : >a.times
  : >b.times
  for ((r = 0; r < rounds; r++)); do
    seconds "$1" >>a.times
    seconds "$2" >>b.times
  done
  printf '%.3f %.3f\n' "$(median <a.times)" "$(median <b.times)"
}
latin=corpus_50MB_50000.txt
[ -f "$latin" ] || "$root/build/bench/make_corpus" "$latin" 50 50000 2026
# Accented Windows-1252 letters in place of a few ASCII ones, byte for byte.
[ -f accented.txt ] || perl -pe 'tr/qxz/\xE9\xF6\xE7/' "$latin" >accented.txt
# Each Latin letter a Cyrillic one: the same words, tokens and order.
[ -f cyrillic.txt ] || perl -CSD -pe 'tr/a-zA-Z/\x{430}-\x{449}\x{410}-\x{429}/' "$latin" >cyrillic.txt
printf '%-28s %8s %8s %8s\n' text program wall_s ratio
for program in durad words; do
  if [ "$program" = durad ]; then run="$durad run --yes -o s_durad"; else run="$words --yes -o s_words.txt"; fi
  read -r lat cyr < <(pair "$run $latin" "$run cyrillic.txt")
  printf '%-28s %8s %8s\n' "Latin" "$program" "$lat"
  printf '%-28s %8s %8s %8.2f (goal <= 1.50)\n' "Cyrillic, UTF-8" "$program" "$cyr" "$(echo "$cyr / $lat" | bc -l)"
  if [ -n "${BASE:-}" ]; then
    if [ "$program" = durad ]; then old="$BASE/durad/durad-cli run --yes -o o_durad"; else old="$BASE/words/words-cli --yes -o o_words.txt"; fi
    for text in "$latin" accented.txt; do
      read -r now before < <(pair "$run $text" "$old $text")
      printf '%-28s %8s %8s %8.2f (goal <= 1.10 of %s s before)\n' "$text" "$program" "$now" "$(echo "$now / $before" | bc -l)" "$before"
    done
  fi
done
