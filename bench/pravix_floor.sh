#!/usr/bin/env bash
# pravix on the drawing filled to the old capacities (2 000 vertices, 200 saw points, 50
# blocks), timed as whole processes beside `cat` of the same file, with the peak memory.
# The same run with its program sent to NUL shows what the safe write of the program costs
# (temporary file, fsync, rename, fsync of the folder). Other builds given on the command
# line (an older pravix, say) are timed beside it.
# Usage: bench/pravix_floor.sh [OTHER_PRAVIX ...]   (needs hyperfine; build/ from scripts/build.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pravix=$here/../build/postproc/pravix
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/../build/bench/bench_pravix" --write-drawing "$work"
cd "$work"
echo "drawing: $(stat -c %s 100.DXF) bytes"

commands=("cat 100.DXF" "$pravix '100 '" "$pravix '100 NUL'")
for other in "$@"; do commands+=("$(realpath "$other") '100 '"); done
hyperfine -N --warmup 30 --runs 500 --export-json times.json "${commands[@]}"

python3 - <<'EOF'
import json
results = json.load(open("times.json"))["results"]
cat = results[0]["mean"]
for r in results[1:]:
    print(f"{r['mean'] * 1000:.2f} ms = {r['mean'] / cat:.2f} x cat ({cat * 1000:.2f} ms): {r['command']}")
EOF
/usr/bin/time -f "peak memory of pravix: %M KiB" "$pravix" '100 ' >/dev/null
