#!/usr/bin/env bash
# The main job: profiles the bundled real texts against the default word-family
# lists, prints how much of the texts each list covers, and says where the
# full results are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
echo "Checking the build tools ..." >&2
"$root/scripts/setup.sh"
echo "Building durad and words (about a minute the first time) ..." >&2
"$root/scripts/build.sh" >/dev/null
out="$root/out/example"
rm -rf "$out" && mkdir -p "$out"
cp "$root"/examples/texts/*.txt "$out"/
cd "$out"
texts=(*.txt)
# Lists 1 to 10 are the bands of 1,000 word families; list 11 holds names, list 12 marginal words.
echo "Profiling ${#texts[@]} texts against the default lists ..." >&2
"$root/build/durad/durad-cli" run --yes --list-dir "$root/lists" -n 12 --mark-texts --html --csv -o profile "${texts[@]}" >progress.log
"$root/build/words/words-cli" --yes --alpha --html -o counts.txt "${texts[@]}" >>progress.log
echo "Coverage of ${#texts[@]} State of the Union addresses (1790 to 2015) by the default lists:"
"$root/scripts/coverage.sh" profile_durad.txt | tail -n +2
echo
# The lists each text needs for 95 % and 98 % of its words (names counted as known).
awk '/^ Vocabulary needed: /{sub(/^ Vocabulary needed: /, "All texts: "); print; each=1; next}
     each && /^   /{sub(/^   /, ""); print; next} {each=0}' progress.log
cat <<MSG

Full profile:   $out/profile_durad.txt
HTML report:    $out/profile_durad.html (open it in a browser: charts and the texts coloured by list)
Tidy table:     $out/profile_durad.csv (one row per word type)
Texts table:    $out/profile_durad_texts.csv (one row per text: lists needed, MTLD, MATTR)
Marked texts:   $out/*.mrk (each word marked with its list)
Word counts:    $out/counts_result.txt and counts_result.html
Progress log:   $out/progress.log

Profile your own texts against the default lists:
  $root/build/durad/durad-cli run --list-dir $root/lists -n 12 -o myprofile mytext.txt
MSG

# Another alphabet: lists made from a Russian corpus, and two other Russian texts profiled against them.
ru="$out/russian"
mkdir -p "$ru" && cp "$root"/examples/russian/texts/*.txt "$ru"/
cd "$ru"
"$root/build/durad/durad-cli" make-lists --from "$root/examples/russian/corpus" --size 500 --bands 6 --to lists >progress.log
"$root/build/durad/durad-cli" run --yes -n 6 --list-dir lists --mark-texts --html --csv -o russian education.txt knowledge.txt >>progress.log
echo
echo "Russian: lists of 500 families made from 16 files of quotations (no lemma table: each form a family),"
echo "and two other files profiled against them:"
"$root/scripts/coverage.sh" russian_durad.txt | tail -n +2
cat <<MSG

Russian lists:  $ru/lists (README.txt says how they were made)
Russian report: $ru/russian_durad.html
MSG

# German, lists made twice from quotations: each form a family, and with the
# machine's spelling dictionary (hunspell's de_DE) for the families and the
# forms the corpus lacked; two other files profiled against both.
de="$out/german"
mkdir -p "$de" && cp "$root"/examples/german/texts/*.txt "$de"/
cd "$de"
"$root/build/durad/durad-cli" make-lists --from "$root/examples/german/corpus" --size 500 --bands 6 --to forms >progress.log
"$root/build/durad/durad-cli" make-lists --from "$root/examples/german/corpus" --dictionary de_DE --size 500 --bands 6 \
  --to lists >>progress.log
"$root/build/durad/durad-cli" run --yes -n 6 --list-dir forms -o forms sprichworte.txt zitate.txt >>progress.log
"$root/build/durad/durad-cli" run --yes -n 6 --list-dir lists --mark-texts --html --csv -o german sprichworte.txt zitate.txt \
  >>progress.log
echo
echo "German: lists of 500 families made from 12 files of quotations, each form a family and with the"
echo "de_DE spelling dictionary, and two other files profiled against them (cumulative coverage):"
# The last figure of each row of both: the cumulative share, the share not in the lists, the total.
paste <("$root/scripts/coverage.sh" forms_durad.txt | tail -n +3) <("$root/scripts/coverage.sh" german_durad.txt | tail -n +3) |
  awk -F'\t' 'BEGIN { printf "  %-20s %12s %12s\n", "lists", "forms only", "de_DE" }
    { n = split($1, a, " +"); m = split($2, b, " +"); label = $1; sub(/^ +/, "", label); sub(/  .*$/, "", label)
      printf "  %-20s %12s %12s\n", label, a[n], b[m] }'
cat <<MSG

German lists:   $de/lists (README.txt says what the dictionary did)
German report:  $de/german_durad.html
MSG
