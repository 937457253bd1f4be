// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solution/solution_number.h"

#include "exact/exact_format.h"

namespace Solution {

namespace {

const QChar minusSign(0x2212);

QString digitsOf(const mpz_class &n)
{
    return QString::fromStdString(mpz_class(abs(n)).get_str());
}

// The decimal point as LaTeX sets it without a space after it.
QString latexPoint(const QLocale &locale)
{
    return locale.decimalPoint() == u'.' ? QStringLiteral(".") : QStringLiteral("{,}");
}

QString latexFraction(const mpz_class &numerator, const mpz_class &denominator)
{
    const QString sign = sgn(numerator) < 0 ? QStringLiteral("-") : QString();
    if (denominator == 1)
        return sign + digitsOf(numerator);
    return sign + QStringLiteral("\\frac{%1}{%2}").arg(digitsOf(numerator), digitsOf(denominator));
}

// A decimal or fraction as the exact values write it, put into LaTeX: the
// minus, the decimal point and the exponent form are the only signs it holds.
QString latexOfText(const QString &text, const QLocale &locale)
{
    QString out;
    const QString exponential = locale.exponential();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == minusSign) {
            out += u'-';
        } else if (c == locale.decimalPoint()) {
            out += latexPoint(locale);
        } else if (text.mid(i, exponential.size()) == exponential) {
            i += exponential.size();
            const bool negative = i < text.size() && text[i] == minusSign;
            if (i < text.size() && (text[i] == minusSign || text[i] == u'+'))
                ++i;
            QString power = text.mid(i);
            while (power.size() > 1 && power.startsWith(u'0'))
                power.remove(0, 1);
            out += QStringLiteral("\\cdot 10^{%1%2}").arg(negative ? QStringLiteral("-") : QString(), power);
            break;
        } else {
            out += c;
        }
    }
    return out;
}

// ±0,000ddd, ±ddd,ddd or ±d,ddE±XX, as the windows write numbers.
QString approximateText(const Number &x, const QLocale &locale, bool forLatex)
{
    const QString &digits = x.digits();
    if (digits.isEmpty())
        return QStringLiteral("0");
    const QString point = forLatex ? latexPoint(locale) : QString(locale.decimalPoint());
    const long e = x.exponent();
    const long count = long(digits.size());
    QString text;
    if (e >= -4 && e < 15) {
        if (e < 0) {
            text = u'0' + point + QString(qsizetype(-e - 1), u'0') + digits;
        } else if (count <= e + 1) {
            text = digits + QString(qsizetype(e + 1 - count), u'0');
        } else {
            text = digits.left(e + 1) + point + digits.mid(e + 1);
        }
    } else {
        text = digits.left(1);
        if (count > 1)
            text += point + digits.mid(1);
        const long magnitude = e < 0 ? -e : e;
        const QString power = (magnitude < 10 ? QStringLiteral("0") : QString()) + QString::number(magnitude);
        if (forLatex) {
            text += QStringLiteral("\\cdot 10^{%1%2}")
                        .arg(e < 0 ? QStringLiteral("-") : QString(), QString::number(magnitude));
        } else {
            text += locale.exponential() + (e < 0 ? QString(minusSign) : QStringLiteral("+")) + power;
        }
    }
    if (x.sign() < 0)
        text.prepend(forLatex ? QStringLiteral("-") : QString(minusSign));
    return text;
}

QString surdLatex(const QuadraticSurd &x)
{
    if (x.isRational())
        return latexFraction(x.r.get_num(), x.r.get_den());
    mpz_class denominator;
    mpz_lcm(denominator.get_mpz_t(), x.r.get_den().get_mpz_t(), x.s.get_den().get_mpz_t());
    const mpz_class rational = x.r.get_num() * (denominator / x.r.get_den());
    const mpz_class surd = x.s.get_num() * (denominator / x.s.get_den());
    const QString root = QStringLiteral("\\sqrt{%1}").arg(QString::fromStdString(x.k.get_str()));
    const QString surdPart = (abs(surd) == 1 ? QString() : digitsOf(surd)) + root;
    QString numerator;
    bool negativeAlone = false;
    if (rational == 0) {
        numerator = surdPart;
        negativeAlone = surd < 0;
    } else {
        numerator = (rational < 0 ? QStringLiteral("-") : QString()) + digitsOf(rational)
            + (surd < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + surdPart;
    }
    const QString sign = negativeAlone ? QStringLiteral("-") : QString();
    if (denominator == 1)
        return sign + numerator;
    return sign + QStringLiteral("\\frac{%1}{%2}").arg(numerator, QString::fromStdString(denominator.get_str()));
}

} // namespace

Number Number::fraction(const mpq_class &q)
{
    Number x;
    x.m_kind = Kind::Fraction;
    x.m_surd = {q, 0, 1};
    return x;
}

Number Number::decimal(const mpq_class &q)
{
    Number x = fraction(q);
    x.m_kind = Kind::Decimal;
    return x;
}

Number Number::surd(const QuadraticSurd &s)
{
    Number x;
    x.m_kind = s.isRational() ? Kind::Fraction : Kind::Surd;
    x.m_surd = s.isRational() ? QuadraticSurd{s.r, 0, 1} : s;
    return x;
}

Number Number::approximate(bool negative, const QString &digits, long exponent)
{
    Number x;
    x.m_kind = Kind::Approximate;
    x.m_negative = negative && !digits.isEmpty();
    x.m_digits = digits;
    x.m_exponent = digits.isEmpty() ? 0 : exponent;
    return x;
}

int Number::sign() const
{
    if (m_kind == Kind::Approximate)
        return m_digits.isEmpty() ? 0 : m_negative ? -1 : 1;
    if (m_surd.s == 0)
        return sgn(m_surd.r);
    // r + s√k: the sign of the larger of |r| and |s|√k, which never tie for a
    // k free of squares above 1.
    const int r = sgn(m_surd.r), s = sgn(m_surd.s);
    if (r == 0 || r == s)
        return s;
    const mpq_class rr = m_surd.r * m_surd.r, ss = m_surd.s * m_surd.s * m_surd.k;
    return rr > ss ? r : s;
}

bool Number::isUnitMagnitude() const
{
    return m_kind != Kind::Approximate && m_surd.s == 0 && abs(m_surd.r) == 1;
}

bool Number::isWhole() const
{
    return m_kind != Kind::Approximate && m_surd.s == 0 && m_surd.r.get_den() == 1;
}

Number Number::magnitude() const
{
    return sign() < 0 ? negated() : *this;
}

Number Number::negated() const
{
    Number x = *this;
    if (m_kind == Kind::Approximate) {
        x.m_negative = !m_negative && !m_digits.isEmpty();
    } else {
        x.m_surd.r = -m_surd.r;
        x.m_surd.s = -m_surd.s;
    }
    return x;
}

bool operator==(const Number &x, const Number &y)
{
    if (x.m_kind != y.m_kind)
        return false;
    if (x.m_kind == Number::Kind::Approximate)
        return x.m_negative == y.m_negative && x.m_digits == y.m_digits && x.m_exponent == y.m_exponent;
    return x.m_surd.r == y.m_surd.r && x.m_surd.s == y.m_surd.s && x.m_surd.k == y.m_surd.k;
}

QString numberText(const Number &x, const QLocale &locale)
{
    switch (x.kind()) {
    case Number::Kind::Fraction:
        return rationalText(x.rational());
    case Number::Kind::Decimal:
        return decimalText(x.rational(), locale);
    case Number::Kind::Surd:
        return surdText(x.surdValue());
    case Number::Kind::Approximate:
        break;
    }
    return approximateText(x, locale, false);
}

QString numberLatex(const Number &x, const QLocale &locale)
{
    switch (x.kind()) {
    case Number::Kind::Fraction:
        return latexFraction(x.rational().get_num(), x.rational().get_den());
    case Number::Kind::Decimal: {
        const QString text = decimalText(x.rational(), locale);
        if (text.contains(u'/')) // no terminating decimal
            return latexFraction(x.rational().get_num(), x.rational().get_den());
        return latexOfText(text, locale);
    }
    case Number::Kind::Surd:
        return surdLatex(x.surdValue());
    case Number::Kind::Approximate:
        break;
    }
    return approximateText(x, locale, true);
}

} // namespace Solution
