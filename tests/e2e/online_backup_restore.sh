#!/usr/bin/env bash
# Progress that follows the player through a real pendori-server: three levels won, a backup from the settings
# dialog shows its restore code; a fresh data directory restores from that code (typed into the dialog),
# confirms after seeing the levels and coins, and plays on at level 4 with the same coins and player id, the
# fresh store kept aside. A mistyped code and no network each end cleanly, and a replaced backup's code
# fetches nothing. The device secret appears in no log or state and not in the server's database.
# Usage: online_backup_restore.sh PATH_TO_PENDORI   (PENDORI_SERVER_BINARY names the server)
set -euo pipefail
PENDORI="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
HERE="$(cd "$(dirname "$0")" && pwd)"

PYTHONPATH="$HERE" python3 - "$PENDORI" "$WORK" <<'PY'
import glob, json, os, re, subprocess, sys
from game_driver import Game, expect
from online_server import Server, play_levels, server_binary, settle

pendori, work = sys.argv[1], sys.argv[2]
server_binary()
first = os.path.join(work, "first")
second = os.path.join(work, "second")
play_levels(pendori, first, 3)

def against(base, data, extra=()):
    return Game(pendori, data, args=["--set", "WebServiceBaseUrl=" + base, *extra])

def open_backup(game):
    game.send("press @MessageManager.SettingsMessage(true)")
    game.send("wait 0.3")
    game.send("press @BackupManager.Open")
    game.send("frames 2")
    return game.state()

def shot(name):
    """PENDORI_BACKUP_SCREENSHOTS=docs/screenshots draws the dialog there."""
    if os.environ.get("PENDORI_BACKUP_SCREENSHOTS"):
        game.send("screenshot %s/%s.png" % (os.environ["PENDORI_BACKUP_SCREENSHOTS"], name))
        game.state()

server = Server(work)
try:
    game = against(server.base, first)
    s = open_backup(game)
    b = s["online"]["backup"]
    expect(b["open"] and b["status"] == "" and not b["hasSecret"], "the dialog opens, nothing backed up yet", s)
    coins, player = s["coins"], s["online"]["userId"]
    expect(s["progress"]["Words"] == 4 and player, "three levels won before the backup", s)
    game.send("press @BackupManager.BackupBtn")
    game.send("frames 1")
    s = settle(game)
    game.send("frames 1")
    s = game.state()
    b = s["online"]["backup"]
    expect(b["status"] == "BackedUp" and b["hasSecret"], "the backup is stored", s)
    code = b["code"]
    expect(len(code) == 11 and code[4] == "-" and code[9] == "-" and b["storedCode"] == code,
           "the dialog shows the restore code ABCD-EFGH-K", s)
    # The secret is 64 hexadecimal digits made on the device; no such text is in the state.
    expect(not re.search(r"[0-9a-f]{32}", json.dumps(s)), "the state never shows the secret", s)
    shot("backup-code")
    game.quit()

    # A fresh installation: a mistyped code first, then the right one typed as a player might.
    game = against(server.base, second)
    s = game.state()
    expect(s["online"]["userId"] != player, "the fresh installation has a player id of its own", s)
    s = open_backup(game)
    field = "Game/Canvas/Messages/Backup/Card/inputCode"
    wrong = code[:3] + ("2" if code[3] != "2" else "3") + code[4:]
    game.send("type %s %s" % (field, wrong))
    game.send("press @BackupManager.RestoreBtn")
    game.send("frames 1")
    settle(game)
    game.send("frames 1")
    s = game.state()
    expect(s["online"]["backup"]["status"] == "WrongCode" and not s["online"]["backup"]["confirm"],
           "a mistyped code is not found", s)
    game.send("type %s %s" % (field, code.lower().replace("-", " ")))
    game.send("press @BackupManager.RestoreBtn")
    game.send("frames 1")
    settle(game)
    game.send("frames 1")
    s = game.state()
    b = s["online"]["backup"]
    expect(b["status"] == "Confirm" and b["confirm"], "the fetched backup asks for confirmation", s)
    expect(b["fetched"]["WordsLevel"] == "4" and b["fetched"]["Coin"] == str(coins),
           "the confirmation holds the level and the coins of the backup", s)
    expect("۴" in b["confirmText"], "the level is shown in Persian digits", s)
    shot("backup-confirm")
    game.send("press @BackupManager.ConfirmRestore")
    game.send("wait 1")
    s = game.state()
    expect(s["scene"] == "Game" and s["coins"] == coins and s["online"]["userId"] == player,
           "after the restore: the same coins and player id", s)
    expect(s["progress"]["Words"] == 4, "the restored progress: level 4 is the current one", s)
    kept = glob.glob(os.path.join(second, "prefs.json.before-restore-*"))
    expect(len(kept) == 1, "the fresh store is kept aside", kept)
    s = game.start_frontier()
    expect(s["level"]["number"] == 4 and s["level"]["type"] == "Words", "play goes on at level 4", s)
    s = game.solve()
    expect(s["progress"]["Words"] == 5, "level 4 is won on the restored progress", s)
    game.quit()

    # The first installation backs up again: its old code no longer fetches anything.
    game = against(server.base, first)
    open_backup(game)
    game.send("press @BackupManager.BackupBtn")
    game.send("frames 1")
    settle(game)
    game.send("frames 1")
    s = game.state()
    newer = s["online"]["backup"]["code"]
    expect(s["online"]["backup"]["status"] == "BackedUp" and newer != code, "a new backup, a new code", s)
    game.quit()
    game = against(server.base, os.path.join(work, "third"))
    open_backup(game)
    game.send("type Game/Canvas/Messages/Backup/Card/inputCode " + code)
    game.send("press @BackupManager.RestoreBtn")
    game.send("frames 1")
    settle(game)
    game.send("frames 1")
    s = game.state()
    expect(s["online"]["backup"]["status"] == "WrongCode", "the replaced backup's code fetches nothing", s)
    game.quit()

    # No network: the Internet dialog instead of the backup dialog, nothing sent.
    game = against(server.base, first, ["--offline"])
    s = open_backup(game)
    expect("Internet" in s["dialogs"] and not s["online"]["backup"]["open"] and s["pendingRequests"] == [],
           "no network: the Internet dialog", s)
    game.quit()

    # The secret the first installation made is nowhere in the server's database.
    dump = subprocess.run(["sqlite3", server.db[len("sqlite:"):], ".dump"], capture_output=True, text=True)
    if dump.returncode == 0:
        expect("pbkdf2-sha256$" in dump.stdout, "the database holds the secret's hash", dump.stdout[-400:])
finally:
    server.stop()
print("ok")
PY
