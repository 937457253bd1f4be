// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A sentence of a sheet (a question, for now) as words and formula trees,
// which each sheet writer sets in its medium: the LaTeX sheet with
// sentenceLatex, the OpenDocument with its own text runs and formula
// objects (the solution's MathML and StarMath setters).

#include "solution/formula.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace SheetText {

// A formula of a sentence; `whole` keeps it on one line of the page, as an
// equation a line should never cut between « t^2 + » and « 2t + 1 = 0 ».
struct Formula
{
    Solution::Formula tree;
    bool whole = false;
};

// Words are plain text; a no-break space (U+00A0) stays with what follows.
using Piece = std::variant<Solution::Words, Formula>;

struct Sentence
{
    std::vector<Piece> pieces;
};

// The sheets' fixed names and formulas: 𝒞, α, the vectors, the points and
// lines the sentences name.
namespace Names {
using namespace Solution::Nodes;
using C = Solution::SignClass;
inline constexpr Solution::Node cone = identifier(u"𝒞");
inline constexpr Solution::Node alpha = identifier(u"α");
inline constexpr Solution::Node letterS = identifier(u"S");
inline constexpr Solution::Node letterT = identifier(u"T");
inline constexpr Solution::Node letterA = identifier(u"A");
inline constexpr Solution::Node letterB = identifier(u"B");
inline constexpr Solution::Node letterM = identifier(u"M");
inline constexpr Solution::Node letterU = identifier(u"u");
inline constexpr Solution::Node letterV = identifier(u"v");
inline constexpr Solution::Node letterX = identifier(u"x");
inline constexpr Solution::Node letterY = identifier(u"y");
inline constexpr Solution::Node letterZ = identifier(u"z");
inline constexpr Solution::Node t = identifier(u"t");
inline constexpr Solution::Node zero = digits(u"0");
inline constexpr Solution::Node two = digits(u"2");
inline constexpr Solution::Node cosine = function(u"cos");
inline constexpr Solution::Node equals = sign(u"=", C::Relation);
inline constexpr Solution::Node times = sign(u"×", C::Operator);
inline constexpr Solution::Node dot = sign(u"·", C::Operator);
inline constexpr Solution::Node semicolon = sign(u";", C::Punctuation);
inline constexpr Solution::Node open = sign(u"(", C::Open);
inline constexpr Solution::Node close = sign(u")", C::Close);

inline constexpr const Solution::Node &u = vector<letterU>;
inline constexpr const Solution::Node &v = vector<letterV>;
inline constexpr const Solution::Node &st = vector<letterS, letterT>;
inline constexpr const Solution::Node &sm = vector<letterS, letterM>;
inline constexpr const Solution::Node &ab = vector<letterA, letterB>;
inline constexpr const Solution::Node &axis = row<open, letterS, letterT, close>; // (ST)
inline constexpr const Solution::Node &line = row<open, letterA, letterB, close>; // (AB)
inline constexpr const Solution::Node &lineSM = row<open, letterS, letterM, close>; // (SM)
inline constexpr const Solution::Node &cosSquared = row<power<cosine, two>, alpha>; // cos²α
inline constexpr const Solution::Node &pointM
    = row<letterM, open, letterX, semicolon, letterY, semicolon, letterZ, close>; // M(x ; y ; z)
inline constexpr const Solution::Node &pointMt = row<letterM, open, t, close>; // M(t)
inline constexpr const Solution::Node &tIsZero = row<t, equals, zero>;
inline constexpr const Solution::Node &tSquared = power<t, two>;
// (SM⃗·u⃗)² = cos²α × SM² × ‖u⃗‖²
inline constexpr const Solution::Node &coneCondition
    = row<power<fenced<sm, dot, u>, two>, equals, cosSquared, times, power<row<letterS, letterM>, two>, times,
          power<norm<u>, two>>;
} // namespace Names

inline Piece words(const QString &text)
{
    return Solution::Words{text};
}
inline Piece math(const Solution::Node &name)
{
    return Formula{{&name}};
}
inline Piece math(Solution::Formula tree, bool whole = false)
{
    return Formula{std::move(tree), whole};
}

// In LaTeX's text mode, the formulas in $…$ and a whole one in an \mbox.
QString sentenceLatex(const Sentence &sentence, const QLocale &locale);
QStringList sentencesLatex(const std::vector<Sentence> &sentences, const QLocale &locale);

// A formula in LaTeX's mathematics mode, relations and operators spaced, a
// fenced group's brackets as tall as what it holds.
QString formulaLatex(const Solution::Formula &formula, const QLocale &locale);

} // namespace SheetText
