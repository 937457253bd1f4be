// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculation/calc_state.h"
#include "exact/exact.h"
#include "solution/solution.h"
#include "verification/verification.h"

#include <QStringList>

#include <optional>

struct Options;

// What --exact, --verifier and --solution add to a case. Everything those
// options need lives here, so that each format asks this file for its
// additions.
struct FurtherResults
{
    std::optional<ExactValues> exact;
    std::optional<Verification> verification;
    // The exact numbers behind the LaTeX answers, where the angle has them.
    std::optional<ExactSolution> exactAnswers;
    // The worked solution: --solution, and a LaTeX answer key.
    std::optional<Solution::WorkedSolution> solution;
};

// Computed only for what the options ask, from the entries and the state the
// cone equation left: the exact values and the verification for --exact and
// --verifier; for a LaTeX sheet with answers, the exact solution and the
// verification (which words each answer and gives the points the exact
// values do not); for a figure, the verification (which places the cone and
// the points); the worked solution for --solution and for a LaTeX answer key.
// Throws CalcError as the cone equation does, for the same entries, and
// for an entry of more than `mostExactDigits` digits where anything exact is
// asked or a sheet written.
FurtherResults furtherResults(const Options &options, const Entries &typed, const CalcState &state);

// The worked solution as the companion writes it, in print whatever its
// format: approximations rounded to --decimales places, as a textbook does.
Solution::Presentation paperPresentation(const Options &options);

// The additions as lines of the text sheet (each line ends with "\n").
QString furtherText(const Options &options, const FurtherResults &results);
// Extra CSV columns: their names, then one case's fields.
QStringList furtherCsvHeader(const Options &options);
QStringList furtherCsvFields(const Options &options, const FurtherResults &results);
