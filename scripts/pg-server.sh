# A PostgreSQL server of its own for the tests and the benchmark, sourced by
# scripts/test-server.sh and bench/server.sh: Debian's postgresql, initdb in a temporary folder
# as an unprivileged user (the CI runs as root, and PostgreSQL refuses to run as root), on
# 127.0.0.1 and a free port, with the schema applied and login roles for a teacher and three
# pupils whose passwords sit in a temporary PGPASSFILE. pg_server_stop undoes it all.
#
# pg_server_start takes the SQL files to apply, in order. After it: PG_DIR, PG_PORT, PG_LOG, PG_CTL (a script taking start or stop),
# PGPASSFILE, and the connection strings PG_ADMIN, PG_TEACHER, PG_PUPIL1..3, PG_PUPIL_WRONG.

pg_bin=""
for v in 17 16 15; do
  [ -x "/usr/lib/postgresql/$v/bin/initdb" ] && { pg_bin="/usr/lib/postgresql/$v/bin"; break; }
done

pg_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u "$PG_OWNER" -- "$@"
  else
    "$@"
  fi
}

pg_free_port() {
  local port
  for _ in $(seq 1 50); do
    port=$(( 20000 + RANDOM % 40000 ))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return 0; }
  done
  return 1
}

pg_server_log() {
  [ -n "${PG_LOG:-}" ] && [ -f "$PG_LOG" ] || return 0
  echo "---- the server's log ($PG_LOG) ----" >&2
  tail -n 200 "$PG_LOG" >&2
}

pg_server_stop() {
  if [ -n "${PG_DIR:-}" ] && [ -d "$PG_DIR/data" ]; then
    pg_as_owner "$pg_bin/pg_ctl" -D "$PG_DIR/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  [ -n "${PG_DIR:-}" ] && rm -rf "$PG_DIR"
  PG_DIR=""
}

# A password of its own for each run, never one written in the repository.
pg_password() {
  head -c 18 /dev/urandom | base64 | tr -d '/+='
}

pg_server_start() {
  if [ -z "$pg_bin" ]; then
    echo "PostgreSQL is not installed (Debian: apt-get install postgresql)." >&2
    return 1
  fi
  PG_OWNER=$(id -un)
  if [ "$(id -u)" -eq 0 ]; then PG_OWNER=nobody; fi
  PG_DIR=$(mktemp -d /tmp/tellura-pg.XXXXXX)
  chmod 711 "$PG_DIR"
  mkdir -p "$PG_DIR/data" "$PG_DIR/sock"
  PG_LOG="$PG_DIR/server.log"
  touch "$PG_LOG"
  if [ "$(id -u)" -eq 0 ]; then chown "$PG_OWNER" "$PG_DIR/data" "$PG_DIR/sock" "$PG_LOG"; fi

  local admin_pw teacher_pw pupil_pw
  admin_pw=$(pg_password); teacher_pw=$(pg_password); pupil_pw=$(pg_password)
  printf '%s\n' "$admin_pw" > "$PG_DIR/admin.pw"
  if [ "$(id -u)" -eq 0 ]; then chown "$PG_OWNER" "$PG_DIR/admin.pw"; fi
  chmod 600 "$PG_DIR/admin.pw"
  pg_as_owner "$pg_bin/initdb" -D "$PG_DIR/data" -U tellura_beheer --pwfile="$PG_DIR/admin.pw" \
    --auth-local=scram-sha-256 --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 \
    >"$PG_DIR/initdb.log" 2>&1 || { cat "$PG_DIR/initdb.log" >&2; return 1; }
  rm -f "$PG_DIR/admin.pw"

  local tries=0
  while :; do
    PG_PORT=$(pg_free_port) || return 1
    if pg_as_owner "$pg_bin/pg_ctl" -D "$PG_DIR/data" -l "$PG_LOG" -w -t 60 \
        -o "-c listen_addresses=127.0.0.1 -p $PG_PORT -c unix_socket_directories=$PG_DIR/sock -c fsync=off" \
        start >/dev/null; then
      break
    fi
    tries=$((tries + 1))
    [ "$tries" -lt 5 ] || { pg_server_log; return 1; }
  done
  # The tests stop and start the same server in the middle of a class test.
  PG_CTL="$PG_DIR/pgctl.sh"
  cat > "$PG_CTL" <<CTL
#!/usr/bin/env bash
set -e
if [ "\$(id -u)" -eq 0 ]; then run=(runuser -u "$PG_OWNER" --); else run=(); fi
case "\$1" in
  stop) "\${run[@]}" "$pg_bin/pg_ctl" -D "$PG_DIR/data" -m fast -w stop >/dev/null ;;
  start) "\${run[@]}" "$pg_bin/pg_ctl" -D "$PG_DIR/data" status >/dev/null && exit 0
         "\${run[@]}" "$pg_bin/pg_ctl" -D "$PG_DIR/data" -l "$PG_LOG" -w -t 60 \
           -o "-c listen_addresses=127.0.0.1 -p $PG_PORT -c unix_socket_directories=$PG_DIR/sock -c fsync=off" \
           start >/dev/null ;;
esac
CTL
  chmod 755 "$PG_CTL"

  export PGPASSFILE="$PG_DIR/pgpass"
  {
    echo "127.0.0.1:$PG_PORT:*:tellura_beheer:$admin_pw"
    echo "127.0.0.1:$PG_PORT:*:docent1:$teacher_pw"
    for n in 1 2 3; do echo "127.0.0.1:$PG_PORT:*:leerling$n:$pupil_pw"; done
  } > "$PGPASSFILE"
  chmod 600 "$PGPASSFILE"

  local base="host=127.0.0.1 port=$PG_PORT dbname=tellura connect_timeout=5"
  PG_ADMIN="$base user=tellura_beheer"
  PG_TEACHER="$base user=docent1"
  PG_PUPIL1="$base user=leerling1"
  PG_PUPIL2="$base user=leerling2"
  PG_PUPIL3="$base user=leerling3"
  PG_PUPIL_WRONG="$base user=leerling1 password=$(pg_password)"
  export PG_ADMIN PG_TEACHER PG_PUPIL1 PG_PUPIL2 PG_PUPIL3 PG_PUPIL_WRONG PG_CTL PG_LOG

  local psql=("$pg_bin/psql" -X -q -v ON_ERROR_STOP=1)
  "${psql[@]}" "host=127.0.0.1 port=$PG_PORT dbname=postgres user=tellura_beheer" \
    -c "CREATE DATABASE tellura" >/dev/null || { pg_server_log; return 1; }
  local sql
  for sql in "$@"; do
    "${psql[@]}" "$PG_ADMIN" -f "$sql" >/dev/null || { pg_server_log; return 1; }
  done
  "${psql[@]}" "$PG_ADMIN" >/dev/null <<SQL || { pg_server_log; return 1; }
CREATE ROLE docent1 LOGIN PASSWORD '$teacher_pw' IN ROLE tellura_docent;
CREATE ROLE leerling1 LOGIN PASSWORD '$pupil_pw' IN ROLE tellura_leerling;
CREATE ROLE leerling2 LOGIN PASSWORD '$pupil_pw' IN ROLE tellura_leerling;
CREATE ROLE leerling3 LOGIN PASSWORD '$pupil_pw' IN ROLE tellura_leerling;
SQL
}
