#!/usr/bin/env bash
# Kills durad-cli with SIGKILL, SIGINT, SIGTERM or SIGHUP at random moments of
# four changes, then lets the next command look (`durad-cli recover`, which
# takes the lists' lock and looks at the current folder too), and checks that
# each change is whole or not at all:
#   update  an update of 64 lists in one folder with its results, HTML, CSV
#           and marked texts in another: all of them old, or all new;
#   move    a move of half of a list of 1,000,000 families: both lists old, or both new;
#   make    make-lists --bands 3 into a folder of 12 lists: the old 12, or the new 3;
#   undo    an undo of the second of two updates: the lists after two, or after one;
# and that no temporary file is left.
#   bench/killsweep.sh [TRIALS] [JOB...]      (default 60 trials of each job)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
trials=${1:-60}
shift || true
jobs=("$@")
[ ${#jobs[@]} -gt 0 ] || jobs=(update move make undo)
cmake --build "$root/build" -j"$(nproc)" --target durad-cli >/dev/null
durad="$root/build/durad/durad-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import os, random, sys
work = sys.argv[1]
random.seed(2026)
os.makedirs(f"{work}/update/lists"); os.makedirs(f"{work}/update/work")
words = ["w%05d" % i for i in range(64 * 400)]
for n in range(64):
    with open(f"{work}/update/lists/BASEWRD{n + 1}.txt", "w") as f:
        f.write("".join(f"{w} 0\n" for w in words[n * 400:(n + 1) * 400]))
for t in ("t", "u"):
    with open(f"{work}/update/work/{t}.txt", "w") as f:
        for _ in range(1000):
            f.write(" ".join(random.choice(words) for _ in range(200)) + "\n")
for name in ("p_durad.txt", "p_durad.html", "p_durad.csv", "p_durad_texts.csv", "t.mrk", "u.mrk"):
    with open(f"{work}/update/work/{name}", "w") as f:
        f.write("old\r\n")
os.makedirs(f"{work}/move")
with open(f"{work}/move/BASEWRD1.txt", "w") as f:
    for i in range(1000000):
        f.write(f"F{i:07d} {i % 2}\r\n")
with open(f"{work}/move/BASEWRD4.txt", "w") as f:
    f.write("KEPT 0\r\n")
os.makedirs(f"{work}/make/lists")
for n in range(12):
    with open(f"{work}/make/lists/BASEWRD{n + 1}.txt", "w") as f:
        f.write("".join(f"OLD{n}X{i} 0\r\n" for i in range(500)))
with open(f"{work}/make/corpus.txt", "w") as f:
    for _ in range(3000):
        f.write(" ".join(random.choice(words[:6000]) for _ in range(100)) + "\n")
os.makedirs(f"{work}/undo")
for n in range(8):
    with open(f"{work}/undo/BASEWRD{n + 1}.txt", "w") as f:
        f.write("".join(f"{w} 0\r\n" for w in words[n * 2000:(n + 1) * 2000]))
with open(f"{work}/undo/t.txt", "w") as f:
    for _ in range(1000):
        f.write(" ".join(random.choice(words[:16000]) for _ in range(100)) + "\n")
PY

# The folder a trial works in, fresh from the prepared one; "$1" the job.
fresh() { rm -rf "$work/trial" && cp -a "$work/$1" "$work/trial"; }
# The command of a job, run in the trial folder: it takes the place of the
# shell it runs in, so that the signal reaches it.
command_of() {
  case "$1" in
    update) cd "$work/trial/work" && exec "$durad" run --yes -n 64 --list-dir ../lists --update-basewords --mark-texts \
               --overwrite-marked --html --csv -o p t.txt u.txt ;;
    move) cd "$work/trial" && exec "$durad" move --yes --from basewrd1 --to basewrd4 --count 1 ;;
    make) cd "$work/trial" && exec "$durad" make-lists --yes --from corpus.txt --size 1000 --bands 3 --to lists ;;
    undo) cd "$work/trial" && exec "$durad" undo --yes ;;
  esac
}
# Before the undo sweep: two updates, so there is a change before the one undone.
ready() {
  if [ "$1" = undo ]; then
    for _ in 1 2; do (cd "$work/trial" && "$durad" run --yes -n 8 --update-basewords -o r t.txt >/dev/null); done
  fi
}
# What the next command looks at, after a kill.
recover() {
  case "$1" in
    update) (cd "$work/trial/work" && "$durad" recover --list-dir ../lists >/dev/null) ;;
    make) (cd "$work/trial" && "$durad" recover --list-dir lists >/dev/null) ;;
    *) (cd "$work/trial" && "$durad" recover >/dev/null) ;;
  esac
}
# A fingerprint of what the job changes: lists, and (for the update) whether
# each of its output files is still the placeholder.
state() {
  case "$1" in
    update)
      local out=""
      for f in p_durad.txt p_durad.html p_durad.csv p_durad_texts.csv t.mrk u.mrk; do
        if [ "$(cat "$work/trial/work/$f")" = "old"$'\r' ]; then out+="o"; else out+="n"; fi
      done
      echo "$(cat "$work"/trial/lists/BASEWRD*.txt | md5sum | cut -c1-12) $out" ;;
    make) ls "$work/trial/lists" | grep -v durad-backups | tr '\n' ' '; cat "$work"/trial/lists/BASEWRD*.txt | md5sum | cut -c1-12 ;;
    *) cat "$work"/trial/BASEWRD*.txt | md5sum | cut -c1-12 ;;
  esac
}
# Files a stopped run may have left: names beginning with a dot, but the lock.
leftovers() {
  find "$work/trial" -name '.*' ! -name .durad-lists.lock ! -path "$work/trial" | sed "s|$work/trial/||"
}

status=0
for job in "${jobs[@]}"; do
  fresh "$job"; ready "$job"; old=$(state "$job")
  start=$(date +%s%N)
  (command_of "$job") >/dev/null 2>&1
  span=$(( ($(date +%s%N) - start) / 1000 * 6 / 5 ))  # microseconds, and a fifth more: past the last rename
  new=$(state "$job")
  [ "$old" != "$new" ] || { echo "$job: the change changed nothing"; exit 1; }
  mixed=0; olds=0; news=0
  for ((i = 0; i < trials; i++)); do
    fresh "$job"; ready "$job"
    signal=$(echo KILL INT TERM HUP | tr ' ' '\n' | sed -n "$((i % 4 + 1))p")
    delay=$(( (RANDOM * 32768 + RANDOM) % (span + 1) ))
    command_of "$job" >/dev/null 2>&1 &
    pid=$!
    sleep "$(awk -v d="$delay" 'BEGIN { printf "%.6f", d / 1e6 }')"
    kill -s "$signal" "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    recover "$job"
    now=$(state "$job")
    left=$(leftovers)
    if [ "$now" = "$old" ]; then olds=$((olds + 1)); elif [ "$now" = "$new" ]; then news=$((news + 1)); else
      mixed=$((mixed + 1)); echo "$job trial $i ($signal after ${delay} us): mixed: $now"
    fi
    [ -z "$left" ] || { echo "$job trial $i ($signal after ${delay} us): left behind: $left"; mixed=$((mixed + 1)); }
  done
  echo "$job: $trials trials in a run of ${span} us: $olds all old, $news all new, $mixed mixed or untidy"
  [ "$mixed" -eq 0 ] || status=1
done
exit "$status"
