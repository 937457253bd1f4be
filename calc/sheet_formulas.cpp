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

// Formulas hold the addresses of these nodes rather than copies. They are constants at namespace
// scope so that a formula can be returned and kept without its signs disappearing.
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
constexpr Node k_ = identifier(u"k");
constexpr Node inSign = sign(u"∈", C::Relation);

const Node *const variables[3] = {&x_, &y_, &z_};
// The same order as `variables`: appendShifted() and equation() index both with the number of the
// coordinate.
const Node *const squares[3] = {&power<x_, two>, &power<y_, two>, &power<z_, two>};
// The exponent hangs on the closing parenthesis alone, so a squared group is an ordinary opening
// sign, its content, then this node.
const Node *const closedSquared = &power<closeSign, two>;
const Node *const cosSquared = &power<cosine, two>;

// What a sum's term is: its sign, written apart, then its magnitude.
void appendSigned(Formula &f, int sign, bool first)
{
    // A first term shows a sign only when it is negative: signs +, − give "a − b", and −, + give
    // "−a + b".
    if (!first)
        f.emplace_back(sign < 0 ? &minusSign : &plusSign);
    else if (sign < 0)
        f.emplace_back(&minusSign);
}

// "(x − 5)" or "x", squared or not.
void appendShifted(Formula &f, std::size_t i, const mpq_class &shift, bool squared)
{
    // A zero shift needs neither parentheses nor a number: "x" or "x²" instead of "(x − 0)".
    if (sgn(shift) == 0) {
        f.emplace_back(squared ? squares[i] : variables[i]);
        return;
    }
    f.emplace_back(&openSign);
    f.emplace_back(variables[i]);
    // The shift is subtracted, so its sign turns round: 5 gives "(x − 5)" and −4 gives "(x + 4)".
    // The number after it is an absolute value, which keeps a second sign out.
    f.emplace_back(sgn(shift) > 0 ? &minusSign : &plusSign);
    f.emplace_back(Number::decimal(abs(shift)));
    f.emplace_back(squared ? closedSquared : &closeSign);
}

} // namespace

Formula axis(const Exact3 &S, const std::array<mpz_class, 3> &d)
{
    Solution::System system;
    // Each row is S[i] + d[i]·k. Both terms go in even when they are zero; none is dropped here.
    for (std::size_t i = 0; i < 3; ++i)
        system.rows.push_back(
            {variables[i],
             Solution::Sum{{{Number::decimal(S[i]), nullptr}, {Number::fraction(mpq_class(d[i])), &k_}}}});
    system.parameter = &row<k_, inSign, Solution::Nodes::realNumbers>;
    return {std::move(system)};
}

std::vector<Formula> systemRows(const Formula &f)
{
    std::vector<Formula> rows;
    // Recognised by its first item: an empty formula, or one that starts with anything but a
    // system, gives no rows.
    const auto *system = f.empty() ? nullptr : std::get_if<Solution::System>(&f.front());
    if (!system)
        return rows;
    // Only the equations are rebuilt, each with its equals sign put back. The parameter's range is
    // not among them, so the caller has to write it.
    for (const Solution::SystemRow &r : system->rows)
        rows.push_back({r.name, &equalsSign, r.value});
    return rows;
}

const Node &apex()
{
    return letterS;
}

const Node &intersection(int which)
{
    // Any number but 1 gives I₂; there is no third name.
    return which == 1 ? Solution::Nodes::index<letterI, one> : Solution::Nodes::index<letterI, two>;
}

Formula point(const Node *name, std::array<Number, 3> coordinates, bool approximately, bool atApex)
{
    Formula f;
    if (name)
        f.emplace_back(name);
    // The order of the pieces is the order of reading: name, "= S", "≈", then the coordinates. At
    // the apex this gives « I₁ = S(…) ».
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
        // A surd always counts, a fraction only when it is not whole: 6/2 does not ask for
        // rounding and 1/3 does. Decimals never do.
        if (x.kind() == Number::Kind::Surd || (x.kind() == Number::Kind::Fraction && !x.isWhole()))
            return true;
    }
    return false;
}

Formula equation(const std::array<mpz_class, 10> &c)
{
    // This order must follow that of the coefficients, x², y², z², xy, xz, yz, x, y, z and the
    // constant, whose null monomial marks a bare number.
    static const Node *const monomials[10] = {squares[0],   squares[1],   squares[2],   &row<x_, y_>, &row<x_, z_>,
                                              &row<y_, z_>, variables[0], variables[1], variables[2], nullptr};
    Solution::Sum sum;
    for (std::size_t i = 0; i < 10; ++i)
        sum.terms.push_back({Number::fraction(mpq_class(c[i])), monomials[i]});
    return {std::move(sum), &equalsSign, &zero};
}

// The direction must be non-zero and without a common divisor, as wholeDirection() makes it. The
// left side is built first, then the norm, the cosine and the squared distance to the apex.
Formula geometricEquation(const Exact3 &S, const std::array<mpz_class, 3> &d, const mpq_class &halfAngle)
{
    Formula f;
    int nonZero = 0;
    for (const mpz_class &x : d)
        nonZero += sgn(x) != 0 ? 1 : 0;
    // Along a coordinate axis such a direction is ±1, so the product reduces to one shifted
    // square: (0, 0, −1) with 4 as the apex's z gives (z − 4)². The square absorbs the sign, and a
    // component of 2 would lose its factor here.
    if (nonZero == 1) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (sgn(d[i]) != 0)
                appendShifted(f, i, S[i], true);
        }
    } else {
        f.emplace_back(&openSign);
        bool first = true;
        for (std::size_t i = 0; i < 3; ++i) {
            // Skipped before `first` is cleared, so a leading zero component does not leave a plus
            // sign at the head of the sum.
            if (sgn(d[i]) == 0)
                continue;
            appendSigned(f, sgn(d[i]), first);
            first = false;
            // A factor of 1 is left out. With d = (2, −1, 0) and S = (1, 0, 3) the left side reads
            // (2(x − 1) − y)².
            if (abs(d[i]) != 1)
                f.emplace_back(Number::fraction(mpq_class(abs(d[i]))));
            appendShifted(f, i, S[i], false);
        }
        f.emplace_back(closedSquared);
    }
    f.emplace_back(&equalsSign);
    // The squared length balances the scale of d on the left: (2, −1, 0) gives 5. A norm of 1 is
    // not written.
    const mpz_class norm = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (norm != 1)
        f.emplace_back(Number::fraction(mpq_class(norm)));
    f.emplace_back(cosSquared);
    f.emplace_back(&openSign);
    f.emplace_back(Number::decimal(halfAngle));
    f.emplace_back(&degreeSign);
    f.emplace_back(&closeSign);
    f.emplace_back(&openSign);
    // All three coordinates appear here, even those the direction leaves out: this is the squared
    // distance from the apex.
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            f.emplace_back(&plusSign);
        appendShifted(f, i, S[i], true);
    }
    f.emplace_back(&closeSign);
    return f;
}

} // namespace SheetFormulas
