// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verification/interval.h"

#include <algorithm>
#include <utility>

// Computes enclosures of real numbers with MPFR. Each interval owns two MPFR numbers of equal
// precision, and arithmetic rounds the lower end down and the upper end up, so the true value
// stays between them. Operations build a fresh [0; 0] at the larger precision of their operands
// and then fill its ends; where they can give no bound they return the whole line. Callers such as
// CertifiedK then ask sign() or isNarrow() and, if the answer is no, start again at a higher
// precision.
Interval::Interval(mpfr_prec_t precision)
{
    mpfr_init2(m_lo, precision);
    mpfr_init2(m_hi, precision);
    mpfr_set_zero(m_lo, 1);
    mpfr_set_zero(m_hi, 1);
}

// 1/2 is exact in binary and gives two equal ends; 1/3 is not, and falls strictly between two
// neighbouring numbers.
Interval::Interval(const mpq_class &x, mpfr_prec_t precision)
    : Interval(precision)
{
    mpfr_set_q(m_lo, x.get_mpq_t(), MPFR_RNDD);
    mpfr_set_q(m_hi, x.get_mpq_t(), MPFR_RNDU);
}

Interval::Interval(const Interval &other)
    : Interval(other.precision())
{
    mpfr_set(m_lo, other.m_lo, MPFR_RNDD);
    mpfr_set(m_hi, other.m_hi, MPFR_RNDU);
}

// Delegating first leaves `other` with initialised numbers, [0; 0], which its destructor can
// clear.
Interval::Interval(Interval &&other) noexcept
    : Interval(other.precision())
{
    mpfr_swap(m_lo, other.m_lo);
    mpfr_swap(m_hi, other.m_hi);
}

Interval &Interval::operator=(const Interval &other)
{
    if (this != &other) {
        // Setting the precision discards the old value, hence the test for self-assignment above.
        // With equal precisions the copies below are exact.
        mpfr_set_prec(m_lo, other.precision());
        mpfr_set_prec(m_hi, other.precision());
        mpfr_set(m_lo, other.m_lo, MPFR_RNDD);
        mpfr_set(m_hi, other.m_hi, MPFR_RNDU);
    }
    return *this;
}

Interval &Interval::operator=(Interval &&other) noexcept
{
    // The swap carries the precision along with the digits; the old numbers are cleared when
    // `other` dies.
    mpfr_swap(m_lo, other.m_lo);
    mpfr_swap(m_hi, other.m_hi);
    return *this;
}

Interval::~Interval()
{
    mpfr_clear(m_lo);
    mpfr_clear(m_hi);
}

Interval Interval::whole(mpfr_prec_t precision)
{
    Interval result(precision);
    mpfr_set_inf(result.m_lo, -1);
    mpfr_set_inf(result.m_hi, 1);
    return result;
}

Interval Interval::pi(mpfr_prec_t precision)
{
    Interval result(precision);
    mpfr_const_pi(result.m_lo, MPFR_RNDD);
    mpfr_const_pi(result.m_hi, MPFR_RNDU);
    return result;
}

// An end equal to 0 leaves the sign open, even for [0; 0]. A loop that waits for a sign therefore
// ends only if the value is not zero.
std::optional<int> Interval::sign() const
{
    if (mpfr_sgn(m_lo) > 0)
        return 1;
    if (mpfr_sgn(m_hi) < 0)
        return -1;
    return std::nullopt;
}

bool Interval::isNarrow(long bits) const
{
    if (!isBounded() || !sign())
        return false;
    mpfr_t width, size;
    mpfr_init2(width, 64);
    mpfr_init2(size, 64);
    // Width is rounded up and size down, so rounding can only turn a yes into a no. With 12 bits,
    // [1; 1.0001] passes: 0.0001 · 4096 = 0.4096 ≤ 1.
    mpfr_sub(width, m_hi, m_lo, MPFR_RNDU);
    mpfr_mul_2si(width, width, bits, MPFR_RNDU);
    if (mpfr_sgn(m_lo) > 0)
        mpfr_set(size, m_lo, MPFR_RNDD);
    else
        mpfr_neg(size, m_hi, MPFR_RNDD);
    const bool narrow = mpfr_lessequal_p(width, size);
    mpfr_clear(width);
    mpfr_clear(size);
    return narrow;
}

double Interval::midpoint() const
{
    mpfr_t sum;
    // Halving is exact in binary, so only the sum and the conversion to double round. The whole
    // line gives NaN.
    mpfr_init2(sum, precision() + 1);
    mpfr_add(sum, m_lo, m_hi, MPFR_RNDN);
    mpfr_div_2ui(sum, sum, 1, MPFR_RNDN);
    const double value = mpfr_get_d(sum, MPFR_RNDN);
    mpfr_clear(sum);
    return value;
}

// The ends are binary fractions, which a rational holds without rounding.
mpq_class Interval::exactMidpoint() const
{
    mpq_class lo, hi;
    mpfr_get_q(lo.get_mpq_t(), m_lo);
    mpfr_get_q(hi.get_mpq_t(), m_hi);
    return (lo + hi) / 2;
}

namespace {

mpfr_prec_t common(const Interval &x, const Interval &y)
{
    return std::max(x.precision(), y.precision());
}

} // namespace

Interval operator+(const Interval &x, const Interval &y)
{
    Interval r(common(x, y));
    if (!x.isBounded() || !y.isBounded())
        return Interval::whole(r.precision());
    mpfr_add(r.m_lo, x.m_lo, y.m_lo, MPFR_RNDD);
    mpfr_add(r.m_hi, x.m_hi, y.m_hi, MPFR_RNDU);
    return r;
}

Interval operator-(const Interval &x, const Interval &y)
{
    Interval r(common(x, y));
    if (!x.isBounded() || !y.isBounded())
        return Interval::whole(r.precision());
    // The least difference takes the greatest y: [1; 2] − [3; 5] = [−4; −1].
    mpfr_sub(r.m_lo, x.m_lo, y.m_hi, MPFR_RNDD);
    mpfr_sub(r.m_hi, x.m_hi, y.m_lo, MPFR_RNDU);
    return r;
}

namespace {

// The least and the greatest of the four products (or quotients) of the ends.
template <typename F> void extremes(mpfr_ptr lo, mpfr_ptr hi, const Interval &x, const Interval &y, F f)
{
    const mpfr_prec_t precision = mpfr_get_prec(lo);
    mpfr_t down, up;
    mpfr_init2(down, precision);
    mpfr_init2(up, precision);
    bool first = true;
    for (mpfr_srcptr a : {x.lo(), x.hi()})
        for (mpfr_srcptr b : {y.lo(), y.hi()}) {
            f(down, a, b, MPFR_RNDD);
            f(up, a, b, MPFR_RNDU);
            // The first pair must replace the zeros that the result starts with, or 0 would count
            // as one of the products. [−1; 2] · [3; 4] gives −3, −4, 6 and 8, hence [−4; 8].
            if (first || mpfr_less_p(down, lo))
                mpfr_set(lo, down, MPFR_RNDD);
            if (first || mpfr_greater_p(up, hi))
                mpfr_set(hi, up, MPFR_RNDU);
            first = false;
        }
    mpfr_clear(down);
    mpfr_clear(up);
}

} // namespace

Interval operator*(const Interval &x, const Interval &y)
{
    Interval r(common(x, y));
    if (!x.isBounded() || !y.isBounded())
        return Interval::whole(r.precision());
    extremes(r.m_lo, r.m_hi, x, y, mpfr_mul);
    return r;
}

Interval operator/(const Interval &x, const Interval &y)
{
    Interval r(common(x, y));
    // A divisor that has a sign excludes 0, so the quotient is monotonic in each operand and its
    // extremes lie at the ends.
    if (!x.isBounded() || !y.isBounded() || !y.sign())
        return Interval::whole(r.precision());
    extremes(r.m_lo, r.m_hi, x, y, mpfr_div);
    return r;
}

Interval sqrt(const Interval &x)
{
    Interval r(x.precision());
    if (!x.isBounded() || mpfr_sgn(x.m_hi) < 0)
        return Interval::whole(r.precision());
    // The enclosure of a square may reach below 0 when the value is 0 or
    // nearly so: its root starts at 0.
    if (mpfr_sgn(x.m_lo) > 0)
        mpfr_sqrt(r.m_lo, x.m_lo, MPFR_RNDD);
    mpfr_sqrt(r.m_hi, x.m_hi, MPFR_RNDU);
    return r;
}

// Narrower than x * x, which treats its operands as independent: for [−1; 2] the product gives
// [−2; 4], the square [0; 4].
Interval square(const Interval &x)
{
    Interval r(x.precision());
    if (!x.isBounded())
        return Interval::whole(r.precision());
    if (mpfr_sgn(x.m_lo) >= 0) {
        mpfr_sqr(r.m_lo, x.m_lo, MPFR_RNDD);
        mpfr_sqr(r.m_hi, x.m_hi, MPFR_RNDU);
    } else if (mpfr_sgn(x.m_hi) <= 0) {
        // Below 0 the ends change places: [−3; −2] gives [4; 9].
        mpfr_sqr(r.m_lo, x.m_hi, MPFR_RNDD);
        mpfr_sqr(r.m_hi, x.m_lo, MPFR_RNDU);
    } else {
        mpfr_t other;
        mpfr_init2(other, r.precision());
        // The interval straddles 0, so the lower end stays at the 0 it was built with and the
        // upper end is the larger square.
        mpfr_sqr(r.m_hi, x.m_lo, MPFR_RNDU);
        mpfr_sqr(other, x.m_hi, MPFR_RNDU);
        mpfr_max(r.m_hi, r.m_hi, other, MPFR_RNDU);
        mpfr_clear(other);
    }
    return r;
}

Interval cosOnQuarterTurn(const Interval &x)
{
    Interval r(x.precision());
    // The cosine decreases here, so the lower end comes from x's upper end.
    mpfr_cos(r.m_lo, x.m_hi, MPFR_RNDD);
    mpfr_cos(r.m_hi, x.m_lo, MPFR_RNDU);
    return r;
}

Interval sinOnQuarterTurn(const Interval &x)
{
    Interval r(x.precision());
    // The sine increases here, so the ends keep their order.
    mpfr_sin(r.m_lo, x.m_lo, MPFR_RNDD);
    mpfr_sin(r.m_hi, x.m_hi, MPFR_RNDU);
    return r;
}
