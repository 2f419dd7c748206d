#!/usr/bin/env bash
# Runs two builds of pravix on the same random drawings and compares what each left: the
# screen it printed, its exit status and the NC program, byte for byte.
# "dressed" drawings also carry headers, parameter keywords, texts beyond ASCII and other
# layouts (see random_drawings.py).
# Usage: bench/pravix_compare.sh OLD_PRAVIX NEW_PRAVIX [COUNT [SEED [dressed]]]
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
count=${3:-300}
seed=${4:-1}
dress=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/drawings"
python3 "$here/random_drawings.py" "$work/drawings" "$count" "$seed" $dress
# The bench machine: tolerance 0.5 mm, layers KONTUR and SAEGE, RA / TURN / RB.
"$here/../build/bench/bench_pravix" --write-drawing "$work/config" >/dev/null
written=0
differ=0
for ((k = 1; k <= count; ++k)); do
  for build in old new; do
    dir="$work/$build"
    rm -rf "$dir" && mkdir -p "$dir"
    cp "$work/config/PRAVIX.CFG" "$work/drawings/$k.DXF" "$dir/"
    binary=$old
    [[ $build == new ]] && binary=$new
    status=0
    (cd "$dir" && "$binary" "$k " </dev/null >screen.txt 2>errors.txt) || status=$?
    echo "$status" >"$dir/status.txt"
  done
  if ! diff -r "$work/old" "$work/new" >/dev/null; then
    differ=$((differ + 1))
    echo "drawing $k differs:"
    diff -r "$work/old" "$work/new" | head -20
  fi
  if [[ -f $work/new/$k.CNC ]]; then written=$((written + 1)); fi
done
echo "$count drawings, $written NC programs written, $differ differ"
[[ $differ == 0 ]]
