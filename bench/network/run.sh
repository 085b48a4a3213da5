#!/usr/bin/env bash
# The network game's figures against PostgreSQL (fsync on, a cluster of its own on this
# machine): 10,000 games in play with one and with three server processes, each as fast as the
# servers answer and at 5,000 commands a second, several runs each.
#   bench/network/run.sh [BUILD-DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-3}
bench=$build/bench/volpara_network_bench
cluster=$(mktemp -u /tmp/volpara-bench-cluster.XXXXXX)
VOLPARA_POSTGRES_FSYNC=on tests/server/postgres_cluster.sh start "$cluster"
trap 'tests/server/postgres_cluster.sh stop "$cluster"' EXIT
url=$(sed -n 2p "$cluster")
n=0
for processes in 1 3; do
    # One process holds both seats of every game: two sockets a game within the file limit.
    games=10000
    [ "$processes" -eq 1 ] && [ "$(ulimit -Hn)" -lt 20100 ] && games=$(( ($(ulimit -Hn) - 100) / 2 ))
    for rate in 0 5000; do
        for run in $(seq "$runs"); do
            n=$((n + 1))
            psql -q "$url" -c "CREATE DATABASE bench_$n"
            "$bench" --database "${url%/*}/bench_$n" --processes "$processes" --games "$games" \
                --rate "$rate" --seconds 10
            # 20,000 connections a run: let the last run's sockets leave TIME_WAIT first, or the
            # loopback's ephemeral ports run out.
            sleep 45
        done
    done
done
