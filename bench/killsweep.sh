#!/usr/bin/env bash
# Kills durad-cli with SIGKILL, SIGINT, SIGTERM or SIGHUP at many moments of an
# update of 64 lists (with marked texts, HTML and CSV), then runs
# `durad-cli recover` and checks that the lists are all old or all new, never
# counted twice, and that no temporary file is left.
#   bench/killsweep.sh [TRIALS]      (default 100)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
trials=${1:-100}
cmake --build "$root/build" -j"$(nproc)" --target durad-cli >/dev/null
durad="$root/build/durad/durad-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import random, sys
work = sys.argv[1]
random.seed(2026)
words = ["w%05d" % i for i in range(64 * 400)]
for n in range(64):
    with open(f"{work}/BASEWRD{n + 1}.txt", "w") as f:
        f.write("".join(f"{w} 0\n" for w in words[n * 400:(n + 1) * 400]))
with open(f"{work}/t.txt", "w") as f:
    for _ in range(2000):
        f.write(" ".join(random.choice(words) for _ in range(200)) + "\n")
PY
# The lists after one whole run, and how long a run takes.
mkdir -p "$work/clean" && cp "$work"/BASEWRD*.txt "$work/t.txt" "$work/clean/"
start=$(date +%s%N)
(cd "$work/clean" && "$durad" run --yes -n 64 --update-basewords --mark-texts --html --csv -o p t.txt >/dev/null)
span=$(( ($(date +%s%N) - start) / 1000 * 6 / 5 ))  # microseconds, and a fifth more: past the last rename
old=$(cat "$work"/BASEWRD*.txt | md5sum); new=$(cat "$work"/clean/BASEWRD*.txt | md5sum)
mixed=0; olds=0; news=0
for ((i = 0; i < trials; i++)); do
  dir="$work/trial" && rm -rf "$dir" && mkdir "$dir" && cp "$work"/BASEWRD*.txt "$work/t.txt" "$dir/"
  signal=$(echo KILL INT TERM HUP | tr ' ' '\n' | sed -n "$((i % 4 + 1))p")
  delay=$(( RANDOM * 32768 + RANDOM )); delay=$(( delay % (span + 1) ))
  (cd "$dir" && exec "$durad" run --yes -n 64 --update-basewords --mark-texts --html --csv -o p t.txt >/dev/null 2>&1) &
  pid=$!
  sleep "$(awk -v d="$delay" 'BEGIN { printf "%.6f", d / 1e6 }')"
  kill -s "$signal" "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  (cd "$dir" && "$durad" recover >/dev/null)
  now=$(cat "$dir"/BASEWRD*.txt | md5sum)
  left=$(ls -A "$dir" | grep -v -x -e .durad-lists.lock | grep '^\.' || true)
  if [ "$now" = "$old" ]; then olds=$((olds + 1)); elif [ "$now" = "$new" ]; then news=$((news + 1)); else mixed=$((mixed + 1)); fi
  [ -z "$left" ] || { echo "trial $i ($signal after ${delay} us): left behind: $left"; mixed=$((mixed + 1)); }
done
echo "$trials trials in a run of ${span} us: $olds lists all old, $news all new, $mixed mixed or untidy"
[ "$mixed" -eq 0 ]
