#!/usr/bin/env bash
# Coverage-guided fuzzing with clang's libFuzzer (ASan + UBSan) of the scene loader, the script
# reader and the remote settings body. Usage: tools/fuzz.sh [scene|script|remote] [SECONDS]
# A crash file it writes goes into tests/fuzz/corpus/<target>/ as a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-scene}
seconds=${2:-60}
build=build-fuzz
if [ ! -f "$build/build.ninja" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZORVEL_TESTS=ON -DZORVEL_BENCH=OFF -DZORVEL_FUZZ=ON \
        -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
fi
cmake --build "$build" --target "libfuzz_$target"
mkdir -p "$build/corpus-$target"
"$build/tests/fuzz/libfuzz_$target" -max_total_time="$seconds" "$build/corpus-$target" "tests/fuzz/corpus/$target"
