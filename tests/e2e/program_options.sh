#!/usr/bin/env bash
# The program's own options: --version prints the one version, --help lists -h/--help and where the docs are,
# and every bad option or value is one clear line and status 2 before anything starts: a seed out of range or
# signed, a script that is a folder, a setting that does not exist.
# Usage: program_options.sh PATH_TO_PENDORI
set -uo pipefail
PENDORI="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "program_options: $*" >&2; exit 1; }

"$PENDORI" --version >"$work/out" 2>&1 || fail "--version failed"
grep -qE '^pendori [0-9]+\.[0-9]+\.[0-9]+$' "$work/out" || fail "--version printed: $(cat "$work/out")"
for flag in -h --help; do
  "$PENDORI" "$flag" >"$work/out" 2>&1 || fail "$flag failed"
  grep -q -- '-h, --help' "$work/out" || fail "$flag does not list -h/--help"
  grep -q 'man pendori' "$work/out" || fail "$flag does not point to the documentation"
done

mkdir -p "$work/a-folder"
while IFS='|' read -r says args; do
  # shellcheck disable=SC2086
  "$PENDORI" $args >"$work/out" 2>"$work/err" </dev/null
  rc=$?
  [ $rc -eq 2 ] || fail "'$args' gave status $rc, not 2"
  head -1 "$work/err" | grep -q -- "$says" || fail "'$args' said: $(head -1 "$work/err")"
done <<END
--seed needs a whole number|--headless --data-dir $work/d --seed -1
--seed needs a whole number|--headless --data-dir $work/d --seed 18446744073709551616
is a folder, not a script|--headless --data-dir $work/d --script $work/a-folder
no such setting|--headless --data-dir $work/d --set NoSuchKey=1
unknown option|--frobnicate
END
[ ! -e "$work/d" ] || fail "a refused start created the data directory"
echo "program_options: ok"
