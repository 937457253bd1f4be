# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the bash scripts that run programs on a private X server (the
# smoke test, the walk through the windows, the start-up benchmark):
#
#   xvfb_start WIDTHxHEIGHT  starts Xvfb with one screen of that size, exports
#                            DISPLAY and a private XDG_RUNTIME_DIR
#   xvfb_openbox             starts the openbox window manager and waits for it
#   xvfb_keep PID            stops that process too at the end
#   xvfb_program PROGRAM SCALE
#                            starts the program there in French at that Qt
#                            scale factor, its output in $xvfb_work/program.log,
#                            and leaves its process id in $app
#   keys KEY...              presses keys as a user would
#   xvfb_stop                stops them all, the last started first, and
#                            removes $xvfb_work (set as the EXIT trap here)
#
# $xvfb_work is a private scratch folder for the script's own files.

xvfb_work=$(mktemp -d)
xvfb_pids=()

xvfb_keep() {
    xvfb_pids+=("$1")
}

xvfb_stop() {
    local i
    for ((i = ${#xvfb_pids[@]} - 1; i >= 0; i--)); do
        kill "${xvfb_pids[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$xvfb_work"
}
trap xvfb_stop EXIT

xvfb_start() {
    # -noreset: otherwise each program that connects after the last one left
    # waits for the server to rebuild its keyboard map. Xvfb picks a free
    # display and writes its number to descriptor 3.
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$xvfb_work/display" 2>"$xvfb_work/xvfb.log" &
    xvfb_keep $!
    local tries
    for ((tries = 100; tries > 0; tries--)); do
        [[ -s $xvfb_work/display ]] && break
        sleep 0.05
    done
    if [[ ! -s $xvfb_work/display ]]; then
        echo "Xvfb did not start: $(cat "$xvfb_work/xvfb.log")" >&2
        exit 1
    fi
    DISPLAY=:$(head -n 1 "$xvfb_work/display")
    export DISPLAY
    # Qt wants a private runtime folder; without one it warns at every start.
    XDG_RUNTIME_DIR=$xvfb_work/runtime
    export XDG_RUNTIME_DIR
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

xvfb_openbox() {
    openbox >"$xvfb_work/openbox.log" 2>&1 &
    xvfb_keep $!
    local tries
    for ((tries = 100; tries > 0; tries--)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start: $(cat "$xvfb_work/openbox.log")" >&2
    exit 1
}

xvfb_program() {
    env -u LC_ALL -u LC_NUMERIC QT_QPA_PLATFORM=xcb LANG=fr_FR.UTF-8 QT_SCALE_FACTOR="$2" \
        "$1" >"$xvfb_work/program.log" 2>&1 &
    app=$!
    xvfb_keep "$app"
}

keys() {
    xdotool key --delay 30 "$@"
}
