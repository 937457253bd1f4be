// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A real number carried at 256 bits by MPFR, for the verification's geometry:
// a value type that owns its mpfr_t, with the few operations the geometry
// needs. Private to the core, which alone links MPFR.

#include <gmpxx.h>
#include <mpfr.h>

#include <array>
#include <utility>

class Real
{
public:
    static constexpr mpfr_prec_t bits = 256;

    Real()
    {
        mpfr_init2(m_value, bits);
        mpfr_set_zero(m_value, 1);
    }
    explicit Real(long integer)
        : Real()
    {
        mpfr_set_si(m_value, integer, MPFR_RNDN);
    }
    explicit Real(const mpq_class &exact)
        : Real()
    {
        mpfr_set_q(m_value, exact.get_mpq_t(), MPFR_RNDN);
    }
    Real(const Real &other)
        : Real()
    {
        mpfr_set(m_value, other.m_value, MPFR_RNDN);
    }
    Real(Real &&other) noexcept
        : Real()
    {
        mpfr_swap(m_value, other.m_value);
    }
    Real &operator=(const Real &other)
    {
        mpfr_set(m_value, other.m_value, MPFR_RNDN);
        return *this;
    }
    Real &operator=(Real &&other) noexcept
    {
        mpfr_swap(m_value, other.m_value);
        return *this;
    }
    ~Real() { mpfr_clear(m_value); }

    mpfr_ptr get() { return m_value; }
    mpfr_srcptr get() const { return m_value; }

    int sign() const { return mpfr_sgn(m_value); }
    bool isZero() const { return mpfr_zero_p(m_value); }
    // The nearest double; beyond the double range, infinite or zero.
    double toDouble() const { return mpfr_get_d(m_value, MPFR_RNDN) + 0.0; }

    // The result of f(result, x, y, rounding) as a new Real.
    template <typename F, typename... Args> static Real of(F f, const Args &...args)
    {
        Real result;
        f(result.m_value, args.get()..., MPFR_RNDN);
        return result;
    }

private:
    mpfr_t m_value;
};

inline Real operator+(const Real &x, const Real &y)
{
    return Real::of(mpfr_add, x, y);
}
inline Real operator-(const Real &x, const Real &y)
{
    return Real::of(mpfr_sub, x, y);
}
inline Real operator*(const Real &x, const Real &y)
{
    return Real::of(mpfr_mul, x, y);
}
inline Real operator/(const Real &x, const Real &y)
{
    return Real::of(mpfr_div, x, y);
}
inline Real operator-(const Real &x)
{
    return Real::of(mpfr_neg, x);
}
inline Real abs(const Real &x)
{
    return Real::of(mpfr_abs, x);
}
inline Real sqrt(const Real &x)
{
    return Real::of(mpfr_sqrt, x);
}
inline bool operator<(const Real &x, const Real &y)
{
    return mpfr_less_p(x.get(), y.get());
}
inline bool operator<=(const Real &x, const Real &y)
{
    return mpfr_lessequal_p(x.get(), y.get());
}
inline const Real &max(const Real &x, const Real &y)
{
    return x < y ? y : x;
}

using Real3 = std::array<Real, 3>;
