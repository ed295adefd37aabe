#!/usr/bin/env bash
# Runs the server suite against a real PostgreSQL 15, started here in a temporary directory on a loopback port
# and stopped afterwards. PostgreSQL refuses to run as root, so under root (CI) it runs as the user "nobody".
# Usage: with_postgres.sh TEST_BINARY [gtest arguments...]
set -euo pipefail
TEST_BINARY="$1"
shift
PG_BIN="${PENDORI_PG_BIN:-/usr/lib/postgresql/15/bin}"
if [ ! -x "$PG_BIN/initdb" ] || [ ! -x "$PG_BIN/pg_ctl" ]; then
  echo "SKIPPED: PostgreSQL 15 is not installed ($PG_BIN/initdb missing); tools/setup.sh installs postgresql-15"
  exit 77
fi

AS=()
if [ "$(id -u)" -eq 0 ]; then AS=(runuser -u nobody --); fi
DIR="$(mktemp -d /tmp/pendori-pg-XXXXXX)"
chmod 755 "$DIR"
[ "$(id -u)" -eq 0 ] && chown nobody "$DIR"
PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

cleanup() {
  "${AS[@]}" "$PG_BIN/pg_ctl" -D "$DIR/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$DIR"
}
trap cleanup EXIT

"${AS[@]}" "$PG_BIN/initdb" -D "$DIR/data" -U pendori --auth=trust --encoding=UTF8 --locale=C.UTF-8 >"$DIR/initdb.log" 2>&1 ||
  { cat "$DIR/initdb.log"; exit 1; }
"${AS[@]}" "$PG_BIN/pg_ctl" -D "$DIR/data" -l "$DIR/postgres.log" -w -t 30 \
  -o "-c listen_addresses=127.0.0.1 -p $PORT -k $DIR -c fsync=on -c max_connections=200" start >/dev/null ||
  { cat "$DIR/postgres.log"; exit 1; }

echo "PostgreSQL 15 on 127.0.0.1:$PORT"
PENDORI_TEST_POSTGRES="postgresql://pendori@127.0.0.1:$PORT" "$TEST_BINARY" "$@"
