#!/usr/bin/env bash
# Buying a coin pack in the sandbox store: the sheet says it is a test purchase, coins arrive only after the
# pack is consumed, a game killed between the payment and the grant grants the pack exactly once at its next
# start, and every failure a store can give (cancel, payment, consumption, billing switched off) shows the
# failed-purchase dialog and grants nothing.
# Usage: store_sandbox_purchase.sh PATH_TO_PENDORI
set -euo pipefail
PENDORI="$1"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT
HERE="$(cd "$(dirname "$0")" && pwd)"

PYTHONPATH="$HERE" python3 - "$PENDORI" "$DATA" <<'PY'
import os
import sys
from game_driver import Game, expect

pendori, data = sys.argv[1], sys.argv[2]
PACK = "Game/Canvas/Messages/Store/Card/Items/%s/PurchaseButton"


def open_store(game):
    game.send("press @MessageManager.StoreMessage(true)")
    game.send("frames 2")


def buy(game, product, answer="Confirm"):
    if "Store" not in game.state()["dialogs"]:
        open_store(game)
    game.send("press " + PACK % product)
    s = game.state()
    if s["store"]["sandbox"]["confirming"] == product:
        game.send("press @BillingSandboxSheet." + answer)
    game.send("frames 5")
    return game.state()


# A purchase cut off between payment and grant.
game = Game(pendori, data)
s = game.state()
expect(s["coins"] == 200 and s["store"]["history"] == [], "a fresh player has 200 coins and no purchases", s)
open_store(game)
game.send("press " + PACK % "CoinPack_2")
s = game.state()
expect(s["store"]["sandbox"]["confirming"] == "CoinPack_2", "the sandbox sheet asks to confirm pack 2", s)
expect(s["loading"], "the loading overlay covers the store while the purchase runs", s)
game.send("dump Game/Canvas/BillingSandbox/Card/NoticeTxt")
notice = game.p.stdout.readline()
expect("هیچ پولی پرداخت نمی‌شود" in notice, "the sheet says plainly that no money is taken: " + notice)
game.send("press @BillingSandboxSheet.Confirm")
game.send("frames 1")
s = game.state()
expect(s["store"]["pending"] == [{"orderId": "sandbox-1", "productId": "CoinPack_2", "state": "paid"}],
       "the paid purchase is pending", s)
expect(s["coins"] == 200, "no coins before the consumption is reported", s)
game.kill()

game = Game(pendori, data)
game.send("frames 2")
s = game.state()
expect(s["coins"] == 450 and s["coinText"] == "۴۵۰", "the next start grants the 250 coins of pack 2", s)
expect(s["store"]["history"] == [1] and s["store"]["pending"] == [], "the purchase is recorded, nothing pending", s)
expect("SuccessfulPurchase" in s["dialogs"], "the player is told the coins arrived", s)
game.quit()

game = Game(pendori, data)
game.send("frames 2")
s = game.state()
expect(s["coins"] == 450 and s["store"]["history"] == [1], "a second restart grants nothing more", s)

# A plain purchase: pack 5, granted at once after consumption.
s = buy(game, "CoinPack_5")
expect(s["coins"] == 3450 and s["store"]["history"] == [1, 4], "pack 5 adds 3000 coins and is recorded", s)
expect(not s["loading"] and "SuccessfulPurchase" in s["dialogs"], "the purchase dialog replaces the overlay", s)
expect(any(c["label"] == "+ ۳۰۰۰" for c in s["flyingCoins"]["inAir"]), "the coins fly to the counter", s)
game.send("press @MessageManager.SuccessfulPurchaseMessage(false)")
game.send("frames 20")
s = buy(game, "CoinPack_1", answer="Cancel")
expect(s["coins"] == 3450 and "UnsuccessfulPurchase" in s["dialogs"], "a cancelled sheet grants nothing", s)
game.quit()

# Injected failures, each in its own run; with billing switched off the pack paid for in the run before stays
# pending.
for setting, pending in (("BillingSandboxFault=cancel", 0), ("BillingSandboxFault=payment", 0),
                         ("BillingSandboxFault=consume", 1), ("Billing=none", 1)):
    game = Game(pendori, data, settings=[setting])
    s = buy(game, "CoinPack_3")
    expect(s["coins"] == 3450, setting + ": no coins", s)
    expect("UnsuccessfulPurchase" in s["dialogs"] and not s["loading"], setting + ": the failed dialog shows", s)
    expect(s["store"]["history"] == [1, 4], setting + ": nothing recorded", s)
    expect(len(s["store"]["pending"]) == pending, setting + ": pending purchases", s)
    game.quit()

# The pack whose consumption was refused is still paid for: the next start consumes and grants it.
game = Game(pendori, data)
game.send("frames 2")
s = game.state()
expect(s["coins"] == 4050 and s["store"]["history"] == [1, 4, 2], "the refused consumption is finished later", s)
game.quit()
print("store_sandbox_purchase: ok")
PY
