// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exact/square_split.h"

#include <QString>

#include <gmpxx.h>

// A number r + s·√k with r and s rational and k whole: a root of a quadratic
// with rational coefficients. A rational number has s = 0 and k = 1.
struct QuadraticSurd
{
    mpq_class r;
    mpq_class s;
    mpz_class k = 1;

    bool isRational() const { return s == 0; }
};

// The exact sign of r + s√k: −1, 0 or 1.
int sign(const QuadraticSurd &x);

// "−1/2", "√3", "−√3", "1 + √2", "3√5/2", "(1 − 3√5)/2": over one common
// denominator, which is left out when it is 1.
QString surdText(const QuadraticSurd &x);
// The same in LaTeX's mathematics mode: "\frac{23 - 2\sqrt{6}}{5}",
// "2 + 4\sqrt{2}", "-\frac{3\sqrt{5}}{2}" (a lone root keeps its sign
// outside the fraction, as a rational does).
QString surdLatex(const QuadraticSurd &x);
