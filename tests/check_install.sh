#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a scratch DESTDIR under /usr, as a distribution
# package would, and checks what lands there: the expected files, the launcher
# and metainfo pointing at files that were really installed, and the verdicts
# of the desktop's own validators.
#
# It installs through the build's staging install script (build/default/staging,
# made by cmake/staging_install.cmake), which lists what it installed there and
# leaves the build folder's install_manifest.txt to the user's own install.
#
# usage: tests/check_install.sh STAGING_DIR APPLICATION_ID
set -euo pipefail
if [[ $# -ne 2 ]]; then
    sed -n 's/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
source "$(dirname "$0")/../tools/requires.sh"
requires desktop-file-validate:desktop-file-utils appstreamcli:appstream

staging=$1
id=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR=$stage cmake --install "$staging" --prefix /usr >/dev/null
usr=$stage/usr
desktop=$usr/share/applications/$id.desktop
icon=$usr/share/icons/hicolor/scalable/apps/$id.svg
metainfo=$usr/share/metainfo/$id.metainfo.xml
guide=$usr/share/doc/cone-droite/mode-d-emploi.md

status=0
fail() { echo "FAIL: $*"; status=1; }

[[ -x $usr/bin/cone-droite ]] || fail "no executable /usr/bin/cone-droite"
for f in "$desktop" "$icon" "$metainfo" "$guide"; do
    [[ -f $f ]] || fail "not installed: ${f#"$stage"}"
done
[[ $status -eq 0 ]] || exit 1

# Each validator alone passes a launcher whose program or icon is missing.
grep -qx 'Exec=cone-droite' "$desktop" || fail "the launcher does not start cone-droite"
grep -qx "Icon=$id" "$desktop" || fail "the launcher does not name the icon $id"
grep -q '<svg' "$icon" || fail "the icon is not an SVG file"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo id is not $id"

# desktop-file-validate fails only on errors; its warnings and hints are
# faults here too: a hint says, for one, that a launcher with two main
# categories shows twice in some menus.
out=$(desktop-file-validate "$desktop" 2>&1) && [[ -z $out ]] || fail "desktop-file-validate: $out"
echo "desktop-file-validate: ${out:-passed}"

# appstreamcli fails on errors and warnings; infos and pedantic remarks pass.
# validate-tree adds what validate alone cannot see: whether the launcher
# that the metainfo names was installed beside it.
for check in validate validate-tree; do
    target=$metainfo
    [[ $check == validate-tree ]] && target=$stage
    out=$(appstreamcli "$check" --no-net "$target" 2>&1) || fail "appstreamcli $check found faults"
    echo "appstreamcli $check: $out"
done

exit $status
