#!/usr/bin/env bash
# Runs a command with a throwaway PostgreSQL cluster on a loopback port.
# The cluster lives in a temporary folder and is removed on exit, also on failure.
# The command sees ZEMOR_TEST_PG_URL pointing at the cluster's "postgres" database.
set -euo pipefail

pg_bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
dir="$(mktemp -d /tmp/zemor-pg.XXXXXX)"
chown postgres:postgres "$dir" 2>/dev/null || true
chmod 700 "$dir"

port="${ZEMOR_PG_PORT:-}"
if [ -z "$port" ]; then
  for candidate in $(seq 54320 54399); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then port=$candidate; break; fi
  done
fi

as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

cleanup() {
  as_pg "$pg_bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT

as_pg "$pg_bin/initdb" -D "$dir/data" -A trust -U postgres --no-sync -E UTF8 >/dev/null
as_pg "$pg_bin/pg_ctl" -D "$dir/data" -l "$dir/pg.log" -w \
  -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
  start >/dev/null

export ZEMOR_TEST_PG_URL="postgresql://postgres@127.0.0.1:$port/postgres"
# Tests read what the server logged (e.g. that no secret reached it).
export ZEMOR_TEST_PG_LOG="$dir/pg.log"
echo "with-postgres: server on 127.0.0.1:$port"
"$@"
