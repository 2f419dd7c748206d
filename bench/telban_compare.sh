#!/usr/bin/env bash
# Runs two builds of telban --render on the same NC programs and compares what each left: the
# screens it printed, its standard error, its exit status, the PNG picture and the SVG job
# sheet, byte for byte. Half the programs come from generate_xy_program.awk with other seeds
# and sizes (3 to 9 000 blocks), half are what pravix writes for random drawings
# (random_drawings.py).
# Every wait takes Enter: the view panel goes on, the end screen ends the program.
# Usage: bench/telban_compare.sh OLD_TELBAN NEW_TELBAN [COUNT [SEED]]
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
count=${3:-1000}
seed=${4:-1}
here=$(cd "$(dirname "$0")" && pwd)
root="$here/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The programs: half generated, numbered from 1; half what pravix writes for random drawings
# (the bench machine's PRAVIX.CFG for one half of them, the shipped one for the other),
# numbered on. Many random drawings stop pravix (no saw point, saw points apart): drawings are
# tried until there are enough programs.
mkdir -p "$work/programs" "$work/drawings" "$work/pravix"
generated=$((count / 2))
python3 "$here/random_drawings.py" "$work/drawings" "$((count * 4))" "$seed"
"$root/build/bench/bench_pravix" --write-drawing "$work/config" >/dev/null
sizes=(3 20 150 700 2500 9000)
for ((k = 1; k <= generated; ++k)); do
  awk -v blocks="${sizes[$((k % ${#sizes[@]}))]}" -v seed="$((seed * 100000 + k))" \
    -f "$here/generate_xy_program.awk" >"$work/programs/$k.CNC"
done
k=$generated
for ((d = 1; d <= count * 4 && k < count; ++d)); do
  config="$work/config/PRAVIX.CFG"
  ((d % 2 == 0)) && config="$root/examples/PRAVIX.CFG"
  rm -rf "$work/pravix" && mkdir -p "$work/pravix"
  cp "$config" "$work/pravix/PRAVIX.CFG"
  cp "$work/drawings/$d.DXF" "$work/pravix/"
  (cd "$work/pravix" && "$root/build/postproc/pravix" "$d " </dev/null >/dev/null 2>&1) || true
  if [[ -f $work/pravix/$d.CNC ]]; then
    k=$((k + 1))
    cp "$work/pravix/$d.CNC" "$work/programs/$k.CNC"
  fi
done

compared=0
differ=0
for program in "$work"/programs/*.CNC; do
  k=$(basename "$program" .CNC)
  for build in old new; do
    dir="$work/$build"
    rm -rf "$dir" && mkdir -p "$dir"
    cp "$root/examples/telban.cfg" "$root/examples/telban.deu" "$program" "$dir/"
    binary=$old
    [[ $build == new ]] && binary=$new
    for picture in png svg; do
      status=0
      (cd "$dir" && "$binary" --render "picture.$picture" "$k" </dev/null >"screens-$picture.txt" \
        2>"errors-$picture.txt") || status=$?
      echo "$status" >"$dir/status-$picture.txt"
    done
    rm "$dir/$k.CNC"
  done
  compared=$((compared + 1))
  if ! diff -r "$work/old" "$work/new" >/dev/null; then
    differ=$((differ + 1))
    echo "program $k differs:"
    diff -r "$work/old" "$work/new" | head -20 || true
  fi
done
echo "$compared programs, $differ differ"
[[ $differ == 0 ]]
