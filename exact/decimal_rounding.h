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

// How an approximate value is written on paper with `places` decimals, from
// the true value correctly rounded to 15 significant digits (`certain`):
// rounded to those places, as a textbook writes « ≈ 8,472 », to nearest; a
// value that rounds to 0 there keeps `places` significant digits (one at
// least) instead, « ≈ 7,62E−05 » at 3 places. Where the digits dropped are
// exactly one 5, the true value may lie on either side of the half-way point,
// and where the places go beyond the 15 digits they do not tell: the rounding
// is not known, `certain` is given back whole and `rounded` is false. The one
// rule for every approximation on paper: the worked solution's and the
// sheets' answers.
struct PaperDecimal
{
    Decimal value; // its mantissa without trailing zeros
    bool rounded = true;
};
PaperDecimal roundedForPaper(const Decimal &certain, int places);

// 10^e as a rational, for any whole e.
mpq_class powerOfTen(long e);
