#!/usr/bin/env bash
# Installs what is needed, builds, starts a throw-away PostgreSQL server on a
# port of its own, and runs the whole test suite on SQLite and PostgreSQL.
# The server and its files are removed afterwards, whatever the outcome.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/build.sh"

PGBIN="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)"
PGTMP="$(mktemp -d /tmp/velmora-pg.XXXXXX)"
PORT="${VELMORA_PG_PORT:-$(( 20000 + RANDOM % 20000 ))}"

# The server refuses to run as root; use the postgres account then.
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
if [ "$(id -u)" -eq 0 ]; then chown postgres "$PGTMP"; fi

cleanup() {
  as_pg "$PGBIN/pg_ctl" -D "$PGTMP/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$PGTMP"
}
trap cleanup EXIT

as_pg "$PGBIN/initdb" -D "$PGTMP/data" -U velmora -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
as_pg "$PGBIN/pg_ctl" -D "$PGTMP/data" -l "$PGTMP/server.log" -w \
  -o "-p $PORT -k $PGTMP -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=50" start >/dev/null

export VELMORA_TEST_PG="postgresql://velmora@127.0.0.1:$PORT/postgres"
cd "$ROOT/build"
ctest --output-on-failure -j "$(nproc)" "$@"
