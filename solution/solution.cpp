// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solution/solution.h"

#include "calculation/calc_error.h"
#include "calculation/cone_equation.h"
#include "calculation/number_texts.h"
#include "exact/cone_k.h"
#include "exact/decimal_rounding.h"
#include "exact/exact_decimal.h"
#include "exact/exact_geometry.h"
#include "exact/line_meeting.h"
#include "exact/quadratic_surd.h"
#include "solution/ball.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Solution {

namespace {

mpq_class fraction(const mpz_class &numerator, const mpz_class &denominator)
{
    mpq_class q(numerator, denominator);
    q.canonicalize();
    return q;
}

Triple decimals(const Exact3 &v)
{
    return {Number::decimal(v[0]), Number::decimal(v[1]), Number::decimal(v[2])};
}

// cos²(θ/2) where it is rational, from the one table of exact values.
std::optional<mpq_class> rationalCosSquared(const mpq_class &angle)
{
    const ConeK k(angle);
    return k.isRational() ? std::optional<mpq_class>(k.r()) : std::nullopt;
}

// Beyond the double range the nearest double is infinite: the drawing gets
// the largest one instead, as the verification gives it.
double drawable(double x)
{
    return std::isinf(x) ? std::copysign(DBL_MAX, x) : x;
}

Number approximation(const Ball::Digits &d, TrueSide side = TrueSide::Unknown)
{
    return Number::approximate(d.negative, d.digits, d.exponent, side);
}

// An exact value's 15 digits, with the side of them on which it lies where
// a rounding for paper may ask it.
Number sided(const Number &written, const QuadraticSurd &x)
{
    if (!written.digits().endsWith(u'5')) // no trailing zeros: mayTie
        return written;
    const Decimal digits = approximateDecimal(written);
    const int side = ::sign(QuadraticSurd{x.r - digits.value(), x.s, x.k});
    return Number::approximate(written.sign() < 0, written.digits(), written.exponent(), trueSide(side));
}

// A coordinate of a true point as the verification writes it, correctly
// rounded to 15 significant digits, and the double nearest those digits,
// which the verification draws.
struct Coordinate
{
    Number written;
    double nearest = 0;
};

Coordinate coordinate(const Ball::Digits &d, TrueSide side = TrueSide::Unknown)
{
    double nearest = 0;
    if (!d.digits.isEmpty()) {
        // "−d.ddde±x" for strtod: at most 15 digits, and an exponent of a
        // long.
        char text[64];
        std::size_t n = 0;
        if (d.negative)
            text[n++] = '-';
        for (qsizetype i = 0; i < d.digits.size() && i < 20; ++i) {
            text[n++] = char(d.digits[i].unicode());
            if (i == 0)
                text[n++] = '.';
        }
        std::snprintf(text + n, sizeof text - n, "e%ld", d.exponent);
        nearest = drawable(std::strtod(text, nullptr));
    }
    return {approximation(d, side), nearest};
}

// An exact rational, a tie rounded away from zero as the windows do.
Coordinate coordinate(const mpq_class &x)
{
    // Most are decimals of fewer than 16 digits, their own rounding: the
    // entries, and what whole steps along the line make of them.
    if (mpz_fits_slong_p(x.get_num_mpz_t()) && mpz_fits_ulong_p(x.get_den_mpz_t())) {
        unsigned long den = mpz_get_ui(x.get_den_mpz_t()), scale = 1;
        long places = 0;
        while (den % 10 == 0)
            den /= 10, ++places;
        while (den != 1 && places < 18 && (den % 2 == 0 || den % 5 == 0)) {
            scale *= den % 2 == 0 ? 5 : 2;
            den /= den % 2 == 0 ? 2 : 5;
            ++places;
        }
        const long num = mpz_get_si(x.get_num_mpz_t());
        const unsigned long magnitude = num < 0 ? 0UL - (unsigned long)num : (unsigned long)num;
        unsigned long digits = 0;
        if (den == 1 && !__builtin_mul_overflow(magnitude, scale, &digits) && digits < 1000000000000000UL) {
            Ball::Digits d;
            if (digits != 0) {
                QString text = QString::number(digits);
                d.negative = num < 0;
                d.exponent = long(text.size()) - 1 - places;
                while (text.endsWith(u'0'))
                    text.chop(1);
                d.digits = text;
            }
            return coordinate(d, TrueSide::On); // its own digits
        }
    }
    const Decimal rounded = roundedDecimal(x, 15);
    Ball::Digits d;
    if (sgn(rounded.mantissa) != 0) {
        d.negative = sgn(rounded.mantissa) < 0;
        QString digits = QString::fromStdString(mpz_class(abs(rounded.mantissa)).get_str());
        d.exponent = rounded.exponent + long(digits.size()) - 1;
        while (digits.endsWith(u'0'))
            digits.chop(1);
        d.digits = digits;
    }
    Coordinate c = coordinate(d);
    if (d.digits.endsWith(u'5'))
        c.written = sided(c.written, {x, 0, 1});
    return c;
}

// The nappe of a point at height h = (P − S)·u along the axis, u² = D.
TruePoint placed(int height, int beyondBase, const Point3 &at, bool flat)
{
    TruePoint p{};
    p.at = at;
    p.nappe = flat ? Nappe::Plane : height == 0 ? Nappe::Apex : height > 0 ? Nappe::Base : Nappe::Opposite;
    p.onFiniteCone = height >= 0 && beyondBase <= 0;
    return p;
}

// The smallest whole vector with the direction and sense of x, and the
// scale with x = scale × it; 0 and 1 for a zero x. A pupil takes it for a
// direction, and its lighter numbers carry through every step.
Exact3 primitive(const Exact3 &x, mpq_class &scale)
{
    mpq_class factor;
    const auto whole = wholeMultiple<3>(x, factor);
    scale = 1 / factor;
    return {mpq_class(whole[0]), mpq_class(whole[1]), mpq_class(whole[2])};
}

// Every value the solution works with, from the entries read exactly.
struct Geometry
{
    Exact3 S, T, A, B, ST, AB;
    mpq_class uScale, vScale; // ST = uScale·u, AB = vScale·v
    Exact3 u, v, w; // u and v whole and primitive, w = SA
    mpq_class angle; // reduced into [0; 180]
    // The line's equation in t along v, the axis along u: the one equation
    // from which the meeting is decided (line_meeting), with the
    // intersection window's order of two roots.
    MeetingEquation equation;
    const mpq_class &D, &V, &W, &wv, &p, &q; // u², v², w², w·v, v·u, w·u: the equation's
    mpq_class stu; // ST·u, the height of the base plane along u
    bool throughApex; // w ∧ v = 0

    explicit Geometry(const ExactEntries &e)
        : S(e.S)
        , T(e.T)
        , A(e.A)
        , B(e.B)
        , ST(e.T - e.S)
        , AB(e.B - e.A)
        , u(primitive(ST, uScale))
        , v(primitive(AB, vScale))
        , w(e.A - e.S)
        , angle(reducedAngle(e.angle))
        , equation(meetingEquation(w, u, e.A, v, windowSense(e.A, e.B)))
        , D(equation.dd)
        , V(equation.uu)
        , W(equation.ww)
        , wv(equation.wu)
        , p(equation.p)
        , q(equation.q)
        , stu(dot(ST, u))
        , throughApex(equation.throughApex)
    { }

    // c0 + c1·k for the ten coefficients of (SM·u)² − k·u²·SM², in the
    // equation window's order: computed once, for the cone's step, the
    // window's residues and the decimals.
    using Expanded = std::array<std::array<mpq_class, 2>, 10>;
    const Expanded &expanded() const
    {
        if (!m_expanded)
            m_expanded = expand();
        return *m_expanded;
    }
    Expanded expand() const
    {
        const mpq_class sd = dot(S, u);
        return {{{u[0] * u[0], -D},
                 {u[1] * u[1], -D},
                 {u[2] * u[2], -D},
                 {2 * u[0] * u[1], 0},
                 {2 * u[0] * u[2], 0},
                 {2 * u[1] * u[2], 0},
                 {-2 * sd * u[0], 2 * S[0] * D},
                 {-2 * sd * u[1], 2 * S[1] * D},
                 {-2 * sd * u[2], 2 * S[2] * D},
                 {sd * sd, -dot(S, S) * D}}};
    }
    // a, b, c of (SM(t)·u)² − k·u²·SM(t)², as c0 + c1·k: the equation's a,
    // 2b and c.
    std::array<std::array<mpq_class, 2>, 3> inT() const
    {
        const MeetingEquation &e = equation;
        return {{{e.a.c0, e.a.c1}, {2 * e.b.c0, 2 * e.b.c1}, {e.c.c0, e.c.c1}}};
    }
    // b'² − a·c = k·D·g, g = |p·w − q·v|² − k·D·|w ∧ v|², as c0 + c1·k: the
    // equation's discriminant over k·D (its constant term is 0).
    std::array<mpq_class, 2> reducedDiscriminant() const
    {
        return {equation.discriminant.c1 / D, equation.discriminant.c2 / D};
    }
    // The sign of v along the coordinate the intersection window solves for:
    // its first point is the root with that sign before √Δ (line_meeting.h).
    int sense() const { return equation.sense; }

private:
    mutable std::optional<Expanded> m_expanded;
};

// How the line meets the cone at a rational k: the one decision
// (line_meeting), and a rational root's value.
MeetingDecision decided(const Geometry &g, const mpq_class &k)
{
    return decideMeeting(g.equation, [&k](const KPoly &p) { return sgn(p.at(k)); });
}

mpq_class valueAt(const Root &root, const mpq_class &k)
{
    return root.alpha.at(k) / root.gamma.at(k);
}

ConeStep coneStep(const Geometry &g, const std::optional<mpq_class> &k)
{
    ConeStep step;
    step.shape = g.angle == 0 ? ConeShape::Axis : g.angle == 180 ? ConeShape::Plane : ConeShape::Cone;
    step.apex = decimals(g.S);
    step.u = decimals(g.u);
    step.apexProjection = Number::decimal(-dot(g.S, g.u));
    step.uSquared = Number::decimal(g.D);
    if (!k)
        return step; // the coefficients come at the precision that writes them
    step.factor = Number::fraction(*k * g.D);
    std::array<mpq_class, 10> exact;
    const auto &expanded = g.expanded();
    for (std::size_t i = 0; i < 10; ++i) {
        exact[i] = expanded[i][0] + expanded[i][1] * *k;
        step.expanded[i] = Number::fraction(exact[i]);
    }
    // As the exact values make it: whole, no common divisor, the first
    // coefficient that is not zero positive.
    mpq_class factor;
    std::array<mpz_class, 10> whole = wholeMultiple(exact, factor);
    for (const mpz_class &c : whole) {
        if (c == 0)
            continue;
        if (c < 0) {
            for (mpz_class &x : whole)
                x = -x;
            factor = -factor;
        }
        break;
    }
    step.wholeFactor = Number::fraction(factor);
    for (std::size_t i = 0; i < 10; ++i)
        step.whole[i] = Number::fraction(whole[i]);
    return step;
}

// The equation window writes the equation of ST rather than u, in doubles:
// the factor between the two, and the window's texts of the terms that are
// exactly 0 but come out of its roundings as tiny numbers.
void compareWithWindow(const Entries &typed, ConeStep &cone, const Geometry &g, const std::optional<mpq_class> &k)
{
    cone.windowFactor = Number::decimal(g.uScale * g.uScale);
    CalcState window;
    try {
        ComputeConeEquation(typed, window);
    } catch (const CalcError &) {
        return; // the window shows no equation for these entries
    }
    const Value CalcState::*const coefficients[10]
        = {&CalcState::CoefX2, &CalcState::CoefY2, &CalcState::CoefZ2, &CalcState::CoefXY, &CalcState::CoefXZ,
           &CalcState::CoefYZ, &CalcState::CoefX,  &CalcState::CoefY,  &CalcState::CoefZ,  &CalcState::Cst};
    const auto &exact = g.expanded();
    // The window's texts only where a residue asks for one: most
    // equations have none.
    std::optional<QStringList> texts;
    for (int i = 0; i < 10; ++i) {
        // c0 + c1·cos²α, zero for an irrational cos²α only when both are.
        const bool zero = k ? exact[i][0] + exact[i][1] * *k == 0 : exact[i][0] == 0 && exact[i][1] == 0;
        if (zero && (window.*coefficients[i]).number() != 0) {
            if (!texts)
                texts = equationTexts(window);
            cone.windowResidues.emplace_back(i, texts->value(i));
        }
    }
}

// The discriminant 4·k·D·g, g = g0 + g1·k, where it is rational although
// cos²α is not: at 30° (k = (2 + √3)/4) a line can give Δ = 1/4 exactly,
// which is then written with « = ».
std::optional<mpq_class> rationalDiscriminant(const mpq_class &angle, const mpq_class &D,
                                              const std::array<mpq_class, 2> &g)
{
    const ConeK k(angle);
    if (k.degree() != ConeK::Degree::Two)
        return std::nullopt;
    // k = r + s√m; k·g = g0·k + g1·k², k² = r² + s²m + 2rs√m.
    const mpq_class surdPart = g[0] * k.s() + g[1] * 2 * k.r() * k.s();
    if (surdPart != 0)
        return std::nullopt;
    return 4 * D * (g[0] * k.r() + g[1] * (k.r() * k.r() + k.s() * k.s() * mpq_class(k.d())));
}

// Far beyond what any entry that reads as a number can ask for: entries of a
// few digits are certain at 128 bits, thousands of digits or a line a
// hair's breadth from a boundary need more.
constexpr mpfr_prec_t lastPrecision = mpfr_prec_t(1) << 18;

// ---------------------------------------------------------------------------
// Exact: cos²α rational

// r + s√k to 15 certain digits, at a precision raised until they are;
// `root` √k at the first precision, which a point's three coordinates share.
Coordinate surdCoordinate(const QuadraticSurd &x, const std::optional<Ball> &root)
{
    if (x.isRational())
        return coordinate(x.r);
    for (mpfr_prec_t bits = 128;; bits *= 2) {
        const Ball value
            = Ball(x.r, bits) + Ball(x.s, bits) * (bits == 128 && root ? *root : sqrt(Ball(mpq_class(x.k), bits)));
        if (std::optional<Ball::Digits> digits = value.certainlyRounded())
            return coordinate(*digits); // its side told when asked (Number::of)
        if (bits >= lastPrecision)
            return coordinate(value.rounded());
    }
}

FinalPoint exactPoint(const Geometry &g, const QuadraticSurd &t, Meeting meeting)
{
    FinalPoint point;
    point.t = Number::surd(t);
    Point3 nearest{};
    bool irrational = false;
    Triple decimalsOf;
    std::optional<Ball> root;
    for (std::size_t i = 0; i < 3; ++i) {
        const QuadraticSurd x{g.A[i] + t.r * g.v[i], t.s * g.v[i], t.s * g.v[i] == 0 ? mpz_class(1) : t.k};
        point.at[i] = Number::surd(x);
        irrational = irrational || !x.isRational();
        if (!root && !x.isRational())
            root = sqrt(Ball(mpq_class(t.k), 128));
        const Coordinate c = surdCoordinate(x, root);
        decimalsOf[i] = c.written.of(point.at[i]);
        nearest[i] = c.nearest;
    }
    if (irrational)
        point.decimals = decimalsOf;
    const bool flat = g.angle == 180;
    if (meeting == Meeting::Apex) {
        // Named the apex at every angle, as the verification names it: with
        // a flat one the whole plane is at height 0, the apex included.
        point.truePoint = placed(0, -1, nearest, false);
        point.height = Number::fraction(0);
        return point;
    }
    // The height (P − S)·u = q + p·t, and how far beyond the base plane.
    const Number height = Number::surd({g.q + g.p * t.r, g.p * t.s, g.p * t.s == 0 ? mpz_class(1) : t.k});
    const Number beyond = Number::surd({g.q + g.p * t.r - g.stu, g.p * t.s, g.p * t.s == 0 ? mpz_class(1) : t.k});
    point.truePoint = placed(height.sign(), beyond.sign(), nearest, flat);
    point.height = height;
    return point;
}

void solveExactly(const Geometry &g, const mpq_class &k, WorkedSolution &solution)
{
    EquationStep step;
    step.p = Number::decimal(g.p);
    step.q = Number::decimal(g.q);
    step.V = Number::decimal(g.V);
    step.W1 = Number::decimal(2 * g.wv);
    step.W0 = Number::decimal(g.W);
    const MeetingEquation &e = g.equation;
    const std::array<mpq_class, 3> abc{e.a.at(k), 2 * e.b.at(k), e.c.at(k)};
    step.a = Number::fraction(abc[0]);
    step.b = Number::fraction(abc[1]);
    step.c = Number::fraction(abc[2]);
    // Whole, with no common divisor and a positive leading coefficient, as a
    // pupil writes it. The roots keep their order from the sign of the
    // factor: the first is the one the intersection window writes with +√.
    mpq_class factor;
    auto [a, b, c] = wholeMultiple<3>(abc, factor);
    const mpz_class &leading = a != 0 ? a : b != 0 ? b : c;
    const int factorSign = leading < 0 ? -1 : 1;
    if (factorSign < 0) {
        a = -a, b = -b, c = -c;
        factor = -factor;
    }
    step.wholeFactor = Number::fraction(factor);
    step.wa = Number::fraction(a);
    step.wb = Number::fraction(b);
    step.wc = Number::fraction(c);

    // The kind and the rational roots from the one decision; the equation's
    // own words (its discriminant, its square, its roots with √Δ simplified)
    // from its whole coefficients, which make the same roots.
    const MeetingDecision decision = decided(g, k);
    solution.meeting = decision.meeting;
    std::vector<QuadraticSurd> roots;
    if (a != 0)
        step.discriminant = Number::fraction(mpz_class(b * b - 4 * a * c));
    switch (decision.meeting) {
    case Meeting::ParallelToGenerator:
        step.solving = Solving::FirstDegree;
        roots.push_back({valueAt(decision.roots[0], k), 0, 1});
        break;
    case Meeting::LineOnCone:
        step.solving = Solving::EveryT;
        break;
    case Meeting::NoPoint:
        step.solving = a == 0 ? Solving::NoSolution : Solving::NoRealRoot;
        break;
    case Meeting::Apex:
    case Meeting::Tangent: {
        // b² = 4ac with a > 0 and no common divisor: a and c are squares
        // (a prime dividing both would divide b), and the equation is
        // (√a t ± √c)².
        mpz_class m = sqrt(a), n = sqrt(c);
        step.square = {Number::fraction(mpq_class(m)), Number::fraction(mpq_class(b < 0 ? mpz_class(-n) : n))};
        step.solving = Solving::DoubleRoot;
        step.throughApex = decision.meeting == Meeting::Apex;
        roots.push_back({valueAt(decision.roots[0], k), 0, 1});
        break;
    }
    case Meeting::TwoPoints: {
        step.solving = Solving::TwoRoots;
        const SquareSplit split = splitSquare(mpz_class(b * b - 4 * a * c));
        if (split.radicand != 1)
            step.rootOfDiscriminant = Number::surd({0, mpq_class(split.root), split.radicand});
        step.rootComplete = split.complete;
        const mpq_class vertex = fraction(-b, 2 * a), half = fraction(split.root, 2 * a);
        // The decision's first root has the sign `sigma` before √Δ for the
        // equation's own a; the whole one is a times the factor.
        const int sense = decision.roots[0].sigma * factorSign;
        for (int sign : {sense, -sense}) {
            if (split.radicand == 1)
                roots.push_back({vertex + sign * half, 0, 1});
            else
                roots.push_back({vertex, sign * half, split.radicand});
        }
        break;
    }
    }
    solution.steps.push_back(std::move(step));
    for (const QuadraticSurd &t : roots)
        solution.points.push_back(exactPoint(g, t, solution.meeting));
}

// A zero angle: the line against the axis (k = 1), at one point where it
// crosses it.
void meetAxis(const Geometry &g, const mpq_class &k, WorkedSolution &solution)
{
    AxisMeetingStep step;
    step.saCrossU = decimals(cross(g.w, g.u));
    step.vCrossU = decimals(cross(g.v, g.u));
    const MeetingDecision decision = decided(g, k);
    solution.meeting = decision.meeting;
    step.solving = decision.meeting == Meeting::LineOnCone ? Solving::EveryT
        : decision.roots.empty()                           ? Solving::NoSolution
                                                           : Solving::DoubleRoot;
    solution.steps.push_back(std::move(step));
    if (!decision.roots.empty())
        solution.points.push_back(exactPoint(g, {valueAt(decision.roots[0], k), 0, 1}, solution.meeting));
}

// A flat angle: the line against the plane (k = 0).
void meetPlane(const Geometry &g, const mpq_class &k, WorkedSolution &solution)
{
    PlaneMeetingStep step;
    step.p = Number::decimal(g.p);
    step.q = Number::decimal(g.q);
    const MeetingDecision decision = decided(g, k);
    solution.meeting = decision.meeting;
    step.solving = decision.meeting == Meeting::LineOnCone ? Solving::EveryT
        : decision.roots.empty()                           ? Solving::NoSolution
                                                           : Solving::FirstDegree;
    solution.steps.push_back(std::move(step));
    if (!decision.roots.empty())
        solution.points.push_back(exactPoint(g, {valueAt(decision.roots[0], k), 0, 1}, solution.meeting));
}

// ---------------------------------------------------------------------------
// Decimal: cos²α irrational, of degree two or more. A polynomial of degree
// one in k with rational coefficients is then zero only when both are, and
// the discriminant k·D·g only when the line passes through the apex (or g,
// of degree one, is the zero polynomial), so every decision is exact and
// every sign left is that of a number that is not zero.

// One try at a precision: each part says false when a digit it writes or a
// sign it decides would not be certain at that precision.
class Approximation
{
public:
    Approximation(const Geometry &g, mpfr_prec_t bits)
        : m_g(g)
        , m_bits(bits)
        , m_k(Ball::cosSquaredOfHalf(g.angle, bits))
        , m_cone(g.angle)
    { }

    bool cone(AngleStep &angle, ConeStep &cone)
    {
        angle.cosSquared = written(m_k);
        const auto &expanded = m_g.expanded();
        for (std::size_t i = 0; i < 10; ++i)
            cone.expanded[i] = value(expanded[i]);
        return m_certain;
    }

    bool meeting(WorkedSolution &solution)
    {
        EquationStep step;
        step.p = Number::decimal(m_g.p);
        step.q = Number::decimal(m_g.q);
        step.V = Number::decimal(m_g.V);
        step.W1 = Number::decimal(2 * m_g.wv);
        step.W0 = Number::decimal(m_g.W);
        const auto inT = m_g.inT();
        const Ball a = ball(inT[0]), b = ball(inT[1]), c = ball(inT[2]);
        step.a = step.wa = value(inT[0]);
        step.b = step.wb = value(inT[1]);
        step.c = step.wc = value(inT[2]);
        std::vector<Ball> roots;
        std::optional<mpq_class> apex;
        // The one decision, its signs told at this precision. With k
        // irrational, a is never 0 and Δ only at the apex: the line passes
        // through it, meets the cone at two points, or misses it.
        const MeetingDecision decision = decideMeeting(m_g.equation, [this](const KPoly &p) { return signAt(p); });
        if (!m_certain)
            return false;
        solution.meeting = decision.meeting;
        if (decision.meeting == Meeting::Apex) {
            // a·(t − t₀)²: an exact double root.
            step.solving = Solving::DoubleRoot;
            step.throughApex = true;
            step.discriminant = Number::fraction(0);
            apex = valueAt(decision.roots[0], mpq_class(0)); // of degree 0 in k
        } else {
            const Ball g = ball(m_g.reducedDiscriminant());
            const Ball kD = m_k * Ball(m_g.D, m_bits);
            const std::optional<mpq_class> rational = rationalDiscriminant(m_g.angle, m_g.D, m_g.reducedDiscriminant());
            step.discriminant = rational ? Number::decimal(*rational) : written(Ball(mpq_class(4), m_bits) * kD * g);
            if (decision.meeting == Meeting::NoPoint) {
                step.solving = Solving::NoRealRoot;
            } else {
                step.solving = Solving::TwoRoots;
                // t = (−b' ± r)/a with b' = b/2 and r = √(k·D·g): the root
                // whose terms would cancel is c/s, from the product of the
                // roots.
                const Ball half = b / Ball(mpq_class(2), m_bits);
                const Ball r = sqrt(kD * g);
                const bool bNegative = half.sign() < 0;
                const Ball s = bNegative ? r - half : -(half + r);
                const Ball plusRoot = bNegative ? s / a : c / s; // (−b' + r)/a
                const Ball minusRoot = bNegative ? c / s : s / a;
                if (decision.roots[0].sigma > 0)
                    roots = {plusRoot, minusRoot};
                else
                    roots = {minusRoot, plusRoot};
            }
        }
        solution.steps.push_back(std::move(step));
        if (apex) {
            solution.points.push_back(apexPoint(*apex));
            return m_certain;
        }
        for (const Ball &t : roots) {
            std::optional<FinalPoint> point = pointAt(t);
            if (!point)
                return false;
            solution.points.push_back(*point);
        }
        return m_certain;
    }

private:
    Ball ball(const std::array<mpq_class, 2> &poly) const { return Ball::affine(poly[0], poly[1], m_k); }

    // The sign of P(k): from k's ball where it is certain, otherwise exact
    // where the table of exact values tells it, or at a higher precision.
    int signAt(const KPoly &p)
    {
        if (p.isZero())
            return 0;
        const Ball value = Ball::affine(p.c0, p.c1, m_k) + Ball::affine(0, p.c2, m_k) * m_k;
        if (signed_(value))
            return value.sign();
        if (const std::optional<int> exact = m_cone.exactSign(p))
            return *exact;
        m_certain = false;
        return value.sign();
    }

    // Exact where k plays no part, otherwise ≈.
    Number value(const std::array<mpq_class, 2> &poly)
    {
        if (poly[1] == 0)
            return Number::decimal(poly[0]);
        return written(ball(poly));
    }

    Number written(const Ball &x)
    {
        // A value that came out exact, as the discriminant of a line
        // through the apex does, is written as it is, with « = ».
        if (x.isExact()) {
            mpq_class q;
            mpfr_get_q(q.get_mpq_t(), x.get());
            return Number::decimal(q);
        }
        if (std::optional<Ball::Digits> digits = x.certainlyRounded())
            return sided(x, *digits);
        m_certain = false;
        return approximation(x.rounded());
    }

    // The digits, with the side of them on which the value lies where a
    // rounding for paper may ask it: at this precision, or at a higher one.
    Number sided(const Ball &x, const Ball::Digits &d)
    {
        const Number written = approximation(d);
        if (!d.digits.endsWith(u'5')) // no trailing zeros: mayTie
            return written;
        const Decimal digits = approximateDecimal(written);
        const Ball difference = x - Ball(digits.value(), m_bits);
        if (difference.isExactZero())
            return approximation(d, TrueSide::On);
        if (!signed_(difference)) {
            m_certain = false;
            return written;
        }
        return approximation(d, trueSide(difference.sign()));
    }

    static bool signed_(const Ball &x) { return x.goodBits() > 1; }

    FinalPoint apexPoint(const mpq_class &t) const
    {
        FinalPoint point;
        point.t = Number::fraction(t);
        Point3 nearest{};
        for (std::size_t i = 0; i < 3; ++i) {
            const Coordinate c = coordinate(m_g.S[i]);
            point.at[i] = Number::decimal(m_g.S[i]); // the apex as typed, exact
            nearest[i] = c.nearest;
        }
        point.truePoint = placed(0, -1, nearest, false);
        point.height = Number::fraction(0);
        return point;
    }

    std::optional<FinalPoint> pointAt(const Ball &t)
    {
        FinalPoint point;
        point.t = written(t);
        Point3 nearest{};
        for (std::size_t i = 0; i < 3; ++i) {
            // Along a coordinate the line does not move in, the entry itself.
            if (sgn(m_g.v[i]) == 0) {
                point.at[i] = Number::decimal(m_g.A[i]);
                nearest[i] = coordinate(m_g.A[i]).nearest;
                continue;
            }
            const Ball at = Ball::affine(m_g.A[i], m_g.v[i], t);
            const std::optional<Ball::Digits> digits = at.certainlyRounded();
            if (!digits)
                return std::nullopt;
            point.at[i] = sided(at, *digits);
            nearest[i] = coordinate(*digits).nearest;
        }
        // No exact zero here: only the apex is at height 0, and a point of
        // an irrational cos² is never on the base plane; p = 0 leaves q.
        if (sgn(m_g.p) == 0) {
            point.truePoint = placed(sgn(m_g.q), sgn(mpq_class(m_g.q - m_g.stu)), nearest, false);
            point.height = Number::decimal(m_g.q);
            return point;
        }
        const Ball height = Ball::affine(m_g.q, m_g.p, t);
        const Ball beyond = Ball::affine(mpq_class(m_g.q - m_g.stu), m_g.p, t);
        if (!signed_(height) || !signed_(beyond))
            return std::nullopt;
        point.truePoint = placed(height.sign(), beyond.sign(), nearest, false);
        point.height = written(height);
        return point;
    }

    const Geometry &m_g;
    mpfr_prec_t m_bits;
    Ball m_k;
    ConeK m_cone;
    bool m_certain = true;
};

void solveInDecimals(const Geometry &g, AngleStep &angle, ConeStep &cone, WorkedSolution &solution)
{
    // Every entry of a few digits is certain at the first precision; entries
    // of thousands of digits, or a line a hair's breadth from a boundary,
    // need more. The last precision is far beyond what any entry that reads
    // as a number can ask for.
    const std::size_t stepsBefore = solution.steps.size();
    for (mpfr_prec_t bits = 128;; bits *= 2) {
        solution.steps.resize(stepsBefore);
        solution.points.clear();
        Approximation approximation(g, bits);
        const bool certain = approximation.cone(angle, cone) && (solution.noLine || approximation.meeting(solution));
        if (certain || bits >= lastPrecision)
            return;
    }
}

} // namespace

WorkedSolution workedSolution(const Entries &typed, const QLocale &locale)
{
    const ExactEntries entries = readExactEntries(typed, locale);
    const Geometry g(entries);
    WorkedSolution solution;
    solution.steps.reserve(5);
    solution.noAxis = isZero(g.u);
    solution.noLine = isZero(g.v);
    solution.degenerate = solution.noAxis ? Degenerate::ApexIsBaseCentre
        : solution.noLine                 ? Degenerate::LinePointsEqual
        : g.angle == 0                    ? Degenerate::ZeroAngle
        : g.angle == 180                  ? Degenerate::FlatAngle
                                          : Degenerate::None;
    solution.steps.emplace_back(
        AxisStep{decimals(g.S), decimals(g.T), decimals(g.ST), decimals(g.u), Number::decimal(g.uScale)});
    if (solution.noAxis)
        return solution;
    solution.stDotU = Number::decimal(g.stu);

    const std::optional<mpq_class> k = rationalCosSquared(g.angle);
    solution.exact = k.has_value();
    AngleStep angle;
    if (g.angle != entries.angle) {
        angle.typedAngle = Number::decimal(entries.angle);
        // reducedAngle takes it into [0; 360[ first.
        mpz_class turns;
        mpz_fdiv_q(turns.get_mpz_t(), entries.angle.get_num_mpz_t(),
                   mpz_class(360 * entries.angle.get_den()).get_mpz_t());
        angle.turnAngle = Number::decimal(mpq_class(entries.angle - mpq_class(turns * 360)));
    }
    angle.totalAngle = Number::decimal(g.angle);
    angle.halfAngle = Number::decimal(mpq_class(g.angle / 2));
    if (k)
        angle.cosSquared = Number::fraction(*k);
    ConeStep cone = coneStep(g, k);
    compareWithWindow(typed, cone, g, k);
    LineStep line{decimals(g.A), decimals(g.B), decimals(g.AB), decimals(g.v), Number::decimal(g.vScale)};

    if (!k) {
        // The angle and the cone get their decimals with the meeting's.
        solution.steps.push_back(AngleStep{});
        solution.steps.push_back(ConeStep{});
        solution.steps.push_back(std::move(line));
        solveInDecimals(g, angle, cone, solution);
        solution.steps[1] = std::move(angle);
        solution.steps[2] = std::move(cone);
        return solution;
    }

    solution.steps.push_back(std::move(angle));
    solution.steps.push_back(std::move(cone));
    solution.steps.push_back(std::move(line));
    if (solution.noLine)
        return solution;
    if (g.angle == 0)
        meetAxis(g, *k, solution);
    else if (g.angle == 180)
        meetPlane(g, *k, solution);
    else
        solveExactly(g, *k, solution);
    return solution;
}

} // namespace Solution
