# Sourced by the benchmark scripts: sets the machine up, builds with the
# benchmarks, and enters the benchmark folder with lists 1 to 3 in it.
# Sets root, durad, words and work, and defines median.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_BENCH=ON >/dev/null
cmake --build "$root/build" -j"$(nproc)" >/dev/null
durad="$root/build/durad/durad-cli"
words="$root/build/words/words-cli"
work="${BENCH_DIR:-$root/out/bench}"
mkdir -p "$work"
cp "$root"/lists/BASEWRD1.txt "$root"/lists/BASEWRD2.txt "$root"/lists/BASEWRD3.txt "$work"/
cd "$work"
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
