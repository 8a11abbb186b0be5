#!/bin/sh
# Runs durad-cli on the bundled addresses against the default lists, with a
# dictionary of its own (every word of the texts of an even number of letters,
# so that some words of no list are to check), and has teach_counts.py work
# the words to teach out again from the tidy table, at several levels and
# with each option that changes them.
# Usage: teach_counts_test.sh DURAD_CLI LISTS_DIR TEXTS_DIR
set -eu
durad=$1 lists=$2 texts=$3
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$lists"/BASEWRD*.txt "$texts"/*.txt "$dir"/
cd "$dir"
printf 'names 11\nmarginal 12\ndictionary words.txt\n' > lists.txt
cat sotu_*.txt | tr -cs 'A-Za-z' '\n' | tr 'A-Z' 'a-z' | awk 'length % 2 == 0' | sort -u > words.txt
run() {  # NAME KNOWN [OPTIONS...]: one run with the options, then the check with them
  name=$1 known=$2
  shift 2
  "$durad" run --yes -n 12 --csv --known "$known" "$@" -o "$name" sotu_*.txt > /dev/null
  python3 "$here/teach_counts.py" "${name}_durad.csv" "${name}_durad_texts.csv" --given 11,12 "$@"
}
run a 3
run b 1 --teach-all
run c 5 --names-unknown
run d 2 --names-unknown --teach-all
