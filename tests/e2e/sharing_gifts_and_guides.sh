#!/usr/bin/env bash
# A fresh player claims the three free-coin gifts (30 coins each, once: a restart shows none and pays nothing),
# the invitation lands in the pictures folder and the pages open; plays Words level 1 and 3 and reads their
# lessons; shares a screenshot of level 3 (a 24-bit RGB PNG of the screen in the cache and, under a dated name,
# in the pictures folder, with the folder opened and the notice shown); wins up to 20 completed levels and
# follows the announcement's go button to the leaderboard. Every XDG directory and HOME point into a temporary
# directory, so nothing is written into the real home.
# Usage: sharing_gifts_and_guides.sh PATH_TO_PENDORI
set -euo pipefail
PENDORI="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
HERE="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$WORK/home" "$WORK/config" "$WORK/cache" "$WORK/share"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache" XDG_DATA_HOME="$WORK/share"
export XDG_DATA_DIRS="$WORK/none"
# Where `xdg-user-dir PICTURES` points; without the tool the game falls back to ~/Pictures.
echo 'XDG_PICTURES_DIR="$HOME/Pictures"' > "$XDG_CONFIG_HOME/user-dirs.dirs"

PYTHONPATH="$HERE" python3 - "$PENDORI" "$WORK" <<'PY'
import os, struct, sys
from game_driver import Game, expect

pendori, work = sys.argv[1], sys.argv[2]
data = os.path.join(work, "data")
pictures = os.path.join(work, "home", "Pictures", "Pendori")
cache = os.path.join(work, "cache", "pendori")


def png_header(path):
    """Width, height, bit depth and colour type of a PNG file, or fails."""
    with open(path, "rb") as f:
        head = f.read(33)
    expect(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", "%s should be a PNG" % path)
    return struct.unpack(">IIBB", head[16:26])


game = Game(pendori, data)
s = game.state()
expect(s["coins"] == 200 and all(g["shown"] and not g["claimed"] for g in s["freeCoins"]), "three gifts offered", s)
game.send("press @MessageManager.FreeCoinMessage(true)")
game.send("wait 0.3")
for gift in range(3):
    game.send("press @FreeCoinManager.FreeCoin(%d)" % gift)
    game.send("wait 0.7")
s = game.state()
expect(s["coins"] == 290, "each gift pays 30", s)
expect(all(g["claimed"] and not g["shown"] for g in s["freeCoins"]), "each claimed gift leaves the list", s)
expect(any("instagram" in u for u in s["opened"]) and any("telegram" in u for u in s["opened"]),
       "the Instagram page and the Telegram channel open", s)
invite = [r for r in s["shares"] if r["file"] == "InviteImage.png"]
expect(len(invite) == 1 and invite[0]["target"] == "" and invite[0]["text"], "the invitation goes to the chooser", s)
saved = sorted(os.listdir(pictures))
expect(len(saved) == 1 and saved[0].startswith("Pendori-") and saved[0].endswith(".png"),
       "the invitation picture lands in the pictures folder under a dated name", s)
expect(png_header(os.path.join(pictures, saved[0]))[:2] == (540, 960), "the invitation fills the canvas")
game.send("press @MessageManager.FreeCoinMessage(false)")
game.send("wait 0.3")
game.quit()

game = Game(pendori, data)
s = game.state()
expect(all(g["claimed"] and not g["shown"] for g in s["freeCoins"]), "a restart offers no gift again", s)
game.send("press @MessageManager.FreeCoinMessage(true)")
game.send("wait 0.3")
expect(game.state()["freeCoins"][1]["shown"] is False, "the claimed lines stay hidden")

game.send("press @MessageManager.FreeCoinMessage(false)")
game.send("wait 0.3")
s = game.start_frontier()
expect(s["level"]["number"] == 1 and s["guidedText"]["text"] == 0, "Words level 1 brings the first lesson", s)
s = game.solve()
s = game.next_level()
s = game.solve()
s = game.next_level()
expect(s["level"]["number"] == 3 and s["guidedText"]["text"] == 1, "Words level 3 brings its lesson", s)

game.send("press @ShareManager.ShareScreenshot")
game.send("frames 2")
s = game.state()
shot = os.path.join(cache, "Screenshot.png")
expect(s["shares"][-1]["file"] == shot and s["shares"][-1]["target"] == "", "the screenshot goes to the chooser", s)
expect(s["shares"][-1]["subject"] == "بازی پندوری" and s["shares"][-1]["text"], "with subject and text", s)
expect(png_header(shot) == (540, 960, 8, 2), "the screenshot is a 24-bit RGB PNG of the screen")
expect(len(os.listdir(pictures)) == 2, "and a copy lands in the pictures folder", s)
expect(s["opened"][-1] == "file://" + pictures and pictures in (s["shareToast"] or ""),
       "the folder opens and the notice says where the picture went", s)

# On to 20 completed levels: the win of Words level 20 announces the leaderboard.
def win_and_go_on():
    game.solve()
    game.send("wait 0.7")
    if game.state().get("adverts", {}).get("onScreen") is not None:  # an interstitial after ten levels
        game.send("wait 3.1")
        game.send("press @HouseAdverts.Close")
        game.send("frames 1")
    for name in game.state()["dialogs"]:
        if name != "YouWin":  # the rate-us invitation and the lessons
            game.send("press @MessageManager.%sMessage(false)" % name)
    game.send("wait 0.3")
    game.send("press @LevelManager.GoNextLevel")
    game.send("wait 0.5")
    return game.close_text()


for number in range(3, 20):
    s = win_and_go_on()
expect(s["level"]["number"] == 20, "level 20 is next", s)
game.solve()
game.send("wait 0.7")
s = game.state()
expect("Text" in s["dialogs"] and s["guidedText"] == {"text": 5, "go": 1}, "the leaderboard is announced", s)
game.send("press @TextMessageManager.LetsGoBtn")
game.send("wait 0.5")
s = game.state()
expect("Leaderboard" in s["dialogs"], "the go button opens the leaderboard", s)
game.quit()
PY
