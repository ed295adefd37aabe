"""A small client of the headless driver shared by the end-to-end scripts: run it, send commands, read state.

A script starts with

    from game_driver import Game, expect, session
    pendori, data = session()

and is run as `python3 SCRIPT PATH_TO_PENDORI`.
"""
import atexit
import json
import shutil
import subprocess
import sys
import tempfile


def fail(message, state=None):
    print("FAIL: " + message, file=sys.stderr)
    if state is not None:
        print("state: " + json.dumps(state, ensure_ascii=False), file=sys.stderr)
    sys.exit(1)


def expect(condition, message, state=None):
    if not condition:
        fail(message, state)


def session():
    """The start every script shares: the program under test from the command line, and a fresh data directory
    that is removed when the script ends, however it ends."""
    if len(sys.argv) < 2:
        print("usage: %s PATH_TO_PENDORI" % sys.argv[0], file=sys.stderr)
        sys.exit(2)
    data = tempfile.mkdtemp(prefix="pendori-e2e-")
    atexit.register(shutil.rmtree, data, True)
    return sys.argv[1], data


class Game:
    def __init__(self, pendori, data, now="2026-03-20 10:00:00", seed="3", args=(), settings=()):
        extra = [*args] + [arg for setting in settings for arg in ("--set", setting)]
        self.p = subprocess.Popen([pendori, "--headless", "--data-dir", data, "--seed", seed, "--now", now,
                                   "--script", "-"] + extra, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def state(self):
        self.send("state")
        line = self.p.stdout.readline()
        if not line:
            fail("the driver ended before answering state")
        return json.loads(line)

    def quit(self):
        self.send("quit")
        self.p.stdin.close()
        code = self.p.wait(timeout=60)
        if code != 0:
            fail("the driver reported errors (exit status %d)" % code)

    def kill(self):
        """Ends the game the hard way, as a crash would: nothing after the last command runs."""
        self.p.kill()
        self.p.wait(timeout=60)

    def close_text(self):
        """Closes the guided text (a lesson or an announcement) when one is open, as a player reads and goes on."""
        self.send("wait 0.1")
        s = self.state()
        if "Text" in s["dialogs"] and "Text" not in s.get("closingDialogs", []):
            self.send("press @MessageManager.TextMessage(false)")
            self.send("wait 0.3")
            s = self.state()
        return s

    def start_frontier(self):
        """From the home panel, start the frontier level of the current type (closing its lesson, if any)."""
        self.send("press Game/Canvas/HomePanel/PlayBtn")
        self.send("wait 0.5")
        self.send("press @LevelManager.StartBtn")
        self.send("wait 0.5")
        return self.close_text()

    def solve(self):
        """Presses the true buttons of every cell not yet filled, in cell order."""
        s = self.state()
        for b in sorted((b for b in s["buttons"] if b["cell"] is not None and b["shown"]), key=lambda b: b["cell"]):
            self.send("press " + b["path"])
        return self.state()

    def next_level(self):
        self.send("wait 0.6")
        self.close_text()
        self.send("press @LevelManager.GoNextLevel")
        self.send("wait 0.5")
        return self.close_text()
