#pragma once

#include "calc_state.h"

#include <QStringList>

struct Options;

// What --exact and --verifier add to a case. Everything those two options
// need lives here, so that each format asks this file for its additions.
struct FurtherResults
{
};

FurtherResults furtherResults(const Options &options, const Entries &typed, const CalcState &state);

// The additions as lines of the text sheet (each line ends with "\n").
QString furtherText(const Options &options, const FurtherResults &results);
// Extra CSV columns: their names, then one case's fields.
QStringList furtherCsvHeader(const Options &options);
QStringList furtherCsvFields(const Options &options, const FurtherResults &results);
// The additions as LaTeX paragraphs of an exercise's answer.
QString furtherLatex(const Options &options, const FurtherResults &results);
