#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each over a copy of its seed corpus for
# ZTK_FUZZ_SECONDS (60) seconds. A target fuzz_NAME takes its seeds from fuzz/corpus_NAME/ when
# that exists, else from fuzz/corpus/ (the reader's). A crash, a leak or a hang (an input taking
# over 10 s) fails; the input that caused it is kept in build-fuzz/artifacts/ (add it to the
# target's corpus once fixed).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 4)
seconds=${ZTK_FUZZ_SECONDS:-60}

if ! command -v clang++ >/dev/null; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang
fi

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZTK_BUILD_FUZZERS=ON -DZTK_BUILD_TESTS=OFF -DZTK_BUILD_EXAMPLES=OFF >/dev/null
targets=()
for src in fuzz/fuzz_*.cpp; do targets+=(--target "$(basename "$src" .cpp)"); done
cmake --build build-fuzz -j"$jobs" "${targets[@]}"

mkdir -p build-fuzz/artifacts
status=0
for fuzzer in build-fuzz/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  seeds=fuzz/corpus_${name#fuzz_}
  [ -d "$seeds" ] || seeds=fuzz/corpus
  cp "$seeds"/* "$work/" 2>/dev/null || true
  echo "-- $name for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
      -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$name-" "$work" 2>"build-fuzz/$name.log"; then
    tail -n 60 "build-fuzz/$name.log"
    echo "$name: finding kept in build-fuzz/artifacts/"
    status=1
  else
    grep -E 'stat::number_of_executed_units|Done' "build-fuzz/$name.log" | tail -n 2 || true
  fi
  rm -rf "$work"
done
exit $status
