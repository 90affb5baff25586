#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them; each prints its figures beside its budget.
# (The sources live in bench/; arguments go to Google Benchmark, e.g. --benchmark_filter=Store.)
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
zorvel_install_deps
jobs=$(nproc 2>/dev/null || echo 2)
build=build-bench
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVEL_TESTS=OFF -DZORVEL_BENCH=ON >/dev/null
fi
cmake --build "$build" -j "$jobs" --target zorvel_bench
exec "$build/bench/zorvel_bench" "$@"
