#!/usr/bin/env bash
# Builds the benchmarks and runs their smallest sizes once, so that they keep working; the
# figures themselves are read by hand, not judged here.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZTK_BUILD_BENCH=ON -DZTK_BUILD_TESTS=OFF \
  -DZTK_BUILD_EXAMPLES=OFF >/dev/null
cmake --build build-bench -j"$jobs" --target bench_load bench_write bench_crafted bench_read
build-bench/bench/bench_write --benchmark_filter='/1000$' --benchmark_min_time=0.01
build-bench/bench/bench_load --benchmark_filter='/10000$' --benchmark_min_time=0.01
build-bench/bench/bench_crafted --benchmark_filter='/1000/'
build-bench/bench/bench_read --benchmark_filter='/10000/' --benchmark_min_time=0.01
