// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// k = cos²(h) and the values built on it, told exactly where exact arithmetic
// can (ConeK) and otherwise from certified enclosures at rising precision.
//
// A sign that exact arithmetic leaves open belongs to a polynomial in k that
// is not zero at k (ConeK says why), so enclosing its value at ever higher
// precision always ends with an interval that excludes 0. The digits of a
// value come the same way: once its enclosure is narrow, its two ends round
// to the same digits, or a rounding boundary lies between them, and the exact
// sign of the value minus that boundary says on which side it is (0 being an
// exact tie, rounded away from zero).

#include "exact/decimal_rounding.h"
#include "verification/interval.h"
#include "exact/line_meeting.h"

#include <map>

class CertifiedK
{
public:
    static constexpr mpfr_prec_t firstPrecision = 128;

    explicit CertifiedK(const mpq_class &angle);

    const ConeK &cone() const { return m_cone; }
    // An enclosure of k at this precision.
    const Interval &k(mpfr_prec_t precision) const;
    Interval at(const KPoly &p, mpfr_prec_t precision) const;
    // The exact sign of p(k).
    int sign(const KPoly &p) const;
    KSign signs() const
    {
        return [this](const KPoly &p) { return sign(p); };
    }

    // An enclosure of a value at a root of `equation`.
    Interval enclose(const RootValue &value, const MeetingEquation &equation, mpfr_prec_t precision) const;
    // The value rounded to `digits` significant digits, exactly as a
    // rational would be rounded: an exact 0 is 0.
    Decimal rounded(const RootValue &value, const MeetingEquation &equation, int digits) const;
    // An enclosure narrower than 2^−bits of the value, which is not 0.
    Interval narrow(const RootValue &value, const MeetingEquation &equation, long bits) const;

private:
    ConeK m_cone;
    mutable std::map<mpfr_prec_t, Interval> m_k;
};

// The ends of an interval as exact rationals.
mpq_class exactLo(const Interval &x);
mpq_class exactHi(const Interval &x);
