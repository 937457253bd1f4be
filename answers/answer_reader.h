// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reads what a pupil types: an equation in x, y, z, or a point, as exact
// numbers. Its own small reader over GMP rationals and r + s√k rather than a
// computer-algebra system: an answer is a polynomial of degree two at most,
// and this reader knows the French ways of writing one, which a general
// parser would need a layer in front for anyway: implicit products ("2x",
// "4√29", "(x+3)(y−1)"), "x²", "x^2" or "x**2", "√" or "sqrt", the decimal comma (a
// point is read as a decimal mark too: neither separates anything here), the
// minus sign U+2212, "X" for "x", "=" with its right side moved over.
//
// Anything it cannot read throws AnswerError with a French message naming
// the character, counted from 1: « caractère 7 : « ) » sans « ( » ». Any
// text is read in time linear in its length: the text, the nesting, the
// degree along the way (4) and the size of the numbers are bounded.

#include "exact/quadratic_surd.h"

#include <QStringView>

#include <array>
#include <vector>

// Coefficients of X², Y², Z², XY, XZ, YZ, X, Y, Z and the constant: the
// order of the exact values' equation.
using Quadric = std::array<QuadraticSurd, 10>;

// The typed equation, its right side moved to the left; a lone expression
// is read as "… = 0". Throws AnswerError.
Quadric readEquation(QStringView text);

struct TypedCoordinate
{
    QuadraticSurd value;
    // Places after the decimal mark of a coordinate typed as a plain decimal
    // ("8,472": 3), which may then be a rounded value; 0 for anything else,
    // which is taken as exact.
    int places = 0;
};

// "(x ; y ; z)", the parentheses optional, the coordinates separated by
// ";"; or a lone number, which is no point but may be a value of t typed
// instead of one. Throws AnswerError.
std::vector<TypedCoordinate> readPoint(QStringView text);

// The longest answer read, in characters.
inline constexpr qsizetype longestAnswer = 2000;
