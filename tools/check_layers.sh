#!/usr/bin/env bash
# Refuses an include that reaches a folder above the including one. LAYERS lists, one folder a line, the
# folders it may include ("puzzle: puzzle feedback storage engine platform"); the build writes it from the
# libraries' links, so the order has one source.
# Usage: tools/check_layers.sh BUILD/layers.txt SRC_DIR
set -euo pipefail
layers="$1"
src="$2"
mapfile -t dirs < <(cut -d: -f1 "$layers" | awk '{ print length, $0 }' | sort -rn | cut -d' ' -f2-)
status=0
while IFS=: read -r dir reach; do
  for file in "$src/$dir"/*.h "$src/$dir"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r line; do
      number="${line%%:*}"
      target="${line#*:}"
      owner=""
      for d in "${dirs[@]}"; do
        case "$target" in "$d"/*) owner="$d"; break ;; esac
      done
      [ -n "$owner" ] || continue
      if [[ " $reach " != *" $owner "* ]]; then
        echo "${file#"$src"/}:$number: includes $target, but $dir may only reach:$reach"
        status=1
      fi
    done < <(grep -n -o '^#include "[^"]*"' "$file" | sed 's/#include "\(.*\)"/\1/')
  done
done < "$layers"
exit $status
