// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gmpxx.h>

// A rational rounded to a number of significant decimal digits, as the
// windows write numbers: to nearest, an exact tie away from zero.
// value = mantissa·10^exponent, the mantissa's last digit not always
// significant (1 rounded to 15 digits is 100000000000000·10^−14); zero is
// 0·10^0.
struct Decimal
{
    mpz_class mantissa;
    long exponent = 0;

    mpq_class value() const;
    bool operator==(const Decimal &other) const = default;
};
Decimal roundedDecimal(const mpq_class &x, int digits);

// 10^e as a rational, for any whole e.
mpq_class powerOfTen(long e);
