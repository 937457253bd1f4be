#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes COUNT exercises with cone-droite-calc --generer (the usual mix, or the
# options given after COUNT) and reports the speed and peak memory that
# /usr/bin/time measures, the output thrown away.
# Usage: generate.sh PROGRAM COUNT [OPTIONS...]
set -euo pipefail

program=$1
count=$2
shift 2

report=$(mktemp)
trap 'rm -f "$report"' EXIT
/usr/bin/time -v -o "$report" "$program" --locale fr_FR --generer "$count" --graine 1 "$@" > /dev/null

awk -v n="$count" -F': ' '
    /User time/ { user = $2 }
    /System time/ { sys = $2 }
    /Maximum resident set size/ { rss = $2 }
    /Exit status/ { status = $2 }
    END {
        cpu = user + sys
        printf "%d exercises: %.2f s CPU (user %.2f, system %.2f)\n", n, cpu, user, sys
        if (cpu > 0) printf "%.0f exercises per CPU second\n", n / cpu
        printf "peak memory %.1f MiB, exit status %s\n", rss / 1024, status
    }' "$report"
