#!/usr/bin/env bash
# Starts a private X server (Xvfb, no window manager) and runs the start-up
# benchmark on it: startup_runner, startup_program and startup_floor from the
# folder given.
#
# usage: bench/startup.sh <folder of the bench executables> [repetitions]
set -euo pipefail
bin=$1
repetitions=${2:-40}
work=$(mktemp -d)
xvfb=
cleanup() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# -noreset: otherwise each program that connects after the last one left
# waits for the server to rebuild its keyboard map. Xvfb picks a free display
# and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.05
done
[[ -s $work/display ]] || { cat "$work/xvfb.log" >&2; echo "startup.sh: Xvfb did not start" >&2; exit 1; }

unset QT_QPA_PLATFORM
# Qt wants a private runtime folder; without one it warns at every start.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
DISPLAY=:$(head -n1 "$work/display") "$bin/startup_runner" "$bin/startup_program" "$bin/startup_floor" "$repetitions"
