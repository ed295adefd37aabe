#!/usr/bin/env bash
# On a real full disk (a 64 KiB tmpfs filled up) a win shows the failed-save notice and stays in play; freeing
# the space lets the retried save keep it. Then, with the file system read-only, the game still starts (the
# data directory's lock falls back to a read-only open) and says that saving fails.
# Needs mount (root); elsewhere it says so and passes without checking.
# Usage: store_full_disk.sh PATH_TO_PENDORI
set -euo pipefail
PENDORI="$1"
MNT="$(mktemp -d)"
if ! mount -t tmpfs -o size=64k tmpfs "$MNT" 2>/dev/null; then
  rmdir "$MNT"
  echo "store full disk: skipped, cannot mount a tmpfs here"
  exit 0
fi
trap 'umount "$MNT"; rmdir "$MNT"' EXIT
HERE="$(cd "$(dirname "$0")" && pwd)"

PYTHONPATH="$HERE" python3 - "$PENDORI" "$MNT" <<'PY'
import os
import subprocess
import sys
from game_driver import Game, expect

pendori, mnt = sys.argv[1], sys.argv[2]
data, filler = os.path.join(mnt, "data"), os.path.join(mnt, "filler")
game = Game(pendori, data)
game.start_frontier()
subprocess.run(["dd", "if=/dev/zero", "of=" + filler, "bs=4k", "count=64"], capture_output=True)
game.solve()
game.send("frames 2")
s = game.state()
expect(s["save"]["failing"] and s["save"]["toast"], "a full disk should fail the save and show the notice", s)
expect(s["progress"]["Words"] == 2 and s["coins"] == 205 and s["dialogs"] == ["YouWin"], "play goes on", s)
os.remove(filler)
game.send("wait 1.5")
s = game.state()
expect(not s["save"]["failing"] and not s["save"]["pending"] and not s["save"]["toast"], "space again: saved", s)
game.quit()

subprocess.run(["mount", "-o", "remount,ro", mnt], check=True)
game = Game(pendori, data)
s = game.state()
expect(s["progress"]["Words"] == 2 and s["coins"] == 205, "a read-only store still reads", s)
game.send("press @MessageManager.SettingsMessage(true)")
game.send("wait 0.3")
game.send("press @GameSettings.SoundBtn")
game.send("frames 2")
s = game.state()
expect(s["save"]["failing"] and s["save"]["toast"], "a read-only directory should show the notice", s)
game.send("quit")
game.p.stdin.close()
game.p.wait(timeout=60)
PY
echo "store full disk: ok"
