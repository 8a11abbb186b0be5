#!/usr/bin/env bash
# The main job: profiles the bundled example texts against the bundled lists.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
out="$root/out/example"
rm -rf "$out" && mkdir -p "$out"
cp "$root"/examples/BASEWRD*.txt "$out"/
cp -r "$root/examples/texts" "$out/texts"
cd "$out"
"$root/build/durad/durad-cli" run --yes -o profile texts/river.txt texts/garden.txt texts/night.txt >progress.log
"$root/build/words/words-cli" --yes --alpha -o counts.txt texts/river.txt texts/garden.txt texts/night.txt >>progress.log
echo "durad profile: $out/profile_durad.txt"
echo "word counts:   $out/counts_result.txt"
echo "progress log:  $out/progress.log"
