#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from the build tree, as the README tells users
# to, and checks it: its name, its control fields (Depends computed from the
# linked libraries, and naming the font the windows are laid out for), its
# files against those the install rules install under /usr, the programs
# stripped, and lintian's verdict: any error or warning fails, and every note
# it gives must be explained in docs/packaging.md, which must explain no
# other. CPack and the install compared with the package both go through the
# build's staging install script (build/default/staging), so the build
# folder's install_manifest.txt stays the user's own.
#
# The package is made a second time as from a Makefiles build: it must hold
# the same files (CPack installs the same way whichever generator built the
# tree).
#
# usage: tests/check_deb.sh BUILD_DIR CPACK PACKAGING_MD
set -euo pipefail
if [[ $# -ne 3 ]]; then
    sed -n 's/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
source "$(dirname "$0")/../tools/requires.sh"
requires dpkg-shlibdeps:dpkg-dev lintian:lintian

build_dir=$(cd "$1" && pwd)
cpack=$2
packaging_md=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
fail() { echo "FAIL: $*"; status=1; }

"$cpack" -G DEB -B "$work/package" --config "$build_dir/CPackConfig.cmake" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; echo "FAIL: cpack could not build the package"; exit 1; }
# As cpack does in a build folder made by "Unix Makefiles", where it used to
# build a "preinstall" target first.
"$cpack" -G DEB -B "$work/package-makefiles" --config "$build_dir/CPackConfig.cmake" \
    -D "CPACK_CMAKE_GENERATOR=Unix Makefiles" >"$work/cpack-makefiles.log" 2>&1 \
    || { cat "$work/cpack-makefiles.log"; echo "FAIL: cpack could not build the package as from a Makefiles build"; exit 1; }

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
for library in libc6 libqt6widgets6 libmpfr6 libgmp10; do
    [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
done
# The windows' Arial is Liberation Sans, of the same metrics, once either
# package is there; without one, captions are cut. Their other texts are in
# the default font, DejaVu Sans, which nothing else brings beside Liberation.
[[ $depends == "fonts-liberation | fonts-liberation2, fonts-dejavu-core, "* ]] \
    || fail "Depends does not start with the fonts: $depends"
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
    usr/share/doc/cone-droite/changelog.gz usr/share/doc/cone-droite/examples/calc-example.txt; do
    [[ -f $work/unpacked/$f ]] || fail "not in the package: /$f"
done
# The changelog's latest entry is this version.
changelog_version=$(zcat "$work/unpacked/usr/share/doc/cone-droite/changelog.gz" | sed -n '1s/^cone-droite (\(.*\)).*/\1/p')
[[ $changelog_version == "$version" ]] || fail "the changelog's latest entry is ${changelog_version:-unreadable}, not $version"
echo "files: $(wc -l <"$work/packaged"), the same as the install's"

# The same package as from a Makefiles build.
makefiles_deb=$work/package-makefiles/${deb##*/}
if [[ -f $makefiles_deb ]]; then
    diff -u --label Ninja --label "Unix Makefiles" <(dpkg-deb -c "$deb" | awk '{ print $1, $3, $6 }') \
        <(dpkg-deb -c "$makefiles_deb" | awk '{ print $1, $3, $6 }') \
        || fail "the package made as from a Makefiles build holds other files"
else
    fail "no package ${deb##*/} made as from a Makefiles build"
fi

# The programs carry no debug information nor symbol table.
for program in "$work"/unpacked/usr/bin/*; do
    [[ $(head -c 4 "$program") == $'\x7fELF' ]] || continue
    sections=$(readelf -S -W "$program")
    if grep -qE '\.debug_|\.symtab' <<<"$sections"; then
        fail "${program#"$work/unpacked"} is not stripped"
    fi
done

# lintian: errors and warnings fail. Every note must be explained in
# docs/packaging.md's table, one row per tag, and every tag there must still
# be given, so that the page says what lintian says today.
lintian --pedantic --display-info "$deb" >"$work/lintian.log" 2>&1 || true
grep -v 'running with root privileges' "$work/lintian.log" || true
if grep -q '^[EW]: ' "$work/lintian.log"; then
    fail "lintian reports errors or warnings"
fi
sed -n 's/^[IPX]: [^ ]*: \([^ ]*\).*/\1/p' "$work/lintian.log" | sort -u >"$work/tags-given"
sed -n 's/^| [IPX] | `\([^`]*\)`.*/\1/p' "$packaging_md" | sort -u >"$work/tags-explained"
[[ -s $work/tags-explained ]] || fail "$packaging_md explains no lintian tag"
if diff -u --label "explained in ${packaging_md##*/}" --label "given by lintian" "$work/tags-explained" \
    "$work/tags-given"; then
    echo "lintian: notes as ${packaging_md##*/} explains them: $(paste -s -d ' ' "$work/tags-given")"
else
    fail "lintian's notes and those ${packaging_md##*/} explains differ"
fi
echo "lintian: $(grep -c '^E: ' "$work/lintian.log") errors, $(grep -c '^W: ' "$work/lintian.log") warnings"

exit $status
