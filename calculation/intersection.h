// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculation/calc_state.h"

#include <array>

// The six texts of the intersection, in the order X1, Y1, Z1, X2, Y2, Z2.
using IntersectionTexts = std::array<QString, 6>;

// Which coordinate of the line serves as the parameter of the quadratic.
enum class LineCase { Z, Y, X };

// The fixed texts shown in place of coordinates when there are fewer than two
// points, one family per case.
struct StatusTexts
{
    QString noEquation; // QA = 0 and QB = 0
    QString linear; // QA = 0, QB ≠ 0: one point
    QString doubleRoot; // discriminant 0: one point
    QString noPoint; // discriminant < 0
};
const StatusTexts &statusTexts(LineCase lineCase);

// Meets the line through the two entered points with the surface of the last
// cone equation. Throws CalcError for an arithmetic fault (or a state where
// the cone equation never ran); the state is then left exactly as it was.
IntersectionTexts ComputeIntersection(CalcState &state = Module1::state());
