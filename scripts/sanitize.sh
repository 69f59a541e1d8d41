#!/usr/bin/env bash
# The sanitizer pass: builds into build-sanitize/ with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer, and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset sanitize >/dev/null
cmake --build build-sanitize --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The soak run is long and measures memory, which the sanitizers hold
# back; the AT-SPI round and the package test drive the program as it is
# installed.
ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)" \
    --exclude-regex '^tst_(soak|a11y|package)$'
