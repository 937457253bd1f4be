// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/cone_k.h"

#include <cassert>

// Does arithmetic on polynomials in k of degree at most two and finds the sign such a polynomial
// takes at the k of a given angle. The ConeK constructor looks a whole angle up in a table and
// keeps k as r + s√d, or leaves the degree at Higher when no row matches. exactSign puts that form
// into the polynomial, and signInField settles the resulting sign with rational comparisons alone.
KPoly operator+(const KPoly &x, const KPoly &y)
{
    return {x.c0 + y.c0, x.c1 + y.c1, x.c2 + y.c2};
}

KPoly operator-(const KPoly &x, const KPoly &y)
{
    return {x.c0 - y.c0, x.c1 - y.c1, x.c2 - y.c2};
}

KPoly operator*(const mpq_class &s, const KPoly &x)
{
    return {s * x.c0, s * x.c1, s * x.c2};
}

KPoly operator*(const KPoly &x, const KPoly &y)
{
    // KPoly has no place for k³ and k⁴, so the product below would lose those terms.
    assert(x.degree() + y.degree() <= 2);
    return {x.c0 * y.c0, x.c0 * y.c1 + x.c1 * y.c0, x.c0 * y.c2 + x.c1 * y.c1 + x.c2 * y.c0};
}

namespace {

// One row for k = r + s√d; d = 1 marks a rational k, which the constructor turns into Degree::One.
struct Exactly
{
    int angle;
    mpq_class r, s;
    unsigned long d;
};

// k = (1 + cos θ)/2 for the angles of [0; 180] whose cosine has degree one or
// two (the header says which): cos 30° = √3/2, cos 36° = (1 + √5)/4,
// cos 45° = √2/2, cos 72° = (√5 − 1)/4, and their supplements' opposites.
const Exactly exactAngles[] = {
    {0, 1, 0, 1},
    {60, mpq_class(3, 4), 0, 1},
    {90, mpq_class(1, 2), 0, 1},
    {120, mpq_class(1, 4), 0, 1},
    {180, 0, 0, 1},
    {30, mpq_class(1, 2), mpq_class(1, 4), 3},
    {150, mpq_class(1, 2), mpq_class(-1, 4), 3},
    {45, mpq_class(1, 2), mpq_class(1, 4), 2},
    {135, mpq_class(1, 2), mpq_class(-1, 4), 2},
    {36, mpq_class(5, 8), mpq_class(1, 8), 5},
    {72, mpq_class(3, 8), mpq_class(1, 8), 5},
    {108, mpq_class(5, 8), mpq_class(-1, 8), 5},
    {144, mpq_class(3, 8), mpq_class(-1, 8), 5},
};

} // namespace

ConeK::ConeK(const mpq_class &angle)
    : m_angle(angle)
{
    // Rows exist for whole degrees only, and the range test keeps get_si within a long.
    if (angle.get_den() != 1 || angle < 0 || angle > 180)
        return;
    const long whole = angle.get_num().get_si();
    for (const Exactly &e : exactAngles) {
        if (e.angle != whole)
            continue;
        m_degree = e.d == 1 ? Degree::One : Degree::Two;
        m_r = e.r;
        m_s = e.s;
        m_d = e.d;
        return;
    }
}

int signInField(const mpq_class &r, const mpq_class &s, unsigned long d)
{
    const int sr = sgn(r), ss = sgn(s);
    if (ss == 0 || sr == ss)
        return sr != 0 ? sr : ss;
    if (sr == 0)
        return ss;
    // Opposite signs: the larger of r² and s²d wins.
    const int c = cmp(mpq_class(r * r), mpq_class(s * s * d));
    // With 1/2 − (1/4)√3, r² = 1/4 beats s²d = 3/16, so the sign is that of r.
    return c > 0 ? sr : c < 0 ? ss : 0;
}

std::optional<int> ConeK::exactSign(const KPoly &p) const
{
    switch (m_degree) {
    case Degree::One:
        return sgn(p.at(m_r));
    case Degree::Two: {
        // k² = r² + s²d + 2rs√d.
        const mpq_class rational = p.c0 + p.c1 * m_r + p.c2 * (m_r * m_r + m_s * m_s * m_d);
        const mpq_class surd = p.c1 * m_s + 2 * p.c2 * m_r * m_s;
        return signInField(rational, surd, m_d);
    }
    case Degree::Higher:
        break;
    }
    if (p.isZero())
        return 0;
    return std::nullopt;
}
