#!/usr/bin/env bash
# telban --render against the floor (floor_render: the same job done the cheapest plain way)
# on generated XY programs of 100 000 and 1 000 000 blocks: whole processes with hyperfine,
# peak memory with /usr/bin/time -v. Needs a build (scripts/build.sh) and hyperfine.
#   [OLD_TELBAN=BINARY] bench/telban_floor.sh [TELBAN] [BLOCKS...]
# TELBAN defaults to build/simulator/telban; OLD_TELBAN, another build's binary, is timed in the
# same hyperfine run, so that the two are measured side by side.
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
  commands=("$floor floor-$n.png $n.CNC" "$telban --render telban-$n.png --script render.txt $n")
  [[ -n ${OLD_TELBAN:-} ]] &&
    commands+=("$(realpath "$OLD_TELBAN") --render old-$n.png --script render.txt $n")
  hyperfine -N --warmup 2 --runs 10 --export-markdown "times-$n.md" "${commands[@]}" >/dev/null
  cat "times-$n.md"
  for command in "${commands[@]}"; do
    peak=$(/usr/bin/time -v $command 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p')
    echo "peak $((peak / 1024)) MiB: ${command%% *}"
  done
done
