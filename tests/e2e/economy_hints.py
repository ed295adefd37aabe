#!/usr/bin/env python3
"""Hints on the frontier level are charged and survive a restart. The player wins Words levels 1 and 2 by hand
(210 coins), removes the decoys of level 3 (90) and wins it (125), removes the decoys of level 4 (35), so the
stored balance is 35 on the frontier level: revealing the next cell leaves 5, a second reveal opens the
store and changes nothing. After a restart the revealed cell and the removed decoys are back, uncharged.

Usage: economy_hints.py PATH_TO_PENDORI
"""
from game_driver import Game, expect, session

pendori, data = session()
game = Game(pendori, data)
s = game.start_frontier()
expect(s["level"]["number"] == 1, "the game should start on level 1", s)
s = game.solve()
s = game.next_level()
s = game.solve()
expect(s["coins"] == 210 and s["progress"]["Words"] == 3, "two wins by hand should pay 10", s)
s = game.next_level()
expect(s["level"]["number"] == 3, "level 3 should be loaded", s)

def open_guide():
    game.send("press @MessageManager.GuideMessage(true)")
    game.send("wait 0.3")
    s = game.state()
    expect("Guide" in s["dialogs"], "the first help button should open the hint dialog", s)
    return s

open_guide()
game.send("press @GuideManager.RemoveAllAdditionalButtonsBtn")
game.send("wait 0.3")
s = game.state()
expect(s["coins"] == 120, "removing the decoys should take 90", s)
expect("Guide" not in s["dialogs"], "the hint dialog should close", s)
expect(all(not b["shown"] and b["disabled"] for b in s["buttons"] if b["cell"] is None and b["value"]),
       "every decoy should be hidden", s)
expect(s["hints"]["decoysRemoved"] and not s["hints"]["removeDecoysInteractable"], "the flag should be stored", s)
s = game.solve()
expect(s["coins"] == 125 and s["progress"]["Words"] == 4, "the win should pay 5", s)
expect(s["hints"]["cells"] == [] and not s["hints"]["decoysRemoved"], "a win should clear the stored hints", s)
s = game.next_level()
expect(s["level"]["number"] == 4 and s["hints"]["removeDecoysInteractable"], "level 4 starts without hints", s)
expect(len(s["board"]) >= 2, "level 4 needs two cells for this journey", s)

open_guide()
game.send("press @GuideManager.RemoveAllAdditionalButtonsBtn")
game.send("wait 0.3")
s = game.state()
expect(s["coins"] == 35, "the stored balance should now be 35 on the frontier level", s)

open_guide()
game.send("press @GuideManager.ShowOneAnswerBtn")
game.send("wait 0.3")
s = game.state()
expect(s["coins"] == 5, "revealing the next cell should leave 5", s)
expect(s["board"][0]["isTrue"] and s["board"][0]["entered"] == s["board"][0]["true"], "cell 0 is revealed", s)
expect(s["hints"]["cells"] == [0], "the revealed cell should be stored", s)

open_guide()
game.send("press @GuideManager.ShowOneAnswerBtn")
game.send("wait 0.3")
s = game.state()
expect("Store" in s["dialogs"], "a reveal without the coins should open the store", s)
expect("Guide" in s["dialogs"], "the hint dialog stays open under the store", s)
expect(s["coins"] == 5 and not s["board"][1]["isTrue"] and s["hints"]["cells"] == [0],
       "a refused reveal changes nothing", s)
game.quit()

game = Game(pendori, data)
s = game.start_frontier()
expect(s["level"]["number"] == 4, "the frontier is still level 4", s)
expect(s["coins"] == 5, "restoring the hints takes no coins", s)
expect(s["board"][0]["isTrue"] and not any(c["isTrue"] for c in s["board"][1:]), "cell 0 should be back", s)
expect(all(not b["shown"] for b in s["buttons"] if b["cell"] is None and b["value"]), "the decoys stay hidden", s)
expect(not s["hints"]["removeDecoysInteractable"], "the remove-decoys hint stays used", s)
game.quit()
print("economy_hints: ok")
