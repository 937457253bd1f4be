#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on a private 1024 × 768 X server with a window manager, at
# a given Qt scale factor: ten thousand letters pasted as the base centre's X,
# then "EQUATION DU CONE". The "Calcul impossible" box must lie wholly on the
# screen, frame included, and with it its OK button; Enter must close it and
# give the keyboard back to the entry.
#
# usage: tests/failure_xvfb.sh path/to/cone-droite SCALE
set -euo pipefail
if [[ $# -ne 2 ]]; then
    sed -n 's/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
source "$(dirname "$0")/../tools/requires.sh"
requires Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils xprop:x11-utils xclip:xclip
program=$1
scale=$2
source "$(dirname "$0")/../tools/xvfb.sh"
work=$xvfb_work

fail() {
    echo "failure_xvfb: $*" >&2
    exit 1
}

xvfb_start 1024x768
xvfb_openbox

xvfb_program "$program" "$scale"

form1=$(xvfb_window '^Form1$') || exit 1
xdotool windowactivate --sync "$form1"
keys Tab Tab Tab Tab Tab            # from "EQUATION DU CONE" past "INFOS" and the apex to the base centre's X
# Pasted, as a user would put in so long a text: typed one key at a time, it
# would take the program longer than the test should wait.
head -c 10000 /dev/zero | tr '\0' a >"$work/entry"
xvfb_paste "$work/entry"
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space   # back to "EQUATION DU CONE"

box=$(xvfb_window '^Calcul impossible$') || exit 1
xvfb_settled "$box"

read -r x y width height < <(xwininfo -id "$box" | awk '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }')
# left, right, top, bottom
read -r left right top bottom < <(xprop -id "$box" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
outer="$((x - left)),$((y - top)) to $((x + width + right)),$((y + height + bottom))"
if ((x - left < 0 || y - top < 0 || x + width + right > 1024 || y + height + bottom > 768)); then
    fail "the message box, frame included, spans $outer: off the 1024 × 768 screen at scale $scale"
fi
# The box is far smaller than ten thousand letters would make it.
((width < 1024 && height < 768)) || fail "the message box is $width × $height pixels"

keys Return
xvfb_closed '^Calcul impossible$'
kill -0 "$app" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
echo "failure_xvfb: the message box spans $outer on the 1024 × 768 screen at scale $scale"
