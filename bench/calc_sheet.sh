#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Streams generated cases through cone-droite-calc and reports its speed and
# peak memory, as /usr/bin/time measures the program alone (the generator's
# time is not counted).
# Usage: [CALC_OPTIONS=...] calc_sheet.sh PROGRAM LINES [FORMAT] [FILE]
#   With FILE, the cases are first written to FILE and read from it; without,
#   they come through a pipe, and LINES may exceed the disk's room.
#   CALC_OPTIONS are further options for the program: --solution, say.
set -euo pipefail

program=$1
lines=$2
format=${3:-csv}
file=${4:-}

# Deterministic cases in French notation: integers and decimal commas, a
# third of the lines meeting the cone in fewer than two points.
generate() {
    awk -v n="$lines" 'BEGIN {
        srand(1)
        for (i = 0; i < n; i++) {
            s = sprintf("%d;%d;%d", int(rand() * 20) - 10, int(rand() * 20) - 10, int(rand() * 20) - 10)
            t = sprintf("%d,%d;%d;%d", int(rand() * 20) - 10, int(rand() * 100), int(rand() * 20) - 10, int(rand() * 20) + 11)
            a = sprintf("%d,%d", int(rand() * 170) + 5, int(rand() * 10))
            p = sprintf("%d;%d,%d;%d", int(rand() * 40) - 20, int(rand() * 40) - 20, int(rand() * 100), int(rand() * 40) - 20)
            q = sprintf("%d;%d;%d,%d", int(rand() * 40) - 20, int(rand() * 40) - 20, int(rand() * 40) - 20, int(rand() * 100))
            print s "\t" t "\t" a "\t" p "\t" q
        }
    }'
}

report=$(mktemp)
trap 'rm -f "$report"' EXIT
if [[ -n $file ]]; then
    generate > "$file"
    /usr/bin/time -v -o "$report" "$program" --locale fr_FR --format "$format" ${CALC_OPTIONS:-} "$file" > /dev/null
else
    generate | /usr/bin/time -v -o "$report" "$program" --locale fr_FR --format "$format" ${CALC_OPTIONS:-} > /dev/null
fi

awk -v n="$lines" -F': ' '
    /User time/ { user = $2 }
    /System time/ { sys = $2 }
    /Elapsed \(wall clock\)/ { split($2, t, ":"); wall = (length(t) == 3) ? t[1] * 3600 + t[2] * 60 + t[3] : t[1] * 60 + t[2] }
    /Maximum resident set size/ { rss = $2 }
    /Exit status/ { status = $2 }
    END {
        cpu = user + sys
        printf "%d lines: %.2f s CPU (user %.2f, system %.2f), %.2f s wall\n", n, cpu, user, sys, wall
        if (cpu > 0) printf "%.0f cases per CPU second\n", n / cpu
        printf "peak memory %.1f MiB, exit status %s\n", rss / 1024, status
    }' "$report"
