#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A class's OpenDocument sheets: one guided sujet per pupil with its figures
# and QR code, and the answer key of every version, as .odt documents;
# reports the time and peak memory of each, as /usr/bin/time measures the
# program, for VERSIONS and for TIMES as many (the document waits in
# temporary files and is zipped as it is written: the peak memory stays the
# same). With
# CLASS_ODT_PRINT=1 and soffice on the PATH, prints the first class to PDF
# with LibreOffice headless and reports that time and the pages.
# Usage: class_odt.sh PROGRAM [VERSIONS] [EXERCISES] [TIMES]
#   35 versions of 6 exercises by default: a class handed its test; TIMES
#   10 by default, 1 for the class alone.
set -euo pipefail

program=$1
versions=${2:-35}
exercises=${3:-6}
times=${4:-10}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {
    local name=$1 count=$2
    shift 2
    /usr/bin/time -v -o "$work/$name.time" "$program" --generer "$exercises" --graine 2026 --guide --figures \
        --versions "$count" --format odt --sortie "$work/$name.odt" "$@"
    awk -v name="$name" -v size="$(stat -c %s "$work/$name.odt")" -F': ' '
        /User time/ { user = $2 }
        /System time/ { sys = $2 }
        /Elapsed \(wall clock\)/ { split($2, t, ":"); wall = (length(t) == 3) ? t[1] * 3600 + t[2] * 60 + t[3] : t[1] * 60 + t[2] }
        /Maximum resident set size/ { rss = $2 }
        END { printf "%s: %.2f s wall, %.2f s CPU, peak memory %.1f MiB, %.1f MiB written\n", name, wall, user + sys, rss / 1024, size / 1048576 }
    ' "$work/$name.time"
}

echo "$versions versions of $exercises guided exercises, with figures"
measure sujets "$versions" --sujet --qr
measure corrige "$versions" --corrige
if [[ $times -gt 1 ]]; then
    echo "$((versions * times)) versions"
    measure sujets-x$times "$((versions * times))" --sujet --qr
    measure corrige-x$times "$((versions * times))" --corrige
fi
if [[ ${CLASS_ODT_PRINT:-0} == 1 ]] && command -v soffice > /dev/null; then
    mkdir -p "$work/home"
    for name in sujets corrige; do
        start=$(date +%s.%N)
        HOME="$work/home" soffice --headless --convert-to pdf --outdir "$work" "$work/$name.odt" > /dev/null 2>&1 \
            || { echo "soffice failed on $name.odt" >&2; exit 1; }
        end=$(date +%s.%N)
        pages=$(pdfinfo "$work/$name.pdf" 2> /dev/null | awk '/^Pages:/ { print $2 }')
        awk -v name="$name" -v s="$start" -v e="$end" -v pages="${pages:-?}" \
            'BEGIN { printf "soffice %s.odt to PDF: %.1f s, %s pages\n", name, e - s, pages }'
    done
fi
