#!/usr/bin/env python3
"""A fresh player has 200 coins; winning the frontier level pays 5: the counter shows 205 at once and a coin
labelled "+ 5" flies from the level's coin marker to the counter, where it plays the coin sound and goes.

Usage: economy_wallet_win.py PATH_TO_PENDORI
"""
from game_driver import Game, expect, session

pendori, data = session()
game = Game(pendori, data)
s = game.state()
expect(s["coins"] == 200 and s["coinText"] == "۲۰۰", "a fresh player should have 200 coins, shown in Persian", s)

s = game.start_frontier()
expect(s["level"]["number"] == 1 and s["panel"] == "Game", "the frontier level 1 should be on the game panel", s)
game.state()  # forget the sounds of the presses so far
s = game.solve()
expect(s["progress"]["Words"] == 2, "the win should advance the progress", s)
expect(s["coins"] == 205 and s["coinText"] == "۲۰۵", "the win should pay 5 coins at once", s)
coins = s["flyingCoins"]["inAir"]
expect(len(coins) == 1 and coins[0]["label"] == "+ ۵", "one coin labelled + 5 should be in the air", s)
expect(s["chest"]["bar"] and s["chest"]["text"] == "۱ / ۲۵", "the chest bar should show 1 / 25", s)
expect("RewardCoin" not in s["sounds"], "the level's coins play no reward sound", s)
start = (coins[0]["x"], coins[0]["y"])

game.send("wait 0.5")
s = game.state()
expect(len(s["flyingCoins"]["inAir"]) == 1, "the coin should still be there before 0.6 s", s)
held = s["flyingCoins"]["inAir"][0]
expect((held["x"], held["y"]) == start, "the coin should wait where it was made", s)

game.send("wait 2")
s = game.state()
expect(s["flyingCoins"]["inAir"] == [] and s["flyingCoins"]["arrived"] == 1, "the coin should have arrived", s)
expect("Coin" in s["sounds"], "the arrival should play the coin sound", s)
expect(s["coins"] == 205, "the arrival changes no balance", s)
game.quit()

# The balance is on disk: a new run shows it.
game = Game(pendori, data)
s = game.state()
expect(s["coins"] == 205 and s["coinText"] == "۲۰۵", "205 coins should survive a restart", s)
game.quit()
print("economy_wallet_win: ok")
