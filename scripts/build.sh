#!/usr/bin/env bash
# Configures and builds into build/ (the folder is reused between runs): the "default" preset
# of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
