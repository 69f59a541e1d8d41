#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks its control data and
# desktop files, installs it into a scratch root and drives the installed
# program there: a worksheet from its command line, and a round through
# AT-SPI (which starts the browser program it finds in its library folder):
# package_test.sh BUILD_DIR
#
# The package holds the files the build made, as they are: it never builds.
# A plain `cpack` first builds the tree's every target (its preinstall
# step), which may link a program again while other tests run it; here the
# build's install rules put the built files into a staging folder
# (cmake --install, which builds nothing), and cpack packs that folder with
# the project's package settings (CPackConfig.cmake): the same files, the
# same control data.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

stage=$scratch/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" \
    -D CPACK_INSTALL_CMAKE_PROJECTS= -D "CPACK_INSTALLED_DIRECTORIES=$stage;/" >/dev/null
deb=$(ls "$scratch"/out/bunsho-mondai_*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
grep -q 'fonts-ipafont-gothic | fonts-noto-cjk' <<<"$depends"
grep -q 'qt6-translations-l10n' <<<"$depends" # Qt's own texts in Japanese
grep -q 'libqt6widgets6' <<<"$depends" # from the shared-library scan
grep -q 'libqt6printsupport6' <<<"$depends" # the print dialog

root=$scratch/root
dpkg-deb -x "$deb" "$root"
app=jp.bunshomondai.BunshoMondai
for file in usr/bin/bunsho-mondai usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/$app.svg usr/share/icons/hicolor/48x48/apps/$app.png; do
    test -f "$root/$file" || { echo "FAIL: $file missing"; exit 1; }
done
find "$root/usr/lib" -path '*/bunsho-mondai/bunsho-mondai-browser' -perm -u+x | grep -q . \
    || { echo "FAIL: the browser program is not installed"; exit 1; }
find "$root/usr/lib" -path '*/bunsho-mondai/bunsho-mondai-engine' -perm -u+x | grep -q . \
    || { echo "FAIL: the engine program is not installed beside the browser program"; exit 1; }
desktop-file-validate "$root/usr/share/applications/$app.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml"

# A worksheet from the installed program, with no display.
env -u DISPLAY "$root/usr/bin/bunsho-mondai" --print 2 --problems 6 --seed 5 --output "$scratch/sheet.pdf"
pages=$(pdfinfo "$scratch/sheet.pdf" | sed -n 's/^Pages: *//p')
[[ $pages == 3 ]] || { echo "FAIL: the installed program's worksheet has $pages pages, not 3"; exit 1; }
pdffonts "$scratch/sheet.pdf" | tail -n +3 | awk '$(NF-4) != "yes" { exit 1 }' \
    || { echo "FAIL: the worksheet's face is not embedded"; exit 1; }
echo "worksheet: $pages pages, face embedded"

"$here/run_a11y.sh" "$root/usr/bin/bunsho-mondai"
