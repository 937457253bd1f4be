#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under /usr, as a distribution
# package would, and checks cone-droite-calc there: the program runs from its
# installed place, and its man page is where man looks and renders cleanly.
# Usage: check_calc_install.sh BUILD_DIR
set -euo pipefail

build_dir=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR=$stage cmake --install "$build_dir" --prefix /usr >/dev/null
program=$stage/usr/bin/cone-droite-calc
manpage=$stage/usr/share/man/man1/cone-droite-calc.1

status=0
fail() { echo "FAIL: $*"; status=1; }

[[ -x $program ]] || fail "no executable /usr/bin/cone-droite-calc"
[[ -f $manpage ]] || fail "no man page /usr/share/man/man1/cone-droite-calc.1"
[[ $status -eq 0 ]] || exit 1

out=$(echo '0;0;0 0;0;1 90 1;0;0 1;0;1' | "$program" --locale fr_FR --format csv | tail -n 1)
[[ $out == '-0,500000000000001;-0,500000000000001;0,499999999999999;0;0;0;0;0;0;0;0;0;0;0;0;1;1;0;1;1;0;-1' ]] \
    || fail "the installed program computes: $out"

# man prints groff's warnings (a bad request, a line that does not fit) on
# standard error.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manpage" 2>&1 >/dev/null) || fail "man cannot render the page"
[[ -z $warnings ]] || fail "man page warnings: $warnings"
page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$manpage" 2>/dev/null)
for section in NOM SYNOPSIS DESCRIPTION OPTIONS "CODE DE SORTIE" "SUMMARY (ENGLISH)"; do
    grep -q "^$section" <<<"$page" || fail "the man page has no section $section"
done
for option in --format --locale --exact --verifier --help --version; do
    grep -q -- "$option" <<<"$page" || fail "the man page does not tell of $option"
done
echo "installed: /usr/bin/cone-droite-calc, /usr/share/man/man1/cone-droite-calc.1"
exit $status
