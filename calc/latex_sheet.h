// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/case_writer.h"
#include "calc/class_versions.h"

#include <memory>

// The LaTeX sheet, typeset as a textbook: each case an exercise, its
// statement and, by the form asked (`SheetForm`), its answers below it, none,
// or all of them in a « Corrigé » on a new page, numbered as the statements.
// The answers are the exact values where the angle has them (the equation
// with whole coefficients, the axis, the points with \frac and \sqrt), and
// the verification's points rounded to --decimales places where it has not;
// the verification says how the line meets the cone. The sheet is French:
// its numbers are set in French notation unless --locale names another,
// while the cases are read in the notation they were typed in.
//
// A sujet or corrigé prints its barème, and a corrigé opens on « Réponses »,
// a table of every exercise's equation, axis and points for marking, before
// the detailed solutions. With --guide, each exercise asks the guided
// questions and the detailed solution answers them one by one.
std::unique_ptr<CaseWriter> makeLatexWriter(const Options &options, OutputBuffer &out);

// A sheet for a whole class (--versions, --eleves), in LaTeX or as an
// OpenDocument text (odt_sheet.h): each version's
// exercises come between `beginVersion` and `endVersion`, numbered from 1.
// A sujet gives each version its pages, headed by the pupil's name (or a
// blank one), the version's code and, with --qr, its QR code; the corrigé
// gives every version's « Réponses » under its code, then the detailed
// solutions version by version. Each version is written out before the next
// is made: memory does not grow with the class.
class ClassSheet : public CaseWriter
{
public:
    virtual void beginVersion(const SheetVersion &version) = 0;
    virtual void endVersion() = 0;
};
std::unique_ptr<ClassSheet> makeLatexClassSheet(const Options &options, OutputBuffer &out);
