#!/usr/bin/env bash
# Builds Pendori (installing what is missing) and runs every test: the format check, the normal build's suite,
# then the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
JOBS="${PENDORI_JOBS:-$(nproc)}"

"$ROOT/tools/setup.sh" "$ROOT/build"
"$ROOT/tools/check_format.sh"

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
echo "== tests (RelWithDebInfo)"
ctest --test-dir "$ROOT/build" -j"$JOBS" --output-on-failure

echo "== tests (Debug, AddressSanitizer + UndefinedBehaviorSanitizer)"
PENDORI_BUILD_TYPE=Debug "$ROOT/tools/setup.sh" "$ROOT/build-asan" -DPENDORI_SANITIZE=ON -DPENDORI_BENCH=OFF
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$ROOT/build-asan" -j"$JOBS" --output-on-failure
