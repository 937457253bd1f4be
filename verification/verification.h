// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The check of a calculation against the true geometry.
//
// The engine builds on the calculation (the windows' texts it judges), on the
// exact values (the entries read as rationals) and on MPFR's 256-bit reals.
//
// The equation and intersection windows compute in doubles, with π written to
// 15 digits, and some of what they show misleads: a line that lies on the cone
// shows as one point, a line parallel to a generator gets a second point
// 10^15 away that does not exist. `verify` recomputes the meeting of the line
// and the cone from the entry texts read exactly, at 256 bits with the true π,
// and says in French what the true geometry is and which of the shown points
// are real.

#include "calculation/calc_state.h"
#include "calculation/intersection.h"

#include <QLocale>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// An input for which the cone or the line is not what the user may think.
enum class Degenerate { None, ApexIsBaseCentre, LinePointsEqual, ZeroAngle, FlatAngle };

// How the line meets the cone. With a zero angle the cone is its axis and with
// a flat angle a plane: `Tangent` is then the line crossing that axis or plane
// at one point (a double root, as for a tangent).
enum class Meeting { TwoPoints, Tangent, ParallelToGenerator, Apex, NoPoint, LineOnCone };

// The nappe of the double cone a point lies on: that of the base, the one
// beyond the apex, or both at once (the apex, or with a flat angle anywhere in
// the plane both nappes have opened into).
enum class Nappe { Base, Opposite, Apex };

using Point3 = std::array<double, 3>;

struct TruePoint
{
    Point3 at;
    Nappe nappe;
    bool onFiniteCone; // between the apex and the base plane, both included
};

// A point the intersection window shows, as it shows it.
struct ShownPoint
{
    std::array<QString, 3> texts;
    // The shown equation (the ten coefficients as the equation window writes
    // them) at the shown coordinates, both read back exactly.
    double residual;
    bool parasite; // not an intersection of the line and the cone
    // The true point it stands for: the nearest intersection (on a line that
    // lies on the cone, the nearest point of the line); none when no true
    // point is left for it.
    std::optional<Point3> truePoint;
};

struct Verification
{
    Point3 apex, baseCentre, lineA, lineB; // the typed entries as doubles (nearest)
    double totalAngle; // degrees, reduced into [0; 180]
    double halfAngle; // radians, of the reduced angle (for drawing)
    bool angleReduced; // the reduced angle differs from the typed one
    Degenerate degenerate;
    // Meaningful unless `degenerate` is ApexIsBaseCentre or LinePointsEqual
    // (then NoPoint).
    Meeting meeting;
    // 0, 1 or 2 true points: in the intersection window's order where it
    // shows its first point, otherwise in order along the line from A to B.
    std::vector<TruePoint> points;
    std::vector<ShownPoint> shown; // the points the intersection window shows (0, 1 or 2)
    // One fixed sentence: the degenerate input's when the cone or the line is
    // undefined, otherwise how the line meets the cone (reduced).
    QString meetingSentence;
    QString degenerateSentence; // empty for Degenerate::None
    bool windowFailed; // the intersection window cannot compute this line
    // The six texts the intersection window shows for this state, unless
    // it cannot compute them.
    IntersectionTexts windowTexts;
    // Why the intersection window says otherwise, or cannot say; empty when it agrees.
    QString windowSentence;
    QString text; // the whole French verification, one line per statement
};

// `typed` are the entry texts of the last successful cone equation, `state`
// the calculation state it left. Never changes the state: the intersection is
// run on a copy to learn what its window shows. Numbers are read and written in
// `locale`, the program's windows' locale. Throws CalcError if an entry does
// not read.
Verification verify(const Entries &typed, const CalcState &state, const QLocale &locale = QLocale());
