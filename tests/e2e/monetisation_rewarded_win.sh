#!/usr/bin/env bash
# A rewarded advert from the win dialog: watched to its end it pays 20 coins that fly from the advert button
# with the reward sound and counts one coin advert of the quota; closed before its end it pays nothing and
# counts nothing. The house-advert network of the real binary shows it, with its countdown and close button.
# Usage: monetisation_rewarded_win.sh PATH_TO_PENDORI
set -euo pipefail
PENDORI="$1"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT
HERE="$(cd "$(dirname "$0")" && pwd)"

PYTHONPATH="$HERE" python3 - "$PENDORI" "$DATA" <<'PY'
import sys
from game_driver import Game, expect

pendori, data = sys.argv[1], sys.argv[2]
# Every load finds an advert, so the run does not depend on the fill rate.
game = Game(pendori, data, args=("--set", "AdFillPercent=100"))
s = game.start_frontier()
s = game.solve()
game.send("wait 2")
s = game.state()
expect("YouWin" in s["dialogs"] and s["coins"] == 205, "the win dialog should be open after the win's 5 coins", s)
expect(s["adverts"]["rewarded"]["loaded"], "a rewarded advert should have loaded by now", s)
won = s["coins"]

game.send("press @AdsManager.ShowAdCoinWin")
s = game.state()
on = s["adverts"]["onScreen"]
expect(on is not None and on["kind"] == "Rewarded" and on["closable"], "a closable rewarded advert should be up", s)
expect(on["remaining"] > 4.9, "its countdown should start at 5 seconds", s)
game.send("wait 5.1")
s = game.state()
expect(s["adverts"]["onScreen"]["remaining"] == 0, "the countdown should have run out", s)
expect(s["coins"] == won, "nothing is paid while the advert is on screen", s)
game.send("press @HouseAdverts.Close")
game.send("frames 1")
s = game.state()
expect(s["adverts"]["onScreen"] is None, "the advert should be gone", s)
expect(s["coins"] == won + 20, "a watched advert pays 20 coins", s)
flying = s["flyingCoins"]["inAir"]
expect(any(c["label"] == "+ ۲۰" for c in flying), "a coin labelled + 20 should fly", s)
expect("RewardCoin" in s["sounds"], "the reward sound should play", s)
expect(s["adverts"]["watched"] == 1 and s["advertQuota"]["coinAdverts"] == 1, "one coin advert is counted", s)

# The network loads the next one by itself; this time the player closes it early.
game.send("wait 2.5")
game.send("press @AdsManager.ShowAdCoinWin")
game.send("wait 2")
s = game.state()
expect(s["adverts"]["onScreen"] is not None, "a second advert should be up", s)
game.send("press @HouseAdverts.Close")
game.send("frames 2")
s = game.state()
expect(s["adverts"]["onScreen"] is None, "the advert closes at once", s)
expect(s["coins"] == won + 20, "an advert closed early pays nothing", s)
expect(s["adverts"]["watched"] == 1 and s["advertQuota"]["coinAdverts"] == 1, "and counts nothing", s)
game.quit()
print("monetisation_rewarded_win: ok")
PY
