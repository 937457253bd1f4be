// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Checks a pupil's answers to one cone-and-line exercise exactly, and names
// the mistake behind a wrong one.
//
// The engine builds on the exact values (GMP), on the calculation for the
// entries and on the worked solution's balls (MPFR) for the angles whose
// cos² is irrational; it draws nothing and needs no window. The answers are read by
// answer_reader.h; the truth and every mistake are recomputed from the
// entries as exact numbers and compared with what was typed: a mistake is
// named only when the answer is exactly what that mistake gives, and the
// right answer is looked for first, so it is never called one.
//
// The cases whose cos²α is rational, α half the total angle θ (θ ≡ 0, 60,
// 90, 120 or 180 once brought into [0; 180]), are checked exactly, as below.
//
// Verdicts:
// - the equation: `juste` when it is the cone's equation with whole
//   coefficients, or ((P − S)·u)² = cos²α·SM²·u² expanded, u being ST or the
//   worked solution's u, or that divided by u², either side on the left; `facteur` for any other non-zero
//   multiple; else `faux`, with a mistake when one gives exactly what was
//   typed; `vide`; and at the other angles `arrondi` (below);
// - the number of points: `juste` or `faux` (`compte`);
// - each point, in any order: `juste` when exactly equal (a decimal that is
//   exactly the true value included); `arrondi` when every coordinate is
//   exact or a decimal whose typed digits are the true value's, all of them
//   rounded to the nearest (an exact tie away from zero) or all cut after
//   the typed places: a pupil who writes 8,47 for 8,4721… and one who
//   writes 8,47 for 8,4768… both typed only right digits, but one who
//   rounds one coordinate and cuts the other made no single rounding. It is
//   decided exactly, with no tolerance; at least one place is needed, a
//   whole number is taken as exact; else `faux`. Where the whole line lies
//   on the cone, any point of it is right: exactly (`juste`), or a point of
//   it so shortened (`arrondi`).
//
// Any other angle: cos²α = k is irrational and so are the true coefficients
// and, but for a coordinate that does not move along the line or the apex,
// the coordinates. They are enclosed by interval arithmetic (MPFR balls) at
// a precision raised until each decision is certain; k, and every value
// affine in it, lies on no rational rounding boundary, so each decision is
// reached. The rules there:
// - a typed decimal with p places is right to its digits (`arrondi`) when it
//   is the true value rounded to the nearest or cut after p places, as
//   above. Should the true value lie within about 2^−4096 of a boundary, the
//   point is `faux` with the code `indecis` and a sentence that says it
//   could not be decided: never a false `juste`;
// - a typed exact value (a whole number, a fraction, a root) is right only
//   when proved equal: the coordinates known exactly, or, where k lies in a
//   quadratic field (θ = 30, 36, 45, 72, 108, 135, 144, 150), the value whose
//   t is exactly a root of the equation in t (so too a t typed for a point,
//   and a point of −t). Elsewhere k has degree three at least and no number
//   of Q or Q(√d) is an irrational coordinate: such a value is `faux`, and
//   `hors-cone` when it is on the line;
// - the equation where k lies in a quadratic field: `juste` for any non-zero
//   multiple of the exact one (no whole coefficients to simplify to). An
//   equation with no decimal typed is otherwise `faux`: it is not rounded;
// - the equation with decimals, P being the most places of any number typed
//   in it, `arrondi` when either
//   (a) it is exactly a non-zero multiple of ((P − S)·u)² = c·SM²·u² with c
//   a decimal of at most P places that is cos²α rounded or cut to P places
//   (cos²α shortened first and kept as the only approximate number), or c·u²
//   such a decimal, u² that of ST or of the worked solution's u; or a
//   non-zero multiple of u²SM² − (SM·u)² = t·(SM·u)², t a decimal so
//   shortened of tan²α; or
//   (b) it is one of the written forms of the cone's equation — expanded as
//   the worked solution writes it, divided by u², or divided by one of its
//   coefficients so that this one is 1 — either side on the left, each of
//   its coefficients rounded to nearest or each cut after P places, and
//   each typed coefficient is then a decimal of at most P places (a term
//   left out is a 0). No other factor is tried: one chosen small enough
//   makes every digit vanish, and the axis 0,1x² + 0,1y² = 0 would fit.
//   The places are P. Rounding inside a computation (cos²α and 1/u² both
//   rounded, then subtracted; 0,97 × 0,25 expanded to 0,2425) can move a
//   last digit or add places: such an equation is neither, and is `faux`,
//   with the equation and cos²α to 15 digits in the sentence;
// - each mistake is named by the same rules (a) and (b) against the
//   mistaken equation's own certain coefficients (exactly, where the mistake
//   makes them rational); coefficient:TERM when a written form, shortened
//   as in (b), has all the coefficients but that one, or, with no decimal
//   where k lies in a quadratic field, an exact multiple does; each
//   mistaken point by the digit rule against its certain coordinates. A
//   line through no apex meets the cone in two points or none, never
//   tangent; through the apex, in the apex alone.
//
// Each verdict's sentence is what a tutor says before the solution: what is
// wrong and how to check it, never the equation, a true point, the number of
// points or a value of t; the right answer is the judgement's `answer`, for
// the teacher. The line's parameter and the axis's vector may be the worked
// solution's (v, u) or AB and ST, the line written from A or from B: each is
// recognised, and named when a mistake is made with it. How the line meets
// the cone is the worked solution's decision.
//
// Mistakes of the equation, each recognised wherever the equation it gives
// has coefficients in one quadratic field (Q or Q(√d)): angle-total,
// cos-non-carre (cos α at 60° or 90° total is √3/2 or √2/2: the equation it
// gives then has roots in it, which the reader reads), sin-carre, tan-carre,
// signe-sommet, u2-oublie, norme-u (‖u‖ irrational is read the same way),
// base-pour-sommet, coefficient:TERM. Mistakes of the points: valeurs-de-t,
// signe-racine, point-manquant, compte, hors-droite, hors-cone, and the
// points where the line meets the cone of a mistaken equation (with
// rational coefficients), named by that equation's mistake.

#include "answers/mistake.h"
#include "calculation/calc_state.h"
#include "exact/quadratic_surd.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <optional>
#include <vector>

enum class Verdict { Right, Multiple, Rounded, Wrong, Empty };

// juste, facteur, arrondi, faux, vide.
QString verdictCode(Verdict verdict);

struct AnswerJudgement
{
    Verdict verdict = Verdict::Empty;
    // For `arrondi`: the fewest places typed among the rounded coordinates.
    int places = 0;
    // The mistake recognised, None when none fits; its code for output is
    // mistakeCode(mistake, term).
    Mistake mistake = Mistake::None;
    // What was done and what to do, in French, as a tutor says it: what is
    // wrong and how to check it, never the right answer; empty for a right
    // answer.
    QString sentence;
    // The right answer, for the teacher: the equation, the number of points
    // with how the line meets the cone, or the true point this field stands
    // for; empty for a right answer. A pupil sees it only in the solution.
    QString answer;
    // For Mistake::Coefficient: the one coefficient that is wrong.
    std::optional<EquationTerm> term;
};

// The code of the judgement's mistake, "coefficient:x2" with its term;
// empty when none.
inline QString mistakeCode(const AnswerJudgement &judgement)
{
    return mistakeCode(judgement.mistake, judgement.term);
}

struct TypedAnswers
{
    QString equation;
    QString count;
    std::array<QString, 2> points;
};

struct Correction
{
    AnswerJudgement equation;
    AnswerJudgement count;
    std::array<AnswerJudgement, 2> points;
};

// A wrong answer that one of the checker's mistakes gives, exactly: what a
// sheet of choices offers beside the right one, named as the checker names
// it when it is typed.
struct ExactMistake
{
    Mistake mistake = Mistake::None;
    QString sentence;
    // The equation's ten coefficients, in the reader's order (x², y², z², xy,
    // xz, yz, x, y, z, the constant), up to a non-zero factor.
    std::array<QuadraticSurd, 10> equation;
    // Where the line meets that equation's cone (mistakes of the equation);
    // nothing when it lies on it or the meeting is not rational.
    std::optional<std::vector<std::array<QuadraticSurd, 3>>> points;
};

// The answers of a case whose cos²α is rational, with the checker's own
// mistakes of the equation, in the order it names them.
struct ExactAnswers
{
    std::array<QuadraticSurd, 10> equation;
    std::vector<ExactMistake> mistakes;
    bool wholeLine = false;
    // The points where the line meets the cone, M(t) = A + t·AB.
    std::vector<std::array<QuadraticSurd, 3>> points;
    // For each point, the point of the opposite root from A, M(−t) (the sign
    // of the root slipped), and the t of the worked solution's line from A.
    std::vector<std::array<QuadraticSurd, 3>> oppositeRoots;
    std::vector<QuadraticSurd> parameters;
};

class ConeCase;

class AnswerChecker final
{
public:
    // The entries are read in `locale`. Throws AnswerError when they do not
    // read, or the case has no cone or no line.
    explicit AnswerChecker(const Entries &typed, const QLocale &locale = QLocale());
    ~AnswerChecker();
    AnswerChecker(AnswerChecker &&) noexcept;
    AnswerChecker &operator=(AnswerChecker &&) noexcept;

    // Each throws AnswerError, naming the place, for an answer it cannot
    // read.
    AnswerJudgement equation(QStringView typed) const;
    AnswerJudgement count(QStringView typed) const;
    std::array<AnswerJudgement, 2> points(QStringView first, QStringView second) const;
    // Every answer; throws AnswerError for the first unreadable one, its
    // message starting with the answer's name (« équation : … »).
    Correction check(const TypedAnswers &typed) const;
    // Nothing at an angle whose cos²α is irrational.
    std::optional<ExactAnswers> exactAnswers() const;

private:
    std::unique_ptr<const ConeCase> m_case;
};
