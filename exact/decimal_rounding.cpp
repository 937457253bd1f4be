// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/decimal_rounding.h"

mpq_class powerOfTen(long e)
{
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(e < 0 ? -e : e));
    return e < 0 ? mpq_class(mpz_class(1), power) : mpq_class(power);
}

mpq_class Decimal::value() const
{
    return mantissa * powerOfTen(exponent);
}

Decimal roundedDecimal(const mpq_class &x, int digits)
{
    if (sgn(x) == 0)
        return {};
    const mpq_class magnitude = abs(x);
    // floor(log10 |x|), from the lengths of numerator and denominator (each
    // known to one digit) and then made exact.
    long e = long(mpz_sizeinbase(magnitude.get_num_mpz_t(), 10)) - long(mpz_sizeinbase(magnitude.get_den_mpz_t(), 10));
    while (powerOfTen(e) > magnitude)
        --e;
    while (powerOfTen(e + 1) <= magnitude)
        ++e;
    Decimal d;
    d.exponent = e - digits + 1;
    const mpq_class scaled = magnitude / powerOfTen(d.exponent) + mpq_class(1, 2);
    mpz_fdiv_q(d.mantissa.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    if (d.mantissa == powerOfTen(digits).get_num()) { // 9.99…95 rounds up to the next power of ten
        d.mantissa /= 10;
        ++d.exponent;
    }
    if (sgn(x) < 0)
        d.mantissa = -d.mantissa;
    return d;
}
