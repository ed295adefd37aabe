#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of play, round after round, and checks the store after each.

Each round starts the headless driver on one data directory, wins levels as fast as the driver goes, and is
killed at a random moment. The next start must find: every value the game had reported as saved (progress
and coins of a state whose save was not pending), coins that moved with progress (5 for each level won: a
round "unpaired" when a win was paid without its level advanced, or the reverse), no temporary file of a save left behind, and
no damaged store. Bounded by --rounds and --seconds, whichever ends first.

Usage: bench/kill_loop.py PATH_TO_PENDORI [--rounds N] [--seconds S] [--seed N]
"""
import argparse
import glob
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

FIRST_RUN_COINS = 200
COINS_PER_WIN = 5
FRESH_AFTER_LEVEL = 400


def start(pendori, data, seed):
    return subprocess.Popen([pendori, "--headless", "--data-dir", data, "--seed", str(seed), "--now",
                             "2026-03-20 10:00:00", "--script", "-"], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1)


class Driver:
    """Just enough of a client to play while it may die under us at any moment."""

    def __init__(self, process):
        self.p = process

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def state(self):
        self.send("state")
        line = self.p.stdout.readline()
        if not line:
            raise EOFError
        return json.loads(line)


def saved(state):
    """True when the state's values are on disk (builds without the field saved on every write)."""
    return not state.get("save", {}).get("pending", False)


def play(driver, acknowledged):
    driver.send("press Game/Canvas/HomePanel/PlayBtn")
    driver.send("wait 0.5")
    driver.send("press @LevelManager.StartBtn")
    driver.send("wait 0.5")
    while True:
        s = driver.state()
        for b in sorted((b for b in s["buttons"] if b["cell"] is not None and b["shown"]), key=lambda b: b["cell"]):
            driver.send("press " + b["path"])
        driver.send("frames 1")
        s = driver.state()
        if saved(s):
            acknowledged.append((s["progress"]["Words"], s["coins"]))
        driver.send("wait 0.6")
        driver.send("press @LevelManager.GoNextLevel")
        driver.send("wait 0.5")


def check(pendori, data, seed):
    """Starts the game once more on data and returns its first state and what it logged."""
    run = subprocess.run([pendori, "--headless", "--data-dir", data, "--seed", str(seed), "--script", "-"],
                         input="state\nquit\n", capture_output=True, text=True, timeout=60)
    if run.returncode != 0 or not run.stdout.strip():
        raise RuntimeError("the check run failed (%d): %s" % (run.returncode, run.stderr))
    return json.loads(run.stdout.splitlines()[0]), run.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pendori")
    parser.add_argument("--rounds", type=int, default=2000)
    parser.add_argument("--seconds", type=float, default=900)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    data = tempfile.mkdtemp(prefix="pendori-kill-")
    stats = {"rounds": 0, "lostValues": 0, "unpaired": 0, "staleTempFiles": 0, "staleBeforeStart": 0,
             "damagedStores": 0, "wins": 0}
    problems = []
    began = time.monotonic()
    best = (1, FIRST_RUN_COINS)
    offset = 0
    found = 1  # the Words frontier the last check found
    try:
        while stats["rounds"] < args.rounds and time.monotonic() - began < args.seconds:
            stats["rounds"] += 1
            p = start(args.pendori, data, stats["rounds"])
            acknowledged = []
            # The kill comes at a random moment: during start-up, between wins, in the middle of a save.
            timer = threading.Timer(rng.uniform(0.02, 0.6), lambda: p.send_signal(signal.SIGKILL))
            timer.start()
            try:
                play(Driver(p), acknowledged)
            except (EOFError, BrokenPipeError, ValueError, OSError):
                pass
            timer.cancel()
            p.kill()
            p.wait()
            for stream in (p.stdin, p.stdout, p.stderr):
                try:
                    stream.close()
                except OSError:
                    pass
            stats["staleBeforeStart"] += len(glob.glob(os.path.join(data, ".prefs.json.tmp-*")))
            if acknowledged:
                best = max(best, acknowledged[-1])
            s, log = check(args.pendori, data, stats["rounds"])
            words, coins = s["progress"]["Words"], s["coins"]
            stale = glob.glob(os.path.join(data, ".prefs.json.tmp-*"))
            stats["staleTempFiles"] += len(stale)
            if "damaged" in log:
                stats["damagedStores"] += 1
                problems.append("round %d: %s" % (stats["rounds"], log.strip()))
            if words < best[0] or coins is None or coins < best[1]:
                stats["lostValues"] += 1
                problems.append("round %d: saved Words %d, coins %d; found %s, %s" %
                                (stats["rounds"], best[0], best[1], words, coins))
            # Coins beyond what the wins paid: it changes only when a kill splits a win's coins from its level.
            extra = (coins if coins is not None else 0) - FIRST_RUN_COINS - COINS_PER_WIN * (words - 1)
            if extra != offset:
                stats["unpaired"] += 1
                problems.append("round %d: Words %d with %s coins: a win's coins and progress came apart" %
                                (stats["rounds"], words, coins))
                offset = extra
            stats["wins"] += words - found
            found = words
            best = (words, coins if coins is not None else best[1])
            if words > FRESH_AFTER_LEVEL:
                # Words has 1250 levels; a fresh player keeps every round winning (and saving) to the end.
                shutil.rmtree(data)
                os.mkdir(data)
                best, offset, found = (1, FIRST_RUN_COINS), 0, 1
    finally:
        shutil.rmtree(data, ignore_errors=True)
    stats["seconds"] = round(time.monotonic() - began, 1)
    print(json.dumps(stats))
    for line in problems[:20]:
        print(line, file=sys.stderr)
    return 0 if stats["lostValues"] == 0 and stats["unpaired"] == 0 and stats["staleTempFiles"] == 0 and \
        stats["damagedStores"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
