#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests: "start DIR" makes one in DIR
# (initdb as the postgres user when run as root, listening on 127.0.0.1 only
# on a free port, trust for local connections: nothing but the tests reaches
# it; no waits for the disk: the tests kill clients, never the machine) and
# writes its connection string to DIR/conninfo; "start DIR durable" waits
# for the disk at every commit, as a real server does (benchmarks); "stop
# DIR" stops it and removes DIR.
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?folder}
disk="-c fsync=off -c synchronous_commit=off"
[ "${3:-}" = durable ] && disk="-c fsync=on -c synchronous_commit=on"
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "PostgreSQL server not installed (Debian package postgresql): the server tests cannot run" >&2
  exit 1
fi
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "$cmd" in
start)
  if [ -f "$dir/data/postmaster.pid" ]; then as_owner "$bin/pg_ctl" -D "$dir/data" stop -m immediate >/dev/null 2>&1 || true; fi
  rm -rf "$dir"
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
  as_owner "$bin/initdb" -D "$dir/data" -U lumera --auth=trust -E UTF8 --locale=C >"$dir/initdb.log" 2>&1
  started=""
  for try in 1 2 3 4 5; do
    # A port nobody answers on; should another take it first, try again.
    port=$((20000 + RANDOM % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
    if as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c max_connections=200 $disk" \
      start >/dev/null; then
      started=yes
      break
    fi
  done
  if [ -z "$started" ]; then
    echo "the test server did not start: see $dir/server.log" >&2
    exit 1
  fi
  echo "host=127.0.0.1 port=$port dbname=postgres user=lumera" >"$dir/conninfo"
  echo "test server on 127.0.0.1:$port"
  ;;
stop)
  if [ -d "$dir/data" ]; then as_owner "$bin/pg_ctl" -D "$dir/data" stop -m fast >/dev/null 2>&1 || true; fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
