// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Arithmetic on r + s√k (QuadraticSurd) within one quadratic field: a typed
// answer or a mistaken equation holds at most one root, √2 in "(√2/2)z²",
// √29 in "(-12+4√29)/5". Two different roots in one product or sum leave
// the field; that throws AnswerError rather than grow into nested radicals.
//
// k is square-free whenever splitSquare could factor it, so that equal
// numbers have equal parts and comparing them is comparing parts.

#include "exact/quadratic_surd.h"

#include <optional>

QuadraticSurd surdOf(const mpq_class &r);
// √q for a rational q ≥ 0, its square factors taken out of the root.
QuadraticSurd surdRoot(const mpq_class &q);

QuadraticSurd operator+(const QuadraticSurd &x, const QuadraticSurd &y);
QuadraticSurd operator-(const QuadraticSurd &x, const QuadraticSurd &y);
QuadraticSurd operator-(const QuadraticSurd &x);
QuadraticSurd operator*(const QuadraticSurd &x, const QuadraticSurd &y);
// Throws AnswerError for a zero divisor.
QuadraticSurd operator/(const QuadraticSurd &x, const QuadraticSurd &y);
bool operator==(const QuadraticSurd &x, const QuadraticSurd &y);

bool isZero(const QuadraticSurd &x);
QuadraticSurd conjugate(const QuadraticSurd &x);
// The larger of the bit sizes of its numerators and denominators, to bound
// what a typed answer may grow to.
std::size_t bitSize(const QuadraticSurd &x);
