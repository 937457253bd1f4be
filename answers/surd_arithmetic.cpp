// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers/surd_arithmetic.h"

#include "answers/answer_error.h"

#include <algorithm>

namespace {

// Brings r + s√k to the single form that operator== and commonRoot() count on: a rational has s =
// 0 and k = 1. Thus 2 + 3√1 becomes 5, and 4 + 0√7 becomes 4.
QuadraticSurd normalised(QuadraticSurd x)
{
    if (sgn(x.s) == 0 || x.k == 1) {
        if (x.k == 1)
            x.r += x.s;
        x.s = 0;
        x.k = 1;
    }
    return x;
}

// The root both share, or 1 when one of them is rational.
mpz_class commonRoot(const QuadraticSurd &x, const QuadraticSurd &y)
{
    if (x.isRational())
        return y.k;
    if (y.isRational() || x.k == y.k)
        return x.k;
    // A sum such as √2 + √3 can't be written r + s√k, so the operation is refused by an exception
    // that callers must be ready to catch.
    throw AnswerError(QStringLiteral("deux racines différentes, √%1 et √%2, ne sont pas lues dans une même réponse : "
                                     "écrivez les nombres avec une seule racine carrée.")
                          .arg(QString::fromStdString(x.k.get_str()), QString::fromStdString(y.k.get_str())));
}

// The longer of numerator and denominator in binary digits, the sign left out; GMP counts 1 for
// zero.
std::size_t bits(const mpq_class &q)
{
    return std::max(mpz_sizeinbase(q.get_num_mpz_t(), 2), mpz_sizeinbase(q.get_den_mpz_t(), 2));
}

} // namespace

QuadraticSurd surdOf(const mpq_class &r)
{
    return QuadraticSurd{r, 0, 1};
}

QuadraticSurd surdRoot(const mpq_class &q)
{
    // √(p/q) = √(p·q)/q.
    const mpz_class n = q.get_num() * q.get_den();
    if (sgn(n) == 0)
        return surdOf(0);
    // For q = 8/9, n = 72 = 6² × 2, so the factor is 6/9, reduced to 2/3, and the result is
    // (2/3)√2.
    const SquareSplit split = splitSquare(n);
    mpq_class factor(split.root, q.get_den());
    // GMP doesn't reduce a fraction built from two integers, and its arithmetic and comparisons
    // require it reduced.
    factor.canonicalize();
    if (split.radicand == 1)
        return surdOf(factor);
    return QuadraticSurd{0, factor, split.radicand};
}

QuadraticSurd operator+(const QuadraticSurd &x, const QuadraticSurd &y)
{
    const mpz_class k = commonRoot(x, y);
    return normalised({x.r + y.r, x.s + y.s, k});
}

QuadraticSurd operator-(const QuadraticSurd &x, const QuadraticSurd &y)
{
    const mpz_class k = commonRoot(x, y);
    // The roots may cancel, as in (1 + √2) − √2, and the result must then become a plain rational
    // again.
    return normalised({x.r - y.r, x.s - y.s, k});
}

QuadraticSurd operator-(const QuadraticSurd &x)
{
    return {-x.r, -x.s, x.k};
}

QuadraticSurd operator*(const QuadraticSurd &x, const QuadraticSurd &y)
{
    const mpz_class k = commonRoot(x, y);
    // √k × √k = k moves the product of the two root parts into the rational part: (1 + √2)(1 − √2)
    // = 1 − 2 = −1.
    return normalised({x.r * y.r + x.s * y.s * k, x.r * y.s + x.s * y.r, k});
}

QuadraticSurd operator/(const QuadraticSurd &x, const QuadraticSurd &y)
{
    // Tested first, because a zero divisor has a zero norm and GMP stops the program on a division
    // by zero.
    if (isZero(y))
        throw AnswerError(QStringLiteral("division par zéro."));
    // Times the conjugate over the rational norm r² − s²k.
    const mpq_class norm = y.r * y.r - y.s * y.s * y.k;
    // For 1/(1 + √2) the norm is −1 and the conjugate 1 − √2, which gives −1 + √2.
    const QuadraticSurd over = x * conjugate(y);
    return normalised({over.r / norm, over.s / norm, over.k});
}

bool operator==(const QuadraticSurd &x, const QuadraticSurd &y)
{
    // The root is compared only when there is one, since it has no bearing on a rational's value.
    return x.r == y.r && x.s == y.s && (x.isRational() || x.k == y.k);
}

bool isZero(const QuadraticSurd &x)
{
    return sgn(x.r) == 0 && sgn(x.s) == 0;
}

QuadraticSurd conjugate(const QuadraticSurd &x)
{
    return {x.r, -x.s, x.k};
}

std::size_t bitSize(const QuadraticSurd &x)
{
    // The size of the largest integer stored, which shows how far the exact numbers have grown.
    return std::max({bits(x.r), bits(x.s), std::size_t(mpz_sizeinbase(x.k.get_mpz_t(), 2))});
}
