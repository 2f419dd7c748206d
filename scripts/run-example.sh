#!/usr/bin/env bash
# Builds and runs the main job on the shipped example.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
echo "(the example job arrives with the postprocessor)"
