#!/usr/bin/env bash
# A player completes 60 Words levels, which opens the timed mode on the home panel, and plays a run on the driver's
# clock: solves a level, skips one for 100 coins, lets the clock run out, takes the extra minute by watching a
# rewarded advert of the house network, skips once more and runs out again, which ends the run. The ladder's
# coins are paid, the best is stored, and the home button shows the day-long lock with its countdown and price;
# the lock is bought off for coins and the mode opens again. After a restart the best and the stars remain.
# Usage: timed_run_and_lock.sh PATH_TO_PENDORI
set -euo pipefail
PENDORI="$1"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT

PYTHONPATH="$(cd "$(dirname "$0")" && pwd)" python3 - "$PENDORI" "$DATA" <<'PY'
import sys

pendori, data = sys.argv[1], sys.argv[2]

from game_driver import Game, expect

# Every advert load finds one, so the run does not hang on the fill rate.
game = Game(pendori, data, seed="11", args=("--set", "AdFillPercent=100"))


def close_interstitial():
    """Waits for an interstitial's close button and closes it."""
    s = game.state()
    if s["adverts"]["onScreen"] is not None:
        game.send("wait 3.1")
        game.send("press @HouseAdverts.Close")
        game.send("frames 1")



s = game.state()
expect(s["timeLock"]["locked"] is False and s["stars"]["total"] == 0, "a new player has no lock and no stars", s)
expect(s["homeButtons"]["TimeLevel"] is False, "the timed mode is closed before 60 levels", s)

s = game.start_frontier()
for n in range(60):
    s = game.solve()
    expect(s["progress"]["Words"] == n + 2, "level %d should be won" % (n + 1), s)
    # The follow-ups of a win (rate us, announcements, the season chest) are put away before moving on.
    game.send("wait 0.6")
    close_interstitial()
    if game.state()["chest"]["panel"]:
        game.send("press @ChestManager.OpenChest")
        game.send("wait 3.5")
    for dialog in game.state()["dialogs"]:
        if dialog != "YouWin":
            game.send("press @MessageManager.%sMessage(false)" % dialog)
            game.send("wait 0.3")
    s = game.next_level()
close_interstitial()
game.send("press @UiManager.BackBtn")
game.send("wait 0.3")
game.send("press @UiManager.GoToHomePanel")
game.send("press @MessageManager.PauseMessage(false)")
game.send("wait 0.5")
s = game.state()
expect(s["panel"] == "Home" and s["homeButtons"]["TimeLevel"], "60 completed levels open the timed mode", s)
expect(s["stars"]["total"] == 60 and s["stars"]["counter"] == "۶۰", "60 levels are 60 stars", s)
coins = s["coins"]
expect(coins >= 100, "the wins paid enough for a skip", s)

game.send("press @TimeLevelManager.StartGame")
game.send("frames 1")
s = game.state()
t = s["timed"]
expect(s["panel"] == "Game" and s["level"]["mode"] == "Time" and s["level"]["type"] == "Words",
       "the run plays word levels in the timed mode", s)
expect(t["running"] and 89.9 < t["timeLeft"] < 90 and t["clock"] == "۰۱:۲۹" and t["score"] == 0,
       "a run starts with 90 seconds, shown in whole seconds", s)
expect(t["level"] == t["levels"][0], "the first drawn level is on the board", s)
expect(s["timeLock"]["locked"], "starting a run locks the mode", s)

game.send("wait 10")
first_answer = s["level"]["answer"]
s = game.solve()
game.send("frames 1")
s = game.state()
expect(s["timed"]["score"] == 1 and s["timed"]["points"] == 5, "a solved level scores 5 points", s)
expect(s["timed"]["level"] == s["timed"]["levels"][1] and s["level"]["answer"] != first_answer,
       "the next drawn level follows", s)
expect(s["timed"]["clock"] in ("۰۱:۱۹", "۰۱:۲۰"), "the clock counts down with the driver's time", s)

game.send("press @TimeLevelManager.SkipLevel")
game.send("frames 2")
s = game.state()
expect(s["timed"]["score"] == 2 and s["coins"] == coins - 100 and not s["timed"]["skipShown"],
       "a skip costs 100 coins, scores and hides the skip button", s)

game.send("wait 85")
s = game.state()
expect(not s["timed"]["running"] and s["timed"]["panels"]["extraTime"], "time up offers the extra time", s)
expect("WrongAnswer" in s["sounds"], "time up plays the wrong-answer sound", s)

# The extra minute: a rewarded advert watched to its end.
expect(s["adverts"]["rewarded"]["loaded"], "a rewarded advert has loaded by now", s)
game.send("press @TimeLevelManager.WatchAdForExtraTime")
s = game.state()
expect(s["adverts"]["onScreen"]["kind"] == "Rewarded", "the extra time shows a rewarded advert", s)
game.send("wait 5.1")
game.send("press @HouseAdverts.Close")
game.send("frames 1")
s = game.state()
t = s["timed"]
expect(t["running"] and t["extended"] and not t["panels"]["extraTime"] and 59 < t["timeLeft"] <= 60,
       "the watched advert gives a fresh minute", s)
expect(t["skipShown"], "the extension brings the skip button back", s)
game.send("press @TimeLevelManager.SkipLevel")
game.send("frames 2")
s = game.state()
expect(s["timed"]["score"] == 3 and s["coins"] == coins - 200, "a second skip after the extension", s)

game.send("wait 60.5")
s = game.state()
t = s["timed"]
expect(not t["running"] and not t["panels"]["extraTime"] and t["panels"]["results"],
       "the second time up ends the run without another offer", s)
expect(t["results"]["score"] == "۱۵" and t["results"]["coins"] == "۱۰", "three levels reach the first step", s)
expect(t["best"] == 3 and t["bestScore"] == 15, "the best of 3 levels is stored", s)
game.send("wait 2")
s = game.state()
expect(s["coins"] == coins - 200 + 10, "the first step pays its 10 coins", s)

game.send("press @TimeLevelManager.CloseResultPanel")
game.send("wait 0.5")
s = game.state()
lock = s["timeLock"]
expect(s["panel"] == "Home" and lock["locked"] and lock["lockedButton"], "the home button shows the lock", s)
expect(lock["countdown"].startswith("۲۳:۵"), "the countdown shows the rest of the day", s)
expect(lock["price"] == 250 and lock["speedButton"], "a fresh lock costs 250 coins and offers the speed-up", s)
expect(s["stars"]["total"] == 75 and s["stars"]["counter"] == "۷۵", "the best run adds its points to the stars", s)

game.send("clock +1425m")
game.send("frames 1")
s = game.state()
expect(s["timeLock"]["locked"] and s["timeLock"]["price"] == 15, "the last quarter hour costs 15 coins", s)
coins = s["coins"]
game.send("press @TimeLevelLockManager.TryUnlockWithCoins")
game.send("frames 1")
s = game.state()
expect(not s["timeLock"]["locked"] and s["coins"] == coins - 15, "paying 15 coins opens the mode", s)
expect(not s["timeLock"]["lockedButton"] and s["timeLock"]["price"] == 10, "the open mode shows its start button", s)

game.send("press @StarManager.ShowStarMessage")
s = game.state()
expect(s["stars"]["message"] and s["stars"]["breakdown"] == {"Words": 60, "Proverbs": 0, "MoviesAndSeries": 0,
                                                             "BestScore": 15}, "the breakdown of the stars", s)
game.quit()

game = Game(pendori, data, seed="11", now="2026-03-21 10:30:00", args=("--set", "AdFillPercent=100"))
s = game.state()
expect(s["timed"]["best"] == 3 and s["stars"]["total"] == 75 and not s["timeLock"]["locked"],
       "the best and the open mode survive a restart", s)
game.quit()
PY
