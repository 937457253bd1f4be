// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/exact_format.h"

#include <algorithm>

namespace {

// Writes exact rationals as text without rounding, because the digits come from GMP integers and
// never pass through a double. Sign and magnitude are handled apart: the digits of |n| are
// produced first, then the sign is placed in the notation wanted, U+2212 in plain text or a hyphen
// in LaTeX. No state is kept between calls. Fractions must be canonical, in lowest terms with a
// positive denominator, since the sign is read from the numerator alone.
const QChar minusSign(0x2212);

// The decimal digits of |n|.
QString magnitudeDigits(const mpz_class &n)
{
    return QString::fromStdString(mpz_class(abs(n)).get_str());
}

} // namespace

QString wholeText(const mpz_class &n)
{
    QString text = magnitudeDigits(n);
    if (sgn(n) < 0)
        text.prepend(minusSign);
    return text;
}

QString rationalText(const mpq_class &q)
{
    QString text = wholeText(q.get_num());
    if (q.get_den() != 1)
        text += u'/' + magnitudeDigits(q.get_den());
    return text;
}

QString decimalText(const mpq_class &q, const QLocale &locale)
{
    // Zero must leave here: the loop below that strips factors of ten would never end on m = 0.
    if (sgn(q) == 0)
        return QStringLiteral("0");

    // q = ±m·10^−places with m whole and not a multiple of ten: a denominator
    // 2^a·5^b asks for max(a, b) places.
    mpz_class rest = q.get_den();
    const unsigned long twos = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), mpz_class(2).get_mpz_t());
    const unsigned long fives = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), mpz_class(5).get_mpz_t());
    // A prime other than 2 and 5 remains in the denominator, as for 1/3, so no finite decimal
    // exists.
    if (rest != 1)
        return rationalText(q);
    long places = long(std::max(twos, fives));
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(places));
    mpz_class m = abs(q.get_num()) * (power / q.get_den());
    // Only whole numbers lose zeros here, and places then goes negative: 1500 becomes m = 15 with
    // places = −2.
    while (mpz_divisible_ui_p(m.get_mpz_t(), 10)) {
        m /= 10;
        --places;
    }

    const QString digits = magnitudeDigits(m);
    const long count = long(digits.size());
    const long exponent = count - 1 - places; // of the first digit
    const QString point = locale.decimalPoint();
    QString text;
    // Exponents from −6 to 20 are written out in full, so 10^20 keeps its 21 digits and 10^21 does
    // not.
    if (exponent < -6 || exponent > 20) {
        text = digits.left(1);
        if (count > 1)
            text += point + digits.mid(1);
        text += locale.exponential() + (exponent < 0 ? QString(minusSign) : QStringLiteral("+"));
        const long magnitude = exponent < 0 ? -exponent : exponent;
        text += (magnitude < 10 ? QStringLiteral("0") : QString()) + QString::number(magnitude);
    } else if (places <= 0) {
        text = digits + QString(qsizetype(-places), u'0');
    } else if (count > places) {
        // 65/2 has m = 325 and places = 1, so the separator falls after two digits.
        text = digits.left(count - places) + point + digits.mid(count - places);
    } else {
        // 1/1000 has m = 1 and places = 3, hence two zeros between separator and digit.
        text = u'0' + point + QString(qsizetype(places - count), u'0') + digits;
    }
    if (sgn(q) < 0)
        text.prepend(minusSign);
    return text;
}

QString signedSum(const std::vector<Term> &terms, QChar minus)
{
    QString text;
    for (const Term &term : terms) {
        const int sign = sgn(term.coefficient);
        if (sign == 0)
            continue;
        // Empty text means no term is written yet, so skipped leading zeros leave no stray
        // operator.
        if (text.isEmpty())
            text = sign < 0 ? QString(minus) : QString();
        else
            text += sign < 0 ? QString(u' ') + minus + u' ' : QStringLiteral(" + ");
        if (term.factor.isEmpty() || abs(term.coefficient) != 1)
            text += magnitudeDigits(term.coefficient);
        text += term.factor;
    }
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString latexDecimalPoint(const QLocale &locale)
{
    return locale.decimalPoint() == u"." ? QStringLiteral(".") : QStringLiteral("{,}");
}

QString rationalLatex(const mpq_class &q)
{
    const QString sign = sgn(q) < 0 ? QStringLiteral("-") : QString();
    if (q.get_den() == 1)
        return sign + magnitudeDigits(q.get_num());
    return sign + QStringLiteral("\\frac{%1}{%2}").arg(magnitudeDigits(q.get_num()), magnitudeDigits(q.get_den()));
}

QString shiftedVariable(const QString &variable, int valueSign, const QString &magnitude)
{
    if (valueSign == 0)
        return variable;
    // The sign flips because the value is subtracted: −2 gives "X + 2".
    return variable + (valueSign > 0 ? QStringLiteral(" \u2212 ") : QStringLiteral(" + ")) + magnitude;
}
