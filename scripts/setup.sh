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
    clang libclang-rt-14-dev clang-format-14
    dpkg-dev desktop-file-utils appstream poppler-utils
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

# The program's users run the Japanese locale; the tests run under it as
# well as under C.UTF-8.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
    echo "Generating the ja_JP.UTF-8 locale"
    if [[ $(id -u) -eq 0 ]]; then
        localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
    else
        sudo localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
    fi
fi
