// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// --corriger --amc EXPORT.csv: auto-multiple-choice's CSV export of the QCM
// of --format amc (calc/amc_source.h), read back. The export is written by
// `auto-multiple-choice export --module CSV --option-out ticked=AB`: a header
// line, then one line per copy; its first column is AMC's copy number, which
// is the version's, and each question of the QCM has a column
// "TICKED:KQF-e1-equation" (the class's code letters, the exercise, the
// question) holding the letters of the boxes ticked (A for the first box
// printed): the export of another class's QCM lacks this class's columns. Each ticked box is judged as the checker judges the
// same answer typed; no box is `vide`, several boxes `faux`.

#include "answers/answer_check.h"
#include "calc/sheet_run.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <vector>

struct Options;

// One line of a CSV file as AMC writes it: fields separated by `separator`,
// each maybe enclosed in double quotes, a quote doubled inside. Nothing when
// a quoted field does not end on the line.
std::optional<QStringList> csvRecord(QStringView line, QChar separator);

// The letters of a TICKED column as the numbers of the boxes, from 0:
// "AC" is 0 and 2. Nothing for any other character or a box past `boxes`.
std::optional<std::vector<int>> tickedBoxes(QStringView letters, int boxes);

ExitStatus runAmcCorrection(const Options &options, std::FILE *out, std::FILE *err);
