#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The practice window lies wholly on a 1024 × 768 screen, frame included, at
# the Qt scale factor given: opened by Ctrl+Shift+E in the input window, then
# closed and opened again by « ENTRAINEMENT » in the info window (« INFOS »).
# The keyboard alone drives the real program, with a window manager.
#
# usage: tests/practice_screen_xvfb.sh path/to/cone-droite SCALE
set -euo pipefail
if [[ $# -ne 2 ]]; then
    sed -n 's/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
program=$1
scale=$2
source "$(dirname "$0")/../tools/requires.sh"
requires Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils xprop:x11-utils
source "$(dirname "$0")/../tools/xvfb.sh"

fail() {
    echo "practice_screen_xvfb: $*" >&2
    exit 1
}

# Fails unless the window, its frame included, lies on the screen; says
# where it lies.
on_screen() {
    local x y width height left right top bottom
    read -r x y width height < <(xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }')
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
    local outer="$((x - left)),$((y - top)) to $((x + width + right)),$((y + height + bottom))"
    if ((x - left < 0 || y - top < 0 || x + width + right > 1024 || y + height + bottom > 768)); then
        fail "opened from $2, the practice window spans $outer: off the 1024 × 768 screen at scale $scale"
    fi
    echo "practice_screen_xvfb: opened from $2, the practice window spans $outer at scale $scale"
}

xvfb_start 1024x768
xvfb_openbox
xvfb_program "$program" "$scale"

form1=$(xvfb_window '^Form1$')
xvfb_active "$form1"
keys ctrl+shift+e
practice=$(xvfb_window '^ENTRAINEMENT$')
xvfb_active "$practice"
xvfb_settled "$practice"
on_screen "$practice" "Ctrl+Shift+E"

# Closed by the window manager's key, then opened from the info window.
keys alt+F4
xvfb_closed '^ENTRAINEMENT$'
xdotool windowactivate --sync "$form1"
keys Tab space                      # from "EQUATION DU CONE" to "INFOS"
form4=$(xvfb_window '^Form4$')
xvfb_active "$form4"
keys shift+Tab space                # back from the help text to "ENTRAINEMENT"
practice=$(xvfb_window '^ENTRAINEMENT$')
xvfb_active "$practice"
xvfb_settled "$practice"
on_screen "$practice" "INFOS"
