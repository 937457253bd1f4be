// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers/rounded_cone.h"

#include "answers/answer_error.h"
#include "answers/surd_arithmetic.h"
#include "exact/decimal_rounding.h"
#include "exact/exact.h"
#include "exact/exact_decimal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ConeAlgebra {

namespace {

Real scaled(const Real &x, const mpq_class &r)
{
    if (x.isExact())
        return Real(x.exact() * surdOf(r));
    return Real([x, r](mpfr_prec_t bits) { return x.ball(bits) * Ball(r, bits); });
}

// Whether a typed decimal is coefficient i of a form, shortened `how`
// to `places`. The coefficient is (p₀ + p₁m)/(q₀ + q₁m): exact when
// rational or when m is, else irrational, and then each bound is decided
// by the sign of an affine function of m.
bool formDigits(const mpq_class &typed, int places, const RoundedCone &cone, const Form &form, std::size_t i,
                Shortening how)
{
    const mpq_class Ui = cone.U[i].r, Vi = cone.V[i].r;
    mpq_class p0 = form.scale * Ui, p1 = -form.scale * Vi, q0 = 1, q1 = 0;
    if (form.unitTerm) {
        q0 = cone.U[*form.unitTerm].r;
        q1 = -cone.V[*form.unitTerm].r;
    }
    std::optional<QuadraticSurd> exact;
    if (p0 * q1 == p1 * q0)
        exact = surdOf(sgn(q0) != 0 ? p0 / q0 : p1 / q1);
    else if (cone.m.isExact()) {
        try {
            const QuadraticSurd m = cone.m.exact();
            exact = (surdOf(p0) + surdOf(p1) * m) / (surdOf(q0) + surdOf(q1) * m);
        } catch (const AnswerError &) {
        }
    }
    const TypedCoordinate coefficient{surdOf(typed), places};
    if (exact)
        return digitsRight(coefficient, Real(*exact), how) == Certainty::Yes;
    if (places <= 0)
        return false;
    // sign(x − b) for the irrational x: never 0.
    const int denominator = form.unitTerm ? form.unitSign : 1;
    const auto above = [&](const mpq_class &b) -> std::optional<int> {
        const std::optional<int> s = signOfAffine(p0 - b * q0, p1 - b * q1, cone.m);
        if (!s)
            return std::nullopt;
        return *s * denominator;
    };
    const mpq_class unit = powerOfTen(-places);
    if (how == Shortening::Rounded)
        return above(typed - unit / 2) == 1 && above(typed + unit / 2) == -1;
    const std::optional<int> sign = above(0);
    if (sign == 1)
        return above(typed) == 1 && above(typed + unit) == -1;
    if (sign == -1)
        return above(typed) == -1 && above(typed - unit) == 1;
    return false;
}

// The typed coefficients that are not a form's, each shortened `how`
// to `places` (a typed coefficient must be a decimal of those places at
// most, as a number shortened to them is); counted up to `enough` + 1.
struct FormMismatch
{
    int count = 0;
    std::size_t term = 0;
};

FormMismatch mismatch(const std::array<mpq_class, 10> &T, int places, const RoundedCone &cone, const Form &form,
                      Shortening how, int enough)
{
    FormMismatch out;
    const mpq_class scale = powerOfTen(places);
    const double unit = std::pow(10.0, -places);
    for (std::size_t i = 0; i < 10 && out.count <= enough; ++i) {
        const mpq_class scaled = T[i] * scale;
        // Both ways keep a coefficient within one unit.
        const bool far = std::abs(T[i].get_d() - form.approx[i]) > unit + form.slack[i] + 1e-9 * unit;
        const bool right = !far && scaled.get_den() == 1 && formDigits(T[i], places, cone, form, i, how);
        if (!right) {
            ++out.count;
            out.term = i;
        }
    }
    return out;
}

FitFound roundedFactorFit(const Quadric &T, int places, const RoundedCone &cone)
{
    if (places < 1)
        return {};
    try {
        for (std::size_t i = 0; i < 10; ++i) {
            for (std::size_t j = i + 1; j < 10; ++j) {
                const mpq_class det = cone.U[i].r * cone.V[j].r - cone.U[j].r * cone.V[i].r;
                if (sgn(det) == 0)
                    continue;
                const QuadraticSurd over = surdOf(1 / det);
                const QuadraticSurd lambda = (T[i] * cone.V[j] - cone.V[i] * T[j]) * over;
                const QuadraticSurd mu = (cone.U[j] * T[i] - cone.U[i] * T[j]) * over;
                if (isZero(lambda))
                    return {};
                for (std::size_t n = 0; n < 10; ++n)
                    if (!(T[n] == lambda * cone.U[n] - mu * cone.V[n]))
                        return {};
                const QuadraticSurd m = mu / lambda;
                const mpq_class scale = powerOfTen(places);
                const auto right = [&](const QuadraticSurd &value, const Real &truth) {
                    return value.isRational() && mpq_class(value.r * scale).get_den() == 1
                        && digitsRight({value, places}, truth) == Certainty::Yes;
                };
                if (cone.w && !isZero(*cone.w) && right(m / *cone.w, cone.c))
                    return {Fit::Factor, 0};
                const mpq_class axis2 = dot(cone.axis, cone.axis);
                for (const mpq_class &u2 : cone.u2s)
                    if (right(m * surdOf(u2 / axis2), scaled(cone.m, u2 / axis2)))
                        return {Fit::FactorTimesU2, u2};
                if (cone.tan2 && !isZero(m) && right(surdOf(axis2) / m - surdOf(1), *cone.tan2))
                    return {Fit::TanFactor, 0};
                return {};
            }
        }
    } catch (const AnswerError &) {
    }
    return {};
}

} // namespace

// U and V of ((P − apex)·u)² − m·|P − apex|².
std::pair<Quadric, Quadric> quadricParts(const Exact3 &apex, const Exact3 &axis)
{
    const Quadric U = coneQuadric(apex, axis, surdOf(0), surdOf(1));
    const Quadric UminusV = coneQuadric(apex, axis, surdOf(1), surdOf(1));
    Quadric V;
    for (std::size_t i = 0; i < 10; ++i)
        V[i] = U[i] - UminusV[i];
    return {U, V};
}

std::optional<RoundedRoots> roundedRoots(const LineOnCone &f, const Real &m)
{
    RoundedRoots out;
    // Δ = δ0 + δ1·m + δ2·m².
    const mpq_class d0 = f.b0 * f.b0 - 4 * f.a0 * f.c0;
    const mpq_class d1 = -2 * f.b0 * f.b1 + 4 * (f.a0 * f.c1 + f.a1 * f.c0);
    const mpq_class d2 = f.b1 * f.b1 - 4 * f.a1 * f.c1;
    if (sgn(d0) == 0 && sgn(d1) == 0 && sgn(d2) == 0) {
        // A square for every m: the line through the apex, the root of
        // F1 = |M(t) − apex|².
        out.tangent = true;
        out.roots.push_back(Real(surdOf(-f.b1 / (2 * f.a1))));
        return out;
    }
    std::optional<int> deltaSign;
    if (m.isExact()) {
        try {
            const QuadraticSurd x = m.exact();
            deltaSign = sign(surdOf(d0) + surdOf(d1) * x + surdOf(d2) * x * x);
            if (*deltaSign == 0) {
                out.tangent = true;
                out.roots.push_back(
                    Real((surdOf(f.b1) * x - surdOf(f.b0)) / (surdOf(2) * (surdOf(f.a0) - surdOf(f.a1) * x))));
                return out;
            }
        } catch (const AnswerError &) {
            return std::nullopt;
        }
    } else {
        for (mpfr_prec_t bits = 128; bits <= 128 + generousBits && !deltaSign; bits *= 2) {
            const Ball x = m.ball(bits);
            const Ball delta = Ball(d0, bits) + (Ball(d1, bits) + Ball(d2, bits) * x) * x;
            if (delta.goodBits() > 0)
                deltaSign = delta.sign();
        }
        if (!deltaSign)
            return std::nullopt;
    }
    if (*deltaSign < 0)
        return out;
    for (const int side : {-1, 1}) {
        out.roots.push_back(Real([f, m, side](mpfr_prec_t bits) {
            const Ball x = m.ball(bits);
            const Ball a = Ball(f.a0, bits) - Ball(f.a1, bits) * x;
            const Ball b = Ball(f.b0, bits) - Ball(f.b1, bits) * x;
            const Ball c = Ball(f.c0, bits) - Ball(f.c1, bits) * x;
            const Ball root = sqrt(b * b - Ball(mpq_class(4), bits) * a * c);
            return (side < 0 ? -b - root : -b + root) / (Ball(mpq_class(2), bits) * a);
        }));
    }
    return out;
}

std::optional<Real> tanSquared(const Real &c)
{
    if (c.isExact()) {
        try {
            return Real((surdOf(1) - c.exact()) / c.exact());
        } catch (const AnswerError &) {
            return std::nullopt;
        }
    }
    return Real([c](mpfr_prec_t bits) {
        const Ball x = c.ball(bits);
        return (Ball(mpq_class(1), bits) - x) / x;
    });
}

std::vector<Form> forms(const RoundedCone &cone)
{
    // Each coefficient Uᵢ − m·Vᵢ in doubles, with a bound on its error far
    // wider than the error.
    const double m = cone.m.ball(128).toDouble();
    std::array<double, 10> t{}, size{};
    for (std::size_t i = 0; i < 10; ++i) {
        const double U = cone.U[i].r.get_d(), V = cone.V[i].r.get_d();
        t[i] = U - m * V;
        size[i] = std::abs(U) + std::abs(m * V);
    }
    // Expanded with each vector along the axis, and divided by u².
    std::vector<Form> out;
    const mpq_class axis2 = dot(cone.axis, cone.axis);
    std::vector<mpq_class> scales{1};
    for (const mpq_class &u2 : cone.u2s)
        scales.push_back(u2 / axis2);
    scales.push_back(1 / axis2);
    for (const mpq_class &scale : scales)
        if (std::find_if(out.begin(), out.end(), [&](const Form &f) { return f.scale == scale; }) == out.end())
            out.push_back({scale, std::nullopt, 1, {}, {}});
    for (std::size_t j = 0; j < 10; ++j) {
        // A zero coefficient brings none to 1; an equal one, the same form.
        if (sgn(cone.U[j].r) == 0 && sgn(cone.V[j].r) == 0)
            continue;
        bool seen = false;
        for (std::size_t i = 0; i < j && !seen; ++i)
            seen = cone.U[i].r == cone.U[j].r && cone.V[i].r == cone.V[j].r;
        if (seen)
            continue;
        std::optional<int> sign;
        if (std::isfinite(t[j]) && std::isfinite(size[j]) && std::abs(t[j]) > 1e-9 * size[j])
            sign = t[j] > 0 ? 1 : -1;
        else
            sign = signOfAffine(cone.U[j].r, -cone.V[j].r, cone.m);
        if (sign && *sign != 0)
            out.push_back({1, j, *sign, {}, {}});
    }
    for (Form &f : out) {
        const double scale = f.scale.get_d();
        const double q = f.unitTerm ? t[*f.unitTerm] : 1.0, qSize = f.unitTerm ? size[*f.unitTerm] : 1.0;
        for (std::size_t i = 0; i < 10; ++i) {
            f.approx[i] = scale * t[i] / q;
            f.slack[i] = 1e-9 * std::abs(scale) * size[i] / std::abs(q) + 1e-300;
            // A denominator that cancels, or numbers past a double's range.
            if (!(std::abs(q) > 1e-6 * qSize) || !std::isfinite(f.approx[i]) || !std::isfinite(f.slack[i]))
                f.approx[i] = std::numeric_limits<double>::quiet_NaN();
        }
    }
    return out;
}

bool isRationalQuadric(const Quadric &q)
{
    for (const QuadraticSurd &c : q)
        if (!c.isRational())
            return false;
    return true;
}

// The roots of F0 − m·F1, each with a test that a typed exact value is
// it, where m is exact in a quadratic field: the value is then a root of
// the equation in t, and the enclosure of this root, not the other
// one, holds it.
std::vector<Real> provable(std::vector<Real> roots, const LineOnCone &f, const Real &m)
{
    if (!m.isExact())
        return roots;
    const std::vector<Real> enclosures = roots;
    const QuadraticSurd mExact = m.exact();
    for (std::size_t j = 0; j < roots.size(); ++j) {
        if (roots[j].isExact())
            continue;
        roots[j].equals = [f, mExact, enclosures, j](const QuadraticSurd &t) {
            try {
                const QuadraticSurd a = surdOf(f.a0) - surdOf(f.a1) * mExact, b = surdOf(f.b0) - surdOf(f.b1) * mExact,
                                    c = surdOf(f.c0) - surdOf(f.c1) * mExact;
                if (!isZero(a * t * t + b * t + c))
                    return false;
                const Real exactT(t);
                for (mpfr_prec_t bits = 256; bits <= 256 + generousBits; bits *= 2) {
                    const auto holds
                        = [&](const Real &root) { return (root.ball(bits) - exactT.ball(bits)).goodBits() <= 0; };
                    if (!holds(enclosures[j]))
                        return false;
                    if (enclosures.size() < 2 || !holds(enclosures[1 - j]))
                        return true;
                }
            } catch (const AnswerError &) {
            }
            return false;
        };
    }
    return roots;
}

// The term of the one coefficient that is not one form's, either side on
// the left, every number shortened the same way; with none, any: the
// typed equation is then that form shortened.
std::optional<std::size_t> formFit(const std::array<mpq_class, 10> &T, int places, const RoundedCone &cone, int wrong)
{
    if (places < 1)
        return std::nullopt;
    std::array<mpq_class, 10> negated;
    for (std::size_t i = 0; i < 10; ++i)
        negated[i] = -T[i];
    const std::array<mpq_class, 10> *const sides[2] = {&T, &negated};
    for (const Form &form : cone.forms)
        for (const std::array<mpq_class, 10> *typed : sides)
            for (const Shortening how : {Shortening::Rounded, Shortening::Cut}) {
                const FormMismatch m = mismatch(*typed, places, cone, form, how, wrong);
                if (m.count == wrong)
                    return m.term;
            }
    return std::nullopt;
}

FitFound roundedFit(const Quadric &typed, const std::optional<std::array<mpq_class, 10>> &T, int places,
                    const RoundedCone &cone)
{
    if (const FitFound factor = roundedFactorFit(typed, places, cone); factor.fit != Fit::None)
        return factor;
    if (T && formFit(*T, places, cone, 0))
        return {Fit::Digits, 0};
    return {};
}

} // namespace ConeAlgebra
