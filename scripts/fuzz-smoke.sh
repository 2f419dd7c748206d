#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz (the "fuzz" preset) and runs every
# target at the same time on its seed corpus for FUZZ_SECONDS seconds (default 30). The corpora
# grow in build-fuzz/corpus/ from run to run; a finding's input lands in
# build-fuzz/findings/<target>/ and fails the script. Prints the executions, coverage and
# findings of each target.
#   scripts/fuzz-smoke.sh [TARGET...]     (default: all targets)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-30}"
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0"

"$root/scripts/install-deps.sh"
(cd "$root" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j"$(nproc)" >/dev/null)

# Seeds and dictionary of each target: what it reads, from the examples, the test fixtures,
# the fixtures of faults found before, and the fuzz seeds.
seeds() {
  case "$1" in
    fuzz_pravix_config) echo examples/PRAVIX.CFG fuzz/seeds/pravix_config/* ;;
    fuzz_pravix_drawing) echo examples/*.DXF tests/fixtures/dxf/*.dxf tests/fixtures/nc/*.dxf \
      tests/fixtures/regress/*.dxf ;;
    fuzz_telban_config) echo examples/*.cfg tests/fixtures/regress/*.cfg ;;
    fuzz_telban_texts) echo examples/telban.deu examples/telban.eng ;;
    fuzz_xy_program) echo tests/fixtures/nc/*.CNC fuzz/seeds/xy_program/* \
      tests/fixtures/regress/xy_*.CNC ;;
    fuzz_polar_program) echo examples/25?.CNC fuzz/seeds/polar_program/* \
      tests/fixtures/regress/polar_*.CNC ;;
    fuzz_number_forms) echo fuzz/seeds/number_forms/* ;;
  esac
}
dictionary() {
  case "$1" in
    fuzz_pravix_drawing) echo fuzz/dict/dxf.dict ;;
    fuzz_xy_program | fuzz_polar_program) echo fuzz/dict/nc.dict ;;
    *) echo fuzz/dict/cfg.dict ;;
  esac
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz/fuzz_*; do
    [ -x "$program" ] && targets+=("$(basename "$program")")
  done
fi

mkdir -p "$build/logs"
pids=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  (cd "$root" && shopt -s nullglob && for seed in $(seeds "$target"); do
    [ -f "$seed" ] && cp -n "$seed" "$corpus/"
  done)
  # A fixed seed keeps the short CI run repeatable; FUZZ_SEED=0 lets libFuzzer pick one.
  "$build/fuzz/$target" "$corpus" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" \
    -timeout=20 -rss_limit_mb=2048 \
    -dict="$root/$(dictionary "$target")" -artifact_prefix="$findings/" -print_final_stats=1 \
    >"$build/logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
printf '%-22s %12s %8s %8s %s\n' target executions coverage features findings
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  log="$build/logs/$target.log"
  status=0
  wait "${pids[$i]}" || status=$?
  # A target that stops at its first input has no coverage line yet.
  executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  coverage="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)"
  features="$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)"
  found="$(find "$build/findings/$target" -type f | wc -l)"
  printf '%-22s %12s %8s %8s %s\n' "$target" "${executions:-?}" "${coverage:-?}" \
    "${features:-?}" "$found"
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "--- $target failed (status $status), from $log:" >&2
    grep -A30 -m1 -E 'ERROR: |Rule broken|runtime error' "$log" >&2 || tail -30 "$log" >&2
  fi
done
exit "$failed"
