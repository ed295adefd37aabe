#!/usr/bin/env bash
# Regenerates docs/screenshots/: a player's first journey through the real game with the headless driver
# (home, level panel, season and level lists, level 1 being played, the wrong-answer flash, the win dialog,
# level 2, the hint dialog on level 3 and the pause dialog, where the game has them), each kind of advert and
# the lock covers of the advert quota, the timed mode (a run's level, its results, the locked home button, the
# star breakdown), then every
# panel and dialog of the scene as the offscreen smoke tests draw them. Every picture comes from the same
# renderer the window uses.
# Usage: tools/screenshots.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
OUT="${2:-$ROOT/docs/screenshots}"
PENDORI="$BUILD/src/pendori"
[ -x "$PENDORI" ] || { echo "screenshots: no $PENDORI; build first (tools/setup.sh)" >&2; exit 1; }
mkdir -p "$OUT"
rm -f "$OUT"/*.png
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export PENDORI_ASSETS="${PENDORI_ASSETS:-$BUILD/assets}"
# The journeys send their web requests to loopback only: a closed port, or the local server below.
export PENDORI_WEB_SERVICE_BASE_URL="${PENDORI_WEB_SERVICE_BASE_URL:-http://127.0.0.1:9/}"

python3 - "$PENDORI" "$DATA" "$OUT" <<'PY'
import json, subprocess, sys

pendori, data, out = sys.argv[1:4]
p = None


def start(data_dir, *args):
    global p
    p = subprocess.Popen([pendori, "--headless", "--data-dir", data_dir, "--seed", "1", "--now",
                          "2026-03-20 10:00:00", "--script", "-", *args], stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, text=True)

def finish():
    send("quit")
    p.stdin.close()
    p.wait(timeout=60)

def send(line):
    p.stdin.write(line + "\n")
    p.stdin.flush()

def state():
    send("state")
    return json.loads(p.stdout.readline())

def shot(name):
    send("screenshot %s/%s.png" % (out, name))
    state()  # waits until the picture is written
    print("screenshots: " + name)

def press_cells(pieces):
    """Presses, for each piece in turn, a shown button carrying it (a placed piece's button hides)."""
    for piece in pieces:
        for b in state()["buttons"]:
            if b["shown"] and b["value"] == piece:
                send("press " + b["path"])
                break

def dialogs():
    return state().get("dialogs", [])

def panel():
    return state().get("panel")

start(data)
send("wait 2")
shot("01-home")
send("press @UiManager.GoToLevelPanel")
send("wait 1")
shot("02-level-panel")
send("press @LevelManager.ShowSeasonsList(Words)")
send("wait 1")
if "Seasons" in dialogs():
    shot("03-seasons")
    send("press @LevelItem.Button")
    send("wait 1")
    if "Levels" in dialogs():
        shot("04-levels")
        send("press @LevelItem.Button")
        send("wait 1")
if panel() != "Game":
    for name in dialogs():
        send("press @MessageManager.%sMessage(false)" % name)
    send("wait 1")
    send("press @LevelManager.StartBtn")
    send("wait 1")
# Level 1 opens with its lesson.
send("wait 0.5")
if "Text" in dialogs():
    shot("05-lesson")
    send("press @MessageManager.TextMessage(false)")
    send("wait 0.5")
shot("05-game")
board = state()["board"]
answer = [cell["true"] for cell in board]
press_cells(answer[:1])
send("wait 0.5")
shot("06-game-first-letter")
decoys = [b["value"] for b in state()["buttons"] if b["shown"] and b["value"] not in answer]
press_cells(decoys[:len(answer) - 1])
send("frames 6")
shot("07-game-wrong-answer")
send("wait 1")
send("press @AnswerManager.ClearAllAnswerBtn")
send("wait 0.5")
press_cells(answer)
send("wait 1")
shot("08-win")
send("press @LevelManager.GoNextLevel")
send("wait 1")
shot("09-game-level-2")
# The hint button joins the game panel from level 3 on.
press_cells([cell["true"] for cell in state()["board"]])
send("wait 1")
send("press @LevelManager.GoNextLevel")
send("wait 2")
if "Text" in dialogs():  # level 3's lesson
    send("press @MessageManager.TextMessage(false)")
    send("wait 0.5")
# A minute on the level without the hints brings the help prompt.
send("wait 61")
if state().get("help", {}).get("prompt"):
    shot("10-help-prompt")
send("press @MessageManager.GuideMessage(true)")
send("wait 1")
if "Guide" in dialogs():
    shot("10-hints")
send("press @MessageManager.GuideMessage(false)")
send("wait 1")
# On the game panel the back button pauses.
send("press @UiManager.BackBtn")
send("wait 1")
if "Pause" in dialogs():
    shot("11-pause")
send("press Game/Canvas/Messages/Pause/Card/HomeBtn")
send("wait 1")
send("press @MessageManager.FreeCoinMessage(true)")
send("wait 1")
if "FreeCoin" in dialogs():
    shot("11-free-coins")
# A screen that is not in the game yet (its button refused, reported above) leaves its picture as the one
# before it; the rest still counts.
finish()

def solve():
    for b in sorted((b for b in state()["buttons"] if b["cell"] is not None and b["shown"]), key=lambda b: b["cell"]):
        send("press " + b["path"])

def watch(button, name=None):
    send("press @" + button)
    send("wait 2")
    if name:
        shot(name)
    send("wait 3.2")
    if name:
        shot(name + "-earned")
    send("press @HouseAdverts.Close")
    send("wait 1.5")

# Each kind of advert the house network serves, and the two lock covers, in a run where every advert loads.
start(data + "/ads", "--set", "AdFillPercent=100")
send("wait 3")
shot("advert-banner")
send("press @MessageManager.NativeBannerAdMessage(true)")
send("wait 1")
shot("advert-native-message")
send("wait 5")
send("press Game/Canvas/Messages/NativeBannerAd/Card/NativeBannerAdMessageCloseBtn")
send("wait 1")
send("press @MessageManager.FreeCoinMessage(true)")
send("wait 3")
shot("advert-native-item")
watch("AdsManager.ShowAdCoinFreeCoin", "advert-rewarded")
for _ in range(3):
    send("wait 1")
    watch("AdsManager.ShowAdCoinFreeCoin")
send("wait 1")
shot("advert-coin-lock")
send("press @MessageManager.FreeCoinMessage(false)")
send("wait 1")
# Level 3 has the hint button; its whole answer for an advert then rests a day.
send("press @UiManager.GoToLevelPanel")
send("wait 0.5")
send("press @LevelManager.StartBtn")
send("wait 0.5")
for _ in range(2):
    solve()
    send("wait 1")
    send("press @LevelManager.GoNextLevel")
    send("wait 1")
send("press @MessageManager.GuideMessage(true)")
send("wait 2")
watch("AdsManager.ShowAdShowAnswer")
# The answer shown wins the level; on the next one the hint dialog shows the lock.
send("press @LevelManager.GoNextLevel")
send("wait 1")
send("press @MessageManager.GuideMessage(true)")
send("wait 1")
shot("advert-answer-lock")
send("press @MessageManager.GuideMessage(false)")
send("wait 1")
# Past the first 40 seconds the level panel asks for an interstitial; the first ask loads one.
send("wait 41")
send("press @UiManager.BackBtn")
send("wait 0.5")
send("press @UiManager.GoToHomePanel")
send("wait 0.5")
send("press @UiManager.GoToLevelPanel")
send("wait 1")
if state()["adverts"]["onScreen"] is None:
    send("press @UiManager.BackBtn")
    send("wait 3")
    send("press @UiManager.GoToLevelPanel")
    send("wait 1")
shot("advert-interstitial")
finish()
PY


# The online dialogs with what a player sees in them, against a local pendori-server on a free loopback port:
# the leaderboard of a player of 20 levels, the change-name dialog, a redeemed gift code.
SERVER_BIN="$BUILD/server/pendori-server"
if [ -x "$SERVER_BIN" ]; then
  ONLINE="$(mktemp -d)"
  PENDORI_SERVER_BINARY="$SERVER_BIN" PYTHONPATH="$ROOT/tests/e2e" python3 - "$PENDORI" "$ONLINE" "$OUT" <<'PY'
import os, sys, urllib.parse, urllib.request
from game_driver import Game
from online_server import Server, play_levels, settle

pendori, work, out = sys.argv[1:4]
data = os.path.join(work, "player")
play_levels(pendori, data, 20)
server = Server(work)
try:
    players = [("سارا", 940), ("امیرحسین", 612), ("Ali", 455), ("مینا", 130), ("رضا", 64), ("نگار", 12)]
    for i, (name, stars) in enumerate(players):
        form = urllib.parse.urlencode({"id": "%08d-0000-4000-8000-000000000000" % i, "username": name,
                                       "stars": str(stars), "leveltypes": "", "purchasehistory": "",
                                       "otherinfo": ""}).encode()
        urllib.request.urlopen(server.base + "pendori/SetUser2.php", form, timeout=10).read()
    server.admin("gift", "add", "NOWRUZ", "--coins", "50")
    game = Game(pendori, data, args=["--set", "WebServiceBaseUrl=" + server.base])

    def shot(name):
        game.send("screenshot %s/%s.png" % (out, name))
        game.state()
        print("screenshots: " + name)

    game.send("press @LeaderBoard.OpenLeaderboard")
    settle(game)
    game.send("wait 1")
    shot("12-leaderboard")
    game.send("press @MessageManager.ChangeNameMessage(true)")
    game.send("wait 0.5")
    game.send("type Game/Canvas/Messages/ChangeName/Card/InputName نیما")
    game.send("wait 0.2")
    shot("13-change-name")
    game.send("press @MessageManager.ChangeNameMessage(false)")
    game.send("wait 0.5")
    game.send("press @MessageManager.LeaderboardMessage(false)")
    game.send("wait 0.5")
    game.send("press Game/Canvas/HomePanel/GiftCodeBtn")
    game.send("wait 0.5")
    game.send("type Game/Canvas/Messages/GiftCode/Card/inputCode NOWRUZ")
    game.send("press @GiftCodeManager.ReceiveBtn")
    settle(game)
    game.send("wait 3")
    shot("14-gift-code")
    game.quit()
finally:
    server.stop()
PY
  rm -rf "$ONLINE"
fi

# The timed mode: a level of a run, its results, the locked home button with its countdown, the star breakdown.
TIMED="$(mktemp -d)"
PYTHONPATH="$ROOT/tests/e2e" python3 - "$PENDORI" "$TIMED" "$OUT" <<'PY'
import sys
from game_driver import Game

pendori, data, out = sys.argv[1:4]
game = Game(pendori, data, args=["--offline"])


def shot(name):
    game.send("screenshot %s/%s.png" % (out, name))
    game.state()
    print("screenshots: " + name)


# 60 completed levels open the timed mode.
game.start_frontier()
for n in range(60):
    game.solve()
    game.send("wait 0.6")
    if game.state()["adverts"]["onScreen"] is not None:
        game.send("wait 3.1")
        game.send("press @HouseAdverts.Close")
        game.send("frames 1")
    if game.state()["chest"]["panel"]:
        game.send("press @ChestManager.OpenChest")
        game.send("wait 3.5")
    for name in game.state()["dialogs"]:
        if name != "YouWin":
            game.send("press @MessageManager.%sMessage(false)" % name)
            game.send("wait 0.3")
    game.send("press @LevelManager.GoNextLevel")
    game.send("wait 0.5")
game.send("press @UiManager.BackBtn")
game.send("wait 0.3")
game.send("press @UiManager.GoToHomePanel")
game.send("wait 1")
game.send("press @TimeLevelManager.StartGame")
game.send("wait 1")
for _ in range(4):
    game.solve()
    game.send("wait 1")
shot("timed-level")
game.send("wait 90")
game.send("press @TimeLevelManager.SkipExtraTime")
# Declining the extra time asks for an interstitial; it closes after its wait.
game.send("wait 3.2")
if game.state()["adverts"]["onScreen"] is not None:
    game.send("press @HouseAdverts.Close")
game.send("wait 1")
shot("timed-results")
game.send("press @TimeLevelManager.CloseResultPanel")
game.send("wait 1")
if game.state()["online"]["banner"]:
    game.send("press @MarzelBannerManager.Close")
    game.send("wait 0.5")
shot("timed-locked-home")
game.send("press @StarManager.ShowStarMessage")
game.send("wait 0.5")
shot("timed-star-breakdown")
game.quit()
PY
rm -rf "$TIMED"
# The challenge card of a player of 40 levels: its panel and the picture it shares.
PENDORI_CARD_OUT="$OUT" bash "$ROOT/tests/e2e/sharing_challenge_card.sh" "$PENDORI" >/dev/null &&
  echo "screenshots: challenge card"

# Every panel and dialog the scene holds, drawn by the offscreen smoke tests.
if [ -x "$BUILD/tests/test_scene" ]; then
  PENDORI_SCREENSHOT_DIR="$OUT" "$BUILD/tests/test_scene" --gtest_filter='PanelScreenshotTest.*' >/dev/null
  echo "screenshots: every panel and dialog"
fi
ls "$OUT"
