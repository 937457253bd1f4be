// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/quadratic_surd.h"

#include "exact/exact_format.h"

SquareSplit splitSquare(const mpz_class &n)
{
    constexpr unsigned long largestTried = 1'000'000;
    SquareSplit split{1, 1};
    mpz_class rest = n;
    auto takeOut = [&](unsigned long p) {
        unsigned long count = 0;
        while (mpz_divisible_ui_p(rest.get_mpz_t(), p)) {
            mpz_divexact_ui(rest.get_mpz_t(), rest.get_mpz_t(), p);
            ++count;
        }
        if (count == 0)
            return;
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), p, count / 2);
        split.root *= power;
        if (count % 2 != 0)
            split.radicand *= p;
    };
    takeOut(2);
    // Once p³ exceeds what is left, what is left has at most two prime
    // factors, so it is square-free unless it is a square.
    for (unsigned long p = 3; p <= largestTried && mpz_cmp_ui(rest.get_mpz_t(), p * p * p) >= 0; p += 2)
        takeOut(p);
    if (mpz_perfect_square_p(rest.get_mpz_t())) {
        mpz_class root;
        mpz_sqrt(root.get_mpz_t(), rest.get_mpz_t());
        split.root *= root;
    } else {
        split.radicand *= rest;
    }
    return split;
}

QString surdText(const QuadraticSurd &x)
{
    if (x.isRational())
        return rationalText(x.r);

    mpz_class denominator;
    mpz_lcm(denominator.get_mpz_t(), x.r.get_den().get_mpz_t(), x.s.get_den().get_mpz_t());
    const mpz_class rational = x.r.get_num() * (denominator / x.r.get_den());
    const mpz_class surd = x.s.get_num() * (denominator / x.s.get_den());
    const QString root = u'\u221A' + QString::fromStdString(x.k.get_str());
    const QString numerator = signedSum({{rational, QString()}, {surd, root}});
    if (denominator == 1)
        return numerator;
    const QString over = u'/' + QString::fromStdString(denominator.get_str());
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
        const QString numerator = signedSum({{abs(surd), root}}, u'-');
        return (surd < 0 ? QStringLiteral("-") : QString()) + QStringLiteral("\\frac{%1}{%2}").arg(numerator, over);
    }
    return QStringLiteral("\\frac{%1}{%2}").arg(signedSum({{rational, QString()}, {surd, root}}, u'-'), over);
}
