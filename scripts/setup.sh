#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need, if
# any is missing: apt-get as root, through sudo otherwise.
set -euo pipefail

packages=(
    cmake g++ make
    pkgconf
    qt6-base-dev libgl-dev qt6-webengine-dev qt6-svg-dev libxcb1-dev
    fonts-ipafont-gothic fonts-noto-cjk
    xvfb xauth
    clang libclang-rt-14-dev
    dpkg-dev desktop-file-utils appstream
    dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [[ $(id -u) -eq 0 ]]; then
        sudo=()
    else
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
