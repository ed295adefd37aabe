#!/usr/bin/env python3
"""A fresh player walks the screens: home -> level panel -> the Words season list -> season 1's levels -> level 1,
solves it, sees the win dialog, moves on to level 2 and goes back home through the pause dialog. Each panel
and dialog is checked at the frame it should appear or close. Then sound and vibration are switched off and
stay off after a restart.

Usage: shell_journey.py PATH_TO_PENDORI
"""
import json

SEASONS = "Game/Canvas/Messages/Seasons/Card/ScrollView/ScrollContentSeasons"
LEVELS = "Game/Canvas/Messages/Levels/Card/ScrollView/ScrollContentLevels"

from game_driver import Game as DriverGame, expect, fail, session

pendori, data = session()


class Game(DriverGame):
    def __init__(self):
        super().__init__(pendori, data, seed="3")


game = Game()
s = game.state()
expect(s["panel"] == "Home" and s["dialogs"] == [] and not s["backButton"], "the game starts on the home panel", s)
expect(s["soundOn"] and s["hapticOn"], "sound and vibration start on", s)

game.send("press @UiManager.GoToLevelPanel")
s = game.state()
expect(s["panel"] == "Level" and s["backButton"] and s["slider"] == 0, "play goes to the level panel", s)

game.send("press Game/Canvas/LevelPanel/Slider/SliderParrent/Words/SeasonsBtn")
s = game.state()
expect("Seasons" not in s["dialogs"], "a dialog is not shown in the frame it is opened", s)
game.send("frames 1")
s = game.state()
expect(s["dialogs"] == ["Seasons"] and s["level"]["type"] == "Words", "the Words season list opens a frame later", s)

game.send("press %s/Item1/Btn" % SEASONS)
game.send("frames 1")
s = game.state()
expect(s["dialogs"] == ["Seasons", "Levels"], "season 1's level list opens over the season list", s)
expect(s["sounds"][-1:] == ["Button"], "pressing a list entry plays the button sound", s)

game.send("press %s/Item1/Btn" % LEVELS)
s = game.state()
expect(s["panel"] == "Game" and s["level"]["number"] == 1, "level 1 starts on the game panel", s)
expect(sorted(s["closingDialogs"]) == ["Levels", "Seasons"], "both lists play their closing", s)
game.send("wait 0.25")
s = game.state()
expect(s["dialogs"] == [], "the lists are hidden 0.2 s after closing", s)

answer = s["level"]["answer"]
true_buttons = sorted((b for b in s["buttons"] if b["cell"] is not None), key=lambda b: b["cell"])
for b in true_buttons:
    game.send("press " + b["path"])
s = game.state()
expect(s["progress"]["Words"] == 2, "the win moves Words on to level 2", s)
expect("LevelWin" in s["sounds"] and "LevelWin" in s["haptics"], "the win sounds and vibrates", s)
expect("Select" in s["sounds"], "each piece placed plays the select sound", s)
game.send("frames 1")
s = game.state()
expect(s["dialogs"] == ["YouWin"] and s["closingDialogs"] == [], "the win dialog opens the frame after the win", s)
game.send("dump Game/Canvas/Messages/YouWin/Card/Answer1/AnswerCard/AnswerTxt1")
game.send("state")
dump = json.loads(game.p.stdout.readline())
game.p.stdout.readline()
expect(dump["text"] == answer, "the win dialog shows the answer " + answer + ", not " + dump.get("text", ""))

game.send("press Game/Canvas/Messages/YouWin/Card/Answer1/NextLevelBtn1")
s = game.state()
expect(s["panel"] == "Game" and s["level"]["number"] == 2, "next level loads level 2 in place", s)
expect(s["closingDialogs"] == ["YouWin"], "the win dialog closes", s)
game.send("wait 0.25")
s = game.state()
expect(s["dialogs"] == [], "the win dialog is gone", s)

game.send("press @UiManager.BackBtn")
game.send("frames 1")
s = game.state()
expect(s["panel"] == "Game" and s["dialogs"] == ["Pause"], "back on the game panel pauses", s)
game.send("press Game/Canvas/Messages/Pause/Card/HomeBtn")
s = game.state()
expect(s["panel"] == "Home" and s["closingDialogs"] == ["Pause"], "the pause dialog's home button goes home", s)

game.send("wait 0.25")
game.send("press @MessageManager.SettingsMessage(true)")
game.send("frames 1")
game.send("press @GameSettings.SoundBtn")
game.send("press @GameSettings.HapticBtn")
s = game.state()
expect(s["dialogs"] == ["Settings"] and not s["soundOn"] and not s["hapticOn"], "both switches turn off", s)
game.quit()

game = Game()
s = game.state()
expect(not s["soundOn"] and not s["hapticOn"], "the switches stay off after a restart", s)
expect(s["progress"]["Words"] == 2 and s["panel"] == "Home", "progress is kept and the game opens at home", s)
game.quit()
print("shell_journey: ok (level 1 answer %s)" % answer)
