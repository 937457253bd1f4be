// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verification/verification.h"

#include "calculation/intersection.h"
#include "calculation/number_texts.h"
#include "exact/exact_decimal.h"
#include "exact/exact_geometry.h"
#include "verification/verification_text.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace {

using Wording::Shows;

// ---------------------------------------------------------------------------
// Exact and 256-bit vectors

Real3 toReal(const Exact3 &v)
{
    return {Real(v[0]), Real(v[1]), Real(v[2])};
}
Real norm(const Real3 &v)
{
    return sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}
Real norm(const Exact3 &v)
{
    return sqrt(Real(dot(v, v)));
}
Real distance(const Real3 &x, const Real3 &y)
{
    return norm(Real3{x[0] - y[0], x[1] - y[1], x[2] - y[2]});
}

Real scaled(const Real &x, long exponentOfTwo)
{
    Real result = x;
    mpfr_mul_2si(result.get(), result.get(), exponentOfTwo, MPFR_RNDN);
    return result;
}

// x − y by the rule that decides every zero of the true geometry. Whatever is
// free of π is computed exactly in rationals and tested exactly. The rest is a
// difference of two terms, each a product of exact rationals and k rounded a
// few times at 256 bits, so each lies within a few 2^-256 of its own value: the
// difference is zero when it is below 2^-200 of the larger term, the magnitude
// it comes from. That is 2^56 times the rounding, so a true zero is always
// found, and a quantity called zero is below 10^-60 of its own terms. The
// points' coordinates and heights on the axis, A + t·u and q + t·p, go by the
// same rule, so that an exact zero among them shows as 0.
Real minus(const Real &x, const Real &y)
{
    Real difference = x - y;
    if (abs(difference) <= scaled(max(abs(x), abs(y)), -200))
        return Real();
    return difference;
}
Real plus(const Real &x, const Real &y)
{
    return minus(x, -y);
}

// Beyond the double range the nearest double is infinite: the drawing gets the
// largest one instead.
double nearestDouble(const Real &x)
{
    const double value = x.toDouble();
    return std::isinf(value) ? std::copysign(DBL_MAX, value) : value;
}
Point3 nearestDoubles(const Real3 &v)
{
    return {nearestDouble(v[0]), nearestDouble(v[1]), nearestDouble(v[2])};
}

Real pi()
{
    Real value;
    mpfr_const_pi(value.get(), MPFR_RNDN);
    return value;
}

// k = cos²(θ/2) for θ in degrees in [0; 180], exactly 1 and 0 at the ends.
// Beyond 90° it is taken as sin² of half the supplement, which keeps all its
// digits when the cone is nearly flat and k nearly zero.
Real cosSquaredOfHalf(const mpq_class &angle)
{
    if (angle == 0)
        return Real(1);
    if (angle == 180)
        return Real(0);
    const bool wide = angle > 90;
    const Real halfRadians = Real(wide ? mpq_class(180 - angle) : angle) * pi() / Real(360);
    const Real trig = wide ? Real::of(mpfr_sin, halfRadians) : Real::of(mpfr_cos, halfRadians);
    return trig * trig;
}

// ---------------------------------------------------------------------------
// The true meeting of the line and the cone

// The line A + t·u, u = B − A, against the cone of apex S, axis d = T − S and
// k = cos²(θ/2): with w = A − S,
//   f(t) = ((w + t·u)·d)² − k|d|²|w + t·u|² = a·t² + 2·b·t + c,
// where, with p = u·d and q = w·d (exact, as every invariant free of k),
//   a = p² − k|d|²|u|²,   b = p·q − k|d|²(w·u),   c = q² − k|d|²|w|²,
// and b² − a·c = k|d|²(|p·w − q·u|² − k|d|²|w × u|²), which b² − a·c itself
// would only give through heavy cancellation.
struct Meet
{
    Real a, b, c;
    Meeting meeting = Meeting::NoPoint;
    std::vector<Real> roots; // ascending; a double root once
};

Meet meet(const ExactEntries &e, const Real &k)
{
    const Exact3 w = e.A - e.S, u = e.B - e.A, d = e.T - e.S, wu = cross(w, u);
    const mpq_class p = dot(u, d), q = dot(w, d);
    const Real kd = k * Real(dot(d, d));
    Meet m;
    m.a = minus(Real(mpq_class(p * p)), kd * Real(dot(u, u)));
    m.b = minus(Real(mpq_class(p * q)), kd * Real(dot(w, u)));
    m.c = minus(Real(mpq_class(q * q)), kd * Real(dot(w, w)));
    if (m.a.isZero()) {
        if (!m.b.isZero()) {
            m.meeting = Meeting::ParallelToGenerator;
            m.roots = {-m.c / (m.b * Real(2))};
        } else {
            m.meeting = m.c.isZero() ? Meeting::LineOnCone : Meeting::NoPoint;
        }
        return m;
    }
    if (isZero(wu)) { // the line passes through the apex, where f has its double root
        m.meeting = Meeting::Apex;
        m.roots = {Real(mpq_class(-dot(w, u) / dot(u, u)))};
        return m;
    }
    const Real g = minus(Real(dot(p * w - q * u, p * w - q * u)), kd * Real(dot(wu, wu)));
    if (k.isZero() || g.isZero()) {
        m.meeting = Meeting::Tangent;
        m.roots = {-m.b / m.a};
    } else if (g.sign() > 0) {
        // −b ± √ cancels where the signs oppose: that root is c/s, from the
        // product of the roots.
        const Real root = sqrt(kd * g);
        const Real s = m.b.sign() < 0 ? root - m.b : -(m.b + root);
        Real t1 = s / m.a, t2 = m.c / s;
        if (t2 < t1)
            std::swap(t1, t2);
        m.meeting = Meeting::TwoPoints;
        m.roots = {std::move(t1), std::move(t2)};
    }
    return m;
}

struct Found
{
    Real t;
    Real3 at;
    TruePoint point;
};

Found locate(const ExactEntries &e, const Meet &m, const Real &t)
{
    const Exact3 u = e.B - e.A, d = e.T - e.S;
    Found found{t, {}, {}};
    Real h; // (P − S)·d, from 0 at the apex to |d|² on the base plane
    if (m.meeting == Meeting::Apex) {
        found.at = toReal(e.S);
    } else {
        for (int i = 0; i < 3; ++i)
            found.at[i] = plus(Real(e.A[i]), t * Real(u[i]));
        h = plus(Real(mpq_class(dot(e.A - e.S, d))), t * Real(dot(u, d)));
    }
    const Real beyondBase = minus(h, Real(dot(d, d)));
    found.point.at = nearestDoubles(found.at);
    found.point.nappe = h.isZero() ? Nappe::Apex : h.sign() > 0 ? Nappe::Base : Nappe::Opposite;
    found.point.onFiniteCone = h.sign() >= 0 && beyondBase.sign() <= 0;
    return found;
}

// ---------------------------------------------------------------------------
// What the intersection window shows

Shows showsFrom(const IntersectionTexts &texts)
{
    for (LineCase lineCase : {LineCase::Z, LineCase::Y, LineCase::X}) {
        const StatusTexts &status = statusTexts(lineCase);
        if (texts[0] == status.noEquation)
            return Shows::NoEquation;
        if (texts[0] == status.noPoint)
            return Shows::NoPoint;
        if (texts[3] == status.linear)
            return Shows::Linear;
        if (texts[3] == status.doubleRoot)
            return Shows::DoubleRoot;
    }
    return Shows::TwoPoints;
}

mpq_class readBack(const QString &text, const Value &value, const QLocale &locale)
{
    if (std::optional<mpq_class> exact = readExactDecimal(text, locale))
        return std::move(*exact);
    return mpq_class(value.isNumber() ? value.number() : 0.0);
}

// The shown equation at the shown point, every number as its text reads.
mpq_class residual(const CalcState &s, const Exact3 &x, const NumberFormat &format, const QLocale &locale)
{
    const Value *fields[]
        = {&s.CoefX2, &s.CoefY2, &s.CoefZ2, &s.CoefXY, &s.CoefXZ, &s.CoefYZ, &s.CoefX, &s.CoefY, &s.CoefZ, &s.Cst};
    const mpq_class monomials[]
        = {x[0] * x[0], x[1] * x[1], x[2] * x[2], x[0] * x[1], x[0] * x[2], x[1] * x[2], x[0], x[1], x[2], 1};
    mpq_class sum;
    for (int i = 0; i < 10; ++i)
        sum += readBack(format.display(*fields[i]), *fields[i], locale) * monomials[i];
    return sum;
}

// ---------------------------------------------------------------------------
// Parasites
//
// A shown point is real when it stands for a true point and lies as near to it
// as the window's own precision allows. The window writes its numbers with 15
// significant digits, so none of them is good beyond one unit of the 15th
// digit, ρ = 10^-14 of its size; the program's own errors (π to 15 digits,
// 10^-15 of the angle; 2^-53 per operation in doubles) stay below that for an
// angle typed within a turn.
//
// 1. Standing for: each shown point takes the nearest true point still free,
//    nearest pairs first; a double root (tangent, apex) serves two shown
//    points, and a line that lies on the cone gives each shown point its
//    nearest point of the line. A shown point left without one is a parasite:
//    the far point of a line parallel to a generator, any point of a line that
//    misses the cone.
// 2. As near as allowed: with every coefficient off by ρ of the terms it is a
//    sum of, and the line's points by ρ of their size, the equation at the true
//    point I = A + t·u changes by at most
//      E = ρτ²·3(|I| + 2|S|)² + 4τ²(|I| + |S|)·λ,  τ = |S| + |T|,
//    where λ = ρ(|A| + |t|(|A| + |B|)) is how far the line moves at I, and
//    4τ²(|I| + |S|) bounds the gradient of f there. The root of a·s² + f′·s + δ
//    nearest to 0 has, for |δ| ≤ E, |s| ≤ 4E/(|f′| + √(|a|E)) (from the sum or
//    the product of the roots), so the window's point for I may be off by
//      ρ|shown| + λ + |u|·4E/(|f′(t)| + √(|a|E)),
//    where f′ = 0 at a double root; on a line lying on the cone, by ρ|shown| + λ.
//    A point farther from its true point is a parasite.

struct Allowance
{
    Real rho, sizeS, sizeA, sizeB, sizeU, tau;

    explicit Allowance(const ExactEntries &e)
        : rho(Real(1) / Real(100000000000000L))
        , sizeS(norm(e.S))
        , sizeA(norm(e.A))
        , sizeB(norm(e.B))
        , sizeU(norm(e.B - e.A))
        , tau(sizeS + norm(e.T))
    { }

    Real lineShift(const Real &t) const { return rho * (sizeA + abs(t) * (sizeA + sizeB)); }

    Real operator()(const Real3 &shown, const Found &truePoint, const Meet &m) const
    {
        const Real shift = lineShift(truePoint.t);
        Real slack = rho * norm(shown) + shift;
        if (m.meeting == Meeting::LineOnCone)
            return slack;
        const Real size = norm(truePoint.at);
        const Real tau2 = tau * tau;
        const Real e = rho * tau2 * Real(3) * (size + sizeS * Real(2)) * (size + sizeS * Real(2))
            + tau2 * Real(4) * (size + sizeS) * shift;
        const Real slope = m.meeting == Meeting::Tangent || m.meeting == Meeting::Apex
            ? Real()
            : abs((m.a * truePoint.t + m.b) * Real(2));
        const Real room = slope + sqrt(abs(m.a) * e);
        // Nothing moves a double root at an apex at the origin, where every
        // term of the equation vanishes.
        return room.isZero() ? slack : slack + sizeU * Real(4) * e / room;
    }
};

// Pairs the shown points with true points (nearest pairs first) and judges each.
void judge(std::vector<ShownPoint> &shown, const std::vector<Real3> &shownAt, const ExactEntries &e, const Meet &m,
           const std::vector<Found> &found)
{
    const Allowance allowance(e);
    const std::size_t n = shown.size();
    std::vector<std::optional<Found>> partner(n);
    if (m.meeting == Meeting::LineOnCone) {
        const Real3 a = toReal(e.A), u = toReal(e.B - e.A);
        const Real uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
        for (std::size_t i = 0; i < n; ++i) {
            const Real t
                = ((shownAt[i][0] - a[0]) * u[0] + (shownAt[i][1] - a[1]) * u[1] + (shownAt[i][2] - a[2]) * u[2]) / uu;
            Found nearest{t, {a[0] + t * u[0], a[1] + t * u[1], a[2] + t * u[2]}, {}};
            nearest.point.at = nearestDoubles(nearest.at);
            partner[i] = std::move(nearest);
        }
    } else {
        std::vector<const Found *> places;
        for (const Found &f : found)
            places.push_back(&f);
        if (m.meeting == Meeting::Tangent || m.meeting == Meeting::Apex)
            places.push_back(&found.front());
        std::vector<bool> placeTaken(places.size(), false);
        for (std::size_t round = 0; round < std::min(n, places.size()); ++round) {
            std::optional<Real> best;
            std::size_t bestShown = 0, bestPlace = 0;
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t j = 0; j < places.size(); ++j) {
                    if (partner[i] || placeTaken[j])
                        continue;
                    Real gap = distance(shownAt[i], places[j]->at);
                    if (!best || gap < *best)
                        best = std::move(gap), bestShown = i, bestPlace = j;
                }
            placeTaken[bestPlace] = true;
            partner[bestShown] = *places[bestPlace];
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        shown[i].parasite = !partner[i] || allowance(shownAt[i], *partner[i], m) < distance(shownAt[i], partner[i]->at);
        if (partner[i])
            shown[i].truePoint = partner[i]->point.at;
    }
}

// What the intersection window shows for this state, run on a copy.
struct Window
{
    bool failed = false;
    IntersectionTexts texts;
    Shows shows = Shows::NoPoint;
    std::vector<ShownPoint> points;
    std::vector<Real3> at; // the shown coordinates as they read
    std::vector<Real> residuals; // exact, for the text
};

Window readWindow(const CalcState &state, const NumberFormat &format, const QLocale &locale)
{
    Window w;
    CalcState copy = state;
    try {
        w.texts = ComputeIntersection(copy);
    } catch (const CalcError &) {
        w.failed = true;
        return w;
    }
    w.shows = showsFrom(w.texts);
    int count = 0;
    if (w.shows == Shows::TwoPoints)
        count = 2;
    else if (w.shows == Shows::Linear || w.shows == Shows::DoubleRoot)
        count = 1;
    const Value *fields[] = {&copy.IX1, &copy.IY1, &copy.IZ1, &copy.IX2, &copy.IY2, &copy.IZ2};
    for (int i = 0; i < count; ++i) {
        ShownPoint point{};
        Exact3 exact;
        for (int j = 0; j < 3; ++j) {
            point.texts[j] = format.display(*fields[3 * i + j]);
            exact[j] = readBack(point.texts[j], *fields[3 * i + j], locale);
        }
        w.residuals.emplace_back(residual(state, exact, format, locale));
        point.residual = nearestDouble(w.residuals.back());
        w.points.push_back(std::move(point));
        w.at.push_back(toReal(exact));
    }
    return w;
}

bool windowAgrees(Shows shows, Meeting meeting)
{
    switch (shows) {
    case Shows::TwoPoints:
        return meeting == Meeting::TwoPoints;
    case Shows::Linear:
        return meeting == Meeting::ParallelToGenerator;
    case Shows::DoubleRoot:
        return meeting == Meeting::Tangent || meeting == Meeting::Apex;
    case Shows::NoEquation:
        return meeting == Meeting::LineOnCone || meeting == Meeting::NoPoint;
    case Shows::NoPoint:
        break;
    }
    return meeting == Meeting::NoPoint;
}

} // namespace

Verification verify(const Entries &typed, const CalcState &state, const QLocale &locale)
{
    const ExactEntries e = readExactEntries(typed, locale);
    const Wording::Writer writer(locale);

    Verification v{};
    v.apex = nearestDoubles(toReal(e.S));
    v.baseCentre = nearestDoubles(toReal(e.T));
    v.lineA = nearestDoubles(toReal(e.A));
    v.lineB = nearestDoubles(toReal(e.B));
    const mpq_class angle = reducedAngle(e.angle);
    v.totalAngle = nearestDouble(Real(angle));
    v.halfAngle = nearestDouble(Real(angle) * pi() / Real(360));
    v.angleReduced = angle != e.angle;

    const bool noAxis = isZero(e.T - e.S), noLine = isZero(e.B - e.A);
    v.degenerate = noAxis ? Degenerate::ApexIsBaseCentre
        : noLine          ? Degenerate::LinePointsEqual
        : angle == 0      ? Degenerate::ZeroAngle
        : angle == 180    ? Degenerate::FlatAngle
                          : Degenerate::None;
    v.degenerateSentence = Wording::degenerate(v.degenerate);
    const bool defined = !noAxis && !noLine;

    Meet m;
    std::vector<Found> found;
    if (defined) {
        m = meet(e, cosSquaredOfHalf(angle));
        for (const Real &t : m.roots) {
            found.push_back(locate(e, m, t));
            v.points.push_back(found.back().point);
        }
    }
    v.meeting = m.meeting;
    v.meetingSentence = defined ? Wording::meeting(m.meeting, v.degenerate) : v.degenerateSentence;

    Window window = readWindow(state, writer.format(), locale);
    if (defined)
        judge(window.points, window.at, e, m, found);
    v.shown = window.points;
    // The points are numbered as the intersection window numbers them, so
    // that I1 is its first point wherever it shows that point.
    if (found.size() == 2 && !v.shown.empty() && !v.shown[0].parasite && v.shown[0].truePoint
        && *v.shown[0].truePoint == v.points[1].at && v.points[0].at != v.points[1].at) {
        std::swap(found[0], found[1]);
        std::swap(v.points[0], v.points[1]);
    }
    v.windowFailed = window.failed;
    v.windowTexts = window.texts;
    if (window.failed)
        v.windowSentence = Wording::windowFailed();
    else if (noLine)
        v.windowSentence = Wording::windowTakesXParallel();
    else if (defined && !windowAgrees(window.shows, m.meeting)) {
        // The kinds of one point, of a line on the cone and of a line parallel
        // to a generator hang on an exact zero, which rounding does not keep.
        const bool restsOnZero = m.meeting != Meeting::TwoPoints && (m.meeting != Meeting::NoPoint || m.a.isZero());
        v.windowSentence = Wording::windowDisagrees(window.shows, window.texts, m.meeting, v.degenerate, restsOnZero);
    }

    QStringList lines{Wording::angles(writer, Real(angle), Real(mpq_class(angle / 2)))};
    if (v.angleReduced)
        lines << Wording::angleReduced(typed.Anglecone.trimmed(), writer.number(Real(angle)));
    if (v.degenerate != Degenerate::None)
        lines << v.degenerateSentence;
    if (defined)
        lines << v.meetingSentence;
    for (std::size_t i = 0; i < found.size(); ++i)
        lines << Wording::truePoint(int(i) + 1, writer.point(found[i].at), found[i].point, m.meeting);
    for (std::size_t i = 0; i < v.shown.size(); ++i) {
        const ShownPoint &p = v.shown[i];
        lines << Wording::shownPoint(int(i) + 1, p, writer.number(window.residuals[i]),
                                     p.truePoint ? writer.point(*p.truePoint) : QString());
    }
    if (!v.windowSentence.isEmpty())
        lines << v.windowSentence;
    v.text = lines.join(u'\n');
    return v;
}
