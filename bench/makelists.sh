#!/usr/bin/env bash
# make-lists with the machine's spelling dictionary, against the goal of
# 1 million tokens in under 30 s, and a profile against the lists it makes:
#   German: Debian's German fortunes (fortunes-de) three times over, with de_DE;
#   synthetic: about 1 million tokens of words no dictionary knows, nearly each
#     a new type (the dictionary is asked about every one), with de_DE;
#   a profile of the German fortunes against about 50,000 forms: ten lists of
#     5,000 synthetic forms, and ten lists of 500 German families with the
#     dictionary's forms the corpus lacked (count 0).
# Medians of ROUNDS rounds (default 3).
#   bench/makelists.sh
set -euo pipefail
rounds=${ROUNDS:-3}
source "$(dirname "$0")/prepare.sh"
for p in fortunes-de hunspell-de-de; do
  dpkg -s "$p" >/dev/null 2>&1 || { echo "bench/makelists.sh needs the Debian package $p" >&2; exit 1; }
done
measure() {  # prints "wall_s peak_MB" of one run of the command
  /usr/bin/time -o time.out -f '%e %M' bash -c "$1" >/dev/null 2>&1
  awk '{printf "%s %.0f\n", $1, $2/1024}' time.out
}
rm -rf de3 && mkdir de3
for i in 1 2 3; do
  for f in /usr/share/games/fortunes/de/*.u8; do cp "$f" "de3/$(basename "$f" .u8)_$i.txt"; done
done
[ -f synthetic_1M.txt ] || "$root/build/bench/make_corpus" synthetic_1M.txt 8 0 2027
"$durad" make-lists --yes --from synthetic_1M.txt --size 5000 --bands 10 --to forms50k >/dev/null
"$durad" make-lists --yes --from de3 --dictionary de_DE --size 500 --bands 10 --to dict50k >/dev/null
cat /usr/share/games/fortunes/de/*.u8 >de.txt
declare -A cmds=(
  [german]="$durad make-lists --yes --from de3 --dictionary de_DE --to l_german"
  [german-forms]="$durad make-lists --yes --from de3 --to l_forms"
  [synthetic]="$durad make-lists --yes --from synthetic_1M.txt --dictionary de_DE --to l_synthetic"
  [profile-forms]="$durad run --yes -n 10 --list-dir forms50k -o p_forms de.txt"
  [profile-dict]="$durad run --yes -n 10 --list-dir dict50k -o p_dict de.txt"
)
order=(german german-forms synthetic profile-forms profile-dict)
declare -A walls=() peaks=()
for ((r = 0; r < rounds; r++)); do
  for name in "${order[@]}"; do
    read -r wall peak < <(measure "${cmds[$name]}")
    walls[$name]+="$wall "
    peaks[$name]+="$peak "
  done
done
echo "German: $("$durad" make-lists --yes --from de3 --dictionary de_DE --to l_german | grep ' tokens, ')"
echo "synthetic: $("$durad" make-lists --yes --from synthetic_1M.txt --dictionary de_DE --to l_synthetic | grep ' tokens, ')"
echo "forms in the lists: $(cat forms50k/BASEWRD*.txt | wc -l) (forms only), $(cat dict50k/BASEWRD*.txt | wc -l) (dictionary)"
printf '%-14s %8s %8s\n' command wall_s peak_MB
for name in "${order[@]}"; do
  printf '%-14s %8s %8s\n' "$name" "$(tr ' ' '\n' <<<"${walls[$name]}" | grep . | median)" \
    "$(tr ' ' '\n' <<<"${peaks[$name]}" | grep . | median)"
done
