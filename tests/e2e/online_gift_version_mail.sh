#!/usr/bin/env bash
# Gift codes, the version check and the support mails against a real pendori-server: a code pays its coins
# (they fly, the balance is stored) and a second redemption is refused; a published version that differs
# shows the update button, which opens the game's store page; the support and purchase mails reach the mail
# program as exactly these mailto addresses.
# Usage: online_gift_version_mail.sh PATH_TO_PENDORI   (PENDORI_SERVER_BINARY names the server)
set -euo pipefail
PENDORI="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
HERE="$(cd "$(dirname "$0")" && pwd)"

PYTHONPATH="$HERE" python3 - "$PENDORI" "$WORK" <<'PY'
import os, platform, sys, urllib.parse
from game_driver import Game, expect
from online_server import Server, server_binary, settle

pendori, work = sys.argv[1], sys.argv[2]
server_binary()
data = os.path.join(work, "player")
server = Server(work)

def game_on(base, extra=()):
    return Game(pendori, data, args=["--set", "WebServiceBaseUrl=" + base, *extra])

def redeem(game, code):
    game.send("press Game/Canvas/HomePanel/GiftCodeBtn")
    game.send("wait 0.3")
    game.send("type Game/Canvas/Messages/GiftCode/Card/inputCode " + code)
    game.send("press @GiftCodeManager.ReceiveBtn")
    return settle(game)

try:
    server.admin("gift", "add", "NOWRUZ50", "--coins", "50")
    server.admin("version", "set", "1.0.0")
    game = game_on(server.base)
    game.send("wait 1.5")
    s = settle(game)
    coins = s["coins"]
    s = redeem(game, "NOWRUZ50")
    gift = s["online"]["giftCode"]
    expect(gift["panel"] == "Receive" and gift["coinText"] == "50", "the code pays 50, shown as sent", s)
    expect(s["coins"] == coins + 50, "50 coins are added", s)
    expect([c["label"] for c in s["flyingCoins"]["inAir"]] == ["+ ۵۰"] and "RewardCoin" in s["sounds"],
           "a coin labelled + 50 flies to the counter, with the reward sound", s)
    game.send("wait 4")
    s = game.state()
    expect(s["flyingCoins"]["arrived"] == 1 and s["flyingCoins"]["inAir"] == [], "it arrives", s)
    expect(not s["online"]["updateButton"] and s["online"]["versionChecked"], "same version: no update button", s)
    game.send("press @MessageManager.GiftCodeMessage(false)")
    game.send("wait 0.5")
    game.quit()

    # A new run: the balance was stored; the same code again is refused.
    server.admin("version", "set", "1.1.0")
    game = game_on(server.base)
    s = settle(game)
    expect(s["coins"] == coins + 50, "the balance is stored", s)
    s = redeem(game, "NOWRUZ50")
    gift = s["online"]["giftCode"]
    expect(gift["panel"] == "Null" and gift["code"] == "NOWRUZ50" and s["coins"] == coins + 50,
           "the second redemption is refused and keeps the typed code", s)
    game.send("press @MessageManager.GiftCodeMessage(false)")
    game.send("wait 1.5")
    s = settle(game)
    expect(s["online"]["updateButton"], "a published version that differs shows the update button", s)
    game.send("press @NewVersionManager.NewVersionBtn")
    s = game.state()
    expect(s["opened"] == ["https://myket.ir/app/com.Tarvand.Pendori"], "the update opens the store page", s)

    # The two mails a player can reach from the start: support (settings) and purchases (store).
    game.send("press @MessageManager.SettingsMessage(true)")
    game.send("wait 0.3")
    game.send("press @GameSettings.SupportBtn")
    game.send("press @MessageManager.SettingsMessage(false)")
    game.send("wait 0.3")
    game.send("press @MessageManager.StoreMessage(true)")
    game.send("wait 0.3")
    game.send("press @UiManager.StoreSupport")
    s = game.state()
    try:
        model = open("/sys/class/dmi/id/product_name").read().strip() or "Desktop"
    except OSError:
        model = "Desktop"
    u = os.uname()
    info = "%s + %s %s %s + 1.0.0 + Myket\r\n" % (model, u.sysname, u.release, u.machine)
    q = lambda t: urllib.parse.quote(t, safe="-._~")
    support = ("mailto:support@pendori.example?subject=" + q("Pendori - پشتیبانی") + "&body=" +
               q(info + "لطفا متن مورد نظر خود را در این بخش وارد نمایید:\r\n"))
    store = ("mailto:support@pendori.example?subject=" + q("Pendori - خرید") + "&body=" +
             q(info + "کدام بسته را خریداری کردید؟ مشکل خود را در این بخش بیان کنید:\r\nنام بسته:\r\nبیان مشکل:"))
    expect(s["opened"][1:] == [support, store], "the support and purchase mails, exactly", s)
    game.quit()
finally:
    server.stop()
print("online_gift_version_mail: ok")
PY
