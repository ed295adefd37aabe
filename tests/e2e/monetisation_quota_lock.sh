#!/usr/bin/env bash
# Four coin adverts within four hours lock coin adverts: the advert buttons are disabled under a cover whose
# countdown runs down from four hours, the lock survives a restart, and it ends when its time is up.
# Usage: monetisation_quota_lock.sh PATH_TO_PENDORI
set -euo pipefail
PENDORI="$1"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT
HERE="$(cd "$(dirname "$0")" && pwd)"

PYTHONPATH="$HERE" python3 - "$PENDORI" "$DATA" <<'PY'
import json
import sys
from game_driver import Game, expect

pendori, data = sys.argv[1], sys.argv[2]
ARGS = ("--set", "AdFillPercent=100")
BUTTON = "Game/Canvas/Messages/FreeCoin/Card/AdCoinBtn"
COVER = "Game/Canvas/Messages/FreeCoin/Card/AdCoinBtnLock"


def dump(game, path):
    game.send("dump " + path)
    return json.loads(game.p.stdout.readline())


game = Game(pendori, data, args=ARGS)
game.send("press @MessageManager.FreeCoinMessage(true)")
for n in range(1, 5):
    game.send("wait 2.5")
    game.send("press @AdsManager.ShowAdCoinFreeCoin")
    game.send("wait 5.1")
    game.send("press @HouseAdverts.Close")
    game.send("frames 2")
    s = game.state()
    expect(s["advertQuota"]["coinAdverts"] == n, "coin advert %d should be counted" % n, s)
    expect(s["coins"] == 200 + 20 * n, "coin advert %d should pay 20" % n, s)
    expect(s["advertQuota"]["coin"]["open"] == (n < 4), "only the fourth advert locks", s)

q = s["advertQuota"]["coin"]
expect(q["cover"] and q["countdown"] == "۳ : ۵۹ : ۵۹", "the lock cover should count down from 4 hours", s)
expect(not dump(game, BUTTON)["interactable"], "the advert button is disabled", s)
expect(dump(game, COVER)["active"], "the cover lies over it", s)
game.send("wait 2")
s = game.state()
expect(s["advertQuota"]["coin"]["countdown"] == "۳ : ۵۹ : ۵۷", "the countdown moves every second", s)
game.send("screenshot " + data + "/lock.png")
game.quit()

# The lock is stored: a new run an hour later resumes it with the time left.
game = Game(pendori, data, now="2026-03-20 11:01:00", args=ARGS)
s = game.state()
q = s["advertQuota"]["coin"]
expect(not q["open"] and q["cover"], "the lock should survive a restart", s)
expect(q["countdown"].startswith("۲ : ۵۹ : "), "about three hours should be left", s)
game.send("clock +3h")
game.send("wait 1.1")
s = game.state()
expect(s["advertQuota"]["coin"]["open"] and not s["advertQuota"]["coin"]["cover"], "the lock should end", s)
expect(s["advertQuota"]["coinAdverts"] == 0, "and the count start afresh", s)
game.quit()
print("monetisation_quota_lock: ok")
PY
