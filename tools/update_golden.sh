#!/usr/bin/env bash
# Rewrites every golden transcript's expected output (tests/golden/*.expected) from the current build, after a
# change to what the driver reports has been reviewed. `git diff tests/golden` then shows what changed.
# Usage: tools/update_golden.sh [BUILD_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
PENDORI="$BUILD/src/pendori"
[ -x "$PENDORI" ] || { echo "update_golden: no $PENDORI; build first (tools/setup.sh)" >&2; exit 1; }
export PENDORI_ASSETS="${PENDORI_ASSETS:-$BUILD/assets}"
for script in "$ROOT"/tests/golden/*.script; do
  python3 "$ROOT/tests/golden/golden.py" "$PENDORI" "$script" --update
done
