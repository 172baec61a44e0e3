#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for a bounded time, starting
# from the kept seed corpus. Fails on any finding; the finding is left in
# build-fuzz/findings/ to be fixed and then kept under fuzz/corpus/.
#
#   fuzz/run.sh [seconds per fuzzer, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"

cmake -S . -B build-fuzz -DTABLECHECK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-fuzz -j >/dev/null

mkdir -p build-fuzz/findings
status=0
for fuzzer in parse_int parse_values check token; do
  corpus="build-fuzz/corpus-$fuzzer"
  mkdir -p "$corpus"
  dict="fuzz/${fuzzer/parse_/}.dict"
  [ -e "$dict" ] || dict=fuzz/check.dict
  echo "== ${fuzzer}_fuzzer, ${seconds} s"
  if ! "build-fuzz/${fuzzer}_fuzzer" -max_total_time="$seconds" -max_len=4096 -dict="$dict" \
      -artifact_prefix="build-fuzz/findings/${fuzzer}-" -print_final_stats=1 \
      "$corpus" $( [ -d "fuzz/corpus/$fuzzer" ] && echo "fuzz/corpus/$fuzzer" ) 2>"build-fuzz/${fuzzer}.log"; then
    status=1
    tail -n 30 "build-fuzz/${fuzzer}.log"
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/${fuzzer}.log" || true
done
exit $status
