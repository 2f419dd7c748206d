#!/usr/bin/env bash
# Runs two builds of pravix on every drawing of a folder and compares what each left: the
# screen it printed, what it wrote on standard error, its exit status and the NC program, byte
# for byte. The drawings are read with PRAVIX.CFG of the folder, or else the bench machine's
# (tolerance 0.5 mm, layers KONTUR and SAEGE).
# Usage: bench/pravix_compare_folder.sh OLD_PRAVIX NEW_PRAVIX FOLDER [JOBS]
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
folder=$(realpath "$3")
jobs=${4:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

config="$folder/PRAVIX.CFG"
if [[ ! -f $config ]]; then
  "$here/../build/bench/bench_pravix" --write-drawing "$work/config" >/dev/null
  config="$work/config/PRAVIX.CFG"
fi

one() {
  local file=$1 stem build dir binary status
  stem=$(basename "${file%.*}")
  for build in old new; do
    dir="$work/$build/$stem"
    mkdir -p "$dir"
    cp "$config" "$file" "$dir/"
    binary=$old
    [[ $build == new ]] && binary=$new
    status=0
    (cd "$dir" && timeout 60 "$binary" "$stem " </dev/null >screen.txt 2>errors.txt) || status=$?
    echo "$status" >"$dir/status.txt"
  done
  if ! diff -r "$work/old/$stem" "$work/new/$stem" >/dev/null; then
    echo "DIFFERS $stem"
    diff -r "$work/old/$stem" "$work/new/$stem" | head -20
  elif [[ -n $(find "$work/new/$stem" -iname '*.CNC') ]]; then
    echo "WRITTEN $stem"
  else
    echo "SAME $stem"
  fi
  rm -rf "$work/old/$stem" "$work/new/$stem"
}
export -f one
export old new work config

find "$folder" -maxdepth 1 -iname '*.dxf' -print0 |
  xargs -0 -n 1 -P "$jobs" bash -c 'one "$0"' >"$work/results.txt"
grep -v -E '^(SAME|WRITTEN) ' "$work/results.txt" || true
total=$(grep -c -E '^(SAME|WRITTEN|DIFFERS) ' "$work/results.txt" || true)
written=$(grep -c '^WRITTEN ' "$work/results.txt" || true)
differ=$(grep -c '^DIFFERS ' "$work/results.txt" || true)
echo "$total drawings, $written NC programs written, $differ differ"
[[ $differ == 0 ]]
