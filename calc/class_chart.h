// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class ClassMarks;

// --bilan: what the class did at each question typed answers cover, from
// the mark sheet's own figures: how many pupils earned every point, and how
// many made each mistake recognised, named by its general sentence (never a
// value of a pupil's exercise); then the answers rounded to too few places,
// wrong with no mistake recognised, and left empty.

// A bar chart in SVG, A4 wide: a heading per question, a horizontal bar
// per line, all on one scale (the whole bar is every pupil marked), its
// count at its end.
QString classChartSvg(const ClassMarks &marks);
// The same lines as text, for the end of --corriger's text output.
QString classSummaryText(const ClassMarks &marks);
