// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/case_writer.h"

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
std::unique_ptr<CaseWriter> makeLatexWriter(const Options &options, OutputBuffer &out);
