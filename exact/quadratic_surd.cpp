// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/quadratic_surd.h"

#include "exact/exact_format.h"

// Writes r + s√k as plain text or LaTeX and tells its sign, all in GMP integers and rationals, so
// nothing is rounded. Both writers pass a rational value to the plain fraction writers; otherwise
// they bring r and s over one denominator and let `signedSum` join the whole numerators. k is used
// as given: a square factor left in it is printed under the root.
QString surdText(const QuadraticSurd &x)
{
    if (x.isRational())
        return rationalText(x.r);

    // The least common multiple keeps both divisions below exact: 1/2 + √5/3 gets denominator 6
    // and coefficients 3 and 2, written "(3 + 2√5)/6".
    mpz_class denominator;
    mpz_lcm(denominator.get_mpz_t(), x.r.get_den().get_mpz_t(), x.s.get_den().get_mpz_t());
    const mpz_class rational = x.r.get_num() * (denominator / x.r.get_den());
    const mpz_class surd = x.s.get_num() * (denominator / x.s.get_den());
    const QString root = u'\u221A' + QString::fromStdString(x.k.get_str());
    const QString numerator = signedSum({{rational, QString()}, {surd, root}});
    if (denominator == 1)
        return numerator;
    const QString over = u'/' + QString::fromStdString(denominator.get_str());
    // Without the parentheses the denominator would seem to divide the last term only; a lone root
    // needs none.
    return rational == 0 ? numerator + over : u'(' + numerator + u')' + over;
}

QString surdLatex(const QuadraticSurd &x)
{
    if (x.isRational())
        return rationalLatex(x.r);
    mpz_class denominator;
    mpz_lcm(denominator.get_mpz_t(), x.r.get_den().get_mpz_t(), x.s.get_den().get_mpz_t());
    const mpz_class rational = x.r.get_num() * (denominator / x.r.get_den());
    const mpz_class surd = x.s.get_num() * (denominator / x.s.get_den());
    const QString root = QStringLiteral("\\sqrt{%1}").arg(QString::fromStdString(x.k.get_str()));
    if (denominator == 1)
        return signedSum({{rational, QString()}, {surd, root}}, u'-');
    const QString over = QString::fromStdString(denominator.get_str());
    if (rational == 0) {
        // The magnitude alone goes into the numerator, since the sign is put before \frac; `surd`
        // is not zero here, as s = 0 has returned above.
        const QString numerator = signedSum({{abs(surd), root}}, u'-');
        return (surd < 0 ? QStringLiteral("-") : QString()) + QStringLiteral("\\frac{%1}{%2}").arg(numerator, over);
    }
    return QStringLiteral("\\frac{%1}{%2}").arg(signedSum({{rational, QString()}, {surd, root}}, u'-'), over);
}

int sign(const QuadraticSurd &x)
{
    // The sign of s stands for that of s√k, which needs k > 0.
    const int r = sgn(x.r), s = sgn(x.s);
    if (s == 0 || r == s)
        return r != 0 ? r : s;
    if (r == 0)
        return s;
    // Opposite signs: the larger of r² and s²k wins.
    const int c = cmp(mpq_class(x.r * x.r), mpq_class(x.s * x.s * x.k));
    // For 1 − √2, r² = 1 is less than s²k = 2, so the sign is that of s, −1. Equality needs a
    // square k, as in 2 − √4.
    return c == 0 ? 0 : c > 0 ? r : s;
}
