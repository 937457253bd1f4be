// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verification/certified.h"

CertifiedK::CertifiedK(const mpq_class &angle)
    : m_cone(angle)
{ }

const Interval &CertifiedK::k(mpfr_prec_t precision) const
{
    if (const auto found = m_k.find(precision); found != m_k.end())
        return found->second;
    Interval k(precision);
    switch (m_cone.degree()) {
    case ConeK::Degree::One:
        k = Interval(m_cone.r(), precision);
        break;
    case ConeK::Degree::Two:
        k = Interval(m_cone.r(), precision)
            + Interval(m_cone.s(), precision) * sqrt(Interval(mpq_class(m_cone.d()), precision));
        break;
    case ConeK::Degree::Higher: {
        // k = cos²(θ/2), or sin² of half the supplement beyond 90°, which
        // keeps its relative precision when the cone is nearly flat; either
        // way the argument lies in ]0; π/4].
        const bool wide = m_cone.angle() > 90;
        const mpq_class turn = (wide ? mpq_class(180 - m_cone.angle()) : m_cone.angle()) / 360;
        const Interval x = Interval(turn, precision) * Interval::pi(precision);
        k = square(wide ? sinOnQuarterTurn(x) : cosOnQuarterTurn(x));
        break;
    }
    }
    return m_k.emplace(precision, std::move(k)).first->second;
}

Interval CertifiedK::at(const KPoly &p, mpfr_prec_t precision) const
{
    const Interval &x = k(precision);
    Interval value = Interval(p.c0, precision);
    if (sgn(p.c2) != 0)
        return value + x * (Interval(p.c1, precision) + x * Interval(p.c2, precision));
    if (sgn(p.c1) != 0)
        return value + x * Interval(p.c1, precision);
    return value;
}

int CertifiedK::sign(const KPoly &p) const
{
    if (const std::optional<int> exact = m_cone.exactSign(p))
        return *exact;
    // Not zero at k: some precision tells its sign.
    for (mpfr_prec_t precision = firstPrecision;; precision *= 2)
        if (const std::optional<int> s = at(p, precision).sign())
            return *s;
}

Interval CertifiedK::enclose(const RootValue &value, const MeetingEquation &equation, mpfr_prec_t precision) const
{
    Interval numerator = at(value.n, precision);
    if (sgn(value.m) != 0)
        numerator = numerator + Interval(value.m, precision) * sqrt(at(equation.discriminant, precision));
    return numerator / at(value.g, precision);
}

Interval CertifiedK::narrow(const RootValue &value, const MeetingEquation &equation, long bits) const
{
    for (mpfr_prec_t precision = firstPrecision;; precision *= 2) {
        Interval x = enclose(value, equation, precision);
        if (x.isNarrow(bits))
            return x;
    }
}

mpq_class exactLo(const Interval &x)
{
    mpq_class q;
    mpfr_get_q(q.get_mpq_t(), x.lo());
    return q;
}

mpq_class exactHi(const Interval &x)
{
    mpq_class q;
    mpfr_get_q(q.get_mpq_t(), x.hi());
    return q;
}

Decimal CertifiedK::rounded(const RootValue &value, const MeetingEquation &equation, int digits) const
{
    const KSign s = signs();
    if (compare(value, 0, equation, s) == 0)
        return {};
    // Narrower than a hundredth of the spacing of the digits (which is more
    // than 10^−digits of the value): at most one rounding boundary inside.
    const Interval x = narrow(value, equation, long(3.33 * (digits + 2)) + 1);
    const Decimal lo = roundedDecimal(exactLo(x), digits), hi = roundedDecimal(exactHi(x), digits);
    if (lo.value() == hi.value())
        return lo;
    const int side = compare(value, (lo.value() + hi.value()) / 2, equation, s);
    if (side != 0)
        return side > 0 ? hi : lo;
    return abs(lo.value()) > abs(hi.value()) ? lo : hi;
}
