#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each
# for a bounded time (FUZZ_SECONDS, 60 by default) from its seed corpus;
# a crash or a failed check stops with the input that found it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
cmake --preset fuzz >/dev/null
cmake --build build-fuzz --parallel "$(nproc)"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in reading numbertext grade keyboardtext; do
    corpus=build-fuzz/corpus/$target
    mkdir -p "$corpus"
    echo "fuzz_$target: ${seconds} s"
    build-fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix=build-fuzz/fuzz_$target- "$corpus" "fuzz/corpus/$target" 2>&1 \
        | grep -E '^(#[0-9]+.*DONE|Done|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==|SUMMARY|INFO: Seed)|cov:' | tail -6
    test "${PIPESTATUS[0]}" -eq 0
done
