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

// On which side of its 15 written digits the true value lies: a rounding of
// those digits that drops exactly one 5 rounds up or down by it. Known where
// the value was computed from the exact entries (at rising precision, as the
// verification computes); otherwise not.
enum class TrueSide : signed char { Below = -1, On = 0, Above = 1, Unknown = 2 };
inline TrueSide trueSide(int sign)
{
    return sign < 0 ? TrueSide::Below : sign > 0 ? TrueSide::Above : TrueSide::On;
}
// Whether some rounding of these digits to fewer places drops exactly one 5
// (its last digit that is not 0 is a 5), so that their true side decides it.
bool mayTie(const Decimal &digits);

// How an approximate value is written on paper with `places` decimals, from
// the true value correctly rounded to 15 significant digits (`certain`) and
// the side of them on which it lies (`side`): rounded to those places, as a
// textbook writes « ≈ 8,472 », to nearest, an exact tie away from zero; a
// value that rounds to 0 there keeps `places` significant digits (one at
// least) instead, « ≈ 7,62E−05 » at 3 places. Where the places go beyond the
// 15 digits, or the digits dropped are exactly one 5 and the side is not
// known, the rounding is not known: `certain` is given back whole and
// `rounded` is false. The one rule for every approximation on paper: the
// worked solution's and the sheets' answers.
struct PaperDecimal
{
    Decimal value; // its mantissa without trailing zeros
    bool rounded = true;
};
PaperDecimal roundedForPaper(const Decimal &certain, int places, TrueSide side = TrueSide::Unknown);

// 10^e as a rational, for any whole e.
mpq_class powerOfTen(long e);
