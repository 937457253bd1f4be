// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

// The benchmarks' one clock. On Linux the steady clock is CLOCK_MONOTONIC,
// the same in every process, so a time a program prints can be set against
// one its runner took before starting it.
inline long long steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
