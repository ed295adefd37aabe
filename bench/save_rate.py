#!/usr/bin/env python3
"""Saves and fsyncs of one minute of scripted play, counted by strace, for one or two builds of the game.

The play: from the home panel, win Words levels one after another (each win writes its hints, coins and
progress), closing the messages that come after a win, until a minute of game time has passed. Counted over
the whole run, start-up included: rename() of the store (one a save) and fsync().

Usage: bench/save_rate.py PENDORI [BASELINE_PENDORI]   (prints one JSON line; with a baseline, the ratios)
"""
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

PLAY_SECONDS = 60.0


TRACED = "trace=fsync,fdatasync,rename,renameat,renameat2"


def play(pendori, root):
    """Plays a minute under strace and returns its counts. Each build plays its own way through its own
    levels, so the two runs are the same play rather than the same keystrokes."""
    from game_driver import Game
    trace = os.path.join(root, "strace.txt")

    class TracedGame(Game):
        def __init__(self):
            self.p = subprocess.Popen(["strace", "-f", "-c", "-o", trace, "-e", TRACED, pendori, "--headless",
                                       "--data-dir", os.path.join(root, "data"), "--seed", "3", "--now",
                                       "2026-03-20 10:00:00", "--script", "-"],
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    game = TracedGame()
    game.start_frontier()
    wins = 0
    while game.state()["time"] < PLAY_SECONDS:
        game.solve()
        wins += 1
        game.send("wait 0.7")
        # Follow-up messages (rate us, unlocks) come over the win dialog; close them as a player would.
        s = game.state()
        if s["chest"]["panel"]:
            game.send("press @ChestManager.OpenChest")
            game.send("wait 3.5")
        for name in s["dialogs"]:
            if name != "YouWin":
                game.send("press @MessageManager.%sMessage(false)" % name)
                game.send("wait 0.3")
        game.next_level()
    progress = game.state()["progress"]["Words"]
    game.quit()
    calls = {}
    for line in open(trace):
        m = re.match(r"\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)\s+(?:\d+\s+)?(\w+)$", line)
        if m:
            calls[m.group(2)] = int(m.group(1))
    renames = sum(calls.get(n, 0) for n in ("rename", "renameat", "renameat2"))
    return {"wins": wins, "wordsLevel": progress, "saves": renames,
            "fsyncs": calls.get("fsync", 0) + calls.get("fdatasync", 0)}


def measure(pendori):
    with tempfile.TemporaryDirectory() as root:
        return play(pendori, root)


def main():
    result = {"playSeconds": PLAY_SECONDS, "build": measure(sys.argv[1])}
    if len(sys.argv) > 2:
        result["baseline"] = measure(sys.argv[2])
        for k in ("saves", "fsyncs"):
            result[k + "Ratio"] = round(result["build"][k] / max(1, result["baseline"][k]), 3)
    print(json.dumps(result))


if __name__ == "__main__":
    main()
