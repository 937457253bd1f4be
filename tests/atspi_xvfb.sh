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

source "$here/../tools/xvfb.sh"
work=$xvfb_work

fail() {
    echo "atspi_xvfb: $*" >&2
    exit 1
}

xvfb_start 1280x1024
# The window manager gives each window the keyboard focus as it opens.
xvfb_openbox

# The accessibility bus puts its socket under XDG_RUNTIME_DIR, which
# xvfb_start made private; nothing of a desktop this may run on is used.
unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE DBUS_SESSION_BUS_ADDRESS
# The walk waits for the program as long as the other scripts do.
export XVFB_PATIENCE=$xvfb_patience

# Debian's AT-SPI client library is built for Debian's own Python.
dbus-run-session -- /usr/bin/python3 "$here/atspi_walk.py" "$program" "$core_texts" "$forms" "$work"
