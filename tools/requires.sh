# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that CTest runs and that need tools beyond the build's
# (an X server, a window manager, lintian ...):
#
#   requires TOOL:PACKAGE...  checks each tool, a command or the path of a
#                             program, and names the Debian package that has it
#   missing WHAT              what the script needs is not there
#
# When something is missing the test is skipped, not passed: the script says
# what is missing and exits with 77, which CTest reports as "Skipped" (the
# tests are registered with SKIP_RETURN_CODE 77), so the summary says what
# did not run. Under CI=true, where every test must run, it fails instead.
# `bash tools/deps.sh test` installs them all.

missing() {
    if [[ ${CI:-} == true ]]; then
        echo "FAIL: $1 (CI=true: every test must run; bash tools/deps.sh test installs what the tests need)" >&2
        exit 1
    fi
    echo "SKIPPED: $1 (bash tools/deps.sh test installs what the tests need)"
    exit 77
}

requires() {
    local entry tool package absent=()
    for entry in "$@"; do
        tool=${entry%%:*}
        package=${entry#*:}
        if [[ $tool == /* ]]; then
            [[ -x $tool ]] || absent+=("$tool ($package)")
        else
            command -v "$tool" >/dev/null 2>&1 || absent+=("$tool ($package)")
        fi
    done
    if ((${#absent[@]} > 0)); then
        local list
        printf -v list '%s, ' "${absent[@]}"
        missing "missing ${list%, }"
    fi
}
