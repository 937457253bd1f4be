#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from the build tree, as the README tells users
# to, and checks it: its name, its control fields (Depends computed from the
# linked libraries), its files against those the install rules install under
# /usr, the programs stripped, and lintian's verdict, where any error fails.
# CPack and the install compared with the package both go through the build's
# staging install script (build/default/staging), so the build folder's
# install_manifest.txt stays the user's own.
#
# usage: tests/check_deb.sh BUILD_DIR CPACK
set -euo pipefail
if [[ $# -ne 2 ]]; then
    sed -n 's/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
source "$(dirname "$0")/../tools/requires.sh"
requires dpkg-shlibdeps:dpkg-dev lintian:lintian

build_dir=$(cd "$1" && pwd)
cpack=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
fail() { echo "FAIL: $*"; status=1; }

"$cpack" -G DEB -B "$work/package" --config "$build_dir/CPackConfig.cmake" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; echo "FAIL: cpack could not build the package"; exit 1; }

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")
deb=$work/package/cone-droite_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { ls "$work/package"; echo "FAIL: no package named ${deb##*/}"; exit 1; }
echo "package: ${deb##*/}"

# The control fields.
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == cone-droite ]] || fail "Package is $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version is $(field Version), not $version"
[[ $(field Section) == math ]] || fail "Section is $(field Section), not math"
# Computed by dpkg-shlibdeps, so it names the libraries the program links;
# a hand-written or empty line would not.
depends=$(field Depends)
for library in libc6 libqt6widgets6 libmpfr6; do
    [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
done
description=$(field Description)
grep -q 'calculator' <<<"$description" && grep -q 'calculatrice' <<<"$description" \
    || fail "the description is not in English and French"
echo "Depends: $depends"

# The files: exactly those the install rules put under /usr.
dpkg-deb -x "$deb" "$work/unpacked"
DESTDIR=$work/stage cmake --install "$build_dir/staging" --prefix /usr >/dev/null
(cd "$work/unpacked" && find . ! -type d | sort) >"$work/packaged"
(cd "$work/stage" && find . ! -type d | sort) >"$work/installed"
diff -u --label installed --label packaged "$work/installed" "$work/packaged" || fail "the package's files differ from the install's"
[[ -s $work/packaged ]] || fail "the package is empty"
for f in usr/bin/cone-droite usr/share/man/man1/cone-droite.1.gz usr/share/doc/cone-droite/copyright \
    usr/share/doc/cone-droite/changelog.gz; do
    [[ -f $work/unpacked/$f ]] || fail "not in the package: /$f"
done
# The changelog's latest entry is this version.
changelog_version=$(zcat "$work/unpacked/usr/share/doc/cone-droite/changelog.gz" | sed -n '1s/^cone-droite (\(.*\)).*/\1/p')
[[ $changelog_version == "$version" ]] || fail "the changelog's latest entry is ${changelog_version:-unreadable}, not $version"
echo "files: $(wc -l <"$work/packaged"), the same as the install's"

# The programs carry no debug information nor symbol table.
for program in "$work"/unpacked/usr/bin/*; do
    [[ $(head -c 4 "$program") == $'\x7fELF' ]] || continue
    sections=$(readelf -S -W "$program")
    if grep -qE '\.debug_|\.symtab' <<<"$sections"; then
        fail "${program#"$work/unpacked"} is not stripped"
    fi
done

# lintian: errors fail; the warnings and notes left are listed, with the
# reason for each, in docs/packaging.md.
lintian --pedantic --display-info "$deb" >"$work/lintian.log" 2>&1 || true
grep -v 'running with root privileges' "$work/lintian.log" || true
if grep -q '^E: ' "$work/lintian.log"; then
    fail "lintian reports errors"
fi
echo "lintian: $(grep -c '^E: ' "$work/lintian.log") errors, $(grep -c '^W: ' "$work/lintian.log") warnings"

exit $status
