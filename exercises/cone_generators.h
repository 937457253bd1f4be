// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exercises/exercise.h"

#include <map>
#include <mutex>
#include <vector>

// The generators of a cone with whole directions: the lines through the apex
// that lie on it and carry other points with whole coordinates. A cone of
// whole axis d and total angle θ (cos²(θ/2) = k rational) has them when
//   4(g·d)² = 4k·|d|²·|g|²
// has whole solutions g ≠ 0; along a coordinate axis only 90° has any, since
// 3(x² + y²) = z² and x² + y² = 3z² have no whole solution but 0. Tangents,
// parallels to a generator and lines on the cone are built on them.
class ConeGenerators final
{
public:
    ConeGenerators() = default;
    Q_DISABLE_COPY_MOVE(ConeGenerators)

    // The largest component a generator may have: a point S + λg with
    // S and S + λg both within [−9; 9] has |λg| ≤ 18.
    static constexpr int largestComponent = 18;

    // The generators of the cone of axis d (not zero) and total angle 60, 90
    // or 120: each direction once, whole with no common divisor, pointing to
    // the base's nappe (g·d > 0), the shortest first. Computed once per
    // direction and angle and kept: the directions are few, so memory stays
    // bounded however many exercises are made.
    // Safe from several threads at once; a list, once made, stays where it
    // is.
    const std::vector<Whole3> &of(const Whole3 &d, int angle);

    // The one set every generator of exercises shares: a class's versions
    // each look at thousands of cones, the same ones, and finding a cone's
    // generators costs some fifty thousand steps.
    static ConeGenerators &shared();

private:
    std::mutex m_guard;
    std::map<std::array<int, 4>, std::vector<Whole3>> m_known;
};

// 4cos²(θ/2) for the exercises' angles: 3, 2, 1 for 60, 90, 120.
int fourCosSquaredOfHalf(int angle);
int wholeGcd(int a, int b);
// v divided by the gcd of its components; v itself when zero.
Whole3 primitive(const Whole3 &v);
