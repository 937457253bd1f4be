// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QStringView>

#include "exact/exact_geometry.h"

#include <gmpxx.h>

#include <optional>

struct Entries;

// The exact rational number an entry text names. Every entry the calculation
// accepts is a decimal text in the user's notation, so it names a rational
// exactly: "1,5" is 3/2, "1E-3" is 1/1000, "-0,1" is -1/10, where the double
// the calculation works with is only the nearest binary fraction.
//
// The texts accepted are exactly those the calculation reads as numbers
// (`NumberFormat::read`) with at most `mostExactDigits` digits; anything else
// gives nothing.
std::optional<mpq_class> readExactDecimal(QStringView text, const QLocale &locale = QLocale());

// The thirteen entries as exact rationals: apex S, base centre T, the total
// angle in degrees, points A and B of the line.
struct ExactEntries
{
    Exact3 S, T, A, B;
    mpq_class angle;
};
// Throws the CalcError the cone equation throws for the same texts: it names
// the first entry, in the order the equation uses them, that does not read
// as a number; or, where all of them do, the first with more than
// `mostExactDigits` digits.
ExactEntries readExactEntries(const Entries &typed, const QLocale &locale = QLocale());
