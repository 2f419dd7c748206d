#!/usr/bin/env bash
# pravix on the drawing filled to the old capacities (2 000 vertices, 200 saw points, 50
# blocks), timed as whole processes in one hyperfine run beside `cat` of the same file and the
# floor (build/bench/floor_program), with the peak memory of each.
# The floor is the least a converter does that reads the drawing and leaves its program in
# place durably: it reads the drawing whole, then writes the program's bytes as pravix writes
# them (a new file beside the target, fsync, rename, fsync of the folder). Its bytes are the
# program pravix wrote for this drawing, read from a copy, which stands in for making them:
# the floor is charged for reading them (a copy from the page cache), not for parsing or
# formatting anything. The run with the program sent to NUL (no write at all) is held against
# `cat`. Other builds given on the command line (an older pravix, say) are timed beside it.
# Usage: bench/pravix_floor.sh [OTHER_PRAVIX ...]   (needs hyperfine; build/ from scripts/build.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pravix=$here/../build/postproc/pravix
floor=$here/../build/bench/floor_program
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/../build/bench/bench_pravix" --write-drawing "$work"
cd "$work"
echo "drawing: $(stat -c %s 100.DXF) bytes"
"$pravix" '100 ' >/dev/null
cp 100.CNC program.bytes
echo "program: $(stat -c %s program.bytes) bytes"

commands=("cat 100.DXF" "$floor 100.DXF program.bytes 100.CNC" "$pravix '100 '" "$pravix '100 NUL'")
for other in "$@"; do commands+=("$(realpath "$other") '100 '" "$(realpath "$other") '100 NUL'"); done
hyperfine -N --warmup 30 --runs 500 --export-json times.json "${commands[@]}" >/dev/null
cmp -s 100.CNC program.bytes || { echo "the program changed between runs" >&2; exit 1; }

for command in "${commands[@]}"; do
  # shellcheck disable=SC2086 # the command's words as hyperfine split them
  eval /usr/bin/time -f "%M" -o peak.txt $command >/dev/null
  echo "$(cat peak.txt)" >>peaks.txt
done
python3 - <<'PY'
import json
results = json.load(open("times.json"))["results"]
peaks = [int(line) for line in open("peaks.txt")]
cat, floor = results[0]["mean"], results[1]["mean"]
print(f"{'ms':>8} {'x cat':>6} {'x floor':>8} {'peak KiB':>9}  command")
for r, peak in zip(results, peaks):
    print(f"{r['mean'] * 1000:>8.2f} {r['mean'] / cat:>6.2f} {r['mean'] / floor:>8.2f} {peak:>9}  {r['command']}")
PY
