#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real program on a private X server with a window manager: the
# input window must appear with its client area at 4, 29, and "QUITTER" must
# end the program with exit status 0.
#
# usage: tests/smoke_xvfb.sh path/to/cone-droite
set -uo pipefail
if [[ $# -ne 1 ]]; then
    sed -n 's/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
source "$(dirname "$0")/../tools/requires.sh"
requires Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils xprop:x11-utils
program=$1
source "$(dirname "$0")/../tools/xvfb.sh"
work=$xvfb_work
trap 'exit 2' INT TERM

fail() {
    echo "smoke_xvfb: $*" >&2
    exit 1
}

xvfb_start 1280x1024
xvfb_openbox

QT_QPA_PLATFORM=xcb LANG=fr_FR.UTF-8 "$program" >"$work/program.log" 2>&1 &
app=$!
xvfb_keep "$app"

window=$(xvfb_window '^Form1$') || exit 1
# The window manager may still be placing the frame around the window.
xvfb_settled "$window"
xwininfo -id "$window" >"$work/geometry"
x=$(sed -n 's/.*Absolute upper-left X: *//p' "$work/geometry")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' "$work/geometry")
[[ "$x,$y" == "4,29" ]] || fail "Form1's client area is at $x,$y, not 4,29"

# QUITTER: 81 × 33 pixels at 360, 480 in the client area.
xdotool mousemove --window "$window" 400 496 click 1

program_ended() {
    ! kill -0 "$app"
}
xvfb_until program_ended || fail "QUITTER did not end the program"
wait "$app"
status=$?
[[ $status -eq 0 ]] || fail "the program ended with status $status: $(cat "$work/program.log")"
echo "smoke_xvfb: Form1 at 4,29; QUITTER ended the program with status 0"
