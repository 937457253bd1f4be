// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Writing exact numbers the way a textbook prints them: whole numbers and
// fractions with the minus sign U+2212, sums of terms with whole coefficients,
// and the decimals the user typed in the user's own notation.

#include <QLocale>
#include <QString>

#include <gmpxx.h>

#include <vector>

// "12", "−12".
QString wholeText(const mpz_class &n);

// "3", "−1/2": the fraction in lowest terms, its denominator left out when 1.
QString rationalText(const mpq_class &q);

// A rational with a terminating decimal expansion (every entry is one, and so
// is half of one) written exactly in the locale's notation: "32,5", "−0,001",
// "1,25E+300" once more than twenty places would be needed. Any other
// rational is written as a fraction.
QString decimalText(const mpq_class &q, const QLocale &locale);

// One term of a sum: a whole coefficient before a written factor; an empty
// factor makes the term a constant.
struct Term
{
    mpz_class coefficient;
    QString factor;
};

// "3X² + 3Y² − Z²", "−3(X + 2) − (Y − 1) + 2Z": terms with a zero
// coefficient are left out, a coefficient ±1 is written as its sign alone
// (a constant keeps its 1), the sign of the first term sticks to it. "0" when
// every coefficient is zero. LaTeX, whose factors are its own, writes the
// minus as a hyphen.
QString signedSum(const std::vector<Term> &terms, QChar minus = QChar(0x2212));

// In LaTeX's mathematics mode: "3", "-\frac{1}{2}".
QString rationalLatex(const mpq_class &q);
// The locale's decimal separator in LaTeX's mathematics mode: a point stays a
// point; a comma, or any other separator, is the comma in braces that LaTeX
// sets without the space of punctuation.
QString latexDecimalPoint(const QLocale &locale);

// "X − 1/2", "X + 2", or "X" alone for a zero shift: the variable minus the
// value, the value's magnitude written by the caller.
QString shiftedVariable(const QString &variable, int valueSign, const QString &magnitude);
