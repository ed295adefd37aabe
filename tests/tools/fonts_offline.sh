#!/usr/bin/env bash
# A first build with no npm registry in reach: staging the fonts stages nothing but does not fail the build,
# and the game then plays with the fallback font and says so.
# Usage: fonts_offline.sh PATH_TO_PENDORI SOURCE_DIR ASSETS_DIR
set -uo pipefail
PENDORI="$1"
SOURCE="$2"
ASSETS="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "fonts_offline: $*" >&2; exit 1; }

# Nothing listens on port 9 of the loopback: the registry is out of reach at once.
npm_config_registry=http://127.0.0.1:9/ timeout 120 bash "$SOURCE/tools/fetch_fonts.sh" "$work/fonts" "$work/cache" \
  >"$work/fetch.out" 2>"$work/fetch.err"
rc=$?
[ $rc -eq 0 ] || fail "staging the fonts offline failed the build (status $rc): $(cat "$work/fetch.err")"
grep -q "fallback font" "$work/fetch.err" || fail "the build did not say the fallback font will be used: $(cat "$work/fetch.err")"
[ ! -e "$work/fonts/Vazirmatn-Regular.ttf" ] || fail "a font was staged without the registry"

# The assets as such a build leaves them: everything but the fonts.
mkdir -p "$work/assets"
for entry in "$ASSETS"/*; do [ "$(basename "$entry")" = fonts ] || cp -r "$entry" "$work/assets/"; done
PENDORI_ASSETS="$work/assets" "$PENDORI" --headless --data-dir "$work/data" --script - >/dev/null 2>"$work/err" <<END
wait 1
screenshot $work/home.png
END
[ $? -eq 0 ] || fail "the game did not play without its fonts: $(cat "$work/err")"
[ -s "$work/home.png" ] || fail "nothing was drawn without the fonts"
grep -q "Vazirmatn-Regular.ttf is missing.*Noto Sans Arabic stands in" "$work/err" ||
  fail "the game did not say it uses the fallback font: $(cat "$work/err")"
echo "fonts_offline: ok"
