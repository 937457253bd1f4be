// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The worked solution once put into French, before it is written out: lines
// of words and formulas, each formula a row of signs, numbers, sums and
// coordinates. The French writer (solution_words) says everything once; the
// text and LaTeX writers only set it, so that both say the same thing.

#include "solution/solution_number.h"

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <variant>
#include <vector>

namespace Solution {

// A fixed sign or name in its two spellings: "SM·u" and
// "\overrightarrow{SM}\cdot\vec{u}", " = " and "=". Both are literals of
// the French writer, which lives as long as the program: a symbol is only
// two pointers, and a solution is written without copying its signs.
struct Symbol
{
    QStringView text;
    QLatin1String latex;
};

// coefficient × monomial; an empty monomial makes a constant term.
struct Term
{
    Number coefficient;
    Symbol monomial;
};

// Terms with a zero coefficient are left out, a coefficient ±1 before a
// letter is written as its sign alone, "−" never follows "+"; "0" when no
// term is left.
struct Sum
{
    std::vector<Term> terms;
};

// A factor of a product: in brackets when negative, "4 × (−1)".
struct Operand
{
    Number value;
};

// "(1 ; 0 ; −1)".
struct Tuple
{
    std::vector<Number> values;
};

// A brace system, one equation a row and a last row for the parameter:
//   ⎧ x = 5
//   ⎨ y = −8 + t      t ∈ ℝ
//   ⎩ z = −5
struct SystemRow
{
    Symbol name; // "x"
    Sum value;
};
struct System
{
    std::vector<SystemRow> rows;
    Symbol parameter; // "t ∈ ℝ"
};

using Atom = std::variant<Symbol, Number, Operand, Sum, Tuple, System>;
using Formula = std::vector<Atom>;

struct Words
{
    QString text;
};

using Piece = std::variant<Words, Formula>;

// One line of a step. A display line is mostly a formula (the LaTeX writer
// sets it in the step's align*); the others are sentences with formulas in
// them.
struct Line
{
    bool display = false;
    std::vector<Piece> pieces;
};

// What a step works out, whatever its title: the line met with the cone's
// equation, its axis or its plane is one kind; the points and a conclusion
// with none, another.
enum class StepKind { Axis, Angle, Cone, Line, Meeting, Points };

struct Paragraph
{
    int number = 0;
    QString title; // "Axe"
    std::vector<Line> lines;
    StepKind kind = StepKind::Points;
};

} // namespace Solution
