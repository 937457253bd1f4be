// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The cones of an angle whose cos² is irrational, the true one and the
// mistaken ones: ((P − apex)·u)² = m·|P − apex|² as U − m·V with U and V
// rational and m certain, the forms its equation is written in, where the
// line meets it, and whether a typed equation is one of its forms with its
// digits shortened (rounded or cut), decided exactly with no tolerance.

#include "answers/cone_algebra.h"
#include "answers/mistake.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace ConeAlgebra {

// One way of writing a cone's equation U − m·V = 0: multiplied by a
// rational, or divided by one of its coefficients, which is then 1.
struct Form
{
    mpq_class scale = 1;
    std::optional<std::size_t> unitTerm;
    int unitSign = 1; // the sign of that coefficient
    // Each coefficient to about 15 digits and a bound on its error, far
    // wider than the error: only to set aside at once a typed coefficient
    // more than a unit away; NaN where not known so.
    std::array<double, 10> approx{}, slack{};
};

// A cone ((P − apex)·u)² = m·|P − apex|² with m irrational: the quadric
// U − m·V with U and V rational, and the pupil's factor c when m = c·w.
struct RoundedCone
{
    Mistake kind = Mistake::None;
    QString sentence;
    Exact3 apex;
    Quadric U, V;
    Real m;
    Real c;
    std::optional<QuadraticSurd> w; // else m is compared alone
    Exact3 axis; // the u of U
    // The u² of the vectors along the axis a pupil may write it with: the
    // axis's, and the worked solution's u where the axis is ST.
    std::vector<mpq_class> u2s;
    // (1 − c)/c where w is u²: the equation written u²SM² − (SM·u)² =
    // tan²α·(SM·u)².
    std::optional<Real> tan2;
    // The equation as it is written out: expanded, divided by u², and with
    // each of its coefficients brought to 1, in turn.
    std::vector<Form> forms;
};

// The equation in t of M(t) = A + t·d on a rounded cone: F0 − m·F1.
struct LineOnCone
{
    mpq_class a0, b0, c0, a1, b1, c1;
};

// U and V of ((P − apex)·u)² − m·|P − apex|².
std::pair<Quadric, Quadric> quadricParts(const Exact3 &apex, const Exact3 &axis);

// The roots of F0 − m·F1, m irrational (a1 = |d|² > 0 makes it of the
// second degree); nothing when the sign of Δ cannot be decided.
struct RoundedRoots
{
    bool tangent = false;
    std::vector<Real> roots;
};

std::optional<RoundedRoots> roundedRoots(const LineOnCone &f, const Real &m);

std::optional<Real> tanSquared(const Real &c);

std::vector<Form> forms(const RoundedCone &cone);

bool isRationalQuadric(const Quadric &q);

// The roots of F0 − m·F1, each with a test that a typed exact value is
// it, where m is exact in a quadratic field: the value is then a root of
// the equation in t, and the enclosure of this root, not the other
// one, holds it.
std::vector<Real> provable(std::vector<Real> roots, const LineOnCone &f, const Real &m);

// The term of the one coefficient that is not one form's, either side on
// the left, every number shortened the same way; with none, any: the
// typed equation is then that form shortened.
std::optional<std::size_t> formFit(const std::array<mpq_class, 10> &T, int places, const RoundedCone &cone, int wrong);

// λ(U − m′V) exactly, with a decimal m′ = c′·w of at most `places`
// places whose digits are right: the equation with cos²α (or the
// mistaken factor) shortened first, as the only approximate number; or
// cos²α × u² so shortened, u² that of the axis or of the worked
// solution's u; or λ(u²V − (1 + t′)U), the tan²α form, with t′ a decimal
// so shortened.
enum class Fit { None, Factor, FactorTimesU2, TanFactor, Digits };

struct FitFound
{
    Fit fit = Fit::None;
    mpq_class u2; // for FactorTimesU2
};

// How a typed equation fits the cone, its factor shortened first or
// its coefficients each shortened alike; T is it in rationals, where it is.
FitFound roundedFit(const Quadric &typed, const std::optional<std::array<mpq_class, 10>> &T, int places,
                    const RoundedCone &cone);

} // namespace ConeAlgebra
