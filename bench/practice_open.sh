#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts a private X server (Xvfb, no window manager, as the start-up
# benchmark does) and times the practice window's openings on it.
#
# usage: bench/practice_open.sh path/to/practice_open [ROUNDS]
set -euo pipefail
if [[ $# -lt 1 || $# -gt 2 ]]; then
    sed -n 's/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
source "$(dirname "$0")/../tools/requires.sh"
requires Xvfb:xvfb
program=$1
rounds=${2:-11}
source "$(dirname "$0")/../tools/xvfb.sh"

xvfb_start 1280x1024
env -u LC_ALL -u LC_NUMERIC QT_QPA_PLATFORM=xcb LANG=fr_FR.UTF-8 "$program" "$rounds"
