// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculation/calc_error.h"

#include <cfenv>

// Watches the floating-point exception flags over a stretch of arithmetic.
//
// The compiler may move arithmetic across the flag calls, as it knows nothing
// of the flags; `pin` ties each value to the point where it is named (inputs
// after the flags are cleared, results before they are tested).
namespace FloatFaults {

inline constexpr int watched = FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO;

template <typename T> inline void pin(T &value)
{
    asm volatile("" : "+m"(value));
}

template <typename... T> void start(T &...inputs)
{
    std::feclearexcept(watched);
    (pin(inputs), ...);
}

// Throws for the first fault raised since `start`, overflow first.
template <typename... T> void check(CalcError::Computation computation, T &...results)
{
    (pin(results), ...);
    const int raised = std::fetestexcept(watched);
    if (raised & FE_OVERFLOW)
        throw CalcError::arithmetic(computation, CalcError::Fault::Overflow);
    if (raised & FE_DIVBYZERO)
        throw CalcError::arithmetic(computation, CalcError::Fault::DivisionByZero);
    if (raised & FE_INVALID)
        throw CalcError::arithmetic(computation, CalcError::Fault::InvalidOperation);
}

} // namespace FloatFaults
