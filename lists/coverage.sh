#!/usr/bin/env bash
# The coverage figures of lists/README.md: each sample text and all of them
# together, profiled with durad against the default lists (lists 1-3, 1-10,
# 1-11 with the names and 1-12 with the marginal words), read by the lists'
# word rules (wordrules.txt). Needs a build (scripts/build.sh). Give a folder
# of .txt files to measure other texts; DURAD names another durad-cli, and
# NO_RULES=1 reads the texts without the word rules:
#   lists/coverage.sh [DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
durad="${DURAD:-$root/build/durad/durad-cli}"
rules=()
if [ -n "${NO_RULES:-}" ]; then rules=(--no-rules); fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
texts_dir="${1:-$root/examples/texts}"
cp "$texts_dir"/*.txt "$work"/
cd "$work"
texts=(*.txt)
"$durad" run --yes "${rules[@]}" --batch --list-dir "$root/lists" -n 12 "${texts[@]}" >/dev/null || [ $? -eq 3 ]
"$durad" run --yes "${rules[@]}" --list-dir "$root/lists" -n 12 -o all "${texts[@]}" >/dev/null || [ $? -eq 3 ]
printf '%-36s %8s %10s %10s %10s %10s\n' text tokens "lists 1-3" "lists 1-10" "lists 1-11" "lists 1-12"
for results in "${texts[@]/%.txt/_durad.txt}" all_durad.txt; do
  tr -d '\r' <"$results" | awk -v name="${results%_durad.txt}" '
    /^WORD LIST/ { table = 1; next }
    table && /^Total/ { printf "%-36s %8d %9.2f%% %9.2f%% %9.2f%% %9.2f%%\n", name, $2, c3, c10, c11, c12; table = 0 }
    table && NF > 0 && !/^not in the lists/ {
      share = substr($0, index($0, "/") + 1, 6) + 0; n++
      if (n <= 3) c3 += share; if (n <= 10) c10 += share; if (n <= 11) c11 += share; c12 += share
    }'
done
