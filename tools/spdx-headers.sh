#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Puts the copyright and licence lines (SPDX) at the top of every source,
# script, CMake file and Designer form, in the file's own comment syntax:
# after a script's "#!" line, after an XML declaration. The AppStream metainfo
# gets them too, under CC0-1.0 like the metadata it holds. A file that already
# names its licence is left as it is, so running this again only touches new
# files. Other files (pictures, the launcher, the texts) are left alone: the
# copyright file of the Debian package covers the whole tree.
#
# usage: tools/spdx-headers.sh [--check] [FILE...]
#   without FILE, every file that git tracks; with --check, changes nothing
#   and lists the files that lack the lines (exit status 1 if any does).
set -euo pipefail
cd "$(dirname "$0")/.."

copyright='SPDX-FileCopyrightText: 2026 Cône & Droite developers'

check=false
if [[ ${1:-} == --check ]]; then
    check=true
    shift
fi
if [[ $# -eq 0 ]]; then
    mapfile -t files < <(git ls-files)
else
    files=("$@")
fi

# The comment syntax of a file: c, hash or xml; nothing for a file to leave alone.
syntax() {
    case $1 in
        *.cpp | *.h) echo c ;;
        *.sh | *.py | *.cmake | CMakeLists.txt | */CMakeLists.txt) echo hash ;;
        *.ui | *.metainfo.xml) echo xml ;;
        *)
            # A script without an extension, such as .ci/run.
            [[ ${1##*/} != *.* && $(head -c 2 "$1" | tr -d '\0') == '#!' ]] && echo hash
            ;;
    esac
}

# The loop is one compound command, read whole before it runs: bash reads a
# script as it goes, and this one rewrites itself when it lacks the lines.
{
missing=0
for file in "${files[@]}"; do
    [[ -f $file ]] || continue
    kind=$(syntax "$file") || true
    [[ -n $kind ]] || continue
    head -n 5 "$file" | grep -q 'SPDX-License-Identifier:' && continue
    if $check; then
        echo "$file"
        missing=1
        continue
    fi

    licence='SPDX-License-Identifier: GPL-3.0-or-later'
    [[ $file == *.metainfo.xml ]] && licence='SPDX-License-Identifier: CC0-1.0'
    case $kind in
        c) header="// $copyright"$'\n'"// $licence"$'\n' ;;
        hash) header="# $copyright"$'\n'"# $licence"$'\n' ;;
        xml) header="<!-- $copyright -->"$'\n'"<!-- $licence -->" ;;
    esac

    # The lines go after a first line that must stay first ("#!", "<?xml"),
    # and, in code, stand apart from it by a blank line.
    new=$(mktemp)
    awk -v header="$header" '
        NR == 1 && (/^#!/ || /^<\?xml/) { print; print header; next }
        NR == 1 { print header }
        { print }
        END { if (NR == 0) print header }
    ' "$file" >"$new"
    # Written over the file, not moved onto it, so that it keeps its mode.
    cat "$new" >"$file"
    rm -f "$new"
    echo "$file"
done
$check && exit $missing
exit 0
}
