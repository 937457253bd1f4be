#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Walks the real program through its five windows on a private X server with
# a window manager, at a given Qt scale factor, with an example whose line
# meets the cone twice: apex (0;0;0), centre of the base (0;0;1), angle 90,
# line (1;0;0)-(1;0;1). Each window must carry the program's icon and have a
# client area of exactly its designed size times the scale factor. With a
# third argument it also saves a picture of each window there (ImageMagick),
# as for the README:
#
#   bash tests/windows_xvfb.sh build/default/cone-droite 1 docs
#
# The program is driven from the keyboard along its tab order, so the same
# steps work at any scale.
# usage: tests/windows_xvfb.sh path/to/cone-droite SCALE [PICTURE_DIR]
set -euo pipefail
if [[ $# -lt 2 || $# -gt 3 ]]; then
    sed -n 's/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
here=$(dirname "$0")
program=$1
scale=$2
pictures=${3:-}
if [[ -n $pictures ]]; then
    # The pictures are taken with ImageMagick's import.
    bash "$here/../tools/deps.sh" pictures
fi
source "$here/../tools/requires.sh"
requires Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils xprop:x11-utils
[[ -z $pictures ]] || requires import:imagemagick identify:imagemagick

source "$here/../tools/xvfb.sh"
work=$xvfb_work

fail() {
    echo "windows_xvfb: $*" >&2
    exit 1
}

# Large enough for the biggest window at the scale asked for.
xvfb_start $((1280 * scale))x$((1024 * scale))
xvfb_openbox

xvfb_program "$program" "$scale"

# The window as it looks on the screen, frame included, once it has painted
# and two looks in a row agree; with a third argument, once it no longer
# looks as in that earlier picture.
looks_final() {
    local window=$1 earlier=${2:-}
    import -window "$window" -frame "$work/look1.ppm" || return 1
    sleep 0.2
    import -window "$window" -frame "$work/look2.ppm" || return 1
    cmp -s "$work/look1.ppm" "$work/look2.ppm" || return 1
    # A window not yet painted is one colour.
    [[ $(identify -format '%k' "$work/look2.ppm") -gt 1 ]] || return 1
    [[ -z $earlier ]] || ! cmp -s "$work/look2.ppm" "$earlier"
}

picture() {
    local window=$1 file=$2 earlier=${3:-}
    xvfb_until looks_final "$window" "$earlier" || fail "window $window did not settle for its picture"
    mkdir -p "$(dirname "$file")"
    import -window "$window" -frame -strip -define png:exclude-chunks=date,time "$file"
}

# Finds the shown window whose title matches $2 and checks it; leaves its id
# in $window. $1: the window's name; $3: its designed client size, WxH; $4,
# for its picture, an earlier look of it that the picture must differ from.
check_window() {
    local name=$1 title=$2 size=$3
    window=$(xvfb_window "$title") || exit 1
    # The program makes each window it shows the active one: the keys that
    # follow go to it.
    xvfb_active "$window"

    local expected=$((${size%x*} * scale))x$((${size#*x} * scale)) actual
    actual=$(xwininfo -id "$window" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }')
    [[ $actual == "$expected" ]] || fail "$name is $actual pixels at scale $scale, not $expected"

    # Qt hands the window manager the icon once for each of its sizes, 32 and
    # 64 pixels, picking the image that suits the scale (64 pixels for both at
    # scale 2); without the icon there is no image at all.
    local icons
    icons=$(xprop -id "$window" _NET_WM_ICON)
    [[ $icons == *'Icon (64 x 64)'* ]] \
        || fail "$name does not carry the program's icon: $(grep -v '^[[:space:]]' <<<"$icons")"

    if [[ -n $pictures ]]; then
        picture "$window" "$pictures/${name,,}.png" "${4:-}"
    fi
    echo "windows_xvfb: $name is $actual pixels at scale $scale and carries the icon"
}

check_window Form1 '^Form1$' 457x530
form1=$window
[[ -z $pictures ]] || import -window "$form1" -frame "$work/form1-empty.ppm"
xdotool windowactivate --sync "$form1"
keys Tab                            # from "EQUATION DU CONE" to "INFOS"
for value in 0 0 0  0 0 1  90  1 0 0  1 0 1; do
    keys Tab                        # to the next box, the apex's X first
    xdotool type --delay 30 "$value"
done
if [[ -n $pictures ]]; then
    check_window Form1 '^Form1$' 457x530 "$work/form1-empty.ppm"   # again, for the picture of the filled entries
fi

keys Tab Tab Tab space              # "X", "QUITTER", then "EQUATION DU CONE"
check_window Form2 '^Form2$' 568x593

keys $(printf 'Tab %.0s' $(seq 17)) space   # past the sixteen boxes and "NOUVEAUX CALCULS"
check_window Form3 '^ ?$' 439x339   # the intersection window has no title
form3=$window

xdotool windowactivate --sync "$form1"
keys Tab space                      # from "EQUATION DU CONE", still focused, to "INFOS"
check_window Form4 '^Form4$' 470x136

# The 3D view and verification, from the intersection window's last button:
# its focus is still on the first box.
xdotool windowactivate --sync "$form3"
keys $(printf 'Tab %.0s' $(seq 8)) space
check_window Form5 '^VUE 3D ET VERIFICATION$' 900x560
form5=$window

if [[ -n $pictures ]]; then
    # The same cone and a line parallel to a generator, through (1;0;0) and
    # (2;0;1): the open view follows the new equation.
    import -window "$form5" -frame "$work/form5-before.ppm"
    xdotool windowactivate --sync "$form1"
    keys $(printf 'Tab %.0s' $(seq 11)) ctrl+a   # from "INFOS" to the second point's X
    xdotool type --delay 30 2
    keys $(printf 'Tab %.0s' $(seq 5)) space      # round to "EQUATION DU CONE"
    xvfb_active "$(xvfb_window '^Form2$')"
    xdotool windowactivate --sync "$form5"
    picture "$form5" "$pictures/form5-parallel.png" "$work/form5-before.ppm"
    echo "windows_xvfb: the 3D view follows a new cone equation"
fi
