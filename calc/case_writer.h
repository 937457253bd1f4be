// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/further_results.h"
#include "calc/options.h"
#include "calculation/intersection.h"

#include <QStringList>

#include <memory>

class OutputBuffer;

// One case computed: the entries as typed and the texts the windows show.
struct CaseResult
{
    // Counts the cases written, from 1.
    qsizetype number = 0;
    // Where the case was read: its line, and its input when there are
    // several (empty otherwise).
    qsizetype line = 0;
    QString input;
    Entries typed;
    // The equation window's sixteen texts (`equationTexts`), and the
    // intersection window's six.
    QStringList equation;
    IntersectionTexts intersection;
    FurtherResults further;
};

// Writes cases one at a time as they come, so that nothing accumulates:
// `begin` before the first (a header, a preamble), `end` after the last.
class CaseWriter
{
public:
    virtual ~CaseWriter() = default;
    virtual void begin() { }
    virtual void write(const CaseResult &result) = 0;
    virtual void end() { }

protected:
    CaseWriter() = default;
    Q_DISABLE_COPY_MOVE(CaseWriter)
};

// Where a case or an error comes from, in French: "ligne 4", or
// "a.txt, ligne 4" when several inputs are read.
QString sourceInWords(const QString &input, qsizetype line);

std::unique_ptr<CaseWriter> makeCaseWriter(const Options &options, OutputBuffer &out);

// Names of the CSV columns: the boxes of the equation window, then those of
// the intersection window, in the order the windows fill them.
QStringList csvHeader();
// A field as RFC 4180 wants it, with ";" as the separator: quoted, with
// doubled quotes, when it holds ";", a quote or an end of line.
QString csvField(const QString &text);
// A text as LaTeX typesets it in text mode, character for character: its
// special characters escaped, and the few signs the input encoding lacks
// (minus, square root) spelled in LaTeX.
QString latexText(QStringView text);
// A LaTeX comment line holding `text` ("%" + text + "\n"), which TeX skips to the
// end of its line: every character that could end that line (a line feed, a
// carriage return, any other control character or Unicode line separator) is
// shown by its code instead, so that nothing of `text` is ever read as TeX.
QString latexComment(QStringView text);
