// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/sheet_formulas.h"

namespace SheetFormulas {

namespace {

using namespace Solution::Nodes;
using Solution::Atom;
using Solution::Formula;
using Solution::Node;
using Solution::Number;
using C = Solution::SignClass;

constexpr Node equalsSign = sign(u"=", C::Relation);
constexpr Node approxSign = sign(u"≈", C::Relation);
constexpr Node plusSign = sign(u"+", C::Operator);
constexpr Node minusSign = sign(u"−", C::Operator);
constexpr Node degreeSign = sign(u"°", C::Ordinary);
constexpr Node openSign = sign(u"(", C::Open);
constexpr Node closeSign = sign(u")", C::Close);
constexpr Node zero = digits(u"0");
constexpr Node one = digits(u"1");
constexpr Node two = digits(u"2");
constexpr Node cosine = function(u"cos");
constexpr Node letterS = identifier(u"S");
constexpr Node letterI = identifier(u"I");
constexpr Node x_ = identifier(u"x");
constexpr Node y_ = identifier(u"y");
constexpr Node z_ = identifier(u"z");

const Node *const variables[3] = {&x_, &y_, &z_};
const Node *const squares[3] = {&power<x_, two>, &power<y_, two>, &power<z_, two>};
const Node *const closedSquared = &power<closeSign, two>;
const Node *const cosSquared = &power<cosine, two>;

// What a sum's term is: its sign, written apart, then its magnitude.
void appendSigned(Formula &f, int sign, bool first)
{
    if (!first)
        f.emplace_back(sign < 0 ? &minusSign : &plusSign);
    else if (sign < 0)
        f.emplace_back(&minusSign);
}

// "(x − 5)" or "x", squared or not.
void appendShifted(Formula &f, std::size_t i, const mpq_class &shift, bool squared)
{
    if (sgn(shift) == 0) {
        f.emplace_back(squared ? squares[i] : variables[i]);
        return;
    }
    f.emplace_back(&openSign);
    f.emplace_back(variables[i]);
    f.emplace_back(sgn(shift) > 0 ? &minusSign : &plusSign);
    f.emplace_back(Number::decimal(abs(shift)));
    f.emplace_back(squared ? closedSquared : &closeSign);
}

// "−1/2", "3", "x − 5" as nodes of `arena`.
Node rational(NodeArena &arena, const mpq_class &q)
{
    const Node magnitude = q.get_den() == 1
        ? arena.digits(abs(q.get_num()))
        : arena.node(Solution::NodeKind::Fraction, {arena.digits(abs(q.get_num())), arena.digits(q.get_den())});
    if (sgn(q) >= 0)
        return magnitude;
    return arena.node(Solution::NodeKind::Row, {minusSign, magnitude});
}

} // namespace

const Node &NodeArena::digits(const mpz_class &value)
{
    const std::u16string &text = m_texts.emplace_back(QString::fromStdString(value.get_str()).toStdU16String());
    Node &made = m_nodes.emplace_back(Solution::Nodes::digits(text));
    made.constant = false;
    return made;
}

const Node &NodeArena::node(Solution::NodeKind kind, std::vector<Node> children)
{
    // The copies of constant nodes among them are at the arena's addresses.
    for (Node &child : children)
        child.constant = false;
    const std::vector<Node> &kept = m_children.emplace_back(std::move(children));
    return m_nodes.emplace_back(Node{kind, C::Ordinary, {}, kept, false});
}

OwnedFormula axis(const Exact3 &S, const std::array<mpz_class, 3> &d)
{
    auto arena = std::make_shared<NodeArena>();
    std::vector<Node> fractions, fixed;
    for (std::size_t i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            fixed.push_back(arena->node(Solution::NodeKind::Row, {*variables[i], equalsSign, rational(*arena, S[i])}));
            continue;
        }
        Node numerator = *variables[i];
        if (sgn(S[i]) != 0)
            numerator = arena->node(Solution::NodeKind::Row,
                                    {*variables[i], sgn(S[i]) > 0 ? minusSign : plusSign, rational(*arena, abs(S[i]))});
        fractions.push_back(
            d[i] == 1 ? numerator
                      : arena->node(Solution::NodeKind::Fraction, {numerator, rational(*arena, mpq_class(d[i]))}));
    }
    // With one fraction alone, that coordinate is free: the axis is the
    // two equations of the others.
    std::vector<Node> equations;
    if (fractions.size() >= 2) {
        std::vector<Node> chain;
        for (const Node &fraction : fractions) {
            if (!chain.empty())
                chain.push_back(equalsSign);
            chain.push_back(fraction);
        }
        equations.push_back(arena->node(Solution::NodeKind::Row, std::move(chain)));
    }
    equations.insert(equations.end(), fixed.begin(), fixed.end());
    const Node &whole = equations.size() == 1 ? arena->node(Solution::NodeKind::Row, std::move(equations))
                                              : arena->node(Solution::NodeKind::Cases, std::move(equations));
    return {{&whole}, std::move(arena)};
}

const Node &apex()
{
    return letterS;
}

const Node &intersection(int which)
{
    return which == 1 ? Solution::Nodes::index<letterI, one> : Solution::Nodes::index<letterI, two>;
}

Formula point(const Node *name, std::array<Number, 3> coordinates, bool approximately, bool atApex)
{
    Formula f;
    if (name)
        f.emplace_back(name);
    if (atApex) {
        f.emplace_back(&equalsSign);
        f.emplace_back(&letterS);
    }
    if (approximately)
        f.emplace_back(&approxSign);
    f.emplace_back(Solution::Tuple{{std::move(coordinates[0]), std::move(coordinates[1]), std::move(coordinates[2])}});
    return f;
}

bool needsRounding(const std::array<Number, 3> &coordinates)
{
    for (const Number &x : coordinates) {
        if (x.kind() == Number::Kind::Surd || (x.kind() == Number::Kind::Fraction && !x.isWhole()))
            return true;
    }
    return false;
}

Formula equation(const std::array<mpz_class, 10> &c)
{
    static const Node *const monomials[10] = {squares[0],   squares[1],   squares[2],   &row<x_, y_>, &row<x_, z_>,
                                              &row<y_, z_>, variables[0], variables[1], variables[2], nullptr};
    Solution::Sum sum;
    for (std::size_t i = 0; i < 10; ++i)
        sum.terms.push_back({Number::fraction(mpq_class(c[i])), monomials[i]});
    return {std::move(sum), &equalsSign, &zero};
}

Formula geometricEquation(const Exact3 &S, const std::array<mpz_class, 3> &d, const mpq_class &halfAngle)
{
    Formula f;
    int nonZero = 0;
    for (const mpz_class &x : d)
        nonZero += sgn(x) != 0 ? 1 : 0;
    if (nonZero == 1) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (sgn(d[i]) != 0)
                appendShifted(f, i, S[i], true);
        }
    } else {
        f.emplace_back(&openSign);
        bool first = true;
        for (std::size_t i = 0; i < 3; ++i) {
            if (sgn(d[i]) == 0)
                continue;
            appendSigned(f, sgn(d[i]), first);
            first = false;
            if (abs(d[i]) != 1)
                f.emplace_back(Number::fraction(mpq_class(abs(d[i]))));
            appendShifted(f, i, S[i], false);
        }
        f.emplace_back(closedSquared);
    }
    f.emplace_back(&equalsSign);
    const mpz_class norm = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (norm != 1)
        f.emplace_back(Number::fraction(mpq_class(norm)));
    f.emplace_back(cosSquared);
    f.emplace_back(&openSign);
    f.emplace_back(Number::decimal(halfAngle));
    f.emplace_back(&degreeSign);
    f.emplace_back(&closeSign);
    f.emplace_back(&openSign);
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            f.emplace_back(&plusSign);
        appendShifted(f, i, S[i], true);
    }
    f.emplace_back(&closeSign);
    return f;
}

} // namespace SheetFormulas
