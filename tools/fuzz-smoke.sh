#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the libFuzzer targets (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time, FUZZ_SECONDS
# (60 by default), from a copy of its seed corpus in fuzz/corpus, so that the
# corpus in the repository stays as it is. A crash, a leak, a timeout or a
# sanitizer report fails; the input that caused it is kept in
# build/fuzz/artifacts for replaying: build/fuzz/fuzz/<target> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test
seconds=${FUZZ_SECONDS:-60}

cmake --preset fuzz
cmake --build --preset fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"

# target, corpus folder, longest input: a number text far longer than any
# the program shows, thirteen entries of several dozen characters each, a
# line of answers a little past the longest the checker reads.
targets=(
    "fuzz_number_texts number_texts 256"
    "fuzz_calculation calculation 1024"
    "fuzz_calc_sheet calc_sheet 4096"
    "fuzz_answers answers 2100"
    "fuzz_class_marking class_marking 4096"
    "fuzz_amc_export amc_export 4096"
)
status=0
for entry in "${targets[@]}"; do
    read -r target corpus max_len <<<"$entry"
    mkdir -p "$work/$corpus"
    cp fuzz/corpus/"$corpus"/* "$work/$corpus/"
    echo "== $target: ${seconds} s from fuzz/corpus/$corpus"
    if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "build/fuzz/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
        -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
        "$work/$corpus" 2>"$work/$target.log"; then
        tail -n 60 "$work/$target.log"
        echo "FAILED: $target (inputs kept in $artifacts)"
        status=1
    else
        grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/$target.log" || true
    fi
done
exit $status
