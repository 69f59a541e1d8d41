#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need, if
# any is missing: apt-get as root, through sudo otherwise.
set -euo pipefail

packages=(
    cmake g++ make python3
    pkgconf
    qt6-base-dev libgl-dev qt6-webengine-dev qt6-svg-dev libxcb1-dev qt6-translations-l10n
    fonts-ipafont-gothic fonts-noto-cjk
    locales
    xvfb xauth libxcb-xtest0-dev
    weston xwayland qt6-wayland
    clang libclang-rt-14-dev clang-format-14
    dpkg-dev desktop-file-utils appstream poppler-utils strace
    dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0
    emscripten nodejs chromium firefox-esr fonttools python3-fonttools python3-brotli librsvg2-bin
    webkit2gtk-driver gir1.2-webkit2-4.1 python3-gi
)

# Seconds to wait for another installation that holds the package lock
# (an unattended upgrade, a software centre) before giving up.
lock_wait=${BUNSHO_LOCK_WAIT:-1800}

# A package is there once dpkg has it installed, even while its triggers
# wait to run or its configuration is unfinished: installing it again
# would change nothing.
is_installed() {
    local status
    status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) || return 1
    [[ $status =~ ^[a-z]+\ ok\ (installed|triggers-pending|triggers-awaited|half-configured)$ ]]
}

if [[ $(id -u) -eq 0 ]]; then
    sudo=()
else
    sudo=(sudo)
fi

# apt-get, waiting while another installation holds the lock of dpkg or
# of the package lists. apt waits for dpkg's front-end lock by itself
# (DPkg::Lock::Timeout); "update" does not, so a lock it reports is waited
# out here.
apt_get() {
    local errors waited=0
    errors=$(mktemp)
    while true; do
        if "${sudo[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" 2>"$errors"; then
            cat "$errors" >&2
            rm -f "$errors"
            return 0
        fi
        if grep -qE 'Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock' \
            "$errors" && ((waited < lock_wait)); then
            ((waited > 0)) || echo "Waiting for another installation to finish (the package lock is held)"
            sleep 5
            waited=$((waited + 5))
            continue
        fi
        cat "$errors" >&2
        rm -f "$errors"
        return 1
    done
}

missing=()
for package in "${packages[@]}"; do
    is_installed "$package" || missing+=("$package")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm comes with some builds of Node.js (NodeSource's) and in a package of
# its own with Debian's.
if ! command -v npm >/dev/null; then
    echo "Installing: npm"
    apt_get install -y -qq --no-install-recommends npm
fi

# The web edition's tools and browser tests (puppeteer-core, which drives
# the system's Chromium and downloads no browser), at the versions the lock
# file pins, again whenever the lock file changes.
cd "$(dirname "$0")/.."
if [[ ! -f node_modules/.package-lock.json || package-lock.json -nt node_modules/.package-lock.json ]]; then
    echo "Installing the web tools (npm ci)"
    PUPPETEER_SKIP_DOWNLOAD=1 PUPPETEER_SKIP_CHROME_DOWNLOAD=1 PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 \
        npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
fi

# The program's users run the Japanese locale; the tests run under it as
# well as under C.UTF-8.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
    echo "Generating the ja_JP.UTF-8 locale"
    "${sudo[@]}" localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
