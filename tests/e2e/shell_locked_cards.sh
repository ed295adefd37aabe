#!/usr/bin/env bash
# A new player on the level panel cannot start a locked type by any press: the Words card's start button while
# the row glides to Proverbs, and "press @LevelManager.StartBtn" with the locked films card in view (the path the
# window's Enter key takes) are both refused, and the player stays on the level panel.
# Usage: shell_locked_cards.sh PATH_TO_PENDORI
set -euo pipefail
PENDORI="$1"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT

status=0
"$PENDORI" --headless --data-dir "$DATA" --seed 1 --now "2026-03-20 10:00:00" --script - >"$DATA/out" 2>"$DATA/err" <<'SCRIPT' || status=$?
press Game/Canvas/HomePanel/PlayBtn
wait 0.5
press @SliderManager.RightBtn
frames 1
press Game/Canvas/LevelPanel/Slider/SliderParrent/Words/StartBtn
press @SliderManager.RightBtn
wait 2
press @LevelManager.StartBtn
state
SCRIPT

fail() {
  echo "FAIL: $1" >&2
  cat "$DATA/err" >&2
  exit 1
}
[ "$status" -ne 0 ] || fail "refused presses must make the run fail"
grep -q '^line 5: press .*/Words/StartBtn refused: the button is not interactable$' "$DATA/err" ||
  fail "the Words card's start button answered while the row glided to Proverbs"
grep -q '^line 8: no shown, interactable button is bound to LevelManager.StartBtn$' "$DATA/err" ||
  fail "a start button answered with the locked films card in view"
[ "$(grep -c '^line ' "$DATA/err")" -eq 2 ] || fail "only the two presses may be refused"
python3 - "$DATA/out" <<'PY' || exit 1
import json, sys
s = json.loads(open(sys.argv[1]).read().splitlines()[-1])
ok = s["panel"] == "Level" and s["slider"] == 2 and s["level"]["answer"] == "" and s["board"] == []
if not ok:
    sys.exit("FAIL: a locked type started: " + json.dumps(s, ensure_ascii=False))
PY
