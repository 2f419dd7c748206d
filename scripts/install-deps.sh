#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests, the sanitizer and fuzz builds and the
# package test need, and the packages named as arguments (what one script alone needs). As root
# it runs apt-get; otherwise it prints the exact apt-get line and stops.
#   scripts/install-deps.sh [PACKAGE...]
set -euo pipefail
packages=(build-essential cmake pkg-config libsdl2-dev libcairo2-dev libfontconfig1-dev
  fonts-unifont fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick librsvg2-bin poppler-utils strace
  clang-14 libclang-rt-14-dev dpkg-dev file man-db "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
