#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 bunsho-mondai developers
# SPDX-License-Identifier: GPL-3.0-or-later
# as_ordinary_user.sh NODE TEST_FILE
#
# Runs a browser test (node --test TEST_FILE) as a user who is not root, so
# that Chromium runs inside its sandbox, as it does on a teacher's or a
# pupil's machine. Run by root (as CI runs the suite) it runs the test as
# nobody, in a home of its own, and from a checkout that nobody may read
# it runs a copy of what the test needs; run by anybody else it runs the
# test as it is.
set -euo pipefail
node=$1
test_file=$2
if [[ $(id -u) -ne 0 ]]; then
    exec "$node" --test "$test_file"
fi

nobody=65534
as_nobody() {
    setpriv --reuid=$nobody --regid=$nobody --clear-groups -- "$@"
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
home=$scratch/home
mkdir "$home"
chown $nobody:$nobody "$home"

tree=$(cd "$(dirname "$0")/../../.." && pwd)
web=${BUNSHO_WEB_DIR:-$tree/build/web}
if ! as_nobody test -r "$test_file" -a -r "$web/index.html" \
    -a -r "$tree/node_modules/puppeteer-core/package.json"; then
    copy=$scratch/tree
    mkdir -p "$copy/tests/web" "$copy/tools" "$copy/build"
    cp -a "$tree/tests/web/browser" "$copy/tests/web/"
    cp -a "$tree/tools/web" "$copy/tools/"
    cp -a "$tree/node_modules" "$tree/package.json" "$copy/"
    cp -a "$web" "$copy/build/web"
    chmod -R a+rX "$copy"
    test_file=$copy/tests/web/browser/$(basename "$test_file")
    web=$copy/build/web
fi
[[ $(as_nobody id -u) == "$nobody" ]]

status=0
as_nobody env -u XDG_RUNTIME_DIR HOME="$home" TMPDIR="$home" USER=nobody LOGNAME=nobody \
    BUNSHO_WEB_DIR="$web" "$node" --test "$test_file" || status=$?
exit $status
