#!/usr/bin/env bash
# Runs a11y_roundtrip.py against PROGRAM on an Xvfb of its own, in a D-Bus
# session with the accessibility bus: run_a11y.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1

# The X server picks a free display itself and names it (-displayfd), so
# that tests running beside this one, each with a server of its own, never
# take the same number.
scratch=$(mktemp -d)
xvfb=
cleanup() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" &
xvfb=$!
for _ in $(seq 100); do
    [[ -s $scratch/display ]] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
display=$(tr -d '[:space:]' <"$scratch/display")
[[ -n $display ]] || { echo "Xvfb named no display" >&2; exit 1; }
export DISPLAY=:$display

dbus-run-session -- bash -c '
    launcher=$(ls /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher 2>/dev/null | head -1)
    "$launcher" --launch-immediately &
    sleep 1
    /usr/bin/python3 "$0" "$1"
    status=$?
    kill %1 2>/dev/null || true
    exit $status' "$here/a11y_roundtrip.py" "$program"
