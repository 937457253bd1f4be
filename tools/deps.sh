#!/usr/bin/env bash
# Installs the Debian 12 packages that building (and, with "test", testing)
# Cône & Droite needs, where they are missing. Uses sudo when not root.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libmpfr-dev libgmp-dev fonts-liberation
          libbenchmark-dev)
if [[ ${1:-} == test ]]; then
    packages+=(xvfb openbox xdotool x11-utils xauth desktop-file-utils appstream)
    # The screen reader's road into the real program: a private session bus,
    # the accessibility bus and its registry, and the AT-SPI client library.
    packages+=(dbus dbus-daemon at-spi2-core python3-pyatspi)
    # The Debian package: cpack's dependency computation (dpkg-shlibdeps) and
    # the distribution's own checks of the package.
    packages+=(dpkg-dev lintian)
    # The sanitizer suite and the fuzz targets are built with clang; its
    # runtimes (ASan, UBSan, libFuzzer) come in libclang-rt-14-dev.
    packages+=(clang libclang-rt-14-dev)
    # cone-droite-calc's LaTeX sheets are compiled and read back as text.
    packages+=(texlive-latex-base texlive-latex-recommended poppler-utils time man-db)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
