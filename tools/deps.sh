#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian 12 packages that building Cône & Droite and making its
# Debian package need, and those of each set named, where they are missing.
# Uses sudo when not root; a minimal system may have no sudo: run it as root
# there.
#
# usage: tools/deps.sh [test] [pictures] [designer]
#   test      what the whole test suite runs (tools/test.sh), the sanitizer
#             build and the fuzz targets
#   pictures  what taking the README's pictures of the real program needs
#             (tests/windows_xvfb.sh with a folder; ImageMagick's import)
#   designer  Qt Designer, to edit the windows' forms (screens/*.ui)
set -euo pipefail

# fonts-liberation: the windows are laid out to Arial's metrics, which it
# gives; fonts-dejavu-core: their other texts are in the default font, DejaVu
# Sans; dpkg-dev: cpack computes the Debian package's Depends with its
# dpkg-shlibdeps, and refuses to make the package without it; libqrencode-dev:
# cone-droite-calc draws the QR codes of its sujets with libqrencode;
# zlib1g-dev: it zips its OpenDocument sheets with zlib; libzip-dev: the tests
# and the fuzz target read them back with libzip.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libmpfr-dev libgmp-dev fonts-liberation
          fonts-dejavu-core libbenchmark-dev dpkg-dev libqrencode-dev zlib1g-dev libzip-dev)
# The real program on a private X server with a window manager, driven from
# the keyboard and measured with the X tools.
x_server=(xvfb openbox xdotool x11-utils xauth xclip)
for set in "$@"; do
    case $set in
        test)
            packages+=("${x_server[@]}" desktop-file-utils appstream)
            # The screen reader's road into the real program: a private session
            # bus, the accessibility bus and its registry, and the AT-SPI client
            # library.
            packages+=(dbus dbus-daemon at-spi2-core python3-pyatspi)
            # The distribution's own checks of the Debian package.
            packages+=(lintian)
            # The sanitizer suite and the fuzz targets are built with clang; its
            # runtimes (ASan, UBSan, libFuzzer) come in libclang-rt-14-dev.
            packages+=(clang libclang-rt-14-dev)
            # cone-droite-calc's LaTeX sheets are compiled and read back as
            # text, its memory measured, its manual pages rendered.
            packages+=(texlive-latex-base texlive-latex-recommended poppler-utils time man-db)
            # Its figures are TikZ pictures.
            packages+=(texlive-pictures)
            # The QR code of a sujet is read back from its rendered page.
            packages+=(zbar-tools)
            # Its OpenDocument sheets are opened and printed to PDF by
            # LibreOffice Writer headless, formulas by its Math module, and
            # read back with poppler-utils (above).
            packages+=(libreoffice-writer-nogui libreoffice-math-nogui)
            # A class's paper QCM goes through auto-multiple-choice (with the
            # TeX packages and fonts it pulls, about 1.4 GB); the pupils' pens
            # are Python's standard library over pdftoppm's grey pages.
            packages+=(auto-multiple-choice python3)
            # The mark sheet of --notes is opened by LibreOffice Calc headless.
            packages+=(libreoffice-calc-nogui)
            ;;
        # The pictures of the docs; rsvg-convert draws the class chart.
        pictures) packages+=("${x_server[@]}" imagemagick librsvg2-bin) ;;
        designer) packages+=(designer-qt6) ;;
        *)
            sed -n 's/^# usage: /usage: /p; /^#   /s/^# //p' "$0" >&2
            exit 2
            ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        echo "tools/deps.sh: these Debian packages are missing and there is no sudo here: run it as root" >&2
        exit 1
    fi
    sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
