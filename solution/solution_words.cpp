// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solution/solution_words.h"

#include "verification/verification_text.h"

#include <initializer_list>

namespace Solution {

namespace {

// ---------------------------------------------------------------------------
// Signs and names, constant trees of the program

using namespace Nodes;
using C = SignClass;

// These nodes have static storage because formulas hold bare pointers to them, and the paragraphs
// outlive the writer that built them. They are constexpr so that they can also be template
// arguments of the larger trees below.
constexpr Node equalsSign = sign(u"=", C::Relation);
constexpr Node approxSign = sign(u"≈", C::Relation);
constexpr Node timesSign = sign(u"×", C::Operator);
constexpr Node semicolonSign = sign(u";", C::Punctuation);
constexpr Node commaSign = sign(u",", C::Punctuation);
constexpr Node degreeSign = sign(u"°", C::Ordinary);
constexpr Node openSign = sign(u"(", C::Open);
constexpr Node closeSign = sign(u")", C::Close);
constexpr Node plusSign = sign(u"+", C::Operator);
constexpr Node minusSign = sign(u"−", C::Operator);
constexpr Node dotSign = sign(u"·", C::Operator);
constexpr Node plusMinusSign = sign(u"±", C::Operator);
constexpr Node wedgeSign = sign(u"∧", C::Operator);
constexpr Node slashSign = sign(u"/", C::Operator);
constexpr Node greaterSign = sign(u">", C::Relation);
constexpr Node lessSign = sign(u"<", C::Relation);
constexpr Node atMostSign = sign(u"≤", C::Relation);
constexpr Node inSign = sign(u"∈", C::Relation);
constexpr Node zero = digits(u"0");
constexpr Node one = digits(u"1");
constexpr Node two = digits(u"2");
constexpr Node four = digits(u"4");
constexpr Node threeSixty = digits(u"360");
constexpr Node cosine = function(u"cos");

constexpr Node letterS = identifier(u"S");
constexpr Node letterT = identifier(u"T");
constexpr Node letterA = identifier(u"A");
constexpr Node letterB = identifier(u"B");
constexpr Node letterM = identifier(u"M");
constexpr Node letterI = identifier(u"I");
constexpr Node letterU = identifier(u"u");
constexpr Node letterV = identifier(u"v");
// A trailing underscore marks the lower-case letter: this is the coefficient a, while letterA is
// the point A.
constexpr Node letterA_ = identifier(u"a");
constexpr Node letterB_ = identifier(u"b");
constexpr Node letterC_ = identifier(u"c");
constexpr Node tNode = identifier(u"t");
constexpr Node kNode = identifier(u"k");
constexpr Node alpha = identifier(u"α");
constexpr Node delta = identifier(u"Δ");
constexpr Node x_ = identifier(u"x");
constexpr Node y_ = identifier(u"y");
constexpr Node z_ = identifier(u"z");
// Indexed like the coordinates of a Triple. squareOf recognises a letter by comparing pointers, so
// a sum must use these very nodes for x, y and z.
const Node *const variables[3] = {&x_, &y_, &z_};

const Node *const equals = &equalsSign;
const Node *const approx = &approxSign;
const Node *const times = &timesSign;
const Node *const separator = &semicolonSign;
const Node *const comma = &commaSign;
const Node *const degree = &degreeSign;
const Node *const open = &openSign;
const Node *const close = &closeSign;
// The exponent sits on the closing bracket itself, so this goes in place of `close`, not after it:
// open, sum, squared.
const Node *const squared = &power<closeSign, two>;
// "> 0" as a single atom, placed after a value or a name; `less` and `isZeroSign` work the same
// way.
const Node *const greater = &row<greaterSign, zero>;
const Node *const less = &row<lessSign, zero>;
const Node *const space = &thinSpace;
const Node *const isZeroSign = &row<equalsSign, zero>;
constexpr const Node &vecU = vector<letterU>;
constexpr const Node &vecV = vector<letterV>;
const Node *const u_ = &vecU;
const Node *const v_ = &vecV;
constexpr const Node &cosSquaredAlpha = row<power<cosine, two>, alpha>;
const Node *const cos2alpha = &cosSquaredAlpha;
constexpr const Node &nameSM = row<letterS, letterM>;
constexpr const Node &vecSMNode = vector<letterS, letterM>;
constexpr const Node &projectionNode = row<vecSMNode, dotSign, vecU>;
const Node *const projection = &projectionNode;
constexpr const Node &smSquaredNode = power<nameSM, two>;
const Node *const smSquared = &smSquaredNode;
constexpr const Node &uSquaredNode = power<norm<vecU>, two>;
const Node *const uSquared = &uSquaredNode;
constexpr const Node &projectionSquared = power<fenced<projectionNode>, two>;
// (SM⃗·u⃗)² = cos²α × SM² × ‖u⃗‖², its sides apart as a display sets them.
constexpr const Node &conditionRight = row<cosSquaredAlpha, timesSign, smSquaredNode, timesSign, uSquaredNode>;
constexpr const Node &ofT = fenced<tNode>;
constexpr const Node &vecSMtNode = vector<letterS, letterM, ofT>;
const Node *const projectionT = &row<vecSMtNode, dotSign, vecU>;
const Node *const smSquaredT = &power<row<letterS, letterM, ofT>, two>;

const Node *const tSquared = &power<tNode, two>;
const Node *const mOfT = &row<letterM, ofT>;
const Node *const pointM = &row<letterM, fenced<x_, semicolonSign, y_, semicolonSign, z_>>;

constexpr const Node &t0 = index<tNode, zero>;
constexpr const Node &t1 = index<tNode, one>;
constexpr const Node &t2 = index<tNode, two>;
constexpr const Node &i1 = index<letterI, one>;
constexpr const Node &i2 = index<letterI, two>;

// Indices count from 1, as in t₁ and t₂, while the points are stored from 0. Any value other than
// 1 gives the second name, here and in the two functions below.
const Node *tIndex(int index)
{
    return index == 1 ? &t1 : &t2;
}
const Node *pointIndex(int index)
{
    return index == 1 ? &i1 : &i2;
}
const Node *heightOf(int index)
{
    // The trees are built from template arguments, so a run-time index can but choose between two
    // ready-made ones.
    return index == 1 ? &row<vector<letterS, i1>, dotSign, vecU> : &row<vector<letterS, i2>, dotSign, vecU>;
}

const Node *const vecST = &vector<letterS, letterT>;
const Node *const vecAB = &vector<letterA, letterB>;
const Node *const vecSA = &vector<letterS, letterA>;
const Node *const vecSM = &vecSMNode;
const Node *const vecSMt = &vecSMtNode;
const Node *const stDotU = &row<vector<letterS, letterT>, dotSign, vecU>;

constexpr const Node &vParallel = power<fenced<vecV, dotSign, vecU>, two>;
constexpr const Node &vParallelRight = row<cosSquaredAlpha, timesSign, power<norm<vecV>, two>, timesSign, uSquaredNode>;
constexpr const Node &vecSI = vector<letterS, letterI>;

constexpr const Node &xSquared = power<x_, two>;
constexpr const Node &ySquared = power<y_, two>;
constexpr const Node &zSquared = power<z_, two>;
constexpr const Node &tSquaredNode = power<tNode, two>;

const Node *const t_ = &tNode;
const Node *const k_ = &kNode;
// A term without a monomial. The setters and squareOf test for this null pointer to tell a
// constant from a multiple of a letter.
const Node *const constant = nullptr;
const Node *const plus = &plusSign;
const Node *const minus = &minusSign;

Tuple tuple(const Triple &x)
{
    return {{x[0], x[1], x[2]}};
}

Number whole(long n)
{
    return Number::fraction(mpq_class(n));
}

// ---------------------------------------------------------------------------
// Formulas

// A literal of this file, shared rather than copied.
QString literal(const char16_t *text)
{
    // fromRawData does not copy the characters, so the text must live as long as any string made
    // from it. Pass string literals here, not a buffer; text built at run time goes into Words as
    // an ordinary QString.
    return QString::fromRawData(reinterpret_cast<const QChar *>(text),
                                qsizetype(std::char_traits<char16_t>::length(text)));
}

Words words(const char16_t *text)
{
    return {literal(text)};
}

// Lines and formulas built in place, each piece moved in rather than copied.
template <typename... Pieces> Line lineOf(bool display, Pieces &&...pieces)
{
    // The flag tells a displayed line from running prose. The comma fold then adds the pieces from
    // left to right, in the order of the arguments.
    Line line{display, {}};
    line.pieces.reserve(sizeof...(Pieces));
    (line.pieces.emplace_back(std::forward<Pieces>(pieces)), ...);
    return line;
}
template <typename... Pieces> Line prose(Pieces &&...pieces)
{
    return lineOf(false, std::forward<Pieces>(pieces)...);
}
template <typename... Pieces> Line display(Pieces &&...pieces)
{
    return lineOf(true, std::forward<Pieces>(pieces)...);
}
template <typename... Atoms> Formula formula(Atoms &&...atoms)
{
    Formula f;
    f.reserve(sizeof...(Atoms));
    (f.emplace_back(std::forward<Atoms>(atoms)), ...);
    return f;
}

// "x − 1", or "x" for a zero shift.
Sum shifted(const Node *variable, const Number &value)
{
    // The value is negated because the formula measures from it: 1 gives "x − 1" and −2 gives "x +
    // 2". A zero constant stays in the sum as a term, which is skipped when it is written.
    return {{{whole(1), variable}, {value.negated(), constant}}};
}

// (X − 1)² + (Y + 2)² + Z²: SM² written from the apex.
Formula distanceSquared(const Triple &apex)
{
    static const Node *const squares[3] = {&xSquared, &ySquared, &zSquared};
    Formula f;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            f.push_back(plus);
        // A zero coordinate needs no shift, so the ready-made square is used and no brackets
        // surround a lone letter: an apex (1 ; −2 ; 0) ends in "+ z²".
        if (apex[i].isZero()) {
            f.push_back(squares[i]);
        } else {
            f.push_back(open);
            f.push_back(shifted(variables[i], apex[i]));
            f.push_back(squared);
        }
    }
    return f;
}

// The number of terms of a sum that are written.
int written(const Sum &sum)
{
    // Zero terms are left out on output, so the size of the vector says nothing about brackets. A
    // count of 0 means the sum reads "0", and 1 means it has no plus or minus between terms.
    int count = 0;
    for (const Term &term : sum.terms)
        count += term.coefficient.isZero() ? 0 : 1;
    return count;
}

void append(Formula &to, const Formula &more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// (sum)², or Z² for a sum that is one letter.
Formula squareOf(const Sum &sum)
{
    // The single written term may stand anywhere in the list, for instance the z term of 0x + 0y +
    // z, so the zero terms before it are passed over.
    if (written(sum) == 1) {
        for (const Term &term : sum.terms) {
            if (term.coefficient.isZero())
                continue;
            // Only a coefficient of +1 lets the letter be squared alone. −x and 2t keep their
            // brackets, because −x² and 2t² would mean something else.
            if (term.monomial && term.coefficient.isUnitMagnitude() && term.coefficient.sign() > 0) {
                static const std::pair<const Node *, const Node *> squares[] = {{variables[0], &xSquared},
                                                                                {variables[1], &ySquared},
                                                                                {variables[2], &zSquared},
                                                                                {t_, &tSquaredNode}};
                // Letters are matched by the address of their node. One that is not in the table
                // falls through to the bracketed form, which is right for any sum.
                for (const auto &[letter, square] : squares) {
                    if (term.monomial == letter)
                        return {square};
                }
            }
        }
    }
    if (written(sum) <= 1) { // a constant: 1², (−3)², 0²
        for (const Term &term : sum.terms) {
            // SquareOf leaves the brackets of a negative constant to the setter. A lone term with
            // a letter, such as 2t, does not match here and reaches the general form (2t)² at the
            // end.
            if (!term.coefficient.isZero() && !term.monomial)
                return {SquareOf{term.coefficient}};
        }
        // Without a written term there is no coefficient to square, so 0² is a tree of its own.
        if (written(sum) == 0)
            return {&power<zero, two>};
    }
    return {open, sum, squared};
}

// The sign test matters: −1 has unit magnitude too, and dropping it as a factor would change the
// equation.
bool isOne(const Number &x)
{
    return x.isUnitMagnitude() && x.sign() > 0;
}

// √Δ that nothing simplifies: written once, not « √29 = √29 ».
bool isRootOf(const Number &root, const Number &radicand)
{
    // The exact values are compared below, so an approximate number on either side ends the test
    // first.
    if (root.isApproximate() || radicand.isApproximate())
        return false;
    const QuadraticSurd value = root.exactValue();
    // True for √29 and 29. For a radicand 12 the root 2√3 has s = 2, and for 9 the root 3 has r =
    // 3, so in both cases the simplified value is still worth writing.
    return value.r == 0 && value.s == 1 && radicand.exactValue().r == mpq_class(value.k);
}

// factor × (terms): a factor 1 left out, the brackets only around a sum.
void appendScaled(Formula &f, const std::optional<Number> &factor, const Formula &terms, bool oneTerm)
{
    // A zero factor is kept, with an explicit ×, so that the reader sees why the right side
    // vanishes: "0 × (…)".
    if (factor && factor->isZero()) {
        f.insert(f.end(), {*factor, times});
    } else if (factor && !(factor->isUnitMagnitude() && factor->sign() > 0)) {
        // Before one term that starts with its own number, a space would
        // glue the two numbers into one: « 1/2 × 4,25t² ».
        f.insert(f.end(), {*factor, oneTerm ? times : space});
    }
    // A factor −1 does not count as one here: it is written above, and the brackets remain so that
    // it applies to the whole sum.
    if (oneTerm || (factor && isOne(*factor))) {
        append(f, terms);
    } else {
        f.push_back(open);
        append(f, terms);
        f.push_back(close);
    }
}

// SM·u expanded over x, y and z. The last term is added as it stands, so apexProjection must carry
// its own sign: for u(0 ; −1 ; 0) and a constant 4 the sum reads "−y + 4".
Sum projectionSum(const ConeStep &cone)
{
    return {{{cone.u[0], variables[0]},
             {cone.u[1], variables[1]},
             {cone.u[2], variables[2]},
             {cone.apexProjection, constant}}};
}

// The ten coefficients come as the squares, the products xy, xz, yz, the three letters and the
// constant. windowNote names its terms by the same indices, so the two orders must change
// together.
Sum equationSum(const std::array<Number, 10> &c)
{
    static const Node *const monomials[10] = {&xSquared,    &ySquared,    &zSquared,    &row<x_, y_>, &row<x_, z_>,
                                              &row<y_, z_>, variables[0], variables[1], variables[2], constant};
    Sum sum;
    for (std::size_t i = 0; i < 10; ++i)
        sum.terms.push_back({c[i], monomials[i]});
    return sum;
}

// Coefficients run from the highest degree down. Zero ones are kept in the list and left out on
// output, so (1, 0, −4) reads "t² − 4".
Sum quadratic(const Number &a, const Number &b, const Number &c)
{
    return {{{a, tSquared}, {b, t_}, {c, constant}}};
}

// The slope comes first and the constant second: p = 2 and q = −6 read "2t − 6".
Sum linearInT(const Number &p, const Number &q)
{
    return {{{p, t_}, {q, constant}}};
}

// "=" before an exact value, "≈" before a decimal.
const Node *relationTo(const Number &x)
{
    return x.isApproximate() ? approx : equals;
}

// The relation is fixed here, before the paper rounding. That rounding changes only numbers that
// are already approximate, so the sign chosen remains right.
Formula valued(const Node *name, const Number &x)
{
    return {name, relationTo(x), x};
}

// The coordinates follow the name without a relation, as in S(1 ; −2 ; 0).
Formula point(const Node *name, const Triple &at)
{
    return {name, tuple(at)};
}

// ---------------------------------------------------------------------------
// Decimals on paper

// An approximation rounded to `places` decimals by the rule of every
// approximation on paper (roundedForPaper).
Number roundedToPlaces(const Number &x, int places)
{
    // Exact values keep their exact form on paper, and an approximation without digits has nothing
    // to round.
    if (!x.isApproximate() || x.digits().isEmpty())
        return x;
    const PaperDecimal paper = roundedForPaper(approximateDecimal(x), places, x.trueSide());
    // When the rounding did not take place, the number goes back unchanged instead of being
    // rebuilt from the result.
    return paper.rounded ? approximateNumber(paper.value) : x;
}

// Visitor that rounds an atom in place, with an overload for each kind that can hold a number. A
// node is fixed text and passes through untouched; the others send their values to
// roundedToPlaces.
struct Rounder
{
    int places;
    void operator()(const Node *) const { }
    void operator()(SquareOf &x) const { x.value = roundedToPlaces(x.value, places); }
    void operator()(RootOf &x) const { x.value = roundedToPlaces(x.value, places); }
    void operator()(Number &x) const { x = roundedToPlaces(x, places); }
    void operator()(Operand &x) const { x.value = roundedToPlaces(x.value, places); }
    void operator()(Sum &sum) const
    {
        for (Term &term : sum.terms)
            term.coefficient = roundedToPlaces(term.coefficient, places);
    }
    void operator()(Tuple &tuple) const
    {
        for (Number &x : tuple.values)
            x = roundedToPlaces(x, places);
    }
    // The value of a row is a Sum, so each row goes through the overload for sums. The range of
    // the parameter contains no number to round.
    void operator()(System &system) const
    {
        for (SystemRow &row : system.rows)
            (*this)(row.value);
    }
};

// Works on the finished paragraphs, so the steps need not know about rounding. Numbers that were
// put into Words are plain text by now and stay as they are.
void roundForPaper(std::vector<Paragraph> &paragraphs, int places)
{
    const Rounder rounder{places};
    for (Paragraph &p : paragraphs) {
        for (Line &line : p.lines) {
            for (Piece &piece : line.pieces) {
                if (auto *f = std::get_if<Formula>(&piece)) {
                    for (Atom &atom : *f)
                        std::visit(rounder, atom);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The steps

// "= 0" when every coordinate of a tuple is exact, "≈" otherwise.
const Node *relationTo(const Triple &at)
{
    // One approximate coordinate is enough to make the whole equality approximate.
    for (const Number &x : at) {
        if (x.isApproximate())
            return approx;
    }
    return equals;
}

// The parametric form of the line through `origin` directed by `direction`,
// with the parameter `name`: x = 5, y = −8 + t, z = −5, t ∈ ℝ.
System parametric(const Triple &origin, const Triple &direction, const Node *name, const Node *range)
{
    System system;
    // The constant comes before the multiple of the parameter. Zero terms vanish on output: origin
    // 0 with direction 1 gives "x = t", and two zeros give "x = 0".
    for (std::size_t i = 0; i < 3; ++i)
        system.rows.push_back({variables[i], Sum{{{origin[i], constant}, {direction[i], name}}}});
    system.parameter = range;
    return system;
}

// Turns the computed steps into numbered paragraphs. Each write overload opens one paragraph and
// fills it from its step, from the values of the whole solution and from the presentation; the
// calculations themselves are done beforehand. The conclusion comes after the steps, then the
// paper rounding. The object serves once, since its result is moved out.
class Writer
{
public:
    Writer(const WorkedSolution &solution, const Presentation &presentation)
        : m_solution(solution)
        , m_presentation(presentation)
    { }

    // The order matters: the number of a paragraph is its place in the list, so the steps are
    // written as they are stored and the conclusion last. Rounding must follow, because it reaches
    // only the lines that exist by then.
    std::vector<Paragraph> paragraphs()
    {
        for (const Step &step : m_solution.steps)
            std::visit([this](const auto &s) { write(s); }, step);
        conclusion();
        if (m_presentation.onPaper)
            roundForPaper(m_paragraphs, m_presentation.decimals);
        // A member is not moved by a plain return, so the move is explicit. It leaves this object
        // without its paragraphs.
        return std::move(m_paragraphs);
    }

private:
    Paragraph &paragraph(const char16_t *title, StepKind kind)
    {
        // The size is read before the insertion, so the first paragraph is number 1. The reference
        // returned lasts until the next call, which may reallocate the vector; each step therefore
        // opens its paragraph once. The title must be a string literal, as literal() does not copy
        // it.
        m_paragraphs.push_back({int(m_paragraphs.size()) + 1, literal(title), {}, kind});
        return m_paragraphs.back();
    }

    // « divisée par 72 », « multipliée par −2/169 ».
    static void appendScaling(Line &line, const Number &factor)
    {
        const QuadraticSurd value = factor.exactValue();
        // A numerator of 1 or −1 over a real denominator reads better as a division: 1/72 becomes
        // "divisée par 72" and −1/3 "divisée par −3". A whole factor such as 3 and a fraction such
        // as −2/169 are multiplications. A zero numerator fails the test, so the inverse below
        // exists.
        if (value.r.get_den() != 1 && abs(value.r.get_num()) == 1) {
            line.pieces.push_back(words(u"divisée par "));
            line.pieces.push_back(formula(Number::fraction(mpq_class(1 / value.r))));
        } else {
            line.pieces.push_back(words(u"multipliée par "));
            line.pieces.push_back(formula(factor));
        }
    }

    // « et l'on prend u⃗ = ST⃗ », or the smallest whole vector along it:
    // « on peut prendre u⃗(0 ; −1 ; 0), colinéaire à ST⃗ et de même sens ».
    static void takeDirection(Line &line, const Node *name, const Node *given, const Triple &whole, const Number &scale)
    {
        // At scale 1 the two vectors are the same, and one equality says it.
        if (isOne(scale)) {
            line.pieces.push_back(words(u", et l'on prend "));
            line.pieces.push_back(formula(name, equals, given));
            line.pieces.push_back(words(u"."));
            return;
        }
        line.pieces.push_back(words(u" ; on peut prendre "));
        line.pieces.push_back(formula(name, tuple(whole)));
        line.pieces.push_back(words(u", colinéaire à "));
        line.pieces.push_back(formula(given));
        line.pieces.push_back(words(u" et de même sens ("));
        // Shows how the vectors are related: for ST(0 ; −3 ; 0) and u(0 ; −1 ; 0) the scale is 3,
        // written ST⃗ = 3 u⃗. The words "de même sens" require a positive scale.
        line.pieces.push_back(formula(given, equals, scale, space, name));
        line.pieces.push_back(words(u")."));
    }

    void write(const AxisStep &s)
    {
        Paragraph &p = paragraph(u"Axe", StepKind::Axis);
        // When S and T coincide, ST is the zero vector: there is no direction to take and no
        // representation of the axis to write, so the paragraph ends here.
        if (m_solution.noAxis) {
            p.lines.push_back(prose(words(u"Le sommet "), point(&letterS, s.apex), words(u" et le centre de la base "),
                                    point(&letterT, s.baseCentre), words(u" sont confondus : "),
                                    formula(vecST, tuple(s.st)), words(u" est nul, et le cône n'a pas d'axe.")));
            p.lines.push_back(prose(words(u"La condition "), formula(&projectionSquared, equals, &conditionRight),
                                    words(u" se réduit à 0 = 0 pour tout point "), formula(&letterM),
                                    words(u" : elle ne définit aucune surface, et "
                                          u"les étapes suivantes (demi-angle, équation du cône, intersection) ne "
                                          u"s'appliquent pas.")));
            return;
        }
        Line direction = prose(words(u"L'axe passe par le sommet "), point(&letterS, s.apex),
                               words(u" et par le centre de la base "), point(&letterT, s.baseCentre),
                               words(u" : il est dirigé par "), formula(vecST, tuple(s.st)));
        takeDirection(direction, u_, vecST, s.u, s.scale);
        p.lines.push_back(std::move(direction));
        p.lines.push_back(prose(words(u"Une représentation paramétrique de l'axe est :")));
        // The parameter of the axis is k, because t is kept for the line: the same letter would
        // suggest that the two points move together.
        p.lines.push_back(display(formula(parametric(s.apex, s.u, k_, &row<kNode, inSign, realNumbers>)), words(u".")));
        // The symmetric form, from ST as the equation window writes it; a
        // sheet has none where it would divide by zero.
        bool zero = false;
        // The test is on ST, not on the shortened vector u, since the components of ST are the
        // denominators written below.
        for (const Number &x : s.st)
            zero = zero || x.isZero();
        if (zero && m_presentation.onSheet)
            return;
        Formula symmetric;
        // Builds three quotients joined by equals signs, such as (x − 1)/2 = y/(−3) = (z + 5)/4.
        for (std::size_t i = 0; i < 3; ++i) {
            if (i > 0)
                symmetric.push_back(equals);
            // With a zero coordinate the numerator is one letter and needs no brackets.
            if (s.apex[i].isZero())
                symmetric.push_back(variables[i]);
            else
                symmetric.insert(symmetric.end(), {open, shifted(variables[i], s.apex[i]), close});
            // Operand puts a negative denominator in brackets, so that the slash and the minus
            // sign do not meet.
            symmetric.insert(symmetric.end(), {&slashSign, Operand{s.st[i]}});
        }
        Line form = prose(words(m_presentation.onPaper ? u"Sous forme symétrique : "
                                                       : u"Sous forme symétrique, comme l'écrit la fenêtre de "
                                                         u"l'équation : "),
                          symmetric);
        // A zero denominator is a convention here, not a division, and the closing words say how
        // to read it.
        form.pieces.push_back(words(zero ? u", où un dénominateur nul veut dire que le numérateur est nul." : u"."));
        p.lines.push_back(std::move(form));
    }

    void write(const AngleStep &s)
    {
        Paragraph &p = paragraph(u"Demi-angle au sommet", StepKind::Angle);
        // Present when the angle entered needs explaining. The reduction goes from typedAngle
        // through turnAngle to totalAngle, and an equality between neighbours drops the matching
        // sentence: 560, 200 and 160 give both, while 200, 200 and 160 give just the second.
        if (s.typedAngle) {
            Line reduced = prose(words(u"L'angle tapé, "), formula(*s.typedAngle, degree),
                                 words(u", donne le même "
                                       u"double cône que "),
                                 formula(s.totalAngle, degree), words(u" : "));
            if (!(s.turnAngle == *s.typedAngle)) {
                reduced.pieces.push_back(words(u"les angles se comptent à un tour près, et il vaut "));
                reduced.pieces.push_back(formula(s.turnAngle, degree));
                // The full stop comes here only if the second sentence does not follow: for 400,
                // 40 and 40 the line ends at this point.
                reduced.pieces.push_back(words(s.turnAngle == s.totalAngle ? u"." : u" ; "));
            }
            if (!(s.turnAngle == s.totalAngle)) {
                reduced.pieces.push_back(words(u"un angle de plus de 180° donne le même double cône que 360° moins "
                                               u"lui : "));
                reduced.pieces.push_back(
                    formula(&row<threeSixty, degreeSign>, minus, s.turnAngle, degree, equals, s.totalAngle, degree));
                reduced.pieces.push_back(words(u"."));
            }
            p.lines.push_back(reduced);
        }
        p.lines.push_back(prose(words(u"Le demi-angle au sommet est "), formula(&alpha, equals, s.halfAngle, degree),
                                words(u", moitié de l'angle total du cône, "), formula(s.totalAngle, degree),
                                words(u".")));
        Formula angle;
        // An exact cos²α is stated directly. Otherwise the cosine of the half-angle is written out
        // first, so that the reader sees where the decimal comes from.
        if (m_solution.exact) {
            angle = valued(cos2alpha, s.cosSquared);
        } else {
            angle = {cos2alpha,
                     equals,
                     &row<power<cosine, two>, openSign>,
                     s.halfAngle,
                     &row<degreeSign, closeSign>,
                     relationTo(s.cosSquared),
                     s.cosSquared};
        }
        p.lines.push_back(display(angle, words(u".")));
    }

    void write(const ConeStep &s)
    {
        Paragraph &p = paragraph(u"Cône", StepKind::Cone);
        // Built once, so that the values, the squared condition and the plane case below all show
        // the same sum.
        m_projection = projectionSum(s);
        p.lines.push_back(prose(
            words(u"Pour un point "), formula(pointM), words(u" distinct de "), formula(&letterS), words(u", "),
            formula(&row<cosine, fenced<vecSMNode, commaSign, vecU>>, equals,
                    &fraction<projectionNode, row<nameSM, timesSign, norm<vecU>>>),
            words(u". Le point "), formula(&letterM), words(u" est sur le cône si et seulement si ce cosinus vaut "),
            formula(&row<cosine, alpha>), words(u" ou "), formula(&row<minusSign, cosine, alpha>),
            words(u" (les deux nappes), ce qui, en élevant au carré, s'écrit "),
            formula(&projectionSquared, equals, &conditionRight), words(u" ; "), formula(&letterS),
            words(u" vérifie aussi cette égalité (0 = 0), et le cône est l'ensemble des points "
                  u"qui la vérifient. Ici :")));
        // Three equalities on one displayed line: SM·u, then SM², then ‖u‖², which are what the
        // general condition needs.
        Formula values{projection, equals, m_projection, separator, smSquared, equals};
        append(values, distanceSquared(s.apex));
        append(values, {separator, uSquared, equals, s.uSquared});
        p.lines.push_back(display(values, words(u".")));

        Formula condition = squareOf(m_projection);
        condition.push_back(equals);
        // This call and the next share the factor of the right side: if cone.factor is set the
        // first writes nothing and the second writes the number; otherwise the first writes cos²α
        // and the second just the brackets.
        appendFactor(condition, s);
        appendScaled(condition, s.factor, distanceSquared(s.apex), false);
        p.lines.push_back(display(condition, words(u",")));
        // Outside the exact case the equation still ends in "= 0", so the words before it must say
        // that its coefficients are rounded.
        if (m_solution.exact) {
            p.lines.push_back(display(words(u"soit "), formula(equationSum(s.expanded), isZeroSign), words(u".")));
        } else {
            p.lines.push_back(display(words(u"soit, les coefficients arrondis (≈) : "),
                                      formula(equationSum(s.expanded), isZeroSign), words(u".")));
        }
        // The note compares with what is on the screen, which means nothing to someone holding a
        // sheet of paper.
        if (!m_presentation.onPaper)
            windowNote(p, s);
        // The factor that makes the coefficients whole is optional. At 1 they are whole already
        // and the same equation is not repeated; when it is absent the text gives the reason
        // instead.
        if (s.wholeFactor) {
            if (isOne(*s.wholeFactor)) {
                p.lines.push_back(prose(words(u"Ses coefficients sont déjà entiers.")));
            } else {
                Line whole = display(words(u"Cette équation "));
                appendScaling(whole, *s.wholeFactor);
                whole.pieces.push_back(words(u" a des coefficients entiers : "));
                whole.pieces.push_back(formula(equationSum(s.whole), isZeroSign));
                whole.pieces.push_back(words(u"."));
                p.lines.push_back(std::move(whole));
            }
        } else {
            p.lines.push_back(prose(formula(cos2alpha),
                                    words(u" n'est pas rationnel : aucun facteur ne rend tous ces coefficients "
                                          u"entiers.")));
        }
        // The two limiting angles take a different path from here on, so the paragraph says why no
        // equation in t follows. Any other shape adds nothing.
        if (s.shape == ConeShape::Axis) {
            p.lines.push_back(
                prose(words(u"Avec α = 0, cos²α = 1, et d'après l'inégalité de Cauchy-Schwarz, "),
                      formula(&projectionSquared, equals, &row<smSquaredNode, timesSign, uSquaredNode>),
                      words(u" n'a lieu que si "), formula(vecSM), words(u" et "), formula(u_),
                      words(u" sont colinéaires : le « cône » se réduit à son axe. Les "
                            u"étapes habituelles (une équation du second degré en t) ne s'appliquent pas : on "
                            u"cherche directement où la droite rencontre l'axe.")));
        } else if (s.shape == ConeShape::Plane) {
            // With cos²α = 0 the right side vanishes, and a square is zero exactly when its base
            // is: the condition becomes the equation of a plane through S with normal u.
            p.lines.push_back(prose(words(u"Avec α = 90°, cos²α = 0 : la condition devient "),
                                    formula(&row<projectionSquared, equalsSign, zero>), words(u", soit "),
                                    formula(m_projection, isZeroSign),
                                    words(u". Le « cône » s'est aplati en un plan, le plan qui passe par "),
                                    formula(&letterS), words(u" et est orthogonal à "), formula(u_),
                                    words(u". Les étapes habituelles (une équation du second degré "
                                          u"en t) ne s'appliquent pas : on cherche directement où la droite "
                                          u"rencontre ce plan.")));
        }
    }

    // What the window's tab adds: how this equation meets the one the
    // equation window shows (its X is this x).
    void windowNote(Paragraph &p, const ConeStep &s)
    {
        // The end of the sentence is the same in both cases below. It is joined at run time, hence
        // a QString in Words rather than the words() helper.
        const QString digits = QStringLiteral(
            u"elle en écrit les coefficients à 15 chiffres, calculés en double précision avec π pris à 15 "
            u"chiffres, si bien que ses derniers chiffres peuvent différer.");
        // A factor +1 means the two equations agree term by term. Even −1 has to be mentioned,
        // since every sign would then differ.
        if (isOne(s.windowFactor)) {
            p.lines.push_back(prose(Words{QStringLiteral(u"C'est, terme à terme, l'équation que montre la fenêtre de "
                                                         u"l'équation, en X, Y et Z ; ")
                                          + digits}));
        } else {
            p.lines.push_back(prose(words(u"La fenêtre de l'équation, qui part de "), formula(vecST),
                                    words(u" et non de "), formula(u_),
                                    words(u", montre cette équation multipliée par "), formula(s.windowFactor),
                                    Words{QStringLiteral(u", en X, Y et Z ; ") + digits}));
        }
        // Besides avoiding an empty sentence, this return guarantees that `said` has a first
        // letter to capitalise further down.
        if (s.windowResidues.empty())
            return;
        // Same order as the coefficients in equationSum. The constant, index 9, has no letter to
        // name and gets a phrase of its own below.
        static const char16_t *const names[10] = {u"x²", u"y²", u"z²", u"xy", u"xz", u"yz", u"x", u"y", u"z", u""};
        QString said;
        for (std::size_t i = 0; i < s.windowResidues.size(); ++i) {
            const auto &[index, text] = s.windowResidues[i];
            // A comma between items and "et" before the last, so three residues read as "a, b et
            // c" and two as "a et b".
            if (i > 0)
                said += i + 1 == s.windowResidues.size() ? QStringLiteral(u" et ") : QStringLiteral(u", ");
            said += index == 9 ? QStringLiteral(u"le terme constant")
                               : QStringLiteral(u"le terme en ") + literal(names[index]);
            said += QStringLiteral(u" (") + text + u')';
        }
        // In French the verb and the nouns agree with the number of terms, so whole endings are
        // chosen rather than patched.
        const bool one = s.windowResidues.size() == 1;
        // The list was built in lower case so that its items could follow one another; it opens
        // the sentence, hence the capital.
        said[0] = said[0].toUpper();
        p.lines.push_back(prose(Words{said
                                      + (one ? QStringLiteral(u" de la fenêtre a un coefficient exact nul : ce nombre "
                                                              u"minuscule est un reste de ses arrondis.")
                                             : QStringLiteral(u" de la fenêtre ont un coefficient exact nul : ces "
                                                              u"nombres minuscules sont des restes de ses "
                                                              u"arrondis."))}));
    }

    void write(const LineStep &s)
    {
        Paragraph &p = paragraph(u"Droite", StepKind::Line);
        // With A equal to B there is no direction vector and therefore no line. The paragraph
        // stops before the parametric form, which would describe a single point.
        if (m_solution.noLine) {
            p.lines.push_back(prose(words(u"Les points "), point(&letterA, s.pointA), words(u" et "),
                                    point(&letterB, s.pointB), words(u" sont confondus : "),
                                    formula(vecAB, tuple(s.ab)),
                                    words(u" est nul et ne dirige aucune droite. Les étapes suivantes, qui "
                                          u"cherchent les points de la droite sur le cône, ne s'appliquent pas.")));
            return;
        }
        Line direction = prose(words(u"La droite (AB) passe par "), point(&letterA, s.pointA),
                               words(u" et est dirigée par "), formula(vecAB, tuple(s.ab)));
        // Same treatment as the axis, with v in the place of u and AB in the place of ST.
        takeDirection(direction, v_, vecAB, s.v, s.scale);
        p.lines.push_back(std::move(direction));
        p.lines.push_back(prose(
            words(u"Un point "), formula(pointM),
            words(u" est sur (AB) si et seulement s'il existe un réel t tel que "),
            formula(&row<vector<letterA, letterM>, equalsSign, tNode, thinSpace, vecV>),
            words(u", d'où une représentation paramétrique de (AB), dont on note M(t) le point de paramètre t :")));
        // The parameter is the node t_, the one that squareOf knows, and the same letter serves in
        // the equation that follows.
        p.lines.push_back(
            display(formula(parametric(s.pointA, s.v, t_, &row<tNode, inSign, realNumbers>)), words(u".")));
    }

    // For another angle than those of the exact values, the factor before
    // SM² keeps cos²α: "9 cos²α".
    static void appendFactor(Formula &f, const ConeStep &cone)
    {
        // A numeric factor already contains cos²α, and appendScaled writes it.
        if (cone.factor)
            return;
        // A squared norm of 1 would add nothing: "cos²α (…)" rather than "1 cos²α (…)". A squared
        // norm is not negative, so the magnitude is test enough.
        if (!cone.uSquared.isUnitMagnitude())
            f.insert(f.end(), {cone.uSquared, space});
        f.insert(f.end(), {cos2alpha, space});
    }

    // (q + p t)² = factor (V t² + W1 t + W0), and what it comes to.
    void substitution(Paragraph &p, const EquationStep &s)
    {
        // SM(t)·u is of degree 1 in t and SM(t)² of degree 2. They take the places of the two
        // expressions of the cone condition, in the same order.
        const Sum projected = linearInT(s.p, s.q);
        const Sum distance = quadratic(s.V, s.W1, s.W0);
        p.lines.push_back(prose(words(u"En remplaçant "), formula(variables[0]), words(u", "), formula(variables[1]),
                                words(u" et "), formula(variables[2]), words(u" par les coordonnées de "),
                                formula(mOfT), words(u" dans la condition de l'étape 3 :")));
        p.lines.push_back(
            display(formula(projectionT, equals, projected, separator, smSquaredT, equals, distance), words(u",")));
        Formula condition = squareOf(projected);
        condition.push_back(equals);
        // The factor before SM² belongs to the cone, not to the line, so it is read back from the
        // earlier step and written in the same way as there.
        const ConeStep &cone = coneStep();
        appendFactor(condition, cone);
        // A distance of one term, such as 3t², goes without brackets; appendScaled then puts a ×
        // between the two numbers.
        appendScaled(condition, cone.factor, {distance}, written(distance) == 1);
        p.lines.push_back(display(condition, words(u",")));
        if (m_solution.exact) {
            Line result = display(words(u"soit "), formula(quadratic(s.a, s.b, s.c), isZeroSign));
            // In the exact case wholeFactor must hold a value, as it is read without a test. A
            // factor 1 would repeat the equation just written, so the second form appears only for
            // another one.
            if (!isOne(*s.wholeFactor)) {
                result.pieces.push_back(words(u", ou, "));
                appendScaling(result, *s.wholeFactor);
                result.pieces.push_back(words(u" : "));
                result.pieces.push_back(formula(quadratic(s.wa, s.wb, s.wc), isZeroSign));
            }
            result.pieces.push_back(words(u"."));
            p.lines.push_back(result);
        } else {
            // Decimal coefficients would crowd the equation, so it is written with the letters a,
            // b and c, and the values follow, each with its own = or ≈.
            Formula coefficients = valued(&letterA_, s.a);
            coefficients.push_back(comma);
            append(coefficients, valued(&letterB_, s.b));
            coefficients.push_back(comma);
            append(coefficients, valued(&letterC_, s.c));
            p.lines.push_back(display(
                words(u"soit "),
                formula(&row<letterA_, tSquaredNode, plusSign, letterB_, tNode, plusSign, letterC_, equalsSign, zero>),
                words(u" avec "), coefficients, words(u".")));
        }
    }

    // Δ = b² − 4ac = … : its value, and its sign.
    Formula discriminant(const EquationStep &s)
    {
        // Δ = b² − 4ac, each sign an atom of its own, spaced as a display is.
        Formula f{&delta, equals, &power<letterB_, two>, minus, &row<four, letterA_, letterC_>};
        // The numbers are those of the equation with whole coefficients. SquareOf and Operand
        // bracket the negative ones: 2, −3 and −5 for a, b and c give "(−3)² − 4 × 2 × (−5) = 49 >
        // 0".
        if (m_solution.exact) {
            f.insert(f.end(),
                     {equals, SquareOf{s.wb}, minus, &row<four, timesSign>, Operand{s.wa}, times, Operand{s.wc}});
        }
        f.insert(f.end(), {relationTo(s.discriminant), s.discriminant});
        // A zero discriminant needs no comparison: its value already says it.
        if (s.discriminant.sign() > 0)
            f.push_back(greater);
        else if (s.discriminant.sign() < 0)
            f.push_back(less);
        return f;
    }

    Formula root(int index, const Number &t) { return valued(tIndex(index), t); }

    // Why the coefficient of t² vanishes.
    void parallelToGenerator(Paragraph &p, const char16_t *what)
    {
        // With v the direction of the line, this coefficient is (v·u)² − cos²α × ‖v‖² × ‖u‖², the
        // cone condition applied to a vector along the line. The caller's text ends the sentence
        // and has to bring its punctuation.
        p.lines.push_back(
            prose(words(u"Le coefficient de t² est "), formula(&row<vParallel, minusSign, vParallelRight>),
                  words(u". Il est nul si et seulement si "), formula(&row<vParallel, equalsSign, vParallelRight>),
                  words(u", c'est-à-dire si la direction de la droite fait avec l'axe l'angle α (ou "
                        u"180° − α) : la droite est parallèle à une génératrice du cône"),
                  words(what)));
    }

    void write(const EquationStep &s)
    {
        Paragraph &p = paragraph(u"Équation en t", StepKind::Meeting);
        // Common to every case, since the equation is written before it is solved.
        substitution(p, s);
        const auto &points = m_solution.points;
        // The stored points must match the case, as they are read without a test: two for
        // TwoRoots, one for DoubleRoot and FirstDegree. The other cases do not touch them.
        switch (s.solving) {
        case Solving::TwoRoots: {
            p.lines.push_back(display(discriminant(s), words(u" : deux solutions.")));
            Line roots = display();
            // The formula with radicals is shown when its values are exact. With approximations
            // the line goes straight to the decimals of t₁ and t₂.
            if (m_solution.exact) {
                roots.pieces.push_back(formula(
                    t_, equals,
                    &fraction<row<minusSign, letterB_, plusMinusSign, Nodes::root<delta>>, row<two, letterA_>>));
                if (s.rootOfDiscriminant) {
                    roots.pieces.push_back(words(u" avec "));
                    Formula root = formula(&Nodes::root<delta>, equals, RootOf{s.discriminant});
                    // A root that simplifies is followed by its simpler value, as in √Δ = √12 =
                    // 2√3; for 29 the line stops at √Δ = √29.
                    if (!isRootOf(*s.rootOfDiscriminant, s.discriminant))
                        root.insert(root.end(), {equals, *s.rootOfDiscriminant});
                    roots.pieces.push_back(std::move(root));
                }
                roots.pieces.push_back(words(u" : "));
            }
            roots.pieces.push_back(root(1, points[0].t));
            roots.pieces.push_back(words(u" et "));
            roots.pieces.push_back(root(2, points[1].t));
            roots.pieces.push_back(words(u"."));
            p.lines.push_back(roots);
            // The displayed roots remain exact; the remark only warns that the radical may still
            // hide a square factor.
            if (!s.rootComplete)
                p.lines.push_back(prose(words(u"Δ a un facteur trop grand pour être décomposé ici : il reste sous "
                                              u"la racine, où il peut cacher encore un carré. Les valeurs écrites "
                                              u"sont exactes, mais peut-être pas sous leur forme la plus simple.")));
            break;
        }
        case Solving::DoubleRoot: {
            Line line = display(discriminant(s));
            // With b and c both zero the equation is a t² alone, and the factored form is left
            // out.
            if (s.square && !(s.wb.isZero() && s.wc.isZero())) {
                // (m t + n)², or (m t)² for a root at 0.
                Formula square{separator};
                append(square, formula(quadratic(s.wa, s.wb, s.wc), equals));
                // The pair holds m then n: 4t² − 12t + 9 = (2t − 3)² comes from 2 and −3.
                append(square, squareOf(linearInT(s.square->first, s.square->second)));
                line.pieces.push_back(square);
            }
            line.pieces.push_back(words(u" : une solution double, "));
            // The two roots −b ± √Δ over 2a merge when Δ = 0, which leaves −b/(2a).
            line.pieces.push_back(formula(tIndex(1), equals, &row<minusSign, fraction<letterB_, row<two, letterA_>>>,
                                          relationTo(points[0].t), points[0].t));
            if (s.throughApex) {
                line.pieces.push_back(words(u" ; "));
                line.pieces.push_back(formula(&row<letterM, fenced<t1>, equalsSign, letterS>));
                line.pieces.push_back(words(u" : la droite passe par le sommet."));
            } else {
                // A double root is a tangent only away from the apex, where a
                // line through S has its double root too.
                const FinalPoint &at = points[0];
                line.pieces.push_back(words(u" ; "));
                // SM(t₁)·u is zero at the apex, so a value other than zero proves that the point
                // is not S. That is the step which allows the word tangent.
                line.pieces.push_back(formula(&row<vector<letterS, letterM, fenced<t1>>, dotSign, vecU>,
                                              relationTo(at.height), at.height));
                line.pieces.push_back(words(u" n'est pas nul : M(t₁) n'est pas le sommet S, et la droite est "
                                            u"tangente au cône en ce point."));
            }
            p.lines.push_back(std::move(line));
            break;
        }
        case Solving::NoRealRoot:
            p.lines.push_back(display(discriminant(s), words(u" : pas de solution réelle.")));
            break;
        case Solving::FirstDegree:
            parallelToGenerator(p, u", et l'équation est du premier degré.");
            // Without the t² term the equation is bt + c = 0, hence −c/b: b = 2 and c = −6 give t₁
            // = 3.
            p.lines.push_back(display(formula(tIndex(1), equals, &row<minusSign, fraction<letterC_, letterB_>>,
                                              relationTo(points[0].t), points[0].t),
                                      words(u".")));
            break;
        case Solving::NoSolution:
            parallelToGenerator(p, u".");
            // Here a and b are both zero, and the constant left over is not: the line shows a
            // false equality such as "5 = 0".
            p.lines.push_back(prose(words(u"Le coefficient de t l'est aussi, et l'équation se réduit à "),
                                    formula(s.wc, isZeroSign), words(u", qui est fausse : aucune solution.")));
            break;
        case Solving::EveryT:
            // The equation says no more about the line; the conclusion goes on to show that it is
            // a generator.
            p.lines.push_back(prose(words(u"Les trois coefficients sont nuls : l'équation se réduit à 0 = 0, "
                                          u"vraie pour tout t.")));
            break;
        }
    }

    void write(const AxisMeetingStep &s)
    {
        Paragraph &p = paragraph(u"Droite et axe", StepKind::Meeting);
        const Node *const wedge = &wedgeSign;
        p.lines.push_back(prose(formula(mOfT), words(u" est sur l'axe si et seulement si "), formula(vecSMt),
                                words(u" et "), formula(u_),
                                words(u" sont colinéaires, c'est-à-dire si leur produit vectoriel est nul :")));
        // The cross product is linear and SM(t) = SA + t v, so the vector splits into SA × u plus
        // t times v × u. Both are written with their coordinates, and the three of them must
        // vanish for the same t.
        p.lines.push_back(
            display(formula(vecSMt, wedge, u_, equals, vecSA, wedge, u_, &row<plusSign, tNode, gap>, open, v_, wedge,
                            u_, close, equals, tuple(s.saCrossU), &row<plusSign, tNode, thinSpace>, tuple(s.vCrossU)),
                    words(u".")));
        switch (s.solving) {
        // Here this value means one meeting point, for which t₁ is the only root; no discriminant
        // is involved.
        case Solving::DoubleRoot:
            p.lines.push_back(display(words(u"Un seul t l'annule : "), root(1, m_solution.points[0].t), words(u".")));
            break;
        // Both cross products are zero: v is along the axis and A is on it.
        case Solving::EveryT:
            p.lines.push_back(prose(words(u"Les deux vecteurs sont nuls : la droite est l'axe lui-même, et tout t "
                                          u"convient.")));
            break;
        default:
            // No t works, for one of two reasons. If v × u is zero the vector does not depend on t
            // and the line is parallel to the axis; otherwise the three coordinates do not vanish
            // together.
            if (s.vCrossU[0].isZero() && s.vCrossU[1].isZero() && s.vCrossU[2].isZero())
                p.lines.push_back(prose(formula(v_, wedge, u_), words(u" est nul, mais pas "),
                                        formula(vecSA, wedge, u_),
                                        words(u" : la droite est parallèle à l'axe, sans le rencontrer. Aucune "
                                              u"solution.")));
            else
                p.lines.push_back(prose(words(u"Aucun t n'annule ce vecteur : la droite ne rencontre pas l'axe.")));
            break;
        }
    }

    void write(const PlaneMeetingStep &s)
    {
        Paragraph &p = paragraph(u"Droite et plan", StepKind::Meeting);
        p.lines.push_back(prose(formula(mOfT), words(u" est dans le plan si et seulement si "),
                                formula(projectionT, isZeroSign), words(u" :")));
        // The plane is SM·u = 0, so replacing M by M(t) leaves pt + q = 0, of the first degree at
        // most.
        p.lines.push_back(display(formula(projectionT, equals, linearInT(s.p, s.q), isZeroSign), words(u".")));
        switch (s.solving) {
        case Solving::FirstDegree:
            p.lines.push_back(display(words(u"Soit "), root(1, m_solution.points[0].t), words(u".")));
            break;
        // p and q are both zero: the line lies along the plane and one of its points is on it.
        case Solving::EveryT:
            p.lines.push_back(prose(words(u"L'équation se réduit à 0 = 0 : la droite est dans le plan, et tout t "
                                          u"convient.")));
            break;
        // With p = 0 the product keeps the value q for every t, so a q other than zero leaves a
        // false equality.
        default:
            p.lines.push_back(prose(words(u"Elle se réduit à "), formula(s.q, isZeroSign),
                                    words(u", qui est fausse : la droite est parallèle au plan, sans le "
                                          u"rencontrer.")));
            break;
        }
    }

    // Where a point is, from SI·u: its sign gives the nappe, and the point is
    // on the finite cone when 0 ≤ SI·u ≤ ST·u.
    Line placement(int index, const FinalPoint &at) const
    {
        const Node *const height = heightOf(index);
        // The nappe is worded from truePoint, not from the number displayed next to it.
        const QString where = Wording::nappeWords(at.truePoint, m_solution.meeting);
        Formula comparison;
        const int sign = at.height.sign();
        const bool approximate = at.height.isApproximate();
        // SI·u vanishes at the apex, which both nappes share, so the height is given as 0 without
        // an inequality.
        if (sign == 0) {
            comparison = {height, equals, Number::fraction(0)};
        } else if (sign < 0) {
            comparison = {height, approximate ? approx : equals, at.height, less};
        } else {
            comparison = {height, approximate ? approx : equals, at.height};
            // The flag decides the comparison, not the displayed digits. With ST·u = 3, a height 2
            // on the finite cone reads "= 2, 0 < SI⃗·u⃗ ≤ ST⃗·u⃗ = 3", and a height 5 beyond the
            // base reads "= 5 > ST⃗·u⃗ = 3".
            if (at.truePoint.onFiniteCone)
                comparison.insert(comparison.end(), {comma, &row<zero, lessSign>, height, &atMostSign});
            else
                comparison.push_back(&greaterSign);
            comparison.insert(comparison.end(), {stDotU, equals, m_solution.stDotU});
        }
        return prose(comparison,
                     Words{QStringLiteral(u" : ") + pointIndexText(index) + QStringLiteral(u", ") + where + u'.'});
    }

    // The same names as pointIndex, but as characters for a sentence rather than as a node for a
    // formula.
    static QString pointIndexText(int index) { return index == 1 ? QStringLiteral(u"I₁") : QStringLiteral(u"I₂"); }

    void conclusion()
    {
        const auto &points = m_solution.points;
        // Without points the paragraph contains only the verdict, and the title says so.
        Paragraph &p = paragraph(points.empty() ? u"Conclusion" : u"Points", StepKind::Points);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const FinalPoint &at = points[i];
            const int index = int(i) + 1;
            Formula f{pointIndex(index), equals, &row<letterM, openSign>};
            // An approximate t is called by its name, so that M(t₁) stays an exact statement and
            // only the coordinates carry the ≈. An exact one is put in directly, as in I₁ =
            // M(3/2).
            if (at.t.isApproximate())
                f.push_back(tIndex(index));
            else
                f.push_back(at.t);
            f.push_back(close);
            f.insert(f.end(), {relationTo(at.at), tuple(at.at)});
            // Exact coordinates may be followed by their decimals, for a reader who wants to place
            // the point.
            if (at.decimals)
                f.insert(f.end(), {approx, tuple(*at.decimals)});
            p.lines.push_back(display(f, words(i + 1 < points.size() ? u"," : u".")));
        }
        // A cone flattened into a plane has no two sides to tell apart, so neither the rule on the
        // nappes nor the comparison with ST·u is written for it.
        const bool flat = coneStep().shape == ConeShape::Plane;
        if (!points.empty() && !flat) {
            p.lines.push_back(prose(
                words(u"Un point I du cône est sur la nappe de la base si "),
                formula(&row<vecSI, dotSign, vecU, greaterSign, zero>), words(u", sur la nappe opposée si "),
                formula(&row<vecSI, dotSign, vecU, lessSign, zero>),
                words(u" ; il est sur le cône fini, entre le sommet et le plan de la base, si et "
                      u"seulement si "),
                formula(
                    &row<zero, atMostSign, vecSI, dotSign, vecU, atMostSign, vector<letterS, letterT>, dotSign, vecU>),
                words(u".")));
            // Follows the rule just stated and applies it to each point in turn.
            for (std::size_t i = 0; i < points.size(); ++i)
                p.lines.push_back(placement(int(i) + 1, points[i]));
        } else {
            for (std::size_t i = 0; i < points.size(); ++i) {
                p.lines.push_back(prose(formula(pointIndex(int(i) + 1)),
                                        Words{QStringLiteral(" : ")
                                              + Wording::nappeWords(points[i].truePoint, m_solution.meeting) + u'.'}));
            }
        }
        // Every point of the line belongs to the surface, so no list of points describes the
        // result; the generator is explained instead.
        if (m_solution.meeting == Meeting::LineOnCone && !flat)
            generator(p);
        QStringList sentences;
        // Without an axis there is no cone to meet, so the degenerate data replace the verdict.
        // Two faults in the data give two sentences, the one on the axis first.
        if (m_solution.noAxis) {
            sentences << Wording::degenerate(Degenerate::ApexIsBaseCentre);
            if (m_solution.noLine)
                sentences << Wording::degenerate(Degenerate::LinePointsEqual);
        } else if (m_solution.noLine) {
            sentences << Wording::degenerate(Degenerate::LinePointsEqual);
        } else {
            sentences << Wording::meeting(m_solution.meeting, m_solution.degenerate);
        }
        p.lines.push_back(prose(Words{sentences.join(u' ')}));
        // Like the other remarks about the windows, this one is left out on paper.
        if (m_solution.meeting == Meeting::ParallelToGenerator && !m_presentation.onPaper) {
            p.lines.push_back(prose(words(u"La fenêtre d'intersection, qui calcule en décimaux, trouve souvent un "
                                          u"coefficient de t² arrondi qui n'est pas exactement nul : elle montre "
                                          u"alors en plus un point très lointain, qui n'existe pas.")));
        }
    }

    // A line on the cone passes through S, where SM(t)·u vanishes; its
    // points on either side of S are on either nappe.
    void generator(Paragraph &p) const
    {
        const EquationStep *equation = nullptr;
        for (const Step &step : m_solution.steps) {
            if (const auto *found = std::get_if<EquationStep>(&step))
                equation = found;
        }
        // The division below needs a nonzero p, and the argument needs exact numbers. If the
        // solution has no equation in t, or its numbers do not qualify, the explanation is left
        // out and the general verdict still follows.
        if (!equation || equation->p.isZero() || equation->p.isApproximate() || equation->q.isApproximate())
            return;
        const mpq_class p0 = equation->p.exactValue().r, q0 = equation->q.exactValue().r;
        // The t at which pt + q vanishes: p = 2 and q = −6 give t₀ = 3. Only the rational parts
        // are read.
        const Number apexT = Number::fraction(mpq_class(-q0 / p0));
        constexpr const Node &mOfT0 = row<letterM, fenced<t0>>;
        p.lines.push_back(prose(words(u"Tout réel t convient : tout point M(t) de (AB) est sur le cône, qui contient "
                                      u"donc la droite. "),
                                formula(projectionT, equals, linearInT(equation->p, equation->q)),
                                words(u" s'annule pour "), formula(&t0, equals, apexT),
                                words(u" ; la condition du cône donne alors "),
                                formula(&row<cosSquaredAlpha, timesSign, power<row<letterS, mOfT0>, two>, timesSign,
                                             uSquaredNode, equalsSign, zero>),
                                words(u", d'où "), formula(&row<mOfT0, equalsSign, letterS>),
                                words(u" : la droite passe par le sommet, c'est une génératrice du cône.")));
        // The sign of p tells on which side of t₀ the product is positive. With p = 2 and t₀ = 3
        // the base nappe is t > 3; with a negative p the two inequalities change places.
        const bool rising = equation->p.sign() > 0;
        p.lines.push_back(
            prose(words(u"Pour "), formula(rising ? &row<tNode, greaterSign, t0> : &row<tNode, lessSign, t0>),
                  words(u", "), formula(projectionT, greater), words(u" : M(t) est sur la nappe de la base ; pour "),
                  formula(rising ? &row<tNode, lessSign, t0> : &row<tNode, greaterSign, t0>), words(u", "),
                  formula(projectionT, less), words(u" : M(t) est sur la nappe opposée.")));
    }

    // Gives callers a reference in every case. A solution without a cone step gets a default one,
    // static so that the reference stays valid after the return.
    const ConeStep &coneStep() const
    {
        for (const Step &step : m_solution.steps) {
            if (const auto *cone = std::get_if<ConeStep>(&step))
                return *cone;
        }
        static const ConeStep none;
        return none;
    }

    // Held by reference, so the solution must outlive the writer; the presentation is copied.
    const WorkedSolution &m_solution;
    Presentation m_presentation;
    std::vector<Paragraph> m_paragraphs;
    // Filled by the cone step before it is used there.
    Sum m_projection;
};

} // namespace

std::vector<Paragraph> solutionWords(const WorkedSolution &solution, const Presentation &presentation)
{
    // The writer is temporary, but its result stays valid: the paragraphs point to nodes and
    // literals that last as long as the program.
    return Writer(solution, presentation).paragraphs();
}

} // namespace Solution
