#!/usr/bin/env bash
# The server's benchmarks against a PostgreSQL of its own, started and stopped like the test
# script's: the overview of 200 pupils x 30 questions beside a plain SELECT of the same rows,
# and what sending an answer adds to the next question.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/pg-server.sh
trap pg_server_stop EXIT
pg_server_start dist/tellura-server.sql dist/tellura-server-2.sql
export TELLURA_BENCH_SERVER=1 QT_QPA_PLATFORM=offscreen
build/bench/tellura_bench --benchmark_filter='Server|NextQuestion' "$@"
