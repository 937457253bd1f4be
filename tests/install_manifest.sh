#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The list of the files that the user's own `sudo cmake --install build/default`
# put in place, build/default/install_manifest.txt, which the README's
# uninstall removes: the tests that install or package the build must leave it
# exactly as it was. Were they to write it, it would name their own scratch
# install under /usr, and removing what it names would remove system files.
#
# CTest runs "note" before the tests that install (a fixture) and "compare"
# after the last of them.
#
# usage: tests/install_manifest.sh note|compare MANIFEST NOTE_FILE
set -euo pipefail
if [[ $# -ne 3 || ! $1 =~ ^(note|compare)$ ]]; then
    sed -n 's/^# usage: /usage: /p' "$0" >&2
    exit 2
fi
action=$1
manifest=$2
note=$3

# Whether the list exists, what it holds and when it was last written: an
# install that rewrote it with the same files still changes the time.
describe() {
    if [[ -e $manifest ]]; then
        echo "present, last written $(stat -c %y "$manifest"), sha256 $(sha256sum <"$manifest" | cut -d' ' -f1)"
    else
        echo "absent"
    fi
}

if [[ $action == note ]]; then
    describe >"$note"
    echo "install_manifest: $manifest is $(cat "$note")"
    exit 0
fi

[[ -f $note ]] || { echo "FAIL: no note of $manifest from before the tests ($note)"; exit 1; }
before=$(cat "$note")
after=$(describe)
if [[ $after != "$before" ]]; then
    echo "FAIL: a test wrote $manifest"
    echo "  before the tests: $before"
    echo "  after the tests:  $after"
    [[ -e $manifest ]] && head -n 5 "$manifest" | sed 's/^/  it names: /'
    exit 1
fi
echo "install_manifest: $manifest is as before the tests ($after)"
