#!/usr/bin/env bash
# words-cli's corpus tools beside what a researcher writes in plain Python
# (bench/corpus_baseline.py: collections.Counter, the formulas written out),
# on the same generated texts, side by side: wall time, peak memory, and how
# many times faster words-cli is. Not part of the test suite.
#
#   bench/corpus.sh [MB]            default 100: MB of target text in 100 texts,
#                                   a fifth of that as the reference, in 20
#   BUILD=build-w bench/corpus.sh   the programs of another build folder
#   bench/corpus.sh large [MB]      words-cli alone on 1,024 MB (default) in 100
#                                   texts: time and peak memory of each tool
#   NGRAMS=2..3 MINFREQ=2           the n-grams counted (default 2..5, least frequency 5)
#
# words-cli runs ROUNDS times (default 3) and its median is shown (its first
# run after the Python script's is often the slowest: the system first makes
# room for the large pages it asks for); the Python script runs once. The
# machine's other work shows in the times, so run it on a quiet machine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD:-$root/build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
words="$build/words/words-cli"
make_corpus="$build/bench/make_corpus"
[ -x "$words" ] && [ -x "$make_corpus" ] || cmake --build "$build" --target words-cli make_corpus -j"$(nproc)" >/dev/null
baseline="$root/bench/corpus_baseline.py"
large=0
if [ "${1:-}" = large ]; then
  large=1
  shift
fi
mb=${1:-$([ $large = 1 ] && echo 1024 || echo 100)}
ngrams=${NGRAMS:-2..5}
minfreq=${MINFREQ:-5}
work="${BENCH_DIR:-$root/out/bench/corpus}/${mb}MB"
mkdir -p "$work"
cd "$work"

# The texts share one vocabulary (one seed): 100 target texts, 20 reference
# texts drawn from a smaller vocabulary of the same words, so that some differ.
if [ ! -d target ]; then
  "$make_corpus" all.txt "$mb" 50000 2026 >/dev/null
  mkdir -p target && split -n l/100 -d -a 3 --additional-suffix=.txt all.txt target/t
fi
if [ ! -d reference ]; then
  "$make_corpus" reference.txt $((mb / 5 > 0 ? mb / 5 : 1)) 20000 2026 >/dev/null
  mkdir -p reference && split -n l/20 -d -a 2 --additional-suffix=.txt reference.txt reference/r
  rm reference.txt
fi
texts=(target/*.txt)

rounds=${ROUNDS:-3}
# Runs a command $2 times (default once); prints "wall_s peak_MB", the median
# of the times and the largest peak.
measure() {
  local n=${2:-1} walls="" peak=0
  for ((r = 0; r < n; r++)); do
    /usr/bin/time -o time.out -f '%e %M' bash -c "$1" >/dev/null 2>&1 || { echo "failed: $1" >&2; tail -3 time.out >&2; }
    read -r w m < <(tail -1 time.out)
    walls+="$w "
    [ "$m" -gt "$peak" ] && peak=$m
  done
  echo "$(echo $walls | tr ' ' '\n' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}') $((peak / 1024))"
}

"$words" --yes -o warm target >/dev/null  # the texts into the file cache
word=$("$words" --yes --csv -o pick target >/dev/null; sed -n 120p pick.csv | cut -d, -f1)

declare -A wcmd pcmd
wcmd[table]="$words --yes -o w --table w.csv target"
pcmd[table]="python3 $baseline table p.csv ${texts[*]}"
wcmd[keywords]="$words --yes -o k --reference reference target"
pcmd[keywords]="python3 $baseline keywords pk.csv reference ${texts[*]}"
wcmd[ngrams]="$words --yes -o n --ngrams $ngrams --min-freq $minfreq target"
pcmd[ngrams]="python3 $baseline ngrams pn.csv ${ngrams%..*} ${ngrams#*..} $minfreq ${texts[*]}"
wcmd[dispersion]="$words --yes -o d --parts 100 --table d.csv all.txt"
pcmd[dispersion]="python3 $baseline parts pd.csv 100 all.txt"
wcmd[concordance]="$words --concord $word target > wc.txt"
pcmd[concordance]="python3 $baseline concord $word ${texts[*]} > pc.txt"
order=(table keywords ngrams dispersion concordance)

echo "corpus: $(du -sh target | cut -f1) in ${#texts[@]} texts, reference $(du -sh reference | cut -f1); n-grams $ngrams, least frequency $minfreq; concordance of $word"
if [ $large = 1 ]; then
  printf '%-12s %10s %10s\n' tool words_s words_MB
  for task in "${order[@]}"; do
    read -r ws wm < <(measure "${wcmd[$task]}" "$rounds")
    printf '%-12s %10s %10s\n' "$task" "$ws" "$wm"
  done
  exit 0
fi
printf '%-12s %10s %10s %10s %10s %8s\n' tool words_s words_MB python_s python_MB x_faster
for task in "${order[@]}"; do
  read -r ps pm < <(measure "${pcmd[$task]}")
  read -r ws wm < <(measure "${wcmd[$task]}" "$rounds")
  printf '%-12s %10s %10s %10s %10s %8s\n' "$task" "$ws" "$wm" "$ps" "$pm" "$(awk -v p="$ps" -v w="$ws" 'BEGIN {printf "%.1f", p / (w > 0 ? w : 0.01)}')"
done
# The two agree: the same rows, the same keywords, the same lines.
echo "rows: table $(($(wc -l < w.csv) - 1)) / $(($(wc -l < p.csv) - 1)), keywords $(($(wc -l < k_keywords.csv) - 1)) / $(($(wc -l < pk.csv) - 1)), n-grams $(($(wc -l < n_ngrams.csv) - 1)) / $(($(wc -l < pn.csv) - 1)), concordance $(wc -l < wc.txt) / $(wc -l < pc.txt)"
