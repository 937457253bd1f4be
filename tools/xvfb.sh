# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the bash scripts that run programs on a private X server (the
# smoke test, the walk through the windows, the failure message, the fonts,
# the screen reader's walk, the start-up benchmark):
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
# and waits for the program, never for a fixed time:
#
#   xvfb_until COMMAND...    runs the command until it succeeds; fails after
#                            $xvfb_patience seconds
#   xvfb_window TITLE        waits for a shown window of $app whose title
#                            matches TITLE (a regular expression) and prints
#                            its id
#   xvfb_active WINDOW       waits until the window is the active one
#   xvfb_settled WINDOW      waits until the window manager has framed and
#                            placed the window
#   xvfb_closed TITLE        waits until no shown window of $app matches TITLE
#   xvfb_paste FILE          puts the file's text on the clipboard, pastes it
#                            into the focused entry with Ctrl+V, and waits
#                            until the entry holds it, the whole text
#
# $xvfb_work is a private scratch folder for the script's own files. The
# scripts report a failure with their own `fail`; these helpers use it when
# the script has one.

xvfb_work=$(mktemp -d)
xvfb_pids=()
# Every wait ends as soon as the program is there; this bounds only the
# waits that fail. It is long enough for a sanitizer build on a busy 2-core
# machine, which starts and draws ten to fifty times slower than an ordinary
# build on an idle one.
xvfb_patience=${XVFB_PATIENCE:-120}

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

xvfb_fail() {
    if declare -F fail >/dev/null; then
        fail "$@"
    fi
    echo "$*" >&2
    exit 1
}

xvfb_until() {
    local deadline=$((SECONDS + xvfb_patience))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

xvfb_start() {
    # -noreset: otherwise each program that connects after the last one left
    # waits for the server to rebuild its keyboard map. Xvfb picks a free
    # display and writes its number to descriptor 3.
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$xvfb_work/display" 2>"$xvfb_work/xvfb.log" &
    xvfb_keep $!
    xvfb_until test -s "$xvfb_work/display" || xvfb_fail "Xvfb did not start: $(cat "$xvfb_work/xvfb.log")"
    DISPLAY=:$(head -n 1 "$xvfb_work/display")
    export DISPLAY
    # Qt wants a private runtime folder; without one it warns at every start.
    XDG_RUNTIME_DIR=$xvfb_work/runtime
    export XDG_RUNTIME_DIR
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

xvfb_wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

xvfb_openbox() {
    openbox >"$xvfb_work/openbox.log" 2>&1 &
    xvfb_keep $!
    xvfb_until xvfb_wm_running || xvfb_fail "openbox did not start: $(cat "$xvfb_work/openbox.log")"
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

xvfb_window() {
    local found
    found=$(timeout "$xvfb_patience" xdotool search --sync --all --onlyvisible --pid "$app" --name "$1" | head -n 1) \
        || true
    [[ -n $found ]] || xvfb_fail "no window « $1 » appeared within $xvfb_patience s: $(cat "$xvfb_work/program.log")"
    echo "$found"
}

xvfb_is_active() {
    [[ $(xdotool getactivewindow) == "$1" ]]
}

xvfb_active() {
    xvfb_until xvfb_is_active "$1" || xvfb_fail "window $1 did not become the active window"
}

# The frame's extents are set once the window manager has reparented the
# window; its place is final when two looks in a row agree.
xvfb_placed_twice() {
    local before after
    xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '= ' || return 1
    before=$(xwininfo -id "$1" | grep -E 'Absolute|Width|Height')
    sleep 0.1
    after=$(xwininfo -id "$1" | grep -E 'Absolute|Width|Height')
    [[ $before == "$after" ]]
}

xvfb_settled() {
    xvfb_until xvfb_placed_twice "$1" || xvfb_fail "the window manager did not place window $1"
}

xvfb_none_shown() {
    ! xdotool search --all --onlyvisible --pid "$app" --name "$1"
}

xvfb_closed() {
    xvfb_until xvfb_none_shown "$1" || xvfb_fail "the window « $1 » is still shown after $xvfb_patience s"
}

# Selecting all of an entry's text (Ctrl+A) makes it X's primary selection:
# once that selection is the pasted text, the entry holds all of it, and the
# keys pressed before were handled.
xvfb_primary_is() {
    cmp -s "$1" <(xclip -o -selection primary 2>/dev/null)
}

xvfb_paste() {
    # xclip serves the clipboard until the X server goes; in the foreground
    # (-quiet) its process is ours to stop.
    xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 &
    xvfb_keep $!
    xvfb_until xclip -o -selection clipboard || xvfb_fail "xclip did not take the clipboard"
    keys ctrl+v ctrl+a
    xvfb_until xvfb_primary_is "$1" \
        || xvfb_fail "the entry does not hold the $(wc -c <"$1") pasted characters after $xvfb_patience s"
}
