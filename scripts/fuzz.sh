#!/usr/bin/env bash
# Builds the fuzz targets and the soak with clang and the sanitizers in build-fuzz/, and runs them.
#   bash scripts/fuzz.sh --short            every target 5 seconds, then the short soak
#   bash scripts/fuzz.sh <target> <seconds> one target for as long as wanted (answer, scriptline,
#                                           helppage, bitmap, demo, uitslag)
#   bash scripts/fuzz.sh soak [questions]   the soak, 2000 questions unless told
# New inputs go to build-fuzz/corpus/<target>, crashing ones to build-fuzz/crashes/<target>;
# the seeds in fuzz/corpus/<target> are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(answer scriptline helppage bitmap demo uitslag)

bash scripts/setup-debian.sh
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build-fuzz -j"$(nproc)" >/dev/null

export QT_QPA_PLATFORM=offscreen
# Qt keeps its font caches until the end, which a leak check would take for leaks.
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1

run_target() {
  local target=$1 seconds=$2 log="$PWD/build-fuzz/logs/$1.log" rc=0
  mkdir -p "build-fuzz/corpus/$target" "build-fuzz/crashes/$target" build-fuzz/logs
  echo "fuzz_$target: $seconds s"
  "$PWD/build-fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$PWD/build-fuzz/crashes/$target/" \
    "$PWD/build-fuzz/corpus/$target" "$PWD/fuzz/corpus/$target" >"$log" 2>&1 || rc=$?
  grep -E "^stat::(number_of_executed_units|new_units_added)" "$log" || true
  if [ "$rc" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz_$target found a fault (exit $rc); the input is in build-fuzz/crashes/$target/" >&2
    return "$rc"
  fi
}

run_soak() {
  TELLURA_SOAK_QUESTIONS=${1:-2000} build-fuzz/soak
}

case "${1:---short}" in
--short)
  for t in "${targets[@]}"; do run_target "$t" 5; done
  run_soak 2000
  ;;
soak) run_soak "${2:-2000}" ;;
*)
  [[ " ${targets[*]} " == *" $1 "* ]] || { echo "unknown target: $1" >&2; exit 2; }
  run_target "$1" "${2:-60}"
  ;;
esac
