#!/usr/bin/env bash
# The leaderboard against a real pendori-server: a player of 20 levels opens it and sees the own row and the
# table (ranks and stars in Persian digits, medals for the first three); changing the name costs 15 coins and
# the server then holds the new name; a stopped server, a server that never answers and no network each end
# where the player can close the dialog, a server whose certificate the system does not trust is never talked
# to, and without a network nothing is sent.
# Usage: online_leaderboard.sh PATH_TO_PENDORI   (PENDORI_SERVER_BINARY names the server)
set -euo pipefail
PENDORI="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
HERE="$(cd "$(dirname "$0")" && pwd)"

PYTHONPATH="$HERE" python3 - "$PENDORI" "$WORK" <<'PY'
import os, shutil, sys, urllib.parse, urllib.request
from game_driver import Game, expect
from online_server import Server, SilentListener, play_levels, server_binary, settle

pendori, work = sys.argv[1], sys.argv[2]
server_binary()
player = os.path.join(work, "player")
play_levels(pendori, player, 20)

def copy(name):
    d = os.path.join(work, name)
    shutil.copytree(player, d)
    return d

def against(base, data, extra=()):
    return Game(pendori, data, args=["--set", "WebServiceBaseUrl=" + base, *extra])

def open_board(game, wait=True):
    game.send("press @LeaderBoard.OpenLeaderboard")
    game.send("wait 0.5")
    return settle(game) if wait else game.state()

server = Server(work)
try:
    # Two players ahead of ours, sent as the game sends them.
    for pid, name, stars in (("11111111-1111-4111-8111-111111111111", "سارا", "500"),
                             ("22222222-2222-4222-8222-222222222222", "Ali", "100")):
        form = urllib.parse.urlencode({"id": pid, "username": name, "stars": stars, "leveltypes": "",
                                       "purchasehistory": "", "otherinfo": ""}).encode()
        urllib.request.urlopen(server.base + "pendori/SetUser2.php", form, timeout=10).read()

    game = against(server.base, copy("board"))
    s = game.state()
    expect(s["homeButtons"]["Leaderboard"], "20 levels unlock the leaderboard button", s)
    me = s["online"]["userName"]
    s = open_board(game)
    lb = s["online"]["leaderboard"]
    expect("Leaderboard" in s["dialogs"] and lb["panel"] == "Users", "the table should be shown", s)
    expect(lb["myRow"] == {"rank": "۳", "name": me, "stars": "۲۰", "medal": "Emojis/1f949"},
           "the own row: third, 20 stars in Persian digits, the bronze medal", s)
    rows = lb["rows"]
    expect([r["name"] for r in rows] == ["سارا", "Ali", me], "the table in rank order", s)
    expect([r["rank"] for r in rows] == ["۱", "۲", "۳"] and [r["stars"] for r in rows] == ["۵۰۰", "۱۰۰", "۲۰"],
           "ranks and stars in Persian digits", s)
    expect([r["medal"] for r in rows] == ["Emojis/1f947", "Emojis/1f948", "Emojis/1f949"], "three medals", s)
    expect(lb["closeInteractable"] and s["pendingRequests"] == [], "nothing left in flight", s)

    # A new name for 15 coins, sent at once.
    coins = s["coins"]
    game.send("press @MessageManager.ChangeNameMessage(true)")
    game.send("wait 0.3")
    game.send("type Game/Canvas/Messages/ChangeName/Card/InputName نیما")
    game.send("press @UserNameManager.ChangeUserName")
    game.send("wait 0.5")
    s = settle(game)
    expect(s["coins"] == coins - 15, "the name costs 15 coins", s)
    expect(s["online"]["userName"] == "نیما", "the new name is stored", s)
    expect(s["online"]["leaderboard"]["myRow"]["name"] == "نیما", "the own row shows the new name", s)
    expect("نیما" in server.admin("players", "show", s["online"]["userId"]), "the server holds the new name")
    game.quit()

    # The server is stopped: the failed panel, and the dialog closes.
    server.stop()
    game = against(server.base, copy("stopped"))
    s = open_board(game)
    lb = s["online"]["leaderboard"]
    expect(lb["panel"] == "Failed" and lb["closeInteractable"], "a stopped server ends on the failed panel", s)
    game.send("press @MessageManager.LeaderboardMessage(false)")
    game.send("wait 0.5")
    s = game.state()
    expect("Leaderboard" not in s["dialogs"], "the dialog closes", s)
    game.quit()
finally:
    server.stop()

# A server that takes the connection and never answers: loading, not closable, until the time-out fails it.
silent = SilentListener()
try:
    game = against(silent.base, copy("silent"), ["--set", "WebTimeoutSeconds=2"])
    s = open_board(game, wait=False)
    lb = s["online"]["leaderboard"]
    expect(lb["panel"] == "Loading" and not lb["closeInteractable"], "loading while the request is in flight", s)
    expect(silent.base + "pendori/SetUser2.php" in [r["url"] for r in s["pendingRequests"]], "the row is sent", s)
    s = settle(game, timeout=10)
    lb = s["online"]["leaderboard"]
    expect(lb["panel"] == "Failed" and lb["closeInteractable"], "the time-out ends on the failed panel", s)
    expect(s["pendingRequests"] == [], "the request is over", s)
    game.quit()
finally:
    silent.stop()

# HTTPS is checked: a server whose certificate no authority of the system store signed is not talked to.
import subprocess
key, cert = os.path.join(work, "key.pem"), os.path.join(work, "cert.pem")
subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
                "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert, "-days", "1"],
               check=True, capture_output=True)
os.makedirs(os.path.join(work, "tls-server"))
tls = Server(os.path.join(work, "tls-server"), tls=(cert, key))
try:
    game = against(tls.base, copy("tls"))
    s = open_board(game)
    lb = s["online"]["leaderboard"]
    expect(tls.base.startswith("https://") and lb["panel"] == "Failed" and lb["closeInteractable"],
           "an untrusted certificate ends on the failed panel", s)
    expect(s["online"]["userId"] not in tls.admin("players", "top"), "the row never reached the server", s)
    game.quit()
finally:
    tls.stop()

# No network: the Internet dialog, and nothing reaches the service.
listener = SilentListener()
try:
    game = against(listener.base, copy("offline"), ["--offline"])
    s = open_board(game)
    expect(not s["network"] and "Internet" in s["dialogs"] and "Leaderboard" not in s["dialogs"],
           "without a network the Internet dialog opens instead", s)
    game.send("press @MessageManager.InternetMessage(false)")
    game.send("wait 2")
    s = game.state()
    expect(s["pendingRequests"] == [] and listener.count == 0, "nothing is sent, not even the version check", s)
    # The driver's switch turns it on: now the request goes out.
    game.send("network on")
    s = open_board(game, wait=False)
    expect(s["network"] and "Leaderboard" in s["dialogs"] and len(s["pendingRequests"]) >= 1,
           "with the network on the request goes out", s)
    game.send("network off")
    game.send("quit")
    game.p.stdin.close()
    game.p.wait(timeout=60)
finally:
    listener.stop()
print("online_leaderboard: ok")
PY
