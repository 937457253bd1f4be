// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculation/intersection.h"

#include "calculation/float_faults.h"
#include "calculation/number_texts.h"
#include "calculation/operand.h"

#include <cmath>

// Substitutes a parametrised line into the second-degree equation of the surface, which leaves a
// quadratic QA·t² + QB·t + QC = 0 whose roots give the points. ComputeIntersection reads all
// inputs first, picks the parameter, calls solve, completes the points and only then tests the
// floating-point flags. It works on a copy of the state and moves it back at the end, so a throw
// on the way changes nothing for the caller.
const StatusTexts &statusTexts(LineCase lineCase)
{
    static const StatusTexts z{QStringLiteral(u"Solaaa impos pas équat en z"), QStringLiteral(u"Solaa"),
                               QStringLiteral(u"Sol2a rare"), QStringLiteral(u"Pas inters sol3a")};
    static const StatusTexts y{QStringLiteral(u"Solbbb impos pas équat en y"), QStringLiteral(u"Solbb"),
                               QStringLiteral(u"Sol2b rare"), QStringLiteral(u"Pas inters sol3b")};
    static const StatusTexts x{QStringLiteral(u"Solccc impos pas équat en x"), QStringLiteral(u"Solcc"),
                               QStringLiteral(u"Sol2c rare"), QStringLiteral(u"Pas inters sol3c")};
    switch (lineCase) {
    case LineCase::Z:
        return z;
    case LineCase::Y:
        return y;
    case LineCase::X:
        break;
    }
    return x;
}

namespace {

enum class Outcome { TwoPoints, Linear, DoubleRoot, NoEquation, NoPoint };

// The roots of QA·t² + QB·t + QC = 0 as the intersection takes them: T1 is the
// root with +√Disc whatever the sign of QA.
struct Roots
{
    // Fields that an outcome does not compute stay 0, so the outcome has to be consulted before
    // T1, T2 or RacDisc is used.
    Outcome outcome = Outcome::NoEquation;
    double T1 = 0, T2 = 0;
    double Disc = 0, RacDisc = 0;
};

Roots solve(double QA, double QB, double QC)
{
    Roots r;
    if (QA == 0) {
        // With QA and QB both zero, t has dropped out: the line lies on the surface if QC is 0 and
        // misses it otherwise. Both cases give NoEquation.
        if (QB == 0) {
            r.outcome = Outcome::NoEquation;
        } else {
            r.T1 = -QC / QB;
            r.outcome = Outcome::Linear;
        }
        return r;
    }
    r.Disc = QB * QB - QC * (QA * 4);
    if (r.Disc > 0) {
        r.RacDisc = std::sqrt(r.Disc);
        // For QA = -1, QB = 3, QC = -2, Disc is 1, so T1 = (-3 + 1)/-2 = 1 and T2 = (-3 - 1)/-2 =
        // 2: T1 is the smaller root when QA is negative.
        r.T1 = (-QB + r.RacDisc) / (QA * 2);
        r.T2 = (-QB - r.RacDisc) / (QA * 2);
        r.outcome = Outcome::TwoPoints;
    } else if (r.Disc == 0) {
        r.T1 = (-QB) / (QA * 2);
        r.outcome = Outcome::DoubleRoot;
    } else {
        // A NaN Disc, as from ∞ - ∞, fails both comparisons and lands here too. That subtraction
        // raises FE_INVALID, so FloatFaults::check throws before this outcome is used.
        r.outcome = Outcome::NoPoint;
    }
    return r;
}

// Everything the intersection reads, as numbers.
struct Inputs
{
    double Xpta, Ypta, Zpta, Xptb, Yptb;
    double CoefX2, CoefY2, CoefZ2, CoefXY, CoefXZ, CoefYZ, CoefX, CoefY, CoefZ, Cst;
    double DirX, DirY, DirZ;
};

Inputs readInputs(const CalcState &s)
{
    constexpr auto here = CalcError::Computation::Intersection;
    const NumberFormat format;
    auto entry = [&](Value CalcState::*field) { return Operand(s, field, format, here).number(); };
    // The cone equation writes these numbers together with the entries above
    // them: a state it never ran on has already failed at the first entry.
    auto result = [](const Value &value) {
        if (!value.isNumber())
            throw CalcError::arithmetic(here, CalcError::Fault::InvalidOperation);
        return value.number();
    };
    // The values are matched to the members of Inputs by position, so both orders must change
    // together. Braces evaluate from left to right, which makes the first bad entry in this order
    // the one reported.
    return Inputs{entry(&CalcState::Xpta), entry(&CalcState::Ypta), entry(&CalcState::Zpta), entry(&CalcState::Xptb),
                  entry(&CalcState::Yptb), result(s.CoefX2),        result(s.CoefY2),        result(s.CoefZ2),
                  result(s.CoefXY),        result(s.CoefXZ),        result(s.CoefYZ),        result(s.CoefX),
                  result(s.CoefY),         result(s.CoefZ),         result(s.Cst),           result(s.DirX),
                  result(s.DirY),          result(s.DirZ)};
}

} // namespace

IntersectionTexts ComputeIntersection(CalcState &state)
{
    constexpr auto here = CalcError::Computation::Intersection;
    CalcState s = state;
    Inputs in = readInputs(s);
    // Comes after readInputs, so that flags raised while texts were being read do not count as
    // faults of the calculation.
    FloatFaults::start(in);

    const double Xpta = in.Xpta, Ypta = in.Ypta, Zpta = in.Zpta;
    const double CoefX2 = in.CoefX2, CoefY2 = in.CoefY2, CoefZ2 = in.CoefZ2, CoefXY = in.CoefXY, CoefXZ = in.CoefXZ,
                 CoefYZ = in.CoefYZ, CoefX = in.CoefX, CoefY = in.CoefY, CoefZ = in.CoefZ, Cst = in.Cst;
    double DirX = in.DirX, DirY = in.DirY;
    const double DirZ = in.DirZ;

    LineCase lineCase;
    double Off1 = 0, Off2 = 0, QA, QB, QC;
    // Only an exact zero leaves this branch. A DirZ of 1E-200 enters it, but its square underflows
    // to 0, and dividing by that raises a flag that check turns into an error.
    if (DirZ != 0) {
        // z is the parameter: x = (DirX·z + Off1)/DirZ, y = (DirY·z + Off2)/DirZ.
        lineCase = LineCase::Z;
        Off1 = Zpta * (-DirX) + Xpta * DirZ;
        Off2 = Zpta * (-DirY) + Ypta * DirZ;
        // QA, QB and QC collect the terms in z², z and 1. For x² + y² - z² = 0 and the line
        // through (3, 0, 0) with direction (1, 0, 2), Off1 = 6 and Off2 = 0, hence QA = -0.75, QB
        // = 3, QC = 9. The roots are z = -2 and z = 6, where x is 2 and 6.
        QA = DirX * (DirX * CoefX2) / (DirZ * DirZ) + DirY * (DirY * CoefY2) / (DirZ * DirZ)
            + DirY * (DirX * CoefXY) / (DirZ * DirZ) + DirX * CoefXZ / DirZ + DirY * CoefYZ / DirZ + CoefZ2;
        QB = Off2 * (DirX * CoefXY) / (DirZ * DirZ) + Off1 * (DirX * (CoefX2 * 2)) / (DirZ * DirZ)
            + Off2 * (DirY * (CoefY2 * 2)) / (DirZ * DirZ) + DirY * (Off1 * CoefXY) / (DirZ * DirZ)
            + Off1 * CoefXZ / DirZ + Off2 * CoefYZ / DirZ + DirX * CoefX / DirZ + DirY * CoefY / DirZ + CoefZ;
        QC = Off2 * (Off1 * CoefXY) / (DirZ * DirZ) + Off1 * CoefX / DirZ + Off2 * CoefY / DirZ + Cst
            + Off1 * (Off1 * CoefX2) / (DirZ * DirZ) + Off2 * (Off2 * CoefY2) / (DirZ * DirZ);
    } else {
        // From here on the differences between the two points replace the DirX and DirY read from
        // the state, and they are stored in it below.
        DirX = in.Xptb - Xpta;
        DirY = in.Yptb - Ypta;
        if (DirY != 0) {
            // y is the parameter: x = (DirX·y + Off1)/DirY, z = Zpta.
            lineCase = LineCase::Y;
            // For points with (x, y) of (1, 2) and (1, 5), DirX = 0 and DirY = 3, so Off1 = 3 and
            // x = 3/3 = 1 for every y.
            Off1 = Ypta * (-DirX) + Xpta * DirY;
            QA = DirX * (DirX * CoefX2) / (DirY * DirY) + CoefY2 + DirX * CoefXY / DirY;
            QB = Off1 * (DirX * (CoefX2 * 2)) / (DirY * DirY) + Off1 * CoefXY / DirY + Zpta * (DirX * CoefXZ) / DirY
                + Zpta * CoefYZ + DirX * CoefX / DirY + CoefY;
            QC = Off1 * (Off1 * CoefX2) / (DirY * DirY) + Zpta * (Zpta * CoefZ2) + Zpta * (Off1 * CoefXZ) / DirY
                + Off1 * CoefX / DirY + Zpta * CoefZ + Cst;
        } else {
            // x is the parameter; y and z are those of the first point.
            lineCase = LineCase::X;
            QA = CoefX2;
            QB = Ypta * CoefXY + Zpta * CoefXZ + CoefX;
            QC = Ypta * (Ypta * CoefY2) + Zpta * (Zpta * CoefZ2) + Zpta * (Ypta * CoefYZ) + Ypta * CoefY + Zpta * CoefZ
                + Cst;
        }
    }
    Roots roots = solve(QA, QB, QC);

    // Completes the point of parameter t: its three coordinates, numbers where
    // computed, entry texts where the line keeps a coordinate fixed.
    struct Point
    {
        Value x, y, z;
    };
    auto complete = [&](double t) -> Point {
        switch (lineCase) {
        case LineCase::Z:
            return {(t * DirX + Off1) / DirZ, (t * DirY + Off2) / DirZ, t};
        case LineCase::Y:
            return {(t * DirX + Off1) / DirY, t, s.Zpta};
        case LineCase::X:
            break;
        }
        return {t, s.Ypta, s.Zpta};
    };
    const bool first = roots.outcome == Outcome::TwoPoints || roots.outcome == Outcome::Linear
        || roots.outcome == Outcome::DoubleRoot;
    const bool second = roots.outcome == Outcome::TwoPoints;
    Point p1, p2;
    if (first)
        p1 = complete(roots.T1);
    if (second)
        p2 = complete(roots.T2);

    // Completing a point can overflow as well, so its numbers are gathered as plain doubles for
    // check to pin. Two points of three coordinates fill at most the six slots; unused ones stay
    // 0.
    double coordinates[6] = {};
    int computed = 0;
    for (const Point *p : {&p1, &p2})
        for (const Value *v : {&p->x, &p->y, &p->z})
            if (v->isNumber())
                coordinates[computed++] = v->number();
    FloatFaults::check(here, Off1, Off2, QA, QB, QC, roots, coordinates);

    // Only what the outcome computes is stored; the other fields keep their
    // earlier values.
    if (lineCase != LineCase::X)
        s.Off1 = Off1;
    if (lineCase == LineCase::Z)
        s.Off2 = Off2;
    else
        s.DirX = DirX, s.DirY = DirY;
    s.QA = QA, s.QB = QB, s.QC = QC;
    // Disc is computed only when QA is not zero; a negative one is stored too.
    if (QA != 0)
        s.Disc = roots.Disc;
    if (roots.outcome == Outcome::TwoPoints)
        s.RacDisc = roots.RacDisc;
    if (first)
        s.IX1 = p1.x, s.IY1 = p1.y, s.IZ1 = p1.z;
    if (second)
        s.IX2 = p2.x, s.IY2 = p2.y, s.IZ2 = p2.z;

    const NumberFormat format;
    const StatusTexts &status = statusTexts(lineCase);
    IntersectionTexts texts;
    // Fills from an index to the end: from 0 the status replaces both points, from 3 only the
    // second, leaving the first three texts for the point found.
    auto fill = [&texts](int from, const QString &text) { std::fill(texts.begin() + from, texts.end(), text); };
    switch (roots.outcome) {
    case Outcome::NoEquation:
        fill(0, status.noEquation);
        break;
    case Outcome::NoPoint:
        fill(0, status.noPoint);
        break;
    case Outcome::Linear:
        fill(3, status.linear);
        break;
    case Outcome::DoubleRoot:
        fill(3, status.doubleRoot);
        break;
    case Outcome::TwoPoints:
        break;
    }
    if (first)
        texts[0] = format.display(p1.x), texts[1] = format.display(p1.y), texts[2] = format.display(p1.z);
    if (second)
        texts[3] = format.display(p2.x), texts[4] = format.display(p2.y), texts[5] = format.display(p2.z);
    // Last step, once the check has passed and the texts are written.
    state = std::move(s);
    return texts;
}
