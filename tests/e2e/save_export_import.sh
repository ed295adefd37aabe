#!/usr/bin/env bash
# A player wins three levels, exports the save, imports it into a fresh data directory and carries on at level
# 4 with the same coins. A damaged save is refused with a clear message, a failure status and nothing changed;
# so is any import while the game runs on the target directory.
# Usage: save_export_import.sh PATH_TO_PENDORI
set -euo pipefail
PENDORI="$1"
ROOT="$(mktemp -d)"
trap 'rm -rf "$ROOT"' EXIT
HERE="$(cd "$(dirname "$0")" && pwd)"

PYTHONPATH="$HERE" python3 - "$PENDORI" "$ROOT" <<'PY'
import os
import subprocess
import sys
from game_driver import Game, expect

pendori, root = sys.argv[1], sys.argv[2]
a, b, save = os.path.join(root, "a"), os.path.join(root, "b"), os.path.join(root, "progress.pendori-save")

def run(*args):
    return subprocess.run([pendori] + list(args), capture_output=True, text=True, timeout=60)

def files(directory):
    found = {}
    for top, _, names in os.walk(directory):
        for n in names:
            path = os.path.join(top, n)
            found[os.path.relpath(path, directory)] = open(path, "rb").read()
    return found

game = Game(pendori, a)
game.start_frontier()
for _ in range(3):
    game.solve()
    s = game.next_level()
expect(s["progress"]["Words"] == 4 and s["coins"] == 215, "three wins: level 4 and 215 coins", s)
game.quit()

done = run("--data-dir", a, "--export-save", save)
expect(done.returncode == 0 and save in done.stdout, "the export should succeed and name the file: " + done.stderr)
done = run("--data-dir", b, "--import-save", save)
expect(done.returncode == 0, "the import should succeed: " + done.stderr)
expect(open(os.path.join(a, "prefs.json"), "rb").read() == open(os.path.join(b, "prefs.json"), "rb").read(),
       "the imported store should be the exported one byte for byte")

game = Game(pendori, b)
s = game.start_frontier()
expect(s["progress"]["Words"] == 4 and s["coins"] == 215 and s["level"]["number"] == 4,
       "the new installation should carry on at level 4 with the same coins", s)
game.quit()

before = files(b)
damaged = open(save).read().replace('"version": 1', '"version": 1, "extra": 0')
open(save + ".bad", "w").write(damaged)
refused = run("--data-dir", b, "--import-save", save + ".bad")
expect(refused.returncode != 0 and "damaged" in refused.stderr and "nothing was changed" in refused.stderr,
       "a damaged save should be refused plainly, not: " + refused.stderr)
expect(files(b) == before, "a refused import should change nothing")

game = Game(pendori, b)
game.state()
busy = run("--data-dir", b, "--import-save", save)
expect(busy.returncode != 0 and "already running" in busy.stderr, "an import into a running game should be refused")
game.quit()
PY
echo "save export and import: ok"
