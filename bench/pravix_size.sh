#!/usr/bin/env bash
# pravix by drawing size: chain drawings of 2 000, 100 000 and 1 000 000 vertices (10 vertices
# a polyline, every third segment an arc, one saw point a polyline: bench/size_drawing.py),
# each converted as a whole process in one hyperfine run beside `cat` of the same file and the
# floor (build/bench/floor_program: the drawing read whole, the program pravix wrote for it
# written durably from a copy; see bench/pravix_floor.sh), with the peak memory of each; then
# the growth from each size to the next. --blocks draws each polyline in a block of its own and
# places it. Other sizes may be given after the options (10000000 takes about 1 GB of disk).
# OLD_PRAVIX=BINARY times another build in the same runs.
# Usage: [OLD_PRAVIX=BINARY] bench/pravix_size.sh [--blocks] [VERTICES ...]   (needs
# hyperfine; build/ from scripts/build.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pravix=$here/../build/postproc/pravix
floor=$here/../build/bench/floor_program
old=${OLD_PRAVIX:+$(realpath "$OLD_PRAVIX")}
layout=()
if [[ ${1:-} == --blocks ]]; then
  layout=(--blocks)
  shift
fi
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(2000 100000 1000000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../examples/PRAVIX.CFG" "$work/"
cd "$work"

for n in "${sizes[@]}"; do
  python3 "$here/size_drawing.py" "${layout[@]}" "$n" "$n.DXF"
  # Fewer runs for the large drawings; the first run also checks that a program is written.
  runs=$((n >= 10000000 ? 3 : (n >= 1000000 ? 10 : (n >= 100000 ? 30 : 200))))
  "$pravix" "$n " </dev/null >/dev/null
  [[ -s $n.CNC ]] || { echo "no program for $n vertices" >&2; exit 1; }
  cp "$n.CNC" "$n.bytes"
  commands=("cat $n.DXF" "$floor $n.DXF $n.bytes $n.CNC" "$pravix '$n '")
  [[ -n $old ]] && commands+=("$old '$n '")
  hyperfine -N --warmup 1 --runs "$runs" --export-json "times-$n.json" "${commands[@]}" >/dev/null
  cmp -s "$n.CNC" "$n.bytes" || { echo "the program for $n vertices changed" >&2; exit 1; }
  : >"peaks-$n.txt"
  for command in "${commands[@]}"; do
    # shellcheck disable=SC2086 # the command's words as hyperfine split them
    eval /usr/bin/time -f "%M" -o peak.txt $command </dev/null >/dev/null
    cat peak.txt >>"peaks-$n.txt"
  done
  echo "$n $(stat -c %s "$n.DXF") $(wc -l <"$n.CNC")" >>sizes.txt
  rm -f "$n.DXF" "$n.CNC" "$n.bytes"
done

python3 - <<'PY'
import json
rows = []
for line in open("sizes.txt"):
    n, dxf, blocks = map(int, line.split())
    results = json.load(open(f"times-{n}.json"))["results"]
    peaks = [int(p) for p in open(f"peaks-{n}.txt")]
    rows.append((n, dxf, blocks, results, peaks))
print(f"{'vertices':>9} {'DXF bytes':>11} {'NC blocks':>10} {'ms':>9} {'x cat':>6} {'x floor':>8}"
      f" {'peak KiB':>9}  command")
for n, dxf, blocks, results, peaks in rows:
    cat, floor = results[0]["mean"], results[1]["mean"]
    for r, peak, name in zip(results, peaks, ["cat", "floor_program", "pravix", "old pravix"]):
        print(f"{n:>9} {dxf:>11} {blocks:>10} {r['mean'] * 1000:>9.2f} {r['mean'] / cat:>6.1f}"
              f" {r['mean'] / floor:>8.2f} {peak:>9}  {name}")
for a, b in zip(rows, rows[1:]):
    print(f"{a[0]} -> {b[0]} vertices ({b[0] / a[0]:.0f}x the work): pravix "
          f"{b[3][2]['mean'] / a[3][2]['mean']:.1f}x the time, "
          f"{b[4][2] / a[4][2]:.1f}x the peak memory")
PY
