#!/usr/bin/env bash
# One data directory, one game: a second start, headless or windowed, is refused with a plain message and a
# failure status while the first runs. A save that fails (the data directory stops taking writes) shows the
# Persian notice over the game, play goes on, and the retried save keeps the win once writes work again.
# Usage: store_lock_and_failed_save.sh PATH_TO_PENDORI
set -euo pipefail
PENDORI="$1"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA" "$DATA.moved"' EXIT
HERE="$(cd "$(dirname "$0")" && pwd)"

PYTHONPATH="$HERE" python3 - "$PENDORI" "$DATA" <<'PY'
import os
import subprocess
import sys
from game_driver import Game, expect

pendori, data = sys.argv[1], sys.argv[2]
game = Game(pendori, data)
s = game.state()
expect(s["save"]["failing"] is False and s["save"]["toast"] is False, "a fresh game saves fine", s)

env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
for second in ([pendori, "--headless", "--data-dir", data, "--script", "-"], [pendori, "--data-dir", data]):
    run = subprocess.run(second, input="quit\n", capture_output=True, text=True, timeout=60, env=env)
    expect(run.returncode != 0, "a second start on the same data should fail: " + " ".join(second[1:]))
    expect("already running" in run.stderr and data in run.stderr,
           "the refusal should say the game is already running there, not: " + run.stderr)

os.rename(data, data + ".moved")
open(data, "w").close()
s = game.start_frontier()
game.solve()
game.send("frames 2")  # the win dialog opens on the next frame
s = game.state()
expect(s["save"]["failing"] and s["save"]["pending"] and s["save"]["toast"], "the failed save should show", s)
expect(s["progress"]["Words"] == 2 and s["coins"] == 205, "the win stands while the save is retried", s)
expect(s["dialogs"] == ["YouWin"], "play goes on: the win dialog is open and nothing else", s)

os.remove(data)
os.rename(data + ".moved", data)
game.send("wait 1.5")
s = game.state()
expect(not s["save"]["failing"] and not s["save"]["pending"] and not s["save"]["toast"],
       "the retried save should succeed and the notice go", s)
game.quit()

again = Game(pendori, data)
s = again.state()
expect(s["progress"]["Words"] == 2 and s["coins"] == 205, "the retried save kept the win", s)
again.quit()
PY
echo "store lock and failed save: ok"
