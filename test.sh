#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
# The sources as .clang-format says; names any file that is not.
scripts/format.sh --check
# The program, and the web edition (the core in WebAssembly and the
# page) into build/web.
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
# The same suite once more under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer.
scripts/sanitize.sh
# A bounded fuzzing run of the number rules and of Grade (a minute a target).
scripts/fuzz.sh
