#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The practice window in the real program, on a private X server with a
# window manager, with the keyboard alone: `cone-droite --entrainement` opens
# it by itself; « DEVOIR » opens the input window, where the README's example
# is typed; Ctrl+Shift+E there brings back the practice window, and « DEVOIR »
# again makes it the exercise; the answers are typed, the number of points
# chosen in its list with Enter (which must not check them), Enter checks
# them, and the verdict, copied as a user copies it (Ctrl+A, Ctrl+C) where
# the keyboard stays, must say that each is right, each with its mark. A
# wrong equation then gets its mistake named, and a picture of the window
# must show the marks ✓ and ✗ in their green and red. « NOUVEL EXERCICE »
# then puts the homework into the history, in the user's data folder. With a
# second argument
# it also saves that picture, as for the README:
#
#   bash tests/practice_xvfb.sh build/default/cone-droite docs
#
# usage: tests/practice_xvfb.sh path/to/cone-droite [PICTURE_DIR]
set -euo pipefail
if [[ $# -lt 1 || $# -gt 2 ]]; then
    sed -n 's/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
here=$(dirname "$0")
program=$1
pictures=${2:-}
if [[ -n $pictures ]]; then
    bash "$here/../tools/deps.sh" pictures
fi
source "$here/../tools/requires.sh"
requires Xvfb:xvfb openbox:openbox xdotool:xdotool xclip:xclip import:imagemagick
source "$here/../tools/xvfb.sh"
work=$xvfb_work

fail() {
    echo "practice_xvfb: $*" >&2
    exit 1
}

# The verdict copied from its box is $1 (a regular expression over the whole
# text, read as one line).
verdict_is() {
    keys ctrl+a ctrl+c
    xclip -o -selection clipboard 2>/dev/null | tr '\n' '|' >"$work/verdict"
    grep -Eq "$1" "$work/verdict"
}

xvfb_start 1280x1024
xvfb_openbox
# The history goes to a data folder of the test's own.
export XDG_DATA_HOME=$work/data
env -u LC_ALL -u LC_NUMERIC QT_QPA_PLATFORM=xcb LANG=fr_FR.UTF-8 "$program" --entrainement \
    >"$work/program.log" 2>&1 &
app=$!
xvfb_keep "$app"

practice=$(xvfb_window '^ENTRAINEMENT$')
xvfb_active "$practice"
xvfb_settled "$practice"
# Alone: no other window of the program is shown.
[[ $(xdotool search --all --onlyvisible --pid "$app" --name '' | wc -l) -eq 1 ]] \
    || fail "--entrainement shows more than the practice window"

# From the equation, Tab through the answers and the buttons to « DEVOIR »:
# the input window opens, empty, for the homework's data.
keys $(printf 'Tab %.0s' $(seq 10)) space
form1=$(xvfb_window '^Form1$')
xvfb_active "$form1"
keys Tab                            # from "EQUATION DU CONE" to "INFOS"
for value in 0 0 0  0 0 1  90  1 0 0  1 0 1; do
    keys Tab
    xdotool type --delay 30 "$value"
done

# Back to the practice window by Ctrl+Shift+E from the entry box, where the
# keyboard is still on « DEVOIR ».
keys ctrl+shift+e
xvfb_active "$practice"
keys space
# The exercise is the homework: the keyboard is back in the equation. A
# picture of the window before any verdict, to compare with.
sleep 0.5
import -window "$practice" -frame -strip "$work/before.png"
xdotool type --delay 20 'x^2+y^2-z^2=0'
# The number of points, 2, chosen in the open list with Enter, which then
# closes the list; Enter again on the closed list keeps the choice and
# checks nothing.
keys Tab alt+Down
sleep 0.3
keys Down Down Down Return
sleep 0.3
keys Return Tab
xdotool type --delay 20 '(1;0;-1)'
keys Tab
xdotool type --delay 20 '(1 ; 0 ; 1)'
keys Return
# Right: the keyboard stays on the verdict; Enter there draws no exercise.
keys Return
xvfb_until verdict_is '^✓ Équation : juste\.\|✓ Nombre de points : juste\.\|✓ Point 1 : juste\.\|✓ Point 2 : juste\.\|✓ Tout est juste\.$' \
    || fail "the verdict of the right answers reads: $(cat "$work/verdict")"
echo "practice_xvfb: the homework's right answers are judged right: $(cat "$work/verdict")"

# A total angle taken for the half angle: z² = 0 (cos² 90° = 0).
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab   # from the verdict back to the equation
keys ctrl+a
xdotool type --delay 20 'z^2=0'
keys Return
keys Tab Tab Tab Tab Tab Tab Tab  # to the verdict
xvfb_until verdict_is "^✗ Équation : faux\. Vous avez pris l'angle total pour le demi-angle : α = 45°, pas 90°\." \
    || fail "the verdict of z² = 0 reads: $(cat "$work/verdict")"
echo "practice_xvfb: z² = 0 is named: $(cut -d'|' -f1 "$work/verdict")"

# The marks in their colours: ✓ green, ✗ red. Their strokes are thin and
# smoothed into the white, so a pixel counts when it is near the colour;
# the picture before the verdict shows how many such pixels the window has
# without it (the figure's own colours).
keys ctrl+Home
sleep 0.5
import -window "$practice" -frame -strip "$work/marks.png"
near() {
    convert "$1" -alpha off -fuzz 22% -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info:
}
green=$(($(near "$work/marks.png" '#008000') - $(near "$work/before.png" '#008000')))
red=$(($(near "$work/marks.png" '#C00000') - $(near "$work/before.png" '#C00000')))
((green > 20 && red > 20)) || fail "the verdict adds $green pixels of ✓'s green and $red of ✗'s red"
echo "practice_xvfb: the verdict's marks are painted, $green pixels green and $red red"

if [[ -n $pictures ]]; then
    # Two hints shown under the verdict.
    keys shift+Tab shift+Tab space space
    sleep 0.5
    mkdir -p "$pictures"
    import -window "$practice" -frame -strip -define png:exclude-chunks=date,time "$pictures/form6.png"
    echo "practice_xvfb: the picture is $pictures/form6.png"
    keys Tab Tab                    # from « INDICE » to the verdict
fi

# « NOUVEL EXERCICE », two stops after the verdict, ends the homework: the
# history in the user's data folder holds it, right at the first try.
keys Tab Tab Return
history=$XDG_DATA_HOME/cone-droite/historique-entrainement.json
history_holds_it() {
    grep -q '"exercice": "S(0 ; 0 ; 0), T(0 ; 0 ; 1), 90°, A(1 ; 0 ; 0), B(1 ; 0 ; 1)"' "$history" \
        && grep -q '"resultat": "premier-coup"' "$history"
}
xvfb_until history_holds_it || fail "the history reads: $(cat "$history" 2>/dev/null)"
echo "practice_xvfb: the history holds the homework, right at the first try"
