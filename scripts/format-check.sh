#!/usr/bin/env bash
# Checks that every tracked C++ source and header is formatted as the root .clang-format says,
# with clang-format 14 (installed when missing, as scripts/install-deps.sh installs packages).
# Changes nothing: clang-format shows what it would change in each drifting file, and the
# script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang-format-14
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run -Werror; then
  echo "format-check: the files above are not formatted; clang-format-14 -i FILE formats one" >&2
  exit 1
fi
