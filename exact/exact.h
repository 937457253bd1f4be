// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Exact values of a cone and a line, as a textbook prints them.
//
// The engine builds on GMP's rationals and on the calculation, which names
// the entries and words a failing one; the verification builds on it.
//
// Every entry is a decimal text and so names a rational exactly ("1,5" is
// 3/2). The surface ((P − S)·d)² = |P − S|²·|d|²·cos²h, with d = T − S and h
// half the total angle θ, then has rational coefficients whenever
// cos²h = (1 + cos θ)/2 is rational, which by Niven's theorem happens exactly
// for θ ≡ 0, 60, 90, 120, 180, 240, 270 or 300 (mod 360). For those angles
// the equation is written with whole coefficients and the points where the
// line meets the surface as rationals or r ± s√k, decided by the computation
// the verification makes too (line_meeting.h), so both always agree; for any
// other angle the equation keeps cos² as a symbol and the points are left to
// the verification, correctly rounded to 15 digits.
//
// Formats (minus sign U+2212, superscript two, √):
// - equation: "3X² + 3Y² − Z² = 0", terms in the order X², Y², Z², XY, XZ,
//   YZ, X, Y, Z, constant, whole coefficients with no common divisor, the
//   first one positive, zero terms left out, a coefficient 1 not written;
//   "0 = 0" when the base centre is on the apex;
// - equation for another angle: "(−3(X + 2) − (Y − 1) + 2(Z + 1))² =
//   14 cos²(32,5°) ((X + 2)² + (Y − 1)² + (Z + 1)²)", the apex and half the
//   angle brought into [0; 180] (the verification's half angle) as exact decimals in the locale's notation, d made whole with no
//   common divisor and |d|² the factor before cos²;
// - axis: "(X − 1)/1 = (Y − 2)/2 = (Z + 1/2)/(−2)", the apex as fractions,
//   the direction d made whole with no common divisor (it keeps the sense of
//   T − S, like the equation window's denominators). A coordinate along which
//   the axis does not move is written as an equation of its own after the
//   fractions: "(X − 1)/1 = (Y − 2)/2 et Z = 3", "X = 0 et Y = 0" for an
//   axis parallel to Z;
// - point: "(1 ; 0 ; √3)", "(1/2 ; 0 ; −1/2)", "((1 + 3√5)/2 ; 1 ; √5)", each
//   coordinate over one common denominator.

#include "calculation/calc_state.h"
#include "exact/quadratic_surd.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <gmpxx.h>

#include <array>
#include <optional>
#include <vector>

// How the line meets the surface, beyond a list of points.
enum class LineMeeting {
    Points, // 0, 1 or 2 points
    LineOnSurface, // every point of the line is on the surface
    NoLine, // the two points of the line are the same point
    NoAxis, // the base centre is on the apex: there is no cone to meet
};

struct ExactValues
{
    bool rationalAngle = false; // cos²(θ/2) is rational
    QString equation;
    QString axis;
    // With a rational angle: the points in the order the intersection window
    // lists them, and an empty list when there is none or `meeting` says why
    // there is no list. Nothing for any other angle: the decimal points are
    // then all there is.
    std::optional<QStringList> points;
    LineMeeting meeting = LineMeeting::Points;
};

// The texts for the thirteen entries read in `locale`. Throws CalcError for
// the first entry that does not read as a number, taken in the same order as
// the cone equation takes them, so both name the same entry.
ExactValues exactValues(const Entries &typed, const QLocale &locale = QLocale());

// The axis text when the base centre is on the apex.
QString undefinedAxisText();

using ExactPoint = std::array<QuadraticSurd, 3>;

// The exact numbers behind the texts, for a rational angle.
struct ExactSolution
{
    // X², Y², Z², XY, XZ, YZ, X, Y, Z, constant: whole, with no common
    // divisor, the first non-zero one positive; all zero when the base
    // centre is on the apex.
    std::array<mpz_class, 10> coefficients;
    // coefficients·scale are the cone equation's coefficients computed
    // exactly: ((P − S)·d)² − |d|²·cos²h·|P − S|² expanded.
    mpq_class scale;
    std::array<mpz_class, 3> axisDirection; // d made whole, no common divisor
    LineMeeting meeting = LineMeeting::Points;
    std::vector<ExactPoint> points;
};

// Nothing for an angle whose cos²(θ/2) is not rational. Throws as
// `exactValues` does.
std::optional<ExactSolution> exactSolution(const Entries &typed, const QLocale &locale = QLocale());
