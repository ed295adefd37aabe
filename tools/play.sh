#!/usr/bin/env bash
# Builds Pendori (installing what is missing) and starts the game in a window.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/tools/setup.sh" "$ROOT/build"
exec "$ROOT/build/src/pendori" "$@"
