#!/usr/bin/env python3
"""The daily wheel: the first start stores the time and opens nothing; 23 h 59 min later the home screen still
opens nothing; at 24 h it opens the wheel. A turn lasts 4 s, pays one of 50/30/20/25/40, stores the payout
time and, being the first payout of the run, offers a turn for an advert a second later.

Usage: economy_daily_wheel.py PATH_TO_PENDORI
"""
from datetime import datetime, timedelta
from game_driver import Game, expect, session

pendori, data = session()
game = Game(pendori, data, now="2026-03-20 10:00:00")
s = game.state()
first = s["dailyReward"]
expect(first is not None and first.startswith("2026-03-20 10:00:0"), "the first start stores the time", s)
expect("WheelOfFortune" not in s["dialogs"], "the first start opens no wheel", s)

def visit_home():
    game.send("press Game/Canvas/HomePanel/PlayBtn")
    game.send("wait 0.3")
    game.send("press @UiManager.BackBtn")
    game.send("wait 0.3")
    return game.state()

game.send("clock +1439m")
s = visit_home()
expect(s["panel"] == "Home" and "WheelOfFortune" not in s["dialogs"], "23 h 59 min is not a day", s)
game.send("clock +1m")
s = visit_home()
expect("WheelOfFortune" in s["dialogs"], "24 h later the home screen should open the wheel", s)
expect(s["wheel"]["turnButton"] and not s["wheel"]["turning"], "the wheel waits for a turn", s)

game.send("press @WheelOfFortuneManager.TurnWheelBtn")
s = game.state()
expect(s["wheel"]["turning"] and not s["wheel"]["turnButton"] and not s["wheel"]["closeInteractable"],
       "a turn hides the turn button and locks the close button", s)
game.send("wait 3.9")
s = game.state()
expect(s["wheel"]["turning"] and s["coins"] == 200, "the turn lasts four seconds", s)
game.send("wait 0.2")
s = game.state()
payout = s["wheel"]["lastPayout"]
expect(not s["wheel"]["turning"] and payout in (50, 30, 20, 25, 40), "the turn should pay a table amount", s)
expect(s["coins"] == 200 + payout, "the payout should reach the wallet", s)
expect(round(s["wheel"]["angle"]) % 36 == 18 or round(-s["wheel"]["angle"]) % 36 == 18,
       "the wheel should stop on a sector centre", s)
paid_at = datetime.strptime(s["dailyReward"], "%Y-%m-%d %H:%M:%S")
now = datetime.strptime(s["localTime"], "%Y-%m-%d %H:%M:%S")
expect(timedelta(0) <= now - paid_at <= timedelta(seconds=1), "the payout time should be stored", s)
expect(s["wheel"]["closeInteractable"], "the close button works again after the payout", s)
expect("RewardCoin" in s["sounds"], "the payout plays the reward sound", s)
game.send("wait 1.1")
s = game.state()
expect("WheelOfFortuneAd" in s["dialogs"] and s["wheel"]["offerMade"], "the first payout offers an advert turn", s)
game.quit()

game = Game(pendori, data, now="2026-03-21 10:00:30")
s = game.state()
expect(s["coins"] == 200 + payout, "the payout should survive a restart", s)
expect("WheelOfFortune" not in s["dialogs"], "the next free turn is a day after the payout", s)
game.quit()
print("economy_daily_wheel: ok (paid %d)" % payout)
