// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A real number and a bound on how far it may be from the true value: an MPFR
// midpoint and an error of at most 2^error. The worked solution computes its
// decimals with these at a precision that it raises until every digit it
// writes, and every sign it decides on, is certain.

#include <gmpxx.h>
#include <mpfr.h>

#include <QString>

#include <climits>
#include <optional>

class Ball
{
public:
    // Exactly 0.
    explicit Ball(mpfr_prec_t precision);
    Ball(const mpq_class &exact, mpfr_prec_t precision);
    Ball(const Ball &other);
    Ball &operator=(const Ball &other);
    ~Ball();

    // cos² of half an angle in degrees in [0; 180]: 1 and 0 exactly at the
    // ends; beyond 90° as sin² of half the supplement, which keeps its
    // digits when the cone is nearly flat.
    static Ball cosSquaredOfHalf(const mpq_class &degrees, mpfr_prec_t precision);

    // origin + step·x, each rounded once: the values that are affine in k
    // (or in t) with exact rational coefficients.
    static Ball affine(const mpq_class &origin, const mpq_class &step, const Ball &x);

    friend Ball operator+(const Ball &x, const Ball &y);
    friend Ball operator-(const Ball &x, const Ball &y);
    friend Ball operator*(const Ball &x, const Ball &y);
    friend Ball operator/(const Ball &x, const Ball &y);
    friend Ball operator-(const Ball &x);
    friend Ball sqrt(const Ball &x);

    bool isExact() const { return m_error == exact; }
    bool isExactZero() const { return isExact() && mpfr_zero_p(m_mid); }
    // How many leading bits of the midpoint are certain: LONG_MAX when it is
    // exact, 0 or less when not even its sign is.
    long goodBits() const;
    // The sign of the true value, once goodBits() > 0.
    int sign() const { return mpfr_sgn(m_mid); }
    // The nearest double to the midpoint.
    double toDouble() const { return mpfr_get_d(m_mid, MPFR_RNDN) + 0.0; }
    // A value rounded to 15 significant digits: the digits without trailing
    // zeros and the exponent of the first one.
    struct Digits
    {
        bool negative = false;
        QString digits; // empty for 0
        long exponent = 0;

        bool operator==(const Digits &) const = default;
    };
    // The midpoint's.
    Digits rounded() const;
    // The true value's: those of both ends of the ball, when they agree;
    // nothing when a rounding boundary lies inside it.
    std::optional<Digits> certainlyRounded() const;

    mpfr_srcptr get() const { return m_mid; }

private:
    static constexpr long exact = LONG_MIN;
    // Up to this precision the midpoint's digits live inside the ball, so
    // that making one costs no allocation; beyond it, on the heap.
    static constexpr mpfr_prec_t inlineBits = 256;

    void init(mpfr_prec_t precision);

    mpfr_t m_mid;
    long m_error = exact; // the error is at most 2^m_error
    bool m_inline = false;
    mp_limb_t m_limbs[(inlineBits + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
};
