// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The exact algebra the checker builds its cones with: a cone's equation
// ((P − apex)·u)² = c·w·|P − apex|² as the ten coefficients of a quadric,
// whether one quadric is a multiple of another, and where the line
// M(t) = A + t·d meets a quadric of rational coefficients; numbers of Q or
// of one quadratic field, or certain reals (answers/certain_real.h) where
// cos² of the half angle is of higher degree.

#include "answers/answer_reader.h"
#include "answers/certain_real.h"
#include "exact/exact_geometry.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

using SurdPoint = std::array<QuadraticSurd, 3>;
using RealPoint = std::array<Real, 3>;

namespace ConeAlgebra {

// cos of an angle in degrees where it lies in Q or a quadratic field, from
// the one table of exact values: cos x = 2cos²(x/2) − 1, and cos² of half an
// angle is the cone's k of that total angle.
std::optional<QuadraticSurd> cosDegrees(const mpq_class &degrees);

SurdPoint surdPoint(const Exact3 &p);

// ((P − apex)·u)² − c·w·|P − apex|² expanded: vᵀMv with v = P − apex and
// M = uuᵀ − c·w·I, then PᵀMP − 2(M·apex)·P + apexᵀM·apex.
Quadric coneQuadric(const Exact3 &apex, const Exact3 &u, const QuadraticSurd &c, const QuadraticSurd &w);

QuadraticSurd valueAt(const Quadric &q, const SurdPoint &p);

bool isZero(const Quadric &q);

// λ with typed = λ·reference, λ ≠ 0; nothing when there is none, or when
// the two have roots of different fields.
std::optional<QuadraticSurd> ratio(const Quadric &typed, const Quadric &reference);

// The one coefficient that keeps typed from being a multiple of reference.
std::optional<std::size_t> oneWrongCoefficient(const Quadric &typed, const Quadric &reference);

// Where M(t) = A + t·AB meets q = 0.
struct Crossing
{
    bool wholeLine = false;
    bool tangent = false; // a double root
    bool parallel = false; // an equation of the first degree in t
    std::vector<QuadraticSurd> roots;
};

// A way of writing the line, M(t) = origin + t·direction, from A or B, along
// the worked solution's v or along AB: its t is alpha + beta·t for the t of
// A + t·AB.
struct Parametrisation
{
    bool fromB = false;
    bool alongV = true;
    mpq_class alpha = 0, beta = 1;
};

SurdPoint pointAt(const Exact3 &A, const Exact3 &d, const QuadraticSurd &t);

// Nothing when the equation in t does not have rational coefficients.
std::optional<Crossing> meet(const Quadric &q, const Exact3 &A, const Exact3 &d);

RealPoint realPoint(const SurdPoint &p);

bool sameExactly(const RealPoint &x, const RealPoint &y);

// cos²(h) for h half of `angle` brought into [0; 180]: exact where it lies
// in Q or a quadratic field, else enclosed, and then of degree three at
// least.
Real cosSquaredOfHalf(const mpq_class &angle);

Real realFrom(const std::optional<QuadraticSurd> &exact, std::function<Ball(mpfr_prec_t)> ball);

} // namespace ConeAlgebra
