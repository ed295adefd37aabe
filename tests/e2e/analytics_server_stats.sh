#!/usr/bin/env bash
# The game reports its levels to a real pendori-server on loopback: events written while the network is off
# wait in the data directory and are sent once it is back, each stored once, and `pendori-server stats levels`
# shows per level the starts, first completions and paid hints.
# Usage: analytics_server_stats.sh PATH_TO_PENDORI [PATH_TO_PENDORI_SERVER]
set -euo pipefail
PENDORI="$1"
SERVER="${2:-$(dirname "$PENDORI")/../server/pendori-server}"
ROOT="$(mktemp -d)"
SERVER_PID=""
cleanup() {
  if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; fi
  rm -rf "$ROOT"
}
trap cleanup EXIT
HERE="$(cd "$(dirname "$0")" && pwd)"
[ -x "$SERVER" ] || { echo "FAIL: no pendori-server at $SERVER" >&2; exit 1; }

DB="sqlite:$ROOT/server.db"
"$SERVER" serve --listen 127.0.0.1:0 --db "$DB" --quiet --threads 2 >"$ROOT/server.out" 2>"$ROOT/server.err" &
SERVER_PID=$!
for _ in $(seq 100); do
  grep -q "listening on" "$ROOT/server.out" 2>/dev/null && break
  sleep 0.1
done
URL="$(grep -o 'http://127.0.0.1:[0-9]*' "$ROOT/server.out")/"
[ "$URL" != "/" ] || { echo "FAIL: the server did not start: $(cat "$ROOT/server.err")" >&2; exit 1; }

PYTHONPATH="$HERE" python3 - "$PENDORI" "$ROOT/game" "$URL" "$SERVER" "$DB" <<'PY'
import subprocess
import sys
import time
from game_driver import Game, expect

pendori, data, url, server, db = sys.argv[1:6]


def until_sent(game, count):
    """Runs the game until `count` events were sent: the requests take real time, the frames do not."""
    deadline = time.time() + 20
    while True:
        game.send("wait 0.1")
        s = game.state()
        if s["analytics"]["sent"] >= count or time.time() > deadline:
            return s
        time.sleep(0.02)


def stats():
    done = subprocess.run([server, "stats", "levels", "--db", db], capture_output=True, text=True, timeout=60)
    expect(done.returncode == 0, "stats levels should work: " + done.stderr)
    return done.stdout


game = Game(pendori, data, settings=["WebServiceBaseUrl=" + url])
game.send("network off")
game.start_frontier()               # Words 1 starts
game.solve()                        # and is won for the first time
game.next_level()                   # Words 2 starts
game.solve()
game.next_level()                   # Words 3 starts
game.send("press @MessageManager.GuideMessage(true)")
game.send("frames 2")
game.send("press @GuideManager.ShowOneAnswerBtn")   # a paid hint on Words 3
game.send("wait 3")
s = game.state()
expect(s["analytics"]["queued"] == 6 and s["analytics"]["sent"] == 0, "offline, the six events wait on disk", s)
expect(stats() == "type\tlevel\tstarts\tcompletions\tpaidhints\n", "the service has nothing yet")

game.send("network on")
s = until_sent(game, 6)
expect(s["analytics"]["queued"] == 0 and s["analytics"]["sent"] == 6, "back online, all six are sent", s)
game.quit()

# A replay of level 1 starts it again but completes nothing new; the next run sends only that.
game = Game(pendori, data, settings=["WebServiceBaseUrl=" + url])
game.send("press @UiManager.GoToLevelPanel")
game.send("wait 0.5")
game.send("press Game/Canvas/LevelPanel/Slider/SliderParrent/Words/SeasonsBtn")
game.send("wait 0.5")
game.send("press Game/Canvas/Messages/Seasons/Card/ScrollView/ScrollContentSeasons/Item1/Btn")
game.send("wait 0.5")
game.send("press Game/Canvas/Messages/Levels/Card/ScrollView/ScrollContentLevels/Item1/Btn")
s = until_sent(game, 1)
expect(s["level"]["number"] == 1 and s["analytics"]["sent"] == 1, "the replay's start is sent", s)
game.quit()

expect(stats() == "type\tlevel\tstarts\tcompletions\tpaidhints\n"
                  "Words\t1\t2\t1\t0\nWords\t2\t1\t1\t0\nWords\t3\t1\t0\t1\n",
       "per level: starts, first completions, paid hints:\n" + stats())
print("analytics_server_stats: ok")
PY
