// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// cone-droite-calc --corriger: a file of pupils' answers checked line by
// line. A line is "entries | equation | count | point | point": the thirteen
// entries as in a case line, then the answers as typed, an empty field being
// unanswered (trailing ones may be left out). Each line's verdicts are
// written as text, or as one CSV row per line.

#include "calc/sheet_run.h"

#include <QString>
#include <QStringView>

#include <cstdio>

struct Options;

ExitStatus runCorrection(const Options &options, std::FILE *out, std::FILE *err);

struct AnswerJudgement;

// "faux (angle-total) — sentence — réponse : answer", as --corriger writes a
// verdict.
QString judgementText(const AnswerJudgement &judgement);

// The CSV header of --corriger --format csv.
QString correctionCsvHeader();

class ClassMarks;
// The class's files that --notes and --bilan name, written once every line
// is marked; one that cannot be written is said on `err`, in French, and
// gives BadUsage.
ExitStatus writeClassFiles(const Options &options, const ClassMarks &marks, std::FILE *err);
