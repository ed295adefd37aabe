#!/usr/bin/env bash
# Fails when a C++ source is not formatted by the repository's .clang-format.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench content tools fuzz -name '*.cpp' -o -name '*.h')
if ((${#files[@]} == 0)); then exit 0; fi
if ! clang-format --dry-run -Werror "${files[@]}" 2>/tmp/pendori-format.log; then
  echo "format check failed; run: clang-format -i <files>" >&2
  grep -o '^[^:]*' /tmp/pendori-format.log | sort -u | head -20 >&2
  exit 1
fi
echo "format check: ${#files[@]} files ok"
