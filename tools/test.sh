#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Cône & Droite and runs the test suite. Arguments go to ctest, so
#
#   bash tools/test.sh -R intersection
#
# runs only the tests whose names match, and `-LE xvfb` leaves out those that
# run the real program on a private X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test
cmake --preset default
cmake --build --preset default
ctest --preset default "$@"
