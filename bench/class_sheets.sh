#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A class's sheets: one guided sujet per pupil with its barème and QR code,
# and the answer key of every version, with figures; reports the time and
# peak memory of each, as /usr/bin/time measures the program, then compiles
# both with pdflatex (when it is there) and reports that time and the pages.
# Usage: class_sheets.sh PROGRAM [VERSIONS] [EXERCISES]
#   35 versions of 6 exercises by default: a class handed its test.
set -euo pipefail

program=$1
versions=${2:-35}
exercises=${3:-6}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
making=(--generer "$exercises" --graine 2026 --guide --figures --versions "$versions")

measure() {
    local name=$1
    shift
    /usr/bin/time -v -o "$work/$name.time" "$program" "${making[@]}" "$@" > "$work/$name.tex"
    awk -v name="$name" -F': ' '
        /User time/ { user = $2 }
        /System time/ { sys = $2 }
        /Elapsed \(wall clock\)/ { split($2, t, ":"); wall = (length(t) == 3) ? t[1] * 3600 + t[2] * 60 + t[3] : t[1] * 60 + t[2] }
        /Maximum resident set size/ { rss = $2 }
        END { printf "%s: %.2f s wall, %.2f s CPU, peak memory %.1f MiB\n", name, wall, user + sys, rss / 1024 }
    ' "$work/$name.time"
}

echo "$versions versions of $exercises guided exercises, with figures"
measure sujets --sujet --qr
measure corrige --corrige
if command -v pdflatex > /dev/null; then
    for name in sujets corrige; do
        start=$(date +%s.%N)
        (cd "$work" && pdflatex -interaction=nonstopmode -halt-on-error "$name.tex" > /dev/null 2>&1) \
            || { echo "pdflatex failed on $name.tex" >&2; exit 1; }
        end=$(date +%s.%N)
        pages=$(pdfinfo "$work/$name.pdf" 2> /dev/null | awk '/^Pages:/ { print $2 }')
        awk -v name="$name" -v s="$start" -v e="$end" -v pages="${pages:-?}" \
            'BEGIN { printf "pdflatex %s.tex: %.1f s, %s pages\n", name, e - s, pages }'
    done
fi
