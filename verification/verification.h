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
// and the cone from the entry texts read exactly, and says in French what the
// true geometry is and how near the shown points are to it.
//
// No decision rests on a tolerance. Each is the exact sign of a polynomial of
// degree two at most in k = cos²(h), with rational coefficients from the
// entries (line_meeting.h), told in rationals or in Q(√d) where k lies there
// and otherwise by certified intervals at rising precision (certified.h);
// every number written is the true value correctly rounded to 15 significant
// digits, and an exact 0 is written 0.

#include "calculation/calc_state.h"
#include "calculation/intersection.h"
#include "exact/decimal_rounding.h"
#include "exact/line_meeting.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// An input for which the cone or the line is not what the user may think.
enum class Degenerate { None, ApexIsBaseCentre, LinePointsEqual, ZeroAngle, FlatAngle };

// The nappe of the double cone a point lies on: that of the base, the one
// beyond the apex, the apex itself (on both, at every angle), or with a flat
// angle anywhere else in the plane that both nappes have opened into.
enum class Nappe { Base, Opposite, Apex, Plane };

using Point3 = std::array<double, 3>;

// A true point where the line meets the cone.
struct TruePoint
{
    Point3 at; // the nearest doubles, for drawing
    // Its coordinates correctly rounded to 15 significant digits in the
    // locale's notation, as the windows write numbers but with the minus
    // sign U+2212 of the exact values; "0" for an exact 0.
    std::array<QString, 3> texts;
    // On which side of those digits each true coordinate lies, where a
    // rounding for paper that drops exactly one 5 of them asks it.
    std::array<TrueSide, 3> sides{TrueSide::Unknown, TrueSide::Unknown, TrueSide::Unknown};
    // Its parameter t on the line A + t·(B − A), written the same way.
    QString parameter;
    Nappe nappe;
    bool onFiniteCone; // between the apex and the base plane, both included
};

// How a point the intersection window shows stands to the true points.
enum class Judgement {
    Right, // each coordinate is the true one, or the true one rounded to 15 digits
    Approximate, // within `parasiteBound` of a true point, relatively
    Parasite, // no true point that near, or none at all
};

// A shown point farther than this from every true point, relative to the
// true point's distance from the origin, stands for none of them.
inline constexpr double parasiteBound = 0.1;

// A point the intersection window shows, as it shows it.
struct ShownPoint
{
    std::array<QString, 3> texts;
    // The shown equation (the ten coefficients as the equation window writes
    // them) at the shown coordinates, both read back exactly.
    double residual;
    Judgement judgement = Judgement::Parasite;
    // |shown − true| / |true| for the nearest true point (|shown| over the
    // figure's size when that point is the origin), to two significant
    // digits; nothing when the line meets the cone nowhere. On a line that
    // lies on the cone, the nearest point of the line.
    std::optional<double> relativeDistance;
    std::optional<Point3> truePoint; // that nearest point
    std::array<QString, 3> trueTexts; // its coordinates, as TruePoint::texts
};

struct Verification
{
    Point3 apex, baseCentre, lineA, lineB; // the typed entries as doubles (nearest)
    double totalAngle; // degrees, reduced into [0; 180]
    double halfAngle; // radians, of the reduced angle (for drawing)
    bool angleReduced; // the reduced angle differs from the typed one
    // The first that holds of: no axis, no line, a zero or a flat angle.
    Degenerate degenerate;
    // Meaningful unless `degenerate` is ApexIsBaseCentre or LinePointsEqual
    // (then NoPoint).
    Meeting meeting;
    // 0, 1 or 2 true points. Two are in the order of the intersection
    // window's formula (the exact values' order): the one it writes with
    // +√ first.
    std::vector<TruePoint> points;
    // The points the intersection window shows (0, 1 or 2), judged against
    // the line it computes with: the typed line, or with two equal points
    // the parallel to the X axis through them.
    std::vector<ShownPoint> shown;
    // One fixed sentence: the degenerate input's when the cone or the line is
    // undefined, otherwise how the line meets the cone (reduced).
    QString meetingSentence;
    QString degenerateSentence; // that of `degenerate`; empty for None
    // Every degenerate sentence that holds, in the text's order (no line and
    // a zero angle, say), the first being `degenerateSentence`.
    QStringList degenerateSentences;
    bool windowFailed; // the intersection window cannot compute this line
    // The six texts the intersection window shows for this state, unless
    // it cannot compute them.
    IntersectionTexts windowTexts;
    // What to know about the intersection window: why it says otherwise or
    // cannot say, or which line it computes with; empty when it agrees.
    QString windowSentence;
    QString text; // the whole French verification, one line per statement
};

// `typed` are the entry texts of the last successful cone equation, `state`
// the calculation state it left. Never changes the state: the intersection is
// run on a copy to learn what its window shows. Numbers are read and written in
// `locale`, the program's windows' locale. Throws CalcError if an entry does
// not read.
Verification verify(const Entries &typed, const CalcState &state, const QLocale &locale = QLocale());
