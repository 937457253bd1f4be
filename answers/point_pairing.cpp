// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers/point_pairing.h"

#include "answers/surd_arithmetic.h"

#include <algorithm>

// A lone number is shortened either way; a point's coordinates all the same
// way, as a pupil rounds (or cuts) every number of one answer alike.
CoordinateMatch matchCoordinate(const TypedCoordinate &typed, const Real &value, std::optional<Shortening> how)
{
    // With `how` given, only that shortening is tried; without it, the two-argument digitsRight()
    // decides.
    switch (how ? digitsRight(typed, value, *how) : digitsRight(typed, value)) {
    case Certainty::Yes:
        // Equality with a value known exactly counts as exact even when decimals were typed: 0.5
        // for 1/2 is exact with 0 places, whereas 0.33 for 1/3 matches to 2 places only.
        if (typed.places <= 0 || (value.isExact() && typed.value == value.exact()))
            return {true, true, 0, false};
        return {true, false, typed.places, false};
    case Certainty::Unknown:
        return {false, false, 0, true};
    case Certainty::No:
        break;
    }
    return {};
}

CoordinateMatch matchPoint(const std::vector<TypedCoordinate> &typed, const RealPoint &p)
{
    // Checked before the loop, which reads indices 0 to 2.
    if (typed.size() != 3)
        return {};
    bool unknown = false;
    // Each pass holds the whole point to one shortening. For 2/3 and 5/3, 0.67 is only right
    // rounded and 1.66 only right cut, so a point with both matches in neither pass.
    for (const Shortening how : {Shortening::Rounded, Shortening::Cut}) {
        CoordinateMatch all{true, true, 0, false};
        for (std::size_t i = 0; i < 3 && all.matches; ++i) {
            const CoordinateMatch m = matchCoordinate(typed[i], p[i], how);
            if (m.unknown) {
                // The loop goes on after an undecided coordinate, because a later one that is
                // plainly wrong still settles this pass as a no.
                all.unknown = true;
                continue;
            }
            if (!m.matches) {
                all.matches = false;
                all.unknown = false;
                break;
            }
            if (!m.exact) {
                // The point is as precise as its least precise inexact coordinate: exact, 3 places
                // and 2 places give 2. The first inexact one replaces the initial 0, which
                // std::min would otherwise keep.
                all.places = all.exact ? m.places : std::min(all.places, m.places);
                all.exact = false;
            }
        }
        if (all.matches && !all.unknown)
            return all;
        unknown = unknown || all.unknown;
    }
    // Reached when neither pass matched; one undecided pass is enough to keep the answer from
    // being a plain no.
    if (unknown)
        return {false, false, 0, true};
    return {};
}

bool allExact(const std::vector<TypedCoordinate> &typed)
{
    // An empty list counts as exact.
    for (const TypedCoordinate &c : typed)
        if (c.places > 0)
            return false;
    return true;
}

PointPairing pairPoints(const std::array<std::optional<std::vector<TypedCoordinate>>, 2> &typed,
                        const std::vector<RealPoint> &truth)
{
    PointPairing out;
    const std::size_t n = truth.size();
    std::array<std::vector<CoordinateMatch>, 2> &matches = out.matches;
    for (std::size_t i = 0; i < 2; ++i)
        if (typed[i])
            for (const RealPoint &p : truth)
                matches[i].push_back(matchPoint(*typed[i], p));
    std::array<int, 2> &best = out.best;
    // Below the 0 of the pairing with no points, so some pairing is always retained, even when
    // there is no true point.
    int bestScore = -1;
    // No point last, so that of two equal pairings the one that uses a
    // true point for the first field wins.
    const auto pick = [n](std::size_t i) { return i == n ? -1 : int(i); };
    for (std::size_t ai = 0; ai <= n; ++ai) {
        for (std::size_t bi = 0; bi <= n; ++bi) {
            const int a = pick(ai), b = pick(bi);
            // Two fields can't claim the same true point, though both may have none.
            if (a >= 0 && a == b)
                continue;
            const int pair[2] = {a, b};
            int score = 0;
            for (std::size_t i = 0; i < 2; ++i) {
                if (pair[i] < 0 || !typed[i])
                    continue;
                const CoordinateMatch &m = matches[i][std::size_t(pair[i])];
                // The penalty outweighs the 3 the other field can bring, so a wrong or undecided
                // match always loses to leaving that field without a point.
                score += m.matches ? (m.exact ? 3 : 2) : -10;
            }
            // Strictly greater, so the first of equal pairings stays: one true point typed exactly
            // in both fields goes to the first, and the second keeps −1.
            if (score > bestScore) {
                bestScore = score;
                best = {a, b};
            }
        }
    }
    return out;
}
