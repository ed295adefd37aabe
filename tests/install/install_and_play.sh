#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays from there: every installed file in its place, no path
# of the build tree compiled into the program, Words level 1 won headless from another folder, --version and
# --help, and one clear error with a failing status when the installed assets are missing.
# Usage: install_and_play.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD="$(cd "$1" && pwd)"
SOURCE="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "install_and_play: $*" >&2; exit 1; }
prefix="$work/prefix with space"

cmake --install "$BUILD" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed: $(cat "$work/install.log")"

for f in bin/pendori share/pendori/settings.json share/pendori/Levels/Words/Season1.json \
  share/pendori/sounds/Button.wav share/applications/pendori.desktop share/metainfo/io.pendori.Pendori.metainfo.xml \
  share/man/man6/pendori.6 share/doc/pendori/OFL.txt share/doc/pendori/COPYRIGHT share/doc/pendori/automation.md; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/pendori.png"
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  python3 - "$icon" "$size" <<'PY' || fail "the ${size}x${size} icon is not a ${size}x${size} PNG"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
assert struct.unpack(">II", data[16:24]) == (int(sys.argv[2]),) * 2
PY
done
grep -q '^Exec=pendori$' "$prefix/share/applications/pendori.desktop" || fail "the desktop entry does not start pendori"
grep -q '^Icon=pendori$' "$prefix/share/applications/pendori.desktop" || fail "the desktop entry names another icon"
version="$(sed -n 's/^project(pendori VERSION \([0-9.]*\).*/\1/p' "$SOURCE/CMakeLists.txt")"
grep -q "release version=\"$version\"" "$prefix/share/metainfo/io.pendori.Pendori.metainfo.xml" ||
  fail "the metainfo does not carry version $version"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/pendori.desktop" || fail "the desktop entry does not validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/io.pendori.Pendori.metainfo.xml" >"$work/as.log" 2>&1 ||
    fail "the metainfo does not validate: $(cat "$work/as.log")"
fi

# Strings compiled into the program live in its read-only data: none may name the build tree.
objcopy -O binary --only-section=.rodata "$prefix/bin/pendori" "$work/rodata" || fail "cannot read the program's data"
! grep -qaF "$BUILD" "$work/rodata" || fail "the program has a path of the build tree compiled in"

unset PENDORI_ASSETS
cd "$work"
"$prefix/bin/pendori" --version >"$work/version" || fail "--version failed"
[ "$(cat "$work/version")" = "pendori $version" ] || fail "--version printed '$(cat "$work/version")', not 'pendori $version'"
"$prefix/bin/pendori" --help >"$work/help" || fail "--help failed"
grep -q -- '-h, --help' "$work/help" || fail "--help does not list -h/--help"
grep -qF "$prefix/share/doc/pendori" "$work/help" || fail "--help does not point to the installed docs: $(cat "$work/help")"

PYTHONPATH="$SOURCE/tests/e2e" python3 - "$prefix/bin/pendori" "$work/data" <<'PY' || fail "playing from the prefix failed"
import sys
from game_driver import Game, expect

game = Game(sys.argv[1], sys.argv[2])
s = game.start_frontier()
expect(s["level"]["number"] == 1 and s["board"], "the installed game starts Words level 1", s)
s = game.solve()
expect(s["progress"]["Words"] == 2, "the win is kept", s)
game.quit()
PY

mv "$prefix/share/pendori" "$prefix/share/pendori.away"
"$prefix/bin/pendori" --headless --data-dir "$work/data2" --script - </dev/null >"$work/out" 2>"$work/err"
rc=$?
[ $rc -ne 0 ] || fail "the game started without its assets"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one error line without the assets, got: $(cat "$work/err")"
grep -qF "$prefix/share/pendori" "$work/err" || fail "the error does not say where the assets were looked for: $(cat "$work/err")"
echo "install_and_play: ok"
