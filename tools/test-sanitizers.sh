#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, the "asan" preset) and runs the whole test suite under them. Any
# sanitizer report aborts the test that raised it, so the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test
cmake --preset asan
cmake --build --preset asan
ctest --preset asan "$@"
