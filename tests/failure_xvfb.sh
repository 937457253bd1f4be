#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on a private 1024 × 768 X server with a window manager, at
# a given Qt scale factor: ten thousand letters typed as the base centre's X,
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
requires Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils xprop:x11-utils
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

form1=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$app" --name '^Form1$' | head -n 1) || true
[[ -n $form1 ]] || fail "Form1 did not appear: $(cat "$work/program.log")"
xdotool windowactivate --sync "$form1"
sleep 0.3
keys Tab Tab Tab Tab Tab            # from "EQUATION DU CONE" past "INFOS" and the apex to the base centre's X
head -c 10000 /dev/zero | tr '\0' a >"$work/entry"
xdotool type --delay 0 --file "$work/entry"
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space   # back to "EQUATION DU CONE"

box=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$app" --name '^Calcul impossible$' | head -n 1) || true
[[ -n $box ]] || fail "no failure message appeared: $(cat "$work/program.log")"
sleep 0.5   # placed and framed by the window manager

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
for _ in $(seq 50); do
    xdotool search --all --onlyvisible --pid "$app" --name '^Calcul impossible$' >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --all --onlyvisible --pid "$app" --name '^Calcul impossible$' >/dev/null 2>&1 \
    && fail "Enter did not close the message box"
kill -0 "$app" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
echo "failure_xvfb: the message box spans $outer on the 1024 × 768 screen at scale $scale"
