// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers/cone_algebra.h"

#include "answers/answer_error.h"
#include "answers/surd_arithmetic.h"
#include "exact/cone_k.h"
#include "exact/exact.h"

#include <utility>

namespace ConeAlgebra {

// cos of an angle in degrees where it lies in Q or a quadratic field, from
// the one table of exact values: cos x = 2cos²(x/2) − 1, and cos² of half an
// angle is the cone's k of that total angle.
std::optional<QuadraticSurd> cosDegrees(const mpq_class &degrees)
{
    const ConeK k(reducedAngle(degrees));
    if (k.degree() == ConeK::Degree::Higher)
        return std::nullopt;
    if (k.isRational())
        return surdOf(mpq_class(2 * k.r() - 1));
    return QuadraticSurd{mpq_class(2 * k.r() - 1), mpq_class(2 * k.s()), mpz_class(k.d())};
}

SurdPoint surdPoint(const Exact3 &p)
{
    return {surdOf(p[0]), surdOf(p[1]), surdOf(p[2])};
}

// ((P − apex)·u)² − c·w·|P − apex|² expanded: vᵀMv with v = P − apex and
// M = uuᵀ − c·w·I, then PᵀMP − 2(M·apex)·P + apexᵀM·apex.
Quadric coneQuadric(const Exact3 &apex, const Exact3 &u, const QuadraticSurd &c, const QuadraticSurd &w)
{
    const QuadraticSurd cw = c * w;
    QuadraticSurd M[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            M[i][j] = surdOf(u[std::size_t(i)] * u[std::size_t(j)]) - (i == j ? cw : surdOf(0));
    QuadraticSurd MS[3];
    for (int i = 0; i < 3; ++i)
        MS[i] = M[i][0] * surdOf(apex[0]) + M[i][1] * surdOf(apex[1]) + M[i][2] * surdOf(apex[2]);
    const QuadraticSurd two = surdOf(2);
    QuadraticSurd constant = surdOf(0);
    for (int i = 0; i < 3; ++i)
        constant = constant + MS[i] * surdOf(apex[std::size_t(i)]);
    return {M[0][0],       M[1][1],      M[2][2],      two * M[0][1], two * M[0][2],
            two * M[1][2], -two * MS[0], -two * MS[1], -two * MS[2],  constant};
}

QuadraticSurd valueAt(const Quadric &q, const SurdPoint &p)
{
    const QuadraticSurd &x = p[0], &y = p[1], &z = p[2];
    return q[0] * x * x + q[1] * y * y + q[2] * z * z + q[3] * x * y + q[4] * x * z + q[5] * y * z + q[6] * x + q[7] * y
        + q[8] * z + q[9];
}

bool isZero(const Quadric &q)
{
    for (const QuadraticSurd &c : q)
        if (!isZero(c))
            return false;
    return true;
}

// λ with typed = λ·reference, λ ≠ 0; nothing when there is none, or when
// the two have roots of different fields.
std::optional<QuadraticSurd> ratio(const Quadric &typed, const Quadric &reference)
{
    try {
        std::optional<QuadraticSurd> lambda;
        for (std::size_t i = 0; i < 10; ++i) {
            if (!isZero(reference[i])) {
                lambda = typed[i] / reference[i];
                break;
            }
        }
        if (!lambda || isZero(*lambda))
            return std::nullopt;
        for (std::size_t i = 0; i < 10; ++i)
            if (!(typed[i] == *lambda * reference[i]))
                return std::nullopt;
        return lambda;
    } catch (const AnswerError &) {
        return std::nullopt;
    }
}

// The one coefficient that keeps typed from being a multiple of reference.
std::optional<std::size_t> oneWrongCoefficient(const Quadric &typed, const Quadric &reference)
{
    try {
        for (std::size_t wrong = 0; wrong < 10; ++wrong) {
            std::optional<QuadraticSurd> lambda;
            for (std::size_t j = 0; j < 10; ++j) {
                if (j != wrong && !isZero(reference[j])) {
                    lambda = typed[j] / reference[j];
                    break;
                }
            }
            if (!lambda || isZero(*lambda))
                continue;
            bool others = true;
            for (std::size_t j = 0; j < 10 && others; ++j)
                others = j == wrong || typed[j] == *lambda * reference[j];
            if (others && !(typed[wrong] == *lambda * reference[wrong]))
                return wrong;
        }
    } catch (const AnswerError &) {
    }
    return std::nullopt;
}

SurdPoint pointAt(const Exact3 &A, const Exact3 &d, const QuadraticSurd &t)
{
    return {surdOf(A[0]) + t * surdOf(d[0]), surdOf(A[1]) + t * surdOf(d[1]), surdOf(A[2]) + t * surdOf(d[2])};
}

// Nothing when the equation in t does not have rational coefficients.
std::optional<Crossing> meet(const Quadric &q, const Exact3 &A, const Exact3 &d)
{
    const QuadraticSurd f0 = valueAt(q, surdPoint(A)), f1 = valueAt(q, pointAt(A, d, surdOf(1))),
                        fm = valueAt(q, pointAt(A, d, surdOf(-1)));
    if (!f0.isRational() || !f1.isRational() || !fm.isRational())
        return std::nullopt;
    const mpq_class c = f0.r, a = (f1.r + fm.r) / 2 - c, b = (f1.r - fm.r) / 2;
    Crossing m;
    if (sgn(a) == 0) {
        if (sgn(b) == 0)
            m.wholeLine = sgn(c) == 0;
        else {
            m.parallel = true;
            m.roots.push_back(surdOf(-c / b));
        }
        return m;
    }
    const mpq_class delta = b * b - 4 * a * c;
    if (sgn(delta) < 0)
        return m;
    if (sgn(delta) == 0) {
        m.tangent = true;
        m.roots.push_back(surdOf(-b / (2 * a)));
        return m;
    }
    const QuadraticSurd root = surdRoot(delta), over = surdOf(1 / (2 * a));
    m.roots.push_back((surdOf(-b) - root) * over);
    m.roots.push_back((surdOf(-b) + root) * over);
    return m;
}

RealPoint realPoint(const SurdPoint &p)
{
    return {Real(p[0]), Real(p[1]), Real(p[2])};
}

bool sameExactly(const RealPoint &x, const RealPoint &y)
{
    for (std::size_t i = 0; i < 3; ++i)
        if (!x[i].isExact() || !y[i].isExact() || !(x[i].exact() == y[i].exact()))
            return false;
    return true;
}

// cos²(h) for h half of `angle` brought into [0; 180]: exact where it lies
// in Q or a quadratic field, else enclosed, and then of degree three at
// least.
Real cosSquaredOfHalf(const mpq_class &angle)
{
    const ConeK k(angle);
    if (k.degree() != ConeK::Degree::Higher)
        return Real(QuadraticSurd{k.r(), k.s(), mpz_class(k.d())});
    return Real([angle](mpfr_prec_t bits) { return Ball::cosSquaredOfHalf(angle, bits); });
}

Real realFrom(const std::optional<QuadraticSurd> &exact, std::function<Ball(mpfr_prec_t)> ball)
{
    if (exact)
        return Real(*exact);
    return Real(std::move(ball));
}

} // namespace ConeAlgebra
