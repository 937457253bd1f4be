// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A real number the checker compares typed answers with: exact (r + s√k)
// when it is known so, else known to any precision by interval arithmetic
// (Ball), and then irrational — the caller promises it, which is what makes
// every comparison with a rational decidable by raising the precision.
//
// A value that is not exact is never taken to equal a typed exact value
// unless `equals` proves it: interval arithmetic can only ever show that two
// numbers differ.

#include "answers/answer_reader.h"
#include "exact/quadratic_surd.h"
#include "solution/ball.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class Real
{
public:
    Real() = default;
    explicit Real(const QuadraticSurd &exact);
    // `ball` gives the value at a precision; it is asked again, higher,
    // until a comparison is certain.
    explicit Real(std::function<Ball(mpfr_prec_t)> ball);

    bool isExact() const { return m_exact.has_value(); }
    const QuadraticSurd &exact() const { return *m_exact; }
    Ball ball(mpfr_prec_t precision) const;

    // An exact proof that a typed exact value is this one; without it, a
    // value that is not exact equals no typed exact value.
    std::function<bool(const QuadraticSurd &)> equals;

private:
    std::optional<QuadraticSurd> m_exact;
    std::function<Ball(mpfr_prec_t)> m_ball;
    // The last ball made, reused by the many comparisons of one answer;
    // shared by the copies, and locked, a checker being usable from any
    // thread.
    struct Cache
    {
        std::mutex lock;
        mpfr_prec_t precision = 0;
        std::optional<Ball> ball;
    };
    std::shared_ptr<Cache> m_cache;
};

enum class Certainty { No, Yes, Unknown };

// The highest precision tried, beyond what the typed places need.
inline constexpr mpfr_prec_t generousBits = 4096;

// How a pupil shortens a value to its typed places: to the nearest (an
// exact tie away from zero), or cut after them (towards zero).
enum class Shortening { Rounded, Cut };

// Whether a typed coordinate is `value`: exactly equal, or a decimal whose
// typed places are the value's digits shortened `how`: within half a unit
// of the last place when rounded, within one unit on the side of zero when
// cut. Unknown only when the value is not exact and lies within
// 2^−maxExtraBits (about) of a rounding boundary.
Certainty digitsRight(const TypedCoordinate &typed, const Real &value, Shortening how,
                      mpfr_prec_t maxExtraBits = generousBits);
// Either way: for a lone number, whose one way is the pupil's way.
Certainty digitsRight(const TypedCoordinate &typed, const Real &value, mpfr_prec_t maxExtraBits = generousBits);

// The sign of p + q·x for rationals p, q; nothing when undecided.
std::optional<int> signOfAffine(const mpq_class &p, const mpq_class &q, const Real &x);
std::optional<int> certainSign(const Real &x);

// Written exactly (surdText) when exact, else as its 15 correctly rounded
// significant digits in `locale`.
QString realText(const Real &x, const QLocale &locale);
// "= 1/4" or "≈ 0,821393804843268": to follow a name.
QString equalsText(const Real &x, const QLocale &locale);
