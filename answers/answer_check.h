// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Checks a pupil's answers to one cone-and-line exercise exactly, and names
// the mistake behind a wrong one.
//
// The engine builds on the exact values (GMP) and on the calculation for the
// entries; it draws nothing and needs no window. The answers are read by
// answer_reader.h; the truth and every mistake are recomputed from the
// entries as exact numbers and compared with what was typed: a mistake is
// named only when the answer is exactly what that mistake gives, and the
// right answer is looked for first, so it is never called one.
//
// What is checked exactly: the cases whose cos²α is rational, α half the
// total angle θ (θ ≡ 0, 60, 90, 120 or 180 once brought into [0; 180], the
// exact values' angles). Any other angle throws AnswerError.
//
// Verdicts:
// - the equation: `juste` when it is the cone's equation with whole
//   coefficients, or ((P − S)·u)² = cos²α·SM²·u² expanded, or that divided
//   by u², either side on the left; `facteur` for any other non-zero
//   multiple; else `faux`, with a mistake when one gives exactly what was
//   typed; `vide`;
// - the number of points: `juste` or `faux` (`compte`);
// - each point, in any order: `juste` when exactly equal; `arrondi` when
//   every coordinate is exact or a decimal whose typed digits are the true
//   value's, rounded to the nearest or cut after the typed places (both are
//   taken: a pupil who writes 8,47 for 8,4721… and one who writes 8,47 for
//   8,4768… both typed only right digits; it is decided exactly, with no
//   tolerance); at least one place is needed, a whole number is taken as
//   exact; else `faux`.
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

#include "calculation/calc_state.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>

enum class Verdict { Right, Multiple, Rounded, Wrong, Empty };

// juste, facteur, arrondi, faux, vide.
QString verdictCode(Verdict verdict);

struct AnswerJudgement
{
    Verdict verdict = Verdict::Empty;
    // For `arrondi`: the fewest places typed among the rounded coordinates.
    int places = 0;
    // The mistake's code, empty when none fits.
    QString mistake;
    // What was done and what to do, in French; empty for a right answer.
    QString sentence;
};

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

class ConeCase;

class AnswerChecker final
{
public:
    // The entries are read in `locale`. Throws AnswerError when they do not
    // read, or the case has no exact answers to check against.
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

private:
    std::unique_ptr<const ConeCase> m_case;
};
