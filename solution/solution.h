// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The worked solution: how a textbook's answer key finds where the line
// meets the cone, step by step, from the typed entries.
//
// The engine builds on the exact values (the entries read as rationals, the
// formats of fractions and square roots) and on the verification, whose
// words for the kinds of meeting, the degenerate inputs and the nappes it
// ends on. It is built as data first: `workedSolution` gives a list of steps
// with their values, exact (fractions, r + s√k) where cos²α is rational and
// otherwise 15-digit decimals whose every written digit is certain; then
// `solutionWords` (solution_words.h) puts them into French once, and
// `solutionText` and `solutionLatex` below set that French as plain text and
// as LaTeX.
//
// The steps, for the usual cone: the axis (S and u = ST); the half angle α
// and cos²α; the cone, (SM·u)² = cos²α × SM² × u², expanded term for term
// into the equation window's equation and made whole; the line M(t) = A + t·v;
// the equation in t and its discriminant; the points, with their nappes.
// With a zero angle the cone is its axis and with a flat angle a plane: the
// line is then met with that line or plane directly. Without an axis (S = T)
// or without a line (A = B) the solution stops where the step has nothing to
// work on, and says why.
//
// It decides exactly as the verification does, with no tolerance: the
// solution's kind of meeting, its points (the same values in the same order)
// and their nappes are the verification's, which the tests hold it to.

#include "calculation/calc_state.h"
#include "solution/solution_number.h"
#include "verification/verification.h"

#include <QLocale>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace Solution {

using Triple = std::array<Number, 3>;

// The axis: through the apex S, directed by u, the smallest whole vector
// with the direction and sense of ST (ST = scale × u); no axis when ST is
// zero.
struct AxisStep
{
    Triple apex, baseCentre, st, u;
    Number scale = Number::fraction(1);
};

// The half angle at the apex and cos²α.
struct AngleStep
{
    // The angle as typed, when it is not already in [0; 180].
    std::optional<Number> typedAngle;
    Number turnAngle; // the typed angle within one turn, in [0; 360[
    Number totalAngle; // in [0; 180]
    Number halfAngle; // α, in degrees
    Number cosSquared; // exact, or ≈ to 15 digits
};

// What the equation of the cone describes.
enum class ConeShape {
    Cone,
    Axis, // a zero angle: the cone is its axis
    Plane, // a flat angle: the cone is a plane through S, orthogonal to u
};

// M(X ; Y ; Z) is on the cone when (SM·u)² = cos²α × SM² × u².
struct ConeStep
{
    ConeShape shape = ConeShape::Cone;
    Triple apex, u;
    Number apexProjection; // −S·u, the constant term of SM·u
    Number uSquared; // u², exact
    // cos²α × u² when exact; for another angle the condition keeps cos²α.
    std::optional<Number> factor;
    // (SM·u)² − cos²α × u² × SM² expanded: the coefficients of X², Y², Z², XY,
    // XZ, YZ, X, Y, Z and the constant, as the equation window orders them.
    std::array<Number, 10> expanded;
    // Where cos²α is rational, the factor that makes them whole and the
    // whole coefficients (the exact values' equation).
    std::optional<Number> wholeFactor;
    std::array<Number, 10> whole;
    // The equation window's coefficients come from ST: they are these times
    // scale² (the axis step's scale), rounded in doubles. Where such a
    // coefficient is exactly 0, the window may still show a tiny remainder
    // of its roundings: the window's texts of those terms, by index.
    Number windowFactor = Number::fraction(1);
    std::vector<std::pair<int, QString>> windowResidues;
};

// The line M(t) = A + t·v, v the smallest whole vector with the direction
// and sense of AB (AB = scale × v); no line when AB is zero.
struct LineStep
{
    Triple pointA, pointB, ab, v;
    Number scale = Number::fraction(1);
};

// How an equation in t comes out.
enum class Solving {
    TwoRoots, // Δ > 0
    DoubleRoot, // Δ = 0
    NoRealRoot, // Δ < 0
    FirstDegree, // no t²: one root
    NoSolution, // no t² nor t, and a constant that is not 0
    EveryT, // 0 = 0
};

// The usual cone: M(t) put into the condition of the cone.
struct EquationStep
{
    // SM(t)·u = q + p·t and SM(t)² = V·t² + W1·t + W0.
    Number p, q, V, W1, W0;
    // (SM(t)·u)² − cos²α × u² × SM(t)² = a·t² + b·t + c.
    Number a, b, c;
    // Where exact, the factor that makes a, b, c whole with no common
    // divisor and the first that is not zero positive, and the whole ones;
    // otherwise a, b, c again.
    std::optional<Number> wholeFactor;
    Number wa, wb, wc;
    // A double root of whole coefficients: wa t² + wb t + wc = (m t + n)².
    std::optional<std::pair<Number, Number>> square;
    Solving solving = Solving::NoRealRoot;
    bool throughApex = false; // the double root is the apex
    Number discriminant; // of wa, wb, wc, where there is one
    // √Δ simplified, where exact, two roots and Δ not a square: 2√3.
    std::optional<Number> rootOfDiscriminant;
    // False when a factor of Δ too large to be searched stays under the
    // root: it may still hide a square.
    bool rootComplete = true;
};

// A zero angle: M(t) is on the axis when SM(t) ∧ u = SA ∧ u + t (v ∧ u) is 0.
struct AxisMeetingStep
{
    Triple saCrossU, vCrossU;
    Solving solving = Solving::NoSolution; // DoubleRoot (one t), NoSolution or EveryT
};

// A flat angle: M(t) is on the plane when SM(t)·u = q + p·t is 0.
struct PlaneMeetingStep
{
    Number p, q;
    Solving solving = Solving::NoSolution; // FirstDegree, NoSolution or EveryT
};

using Step = std::variant<AxisStep, AngleStep, ConeStep, LineStep, EquationStep, AxisMeetingStep, PlaneMeetingStep>;

// A point where the line meets the cone.
struct FinalPoint
{
    Number t;
    // Exact, or the verification's 15 digits.
    Triple at;
    // Where an exact coordinate is irrational, all three to 15 digits.
    std::optional<Triple> decimals;
    // Its nappe and whether it is on the finite cone, and the nearest doubles.
    TruePoint truePoint;
    // SI·u, whose sign gives the nappe and which is between 0 and ST·u on
    // the finite cone: exact, or its certain 15 digits.
    Number height;
};

struct WorkedSolution
{
    bool exact = false; // cos²α is rational: every value is exact
    Degenerate degenerate = Degenerate::None; // as the verification names it
    bool noAxis = false, noLine = false;
    Number stDotU; // ST·u, the height of the base plane along the axis
    Meeting meeting = Meeting::NoPoint; // NoPoint without a cone or a line
    std::vector<Step> steps;
    // 0, 1 or 2, in the verification's order: the first is the root the
    // intersection window writes with +√.
    std::vector<FinalPoint> points;
};

// Where the solution is read. The window keeps every approximation to its
// 15 certain digits and says how its figures meet the equation window's;
// paper (the companion's text, the LaTeX sheets) rounds approximations to
// `decimals` places, as a textbook does, and says nothing of the program.
struct Presentation
{
    bool onPaper = false;
    int decimals = 3;
    // A pupil's sheet (LaTeX, OpenDocument) holds only what a Terminale
    // class writes: no symmetric form of the axis with a zero denominator.
    bool onSheet = false;
};
inline constexpr Presentation onScreen{};
inline constexpr Presentation onPaper{true, 3};

// From the entry texts read in `locale`. Throws the CalcError the cone
// equation throws for the same texts.
WorkedSolution workedSolution(const Entries &typed, const QLocale &locale = QLocale());

// The solution as plain text, one step a paragraph ("1. Axe. …"), continued
// lines indented; without a heading. Numbers in `locale`'s notation.
QString solutionText(const WorkedSolution &solution, const QLocale &locale = QLocale(),
                     const Presentation &presentation = onScreen);

// The heading the result sheet puts over the solution, as the window's tab
// reads.
inline const char *const solutionHeading = "SOLUTION DETAILLEE";

// The solution under its heading, as the result sheet and the companion's
// text output put it after the exact values.
QString solutionSection(const WorkedSolution &solution, const QLocale &locale = QLocale(),
                        const Presentation &presentation = onScreen);

// The solution as the body of a LaTeX answer key: one paragraph a step, the
// step's formulas in an align*, everything in mathematics mode set with
// \frac, \sqrt, a true minus and {,} for the decimal comma. It needs amsmath
// and, for its accents and guillemets, UTF-8 input with T1 fonts; it starts
// and ends between paragraphs and has no heading of its own.
QString solutionLatex(const WorkedSolution &solution, const QLocale &locale = QLocale(),
                      const Presentation &presentation = onPaper);

} // namespace Solution

#include "solution/formula.h"

namespace Solution {

// One of the solution's formulas as a MathML <math> element, walked from its
// tree: a vector's arrow over its whole name, a norm between its bars,
// numbers as fractions and roots, in `locale`'s notation.
QString mathmlOf(const Formula &formula, const QLocale &locale = QLocale());

// The same formula in LibreOffice Math's own language, XML-escaped, as an
// OpenDocument formula's StarMath annotation holds it: widevec{ST}.
QString starMathOf(const Formula &formula, const QLocale &locale = QLocale());

// The same formula as the solution's plain text writes it.
QString formulaText(const Formula &formula, const QLocale &locale = QLocale());

// The same formula in LaTeX's mathematics mode, as a sentence of the worked
// solution holds it; and a sentence of words and formulas in text mode, its
// formulas in $…$.
QString formulaLatex(const Formula &formula, const QLocale &locale = QLocale());
QString lineLatex(const Line &line, const QLocale &locale = QLocale());
// Appends `latex` to `out`, with a space first where a control word ending
// `out` would otherwise run into its first letter (\alpha then x).
void appendLatex(QString &out, QStringView latex);
void appendLatex(QString &out, QLatin1String latex);

// Paragraphs of the French writer's (solution_words.h), or a part of them, as
// solutionLatex sets them. A paragraph numbered 0 goes on from the one
// before it: no heading, its first display straight after what came before.
QString paragraphsLatex(const std::vector<Paragraph> &paragraphs, const QLocale &locale = QLocale());

} // namespace Solution
