#!/usr/bin/env bash
# How durad scales with the size of its lists: lists of 75,000 to 600,000 types
# (families of three) and a text of as many tokens drawn from them, profiled
# with and without --update-basewords. A step that grows faster than n log n
# shows as a ratio that keeps rising from row to row.
#   bench/scaling.sh            (needs python3 and a build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
durad="$root/build/durad/durad-cli"
work="${BENCH_DIR:-$root/out/bench}/scaling"
mkdir -p "$work"
cd "$work"
printf '%8s %12s %12s %14s %14s\n' types profile_s update_s "profile/nlogn" "update/nlogn"
for types in 75000 150000 300000 600000; do
  dir="t$types"
  if [ ! -f "$dir/t.txt" ]; then
    mkdir -p "$dir"
    python3 - "$types" "$dir" <<'PY'
import random, sys
types, out = int(sys.argv[1]), sys.argv[2]
random.seed(7)
def word(i):
    s = ''
    n = i + 1
    while n > 0:
        s = chr(65 + n % 26) + s
        n //= 26
    return 'W' + s
with open(f'{out}/BASEWRD1.txt', 'w') as f:
    for fam in range(types // 3):
        f.write(f'{word(3 * fam)} 0\n\t{word(3 * fam + 1)} 0\n\t{word(3 * fam + 2)} 0\n')
open(f'{out}/BASEWRD2.txt', 'w').write('ZZZA\n')
open(f'{out}/BASEWRD3.txt', 'w').write('ZZZB\n')
words = [word(random.randrange(types)) for _ in range(types)]
with open(f'{out}/t.txt', 'w') as f:
    for i in range(0, len(words), 10):
        f.write(' '.join(words[i:i + 10]) + '\n')
PY
    cp "$dir/BASEWRD1.txt" "$dir/BASEWRD1.orig"
  fi
  cd "$dir"
  cp BASEWRD1.orig BASEWRD1.txt
  /usr/bin/time -o ../p.time -f %e "$durad" run --yes -o p t.txt >/dev/null 2>&1
  /usr/bin/time -o ../u.time -f %e "$durad" run --yes --update-basewords -o u t.txt >/dev/null 2>&1
  cp BASEWRD1.orig BASEWRD1.txt
  cd ..
  awk -v n="$types" -v p="$(tail -1 p.time)" -v u="$(tail -1 u.time)" \
    'BEGIN { nl = n * log(n) / 1e6; printf "%8d %12.2f %12.2f %14.3f %14.3f\n", n, p, u, p / nl, u / nl }'
done
