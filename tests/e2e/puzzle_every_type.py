#!/usr/bin/env python3
"""A fresh player wins Words levels 1-24 one after another through the win dialog's next-level button, which
unlocks the other two cards; then plays Proverbs level 1 word by word on the word buttons and MoviesAndSeries
level 1 letter by letter on the big letter set. Each win moves that type's stored frontier by one.

Usage: puzzle_every_type.py PATH_TO_PENDORI
"""
from game_driver import Game as DriverGame, expect, fail, session

pendori, data = session()


class Game(DriverGame):
    def __init__(self):
        # A long run of levels, played without adverts: an interstitial would cover the win dialog.
        super().__init__(pendori, data, seed="11", args=("--set", "AdNetwork=none"))

    # Closes every dialog but the win message (rate-us, unlock announcements ...) by its close button.
    def close_other_dialogs(self):
        for _ in range(6):
            s = self.state()
            others = [d for d in s["dialogs"] if d != "YouWin" and d not in s["closingDialogs"]]
            if not others:
                return s
            self.send("press Game/Canvas/Messages/%s/Card/CloseBtn" % others[-1])
            self.send("wait 0.5")
        fail("dialogs keep opening", self.state())


def check_new_level(s, type_, mode, number, set_name, set_size):
    level = s["level"]
    expect(level["type"] == type_ and level["mode"] == mode and level["number"] == number,
           "expected %s level %d in %s mode" % (type_, number, mode), s)
    answer = level["answer"]
    pieces = answer.split(" ") if mode == "Words" else [c for c in answer if c != " "]
    expect([c["true"] for c in s["board"]] == pieces, "one cell per piece of the answer, in order", s)
    expect(all(not c["fill"] and not c["isTrue"] for c in s["board"]), "a new board is empty", s)
    expect([c["selected"] for c in s["board"]] == [i == 0 for i in range(len(pieces))],
           "only cell 0 is the target of a new board", s)
    buttons = s["buttons"]
    expect(len(buttons) == set_size, "every button of the %s set is dealt" % set_name, s)
    expect(all(b["path"].startswith("Game/Canvas/GamePanel/%s/" % set_name) for b in buttons),
           "the pieces go onto the %s set" % set_name, s)
    expect(all(b["shown"] and not b["disabled"] for b in buttons), "every dealt button is shown and in play", s)
    true_buttons = sorted((b for b in buttons if b["cell"] is not None), key=lambda b: b["cell"])
    expect([b["value"] for b in true_buttons] == pieces, "the true buttons carry the pieces in cell order", s)
    expect(1 <= len(s["emojis"]) <= 12, "the level shows between 1 and 12 emojis", s)
    return true_buttons

def win(game, true_buttons, type_, frontier_after):
    for b in true_buttons:
        game.send("press " + b["path"])
    # A dialog shows on the frame after it was opened.
    game.send("frames 1")
    s = game.state()
    expect(all(c["fill"] and c["entered"] == c["true"] for c in s["board"]), "the board holds the answer", s)
    expect(s["progress"][type_] == frontier_after, "winning the frontier should store %d" % frontier_after, s)
    expect("YouWin" in s["dialogs"], "the win opens the win message", s)
    game.send("wait 1.5")
    s = game.close_other_dialogs()
    expect("YouWin" in s["dialogs"], "the win message stays open until the next level is asked for", s)

def open_card(game, slider):
    game.send("press @UiManager.BackBtn")
    game.send("wait 0.5")
    game.send("press Game/Canvas/Messages/Pause/Card/HomeBtn")
    game.send("wait 1")
    game.send("press @UiManager.GoToLevelPanel")
    game.send("wait 1")
    s = game.close_other_dialogs()
    for _ in range(3):
        if s["slider"] == slider:
            break
        game.send("press @SliderManager.RightBtn")
        game.send("wait 1")
        s = game.state()
    expect(s["panel"] == "Level" and s["slider"] == slider, "the level panel shows card %d" % slider, s)

game = Game()
game.send("press @UiManager.GoToLevelPanel")
game.send("wait 0.5")
game.send("press @LevelManager.StartBtn")
game.send("wait 0.5")
seen_answers = set()
for number in range(1, 25):
    # The lessons of levels 1, 3 and 5 come half a second after the load.
    game.send("wait 0.1")
    s = game.close_other_dialogs()
    true_buttons = check_new_level(s, "Words", "Letters", number, "LettersBtns", 16)
    seen_answers.add(s["level"]["answer"])
    win(game, true_buttons, "Words", number + 1)
    game.send("press Game/Canvas/Messages/YouWin/Card/Answer1/NextLevelBtn1")
    game.send("wait 0.5")
s = game.state()
expect(s["level"]["number"] == 25 and s["dialogs"] == [], "the next-level button loads level 25 in place", s)
expect(len(seen_answers) == 24, "24 different answers in season 1", s)

open_card(game, 1)
game.send("press Game/Canvas/LevelPanel/Slider/SliderParrent/Proverbs/StartBtn")
game.send("wait 0.5")
s = game.close_other_dialogs()
true_buttons = check_new_level(s, "Proverbs", "Words", 1, "WordsBtns", 12)
win(game, true_buttons, "Proverbs", 2)
game.send("press Game/Canvas/Messages/YouWin/Card/Answer2/NextLevelBtn2")
game.send("wait 0.5")
s = game.close_other_dialogs()
check_new_level(s, "Proverbs", "Words", 2, "WordsBtns", 12)

open_card(game, 2)
game.send("press Game/Canvas/LevelPanel/Slider/SliderParrent/MoviesAndSeries/StartBtn")
game.send("wait 0.6")
s = game.close_other_dialogs()
true_buttons = check_new_level(s, "MoviesAndSeries", "Letters", 1, "LettersBigBtns", 24)
win(game, true_buttons, "MoviesAndSeries", 2)
s = game.state()
expect(s["progress"] == {"Words": 25, "Proverbs": 2, "MoviesAndSeries": 2}, "each type kept its own frontier", s)
game.quit()
print("puzzle_every_type: ok")
