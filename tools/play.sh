#!/usr/bin/env bash
# Builds what playing needs (the game with its levels, sounds and fonts, and the local game service; no tests,
# benchmarks or fuzz tools), installing what is missing, and starts the game in a window. Unless the web
# service's base address is set elsewhere (PENDORI_WEB_SERVICE_BASE_URL, --set WebServiceBaseUrl=..., or a deployment's own
# assets/settings.json), it first starts a local pendori-server on 127.0.0.1 with its SQLite database in the
# player's data directory, points the game at it and stops it when the game exits, so the leaderboard, gift
# codes and the version check work out of the box.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build"
targets="pendori"
# The local game service comes along when the build has it (PENDORI_SERVER, on by default).
grep -qs '^PENDORI_SERVER:BOOL=OFF' "$BUILD/CMakeCache.txt" || targets="$targets pendori-server"
PENDORI_TARGETS="$targets" "$ROOT/tools/setup.sh" "$BUILD"

# The shipped placeholder address means nobody chose a service: then the local one is used.
PLACEHOLDER="https://pendori.example/"
configured="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("WebServiceBaseUrl",""))' \
  "$BUILD/assets/settings.json" 2>/dev/null || true)"
data="${XDG_DATA_HOME:-$HOME/.local/share}/pendori"
elsewhere=0
[ -n "${PENDORI_WEB_SERVICE_BASE_URL:-}" ] && elsewhere=1
[ -n "$configured" ] && [ "$configured" != "$PLACEHOLDER" ] && elsewhere=1
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --set) [[ "${args[i + 1]:-}" == WebServiceBaseUrl=* ]] && elsewhere=1 ;;
    --set=WebServiceBaseUrl=*) elsewhere=1 ;;
    --data-dir) data="${args[i + 1]:-$data}" ;;
  esac
done

SERVER="$BUILD/server/pendori-server"
if ((elsewhere == 0)) && [ -x "$SERVER" ]; then
  mkdir -p "$data"
  log="$(mktemp)"
  "$SERVER" serve --listen 127.0.0.1:0 --db "sqlite:$data/server.db" --quiet >"$log" 2>&1 &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -f "$log"' EXIT
  # The first line names the address the server took: "pendori-server listening on http://127.0.0.1:PORT ...".
  base=""
  for _ in $(seq 100); do
    base="$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$log" | head -1 || true)"
    [ -n "$base" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -n "$base" ]; then
    echo "play: local game service at $base (data in $data/server.db)"
    "$BUILD/src/pendori" --set "WebServiceBaseUrl=$base/" "$@"
    exit $?
  fi
  echo "play: the local game service did not start; playing without it:" >&2
  cat "$log" >&2
fi
"$BUILD/src/pendori" "$@"
