// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// --format amc: a class's paper QCM as a source for auto-multiple-choice
// (AMC), one AMC copy per version in the versions' order, so that AMC's copy
// number is the version's number. Each exercise is three questions of one
// right box: the cone's equation, the number of points, the points. The
// wrong boxes are the answers of the checker's own mistakes for that
// version's numbers (answers/answer_check.h), so that a ticked box reads
// back (calc/amc_export.h) as the checker would judge the same answer typed.
//
// The exercises made by --generer have a total angle of 60, 90 or 120
// degrees, whose cos² of the half angle is rational: every choice is then
// exact. A case at another angle is refused.

#include "answers/answer_check.h"
#include "calc/sheet_run.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <vector>

class MarkingScheme;
struct Options;

// One box of a question: what is printed beside it and how the checker
// judges it, as the fields of a typed answer (one for the equation and the
// number, two for the points). A wrong box is wrong in every field, with its
// mistake: a box is ticked whole.
struct AmcChoice
{
    QString latex;
    bool right = false;
    // The checker's mistake, None for the right box.
    Mistake mistake = Mistake::None;
    std::vector<AnswerJudgement> judgements;
};

enum class AmcAnswer { Equation, Count, Points };

struct AmcQuestion
{
    AmcAnswer answer = AmcAnswer::Equation;
    // AMC's name of the question, the same in every copy: "KQF-e1-equation",
    // the class's code letters first, so that the export of another class's
    // QCM lacks this one's columns.
    QString name;
    // Its points in fortieths of a point, as the class's marks count them
    // (calc/class_marks.h): the equation is the barème's first question; the
    // number of points a fifth of its third (the intersection) and the
    // points four fifths. The axis, its second, is left to the teacher.
    long units = 0;
    // In the order printed, shuffled from the version's seed.
    std::vector<AmcChoice> choices;
    // How the checker judges no answer, for a question left blank.
    std::vector<AnswerJudgement> blank;
};

// The three questions of exercise `exercise` (from 1) of a version whose
// seed is `versionSeed`, for the case `typed`. Throws AnswerError, in
// French, when the case cannot be checked or its cos²α is irrational.
std::vector<AmcQuestion> amcQuestions(const Entries &typed, const QLocale &locale, const QString &classLetters,
                                      int exercise, std::uint64_t versionSeed, const MarkingScheme &scheme);

// The equation with whole coefficients (or roots) and the first one
// positive, in LaTeX: "x^2 + y^2 - 3z^2 + 2\sqrt{3}x = 0".
QString amcEquationLatex(const std::array<QuadraticSurd, 10> &equation);

// Writes the AMC source of --generer with --versions or --eleves and
// --format amc to `out`.
ExitStatus writeAmcSource(const Options &options, std::FILE *out, std::FILE *err);
