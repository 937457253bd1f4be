// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verification/verification.h"

#include "calculation/intersection.h"
#include "calculation/number_texts.h"
#include "exact/exact_decimal.h"
#include "exact/exact_geometry.h"
#include "verification/certified.h"
#include "verification/verification_text.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace {

using Wording::Shows;

// The nearest double; beyond the double range the largest one, for drawing.
double nearestDouble(const mpq_class &x)
{
    mpfr_t value;
    mpfr_init2(value, 53);
    mpfr_set_q(value, x.get_mpq_t(), MPFR_RNDN);
    const double nearest = mpfr_get_d(value, MPFR_RNDN) + 0.0;
    mpfr_clear(value);
    return std::isinf(nearest) ? std::copysign(DBL_MAX, nearest) : nearest;
}

Point3 nearestDoubles(const Exact3 &v)
{
    return {nearestDouble(v[0]), nearestDouble(v[1]), nearestDouble(v[2])};
}

// ---------------------------------------------------------------------------
// The true meeting of a line and the cone

// A point where the line meets the cone, kept exactly: its coordinates, its
// height (P − S)·d along the axis (0 at the apex, |d|² on the base plane)
// and its parameter, each a value at a root of the line's equation.
struct Found
{
    std::array<RootValue, 3> coordinates;
    RootValue height;
    RootValue parameter;
    TruePoint point;
};

struct TrueLine
{
    Exact3 A, u;
    MeetingEquation equation;
    MeetingDecision decision;
    std::vector<Found> found;
};

TrueLine meetLine(const ExactEntries &e, const Exact3 &A, const Exact3 &B, const CertifiedK &k,
                  const Wording::Writer &writer)
{
    TrueLine line{A, B - A, meetingEquation(e.S, e.T, A, B), {}, {}};
    const KSign sign = k.signs();
    line.decision = decideMeeting(line.equation, sign);
    const bool flat = k.cone().angle() == 180;
    for (const Root &root : line.decision.roots) {
        Found f;
        for (std::size_t i = 0; i < 3; ++i) {
            f.coordinates[i] = valueAt(root, A[i], line.u[i]);
            const Decimal digits = k.rounded(f.coordinates[i], line.equation, 15);
            f.point.texts[i] = writer.number(digits);
            f.point.at[i] = nearestDouble(digits.value());
            if (mayTie(digits))
                f.point.sides[i] = trueSide(compare(f.coordinates[i], digits.value(), line.equation, sign));
        }
        f.height = valueAt(root, line.equation.q, line.equation.p);
        f.parameter = valueAt(root, 0, 1);
        f.point.parameter = writer.number(k.rounded(f.parameter, line.equation, 15));
        const int side = compare(f.height, 0, line.equation, sign);
        // With a flat angle every point of the plane is at height 0; the
        // apex is still the apex, the one point of a line through it.
        f.point.nappe = flat && line.decision.meeting != Meeting::Apex ? Nappe::Plane
            : side == 0                                                ? Nappe::Apex
            : side > 0                                                 ? Nappe::Base
                                                                       : Nappe::Opposite;
        f.point.onFiniteCone = side >= 0 && compare(f.height, line.equation.dd, line.equation, sign) <= 0;
        line.found.push_back(std::move(f));
    }
    return line;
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

// What the intersection window shows for this state, run on a copy.
struct Window
{
    bool failed = false;
    IntersectionTexts texts;
    Shows shows = Shows::NoPoint;
    std::vector<ShownPoint> points;
    std::vector<Exact3> at; // the shown coordinates as they read
    std::vector<mpq_class> residuals;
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
        w.residuals.push_back(residual(state, exact, format, locale));
        point.residual = nearestDouble(w.residuals.back());
        w.points.push_back(std::move(point));
        w.at.push_back(std::move(exact));
    }
    return w;
}

// ---------------------------------------------------------------------------
// Judging the shown points
//
// Each shown point P is measured against the nearest true point I of the line
// the window computes with, by its relative distance |P − I| / |I| (where I is
// the origin, |P| over the size of the figure, the largest of |S|, |T|, |A|,
// |B|). It is right when each of its coordinates is the true one, exactly or
// correctly rounded to 15 digits; otherwise approximate within
// `parasiteBound`, and a parasite beyond it or where there is no true point.

// A candidate true point for a shown point.
struct Candidate
{
    std::array<RootValue, 3> coordinates;
    std::array<QString, 3> texts;
    Point3 at;
};

struct Measure
{
    mpq_class gap2; // |P − I|², nearly
    Decimal distance; // relative, to two significant digits
    bool right = false;
    bool beyondBound = false;
};

mpq_class figureSize2(const ExactEntries &e)
{
    mpq_class size = 0;
    for (const Exact3 *v : {&e.S, &e.T, &e.A, &e.B})
        size = std::max(size, dot(*v, *v));
    return size;
}

Measure measure(const Exact3 &P, const Candidate &I, const MeetingEquation &equation, const CertifiedK &k,
                const mpq_class &figure2)
{
    const KSign sign = k.signs();
    Measure m;
    bool equal = true, origin = true;
    m.right = true;
    for (std::size_t i = 0; i < 3; ++i) {
        const int side = compare(I.coordinates[i], P[i], equation, sign);
        equal = equal && side == 0;
        origin = origin && compare(I.coordinates[i], 0, equation, sign) == 0;
        m.right = m.right && (side == 0 || k.rounded(I.coordinates[i], equation, 15).value() == P[i]);
    }
    if (equal)
        return m;
    // The ratio, enclosed until narrow; near the bound, narrower still, up
    // to a precision where the question no longer matters to the user.
    const Interval bound(mpq_class(1, 10), 64); // parasiteBound, exactly
    for (mpfr_prec_t precision = CertifiedK::firstPrecision;; precision *= 2) {
        Interval gap2(precision), size2(precision);
        for (std::size_t i = 0; i < 3; ++i) {
            const Interval x = k.enclose(I.coordinates[i], equation, precision);
            gap2 = gap2 + square(Interval(P[i], precision) - x);
            size2 = size2 + square(x);
        }
        if (origin)
            size2 = Interval(figure2, precision);
        const Interval ratio = sqrt(gap2 / size2);
        if (!ratio.isNarrow(12))
            continue;
        const Interval overBound = ratio - bound;
        if (overBound.sign() || precision >= 4096) {
            m.gap2 = gap2.exactMidpoint();
            m.distance = roundedDecimal(ratio.exactMidpoint(), 2);
            m.beyondBound = overBound.sign().value_or(-1) > 0;
            return m;
        }
    }
}

std::vector<Candidate> candidatesFor(const Exact3 &P, const TrueLine &line, const Wording::Writer &writer)
{
    std::vector<Candidate> candidates;
    if (line.decision.meeting == Meeting::LineOnCone) {
        // The nearest point of the line: A + t·u with t = (P − A)·u / |u|².
        const mpq_class t = dot(P - line.A, line.u) / dot(line.u, line.u);
        Candidate c;
        for (std::size_t i = 0; i < 3; ++i) {
            const mpq_class x = line.A[i] + t * line.u[i];
            c.coordinates[i] = RootValue::rational(x);
            c.texts[i] = writer.rational(x);
            c.at[i] = nearestDouble(x);
        }
        candidates.push_back(std::move(c));
        return candidates;
    }
    for (const Found &f : line.found)
        candidates.push_back({f.coordinates, f.point.texts, f.point.at});
    return candidates;
}

// Judges each shown point; gives their relative distances as they are written.
std::vector<QString> judge(std::vector<ShownPoint> &shown, const std::vector<Exact3> &shownAt, const TrueLine &line,
                           const CertifiedK &k, const Wording::Writer &writer, const mpq_class &figure2)
{
    std::vector<QString> distances(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        std::optional<Measure> best;
        const Candidate *nearest = nullptr;
        const std::vector<Candidate> candidates = candidatesFor(shownAt[i], line, writer);
        for (const Candidate &c : candidates) {
            const Measure m = measure(shownAt[i], c, line.equation, k, figure2);
            if (!best || m.gap2 < best->gap2)
                best = m, nearest = &c;
        }
        ShownPoint &p = shown[i];
        if (!best) {
            p.judgement = Judgement::Parasite;
            continue;
        }
        p.relativeDistance = nearestDouble(best->distance.value());
        distances[i] = writer.number(best->distance);
        p.truePoint = nearest->at;
        p.trueTexts = nearest->texts;
        p.judgement = best->right ? Judgement::Right : best->beyondBound ? Judgement::Parasite : Judgement::Approximate;
    }
    return distances;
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

// Whether the true kind holds by an exact equality (a zero discriminant, a
// zero t² coefficient, a line through the apex) that the window's rounded
// coefficients break, which is what turns it into the window's kind.
bool restsOnZero(Shows shows, Meeting meeting, bool zeroSquareTerm)
{
    const bool quadratic = shows == Shows::TwoPoints || shows == Shows::NoPoint;
    switch (meeting) {
    case Meeting::Tangent:
    case Meeting::Apex:
    case Meeting::ParallelToGenerator:
        return quadratic;
    case Meeting::LineOnCone:
        return true;
    case Meeting::NoPoint:
        return zeroSquareTerm && (quadratic || shows == Shows::Linear);
    case Meeting::TwoPoints:
        break;
    }
    return false;
}

QString writtenPoint(const Exact3 &v, const Wording::Writer &writer)
{
    return Wording::Writer::point({writer.rational(v[0]), writer.rational(v[1]), writer.rational(v[2])});
}

} // namespace

Verification verify(const Entries &typed, const CalcState &state, const QLocale &locale)
{
    const ExactEntries e = readExactEntries(typed, locale);
    const Wording::Writer writer(locale);

    Verification v{};
    v.apex = nearestDoubles(e.S);
    v.baseCentre = nearestDoubles(e.T);
    v.lineA = nearestDoubles(e.A);
    v.lineB = nearestDoubles(e.B);
    const mpq_class angle = reducedAngle(e.angle);
    v.totalAngle = nearestDouble(angle);
    v.halfAngle = (Interval(mpq_class(angle / 360), 64) * Interval::pi(64)).midpoint();
    v.angleReduced = angle != e.angle;
    const CertifiedK k(angle);

    const bool noAxis = isZero(e.T - e.S), noLine = isZero(e.B - e.A);
    const Degenerate angleDegenerate = angle == 0 ? Degenerate::ZeroAngle
        : angle == 180                            ? Degenerate::FlatAngle
                                                  : Degenerate::None;
    for (Degenerate d :
         {noAxis ? Degenerate::ApexIsBaseCentre : Degenerate::None,
          noLine ? Degenerate::LinePointsEqual : Degenerate::None, noAxis ? Degenerate::None : angleDegenerate})
        if (d != Degenerate::None)
            v.degenerateSentences << Wording::degenerate(d);
    v.degenerate = noAxis ? Degenerate::ApexIsBaseCentre : noLine ? Degenerate::LinePointsEqual : angleDegenerate;
    v.degenerateSentence = Wording::degenerate(v.degenerate);
    const bool defined = !noAxis && !noLine;

    // The typed line, or with two equal points the parallel to X through
    // them that the window computes with.
    std::optional<TrueLine> line;
    if (!noAxis)
        line = meetLine(e, e.A, noLine ? Exact3{e.A[0] + 1, e.A[1], e.A[2]} : e.B, k, writer);
    v.meeting = defined ? line->decision.meeting : Meeting::NoPoint;
    if (defined)
        for (const Found &f : line->found)
            v.points.push_back(f.point);
    v.meetingSentence = defined ? Wording::meeting(v.meeting, v.degenerate) : v.degenerateSentence;

    Window window = readWindow(state, writer.format(), locale);
    std::vector<QString> distances(window.points.size());
    if (line)
        distances = judge(window.points, window.at, *line, k, writer, figureSize2(e));
    v.shown = window.points;
    v.windowFailed = window.failed;
    v.windowTexts = window.texts;
    if (window.failed) {
        v.windowSentence = Wording::windowFailed();
    } else if (noLine) {
        QStringList meets;
        if (line)
            for (const Found &f : line->found)
                meets << Wording::Writer::point(f.point.texts);
        v.windowSentence = Wording::windowTakesXParallel(writtenPoint(e.A, writer),
                                                         line ? std::optional(line->decision.meeting) : std::nullopt,
                                                         meets, !v.shown.empty());
    } else if (defined && !windowAgrees(window.shows, v.meeting)) {
        v.windowSentence
            = Wording::windowDisagrees(window.shows, window.texts, v.meeting, v.degenerate,
                                       restsOnZero(window.shows, v.meeting, k.sign(line->equation.a) == 0));
    } else if (defined && window.shows == Shows::NoEquation) {
        v.windowSentence = Wording::windowWithoutEquation(window.texts, v.meeting);
    }

    QStringList lines{Wording::angles(writer.rational(angle), writer.rational(angle / 2))};
    if (v.angleReduced)
        lines << Wording::angleReduced(Wording::Writer::readingMinus(typed.Anglecone.trimmed()),
                                       writer.rational(angle));
    lines << v.degenerateSentences;
    if (defined)
        lines << v.meetingSentence;
    for (std::size_t i = 0; i < v.points.size(); ++i)
        lines << Wording::truePoint(int(i) + 1, v.points[i], v.meeting);
    for (std::size_t i = 0; i < v.shown.size(); ++i)
        lines << Wording::shownPoint(int(i) + 1, v.shown[i], writer.rational(window.residuals[i]), distances[i]);
    if (!v.windowSentence.isEmpty())
        lines << v.windowSentence;
    v.text = lines.join(u'\n');
    return v;
}
