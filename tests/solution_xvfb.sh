#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The worked solution in the real program, on a private X server with a
# window manager: the README's example typed in the input window, « VUE 3D ET
# VERIFICATION » opened from the intersection window, Ctrl+Tab to « SOLUTION
# DETAILLEE », and the tab's text copied as a user copies it (Ctrl+A, Ctrl+C)
# must be the solution that cone-droite-calc writes for the same entries.
# Ctrl+Shift+Tab must bring back the verification. With a third argument it
# also saves a picture of the window on that tab there, as for the README:
#
#   bash tests/solution_xvfb.sh build/default/cone-droite build/default/calc/cone-droite-calc docs
#
# usage: tests/solution_xvfb.sh path/to/cone-droite path/to/cone-droite-calc [PICTURE_DIR]
set -euo pipefail
if [[ $# -lt 2 || $# -gt 3 ]]; then
    sed -n 's/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
here=$(dirname "$0")
program=$1
calc=$2
pictures=${3:-}
if [[ -n $pictures ]]; then
    bash "$here/../tools/deps.sh" pictures
fi
source "$here/../tools/requires.sh"
requires Xvfb:xvfb openbox:openbox xdotool:xdotool xclip:xclip
source "$here/../tools/xvfb.sh"
work=$xvfb_work

fail() {
    echo "solution_xvfb: $*" >&2
    exit 1
}

# Waits up to $1 tenths of a second for the command that follows to succeed.
within() {
    local tries=$1
    shift
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [[ $tries -gt 0 ]] || return 1
        sleep 0.1
    done
}

# The window of the program whose title matches $1, once it is shown.
shown() {
    within 150 sh -c "xdotool search --all --onlyvisible --pid $app --name '$1' >'$work/window' && test -s '$work/window'" \
        || fail "no window « $1 »: $(cat "$work/program.log")"
    head -n 1 "$work/window"
}

# What a copy puts on the clipboard, once it is the same twice in a row,
# less what only the window's tab says: how its equation meets the equation
# window's.
clipboard_is() {
    xclip -o -selection clipboard 2>/dev/null \
        | sed -e "/^   C'est, terme à terme, l'équation que montre la fenêtre/d" \
              -e "s/Sous forme symétrique, comme l'écrit la fenêtre de l'équation :/Sous forme symétrique :/" \
        >"$work/clipboard" && cmp -s "$work/clipboard" "$1"
}

# The solution the companion writes on paper for the README's example,
# without its heading.
echo '0;0;0 0;0;1 90 1;0;0 1;0;1' | LANG=fr_FR.UTF-8 "$calc" --locale fr_FR --solution \
    | sed -n '/^SOLUTION DETAILLEE$/,$p' | sed '1d' | head -c -1 >"$work/expected"
[[ -s $work/expected ]] || fail "cone-droite-calc wrote no solution"

xvfb_start 1280x1024
xvfb_openbox
xvfb_program "$program" 1

form1=$(shown '^Form1$')
xdotool windowactivate --sync "$form1"
keys Tab                            # from "EQUATION DU CONE" to "INFOS"
for value in 0 0 0  0 0 1  90  1 0 0  1 0 1; do
    keys Tab
    xdotool type --delay 30 "$value"
done
keys Tab Tab Tab space              # "X", "QUITTER", then "EQUATION DU CONE"
shown '^Form2$' >/dev/null
keys $(printf 'Tab %.0s' $(seq 17)) space   # "INTERSECTION CONE DROITE"
form3=$(shown '^ ?$')
xdotool windowactivate --sync "$form3"
keys $(printf 'Tab %.0s' $(seq 8)) space    # "VUE 3D ET VERIFICATION"
form5=$(shown '^VUE 3D ET VERIFICATION$')
xdotool windowactivate --sync "$form5"
sleep 0.5   # its first paint

# The verification first, with the focus on its text.
keys ctrl+a ctrl+c
within 100 sh -c "xclip -o -selection clipboard 2>/dev/null | grep -q '^Deux points d.intersection\\.\$'" \
    || fail "the first tab's text is not the verification: $(xclip -o -selection clipboard 2>&1 | head -n 3)"

# Ctrl+Tab: the solution, its text ready to copy.
keys ctrl+Tab
sleep 0.3
keys ctrl+a ctrl+c
within 100 clipboard_is "$work/expected" \
    || fail "the solution tab reads otherwise: $(diff "$work/expected" "$work/clipboard" | head -n 10)"
echo "solution_xvfb: Ctrl+Tab shows the worked solution, the same as cone-droite-calc --solution writes"

if [[ -n $pictures ]]; then
    keys Escape ctrl+Home           # unselected, the top of the page
    sleep 0.3
    mkdir -p "$pictures"
    import -window "$form5" -frame -strip -define png:exclude-chunks=date,time "$pictures/form5-solution.png"
    echo "solution_xvfb: the picture is $pictures/form5-solution.png"
fi

# Ctrl+Shift+Tab: back to the verification.
keys ctrl+shift+Tab
sleep 0.3
keys ctrl+a ctrl+c
within 100 sh -c "xclip -o -selection clipboard 2>/dev/null | grep -q '^Deux points d.intersection\\.\$'" \
    || fail "Ctrl+Shift+Tab did not bring back the verification"
echo "solution_xvfb: Ctrl+Shift+Tab brings back the verification"
