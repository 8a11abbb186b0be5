#!/usr/bin/env bash
# Compares durad-cli and words-cli with `wc -w` and a shell pipeline on the same
# generated corpora. The commands run interleaved, round after round, so that
# the machine's state affects all alike; the median of the rounds is reported.
#
#   bench/run.sh [SIZES_MB...]      default: 1 10 50
#   ROUNDS=5 VOCAB=50000 bench/run.sh 50
#   bench/run.sh goals              the speed goals: bench/goals.sh, then bench/scaling.sh
set -euo pipefail
if [ "${1:-}" = goals ]; then
  "$(dirname "$0")/goals.sh"
  exec "$(dirname "$0")/scaling.sh"
fi
rounds=${ROUNDS:-5}
vocab=${VOCAB:-50000}
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1 10 50)
source "$(dirname "$0")/prepare.sh"

printf '%-10s %-22s %10s %10s %12s %10s %9s %9s\n' corpus command wall_s MB/s Mtokens/s peak_MB x_wc x_pipe
for mb in "${sizes[@]}"; do
  corpus="corpus_${mb}MB_${vocab}.txt"
  [ -f "$corpus" ] || "$root/build/bench/make_corpus" "$corpus" "$mb" "$vocab" 2026
  bytes=$(stat -c %s "$corpus")
  tokens=$(wc -w < "$corpus")
  declare -A cmds=(
    [wc]="wc -w $corpus"
    [pipeline]="sh -c \"tr -cs 'A-Za-z' '\\\\n' < $corpus | tr a-z A-Z | sort | uniq -c | sort -rn > pipeline.out\""
    [words-cli]="$words --yes --alpha -o words.txt $corpus"
    [durad-cli]="$durad run --yes -o durad $corpus"
    [durad-cli-freq]="$durad run --yes --sort freq -o durad_freq $corpus"
    [durad-cli-html-csv]="$durad run --yes --html --csv -o durad_html $corpus"
  )
  order=(wc pipeline words-cli durad-cli durad-cli-freq durad-cli-html-csv)
  declare -A walls=() peaks=()
  for ((r = 0; r < rounds; r++)); do
    for name in "${order[@]}"; do
      /usr/bin/time -o time.out -f '%e %M' bash -c "${cmds[$name]}" >/dev/null 2>&1
      out=$(tail -1 time.out)
      walls[$name]+="${out%% *} "
      peaks[$name]+="${out##* } "
    done
  done
  wc_wall=$(tr ' ' '\n' <<<"${walls[wc]}" | grep . | median)
  pipe_wall=$(tr ' ' '\n' <<<"${walls[pipeline]}" | grep . | median)
  for name in "${order[@]}"; do
    wall=$(tr ' ' '\n' <<<"${walls[$name]}" | grep . | median)
    peak=$(tr ' ' '\n' <<<"${peaks[$name]}" | grep . | sort -n | tail -1)
    awk -v c="${mb}MB" -v n="$name" -v w="$wall" -v b="$bytes" -v t="$tokens" -v p="$peak" -v wc="$wc_wall" -v pp="$pipe_wall" \
      'BEGIN { w = (w < 0.01 ? 0.01 : w); printf "%-10s %-22s %10.2f %10.1f %12.2f %10.1f %9.2f %9.2f\n", c, n, w, b/1048576/w, t/1e6/w, p/1024, w/(wc<0.01?0.01:wc), w/(pp<0.01?0.01:pp) }'
  done
  unset cmds walls peaks
done
echo "(x_wc: wall time relative to wc -w; x_pipe: relative to the pipeline; lower is faster)"
