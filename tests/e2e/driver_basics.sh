#!/usr/bin/env bash
# The driver's contract on a fresh machine: a data dir that does not exist is created, `state` prints one JSON
# line and a clean script exits 0; every bad command gives one line on stderr and the run ends with status 1;
# a press under an open dialog is refused; a damaged prefs.json is moved aside, not overwritten.
set -uo pipefail
PENDORI="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "driver_basics: $*" >&2; exit 1; }

out="$(printf 'state\nquit\n' | "$PENDORI" --headless --data-dir "$work/new/dir" --seed 1 --script - 2>"$work/err")"
[ $? -eq 0 ] || fail "a clean script did not exit 0: $(cat "$work/err")"
[ -d "$work/new/dir" ] || fail "the data dir was not created"
python3 -c 'import json,sys; s=json.loads(sys.stdin.read()); assert s["scene"]=="Game", s' <<<"$out" ||
  fail "state is not one JSON line on the game scene: $out"

printf 'bogus 1\npress Game/Nope\nframes x\nstate\nquit\n' |
  "$PENDORI" --headless --data-dir "$work/d2" --script - >"$work/out2" 2>"$work/err2"
rc=$?
[ $rc -eq 1 ] || fail "bad commands gave exit status $rc, not 1"
[ "$(grep -c '^line [0-9]*: ' "$work/err2")" -eq 3 ] || fail "expected three one-line errors, got: $(cat "$work/err2")"
grep -q '"scene"' "$work/out2" || fail "the run stopped at the first error"

# A press is a click at the button's centre: under an open dialog's shade it cannot reach the button.
printf 'press @MessageManager.SettingsMessage(true)\nframes 2\npress Game/Canvas/HomePanel/PlayBtn\npress @UiManager.GoToLevelPanel\nquit\n' |
  "$PENDORI" --headless --data-dir "$work/d4" --script - >/dev/null 2>"$work/err4"
[ $? -eq 1 ] || fail "presses under an open dialog were not refused"
[ "$(grep -c 'refused: .*covered by .*Shade' "$work/err4")" -eq 2 ] ||
  fail "expected both covered presses refused as covered by the shade, got: $(cat "$work/err4")"

mkdir -p "$work/d3"
echo '{broken' >"$work/d3/prefs.json"
printf 'state\nquit\n' | "$PENDORI" --headless --data-dir "$work/d3" --script - >/dev/null 2>"$work/err3" ||
  fail "a damaged prefs.json stopped the game"
kept="$(ls "$work/d3" | grep '^prefs.json.corrupt-' | head -1)"
[ -n "$kept" ] || fail "the damaged prefs.json was not kept aside"
[ "$(cat "$work/d3/$kept")" = '{broken' ] || fail "the kept file does not hold the damaged bytes"
echo "driver_basics: ok"
