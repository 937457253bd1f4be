#!/usr/bin/env bash
# Builds Cône & Droite and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test
cmake --preset default
cmake --build --preset default
ctest --preset default
