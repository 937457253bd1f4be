// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The worked solution once put into French, before it is written out: lines
// of words and formulas. A formula is a row of atoms: the French writer's
// fixed signs and names, each a small tree of nodes that says what a thing
// is (a point, a vector over its whole name, a relation, a fraction, a
// norm…) and never how a medium spells it, and the solution's values
// (numbers, sums, coordinates, systems). The French writer (solution_words)
// says everything once; each setter (plain text, LaTeX, MathML, the
// window's painter) walks the same atoms in its own medium's conventions.

#include "solution/solution_number.h"

#include <QString>

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace Solution {

// What a node is. A setter decides how each is spelt.
enum class NodeKind : std::uint8_t {
    Identifier, // a point, a coordinate, a parameter, a Greek letter: "S", "t", "α"
    Digits, // a whole number written in a fixed formula: the 2 of a square, the 4 of 4ac
    Sign, // a relation, an operator, a punctuation mark or a bracket
    Function, // cos, set upright
    Vector, // the arrow over the whole name its children make
    Power, // children: the base and the exponent
    Index, // children: the base and the index
    Norm, // ‖child‖
    Fenced, // (children)
    Fraction, // children: numerator and denominator
    Root, // √child
    Row, // children side by side
    Space, // a thin space between factors
    Gap, // a space plain text writes between a factor and a bracket; none in mathematics
    RealNumbers, // ℝ
};

// A sign's class, which decides the space around it and where a row may
// break: after a punctuation mark, before a relation.
enum class SignClass : std::uint8_t { Ordinary, Operator, Relation, Punctuation, Open, Close };

// A node of a fixed formula. Every node of the French writer is constant
// data of the program, built at compile time: a formula holds a pointer to
// it, and a solution is written without copying or allocating its signs.
struct Node
{
    NodeKind kind = NodeKind::Row;
    SignClass signClass = SignClass::Ordinary;
    std::u16string_view text; // an identifier's name, a sign, a function's name, digits
    std::span<const Node> children;
};

namespace Nodes {

constexpr Node identifier(std::u16string_view name)
{
    return {NodeKind::Identifier, SignClass::Ordinary, name, {}};
}
constexpr Node digits(std::u16string_view value)
{
    return {NodeKind::Digits, SignClass::Ordinary, value, {}};
}
constexpr Node sign(std::u16string_view glyph, SignClass signClass)
{
    return {NodeKind::Sign, signClass, glyph, {}};
}
constexpr Node function(std::u16string_view name)
{
    return {NodeKind::Function, SignClass::Ordinary, name, {}};
}
inline constexpr Node thinSpace{NodeKind::Space, SignClass::Ordinary, {}, {}};
inline constexpr Node gap{NodeKind::Gap, SignClass::Ordinary, {}, {}};
inline constexpr Node realNumbers{NodeKind::RealNumbers, SignClass::Ordinary, u"ℝ", {}};

template <const Node &...Children> inline constexpr Node childrenOf[] = {Children...};
template <NodeKind kind, const Node &...Children>
inline constexpr Node node{kind, SignClass::Ordinary, {}, childrenOf<Children...>};

template <const Node &...Children> inline constexpr const Node &row = node<NodeKind::Row, Children...>;
template <const Node &...Name> inline constexpr const Node &vector = node<NodeKind::Vector, Name...>;
template <const Node &Base, const Node &Exponent>
inline constexpr const Node &power = node<NodeKind::Power, Base, Exponent>;
template <const Node &Base, const Node &Subscript>
inline constexpr const Node &index = node<NodeKind::Index, Base, Subscript>;
template <const Node &Inside> inline constexpr const Node &norm = node<NodeKind::Norm, Inside>;
template <const Node &...Inside> inline constexpr const Node &fenced = node<NodeKind::Fenced, Inside...>;
template <const Node &Numerator, const Node &Denominator>
inline constexpr const Node &fraction = node<NodeKind::Fraction, Numerator, Denominator>;
template <const Node &Inside> inline constexpr const Node &root = node<NodeKind::Root, Inside>;

} // namespace Nodes

// coefficient × monomial; no monomial makes a constant term.
struct Term
{
    Number coefficient;
    const Node *monomial = nullptr;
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

// The square root of a value: √29.
struct RootOf
{
    Number value;
};

// A value squared, in brackets when negative: (−3)².
struct SquareOf
{
    Number value;
};

// A brace system, one equation a row and a last row for the parameter:
//   ⎧ x = 5
//   ⎨ y = −8 + t      t ∈ ℝ
//   ⎩ z = −5
struct SystemRow
{
    const Node *name = nullptr; // x
    Sum value;
};
struct System
{
    std::vector<SystemRow> rows;
    const Node *parameter = nullptr; // t ∈ ℝ
};

using Atom = std::variant<const Node *, Number, Operand, Sum, Tuple, RootOf, SquareOf, System>;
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

// What a fixed node's first and last signs are: a row that ends on an
// opening bracket, "M(", leaves it open for the atoms that follow.
bool opensBracket(const Node &node);
bool closesBracket(const Node &node);
// A sign alone of its class (a relation, a punctuation mark), or nothing.
const Node *loneSign(const Atom &atom);

} // namespace Solution
