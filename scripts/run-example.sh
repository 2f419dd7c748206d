#!/usr/bin/env bash
# The main job on the shipped example: convert examples/471.DXF into an NC program with pravix
# and show it with telban (in its window when a display is there, else rendered to a PNG).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" >/dev/null
work="$root/out/example"
rm -rf "$work" && mkdir -p "$work"
cp "$root"/examples/PRAVIX.CFG "$root"/examples/471.DXF "$root"/examples/telban.cfg \
   "$root"/examples/telban.deu "$root"/examples/telban.eng "$work"/
cd "$work"
# A blank after the name: no prompt, the output goes to 471.CNC.
"$root/build/postproc/pravix" "471 " </dev/null
echo "--- 471.CNC ---"
cat 471.CNC | tr -d '\r' | tr '\003' '#'
echo "--- telban ---"
if [ -n "${DISPLAY:-}" ]; then
  "$root/build/simulator/telban" 471
else
  "$root/build/simulator/telban" --render "$work/471.png" 471 </dev/null
  echo "drawing written to $work/471.png"
fi
