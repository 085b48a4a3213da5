#!/usr/bin/env bash
# A PostgreSQL cluster of the tests' own, in a temporary folder, on a port of its own:
#   postgres_cluster.sh start FILE   makes and starts one; FILE gets its folder and its URI
#   postgres_cluster.sh pause FILE   stops its server, keeping the data
#   postgres_cluster.sh resume FILE  starts its server again on the same port
#   postgres_cluster.sh stop FILE    stops it and removes its folder
# Run as root it runs PostgreSQL as the postgres user, which will not run as root. Tests run it
# without fsync (VOLPARA_POSTGRES_FSYNC=on for the benchmark).
set -euo pipefail
bin=/usr/lib/postgresql/15/bin
command=$1
file=$2

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

start_server() {
    local dir=$1 port=$2
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w -t 30 \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=${VOLPARA_POSTGRES_FSYNC:-off} -c max_connections=200" \
        start >/dev/null
}

case $command in
start)
    dir=$(mktemp -d /tmp/volpara-postgres.XXXXXX)
    chmod 755 "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir"; fi
    as_owner "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
        --no-sync >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; rm -rf "$dir"; exit 1; }
    # A port taken between the choice and the start: choose again.
    for attempt in 1 2 3 4 5; do
        port=$(free_port)
        if start_server "$dir" "$port"; then
            mkdir -p "$(dirname "$file")"
            printf '%s\npostgresql://postgres@127.0.0.1:%s/postgres\n%s\n' "$dir" "$port" "$port" >"$file"
            exit 0
        fi
    done
    cat "$dir/log" >&2
    rm -rf "$dir"
    exit 1
    ;;
pause)
    dir=$(sed -n 1p "$file")
    as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
    ;;
resume)
    dir=$(sed -n 1p "$file")
    start_server "$dir" "$(sed -n 3p "$file")"
    ;;
stop)
    [ -f "$file" ] || exit 0
    dir=$(sed -n 1p "$file")
    case $dir in /tmp/volpara-postgres.*) ;; *) echo "not a test cluster: $dir" >&2; exit 1 ;; esac
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir" "$file"
    ;;
*)
    echo "usage: $0 start|pause|resume|stop FILE" >&2
    exit 2
    ;;
esac
