#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on a private X server under two fontconfig set-ups of the
# test's own, each with the system's rules but only some of its fonts: with
# DejaVu alone, as on a fresh Debian without fonts-liberation, Arial falls
# back to DejaVu Sans, wider, and the program must say so in one line on
# standard error that names the package to install, then go on and show its
# input window; with Liberation too, Arial is Liberation Sans, of the same
# metrics, and the program must say nothing about fonts.
#
# The set-ups and their font caches are kept in FONTCONFIG_DIR (in the build
# tree), so that only the first run builds the caches. The user's own fonts
# and settings stay out.
#
# usage: tests/fonts_xvfb.sh path/to/cone-droite FONTCONFIG_DIR
set -euo pipefail
if [[ $# -ne 2 ]]; then
    sed -n 's/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
source "$(dirname "$0")/../tools/requires.sh"
requires Xvfb:xvfb xdotool:xdotool
dejavu=/usr/share/fonts/truetype/dejavu
[[ -f $dejavu/DejaVuSans-Bold.ttf ]] || missing "missing the DejaVu fonts, $dejavu (fonts-dejavu-core)"
liberation=
for folder in /usr/share/fonts/truetype/liberation /usr/share/fonts/truetype/liberation2; do
    [[ -f $folder/LiberationSans-Bold.ttf ]] && liberation=$folder
done
[[ -n $liberation ]] || missing "missing the Liberation fonts (fonts-liberation)"

program=$1
mkdir -p "$2"
configs=$(cd "$2" && pwd)
source "$(dirname "$0")/../tools/xvfb.sh"
work=$xvfb_work

fail() {
    echo "fonts_xvfb: $*" >&2
    exit 1
}

# Fontconfig finds no user settings nor fonts in a home of the test's own.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME"

# A fontconfig set-up that knows only the font folders given, with the
# system's rules (the aliases that map Arial to its look-alikes among them).
write_config() {
    local name=$1
    shift
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo '<fontconfig>'
        printf '  <dir>%s</dir>\n' "$@"
        echo "  <cachedir>$configs/cache-$name</cachedir>"
        echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
        echo '</fontconfig>'
    } >"$configs/$name.conf"
}

xvfb_start 1280x1024

# Starts the program under that set-up and leaves what it wrote on standard
# error, once its input window is shown, in $work/$1.log; the check comes
# before the window.
run_with() {
    local name=$1 form1
    FONTCONFIG_FILE=$configs/$name.conf xvfb_program "$program" 1
    form1=$(xvfb_window '^Form1$') || exit 1
    kill -0 "$app" 2>/dev/null || fail "with $name, the program ended: $(cat "$work/program.log")"
    cp "$work/program.log" "$work/$name.log"
    kill "$app"
    wait "$app" 2>/dev/null || true
}

write_config dejavu "$dejavu"
run_with dejavu
lines=$(grep -c 'fonts-liberation' "$work/dejavu.log") || true
[[ $lines -eq 1 ]] || fail "with DejaVu alone, $lines lines name fonts-liberation, not one: $(cat "$work/dejavu.log")"
grep -q '« DejaVu Sans »' "$work/dejavu.log" \
    || fail "with DejaVu alone, the line does not name the font taken: $(cat "$work/dejavu.log")"
echo "fonts_xvfb: with DejaVu alone: $(grep 'fonts-liberation' "$work/dejavu.log")"

write_config liberation "$dejavu" "$liberation"
run_with liberation
if grep -q 'fonts-liberation\|police' "$work/liberation.log"; then
    fail "with $liberation, the program still warns: $(cat "$work/liberation.log")"
fi
echo "fonts_xvfb: with $liberation: no line about the fonts"
