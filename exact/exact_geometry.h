// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gmpxx.h>

#include <array>
#include <cstddef>
#include <initializer_list>

// Vectors of exact rationals, for the exact values and the verification,
// which both work on the entries read exactly.
using Exact3 = std::array<mpq_class, 3>;

inline Exact3 operator-(const Exact3 &x, const Exact3 &y)
{
    return {x[0] - y[0], x[1] - y[1], x[2] - y[2]};
}
inline Exact3 operator*(const mpq_class &s, const Exact3 &v)
{
    return {s * v[0], s * v[1], s * v[2]};
}

// ±a·b, a term of a sum of products.
struct Product
{
    const mpq_class &a, &b;
    int sign = 1;
};

// The sum of the terms, exactly. Entries as users type them (a few digits, a
// few places) are summed over a common denominator in 128-bit integers and
// reduced once; anything larger takes GMP's own rationals.
mpq_class sumOfProducts(std::initializer_list<Product> terms);

inline mpq_class dot(const Exact3 &x, const Exact3 &y)
{
    return sumOfProducts({{x[0], y[0]}, {x[1], y[1]}, {x[2], y[2]}});
}
inline Exact3 cross(const Exact3 &x, const Exact3 &y)
{
    return {sumOfProducts({{x[1], y[2]}, {x[2], y[1], -1}}), sumOfProducts({{x[2], y[0]}, {x[0], y[2], -1}}),
            sumOfProducts({{x[0], y[1]}, {x[1], y[0], -1}})};
}
inline bool isZero(const Exact3 &v)
{
    return sgn(v[0]) == 0 && sgn(v[1]) == 0 && sgn(v[2]) == 0;
}

// The smallest positive multiple of v with whole components, and the factor
// that gives it; zeros and the factor 1 for a zero v. The equation and the
// axis are written with whole coefficients this way.
template <std::size_t N> std::array<mpz_class, N> wholeMultiple(const std::array<mpq_class, N> &v, mpq_class &factor)
{
    mpz_class denominators = 1, divisor = 0;
    for (const mpq_class &x : v)
        mpz_lcm(denominators.get_mpz_t(), denominators.get_mpz_t(), x.get_den().get_mpz_t());
    for (const mpq_class &x : v) {
        const mpz_class whole = x.get_num() * (denominators / x.get_den());
        mpz_gcd(divisor.get_mpz_t(), divisor.get_mpz_t(), whole.get_mpz_t());
    }
    factor = 1;
    if (divisor != 0) {
        factor = mpq_class(denominators, divisor);
        factor.canonicalize();
    }
    std::array<mpz_class, N> whole;
    for (std::size_t i = 0; i < N; ++i)
        whole[i] = mpq_class(v[i] * factor).get_num();
    return whole;
}

// The total angle brought into [0; 180]. Angles count modulo 360, and an angle
// θ above 180 gives the same double cone as 360 − θ: its half angle h is the
// supplement of (360 − θ)/2, the same surface about the opposite axis.
inline mpq_class reducedAngle(const mpq_class &typed)
{
    mpz_class turns;
    mpz_fdiv_q(turns.get_mpz_t(), typed.get_num_mpz_t(), mpz_class(360 * typed.get_den()).get_mpz_t());
    mpq_class angle = typed - mpq_class(turns * 360);
    if (angle > 180)
        angle = 360 - angle;
    return angle;
}
