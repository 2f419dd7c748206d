#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan (the "asan" preset) and runs it. A finding of either ends the program that has it,
# so the test that ran it fails and so does this script. Leaks of the libraries that keep caches
# until the end (fonts, Cairo, SDL, X) are listed in scripts/sanitize.supp. The tests that open
# the SDL window under Xvfb run without the leak check: SDL loads the X libraries with dlopen
# and unloads them at its end, so LeakSanitizer cannot name their allocations to pass over them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize.supp:print_suppressions=0"
window_tests='^WindowUnderXvfb[.]|^TelbanWindow[.]|^TelbanWindowDisplay[.]'
ctest --preset asan -j"$(nproc)" -E "$window_tests"
ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}" \
  ctest --preset asan -j"$(nproc)" -R "$window_tests"
