#!/usr/bin/env python3
"""A fresh player starts Words level 1, first fills the board with decoys (it flashes and stays filled), clears
it, then presses the true buttons in order and wins: the "WordsLevel" frontier becomes 2 and stays 2 after a
restart.

Usage: puzzle_words_level1.py PATH_TO_PENDORI
"""
from game_driver import Game as DriverGame, expect, fail, session

pendori, data = session()


class Game(DriverGame):
    def __init__(self):
        super().__init__(pendori, data, seed="7")


game = Game()
s = game.state()
expect(s["scene"] == "Game", "the driver should start on the Game scene", s)
expect(s["progress"] == {"Words": 1, "Proverbs": 1, "MoviesAndSeries": 1}, "a fresh player starts at level 1", s)

# Home, then the level panel's start button of the type shown first (Words).
game.send("press @UiManager.GoToLevelPanel")
game.send("wait 0.5")
game.send("press @LevelManager.StartBtn")
game.send("wait 0.5")
s = game.close_text()
level = s["level"]
expect(level["type"] == "Words" and level["mode"] == "Letters" and level["number"] == 1,
       "StartBtn should start Words level 1 in letter mode", s)
answer = level["answer"]
letters = [c for c in answer if c != " "]
board = s["board"]
expect([c["true"] for c in board] == letters, "the board should have one cell per letter of the answer", s)
expect(all(not c["fill"] for c in board) and board[0]["selected"], "a new board is empty with cell 0 targeted", s)
buttons = s["buttons"]
expect(len(buttons) == 16 and all(b["shown"] and not b["disabled"] for b in buttons),
       "all 16 letter buttons should be dealt and shown", s)
expect(len(s["emojis"]) >= 1, "the level should show its emojis", s)
true_buttons = sorted((b for b in buttons if b["cell"] is not None), key=lambda b: b["cell"])
decoys = [b for b in buttons if b["cell"] is None]
expect([b["value"] for b in true_buttons] == letters, "the true buttons should carry the answer's letters", s)

# A wrong full board: decoys in every cell.
for b in decoys[:len(letters)]:
    game.send("press " + b["path"])
s = game.state()
expect(all(c["fill"] for c in s["board"]), "a board of decoys should be full", s)
expect(all(c["look"] == "False" for c in s["board"]), "a wrong full board should flash", s)
expect(s["progress"]["Words"] == 1, "a wrong board must not advance progress", s)
game.send("wait 0.6")
s = game.state()
expect(all(c["look"] == "Default" for c in s["board"]), "the flash should end after 0.5 s", s)
expect([c["entered"] for c in s["board"]] == [b["value"] for b in decoys[:len(letters)]],
       "the wrong pieces should stay in their cells", s)

game.send("press @AnswerManager.ClearAllAnswerBtn")
s = game.state()
expect(all(not c["fill"] for c in s["board"]), "the clear button should empty the board", s)
expect(all(b["shown"] for b in s["buttons"]), "cleared pieces go back to their buttons", s)

for b in true_buttons:
    game.send("press " + b["path"])
s = game.state()
expect(all(c["fill"] and c["entered"] == c["true"] for c in s["board"]), "the board should hold the answer", s)
expect(s["progress"]["Words"] == 2, "winning the frontier level should move WordsLevel to 2", s)
game.quit()

# The frontier lives in the protected store on disk, so a new run sees it.
game = Game()
s = game.state()
expect(s["progress"]["Words"] == 2, "WordsLevel should still be 2 after a restart", s)
game.quit()
print("puzzle_words_level1: ok (answer %s, %d letters)" % (answer, len(letters)))
