#!/usr/bin/env bash
# Configures and builds into build/: the program, its tests, and the web
# edition in build/web/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build build --parallel "$(nproc)"
