// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Typed points against true ones, decided exactly: whether a typed point is
// a true point, exactly or to its typed digits (every coordinate rounded to
// the nearest, or every one cut, as a pupil shortens every number of one
// answer alike), and which true point each of the two fields stands for.

#include "answers/answer_reader.h"
#include "answers/certain_real.h"
#include "answers/cone_algebra.h"

#include <array>
#include <optional>
#include <vector>

struct CoordinateMatch
{
    bool matches = false;
    bool exact = false;
    int places = 0;
    // Not decided: the true value lies too near a rounding boundary.
    bool unknown = false;
};

// A lone number is shortened either way, unless `how` is given.
CoordinateMatch matchCoordinate(const TypedCoordinate &typed, const Real &value,
                                std::optional<Shortening> how = std::nullopt);
// Three coordinates, all shortened the same way.
CoordinateMatch matchPoint(const std::vector<TypedCoordinate> &typed, const RealPoint &p);
// No coordinate typed with places.
bool allExact(const std::vector<TypedCoordinate> &typed);

struct PointPairing
{
    // Each typed field against each true point, decided once; empty for a
    // field left empty.
    std::array<std::vector<CoordinateMatch>, 2> matches;
    // The true point each field stands for, −1 for none.
    std::array<int, 2> best = {-1, -1};
};

// The pairing of the typed fields (nothing for an empty one) with the true
// points that matches best.
PointPairing pairPoints(const std::array<std::optional<std::vector<TypedCoordinate>>, 2> &typed,
                        const std::vector<RealPoint> &truth);
