#!/usr/bin/env bash
# telban --render against the floor (floor_render: the same job done the cheapest plain way)
# on generated XY programs of 100 000 and 1 000 000 blocks: whole processes with hyperfine,
# peak memory with /usr/bin/time -v. Needs a build (scripts/build.sh) and hyperfine.
#   bench/telban_floor.sh [TELBAN] [BLOCKS...]
# TELBAN defaults to build/simulator/telban; give another build's binary to compare.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
telban="${1:-$root/build/simulator/telban}"
shift || true
blocks=("$@")
[[ ${#blocks[@]} -gt 0 ]] || blocks=(100000 1000000)
telban="$(realpath "$telban")"
floor="$root/build/bench/floor_render"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$root/examples/telban.deu" .
# No drawing delay: value line 23 of telban.cfg.
sed 's/^1000        23/0           23/' "$root/examples/telban.cfg" > telban.cfg
# A render script that answers the view panel and ends at the end screen, with no waits.
printf 'N\nE\n' > render.txt

for n in "${blocks[@]}"; do
  awk -v blocks="$n" -f "$root/bench/generate_xy_program.awk" > "$n.CNC"
  echo "== $n blocks ($(stat -c %s "$n.CNC") bytes)"
  hyperfine --warmup 1 --runs 5 --export-markdown "times-$n.md" \
    "$floor floor-$n.png $n.CNC" \
    "$telban --render telban-$n.png --script render.txt $n >/dev/null" >/dev/null
  cat "times-$n.md"
  for command in "$floor floor-$n.png $n.CNC" "$telban --render telban-$n.png --script render.txt $n"; do
    peak=$(/usr/bin/time -v $command 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p')
    echo "peak $((peak / 1024)) MiB: ${command%% *}"
  done
done
