// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A closed interval [lo; hi] of reals on MPFR, every end rounded outwards
// (lo down, hi up), so that it always holds the true value of what it
// encloses: interval arithmetic with directed rounding. An operation it
// cannot bound (a quotient by an interval holding 0) gives the whole line,
// ]−∞; +∞[, which tells its user to try again at a higher precision.

#include <gmpxx.h>
#include <mpfr.h>

#include <optional>

class Interval
{
public:
    explicit Interval(mpfr_prec_t precision); // [0; 0]
    Interval(const mpq_class &x, mpfr_prec_t precision);
    Interval(const Interval &other);
    Interval(Interval &&other) noexcept;
    Interval &operator=(const Interval &other);
    Interval &operator=(Interval &&other) noexcept;
    ~Interval();

    static Interval whole(mpfr_prec_t precision);
    static Interval pi(mpfr_prec_t precision);

    mpfr_srcptr lo() const { return m_lo; }
    mpfr_srcptr hi() const { return m_hi; }
    mpfr_prec_t precision() const { return mpfr_get_prec(m_lo); }
    bool isBounded() const { return mpfr_number_p(m_lo) && mpfr_number_p(m_hi); }
    // +1 or −1 when every value in it has that sign; nothing when it holds 0.
    std::optional<int> sign() const;
    // hi − lo ≤ 2^−bits · min(|lo|, |hi|), zero excluded.
    bool isNarrow(long bits) const;
    double midpoint() const;
    // The same, exactly, for a bounded interval.
    mpq_class exactMidpoint() const;

    friend Interval operator+(const Interval &x, const Interval &y);
    friend Interval operator-(const Interval &x, const Interval &y);
    friend Interval operator*(const Interval &x, const Interval &y);
    friend Interval operator/(const Interval &x, const Interval &y);
    friend Interval sqrt(const Interval &x);
    friend Interval square(const Interval &x);
    // cos and sin over an interval of [0; π/2], where they are monotonic.
    friend Interval cosOnQuarterTurn(const Interval &x);
    friend Interval sinOnQuarterTurn(const Interval &x);

private:
    mpfr_t m_lo, m_hi;
};
