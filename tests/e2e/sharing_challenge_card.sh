#!/usr/bin/env bash
# A player wins 40 Words levels; the announcement of the challenge card leads to its panel, which shows five
# levels of Words season 1 or 2. Choosing proverbs draws a proverbs card of season 1; a background is chosen.
# The Telegram share (Telegram Desktop installed: a desktop entry and a stand-in program on PATH) shows the
# please-wait overlay (which takes every press) during the 2 s render, and then "PendoriChallenge.png" (a
# 24-bit RGB PNG) goes to Telegram Desktop's command line. Every XDG directory and HOME are temporary.
# Usage: sharing_challenge_card.sh PATH_TO_PENDORI
set -euo pipefail
PENDORI="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
HERE="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$WORK/home" "$WORK/config" "$WORK/cache" "$WORK/share/applications" "$WORK/bin"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache" XDG_DATA_HOME="$WORK/share"
export XDG_DATA_DIRS="$WORK/none"
printf '[Desktop Entry]\nName=Telegram Desktop\nExec=telegram-desktop -- %%u\nType=Application\n' \
  > "$XDG_DATA_HOME/applications/org.telegram.desktop.desktop"
printf '#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a"; done > "%s/telegram.args"\n' "$WORK" > "$WORK/bin/telegram-desktop"
chmod +x "$WORK/bin/telegram-desktop"
export PATH="$WORK/bin:$PATH"

PYTHONPATH="$HERE" python3 - "$PENDORI" "$WORK" <<'PY'
import os, struct, sys, time
from game_driver import Game, expect

pendori, work = sys.argv[1], sys.argv[2]
game = Game(pendori, os.path.join(work, "data"))


def win_and_go_on(last):
    game.solve()
    game.send("wait 0.7")
    if game.state().get("adverts", {}).get("onScreen") is not None:  # an interstitial after ten levels
        game.send("wait 3.1")
        game.send("press @HouseAdverts.Close")
        game.send("frames 1")
    s = game.state()
    if last:
        return s
    for name in s["dialogs"]:
        if name != "YouWin":
            game.send("press @MessageManager.%sMessage(false)" % name)
    if s["chest"]["panel"]:  # the season chest of level 25
        game.send("press @ChestManager.OpenChest")
        game.send("wait 3.2")
    game.send("wait 0.3")
    game.send("press @LevelManager.GoNextLevel")
    game.send("wait 0.5")
    return game.close_text()


game.start_frontier()
for number in range(1, 41):
    s = win_and_go_on(number == 40)
expect(s["guidedText"] == {"text": 9, "go": 3}, "40 completed levels announce the challenge card", s)
game.send("press @TextMessageManager.LetsGoBtn")
game.send("wait 0.5")
s = game.state()
card = s["card"]
expect(card["type"] == "Words" and card["season"] in (1, 2) and len(card["levels"]) == 5, "a Words card", s)
expect(len({tuple(l) for l in card["levels"]}) == 5, "five different levels", s)
expect(card["title"] == "کلمات زیر را حدس بزنید", "the Words title", s)

game.send("press @PendoriChallengeManager.ChangeLevelType(1)")
game.send("press @PendoriChallengeManager.ChangeBackground(2)")
s = game.state()
card = s["card"]
expect(card["type"] == "Proverbs" and card["season"] == 1 and card["background"] == 2, "a proverbs card", s)
game.send("screenshot %s" % os.path.join(work, "panel.png"))

game.send("press @PendoriChallengeManager.ShareInTelegram")
game.send("frames 1")
s = game.state()
expect(s["card"]["pleaseWait"] and s["card"]["rendering"], "the overlay shows while the card is drawn", s)
game.send("wait 2.2")
s = game.state()
shares = [r for r in s["shares"] if r["file"].endswith("PendoriChallenge.png")]
expect(len(shares) == 1, "one card share", s)
expect(shares[0]["target"] == "org.telegram.messenger" and shares[0]["text"], "straight to Telegram, with text", s)
expect(not s["card"]["pleaseWait"] and not s["card"]["rendering"], "the overlay goes when the share starts", s)
path = os.path.join(work, "cache", "pendori", "PendoriChallenge.png")
with open(path, "rb") as f:
    head = f.read(26)
expect(head[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">IIBB", head[16:26]) == (540, 960, 8, 2),
       "the card is a 24-bit RGB PNG of the canvas")
args = os.path.join(work, "telegram.args")
for _ in range(200):
    if os.path.exists(args):
        break
    time.sleep(0.01)
time.sleep(0.05)
expect(open(args).read() == "-sendpath\n%s\n" % path, "Telegram Desktop is asked to send the card")
game.quit()
# tools/screenshots.sh keeps the panel and the card.
if os.environ.get("PENDORI_CARD_OUT"):
    import shutil
    shutil.copy(os.path.join(work, "panel.png"), os.path.join(os.environ["PENDORI_CARD_OUT"], "15-challenge-panel.png"))
    shutil.copy(path, os.path.join(os.environ["PENDORI_CARD_OUT"], "16-challenge-card.png"))
PY
