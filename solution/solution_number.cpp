// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solution/solution_number.h"

#include "exact/exact_format.h"

#include <climits>
#include <optional>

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

// decimalText's own result for a rational of machine-sized numerator and
// denominator, with a denominator 2^a·5^b that leaves fewer than twenty
// places: the entries as users type them, and the vectors and products made
// from them. It spares the general case's big-number work on each.
std::optional<QString> smallDecimalText(long numerator, unsigned long denominator, const QLocale &locale)
{
    // q = numerator·scale / 10^places with scale = 10^places / denominator.
    int places = 0;
    unsigned long scale = 1;
    while (denominator % 10 == 0) {
        denominator /= 10;
        ++places;
    }
    while (denominator != 1) {
        const unsigned long factor = denominator % 2 == 0 ? 5 : denominator % 5 == 0 ? 2 : 0;
        if (factor == 0 || places >= 18)
            return std::nullopt; // not a terminating decimal, or a long one
        denominator /= factor == 5 ? 2 : 5;
        scale *= factor;
        ++places;
    }
    unsigned long digits = 0;
    const unsigned long magnitude = numerator < 0 ? 0UL - (unsigned long)numerator : (unsigned long)numerator;
    if (__builtin_mul_overflow(magnitude, scale, &digits))
        return std::nullopt;
    QString text = QString::number(digits);
    if (text.size() - 1 - places < -6)
        return std::nullopt; // decimalText's exponent form
    if (places > 0) {
        if (text.size() <= places)
            text.prepend(QString(places - text.size() + 1, u'0'));
        text.insert(text.size() - places, locale.decimalPoint());
    }
    if (numerator < 0)
        text.prepend(minusSign);
    return text;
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

void Number::setRational(const mpq_class &q)
{
    if (mpz_fits_slong_p(q.get_num_mpz_t()) && mpz_fits_ulong_p(q.get_den_mpz_t())) {
        m_num = mpz_get_si(q.get_num_mpz_t());
        m_den = mpz_get_ui(q.get_den_mpz_t());
        m_exact.reset();
    } else {
        m_num = 0;
        m_den = 0;
        m_exact = std::make_shared<const QuadraticSurd>(QuadraticSurd{q, 0, 1});
    }
}

QuadraticSurd Number::exactValue() const
{
    if (isSmall())
        return {mpq_class(mpz_class(m_num), mpz_class(m_den)), 0, 1};
    return *m_exact;
}

Number Number::fraction(const mpq_class &q)
{
    Number x;
    x.m_kind = Kind::Fraction;
    x.setRational(q);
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
    if (s.isRational())
        return fraction(s.r);
    Number x;
    x.m_kind = Kind::Surd;
    x.m_den = 0;
    x.m_exact = std::make_shared<const QuadraticSurd>(s);
    return x;
}

Number Number::approximate(bool negative, const QString &digits, long exponent)
{
    Number x;
    x.m_kind = Kind::Approximate;
    x.m_den = 0;
    x.m_negative = negative && !digits.isEmpty();
    x.m_digits = digits;
    x.m_exponent = digits.isEmpty() ? 0 : exponent;
    return x;
}

int Number::sign() const
{
    if (m_kind == Kind::Approximate)
        return m_digits.isEmpty() ? 0 : m_negative ? -1 : 1;
    if (isSmall())
        return m_num < 0 ? -1 : m_num > 0 ? 1 : 0;
    const QuadraticSurd &x = *m_exact;
    if (x.s == 0)
        return sgn(x.r);
    // r + s√k: the sign of the larger of |r| and |s|√k, which never tie for a
    // k free of squares above 1.
    const int r = sgn(x.r), s = sgn(x.s);
    if (r == 0 || r == s)
        return s;
    const mpq_class rr = x.r * x.r, ss = x.s * x.s * x.k;
    return rr > ss ? r : s;
}

bool Number::isUnitMagnitude() const
{
    if (m_kind == Kind::Approximate)
        return false;
    if (isSmall())
        return m_den == 1 && (m_num == 1 || m_num == -1);
    return sgn(m_exact->s) == 0 && (m_exact->r == 1 || m_exact->r == -1);
}

bool Number::isWhole() const
{
    if (m_kind == Kind::Approximate)
        return false;
    if (isSmall())
        return m_den == 1;
    return sgn(m_exact->s) == 0 && m_exact->r.get_den() == 1;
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
    } else if (isSmall() && m_num != LONG_MIN) {
        x.m_num = -m_num;
    } else {
        const QuadraticSurd v = exactValue();
        x.m_den = 0;
        x.m_exact = std::make_shared<const QuadraticSurd>(QuadraticSurd{-v.r, -v.s, v.k});
    }
    return x;
}

bool operator==(const Number &x, const Number &y)
{
    if (x.m_kind != y.m_kind)
        return false;
    if (x.m_kind == Number::Kind::Approximate)
        return x.m_negative == y.m_negative && x.m_digits == y.m_digits && x.m_exponent == y.m_exponent;
    if (x.isSmall() && y.isSmall())
        return x.m_num == y.m_num && x.m_den == y.m_den;
    const QuadraticSurd a = x.exactValue(), b = y.exactValue();
    return a.r == b.r && a.s == b.s && a.k == b.k;
}

QString numberText(const Number &x, const QLocale &locale)
{
    const bool rational = x.kind() == Number::Kind::Fraction || x.kind() == Number::Kind::Decimal;
    if (rational && x.isSmall() && (x.kind() == Number::Kind::Fraction || x.m_den == 1)) {
        QString text = x.m_num < 0 ? QString(minusSign) + QString::number(0UL - (unsigned long)x.m_num)
                                   : QString::number(x.m_num);
        if (x.m_den != 1)
            text += u'/' + QString::number(x.m_den);
        return text;
    }
    if (rational && x.isSmall()) {
        if (std::optional<QString> text = smallDecimalText(x.m_num, x.m_den, locale))
            return *text;
    }
    switch (x.kind()) {
    case Number::Kind::Fraction:
        return rationalText(x.exactValue().r);
    case Number::Kind::Decimal:
        return decimalText(x.exactValue().r, locale);
    case Number::Kind::Surd:
        return surdText(*x.m_exact);
    case Number::Kind::Approximate:
        break;
    }
    return approximateText(x, locale, false);
}

QString magnitudeText(const Number &x, const QLocale &locale)
{
    if (x.kind() == Number::Kind::Surd)
        return numberText(x.magnitude(), locale);
    QString text = numberText(x, locale);
    if (text.startsWith(minusSign))
        text.remove(0, 1);
    return text;
}

QString numberLatex(const Number &x, const QLocale &locale)
{
    switch (x.kind()) {
    case Number::Kind::Fraction:
    case Number::Kind::Decimal: {
        const QString text = numberText(x, locale);
        if (text.contains(u'/')) { // a fraction, or no terminating decimal
            const mpq_class q = x.exactValue().r;
            return latexFraction(q.get_num(), q.get_den());
        }
        return latexOfText(text, locale);
    }
    case Number::Kind::Surd:
        return surdLatex(*x.m_exact);
    case Number::Kind::Approximate:
        break;
    }
    return approximateText(x, locale, true);
}

} // namespace Solution
