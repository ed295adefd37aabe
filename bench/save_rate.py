#!/usr/bin/env python3
"""Saves and fsyncs of one minute of scripted play, counted by strace, for one or two builds of the game.

The play: from the home panel, win Words levels one after another (each win writes its hints, coins and
progress), closing the messages that come after a win, until a minute of game time has passed. Counted over the whole run, start-up included: rename() of the store (one a save) and fsync().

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


def script_for(pendori, data):
    """Plays once without strace to learn the buttons to press, and returns the command lines it sent."""
    from game_driver import Game
    game = Game(pendori, data)
    sent = []
    original = game.send

    def send(line):
        if line != "state":
            sent.append(line)
        original(line)

    game.send = send
    game.start_frontier()
    while game.state()["time"] < PLAY_SECONDS:
        game.solve()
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
    game.quit()
    return sent


def count(pendori, data, script):
    trace = os.path.join(os.path.dirname(data), "strace.txt")
    run = subprocess.run(["strace", "-f", "-c", "-o", trace, "-e", "trace=fsync,fdatasync,rename,renameat,renameat2",
                    pendori, "--headless", "--data-dir", data, "--seed", "3", "--now", "2026-03-20 10:00:00",
                    "--script", "-"], input="\n".join(script + ["quit"]) + "\n", capture_output=True, text=True,
                   check=False, timeout=600)
    if run.returncode != 0:
        raise RuntimeError(pendori + " failed the scripted play:\n" + run.stderr[-2000:])
    calls = {}
    for line in open(trace):
        m = re.match(r"\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)\s+(?:\d+\s+)?(\w+)$", line)
        if m:
            calls[m.group(2)] = int(m.group(1))
    renames = sum(calls.get(n, 0) for n in ("rename", "renameat", "renameat2"))
    return {"saves": renames, "fsyncs": calls.get("fsync", 0) + calls.get("fdatasync", 0)}


def measure(pendori, script):
    with tempfile.TemporaryDirectory() as root:
        data = os.path.join(root, "data")
        return count(pendori, data, script)


def main():
    pendori = sys.argv[1]
    with tempfile.TemporaryDirectory() as root:
        script = script_for(pendori, os.path.join(root, "learn"))
    result = {"playSeconds": PLAY_SECONDS, "commands": len(script), "build": measure(pendori, script)}
    if len(sys.argv) > 2:
        result["baseline"] = measure(sys.argv[2], script)
        for k in ("saves", "fsyncs"):
            result[k + "Ratio"] = round(result["build"][k] / max(1, result["baseline"][k]), 3)
    print(json.dumps(result))


if __name__ == "__main__":
    main()
