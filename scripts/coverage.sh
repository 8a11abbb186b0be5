#!/usr/bin/env bash
# Prints the coverage table of durad results files: for each list, the share of
# the running words (tokens) it covers, and the share lists 1 to n cover
# together, worked out from the token counts (not by adding rounded shares).
#   scripts/coverage.sh RESULTS_durad.txt...
set -euo pipefail
for results in "$@"; do
  echo "$results"
  tr -d '\r' <"$results" | awk '
    /^WORD LIST/ { table = 1; rows = 0; next }
    table && /^Total/ {
      total = $2
      printf "  %-18s %9s %9s %12s\n", "list", "tokens", "% tokens", "cumulative"
      for (i = 1; i <= rows; i++) {
        share = total > 0 ? 100 * tokens[i] / total : 0
        if (label[i] == "not in the lists") { printf "  %-18s %9d %8.2f%%\n", label[i], tokens[i], share; continue }
        n += 1; cumulative += tokens[i]
        printf "  %-18s %9d %8.2f%% %11.2f%%\n", "list " n, tokens[i], share, (total > 0 ? 100 * cumulative / total : 0)
      }
      printf "  %-18s %9d\n", "total", total
      table = 0
    }
    table && NF > 0 {
      # label, tokens "/" share, types "/" share, families
      slash = index($0, "/")
      head = substr($0, 1, slash - 1)
      t = head; sub(/.* /, "", t); l = head; sub(/ *[0-9]+$/, "", l)
      rows += 1; tokens[rows] = t + 0; label[rows] = l
    }'
done
