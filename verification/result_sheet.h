// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculation/intersection.h"

#include <QLocale>
#include <QStringList>

struct Entries;
struct ExactValues;
struct Verification;

// One calculation as plain text, in the windows' own words and display
// texts, for the clipboard and for the command-line companion: a teacher
// pastes it into a worksheet and reads the same characters as on screen.
namespace ResultSheet {

// The thirteen entries exactly as typed, under the input window's captions.
QString entries(const Entries &typed);
// The surface's equation and the axis's, from the sixteen texts of the
// equation window (`equationTexts`), laid out as that window reads.
QString equation(const QStringList &equationTexts);
// The intersection window's six texts, a first and a second point.
QString intersection(const IntersectionTexts &texts);
// The verification of the calculation against the true geometry.
QString verification(const Verification &verification);
// The exact equation, axis and points. Where the angle leaves the points
// irrational beyond square roots, they are the verification's, to 15 digits.
QString exact(const ExactValues &exact, const Verification &verification, const QLocale &locale = QLocale());
// The exact points alone, on one line: the list, or why there is none.
QString exactPoints(const ExactValues &exact, const Verification &verification, const QLocale &locale = QLocale());

} // namespace ResultSheet
