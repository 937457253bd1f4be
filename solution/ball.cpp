// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solution/ball.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

// An error too large to know anything by: no digit and no sign is certain.
constexpr long unknown = LONG_MAX / 4;

// |x| < 2^exponentOf(x); a zero has no exponent of its own.
long exponentOf(mpfr_srcptr x)
{
    return mpfr_zero_p(x) ? LONG_MIN / 4 : long(mpfr_get_exp(x));
}

// A bound on a sum of up to four errors, each at most 2^e for e in `bounds`
// (LONG_MIN for an exact one).
long sumOfErrors(std::initializer_list<long> bounds)
{
    long largest = LONG_MIN;
    for (long e : bounds)
        largest = std::max(largest, e);
    if (largest == LONG_MIN)
        return LONG_MIN;
    return std::min(largest + 2, unknown);
}

// The error of rounding a result with MPFR's `ternary` flag: half a unit in
// its last place, none when exact.
long roundingError(mpfr_srcptr result, int ternary)
{
    return ternary == 0 ? LONG_MIN : exponentOf(result) - long(mpfr_get_prec(result));
}

long plusExponents(long x, long y)
{
    if (x == LONG_MIN || y == LONG_MIN)
        return LONG_MIN;
    return std::min(x + y, unknown);
}

} // namespace

void Ball::init(mpfr_prec_t precision)
{
    m_inline = precision <= inlineBits;
    if (m_inline) {
        mpfr_custom_init(m_limbs, precision);
        mpfr_custom_init_set(m_mid, MPFR_ZERO_KIND, 0, precision, m_limbs);
    } else {
        mpfr_init2(m_mid, precision);
        mpfr_set_zero(m_mid, 1);
    }
}

Ball::Ball(mpfr_prec_t precision)
{
    init(precision);
}

Ball::Ball(const mpq_class &value, mpfr_prec_t precision)
    : Ball(precision)
{
    // Most are small: a machine integer is exact at any precision used here,
    // and one division rounds the quotient as mpfr_set_q would, much sooner.
    if (precision >= 64 && mpz_fits_slong_p(value.get_num_mpz_t()) && mpz_fits_ulong_p(value.get_den_mpz_t())) {
        mpfr_set_si(m_mid, mpz_get_si(value.get_num_mpz_t()), MPFR_RNDN);
        m_error = roundingError(m_mid, mpfr_div_ui(m_mid, m_mid, mpz_get_ui(value.get_den_mpz_t()), MPFR_RNDN));
        return;
    }
    m_error = roundingError(m_mid, mpfr_set_q(m_mid, value.get_mpq_t(), MPFR_RNDN));
}

Ball::Ball(const Ball &other)
    : Ball(mpfr_get_prec(other.m_mid))
{
    mpfr_set(m_mid, other.m_mid, MPFR_RNDN);
    m_error = other.m_error;
}

Ball &Ball::operator=(const Ball &other)
{
    if (this != &other) {
        if (mpfr_get_prec(m_mid) != mpfr_get_prec(other.m_mid)) {
            if (!m_inline)
                mpfr_clear(m_mid);
            init(mpfr_get_prec(other.m_mid));
        }
        mpfr_set(m_mid, other.m_mid, MPFR_RNDN);
        m_error = other.m_error;
    }
    return *this;
}

Ball::~Ball()
{
    if (!m_inline)
        mpfr_clear(m_mid);
}

Ball Ball::affine(const mpq_class &origin, const mpq_class &step, const Ball &x)
{
    const mpfr_prec_t precision = mpfr_get_prec(x.m_mid);
    if (sgn(step) == 0 || x.isExactZero())
        return Ball(origin, precision);
    return Ball(origin, precision) + Ball(step, precision) * x;
}

Ball Ball::cosSquaredOfHalf(const mpq_class &degrees, mpfr_prec_t precision)
{
    if (degrees == 0)
        return Ball(mpq_class(1), precision);
    if (degrees == 180)
        return Ball(precision);
    const bool wide = degrees > 90;
    Ball pi(precision);
    pi.m_error = roundingError(pi.m_mid, mpfr_const_pi(pi.m_mid, MPFR_RNDN));
    const Ball half = Ball(mpq_class((wide ? mpq_class(180 - degrees) : degrees) / 360), precision) * pi;
    Ball trig(precision);
    // Both have a slope of at most 1.
    const int ternary
        = wide ? mpfr_sin(trig.m_mid, half.m_mid, MPFR_RNDN) : mpfr_cos(trig.m_mid, half.m_mid, MPFR_RNDN);
    trig.m_error = sumOfErrors({half.m_error, roundingError(trig.m_mid, ternary)});
    return trig * trig;
}

Ball operator+(const Ball &x, const Ball &y)
{
    Ball z(mpfr_get_prec(x.m_mid));
    const int ternary = mpfr_add(z.m_mid, x.m_mid, y.m_mid, MPFR_RNDN);
    z.m_error = sumOfErrors({x.m_error, y.m_error, roundingError(z.m_mid, ternary)});
    return z;
}

Ball operator-(const Ball &x)
{
    Ball z = x;
    mpfr_neg(z.m_mid, z.m_mid, MPFR_RNDN);
    return z;
}

Ball operator-(const Ball &x, const Ball &y)
{
    return x + (-y);
}

Ball operator*(const Ball &x, const Ball &y)
{
    Ball z(mpfr_get_prec(x.m_mid));
    if (x.isExactZero() || y.isExactZero())
        return z;
    const int ternary = mpfr_mul(z.m_mid, x.m_mid, y.m_mid, MPFR_RNDN);
    // |x| is at most its midpoint plus its error.
    const long sizeX = std::max(exponentOf(x.m_mid), x.m_error) + 1;
    const long sizeY = std::max(exponentOf(y.m_mid), y.m_error) + 1;
    z.m_error = sumOfErrors(
        {plusExponents(sizeX, y.m_error), plusExponents(sizeY, x.m_error), roundingError(z.m_mid, ternary)});
    return z;
}

Ball operator/(const Ball &x, const Ball &y)
{
    Ball z(mpfr_get_prec(x.m_mid));
    if (y.goodBits() < 2) { // the divisor may be near 0: nothing is known
        mpfr_set_ui(z.m_mid, 1, MPFR_RNDN);
        z.m_error = unknown;
        return z;
    }
    if (x.isExactZero())
        return z;
    const int ternary = mpfr_div(z.m_mid, x.m_mid, y.m_mid, MPFR_RNDN);
    // |y| is at least half its midpoint, 2^(exponent − 2).
    const long below = exponentOf(y.m_mid) - 2;
    const long sizeZ = exponentOf(z.m_mid) + 1;
    const long spread = sumOfErrors({x.m_error, plusExponents(sizeZ, y.m_error)});
    z.m_error = sumOfErrors({spread == LONG_MIN ? LONG_MIN : spread - below, roundingError(z.m_mid, ternary)});
    return z;
}

Ball sqrt(const Ball &x)
{
    Ball z(mpfr_get_prec(x.m_mid));
    if (x.isExactZero())
        return z;
    if (x.goodBits() < 2 || x.sign() < 0) {
        mpfr_set_ui(z.m_mid, 1, MPFR_RNDN);
        z.m_error = unknown;
        return z;
    }
    const int ternary = mpfr_sqrt(z.m_mid, x.m_mid, MPFR_RNDN);
    // √(x ± e) − √x is at most e/√(x/2).
    const long below = exponentOf(z.m_mid) - 2;
    z.m_error = sumOfErrors({x.m_error == LONG_MIN ? LONG_MIN : x.m_error - below, roundingError(z.m_mid, ternary)});
    return z;
}

long Ball::goodBits() const
{
    if (isExact())
        return LONG_MAX;
    if (mpfr_zero_p(m_mid))
        return 0;
    return exponentOf(m_mid) - 1 - m_error;
}

namespace {

// 10^n at 128 bits, for the rounding of midpoints of that precision.
const mpfr_t &powerOfTen(int n)
{
    static constexpr int range = 40;
    struct Table
    {
        mpfr_t powers[2 * range + 1];
        Table()
        {
            for (int i = 0; i <= 2 * range; ++i) {
                mpfr_init2(powers[i], 128);
                mpfr_ui_pow_ui(powers[i], 10, static_cast<unsigned long>(std::abs(i - range)), MPFR_RNDN);
                if (i < range)
                    mpfr_ui_div(powers[i], 1, powers[i], MPFR_RNDN);
            }
        }
        ~Table()
        {
            for (mpfr_t &p : powers)
                mpfr_clear(p);
        }
    };
    static const Table table;
    return table.powers[n + range];
}

} // namespace

namespace {

// The digits of x; with `margin`, how far the scaled value (whose whole
// part is the 15 digits) lies from the nearest rounding boundary, in units
// of its last digit, or a negative number where that is not known.
Ball::Digits roundedDigits(mpfr_srcptr x, double *margin = nullptr)
{
    Ball::Digits out;
    if (margin)
        *margin = -1;
    if (mpfr_zero_p(x))
        return out;
    out.negative = mpfr_sgn(x) < 0;
    // Up to 128 bits, a scaling by a power of ten (off by a unit in its
    // 128th bit) and a rounding to a whole number give mpfr_get_str's digits
    // at a fifth of its cost, for every value whose 64 bits are good.
    const long estimate = long(std::floor(double(mpfr_get_exp(x) - 1) * 0.30102999566398120));
    if (mpfr_get_prec(x) <= 128 && std::labs(estimate) < 25) {
        // The estimate is the exponent of the first digit, or one below it.
        for (long e = estimate; e <= estimate + 1; ++e) {
            // On the stack: no allocation for the few values each solution
            // writes.
            MPFR_DECL_INIT(scaled, 128);
            MPFR_DECL_INIT(whole, 128);
            mpfr_mul(scaled, x, powerOfTen(int(14 - e)), MPFR_RNDN);
            mpfr_abs(scaled, scaled, MPFR_RNDN);
            mpfr_round(whole, scaled);
            // Exact below 2^53, which holds every 15-digit whole; a larger
            // one only has to compare as at least 10^15, which it does.
            const unsigned long digits = static_cast<unsigned long>(mpfr_get_d(whole, MPFR_RNDN));
            if (margin) {
                // |scaled − (whole ± 1/2)|: the distance to the boundary, and
                // near 10^14 the one below, where the digits would shift.
                mpfr_sub(whole, scaled, whole, MPFR_RNDN);
                *margin = std::min(0.5 - std::fabs(mpfr_get_d(whole, MPFR_RNDN)),
                                   mpfr_get_d(scaled, MPFR_RNDN) - 99999999999999.95);
            }
            if (digits >= 1000000000000000UL)
                continue;
            // The digits without their trailing zeros.
            unsigned long significant = digits;
            while (significant != 0 && significant % 10 == 0)
                significant /= 10;
            out.digits = significant == 0 ? QString() : QString::number(significant);
            out.exponent = e;
            return out;
        }
    }
    mpfr_exp_t exponent = 0;
    char *text = mpfr_get_str(nullptr, &exponent, 10, 15, x, MPFR_RNDN);
    QString mantissa = QString::fromLatin1(text);
    mpfr_free_str(text);
    if (mantissa.startsWith(u'-'))
        mantissa.remove(0, 1);
    while (mantissa.endsWith(u'0'))
        mantissa.chop(1);
    out.digits = mantissa;
    out.exponent = long(exponent) - 1; // MPFR's digits are 0.ddd × 10^exponent
    return out;
}

} // namespace

Ball::Digits Ball::rounded() const
{
    return roundedDigits(m_mid);
}

std::optional<Ball::Digits> Ball::certainlyRounded() const
{
    if (isExact())
        return rounded();
    if (goodBits() < 56)
        return std::nullopt;
    // Where the scaled midpoint is computed, the ball's radius scales with
    // it: below 2^−(goodBits − 1) of a value under 10^15 units, and the
    // scaling adds less than 2^−110 of it. Farther than that from a
    // boundary, the whole ball rounds to the midpoint's digits.
    double margin = -1;
    const Digits digits = roundedDigits(m_mid, &margin);
    if (margin > std::ldexp(1e15, int(std::max(-200L, 1 - goodBits()))) + std::ldexp(1e15, -109))
        return digits;
    // The ends, rounded outwards so that they hold the true value, and
    // widened by what the rounding of their digits may be off by (the
    // scaling by a power of ten, below 2^−120 of the value).
    const mpfr_prec_t precision = mpfr_get_prec(m_mid);
    mpfr_t radius, low, high;
    mpfr_inits2(precision, radius, low, high, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ui_2exp(radius, 1, mpfr_exp_t(std::max(m_error, long(mpfr_get_exp(m_mid)) - 110)), MPFR_RNDU);
    mpfr_mul_2ui(radius, radius, 1, MPFR_RNDU);
    mpfr_sub(low, m_mid, radius, MPFR_RNDD);
    mpfr_add(high, m_mid, radius, MPFR_RNDU);
    const Digits lowDigits = roundedDigits(low), highDigits = roundedDigits(high);
    mpfr_clears(radius, low, high, static_cast<mpfr_ptr>(nullptr));
    if (!(lowDigits == highDigits))
        return std::nullopt;
    return lowDigits;
}