// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exercises/exercise_generator.h"

#include "calculation/cone_equation.h"
#include "calculation/intersection.h"
#include "exact/exact.h"
#include "exact/line_meeting.h"
#include "exercises/answer_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <QStringList>

#include <numeric>

namespace {

// The exercise's kind of a meeting of the line and the cone.
ExerciseKind exerciseKindOf(Meeting meeting)
{
    switch (meeting) {
    case Meeting::TwoPoints:
        return ExerciseKind::TwoPoints;
    case Meeting::Tangent:
        return ExerciseKind::Tangent;
    case Meeting::ParallelToGenerator:
        return ExerciseKind::ParallelToGenerator;
    case Meeting::Apex:
        return ExerciseKind::ThroughApex;
    case Meeting::NoPoint:
        return ExerciseKind::NoPoint;
    case Meeting::LineOnCone:
        break;
    }
    return ExerciseKind::LineOnCone;
}

constexpr int lowest = -9, highest = 9, span = highest - lowest + 1; // 19 values
constexpr std::uint64_t points = std::uint64_t(span) * span * span; // 6859
constexpr int angles[] = {60, 90, 120};
constexpr int largestDenominator = 12;
constexpr int largestRadicand = 30;
constexpr double largestCoordinate = 30;
// A class's versions are of comparable size: the cone's equation with whole
// coefficients and the equation in t, whole and with no common factor, keep
// coefficients of at most these.
constexpr long classLargestConeCoefficient = 300;
constexpr long long classLargestTCoefficient = 150;
// Generators tried per cone, shortest first.
constexpr std::uint64_t generatorsTried = 8;
// Generators tried per cone for each of two points found, fewer than for one:
// most cones have no more, and a number past a cone's last one is wasted.
constexpr std::uint64_t pairGeneratorsTried = 4;
// Multiples of a direction tried from a point: the first that stay in the
// box, in the order −1, 1, −2, 2 …
constexpr std::uint64_t multiples = 8;
// The axis of level 2, T − S with components from −6 to 6.
constexpr int axisReach = 6, axisSpan = 2 * axisReach + 1;
// Directions tried in a tangent plane, shortest first.
constexpr std::uint64_t tangentDirections = 8;

class ConeBox;

// Reads mixed-radix digits off a candidate's number.
class Digits
{
public:
    explicit Digits(std::uint64_t n)
        : m_n(n)
    { }
    std::uint64_t take(std::uint64_t radix)
    {
        const std::uint64_t digit = m_n % radix;
        m_n /= radix;
        return digit;
    }
    Whole3 point()
    {
        Whole3 p;
        for (int &x : p)
            x = lowest + int(take(span));
        return p;
    }
    // from + m·v for the multiple m of the next digit's rank among those
    // that land in `box`, apart from `from` and from the points to avoid;
    // nothing when there are not that many. Ranks, not the multiples themselves, make the
    // digits: most candidates land in the box.
    std::optional<Whole3> step(const Whole3 &from, const Whole3 &v, const ConeBox &box, const Whole3 &avoid,
                               const Whole3 &avoidToo);

private:
    std::uint64_t m_n;
};

bool inRange(const Whole3 &p)
{
    for (const int x : p)
        if (x < lowest || x > highest)
            return false;
    return true;
}

Whole3 plus(const Whole3 &p, int m, const Whole3 &v)
{
    return {p[0] + m * v[0], p[1] + m * v[1], p[2] + m * v[2]};
}

// The box around the cone as its figure draws it: the base circle and the
// circle as far beyond the apex, of radius r = |d|·tan(θ/2). Along a world
// axis i each circle reaches r·√(1 − d_i²/|d|²) from its centre, that is
// tan²(θ/2)·(|d|² − d_i²) squared, decided in whole numbers.
class ConeBox
{
public:
    ConeBox(const Whole3 &S, const Whole3 &T, int angle)
        : m_S(S)
        , m_T(T)
        , m_k4(fourCosSquaredOfHalf(angle))
    {
        for (int i = 0; i < 3; ++i)
            m_dd += 1LL * (T[i] - S[i]) * (T[i] - S[i]);
    }

    // A third of the axis's length apart at least, so that on the figure
    // their marks and names stand apart.
    bool apart(const Whole3 &p, const Whole3 &q) const
    {
        long long squared = 0;
        for (int i = 0; i < 3; ++i)
            squared += 1LL * (p[i] - q[i]) * (p[i] - q[i]);
        return 9 * squared >= m_dd;
    }

    // In the sheet's range and in the box.
    bool holds(const Whole3 &p) const
    {
        if (!inRange(p))
            return false;
        for (int i = 0; i < 3; ++i) {
            const long long d = m_T[i] - m_S[i], far = 2LL * m_S[i] - m_T[i];
            const long long low = std::min<long long>(m_T[i], far), high = std::max<long long>(m_T[i], far);
            const long long out = p[i] < low ? low - p[i] : p[i] > high ? p[i] - high : 0;
            // out ≤ tan(θ/2)·√(|d|² − d_i²), tan² = (4 − 4k)/4k.
            if (m_k4 * out * out > (4 - m_k4) * (m_dd - d * d))
                return false;
        }
        return true;
    }

private:
    Whole3 m_S, m_T;
    long long m_k4;
    long long m_dd = 0;
};

std::optional<Whole3> Digits::step(const Whole3 &from, const Whole3 &v, const ConeBox &box, const Whole3 &avoid,
                                   const Whole3 &avoidToo)
{
    std::uint64_t rank = take(multiples);
    for (int size = 1; size <= highest - lowest; ++size)
        for (const int m : {-size, size}) {
            const Whole3 p = plus(from, m, v);
            if (!box.holds(p) || !box.apart(p, from) || !box.apart(p, avoid) || !box.apart(p, avoidToo))
                continue;
            if (rank-- == 0)
                return p;
        }
    return std::nullopt;
}
Whole3 minus(const Whole3 &p, const Whole3 &q)
{
    return {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
}
long long dot(const Whole3 &x, const Whole3 &y)
{
    return 1LL * x[0] * y[0] + 1LL * x[1] * y[1] + 1LL * x[2] * y[2];
}
std::array<long long, 3> cross(const Whole3 &x, const Whole3 &y)
{
    return {1LL * x[1] * y[2] - 1LL * x[2] * y[1], 1LL * x[2] * y[0] - 1LL * x[0] * y[2],
            1LL * x[0] * y[1] - 1LL * x[1] * y[0]};
}
// The short whole directions of the plane tangent to the cone along the
// generator g, other than g's own: the lines of that plane through a point of
// g touch the cone there and nowhere else. The plane is across the gradient
// of the cone's equation along g, n = 4(g·d)d − 4k|d|²g; each direction is
// taken once, in the sense of h = n × g, which lies in the plane across g.
struct TangentDirections
{
    static constexpr int reach = 6;
    std::array<Whole3, (2 * reach + 1) * (2 * reach + 1)> directions;
    std::uint64_t count = 0;

    TangentDirections(const Whole3 &g, const Whole3 &d, int angle)
    {
        const long long gd = dot(g, d), k4dd = fourCosSquaredOfHalf(angle) * dot(d, d);
        Whole3 n;
        for (int i = 0; i < 3; ++i)
            n[i] = int(4 * gd * d[i] - k4dd * g[i]);
        n = primitive(n);
        const auto h = cross(n, g);
        // Solved for the coordinate along which n is largest.
        int solved = 0;
        for (int i = 1; i < 3; ++i)
            if (std::abs(n[i]) > std::abs(n[solved]))
                solved = i;
        const int p = (solved + 1) % 3, q = (solved + 2) % 3;
        for (int x = -reach; x <= reach; ++x)
            for (int y = -reach; y <= reach; ++y) {
                const long long rest = 1LL * n[p] * x + 1LL * n[q] * y;
                if (rest % n[solved] != 0)
                    continue;
                Whole3 e;
                e[p] = x, e[q] = y, e[solved] = int(-rest / n[solved]);
                if (std::abs(e[solved]) > reach || wholeGcd(wholeGcd(x, y), e[solved]) != 1)
                    continue;
                if (h[0] * e[0] + h[1] * e[1] + h[2] * e[2] > 0)
                    directions[count++] = e;
            }
        // A total order, so that the sort gives the same list everywhere.
        std::sort(directions.begin(), directions.begin() + long(count), [](const Whole3 &a, const Whole3 &b) {
            const auto size = [](const Whole3 &v) {
                return std::max({std::abs(v[0]), std::abs(v[1]), std::abs(v[2])});
            };
            return std::pair(size(a), a) < std::pair(size(b), b);
        });
    }
};

long long gcd64(long long a, long long b)
{
    a = std::llabs(a), b = std::llabs(b);
    while (b != 0) {
        const long long r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// The second point found, S + λ·g for λ = p/q: a fraction with a small
// denominator, at most three lengths of g from the apex.
struct Fractions
{
    std::vector<std::pair<int, int>> list;
    Fractions()
    {
        for (int q = 2; q <= 6; ++q)
            for (int p = -3 * q; p <= 3 * q; ++p)
                if (std::gcd(p, q) == 1)
                    list.emplace_back(p, q);
    }
};
const Fractions &fractions()
{
    static const Fractions all;
    return all;
}

// The square-free numbers up to the largest radicand allowed.
constexpr int squareFree[] = {1, 2, 3, 5, 6, 7, 10, 11, 13, 14, 15, 17, 19, 21, 22, 23, 26, 29, 30};

// r with D = r²·q for one q of the list, or nothing.
std::optional<std::pair<long long, int>> smallRadicand(long long D)
{
    for (const int q : squareFree) {
        if (D % q != 0)
            continue;
        const long long square = D / q;
        long long r = std::llround(std::sqrt(double(square)));
        while (r * r > square)
            --r;
        while ((r + 1) * (r + 1) <= square)
            ++r;
        if (r * r == square)
            return std::pair{r, q};
    }
    return std::nullopt;
}

// (n + m√q)/den nice: one denominator of at most 12, small enough.
bool niceCoordinate(long long n, long long m, int q, long long den)
{
    const long long common = std::llabs(den) / gcd64(gcd64(n, m), den);
    if (common > largestDenominator)
        return false;
    return (std::llabs(n) + std::llabs(m) * std::sqrt(double(q))) / double(std::llabs(den)) <= largestCoordinate;
}

} // namespace

struct ExerciseGenerator::Candidate
{
    Whole3 S, T, A, B;
    int angle;
};

struct ExerciseGenerator::Stream
{
    ExerciseKind kind;
    ExerciseLevel level;
    // Two points of whole or rational coordinates, for a class: built
    // through two points of the cone rather than found among all lines,
    // where they are one in twenty or thirty.
    std::optional<AnswerShape> throughTwoPoints;
    IndexPermutation order;
    std::uint64_t next = 0;
};

namespace {

// Each kind's share of a sheet, in the order ties are settled in, out of
// their sum.
std::vector<std::pair<ExerciseKind, std::uint64_t>> sharesOf(const std::vector<ExerciseKind> &kinds)
{
    std::vector<std::pair<ExerciseKind, std::uint64_t>> shares;
    if (!kinds.empty()) {
        for (const ExerciseKind kind : kinds)
            shares.push_back({kind, 1});
        return shares;
    }
    // Five in ten two points, one in ten each of the others.
    for (const ExerciseKind kind : exerciseKinds)
        shares.push_back({kind, kind == ExerciseKind::TwoPoints ? 5 : 1});
    return shares;
}

std::size_t indexOf(ExerciseKind kind)
{
    return std::size_t(std::find(exerciseKinds.begin(), exerciseKinds.end(), kind) - exerciseKinds.begin());
}

// The shapes of answer a kind can be dealt in a class, with their shares.
// Only those every cone can give: a tangent's point of contact is taken on a
// generator at a whole multiple from the apex, so it is whole; a line through
// the apex meets the cone at S alone; none and a whole generator have no
// point to give. Two points with whole coordinates are rare (about one
// candidate in thirty), so rare that their share stays a quarter.
std::vector<std::pair<AnswerShape, std::uint64_t>> shapesOf(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::TwoPoints:
        return {{AnswerShape::Whole, 1}, {AnswerShape::Rational, 1}, {AnswerShape::Surd, 2}};
    case ExerciseKind::ParallelToGenerator:
        return {{AnswerShape::Whole, 1}, {AnswerShape::Rational, 2}};
    case ExerciseKind::Tangent:
    case ExerciseKind::ThroughApex:
        return {{AnswerShape::Whole, 1}};
    case ExerciseKind::NoPoint:
    case ExerciseKind::LineOnCone:
        break;
    }
    return {{AnswerShape::NoPoint, 1}};
}

} // namespace

ExerciseGenerator::Counts ExerciseGenerator::kindCounts(const Settings &settings)
{
    const auto shares = sharesOf(settings.kinds);
    std::uint64_t whole = 0;
    for (const auto &share : shares)
        whole += share.second;
    // count·share/whole without overflow: the quotient of count by whole,
    // then what is left of it, which is small.
    const std::uint64_t n = settings.count, times = n / whole, rest = n % whole;
    Counts counts{};
    std::vector<std::pair<std::uint64_t, std::size_t>> remainders; // numerator over `whole`, then place
    std::uint64_t dealt = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const auto [kind, share] = shares[i];
        const std::uint64_t floor = times * share + rest * share / whole;
        counts[indexOf(kind)] += floor;
        dealt += floor;
        remainders.push_back({rest * share % whole, i});
    }
    // The largest remainders first, the kind listed first among equals.
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    for (std::size_t i = 0; dealt < n; ++i, ++dealt)
        ++counts[indexOf(shares[remainders[i].second].first)];
    return counts;
}

QString ExerciseGenerator::countsInWords(const Counts &counts)
{
    QStringList parts;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] != 0)
            parts << QStringLiteral("%1 %2").arg(counts[i]).arg(kindShortWords(exerciseKinds[i]));
    return parts.join(QStringLiteral(", "));
}

ExerciseGenerator::ExerciseGenerator(Settings settings)
    : m_settings(std::move(settings))
    , m_counts(kindCounts(m_settings))
    , m_places(m_settings.count, mix64(mix64(m_settings.placesSeed.value_or(m_settings.seed)) ^ 0x6b696e64ULL))
{ }

ExerciseGenerator::~ExerciseGenerator() = default;

ExerciseKind ExerciseGenerator::kindOf(std::uint64_t n) const
{
    if (n < m_settings.count) {
        // The n-th place of the sheet, shuffled, falls among some kind's.
        std::uint64_t place = m_places(n);
        for (std::size_t i = 0; i < m_counts.size(); ++i) {
            if (place < m_counts[i])
                return exerciseKinds[i];
            place -= m_counts[i];
        }
    }
    // More than were asked: each drawn by its share.
    const auto shares = sharesOf(m_settings.kinds);
    std::uint64_t whole = 0;
    for (const auto &share : shares)
        whole += share.second;
    std::uint64_t draw
        = mix64(mix64(m_settings.placesSeed.value_or(m_settings.seed)) ^ mix64(n ^ 0x6b696e64ULL)) % whole;
    for (const auto &[kind, share] : shares) {
        if (draw < share)
            return kind;
        draw -= share;
    }
    return ExerciseKind::TwoPoints;
}

std::optional<AnswerShape> ExerciseGenerator::shapeOf(std::uint64_t n, ExerciseKind kind) const
{
    if (!m_settings.placesSeed)
        return std::nullopt;
    const auto shapes = shapesOf(kind);
    std::uint64_t whole = 0;
    for (const auto &share : shapes)
        whole += share.second;
    std::uint64_t draw = mix64(mix64(*m_settings.placesSeed) ^ mix64(n ^ 0x7368617065ULL)) % whole;
    for (const auto &[shape, share] : shapes) {
        if (draw < share)
            return shape;
        draw -= share;
    }
    return shapes.front().first;
}

ExerciseLevel ExerciseGenerator::levelOf(std::uint64_t n) const
{
    if (m_settings.level)
        return *m_settings.level;
    return n < (m_settings.count + 1) / 2 ? ExerciseLevel::AlongCoordinateAxis : ExerciseLevel::AnyDirection;
}

ExerciseGenerator::ExerciseGenerator::Stream &ExerciseGenerator::stream(ExerciseKind kind, ExerciseLevel level,
                                                                        std::optional<AnswerShape> shape)
{
    const std::optional<AnswerShape> throughTwoPoints
        = kind == ExerciseKind::TwoPoints && (shape == AnswerShape::Whole || shape == AnswerShape::Rational)
        ? shape
        : std::nullopt;
    for (const auto &s : m_streams)
        if (s->kind == kind && s->level == level && s->throughTwoPoints == throughTwoPoints)
            return *s;

    // The candidates: a cone, then the line's own numbers.
    const std::uint64_t cones = level == ExerciseLevel::AlongCoordinateAxis
        ? points * 3 * 2 * 18 * std::size(angles) // S, the axis, its sense, its length
        : points * axisSpan * axisSpan * axisSpan * std::size(angles); // S, T − S
    std::uint64_t lines = 0;
    switch (kind) {
    case ExerciseKind::TwoPoints:
    case ExerciseKind::NoPoint:
        lines = points * points; // A, B
        break;
    case ExerciseKind::ThroughApex:
        lines = points * multiples; // A, B along A − S
        break;
    case ExerciseKind::LineOnCone:
        lines = generatorsTried * multiples * multiples; // g, A along g from S, B along g
        break;
    case ExerciseKind::ParallelToGenerator:
        lines = generatorsTried * points * multiples; // g, A, B along g
        break;
    case ExerciseKind::Tangent:
        lines = generatorsTried * multiples * tangentDirections * multiples * multiples; // g, P, e, A, B
        break;
    }
    std::uint64_t key = mix64(m_settings.seed ^ mix64(std::uint64_t(kind) * 8 + std::uint64_t(level)));
    if (throughTwoPoints) {
        // g₁, P₁ along it, g₂, λ (whole: a multiple's rank), A, B.
        lines = pairGeneratorsTried * multiples * pairGeneratorsTried
            * std::max<std::uint64_t>(multiples, fractions().list.size()) * multiples * multiples;
        key = mix64(key ^ 0x706f696e7473ULL ^ std::uint64_t(*throughTwoPoints));
    }
    m_streams.push_back(
        std::make_unique<Stream>(Stream{kind, level, throughTwoPoints, IndexPermutation(cones * lines, key), 0}));
    return *m_streams.back();
}

std::optional<ExerciseGenerator::Candidate> ExerciseGenerator::candidate(const Stream &s, std::uint64_t index)
{
    const ExerciseKind kind = s.kind;
    const ExerciseLevel level = s.level;
    Digits digits(index);
    Candidate c{};
    c.S = digits.point();
    if (level == ExerciseLevel::AlongCoordinateAxis) {
        const int axis = int(digits.take(3));
        const int sense = digits.take(2) == 0 ? 1 : -1;
        const int length = 1 + int(digits.take(18));
        c.T = c.S;
        c.T[axis] += sense * length;
    } else {
        Whole3 d;
        for (int &x : d)
            x = int(digits.take(axisSpan)) - axisReach;
        if ((d[0] != 0) + (d[1] != 0) + (d[2] != 0) < 2)
            return std::nullopt;
        c.T = plus(c.S, 1, d);
    }
    c.angle = angles[digits.take(std::size(angles))];
    if (!inRange(c.T))
        return std::nullopt;
    const Whole3 d = minus(c.T, c.S);
    const ConeBox box(c.S, c.T, c.angle);

    // The generator of the number's choice, among the cone's.
    const auto generator = [&](std::uint64_t tried = generatorsTried) -> std::optional<Whole3> {
        const std::vector<Whole3> &all = m_generators.of(d, c.angle);
        const std::uint64_t j = digits.take(tried);
        if (j >= all.size())
            return std::nullopt;
        return all[j];
    };

    if (s.throughTwoPoints) {
        // The line through P₁ = S + m·g₁, whole, and P₂ = S + λ·g₂, which
        // the exact values find as they would any other line's points.
        const std::optional<Whole3> g1 = generator(pairGeneratorsTried);
        if (!g1)
            return std::nullopt;
        const std::optional<Whole3> P1 = digits.step(c.S, *g1, box, c.S, c.S);
        const std::optional<Whole3> g2 = generator(pairGeneratorsTried);
        if (!P1 || !g2)
            return std::nullopt;
        const std::uint64_t choice = digits.take(std::max<std::uint64_t>(multiples, fractions().list.size()));
        Whole3 along; // q·(P₂ − P₁), in whole numbers
        if (s.throughTwoPoints == AnswerShape::Whole) {
            const std::optional<Whole3> P2 = choice < multiples ? digits.step(c.S, *g2, box, *P1, c.S) : std::nullopt;
            if (!P2)
                return std::nullopt;
            along = minus(*P2, *P1);
        } else {
            if (choice >= fractions().list.size())
                return std::nullopt;
            const auto [p, q] = fractions().list[choice];
            for (int i = 0; i < 3; ++i)
                along[i] = p * (*g2)[i] - q * ((*P1)[i] - c.S[i]);
        }
        if (along == Whole3{})
            return std::nullopt;
        const Whole3 v = primitive(along);
        const std::optional<Whole3> A = digits.step(*P1, v, box, *P1, c.S);
        if (!A)
            return std::nullopt;
        const std::optional<Whole3> B = digits.step(*A, v, box, *P1, c.S);
        if (!B)
            return std::nullopt;
        c.A = *A, c.B = *B;
    } else {
        switch (kind) {
        case ExerciseKind::TwoPoints:
        case ExerciseKind::NoPoint:
            c.A = digits.point();
            c.B = digits.point();
            break;
        case ExerciseKind::ThroughApex: {
            c.A = digits.point();
            if (c.A == c.S || !box.holds(c.A))
                return std::nullopt;
            const std::optional<Whole3> B = digits.step(c.A, primitive(minus(c.A, c.S)), box, c.S, c.S);
            if (!B)
                return std::nullopt;
            c.B = *B;
            break;
        }
        case ExerciseKind::LineOnCone: {
            const std::optional<Whole3> g = generator();
            if (!g)
                return std::nullopt;
            const std::optional<Whole3> A = digits.step(c.S, *g, box, c.S, c.S);
            if (!A)
                return std::nullopt;
            const std::optional<Whole3> B = digits.step(*A, *g, box, c.S, c.S);
            if (!B)
                return std::nullopt;
            c.A = *A, c.B = *B;
            break;
        }
        case ExerciseKind::ParallelToGenerator: {
            const std::optional<Whole3> g = generator();
            if (!g)
                return std::nullopt;
            c.A = digits.point();
            if (!box.holds(c.A))
                return std::nullopt;
            const std::optional<Whole3> B = digits.step(c.A, *g, box, c.S, c.S);
            if (!B)
                return std::nullopt;
            c.B = *B;
            break;
        }
        case ExerciseKind::Tangent: {
            const std::optional<Whole3> g = generator();
            if (!g)
                return std::nullopt;
            // The point of contact P, on g; then the line through it.
            const std::optional<Whole3> P = digits.step(c.S, *g, box, c.S, c.S);
            if (!P)
                return std::nullopt;
            const std::uint64_t choice = digits.take(tangentDirections);
            const TangentDirections along(*g, d, c.angle);
            if (choice >= along.count)
                return std::nullopt;
            const Whole3 e = along.directions[choice];
            const std::optional<Whole3> A = digits.step(*P, e, box, *P, c.S);
            if (!A)
                return std::nullopt;
            const std::optional<Whole3> B = digits.step(*A, e, box, *P, c.S);
            if (!B)
                return std::nullopt;
            c.A = *A, c.B = *B;
            break;
        }
        }
    }
    // A line point on the apex gives the answer away; one near another
    // typed point blurs the figure.
    if (!box.holds(c.A) || !box.holds(c.B))
        return std::nullopt;
    for (const auto &[p, q] : {std::pair(c.A, c.B), {c.A, c.S}, {c.B, c.S}, {c.A, c.T}, {c.B, c.T}})
        if (!box.apart(p, q))
            return std::nullopt;
    return c;
}

bool ExerciseGenerator::accepted(const Candidate &c, ExerciseKind kind, std::optional<AnswerShape> shape) const
{
    // First a screen in machine integers, which turns most candidates away in
    // a few dozen operations: f(t) = 4((w + te)·d)² − 4k|d|²|w + te|² =
    // a·t² + b·t + c on the line A + t·e, w = A − S.
    const Whole3 d = minus(c.T, c.S), e = minus(c.B, c.A), w = minus(c.A, c.S);
    const long long k4dd = fourCosSquaredOfHalf(c.angle) * dot(d, d);
    const long long ed = dot(e, d), wd = dot(w, d);
    const long long qa = 4 * ed * ed - k4dd * dot(e, e);
    const long long qb = 8 * wd * ed - 2 * k4dd * dot(w, e);
    const long long qc = 4 * wd * wd - k4dd * dot(w, w);
    const auto wxe = cross(w, e);
    const bool throughApex = wxe[0] == 0 && wxe[1] == 0 && wxe[2] == 0;

    // A point found at A + t·e lies on the cone drawn when its height along
    // the axis, (w + t·e)·d, is at most |d|² either way: between the base
    // and the circle as far beyond the apex, where the figure shows it. A
    // hair of slack for a point on the base plane, whose root is exact.
    const double dd = double(dot(d, d));
    // And apart from the apex, from A and B and from each other, as the
    // typed points are (ConeBox::apart), so that the figure's marks stand
    // apart: at A + t·e, its distance to A is |t|·|e|, to B |t − 1|·|e|, to
    // S |w + t·e|.
    std::vector<double> points;
    const double ee = double(dot(e, e));
    const auto drawn = [&](double t) {
        const double h = double(wd) + t * double(ed);
        const double fromS = double(dot(w, w)) + 2 * t * double(dot(w, e)) + t * t * ee;
        bool apart = 9 * fromS >= dd && 9 * t * t * ee >= dd && 9 * (t - 1) * (t - 1) * ee >= dd;
        for (const double other : points)
            apart = apart && 9 * (t - other) * (t - other) * ee >= dd;
        points.push_back(t);
        return apart && std::fabs(h) <= dd * (1 + 1e-12);
    };

    ExerciseKind found;
    bool nice = true;
    // The points' shape as the screen sees it, checked against the exact
    // values' below: a coordinate (n + m)/den is whole when den divides it.
    AnswerShape screened = AnswerShape::NoPoint;
    const auto whole = [&](long long numerator, long long den) {
        if (numerator % den != 0 && screened == AnswerShape::Whole)
            screened = AnswerShape::Rational;
    };
    if (qa == 0) {
        found = qb != 0 ? ExerciseKind::ParallelToGenerator
            : qc == 0   ? ExerciseKind::LineOnCone
                        : ExerciseKind::NoPoint;
        if (found == ExerciseKind::ParallelToGenerator) {
            screened = AnswerShape::Whole;
            for (int i = 0; i < 3; ++i) {
                nice = nice && niceCoordinate(qb * c.A[i] - qc * e[i], 0, 1, qb);
                whole(qb * c.A[i] - qc * e[i], qb);
            }
            nice = nice && drawn(-double(qc) / double(qb));
        }
    } else if (throughApex) {
        found = ExerciseKind::ThroughApex;
        screened = AnswerShape::Whole;
    } else {
        const long long D = qb * qb - 4 * qa * qc;
        found = D < 0 ? ExerciseKind::NoPoint : D == 0 ? ExerciseKind::Tangent : ExerciseKind::TwoPoints;
        if (found == ExerciseKind::Tangent) {
            screened = AnswerShape::Whole;
            for (int i = 0; i < 3; ++i) {
                nice = nice && niceCoordinate(2 * qa * c.A[i] - qb * e[i], 0, 1, 2 * qa);
                whole(2 * qa * c.A[i] - qb * e[i], 2 * qa);
            }
            nice = nice && drawn(-double(qb) / double(2 * qa));
        } else if (found == ExerciseKind::TwoPoints) {
            const auto root = smallRadicand(D);
            nice = root.has_value();
            for (int i = 0; nice && i < 3; ++i)
                nice = niceCoordinate(2 * qa * c.A[i] - qb * e[i], root->first * e[i], root->second, 2 * qa);
            if (nice) {
                screened = root->second == 1 ? AnswerShape::Whole : AnswerShape::Surd;
                for (int i = 0; screened != AnswerShape::Surd && i < 3; ++i)
                    for (const long long sign : {-1LL, 1LL})
                        whole(2 * qa * c.A[i] - qb * e[i] + sign * root->first * e[i], 2 * qa);
            }
            const double rootOfD = std::sqrt(double(D));
            for (const double sign : {-1.0, 1.0})
                nice = nice && drawn((-double(qb) + sign * rootOfD) / double(2 * qa));
        }
    }
    // Neither A nor B is an answer, unless the whole line is.
    if (found != ExerciseKind::LineOnCone && (qc == 0 || qa + qb + qc == 0))
        return false;
    if (found != kind || !nice || (shape && screened != *shape))
        return false;
    if (m_settings.placesSeed) {
        // The equation in t as the worked solution writes it, along the
        // reduced directions of the axis and of the line.
        const Whole3 u = primitive(d), v = primitive(e);
        const long long k4uu = fourCosSquaredOfHalf(c.angle) * dot(u, u);
        const long long vu = dot(v, u), wu = dot(w, u);
        const long long ta = 4 * vu * vu - k4uu * dot(v, v), tb = 8 * wu * vu - 2 * k4uu * dot(w, v),
                        tc = 4 * wu * wu - k4uu * dot(w, w);
        const long long common = std::gcd(std::gcd(std::llabs(ta), std::llabs(tb)), std::llabs(tc));
        if (common != 0
            && std::max({std::llabs(ta), std::llabs(tb), std::llabs(tc)}) / common > classLargestTCoefficient)
            return false;
        // The cone's: 4((X − S)·u)² − 4k|u|²|X − S|², made primitive, as the
        // exact values write it, up to its sign.
        const long long k4 = fourCosSquaredOfHalf(c.angle), uu = dot(u, u), su = dot(c.S, u);
        std::array<long long, 10> cone{};
        for (int i = 0; i < 3; ++i) {
            cone[std::size_t(i)] = 4 * u[i] * u[i] - k4 * uu;
            cone[std::size_t(6 + i)] = -8 * su * u[i] + 2 * k4 * uu * c.S[i];
        }
        cone[3] = 8 * u[0] * u[1], cone[4] = 8 * u[0] * u[2], cone[5] = 8 * u[1] * u[2];
        cone[9] = 4 * su * su - k4 * uu * dot(c.S, c.S);
        long long coneCommon = 0, coneLargest = 0;
        for (const long long q : cone) {
            coneCommon = std::gcd(coneCommon, std::llabs(q));
            coneLargest = std::max(coneLargest, std::llabs(q));
        }
        if (coneCommon != 0 && coneLargest / coneCommon > classLargestConeCoefficient)
            return false;
    }

    // Then the exact values decide, as they will on the sheet.
    Exercise exercise;
    exercise.apex = c.S, exercise.baseCentre = c.T, exercise.lineA = c.A, exercise.lineB = c.B;
    exercise.angle = c.angle;
    const Entries typed = exerciseEntries(exercise);
    const std::optional<ExactSolution> exact = exactSolution(typed);
    if (!exact || exact->meeting == LineMeeting::NoLine || exact->meeting == LineMeeting::NoAxis)
        return false;
    // The kind from the one decision of how the line meets the cone, which
    // the sheet's answers, its worked solution and the verification take.
    const auto exact3 = [](const Whole3 &p) { return Exact3{mpq_class(p[0]), mpq_class(p[1]), mpq_class(p[2])}; };
    const ConeK coneK{mpq_class(c.angle)}; // 60, 90 or 120: rational
    const MeetingDecision decision = decideMeeting(meetingEquation(exact3(c.S), exact3(c.T), exact3(c.A), exact3(c.B)),
                                                   [&coneK](const KPoly &p) { return *coneK.exactSign(p); });
    const ExerciseKind exactKind = exerciseKindOf(decision.meeting);
    if (exactKind != kind || (shape && answerShape(exact->points) != *shape))
        return false;
    std::optional<mpz_class> radicand;
    for (const ExactPoint &p : exact->points)
        for (const QuadraticSurd &x : p) {
            mpz_class denominator;
            mpz_lcm(denominator.get_mpz_t(), x.r.get_den_mpz_t(), x.s.get_den_mpz_t());
            if (denominator > largestDenominator)
                return false;
            if (!x.isRational()) {
                if (x.k > largestRadicand || (radicand && *radicand != x.k))
                    return false;
                radicand = x.k;
            }
            if (std::fabs(x.r.get_d()) + std::fabs(x.s.get_d()) * std::sqrt(x.k.get_d()) > largestCoordinate)
                return false;
        }

    // And the windows compute it.
    try {
        CalcState state;
        ComputeConeEquation(typed, state);
        ComputeIntersection(state);
    } catch (const CalcError &) {
        return false;
    }
    return true;
}

std::optional<Exercise> ExerciseGenerator::next()
{
    const std::uint64_t n = m_made;
    const ExerciseKind kind = kindOf(n);
    const ExerciseLevel level = levelOf(n);
    const std::optional<AnswerShape> shape = shapeOf(n, kind);
    Stream &s = stream(kind, level, shape);
    while (s.next < s.order.size()) {
        ++m_tried;
        const std::optional<Candidate> c = candidate(s, s.order(s.next++));
        if (!c || !accepted(*c, kind, shape))
            continue;
        ++m_made;
        return Exercise{kind, level, c->S, c->T, c->A, c->B, c->angle};
    }
    return std::nullopt;
}
