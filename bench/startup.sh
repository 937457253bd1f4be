#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts a private X server (Xvfb, no window manager) and runs the start-up
# benchmark on it: startup_runner, startup_program and startup_floor from the
# folder given.
#
# usage: bench/startup.sh <folder of the bench executables> [repetitions]
set -euo pipefail
if [[ $# -lt 1 || $# -gt 2 ]]; then
    sed -n 's/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
source "$(dirname "$0")/../tools/requires.sh"
requires Xvfb:xvfb
bin=$1
repetitions=${2:-40}
source "$(dirname "$0")/../tools/xvfb.sh"

xvfb_start 1280x1024
unset QT_QPA_PLATFORM
"$bin/startup_runner" "$bin/startup_program" "$bin/startup_floor" "$repetitions"
