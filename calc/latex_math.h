// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Numbers and formulas as a textbook typesets them, for the LaTeX sheets:
// in mathematics mode, with the true minus sign (LaTeX's own "-" in
// mathematics), no "+ −" and no zero terms, fractions with \frac, roots with
// \sqrt, and the decimal comma written {,} so that LaTeX puts no space after
// it. Every function gives mathematics-mode material unless it says
// otherwise. Rationals, roots and sums are the exact values' own LaTeX
// (`rationalLatex`, `surdLatex`, `signedSum`), which the worked solution
// shares.

#include "exact/decimal_rounding.h"

#include <QLocale>
#include <QString>

#include "solution/solution_number.h"

#include <gmpxx.h>

#include <array>

namespace LatexMath {

// A number text in the locale's notation, as the program writes numbers
// ("-2,60998427197857E-30", "1,25E+300", "−3"): 2{,}60998427197857 \times
// 10^{-30}. Signs, separator, exponent and digits of the locale are
// understood; anything else goes through as text.
QString numberText(QStringView text, const QLocale &locale);
// The same for a text written in `written`'s notation, set in `sheet`'s: the
// program reads its entries and writes its verification in the user's
// notation, and a sheet may be set in another.
QString numberText(QStringView text, const QLocale &written, const QLocale &sheet);
// A rational as a decimal when it has a finite one (every entry has), in
// the locale's notation: "-2{,}5"; otherwise as a fraction.
QString decimal(const mpq_class &q, const QLocale &locale);
// "I_1\left(1\,;\,0\,;\,-1\right)": a named point, its coordinates already
// in LaTeX.
QString point(const QString &name, const std::array<QString, 3> &coordinates);

// A French sentence of the program (the verification's), in text mode: its
// special characters escaped as `latexText` does, and each number in it set
// in mathematics as `numberText` sets it.
QString prose(QStringView text, const QLocale &locale);
QString prose(QStringView text, const QLocale &written, const QLocale &sheet);

// A value known by its 15 significant digits, correctly rounded (`text`, in
// `written`'s notation, as the verification writes a point's coordinates),
// and by the side of them on which it lies, rounded to `places` decimals as
// a textbook writes « ≈ 8,472 », by the rule of every approximation on paper
// (roundedForPaper): where that rounding is not known, the 15 digits
// themselves, with `rounded` false. A text that does not read as a number
// (the verification writes none) gives `nearly`'s 15 digits.
struct Approximation
{
    Solution::Number value;
    bool rounded = true;
};
Approximation approximation(QStringView text, const QLocale &written, int places, TrueSide side = TrueSide::Unknown,
                            double nearly = 0);

} // namespace LatexMath
