#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a scratch DESTDIR under /usr, as a distribution
# package would, and checks cone-droite-calc there: the program runs from its
# installed place, and its man pages, English and French, are where man looks
# and render cleanly.
# Usage: check_calc_install.sh STAGING_DIR (build/default/staging, whose
# install script leaves the build folder's install_manifest.txt alone)
set -euo pipefail

if [[ $# -ne 1 ]]; then
    echo "usage: check_calc_install.sh STAGING_DIR" >&2
    exit 2
fi
staging=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR=$stage cmake --install "$staging" --prefix /usr >/dev/null
program=$stage/usr/bin/cone-droite-calc
english=$stage/usr/share/man/man1/cone-droite-calc.1.gz
french=$stage/usr/share/man/fr/man1/cone-droite-calc.1.gz

status=0
fail() { echo "FAIL: $*"; status=1; }

[[ -x $program ]] || fail "no executable /usr/bin/cone-droite-calc"
for page in "$english" "$french"; do
    [[ -f $page ]] || fail "no man page ${page#"$stage"}"
done
[[ $status -eq 0 ]] || exit 1

out=$(echo '0;0;0 0;0;1 90 1;0;0 1;0;1' | "$program" --locale fr_FR --format csv | tail -n 1)
[[ $out == '-0,500000000000001;-0,500000000000001;0,499999999999999;0;0;0;0;0;0;0;0;0;0;0;0;1;1;0;1;1;0;-1' ]] \
    || fail "the installed program computes: $out"

# man prints groff's warnings (a bad request, a line that does not fit) on
# standard error.
check_page() {
    local page=$1
    shift
    local warnings text
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man cannot render ${page#"$stage"}"
    [[ -z $warnings ]] || fail "${page#"$stage"}: $warnings"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
    for section in "$@"; do
        grep -q "^$section" <<<"$text" || fail "${page#"$stage"} has no section $section"
    done
    for option in --format --locale --exact --verifier --sujet --corrige --figures --generer --graine --type \
        --niveau --help --version EquationExacte NappeI1; do
        grep -q -- "$option" <<<"$text" || fail "${page#"$stage"} does not tell of $option"
    done
}
check_page "$english" NAME SYNOPSIS DESCRIPTION OPTIONS DIAGNOSTICS "EXIT STATUS"
check_page "$french" NOM SYNOPSIS DESCRIPTION OPTIONS ERREURS "CODE DE SORTIE"
echo "installed: /usr/bin/cone-droite-calc and its manual page, in English and French"
exit $status
