#!/usr/bin/env bash
# How much a spelling dictionary adds to lists made from a corpus, language by
# language: three quarters of the quotations (every fourth left out) made into
# ten lists of 1,000 families three ways, and the quarter left out profiled
# against each: coverage by lists 1 / 1-3 / 1-5, in %.
#   forms only:    each type a family of its own;
#   lemma table:   hunspell's first stem of each type (hunspell -s), as a user
#                  would make one;
#   --dictionary:  make-lists --dictionary NAME.
# Each set is counted by the language's word rules (--language, the
# dictionary's), as a profile against it reads. Also checks that no list
# loads with an ERROR line and that README.txt's coverage of the corpus is a
# profile's.
# Corpora: Debian's fortunes in German, Spanish, Russian and Polish; French
# from two sources of Debian's French documentation (bench/french_corpus.py).
#   bench/languages.sh [CASE...]   (de es ru pl fr-reference fr-guides; default all)
set -euo pipefail
source "$(dirname "$0")/prepare.sh"
for p in fortunes-de fortunes-es fortunes-ru fortunes-pl hunspell hunspell-de-de hunspell-es hunspell-ru hunspell-pl \
  hunspell-fr debian-reference-fr developers-reference-fr maint-guide-fr debian-faq-fr; do
  dpkg -s "$p" >/dev/null 2>&1 || { echo "bench/languages.sh needs the Debian package $p" >&2; exit 1; }
done
declare -A dictionary=([de]=de_DE [es]=es_ES [ru]=ru_RU [pl]=pl_PL [fr-reference]=fr_FR [fr-guides]=fr_FR)
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(de es ru pl fr-reference fr-guides)
mkdir -p languages && cd languages

# The quotation files of a case, one text each.
sources() {
  case $1 in
    fr-reference | fr-guides)
      rm -rf "src-$1" && python3 "$root/bench/french_corpus.py" "${1#fr-}" "src-$1" && ls -d "$PWD/src-$1"/*.txt ;;
    *) find "/usr/share/games/fortunes/$1" -type f ! -name '*.dat' ! -name '*.u8' | sort ;;
  esac
}

# Three of each four quotations of each file to train/, the fourth to held/.
split() {
  rm -rf train held && mkdir train held
  python3 - "$@" <<'PY'
import os, re, sys
for n, path in enumerate(sys.argv[1:]):
    text = open(path, encoding="utf-8", errors="replace").read()
    quotes = [q.strip("\n") for q in re.split(r"(?m)^%\n", text) if q.strip()]
    name = "%03d_%s.txt" % (n, os.path.basename(path).replace(".", "_"))
    for folder, keep in (("train", lambda i: i % 4 != 3), ("held", lambda i: i % 4 == 3)):
        chosen = [q for i, q in enumerate(quotes) if keep(i)]
        if chosen:
            open(os.path.join(folder, name), "w", encoding="utf-8").write("\n".join(chosen) + "\n")
PY
}

# The lists of a set (fewer than ten for a small corpus).
lists() { ls "$1"/BASEWRD*.txt | wc -l; }

# "lists 1 / 1-3 / 1-5" of a results file's table of lists.
coverage() {
  awk '{sub(/\r$/, "")} /^WORD LIST/ {on = 1; next} on && /^not in the lists/ {exit}
    on && match($0, /[0-9]+\/ *[0-9.]+/) {s = substr($0, RSTART, RLENGTH); sub(/.*\//, "", s); c += s; n++
      if (n == 1) a = c; if (n == 3) b = c; if (n == 5) e = c}
    END {printf "%.2f / %.2f / %.2f", a, b, e}' "$1"
}

printf '%-14s %-24s %-24s %-24s %s\n' case "forms only" "lemma table" "--dictionary" "dictionary - table (1-5)"
for c in "${cases[@]}"; do
  dict=${dictionary[$c]}
  mapfile -t files < <(sources "$c")
  split "${files[@]}"
  # The types of the corpus, as the lists read them: the headwords of one list of every type.
  "$durad" make-lists --yes --from train --language "$(cut -d_ -f1 <<<"$dict")" --size 10000000 --bands 1 \
    --to types >/dev/null
  tr -d '\r' <types/BASEWRD1.txt | grep -v $'^\t' | cut -d' ' -f1 >types.txt
  hunspell -d "$dict" -i utf-8 -s <types.txt 2>/dev/null |
    awk 'NF == 2 && !seen[$1]++ {print $1 "\t" $2}' >lemmas.txt
  lang=$(cut -d_ -f1 <<<"$dict")
  "$durad" make-lists --yes --from train --language "$lang" --to forms >/dev/null
  "$durad" make-lists --yes --from train --language "$lang" --lemmas lemmas.txt --to table >/dev/null
  "$durad" make-lists --yes --from train --dictionary "$dict" --to dict >/dev/null
  row=()
  for set in forms table dict; do
    out=$("$durad" run --yes -n "$(lists "$set")" --list-dir "$set" -o "p_$set" held)
    if grep -q ERROR <<<"$out"; then echo "$c: the $set lists load with an ERROR line" >&2; exit 1; fi
    row+=("$(coverage "p_${set}_durad.txt")")
  done
  # README.txt's coverage of the corpus is what a profile of the corpus says.
  "$durad" run --yes -n "$(lists dict)" --list-dir dict -o p_train train >/dev/null
  said=$(tr -d '\r' <dict/README.txt | grep -o 'covering [0-9.]*' | cut -d' ' -f2)
  all=$(awk '{sub(/\r$/, "")} /^not in the lists/ {sub(/\/.*/, "", $5); out = $5}
    /^Total/ {printf "%.2f", 100 * ($2 - out) / $2; exit}' p_train_durad.txt)
  [ "$said" = "$all" ] || { echo "$c: README.txt says $said %, a profile $all %" >&2; exit 1; }
  gain=$(awk -v t="${row[1]##* / }" -v d="${row[2]##* / }" 'BEGIN {printf "%+.2f", d - t}')
  printf '%-14s %-24s %-24s %-24s %s\n' "$c" "${row[0]}" "${row[1]}" "${row[2]}" "$gain"
done
