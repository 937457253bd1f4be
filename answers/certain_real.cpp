// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers/certain_real.h"

#include "answers/surd_arithmetic.h"
#include "exact/decimal_rounding.h"
#include "solution/solution_number.h"

#include <utility>

// Decides whether a typed number matches a reference value, finds signs of affine expressions and
// writes values as text. Exact values are settled at once with surd arithmetic. The others go
// through loops that ask ball() for an enclosure, test it and double the precision until the test
// is conclusive or a bound is reached. ball() keeps the latest enclosure in a cache shared by
// copies, so successive tests starting at the same precision can reuse it.
Real::Real(const QuadraticSurd &exact)
    : m_exact(exact)
{ }

Real::Real(std::function<Ball(mpfr_prec_t)> ball)
    : m_ball(std::move(ball))
    , m_cache(std::make_shared<Cache>())
{ }

// An exact value is enclosed afresh on each call and has no cache. A default-constructed Real has
// neither an exact value nor a cache, so it must be assigned before this is called.
Ball Real::ball(mpfr_prec_t precision) const
{
    if (m_exact) {
        const QuadraticSurd &x = *m_exact;
        if (x.isRational())
            return Ball(x.r, precision);
        return Ball(x.r, precision) + Ball(x.s, precision) * sqrt(Ball(mpq_class(x.k), precision));
    }
    {
        const std::lock_guard<std::mutex> locked(m_cache->lock);
        // Precision must match exactly: a finer cached ball is not substituted for a coarser
        // request.
        if (m_cache->ball && m_cache->precision == precision)
            return *m_cache->ball;
    }
    // Made unlocked: it may ask other values for theirs.
    Ball b = m_ball(precision);
    // Two threads may both have computed a ball by now. The later store wins, and each returns its
    // own result.
    const std::lock_guard<std::mutex> locked(m_cache->lock);
    m_cache->precision = precision;
    m_cache->ball = b;
    return b;
}

namespace {

// The sign of x − b once certain at `bits`, 0 while it is not (x is
// irrational and b rational: never equal).
int signAgainst(const Ball &x, const mpq_class &b, mpfr_prec_t bits)
{
    const Ball d = x - Ball(b, bits);
    return d.goodBits() > 0 ? d.sign() : 0;
}

} // namespace

Certainty digitsRight(const TypedCoordinate &typed, const Real &value, Shortening how, mpfr_prec_t maxExtraBits)
{
    if (value.isExact()) {
        const QuadraticSurd &x = value.exact();
        if (typed.value == x)
            return Certainty::Yes;
        // With no decimal places there is no rounding to allow for, so inequality settles it.
        if (typed.places <= 0)
            return Certainty::No;
        const mpq_class unit = powerOfTen(-typed.places);
        const QuadraticSurd diff = x - typed.value;
        if (how == Shortening::Rounded) {
            // A tie away from zero, as the program rounds: −h ≤ x − v < h
            // above 0, −h < x − v ≤ h below. The other way is the cut.
            const QuadraticSurd halfUnit = surdOf(unit / 2);
            // For x = 1/8 and typed 0,13, diff = −0.005 and half a unit is 0.005: low is 0 and
            // high negative, so Yes. Typed 0,12 gives high = 0, so No; it passes as a cut instead.
            const int high = sign(diff - halfUnit), low = sign(diff + halfUnit);
            const bool inside = sign(x) >= 0 ? low >= 0 && high < 0 : low > 0 && high <= 0;
            return inside ? Certainty::Yes : Certainty::No;
        }
        const bool cut = sign(x) >= 0 ? sign(diff) >= 0 && sign(diff - surdOf(unit)) < 0
                                      : sign(diff) <= 0 && sign(diff + surdOf(unit)) > 0;
        return cut ? Certainty::Yes : Certainty::No;
    }
    if (typed.places <= 0) {
        if (value.equals && value.equals(typed.value))
            return Certainty::Yes;
        return Certainty::No;
    }
    // Irrational: it lies on no boundary, and enough bits decide every side.
    if (!typed.value.isRational())
        return Certainty::No;
    const mpq_class v = typed.value.r, unit = powerOfTen(-typed.places), half = unit / 2;
    // A decimal digit needs about 3.3 bits, so 4 per place keeps the starting precision ahead of
    // the typed digits; three places start at 108 bits.
    const mpfr_prec_t start = 96 + mpfr_prec_t(typed.places) * 4;
    for (mpfr_prec_t bits = start;; bits *= 2) {
        const Ball x = value.ball(bits);
        if (how == Shortening::Rounded) {
            // v − h ≤ x ≤ v + h.
            const int low = signAgainst(x, v - half, bits), high = signAgainst(x, v + half, bits);
            // Yes needs both boundaries settled, while one boundary certainly crossed is enough
            // for No.
            if (low > 0 && high < 0)
                return Certainty::Yes;
            if (low < 0 || high > 0)
                return Certainty::No;
        } else {
            // v ≤ x < v + unit for x > 0, v − unit < x ≤ v for x < 0.
            const int s0 = x.goodBits() > 0 ? x.sign() : 0;
            const int atV = signAgainst(x, v, bits), lowUnit = signAgainst(x, v - unit, bits),
                      highUnit = signAgainst(x, v + unit, bits);
            if ((s0 > 0 && atV > 0 && highUnit < 0) || (s0 < 0 && atV < 0 && lowUnit > 0))
                return Certainty::Yes;
            const bool aboveOut = atV < 0 || highUnit > 0, belowOut = atV > 0 || lowUnit < 0;
            // While the sign of x is unsettled, No requires that both the positive and the
            // negative interval exclude it.
            if (s0 > 0 ? aboveOut : s0 < 0 ? belowOut : aboveOut && belowOut)
                return Certainty::No;
        }
        // Tested before doubling, so the bound is never exceeded: from 108 bits with 4096 extra,
        // the last try is at 3456.
        if (bits * 2 > start + maxExtraBits)
            return Certainty::Unknown;
    }
}

Certainty digitsRight(const TypedCoordinate &typed, const Real &value, mpfr_prec_t maxExtraBits)
{
    const Certainty rounded = digitsRight(typed, value, Shortening::Rounded, maxExtraBits);
    if (rounded == Certainty::Yes)
        return rounded;
    const Certainty cut = digitsRight(typed, value, Shortening::Cut, maxExtraBits);
    // No needs both ways refused; an undecided rounding is still overridden by a certain cut.
    if (cut == Certainty::Yes || (cut == Certainty::No && rounded == Certainty::No))
        return cut;
    return Certainty::Unknown;
}

std::optional<int> signOfAffine(const mpq_class &p, const mpq_class &q, const Real &x)
{
    // Returns before x is touched, so its precision cannot matter here.
    if (sgn(q) == 0)
        return sgn(p);
    if (x.isExact())
        return sign(surdOf(p) + surdOf(q) * x.exact());
    // p + q·x with x irrational is never 0.
    for (mpfr_prec_t bits = 128; bits <= 128 + generousBits; bits *= 2) {
        const Ball v = Ball(p, bits) + Ball(q, bits) * x.ball(bits);
        if (v.goodBits() > 0)
            return v.sign();
    }
    return std::nullopt;
}

std::optional<int> certainSign(const Real &x)
{
    return signOfAffine(0, 1, x);
}

QString realText(const Real &x, const QLocale &locale)
{
    if (x.isExact())
        return surdText(x.exact());
    for (mpfr_prec_t bits = 128;; bits *= 2) {
        const Ball b = x.ball(bits);
        const std::optional<Ball::Digits> digits = b.certainlyRounded();
        // The second condition guarantees an end: after 4096 bits one last pass runs at 8192, and
        // its digits are used even if not certain.
        if (digits || bits >= 128 + generousBits) {
            const Ball::Digits d = digits ? *digits : b.rounded();
            return Solution::numberText(Solution::Number::approximate(d.negative, d.digits, d.exponent), locale);
        }
    }
}

QString equalsText(const Real &x, const QLocale &locale)
{
    return (x.isExact() ? QStringLiteral("= ") : QStringLiteral("≈ ")) + realText(x, locale);
}
