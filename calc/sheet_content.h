// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a sheet says of an exercise, found once for every writer of sheets
// (LaTeX, OpenDocument): its questions, its answers and the points its
// figure marks. The cone's equation, its axis and the points are formula
// trees (sheet_formulas.h), which each writer sets in its medium; sentences
// are LaTeX text with their numbers in $…$.

#include "calc/case_writer.h"
#include "exact/exact_decimal.h"
#include "scene/sheet_figure.h"
#include "calc/sheet_formulas.h"
#include "calc/sheet_sentence.h"
#include "solution/formula.h"

#include <QStringList>

#include <vector>

struct SheetAnswers
{
    // How the answer's points are written: exactly, rounded to --decimales
    // places, or some of them with the 15 digits that could not be rounded
    // so.
    enum class Written { Exact, Rounded, Approximate };

    QString undefinedWhy; // why there is no surface, when S = T
    Solution::Formula equation;
    Solution::Formula axis; // a parametric representation, one System
    QString meeting; // the verification's sentence
    std::vector<FigurePoint> points;
    std::vector<Solution::Formula> pointFormulas; // each point's, « I₁(…) »
    std::vector<Solution::Formula> rounded; // each exact point's approximation « ≈ (…) », or nothing
    Written written = Written::Exact;
    QString verification; // --verifier
};

// The answers of an exercise, found once for its answers, its line of the
// « Réponses » table and its figure; the entries read as typed.
SheetAnswers sheetAnswers(const Options &options, const CaseResult &result, const ExactEntries &entries);

// « On considère le cône de sommet $S(…)$, … et la droite $(AB)$ qui passe
// par … et … . »: the exercise's data, in the sheet's notation.
QString statementSentence(const ExactEntries &entries, const QLocale &sheet);
// The same as a sentence of words and formula trees.
SheetText::Sentence statement(const ExactEntries &entries);

// What every exercise is about, said once at the head of the sheet.
SheetText::Sentence sheetIntroduction();

// The three questions of the usual exercise.
std::vector<SheetText::Sentence> plainQuestions();

// "au millième", "à $10^{-4}$ près": how far a rounded value may be from the
// true one, in a textbook's words.
QString placesInWords(int places);

// "cone-droite-calc ARGUMENTS".
QString programCommand(const QString &arguments);
