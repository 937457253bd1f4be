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
    std::optional<Solution::WorkedSolution> solution;
};

// Computed only for the options asked, from the entries and the state the
// cone equation left. Throws CalcError as the cone equation does, for the same
// entries.
FurtherResults furtherResults(const Options &options, const Entries &typed, const CalcState &state);

// The additions as lines of the text sheet (each line ends with "\n").
QString furtherText(const Options &options, const FurtherResults &results);
// Extra CSV columns: their names, then one case's fields.
QStringList furtherCsvHeader(const Options &options);
QStringList furtherCsvFields(const Options &options, const FurtherResults &results);
// What the LaTeX additions need in the preamble, and the additions as
// paragraphs of an exercise's answer.
QString furtherLatexPreamble(const Options &options);
QString furtherLatex(const Options &options, const FurtherResults &results);
// The worked solution as the exercise's « Corrigé », set after the exercise
// so that it may run over a page; empty without --solution.
QString correctionLatex(const Options &options, const FurtherResults &results);
