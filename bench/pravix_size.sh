#!/usr/bin/env bash
# pravix by drawing size: chain drawings of 2 000, 100 000 and 1 000 000 vertices (10 vertices
# a polyline, every third segment an arc, one saw point a polyline: bench/size_drawing.py),
# each converted as a whole process beside `cat` of the same file, with the peak memory of
# both; then the growth from each size to the next. --blocks draws each polyline in a block of
# its own and places it. Other sizes may be given after the options.
# Usage: bench/pravix_size.sh [--blocks] [VERTICES ...]   (needs hyperfine; build/ from
# scripts/build.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pravix=$here/../build/postproc/pravix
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
  runs=$((n >= 1000000 ? 5 : (n >= 100000 ? 20 : 200)))
  "$pravix" "$n " </dev/null >/dev/null
  [[ -s $n.CNC ]] || { echo "no program for $n vertices" >&2; exit 1; }
  hyperfine -N --warmup 2 --runs "$runs" --export-json "times-$n.json" \
    "cat $n.DXF" "$pravix '$n '" >/dev/null
  /usr/bin/time -f "%M" -o "cat-$n.mem" cat "$n.DXF" >/dev/null
  /usr/bin/time -f "%M" -o "pravix-$n.mem" "$pravix" "$n " </dev/null >/dev/null
  echo "$n $(stat -c %s "$n.DXF") $(stat -c %s "$n.CNC") $(wc -l <"$n.CNC")" >>sizes.txt
done

python3 - <<'EOF'
import json
rows = []
for line in open("sizes.txt"):
    n, dxf, cnc, blocks = map(int, line.split())
    cat, pravix = json.load(open(f"times-{n}.json"))["results"]
    rows.append((n, dxf, cnc, blocks, cat["mean"], pravix["mean"], pravix["stddev"],
                 int(open(f"cat-{n}.mem").read()), int(open(f"pravix-{n}.mem").read())))
print(f"{'vertices':>9} {'DXF bytes':>11} {'NC blocks':>10} {'cat ms':>8} {'pravix ms':>10}"
      f" {'x cat':>7} {'cat KiB':>8} {'pravix KiB':>11}")
for n, dxf, cnc, blocks, cat, pravix, sd, cat_mem, mem in rows:
    print(f"{n:>9} {dxf:>11} {blocks:>10} {cat * 1000:>8.2f} {pravix * 1000:>10.2f}"
          f" {pravix / cat:>7.1f} {cat_mem:>8} {mem:>11}")
for a, b in zip(rows, rows[1:]):
    print(f"{a[0]} -> {b[0]} vertices ({b[0] / a[0]:.0f}x the work): "
          f"{b[5] / a[5]:.1f}x the time, {b[8] / a[8]:.1f}x the peak memory")
EOF
