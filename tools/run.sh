#!/usr/bin/env bash
# Builds Cône & Droite and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset default
cmake --build --preset default
exec ./build/default/cone-droite
