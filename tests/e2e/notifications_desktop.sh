#!/usr/bin/env bash
# Reminders on the desktop: every start leaves the nine of the ladder pending in the data directory (not
# eighteen after two starts), and `pendori --deliver-notifications` shows the due one through a real
# freedesktop notification server (python3-dbusmock's notification daemon on a private D-Bus session) with the
# game's icons, keeping the others; with no notification service it keeps the due one too and says so.
# Usage: notifications_desktop.sh PATH_TO_PENDORI
set -euo pipefail
PENDORI="$1"
ROOT="$(mktemp -d)"
trap 'rm -rf "$ROOT"' EXIT
HERE="$(cd "$(dirname "$0")" && pwd)"
DATA="$ROOT/data"
export PENDORI PENDORI_DATA="$DATA" PENDORI_ROOT="$ROOT" HERE

PYTHONPATH="$HERE" python3 - "$PENDORI" "$DATA" <<'PY'
import sys
from game_driver import Game, expect

pendori, data = sys.argv[1], sys.argv[2]
for start in (1, 2):
    game = Game(pendori, data, now="2026-03-20 10:00:00")
    s = game.state()
    pending = s["notifications"]["pending"]
    expect(len(pending) == 9, "start %d: nine reminders pending" % start, s)
    expect(pending[0]["title"] == "جایزه روزانت آماده شده 😍" and pending[0]["due"] == "2026-03-21 10:00:01",
           "the first is the daily reward, a day on", s)
    expect(pending[1]["due"] == "2026-03-20 16:00:01", "the second comes six hours on", s)
    expect(all(p["smallIcon"] == "icon_0" and p["largeIcon"] == "icon_1" for p in pending), "the two icons", s)
    game.quit()
PY

# No notification service to be found: the due reminder stays for the next run.
set +e
DBUS_SESSION_BUS_ADDRESS="unix:path=$ROOT/no-bus" "$PENDORI" --data-dir "$DATA" --now "2026-03-20 16:00:05" \
  --deliver-notifications >"$ROOT/none.out" 2>"$ROOT/none.err"
status=$?
set -e
if [ "$status" -ne 1 ] || ! grep -q "could not be shown" "$ROOT/none.err" || ! grep -q "9 pending" "$ROOT/none.out"; then
  echo "FAIL: without a notification service the reminder should stay (status $status)" >&2
  cat "$ROOT/none.out" "$ROOT/none.err" >&2
  exit 1
fi

# A private session bus with a notification server on it.
dbus-run-session -- bash -c '
  set -euo pipefail
  /usr/bin/python3 -m dbusmock --session --template notification_daemon -l "$PENDORI_ROOT/notify.log" \
    >"$PENDORI_ROOT/mock.out" 2>&1 &
  mock=$!
  trap "kill $mock 2>/dev/null || true" EXIT
  timeout 20 gdbus wait --session org.freedesktop.Notifications
  "$PENDORI" --data-dir "$PENDORI_DATA" --now "2026-03-20 16:00:05" --deliver-notifications >"$PENDORI_ROOT/shown.out"
  "$PENDORI" --data-dir "$PENDORI_DATA" --now "2026-03-20 16:00:06" --deliver-notifications >"$PENDORI_ROOT/again.out"
'
grep -q "showed 1 notification, 8 pending" "$ROOT/shown.out" || { echo "FAIL: $(cat "$ROOT/shown.out")" >&2; exit 1; }
grep -q "showed 0 notifications, 8 pending" "$ROOT/again.out" || { echo "FAIL: shown twice: $(cat "$ROOT/again.out")" >&2; exit 1; }

/usr/bin/python3 - "$ROOT/notify.log" "$DATA" <<'PY'
import json
import os
import sys

log = open(sys.argv[1], encoding="utf-8", errors="replace").read()
calls = [line for line in log.splitlines() if " Notify " in line]
if len(calls) != 1:
    sys.exit("FAIL: the notification server should have been asked once, not:\n" + log)
call = calls[0]
pending = json.load(open(os.path.join(sys.argv[2], "notifications.json"), encoding="utf-8"))["pending"]
if len(pending) != 8 or any(p["due"] <= "2026-03-20 16:00:05" for p in pending):
    sys.exit("FAIL: the shown reminder should be gone and the eight later ones kept")
short = ["تو هم مثل من حوصلت سررفته؟ 🥺", "مرحله که توش موندی برات خیلی سخته؟ 🤔", "به نظر آدم باهوشی میای 🧐",
         "نظرت چیه یه دست پندوری بزنیم 🤔😍"]
if not any('"%s"' % t in call for t in short):
    sys.exit("FAIL: the six-hour reminder should carry one of the short-absence titles: " + call)
for needle in ('"Pendori"', '"pendori"', "image-path"):
    if needle not in call:
        sys.exit("FAIL: %s missing from the notification: %s" % (needle, call))
print("notifications_desktop: ok")
PY
