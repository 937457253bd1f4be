// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exercises/exercise.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// What the command line asks of cone-droite-calc.
// Odt: the LaTeX sheet's content as an OpenDocument text, written to
// --sortie. Amc: a class's QCM as an auto-multiple-choice source.
enum class SheetFormat { Text, Csv, Latex, Odt, Amc };

// The forms of a LaTeX sheet: each exercise with its answers below it (plain
// --format latex), the statements alone (--sujet), or the statements and then,
// on a new page, the answer key (--corrige).
enum class SheetForm { WithAnswers, Statements, AnswerKey };

// --generer: exercises made instead of read.
struct Generation
{
    std::uint64_t count = 0;
    std::uint64_t seed = 0;
    std::vector<ExerciseKind> kinds; // empty: the usual mix
    std::optional<ExerciseLevel> level; // nothing: level 1, then 2
    // A class's seed, which deals every version's places out to the same
    // kinds (ExerciseGenerator::Settings::placesSeed); nothing for a sheet
    // of its own.
    std::optional<std::uint64_t> placesSeed;
    // Written as a case file (the default), or computed into a sheet when an
    // option asks for one (--format, --sujet, --corrige, --exact, --verifier,
    // --figures).
    bool writeCases = true;
};

struct Options
{
    SheetFormat format = SheetFormat::Text;
    SheetForm form = SheetForm::WithAnswers;
    // A figure with each LaTeX exercise.
    bool figures = false;
    // --figures=sans-droite: the statements' figures leave the line, A and
    // B to the pupil; those with the answers keep them.
    bool figuresWithoutLine = false;
    // Entries are read, and the text and CSV results written, in this
    // locale's notation: --locale, or the user's.
    QLocale locale;
    // A LaTeX sheet is a French document: its numbers take French notation
    // unless --locale names another, whatever the user's environment.
    QLocale sheetLocale{QLocale::French, QLocale::France};
    // Places after the decimal mark of an approximate value on paper (the
    // worked solution, the answers of a LaTeX sheet): --decimales.
    int decimals = 3;
    bool exact = false;
    bool verifier = false;
    // The worked solution: a section of the text output, a « Corrigé » in
    // LaTeX; refused with CSV.
    bool solution = false;
    // Guided questions, Terminale style, on the double cone 𝒞: --guide.
    bool guided = false;
    // --bareme: the points of each question of an exercise, in quarters of a
    // point; nothing for the default, 20 points over the sheet.
    std::optional<std::vector<int>> marks;
    // One sujet per pupil: --versions N, or as many as --eleves names (its
    // file in `pupils`); 0 for a single sheet.
    std::uint64_t versions = 0;
    QString pupils;
    // A QR code on each sujet of a class: its version's code, and nothing
    // that remakes its answer key (the seed is the teacher's, printed on the
    // corrigé only).
    bool qr = false;
    // --recto-verso: each sujet of a class starts on an odd page of the
    // LaTeX sheet, for double-sided copying.
    bool rectoVerso = false;
    // --locale as the program names it ("fr_FR" for "fr-FR.UTF-8"), for the
    // command that remakes a sheet.
    QString localeName;
    // --corriger: the file of answers to check ("-" for standard input);
    // empty when the cases are computed instead.
    QString answersFile;
    // --amc: the answers file is auto-multiple-choice's CSV export of the
    // class's QCM (--format amc), read with the class's options.
    bool amcExport = false;
    // --sortie: where an OpenDocument sheet is written (a zip file, never
    // standard output).
    QString outputFile;
    // --classe: the teacher's record of a class, written beside its sujets
    // or read to check answers given by version code.
    QString classRecord;
    // --notes: the mark sheet (CSV) of the answers checked.
    QString marksFile;
    // --bilan: the class's right answers and mistakes as a chart (SVG), or
    // "-" for the same table after the verdicts in text.
    QString summaryFile;
    // Files to read in turn; none means standard input ("-" names it too).
    QStringList files;
    std::optional<Generation> generation;
};

// The options that make these exercises again: "--generer 20 --graine 7",
// with --type and --niveau when they were given.
QString generationArguments(const Generation &generation);

// A sheet of exercises: LaTeX or OpenDocument.
inline bool isSheet(SheetFormat format)
{
    return format == SheetFormat::Latex || format == SheetFormat::Odt;
}

// Questions in each exercise of a LaTeX sheet: 3, or 6 guided ones.
int questionsPerExercise(const Options &options);

// The options that make this LaTeX sheet again, in the form `form` (the
// sujet or its answer key): the generation, --guide, --bareme, --decimales,
// --figures, --locale by its normal name, and --versions (never --eleves,
// whose names change no number). Every word is one the program itself
// wrote (numbers, option and kind names, a locale's letters and "_"), so the
// command runs as printed in any shell and holds nothing a user typed.
QString sheetArguments(const Options &options, SheetForm form);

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
