#!/usr/bin/env bash
# Coverage-guided fuzzing with clang's libFuzzer (ASan + UBSan) of the scene loader, the script
# reader and the remote settings body.
# Usage: tools/fuzz.sh [--fresh] [scene|script|remote ...] [SECONDS]
#   No target named: all three. SECONDS: the run of each target (default 60).
#   --fresh  start from the checked-in corpus alone and keep nothing of a clean run (what ./test does);
#            otherwise build-fuzz/corpus-TARGET keeps what every run found and the next run goes on from it.
# The targets run side by side, ZORVEL_JOBS at a time (default: one a core). An input that crashes one,
# trips a sanitizer, leaks, hangs or runs it out of memory fails the run: its file is printed, to be
# copied into tests/fuzz/corpus/TARGET/ so that ./test runs it from then on (the g++ replay and the
# start of every libFuzzer run).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
# llvm-14 brings the symbolizer that gives a report its function names and lines.
zorvel_install_deps clang-14 libclang-rt-14-dev llvm-14

fresh=0
targets=()
seconds=60
for arg in "$@"; do
    case "$arg" in
    --fresh) fresh=1 ;;
    scene | script | remote) targets+=("$arg") ;;
    *[!0-9]* | "")
        echo "usage: tools/fuzz.sh [--fresh] [scene|script|remote ...] [SECONDS]" >&2
        exit 2
        ;;
    *) seconds=$arg ;;
    esac
done
[ ${#targets[@]} -gt 0 ] || targets=(scene script remote)
jobs=${ZORVEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
build=build-fuzz

# -O1 keeps the instrumented code quick to build and quick enough to run; -g1 gives reports their
# lines.
if [ ! -f "$build/build.ninja" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DZORVEL_FUZZ=ON -DZORVEL_TESTS=OFF -DZORVEL_BENCH=OFF \
        >/dev/null
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/libfuzz_}"

# A clean run's scratch files go with it; a failed one keeps them beside the inputs that failed.
run=$(mktemp -d "$build/run.XXXXXX")
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ZORVEL_ASSETS="$PWD/assets" ZORVEL_NO_OPENER=1
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer

fuzz_one() {
    local target=$1 out="$run/$1"
    local corpus="$out/corpus"
    [ "$fresh" = 1 ] || corpus="$build/corpus-$target"
    mkdir -p "$out" "$corpus"
    # New inputs go to the first directory only; the checked-in corpus is read, never written.
    # An input taking 15 s where the others take a millisecond is a hang, not a slow machine.
    local rc=0
    # A fresh run (./test's) starts from a fixed seed, so every run walks the same inputs first and a
    # run fails only where the code has changed; by hand each run takes a new one.
    local seed=()
    [ "$fresh" = 1 ] && seed=(-seed="${ZORVEL_FUZZ_SEED:-1}")
    # The loader and the reader also start from a few large structural inputs (long names times
    # depth, times components, times references), which a corpus of small files never grows into,
    # and may grow inputs to 1 MB to reach them.
    local extra=() max_len=()
    if [ "$target" = scene ] || [ "$target" = script ]; then
        python3 tests/fuzz/large_seeds.py "$target" "$out/large"
        extra=("$out/large")
        max_len=(-max_len=1048576)
    fi
    "$build/tests/fuzz/libfuzz_$target" "${seed[@]}" "${max_len[@]}" -max_total_time="$seconds" -timeout=15 \
        -rss_limit_mb=2048 -print_funcs=0 -print_final_stats=1 -artifact_prefix="$out/" "$corpus" \
        "tests/fuzz/corpus/$target" "${extra[@]}" >"$out/log" 2>&1 || rc=$?
    echo "$rc" >"$out/rc"
}

echo "fuzz: ${targets[*]}, ${seconds} s each, $jobs at a time (logs in $run)"
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    fuzz_one "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
    out="$run/$target"
    rc=$(cat "$out/rc" 2>/dev/null || echo "?")
    stats=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$out/log" | tail -1 | sed -E 's/^#([0-9]+)[[:space:]]+DONE[[:space:]]+/\1 inputs, /' || true)
    if [ "$rc" = 0 ]; then
        echo "fuzz/$target: ok (${stats:-no statistics})"
        continue
    fi
    failed=1
    echo "fuzz/$target: FAILED (exit $rc); the end of $out/log, without the progress lines:"
    grep -v -E '^#[0-9]+[[:space:]]' "$out/log" | tail -n 50 | sed 's/^/  /' || true
    input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$out/log" | tail -1)
    if [ -n "$input" ]; then
        echo "fuzz/$target: the input is $input"
        echo "  run it again:  ZORVEL_ASSETS=assets $build/tests/fuzz/libfuzz_$target $input"
        echo "  keep it as a regression case, which ./test then runs every time:"
        echo "    cp $input tests/fuzz/corpus/$target/"
    fi
done
if [ "$failed" = 0 ]; then
    rm -rf "$run"
else
    echo "fuzz: failed; the scratch files stay in $run"
fi
exit "$failed"
