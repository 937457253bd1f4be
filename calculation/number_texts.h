// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Number texts: an entry read as a double, and a double written for display,
// in the conventions of the user's locale.

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

class Value;

// Why a text does not read as a number: it is not written as a number in the
// locale's notation, or it is, but its value lies beyond the range of doubles
// (too large in magnitude) or is not zero yet rounds to zero (too small).
enum class ReadFailure { NotANumber, TooLarge, TooSmall };

// Reading and writing number texts in the conventions of one locale: the
// locale's decimal separator and exponent, no group separators, at most 15
// significant digits when writing.
//
// Most locales write numbers with ASCII digits and a one-character decimal
// separator; their texts are read and written here directly, several times
// faster than through QLocale (docs/performance.md), with exactly QLocale's
// results. Other texts and locales go through QLocale.
class NumberFormat
{
public:
    explicit NumberFormat(const QLocale &locale = QLocale());

    // The double a text names, or nothing for a text that is not a finite
    // number in this locale (the empty text, "abc", "inf", 1E400, "1 234").
    std::optional<double> read(QStringView text) const;
    // For a text that `read` refuses, why.
    ReadFailure readFailure(QStringView text) const;
    // Rounded to 15 significant digits, to nearest, and an exact tie away
    // from zero as QLocale rounds it (562949953421312,5 is written
    // 562949953421313); trailing zeros dropped, no group separators; in
    // exponent form with a capital E below 1E-4 and from 1E+15 on. Zero of
    // either sign is "0".
    QString write(double number) const;
    // A text shows unchanged, a number as written above, an empty value as "".
    QString display(const Value &value) const;

private:
    std::optional<double> readPlainDecimal(QStringView text) const;
    QString writePlainDecimal(double number) const;

    QLocale m_locale;
    QChar m_decimalPoint;
    bool m_plainDecimalReadable = false;
    bool m_plainExponentReadable = false;
    bool m_plainDecimalWritable = false;
};
