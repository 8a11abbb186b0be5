#!/usr/bin/env bash
# Prints the coverage table of durad results files: for each list, the share of
# the running words (tokens) it covers, and the share lists 1 to n cover together.
#   scripts/coverage.sh RESULTS_durad.txt...
set -euo pipefail
for results in "$@"; do
  echo "$results"
  tr -d '\r' <"$results" | awk '
    /^WORD LIST/ { table = 1; printf "  %-18s %9s %9s %12s\n", "list", "tokens", "% tokens", "cumulative"; next }
    table && /^Total/ { printf "  %-18s %9d\n", "total", $2; table = 0 }
    table && NF > 0 {
      # label, tokens "/" share, types "/" share, families
      slash = index($0, "/")
      head = substr($0, 1, slash - 1); share = substr($0, slash + 1, 6) + 0
      tokens = head; sub(/.* /, "", tokens); label = head; sub(/ *[0-9]+$/, "", label)
      if (label == "not in the lists") { printf "  %-18s %9d %8.2f%%\n", label, tokens, share; next }
      n += 1; cumulative += share
      printf "  %-18s %9d %8.2f%% %11.2f%%\n", "list " n, tokens, share, cumulative
    }'
done
