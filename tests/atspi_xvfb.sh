#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program as a screen reader meets it: on a private X server with a
# window manager, in a session bus of its own (dbus-run-session) with the
# desktop's accessibility bus (at-spi2-core), atspi_walk.py drives it through
# AT-SPI and the keyboard alone. See atspi_walk.py for the steps.
#
# usage: tests/atspi_xvfb.sh path/to/cone-droite path/to/core_texts FORMS_DIR
set -euo pipefail
if [[ $# -ne 3 ]]; then
    sed -n 's/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tools/requires.sh"
requires Xvfb:xvfb openbox:openbox xdotool:xdotool xprop:x11-utils dbus-run-session:dbus-daemon \
    /usr/libexec/at-spi-bus-launcher:at-spi2-core /usr/bin/python3:python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing "missing the AT-SPI module of Python, pyatspi (python3-pyatspi)"

program=$1
core_texts=$2
forms=$3

work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "atspi_xvfb: $*" >&2
    exit 1
}

# Xvfb picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")

# The window manager gives each window the keyboard focus as it opens.
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

# The accessibility bus puts its socket under XDG_RUNTIME_DIR; nothing of a
# desktop this may run on is used.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE DBUS_SESSION_BUS_ADDRESS

# Debian's AT-SPI client library is built for Debian's own Python.
dbus-run-session -- /usr/bin/python3 "$here/atspi_walk.py" "$program" "$core_texts" "$forms" "$work"
