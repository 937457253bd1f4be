// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one irrational number of the geometry, k = cos²(h), h half the total
// angle, and the polynomials in k that every decision about the line and the
// cone comes down to.
//
// Every entry is a decimal and so a rational; only k is not. With the angle θ
// brought into [0; 180], θ/360 = p/q in lowest terms, and cos θ = cos(2πp/q)
// is an algebraic number of degree 1 for q = 1 or 2 and φ(q)/2 for q ≥ 3
// (φ Euler's totient). k = (1 + cos θ)/2 has the same degree, so:
// - q = 1, 2, 3, 4, 6 (θ = 0, 180, 120, 90, 60): k is rational;
// - q = 5, 8, 10, 12 (φ(q) = 4: θ = 72, 144, 45, 135, 36, 108, 30, 150):
//   k = r + s√d with d = 5, 2 or 3, and a number of Q(√d) has an exact sign;
// - any other q: φ(q) ≥ 6, k has degree 3 at least, and a polynomial of
//   degree at most two in k with rational coefficients vanishes at k only
//   when all its coefficients are 0. Its sign is then told by enclosing k
//   (the verification's certified intervals).

#include <gmpxx.h>

#include <optional>

// c0 + c1·k + c2·k² with rational coefficients.
struct KPoly
{
    mpq_class c0, c1, c2;

    static KPoly constant(const mpq_class &c) { return {c, 0, 0}; }
    bool isZero() const { return sgn(c0) == 0 && sgn(c1) == 0 && sgn(c2) == 0; }
    int degree() const { return sgn(c2) != 0 ? 2 : sgn(c1) != 0 ? 1 : 0; }
    mpq_class at(const mpq_class &k) const
    {
        if (sgn(c2) == 0) // most are of degree one: no product with 0
            return sgn(c1) == 0 ? c0 : mpq_class(c0 + k * c1);
        return c0 + k * (c1 + k * c2);
    }
};

KPoly operator+(const KPoly &x, const KPoly &y);
KPoly operator-(const KPoly &x, const KPoly &y);
KPoly operator*(const mpq_class &s, const KPoly &x);
// Defined while the degrees add up to two at most, which every product of
// the decisions keeps (the caller's degrees, not the coefficients, say so).
KPoly operator*(const KPoly &x, const KPoly &y);

class ConeK
{
public:
    enum class Degree { One, Two, Higher };

    // `angle` the total angle brought into [0; 180] (reducedAngle).
    explicit ConeK(const mpq_class &angle);

    const mpq_class &angle() const { return m_angle; }
    Degree degree() const { return m_degree; }
    // k = r + s√d: s = 0 and d = 1 for a rational k; nothing for a higher degree.
    const mpq_class &r() const { return m_r; }
    const mpq_class &s() const { return m_s; }
    unsigned long d() const { return m_d; }
    bool isRational() const { return m_degree == Degree::One; }

    // The sign of P(k), wherever it is known from exact arithmetic alone:
    // always for degrees one and two; for a higher degree only that of the
    // zero polynomial.
    std::optional<int> exactSign(const KPoly &p) const;

private:
    mpq_class m_angle;
    Degree m_degree = Degree::Higher;
    mpq_class m_r, m_s;
    unsigned long m_d = 1;
};

// The sign of r + s√d, d > 0 not a square, exactly.
int signInField(const mpq_class &r, const mpq_class &s, unsigned long d);
