#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 bunsho-mondai developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# scripts/setup.sh against stand-ins for dpkg-query, apt-get, sudo, id and
# locale on PATH: which packages it counts as missing from the states dpkg
# reports, and how it meets a package lock held by another installation.
# Then the script as it is, on this machine, where everything is installed.
set -euo pipefail

setup=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The stand-ins. $scratch/status/<package> holds what dpkg-query reports
# (none: not known to dpkg); apt-get writes each call to $scratch/apt.log
# and fails with the lock message while $scratch/locked counts down.
make_stand_ins() {
    local bin=$scratch/bin
    rm -rf "$bin" "$scratch/status" "$scratch/apt.log" "$scratch/locked" "$scratch/apt-fails"
    mkdir -p "$bin" "$scratch/status"
    cat >"$bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
package=${!#}
[[ -f $SCRATCH/status/$package ]] || { echo "dpkg-query: no packages found matching $package" >&2; exit 1; }
printf '%s' "$(cat "$SCRATCH/status/$package")"
STUB
    cat >"$bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$SCRATCH/apt.log"
if [[ -f $SCRATCH/apt-fails ]]; then
    echo "E: Unable to locate package no-such-package" >&2
    exit 100
fi
if [[ -f $SCRATCH/locked ]]; then
    left=$(cat "$SCRATCH/locked")
    if ((left > 0)); then
        echo $((left - 1)) >"$SCRATCH/locked"
        echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
        echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
        exit 100
    fi
fi
exit 0
STUB
    cat >"$bin/sudo" <<'STUB'
#!/usr/bin/env bash
echo "sudo $*" >>"$SCRATCH/sudo.log"
exec "$@"
STUB
    printf '#!/bin/sh\necho 1000\n' >"$bin/id"
    printf '#!/bin/sh\necho C.utf8; echo ja_JP.utf8\n' >"$bin/locale"
    # Waits cost no time here.
    printf '#!/bin/sh\nexit 0\n' >"$bin/sleep"
    chmod +x "$bin"/*
    # Every package the script lists, installed.
    local package
    for package in $(listed_packages); do
        echo "install ok installed" >"$scratch/status/$package"
    done
}

# The packages the script names, read from its own list.
listed_packages() {
    sed -n '/^packages=(/,/^)/p' "$setup" | sed '1d;$d' | tr -s ' \t' '\n' | sed '/^$/d'
}

run_setup() {
    SCRATCH=$scratch PATH="$scratch/bin:$PATH" BUNSHO_LOCK_WAIT=${LOCK_WAIT:-60} \
        bash "$setup" >"$scratch/out" 2>&1
}

first=$(listed_packages | head -n 1)
second=$(listed_packages | sed -n 2p)
[[ -n $first && -n $second ]] || { echo "FAIL: no package list in $setup" >&2; exit 1; }

# 1. States in which dpkg holds a package installed count as installed.
for state in "install ok installed" "install ok triggers-pending" "install ok triggers-awaited" \
    "install ok half-configured" "hold ok installed"; do
    make_stand_ins
    echo "$state" >"$scratch/status/$first"
    if ! run_setup; then
        fail "'$state': setup failed: $(cat "$scratch/out")"
    elif [[ -e $scratch/apt.log ]]; then
        fail "'$state': counted as missing; apt-get ran: $(cat "$scratch/apt.log")"
    fi
done

# 2. States in which it is not there are installed, that package alone.
for state in "" "deinstall ok config-files" "install ok not-installed" "install ok unpacked"; do
    make_stand_ins
    if [[ -n $state ]]; then
        echo "$state" >"$scratch/status/$first"
    else
        rm "$scratch/status/$first"
    fi
    if ! run_setup; then
        fail "'${state:-unknown}': setup failed: $(cat "$scratch/out")"
    elif ! grep -qE "(^| )install .* $first\$" "$scratch/apt.log" 2>/dev/null; then
        fail "'${state:-unknown}': $first not installed: $(cat "$scratch/apt.log" 2>/dev/null)"
    elif grep -q " $second\$\| $second " "$scratch/apt.log"; then
        fail "'${state:-unknown}': $second installed again"
    fi
done

# 3. A lock held by another installation is waited out: update is tried
# again until the lock is free, then the install runs; apt also waits on
# dpkg's own lock.
make_stand_ins
rm "$scratch/status/$first"
echo 3 >"$scratch/locked"
if ! run_setup; then
    fail "held lock: setup failed instead of waiting: $(cat "$scratch/out")"
else
    [[ $(grep -c '^-o DPkg::Lock::Timeout=[0-9]* update' "$scratch/apt.log") -eq 4 ]] ||
        fail "held lock: update not tried four times: $(cat "$scratch/apt.log")"
    grep -q "^-o DPkg::Lock::Timeout=[0-9]* install .* $first\$" "$scratch/apt.log" ||
        fail "held lock: no install after the wait: $(cat "$scratch/apt.log")"
    grep -q 'Waiting for another installation' "$scratch/out" ||
        fail "held lock: the wait was not told: $(cat "$scratch/out")"
    grep -q '^sudo env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get' "$scratch/sudo.log" ||
        fail "held lock: apt-get not run through sudo for a user: $(cat "$scratch/sudo.log")"
fi

# 4. A lock held longer than the wait: setup fails and shows apt's words.
make_stand_ins
rm "$scratch/status/$first"
echo 1000 >"$scratch/locked"
if LOCK_WAIT=20 run_setup; then
    fail "lock never freed: setup reported success"
else
    grep -q 'Could not get lock' "$scratch/out" || fail "lock never freed: apt's error not shown"
    [[ $(grep -c 'update' "$scratch/apt.log") -eq 5 ]] ||
        fail "lock never freed: not given up after the wait: $(grep -c update "$scratch/apt.log") tries"
fi

# 5. Any other failure of apt is not waited on.
make_stand_ins
rm "$scratch/status/$first"
touch "$scratch/apt-fails"
if run_setup; then
    fail "apt failure: setup reported success"
else
    [[ $(wc -l <"$scratch/apt.log") -eq 1 ]] || fail "apt failure: tried again"
    grep -q 'Unable to locate package' "$scratch/out" || fail "apt failure: apt's error not shown"
fi

# 6. The script as it is, with the real dpkg: on a machine that has been
# set up, nothing is missing and nothing is installed.
if ! bash "$setup" >"$scratch/out" 2>&1; then
    fail "real run: $(cat "$scratch/out")"
elif grep -q 'Installing' "$scratch/out"; then
    fail "real run: counted packages as missing: $(cat "$scratch/out")"
fi

if ((failures)); then
    echo "$failures failures" >&2
    exit 1
fi
echo "setup: all cases passed"
