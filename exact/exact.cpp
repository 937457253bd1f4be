// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/exact.h"

#include "exact/exact_decimal.h"
#include "exact/exact_format.h"
#include "exact/exact_geometry.h"
#include "exact/line_meeting.h"

#include <algorithm>

namespace {

// cos²(θ/2) where it is rational, the angle brought into [0; 180] as the
// double cone it gives (cone_k.h says which angles).
std::optional<mpq_class> rationalCosSquared(const mpq_class &angle)
{
    const ConeK k(reducedAngle(angle));
    if (!k.isRational())
        return std::nullopt;
    return k.r();
}

// The cone equation's coefficients, exactly: ((P − S)·d)² − K·|P − S|² with
// K = |d|²·cos²h expanded, in the window's order.
std::array<mpq_class, 10> surfaceCoefficients(const Exact3 &S, const Exact3 &d, const mpq_class &K)
{
    // From (P·d − S·d)² − K·(|P|² − 2P·S + |S|²): each linear term gathers one part from the
    // square and one from K.
    const mpq_class sd = dot(S, d);
    return {d[0] * d[0] - K,
            d[1] * d[1] - K,
            d[2] * d[2] - K,
            2 * d[0] * d[1],
            2 * d[0] * d[2],
            2 * d[1] * d[2],
            -2 * sd * d[0] + 2 * S[0] * K,
            -2 * sd * d[1] + 2 * S[1] * K,
            -2 * sd * d[2] + 2 * S[2] * K,
            sd * sd - dot(S, S) * K};
}

// Puts the parameter t = r + s√k into A + t·e, one coordinate at a time.
ExactPoint pointAt(const Exact3 &A, const Exact3 &e, const QuadraticSurd &t)
{
    ExactPoint p;
    for (std::size_t i = 0; i < 3; ++i) {
        p[i].r = A[i] + t.r * e[i];
        p[i].s = t.s * e[i];
        // A coordinate the line does not move along stays rational even when t is not; radicand 1
        // gives it the same form as any other rational.
        p[i].k = p[i].s == 0 ? mpz_class(1) : t.k;
    }
    return p;
}

// The line P = A + t·e, e = B − A, put into the surface, decided by the one
// computation the verification makes too (line_meeting.h), and its roots
// written as r + s√m.
void meetLine(const ExactEntries &x, const mpq_class &k, ExactSolution &solution)
{
    const Exact3 e = x.B - x.A;
    if (isZero(e)) {
        solution.meeting = LineMeeting::NoLine;
        return;
    }
    const MeetingEquation equation = meetingEquation(x.S, x.T, x.A, x.B);
    // k is rational here, so each sign the decision asks for comes from an exact value of the
    // polynomial.
    const MeetingDecision decision = decideMeeting(equation, [&k](const KPoly &p) { return sgn(p.at(k)); });
    if (decision.meeting == Meeting::LineOnCone) {
        solution.meeting = LineMeeting::LineOnSurface;
        return;
    }
    // √Δ from whole coefficients with no common divisor, which keep the
    // number under the root whole and small: with F·(a, b, c) whole,
    // √Δ = √(F²Δ)/F.
    mpq_class factor;
    // One factor for all three coefficients, since the discriminant is then multiplied by exactly
    // its square.
    const auto [a, b, c] = wholeMultiple<3>({equation.a.at(k), equation.b.at(k), equation.c.at(k)}, factor);
    const mpz_class discriminant = b * b - a * c;
    // √discriminant = root·√radicand, for example √12 = 2√3. A zero or negative discriminant is
    // not split: root 0 makes the surd term vanish.
    const SquareSplit split = sgn(discriminant) > 0 ? splitSquare(discriminant) : SquareSplit{0, 1};
    for (const Root &root : decision.roots) {
        const mpq_class gamma = root.gamma.at(k), vertex = root.alpha.at(k) / gamma;
        // Dividing by factor undoes the scaling: with discriminant 12, factor 2, gamma 1 and sigma
        // 1, half is 2/2 = 1 and the term is 1·√3.
        const mpq_class half = root.sigma * split.root / (factor * gamma);
        // A perfect square leaves radicand 1, so its root is added to the rational part; the same
        // form serves a double root, where sigma and so half are 0.
        const QuadraticSurd t = split.radicand == 1 || root.sigma == 0 ? QuadraticSurd{vertex + half, 0, 1}
                                                                       : QuadraticSurd{vertex, half, split.radicand};
        solution.points.push_back(pointAt(x.A, e, t));
    }
}

// What both public functions need from the entries. d is exactly T − S and sets the scale of K,
// while wholeDirection is for display; cosSquared is empty when the angle has no rational cos².
struct Cone
{
    ExactEntries entries;
    Exact3 d;
    std::array<mpz_class, 3> wholeDirection;
    std::optional<mpq_class> cosSquared;
};

Cone readCone(const Entries &typed, const QLocale &locale)
{
    Cone cone{readExactEntries(typed, locale), {}, {}, {}};
    cone.d = cone.entries.T - cone.entries.S;
    // Not used afterwards: only the direction matters here, not its length.
    mpq_class factor;
    cone.wholeDirection = wholeMultiple(cone.d, factor);
    cone.cosSquared = rationalCosSquared(cone.entries.angle);
    return cone;
}

// cosSquared must hold a value; both callers test it first.
ExactSolution solve(const Cone &cone)
{
    const mpq_class K = dot(cone.d, cone.d) * *cone.cosSquared;
    ExactSolution solution;
    mpq_class factor;
    solution.coefficients = wholeMultiple(surfaceCoefficients(cone.entries.S, cone.d, K), factor);
    const auto first = std::find_if(solution.coefficients.begin(), solution.coefficients.end(),
                                    [](const mpz_class &c) { return c != 0; });
    // When the base centre is on the apex all coefficients are zero, so there is no first one and
    // no sign to change.
    if (first != solution.coefficients.end() && *first < 0) {
        for (mpz_class &c : solution.coefficients)
            c = -c;
        // The factor changes sign with the coefficients so that scale still leads back to the
        // computed ones. With S at the origin, d = (0, 0, 1) and K = 1/4, the values −1/4, −1/4,
        // 3/4 become 1, 1, −3 with factor −4, hence scale −1/4.
        factor = -factor;
    }
    solution.scale = 1 / factor;
    solution.axisDirection = cone.wholeDirection;
    if (isZero(cone.d))
        solution.meeting = LineMeeting::NoAxis;
    else
        meetLine(cone.entries, *cone.cosSquared, solution);
    return solution;
}

const QString variables[3] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};

QString equationText(const std::array<mpz_class, 10> &c)
{
    // Same order as surfaceCoefficients; the empty last name belongs to the constant term.
    const QString factors[10]
        = {QStringLiteral("X²"), QStringLiteral("Y²"), QStringLiteral("Z²"), QStringLiteral("XY"), QStringLiteral("XZ"),
           QStringLiteral("YZ"), variables[0],         variables[1],         variables[2],         QString()};
    std::vector<Term> terms;
    for (std::size_t i = 0; i < 10; ++i)
        terms.push_back({c[i], factors[i]});
    return signedSum(terms) + QStringLiteral(" = 0");
}

// Expects a direction that is not zero; exactValues writes undefinedAxisText instead when it is.
QString axisText(const Exact3 &S, const std::array<mpz_class, 3> &direction)
{
    QStringList fractions, fixed;
    for (std::size_t i = 0; i < 3; ++i) {
        // The axis does not move along this coordinate, and a fraction would have a zero
        // denominator.
        if (direction[i] == 0) {
            fixed << variables[i] + QStringLiteral(" = ") + rationalText(S[i]);
            continue;
        }
        const QString shifted = shiftedVariable(variables[i], sgn(S[i]), rationalText(abs(S[i])));
        const QString numerator = S[i] == 0 ? shifted : u'(' + shifted + u')';
        const QString denominator = direction[i] < 0 ? u'(' + wholeText(direction[i]) + u')' : wholeText(direction[i]);
        fractions << numerator + u'/' + denominator;
    }
    if (fractions.size() == 3)
        return fractions.join(QStringLiteral(" = "));
    // A single fraction equals nothing and is left out: the two fixed coordinates already define
    // the axis.
    if (fractions.size() == 2)
        fixed.prepend(fractions.join(QStringLiteral(" = ")));
    return fixed.join(QStringLiteral(" et "));
}

// ((P − S)·d)² = |d|² cos²(θ/2) |P − S|² with d whole.
QString geometricText(const Cone &cone, const QLocale &locale)
{
    const auto &d = cone.wholeDirection;
    const Exact3 &S = cone.entries.S;
    std::vector<Term> projection;
    QStringList squares;
    for (std::size_t i = 0; i < 3; ++i) {
        // The apex is written here as decimals in the locale's notation, unlike in axisText, which
        // writes fractions.
        const QString shifted = shiftedVariable(variables[i], sgn(S[i]), decimalText(abs(S[i]), locale));
        const QString factor = S[i] == 0 ? shifted : u'(' + shifted + u')';
        projection.push_back({d[i], factor});
        squares << factor + u'²';
    }
    const auto nonZero = std::count_if(d.begin(), d.end(), [](const mpz_class &c) { return c != 0; });
    QString left;
    if (nonZero == 0)
        return QStringLiteral("0 = 0");
    // A single non-zero component is ±1 because wholeDirection has no common divisor, so no
    // coefficient is needed before the square.
    if (nonZero == 1) // ±1 times one factor: the sign goes with the square
        left = std::find_if(projection.begin(), projection.end(), [](const Term &t) { return t.coefficient != 0; })
                   ->factor
            + u'²';
    else
        left = u'(' + signedSum(projection) + QStringLiteral(")²");
    const mpz_class norm = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    // |d|² = 1, the case of an axis parallel to a coordinate axis, is not written.
    const QString normText = norm == 1 ? QString() : wholeText(norm) + u' ';
    return left + QStringLiteral(" = ") + normText + QStringLiteral("cos²(")
        + decimalText(reducedAngle(cone.entries.angle) / 2, locale) + QStringLiteral("°) (")
        + squares.join(QStringLiteral(" + ")) + u')';
}

QString pointText(const ExactPoint &p)
{
    return u'(' + surdText(p[0]) + QStringLiteral(" ; ") + surdText(p[1]) + QStringLiteral(" ; ") + surdText(p[2])
        + u')';
}

} // namespace

QString undefinedAxisText()
{
    return QStringLiteral("Axe indéterminé : la base est au sommet");
}

// Reads the entries once, then writes either the geometric equation without points or the expanded
// one with the solved points.
ExactValues exactValues(const Entries &typed, const QLocale &locale)
{
    const Cone cone = readCone(typed, locale);
    ExactValues values;
    values.rationalAngle = cone.cosSquared.has_value();
    values.axis = isZero(cone.d) ? undefinedAxisText() : axisText(cone.entries.S, cone.wholeDirection);
    if (!cone.cosSquared) {
        values.equation = geometricText(cone, locale);
        // Tests the axis before the line, as solve does, so both paths give the same answer when
        // both are degenerate. Points here only means that neither case applies: no intersection
        // has been computed, and LineOnSurface is not told apart.
        values.meeting = isZero(cone.d)               ? LineMeeting::NoAxis
            : isZero(cone.entries.B - cone.entries.A) ? LineMeeting::NoLine
                                                      : LineMeeting::Points;
        return values;
    }
    const ExactSolution solution = solve(cone);
    values.equation = equationText(solution.coefficients);
    values.meeting = solution.meeting;
    QStringList points;
    for (const ExactPoint &p : solution.points)
        points << pointText(p);
    // Set even when the list is empty: a present but empty list belongs to a rational angle, no
    // list at all to any other.
    values.points = points;
    return values;
}

std::optional<ExactSolution> exactSolution(const Entries &typed, const QLocale &locale)
{
    // All entries are read before the angle is judged, so an unreadable one throws even where the
    // result would be empty.
    const Cone cone = readCone(typed, locale);
    if (!cone.cosSquared)
        return std::nullopt;
    return solve(cone);
}
