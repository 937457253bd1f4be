// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gmpxx.h>

#include <array>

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
inline mpq_class dot(const Exact3 &x, const Exact3 &y)
{
    return x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
}
inline Exact3 cross(const Exact3 &x, const Exact3 &y)
{
    return {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
}
inline bool isZero(const Exact3 &v)
{
    return sgn(v[0]) == 0 && sgn(v[1]) == 0 && sgn(v[2]) == 0;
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
