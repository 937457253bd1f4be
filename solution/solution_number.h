// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exact/decimal_rounding.h"
#include "exact/quadratic_surd.h"

#include <QLocale>
#include <QString>

#include <gmpxx.h>

#include <memory>

namespace Solution {

// A number of the worked solution, kept as a value until a writer puts it
// into words: exact (a rational, or r + s√k), or a decimal approximation
// rounded to 15 significant digits.
class Number
{
public:
    enum class Kind {
        Fraction, // a rational written as a fraction: "−1/2"
        Decimal, // a rational written as a decimal where it terminates: "1,25"
        Surd, // r + s√k: "(1 + √3)/2"
        Approximate, // 15 significant digits: "0,853553390593274"
    };

    Number() = default; // exactly 0
    static Number fraction(const mpq_class &q);
    static Number decimal(const mpq_class &q);
    static Number surd(const QuadraticSurd &x);
    // ±0.d₁d₂…×10^(exponent + 1): `digits` the significant digits (at most 15,
    // no trailing zero), `exponent` that of the first one; "" for zero.
    // `side`: where the true value lies beside them, which decides a tie
    // when they are rounded for paper.
    static Number approximate(bool negative, const QString &digits, long exponent, TrueSide side = TrueSide::Unknown);

    Kind kind() const { return m_kind; }
    bool isApproximate() const { return m_kind == Kind::Approximate; }
    int sign() const;
    bool isZero() const { return sign() == 0; }
    // Exactly 1 in magnitude: a coefficient that a sum leaves unwritten.
    bool isUnitMagnitude() const;
    // An exact whole number, written against the letter it multiplies: 3X².
    bool isWhole() const;
    Number magnitude() const;
    Number negated() const;

    // For the exact kinds: r + s√k, a rational with s = 0.
    QuadraticSurd exactValue() const;
    // For the approximate kind.
    const QString &digits() const { return m_digits; }
    long exponent() const { return m_exponent; }
    // Told from the exact value where the approximation keeps one (`of`),
    // when a rounding for paper asks it.
    TrueSide trueSide() const;
    // This approximation of an exact value, which it keeps to tell its side.
    Number of(const Number &exact) const;

    friend bool operator==(const Number &, const Number &);

private:
    friend class NumberWriter;
    friend QString numberLatex(const Number &x, const QLocale &locale);

    void setRational(const mpq_class &q);
    bool isSmall() const { return m_den != 0; }

    Kind m_kind = Kind::Fraction;
    // A rational whose numerator and denominator fit machine words, as most
    // of a solution's are, is kept as them; any other exact value is
    // shared, so that a copy costs no allocation.
    long m_num = 0;
    unsigned long m_den = 1; // 0: the value is in m_exact
    std::shared_ptr<const QuadraticSurd> m_exact;
    bool m_negative = false;
    TrueSide m_side = TrueSide::On;
    QString m_digits;
    long m_exponent = 0;
};

// An approximation's digits as an exact decimal, and back (its mantissa's
// trailing zeros dropped): the rounding for paper works on the decimal.
Decimal approximateDecimal(const Number &x);
Number approximateNumber(const Decimal &d);

// The number as the solution's text writes it, in the locale's notation, with
// the minus sign U+2212: the exact kinds as the exact values write them, an
// approximation as the windows write numbers (exponent form below 1E−4 and
// from 1E+15 on).
QString numberText(const Number &x, const QLocale &locale);

// The same text appended to a text being set, or that of |x| without the
// sign a sum writes apart, with the locale's signs looked up once for a whole
// solution: most of a solution's numbers are then written without a text of
// their own.
class NumberWriter
{
public:
    explicit NumberWriter(const QLocale &locale);

    void appendNumber(QString &out, const Number &x) const { write(out, x, true); }
    void appendMagnitude(QString &out, const Number &x) const { write(out, x, false); }

private:
    void write(QString &out, const Number &x, bool withSign) const;
    // Looked up when a number first needs them: most are whole or fractions.
    const QString &point() const;
    const QString &exponential() const;

    QLocale m_locale;
    mutable QString m_point, m_exponential;
};

// The same in LaTeX's mathematics mode: \frac, \sqrt, a true minus, the
// decimal comma as {,} so that no space follows it, 1{,}5\cdot 10^{-30}.
QString numberLatex(const Number &x, const QLocale &locale);

} // namespace Solution
