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

bool mayTie(const Decimal &digits)
{
    if (sgn(digits.mantissa) == 0)
        return false;
    unsigned long last = mpz_tdiv_ui(digits.mantissa.get_mpz_t(), 10);
    if (last != 0)
        return last == 5;
    mpz_class m = digits.mantissa;
    while (last == 0) {
        m /= 10;
        last = mpz_tdiv_ui(m.get_mpz_t(), 10);
    }
    return last == 5;
}

PaperDecimal roundedForPaper(const Decimal &certain, int places, TrueSide side)
{
    Decimal value = certain;
    if (sgn(value.mantissa) == 0)
        return {Decimal{}, true};
    const bool negative = sgn(value.mantissa) < 0;
    mpz_class digits = abs(value.mantissa);
    while (mpz_divisible_ui_p(digits.get_mpz_t(), 10)) {
        digits /= 10;
        ++value.exponent;
    }
    const std::string text = digits.get_str();
    const long length = long(text.size());
    // The exponent of the first digit; then how many digits the places keep.
    const long first = value.exponent + length - 1;
    long kept = first + 1 + places;
    value.mantissa = negative ? mpz_class(-digits) : digits;
    // Where the digits dropped are exactly one 5, the side of the true value
    // in magnitude: further from 0 than the digits, or nearer.
    const TrueSide outward = side == TrueSide::Unknown || !negative ? side
        : side == TrueSide::Below                                   ? TrueSide::Above
        : side == TrueSide::Above                                   ? TrueSide::Below
                                                                    : TrueSide::On;
    if (kept == 0 && text == "5") { // exactly half the last place in its digits
        if (outward == TrueSide::Unknown)
            return {value, false};
        if (outward != TrueSide::Below)
            return {Decimal{negative ? -1 : 1, -long(places)}, true};
        // Below the half: it rounds to 0 at these places, and keeps its
        // first digits below.
    } else if (kept == 0 && text.front() >= '5') // more than half the last place: one unit of it
        return {Decimal{negative ? -1 : 1, -long(places)}, true};
    if (kept < 1) // the value rounds to 0 at these places: its first digits instead
        kept = places < 1 ? 1 : places;
    if (kept >= length)
        return {value, kept <= 15}; // beyond its 15 certain digits, its rounding is not known
    const long dropped = length - kept;
    const mpz_class unit = powerOfTen(dropped).get_num();
    mpz_class quotient, remainder;
    mpz_fdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), digits.get_mpz_t(), unit.get_mpz_t());
    const mpz_class half = unit / 2;
    if (remainder == half && outward == TrueSide::Unknown)
        return {value, false};
    if (remainder > half || (remainder == half && outward != TrueSide::Below))
        ++quotient;
    Decimal paper{quotient, value.exponent + dropped};
    while (sgn(paper.mantissa) != 0 && mpz_divisible_ui_p(paper.mantissa.get_mpz_t(), 10)) {
        paper.mantissa /= 10;
        ++paper.exponent;
    }
    if (negative)
        paper.mantissa = -paper.mantissa;
    return {paper, true};
}
