#!/usr/bin/env bash
# Runs a11y_roundtrip.py against PROGRAM on an Xvfb of its own, in a D-Bus
# session with the accessibility bus: run_a11y.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    dbus-run-session -- bash -c '
        launcher=$(ls /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher 2>/dev/null | head -1)
        "$launcher" --launch-immediately &
        sleep 1
        /usr/bin/python3 "$0" "$1"
        status=$?
        kill %1 2>/dev/null || true
        exit $status' "$here/a11y_roundtrip.py" "$program"
