// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QStringView>

#include <gmpxx.h>

#include <optional>

// The exact rational number an entry text names. Every entry the calculation
// accepts is a decimal text in the user's notation, so it names a rational
// exactly: "1,5" is 3/2, "1E-3" is 1/1000, "-0,1" is -1/10, where the double
// the calculation works with is only the nearest binary fraction.
//
// The texts accepted are exactly those the calculation reads as numbers
// (`NumberFormat::read`); anything else gives nothing.
std::optional<mpq_class> readExactDecimal(QStringView text, const QLocale &locale = QLocale());
