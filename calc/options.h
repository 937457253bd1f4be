// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <variant>

// What the command line asks of cone-droite-calc.
enum class SheetFormat { Text, Csv, Latex };

struct Options
{
    SheetFormat format = SheetFormat::Text;
    // Entries are read and results written in this locale's notation.
    QLocale locale;
    bool exact = false;
    bool verifier = false;
    // The worked solution: a section of the text output, a « Corrigé » in
    // LaTeX; refused with CSV.
    bool solution = false;
    // Files to read in turn; none means standard input ("-" names it too).
    QStringList files;
};

// The command line could not be obeyed: `message` says why, in French, ready
// for standard error.
struct BadCommandLine
{
    QString message;
};

// --help or --version: print `text` on standard output and stop.
struct PrintAndStop
{
    QString text;
};

using ParsedCommandLine = std::variant<Options, BadCommandLine, PrintAndStop>;

// Needs a QCoreApplication: the parser's own words are put into French
// through a translator installed on it.
ParsedCommandLine parseCommandLine(const QStringList &arguments);
