// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The figures of cone-droite-calc's LaTeX sheets, read back from their TikZ:
// each point is marked where the 3D view's camera, turned to the figure's
// view, puts it; the base circle is around T, the dashed axis goes through S
// and T, the line through A and B; the statement's figure names S, T, A and
// B only, the answer's the points found too (the apex, when the line meets
// the cone there, keeps its name S); the axes of the frame are named in
// lower case, as the sheet's coordinates. The picture frames the cone and
// the part of the line near it, not a far A or B; no label lies over
// another label or over a point, on the figures of generated exercises of
// every kind; and the line there seems to meet only what it meets.

#include "calc/tikz_figure.h"
#include "calculation/cone_equation.h"
#include "exercises/exercise_generator.h"
#include "scene/cone_camera.h"
#include "scene/cone_wireframe.h"
#include "scene/vec3.h"
#include "scene/verification_scene.h"
#include "verification/verification.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

class TstTikzFigure : public QObject
{
    Q_OBJECT

private slots:
    void drawsWhereTheViewsCameraLooks_data();
    void drawsWhereTheViewsCameraLooks();
    void framesTheConeNotFarPoints_data();
    void framesTheConeNotFarPoints();
    void labelsStandApart_data();
    void labelsStandApart();
    void lineSeemsToMeetOnlyWhatItMeets_data();
    void lineSeemsToMeetOnlyWhatItMeets();
};

namespace {

constexpr double width = SheetFigure::width, height = SheetFigure::height; // the figure's size, in millimetres

struct Drawn
{
    QHash<QString, QPointF> marks; // by name
    QHash<QString, QPointF> labels; // the centres of their names, by name
    QList<QList<QPointF>> paths[2]; // [0] the base circle's, [1] the axis's
    QList<QList<QPointF>> linePaths;
};

QList<QPointF> pathPoints(const QString &path)
{
    static const QRegularExpression point(QStringLiteral("\\(([-0-9.]+),([-0-9.]+)\\)"));
    QList<QPointF> points;
    for (const QRegularExpressionMatch &m : point.globalMatch(path))
        points << QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
    return points;
}

Drawn read(const QString &tikz)
{
    Drawn drawn;
    static const QRegularExpression mark(QStringLiteral("\\\\fill\\[(\\w+)\\] \\(([-0-9.]+),([-0-9.]+)\\) circle"));
    // A point's name is a node centred on its box.
    static const QRegularExpression label(
        QStringLiteral("\\\\node\\[inner sep=0pt,[^]]*\\] at \\(([-0-9.]+),([-0-9.]+)\\) \\{\\$([^$]+)\\$\\}"));
    QList<QPointF> marks;
    for (const QRegularExpressionMatch &m : mark.globalMatch(tikz))
        if (m.captured(1) != u"white")
            marks << QPointF(m.captured(2).toDouble(), m.captured(3).toDouble());
    QStringList names;
    for (const QRegularExpressionMatch &m : label.globalMatch(tikz)) {
        names << m.captured(3);
        drawn.labels.insert(m.captured(3), QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    for (qsizetype i = 0; i < std::min(marks.size(), names.size()); ++i)
        drawn.marks.insert(names[i], marks[i]);
    static const QRegularExpression draw(QStringLiteral("\\\\draw\\[([^]]*)\\]([^;]*);"));
    for (const QRegularExpressionMatch &m : draw.globalMatch(tikz)) {
        const QString style = m.captured(1);
        if (style.startsWith(QLatin1String("cerclebase")))
            drawn.paths[0] << pathPoints(m.captured(2));
        else if (style.startsWith(QLatin1String("axe")))
            drawn.paths[1] << pathPoints(m.captured(2));
        else if (style.startsWith(QLatin1String("droite")))
            drawn.linePaths << pathPoints(m.captured(2));
    }
    return drawn;
}

// Distance from p to the line through a and b.
double offLine(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF d = b - a;
    return std::fabs(d.x() * (p.y() - a.y()) - d.y() * (p.x() - a.x())) / std::hypot(d.x(), d.y());
}

// Distance from p to the segment from a to b.
double toSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF gap = p - (a + t * ab);
    return std::hypot(gap.x(), gap.y());
}

} // namespace

void TstTikzFigure::drawsWhereTheViewsCameraLooks_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("withPoints");
    const QStringList readme = {"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "1", "0", "1"};
    QTest::newRow("readme, statement") << readme << false;
    QTest::newRow("readme, answer") << readme << true;
    QTest::newRow("slanted axis, 60°") << QStringList{"3",  "-1", "-2", "2",  "3", "-7", "60",
                                                      "-6", "-1", "4",  "-7", "0", "5"}
                                       << true;
    QTest::newRow("axis along X, 120°") << QStringList{"2",  "9", "3",  "2",  "9", "-4", "120",
                                                       "-2", "1", "-1", "-4", "1", "-3"}
                                        << true;
    // The verification's point at the apex is the answer: no statement shows
    // it, and an answer's figure names it S.
    const QStringList throughApex = {"1", "2", "3", "1", "2", "5", "90", "0", "1", "2", "2", "3", "4"};
    QTest::newRow("through the apex, statement") << throughApex << false;
    QTest::newRow("through the apex, answer") << throughApex << true;
}

void TstTikzFigure::drawsWhereTheViewsCameraLooks()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, withPoints);
    const Entries typed = Entries::fromList(entries);
    CalcState state;
    ComputeConeEquation(typed, state);
    const Verification v = verify(typed, state, QLocale::c());
    std::vector<FigurePoint> found;
    if (withPoints)
        for (std::size_t i = 0; i < v.points.size(); ++i)
            found.push_back({QStringLiteral("I_%1").arg(i + 1), QString(), v.points[i].at, v.meeting == Meeting::Apex});
    const QString tikz = tikzFigure(v, found);
    const Drawn drawn = read(tikz);
    for (const char *axis : {"x", "y", "z"})
        QVERIFY2(tikz.contains(QStringLiteral("] {$%1$};").arg(QLatin1String(axis))), qPrintable(tikz));

    // The view's camera, framing the figure's cone, turned as the figure
    // chose (its first view unless that one misleads).
    ConeCamera camera;
    camera.frame(figureFrame(v));
    camera.setViewport(QRectF(0, 0, width, height));
    const FigureAngles angles = figureLayout(v).angles;
    camera.rotate(angles.yaw - ConeCamera::defaultYaw, angles.pitch - ConeCamera::defaultPitch);
    const auto projected = [&](const Vec3 &p) {
        const QPointF at = camera.project(p);
        return QPointF(at.x(), height - at.y());
    };
    QList<std::pair<QString, Vec3>> expected = {{"S", v.apex}, {"T", v.baseCentre}, {"A", v.lineA}, {"B", v.lineB}};
    for (const FigurePoint &p : found)
        if (!p.atApex)
            expected.push_back({p.name, p.at});
    QCOMPARE(drawn.marks.size(), expected.size());
    for (const auto &[name, at] : expected) {
        QVERIFY2(drawn.marks.contains(name), qPrintable(name));
        const QPointF gap = drawn.marks[name] - projected(at);
        QVERIFY2(std::hypot(gap.x(), gap.y()) < 0.08, qPrintable(name));
    }

    // The base circle, in front and behind together, is an ellipse around T.
    QList<QPointF> circle;
    for (const QList<QPointF> &path : drawn.paths[0])
        circle << path;
    QVERIFY(circle.size() > 32);
    QRectF box(circle.front(), QSizeF());
    for (const QPointF &p : circle)
        box |= QRectF(p, QSizeF(0.001, 0.001));
    const QPointF centre = box.center();
    const QPointF T = projected(v.baseCentre);
    // Seen from another view than the first, the perspective moves the
    // ellipse's centre a little further from T's image.
    const bool firstView = angles.yaw == ConeCamera::defaultYaw && angles.pitch == ConeCamera::defaultPitch;
    QVERIFY2(std::hypot(centre.x() - T.x(), centre.y() - T.y()) < (firstView ? 0.2 : 0.6),
             qPrintable(QStringLiteral("centre %1 %2, T %3 %4").arg(centre.x()).arg(centre.y()).arg(T.x()).arg(T.y())));
    // The axis through S and T, the line through A and B.
    QCOMPARE(drawn.paths[1].size(), 1);
    const QList<QPointF> &axis = drawn.paths[1].front();
    for (const Vec3 &p : {v.apex, v.baseCentre})
        QVERIFY(offLine(projected(p), axis.front(), axis.back()) < 0.1);
    // The line, in front solid, dashed where the cone hides it, all of it
    // on the line through A and B.
    QVERIFY(!drawn.linePaths.isEmpty());
    const QList<QPointF> ab = {projected(v.lineA), projected(v.lineB)};
    for (const QList<QPointF> &line : drawn.linePaths)
        for (const QPointF &p : line)
            QVERIFY(offLine(p, ab.front(), ab.back()) < 0.1);
    // All of it inside the picture.
    for (const QList<QPointF> &path : drawn.paths[0] + drawn.paths[1] + drawn.linePaths)
        for (const QPointF &p : path)
            QVERIFY(p.x() >= -0.05 && p.x() <= width + 0.05 && p.y() >= -0.05 && p.y() <= height + 0.05);
}

namespace {

// The verification of typed entries, and its points as a sheet's answers
// name them (I₁ and I₂; one at the apex is S).
Verification verified(const QStringList &entries)
{
    const Entries typed = Entries::fromList(entries);
    CalcState state;
    ComputeConeEquation(typed, state);
    return verify(typed, state, QLocale::c());
}

std::vector<FigurePoint> answerPoints(const Verification &v)
{
    std::vector<FigurePoint> found;
    for (std::size_t i = 0; i < v.points.size(); ++i)
        found.push_back({QStringLiteral("I_%1").arg(i + 1), QString(), v.points[i].at, v.meeting == Meeting::Apex});
    return found;
}

QRectF labelBox(const QString &name, const QPointF &centre)
{
    const QSizeF size = figureLabelSize(name);
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

// How wide the base circle is drawn.
double circleWidth(const Drawn &drawn)
{
    double low = width, high = 0;
    for (const QList<QPointF> &path : drawn.paths[0])
        for (const QPointF &p : path)
            low = std::min(low, p.x()), high = std::max(high, p.x());
    return high - low;
}

} // namespace

void TstTikzFigure::framesTheConeNotFarPoints_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("marked");
    // The cone of the README, 90°, its base circle of radius 1 around
    // (0; 0; 1); the line z = 0.5 along x cuts it at x = ±0.5.
    QTest::newRow("A and B far on either side")
        << QStringList{"0", "0", "0", "0", "0", "1", "90", "-60", "0", "0.5", "60", "0", "0.5"}
        << QStringList{"S", "T", "I_1", "I_2"};
    QTest::newRow("A near, B far") << QStringList{"0",  "0", "0",   "0",  "0", "1",  "90",
                                                  "-1", "0", "0.5", "80", "0", "0.5"}
                                   << QStringList{"S", "T", "A", "I_1", "I_2"};
    QTest::newRow("A and B near") << QStringList{"0", "0", "0", "0", "0", "1", "90", "-1", "0", "0.5", "1", "0", "0.5"}
                                  << QStringList{"S", "T", "A", "B", "I_1", "I_2"};
}

// A far A or B would shrink the cone to a corner of the picture and seem to
// take the line away from it: the picture frames the cone and the points
// found, and leaves a far A or B unmarked, the line going on out of it.
void TstTikzFigure::framesTheConeNotFarPoints()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, marked);
    const Verification v = verified(entries);
    QCOMPARE(v.meeting, Meeting::TwoPoints);
    const Drawn drawn = read(tikzFigure(v, answerPoints(v)));
    QStringList names = drawn.marks.keys();
    names.sort();
    marked.sort();
    QCOMPARE(names, marked);
    // As wide as when A and B are on the base circle: a third of the
    // picture at least.
    const Drawn near = read(tikzFigure(verified({"0", "0", "0", "0", "0", "1", "90", "-1", "0", "1", "1", "0", "1"}),
                                       std::vector<FigurePoint>{}));
    QVERIFY2(circleWidth(drawn) >= 0.95 * circleWidth(near) && circleWidth(drawn) > width / 3,
             qPrintable(QStringLiteral("%1 mm, %2 mm").arg(circleWidth(drawn)).arg(circleWidth(near))));
    // The line crosses the picture (x foreshortened to about 0.6), through
    // the points found.
    QList<QPointF> line;
    for (const QList<QPointF> &path : drawn.linePaths)
        line << path;
    QVERIFY(!line.isEmpty());
    std::sort(line.begin(), line.end(), [](const QPointF &p, const QPointF &q) { return p.x() < q.x(); });
    QVERIFY(std::hypot(line.front().x() - line.back().x(), line.front().y() - line.back().y()) > width / 3);
    for (const char *point : {"I_1", "I_2"})
        QVERIFY(offLine(drawn.marks[QLatin1String(point)], line.front(), line.back()) < 0.1);
}

void TstTikzFigure::labelsStandApart_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("level");
    for (const ExerciseKind kind : exerciseKinds)
        for (const int level : {1, 2})
            QTest::addRow("%s/level-%d", qPrintable(kindOptionName(kind)), level) << int(kind) << level;
}

// On the figures of generated exercises, the statement's and the answer's,
// each name's box (where the figure sets it, of the size it allows for it)
// keeps clear of every other name and of every point's mark, white ring
// included, and stays in the picture.
void TstTikzFigure::labelsStandApart()
{
    QFETCH(int, kind);
    QFETCH(int, level);
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        ExerciseGenerator generator({seed, {ExerciseKind(kind)}, ExerciseLevel(level), 3});
        for (int made = 0; made < 3; ++made) {
            const std::optional<Exercise> exercise = generator.next();
            QVERIFY(exercise);
            const Verification v = verified(exerciseEntries(*exercise, QLocale::c()).toList());
            // The axes' names, x, y and z, apart from one another and off
            // the arrows.
            const SheetFigure figure = sheetFigure(v, {});
            for (const SheetFigure::Axis &axis : figure.axes) {
                for (const SheetFigure::Axis &other : figure.axes) {
                    const QPointF gap = axis.label - other.label;
                    QVERIFY2(&axis == &other || std::hypot(gap.x(), gap.y()) >= 2.4,
                             qPrintable(QStringLiteral("%1 by %2, seed %3").arg(axis.name).arg(other.name).arg(seed)));
                    QVERIFY2(
                        toSegment(axis.label, SheetFigure::origin, other.tip) >= 1.2,
                        qPrintable(
                            QStringLiteral("%1 on the arrow %2, seed %3").arg(axis.name).arg(other.name).arg(seed)));
                }
            }
            for (const bool withPoints : {false, true}) {
                const Drawn drawn = read(tikzFigure(v, withPoints ? answerPoints(v) : std::vector<FigurePoint>{}));
                QVERIFY(drawn.labels.size() >= 4);
                const QString where = QStringLiteral("seed %1, %2, %3")
                                          .arg(seed)
                                          .arg(exerciseEntries(*exercise, QLocale::c()).toList().join(u' '))
                                          .arg(withPoints ? "answer" : "statement");
                for (auto label = drawn.labels.cbegin(); label != drawn.labels.cend(); ++label) {
                    const QRectF box = labelBox(label.key(), label.value());
                    QVERIFY2(QRectF(0, 0, width, height).contains(box),
                             qPrintable(label.key() + QStringLiteral(", ") + where));
                    for (auto other = drawn.labels.cbegin(); other != drawn.labels.cend(); ++other)
                        QVERIFY2(other == label || !box.intersects(labelBox(other.key(), other.value())),
                                 qPrintable(label.key() + QStringLiteral(" over ") + other.key() + QStringLiteral(", ")
                                            + where));
                    for (auto mark = drawn.marks.cbegin(); mark != drawn.marks.cend(); ++mark) {
                        // The nearest point of the box to the mark's centre,
                        // outside its white ring.
                        const QPointF c = mark.value();
                        const double dx = std::max({box.left() - c.x(), 0.0, c.x() - box.right()});
                        const double dy = std::max({box.top() - c.y(), 0.0, c.y() - box.bottom()});
                        QVERIFY2(std::hypot(dx, dy) >= 1.05,
                                 qPrintable(label.key() + QStringLiteral(" over the point ") + mark.key()
                                            + QStringLiteral(", ") + where));
                    }
                }
            }
        }
    }
}

void TstTikzFigure::lineSeemsToMeetOnlyWhatItMeets_data()
{
    labelsStandApart_data();
}

namespace {

double cross(const QPointF &o, const QPointF &p, const QPointF &q)
{
    return (p.x() - o.x()) * (q.y() - o.y()) - (p.y() - o.y()) * (q.x() - o.x());
}

bool crosses(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d)
{
    return cross(a, b, c) * cross(a, b, d) < 0 && cross(c, d, a) * cross(c, d, b) < 0;
}

// The convex hull of the points, counterclockwise: the outline of a nappe as
// drawn, its generators from the apex to its end circle.
QList<QPointF> hull(QList<QPointF> points)
{
    std::sort(points.begin(), points.end(),
              [](const QPointF &p, const QPointF &q) { return p.x() < q.x() || (p.x() == q.x() && p.y() < q.y()); });
    QList<QPointF> out;
    for (int pass = 0; pass < 2; ++pass) {
        const qsizetype floor = out.size();
        for (const QPointF &p : points) {
            while (out.size() >= floor + 2 && cross(out[out.size() - 2], out.back(), p) <= 0)
                out.pop_back();
            out << p;
        }
        out.pop_back();
        std::reverse(points.begin(), points.end());
    }
    return out;
}

// How far the segment keeps from the filled convex polygon: 0 when it
// enters it.
double toPolygon(const QPointF &a, const QPointF &b, const QList<QPointF> &polygon)
{
    const auto inside = [&](const QPointF &p) {
        for (qsizetype i = 0; i < polygon.size(); ++i)
            if (cross(polygon[i], polygon[(i + 1) % polygon.size()], p) < 0)
                return false;
        return polygon.size() >= 3;
    };
    if (inside(a) || inside(b))
        return 0;
    double gap = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF &c = polygon[i], &d = polygon[(i + 1) % polygon.size()];
        if (crosses(a, b, c, d))
            return 0;
        gap = std::min({gap, toSegment(a, c, d), toSegment(b, c, d), toSegment(c, a, b), toSegment(d, a, b)});
    }
    return gap;
}

// Millimetres of the figure to a unit of the user's space: a circle is
// drawn as an ellipse whose long axis is its diameter.
double scaleOf(const SheetFigure &figure, const Verification &v)
{
    QList<QPointF> circle;
    for (const SheetFigure::Segment &piece : figure.segments)
        if (piece.stroke == WirePiece::Stroke::BaseCircle)
            circle << piece.from;
    double longest = 0;
    for (const QPointF &p : circle)
        for (const QPointF &q : circle)
            longest = std::max(longest, std::hypot(p.x() - q.x(), p.y() - q.y()));
    const double axis
        = std::hypot(v.baseCentre[0] - v.apex[0], v.baseCentre[1] - v.apex[1], v.baseCentre[2] - v.apex[2]);
    return longest / (2 * axis * std::tan(v.halfAngle));
}

// The distance from S to the line, in the user's units.
double apexToLine(const Verification &v)
{
    const Vec3 u = Vec::sub(v.lineB, v.lineA), w = Vec::sub(v.apex, v.lineA);
    const Vec3 c = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    return Vec::norm(c) / Vec::norm(u);
}

// The figure's camera, as the figure aims it.
struct FigureCamera
{
    ConeCamera camera;
    FigureLayout layout;
    explicit FigureCamera(const Verification &v)
        : layout(figureLayout(v))
    {
        camera.frame(figureFrame(v));
        camera.setViewport(QRectF(0, 0, width, height));
        camera.rotate(layout.angles.yaw - ConeCamera::defaultYaw, layout.angles.pitch - ConeCamera::defaultPitch);
    }
    QPointF at(const Vec3 &p) const
    {
        const QPointF q = camera.project(p);
        return QPointF(q.x(), height - q.y());
    }
};

// Whether the cone as drawn, each nappe a solid up to its end circle, lies
// between the eye and the point of the line drawn at `p`, in the user's
// coordinates.
bool hiddenAt(const Verification &v, const FigureCamera &c, const QPointF &p)
{
    const QPointF a = c.at(v.lineA), b = c.at(v.lineB);
    const double t = QPointF::dotProduct(p - a, b - a) / QPointF::dotProduct(b - a, b - a);
    const Vec3 point = Vec::add(v.lineA, Vec::scale(Vec::sub(v.lineB, v.lineA), t));
    // The line of sight: across the screen's two directions.
    Vec3 right{}, up{};
    for (int i = 0; i < 3; ++i) {
        Vec3 e{};
        e[i] = 1;
        right[i] = c.camera.screenDirection(e).x();
        up[i] = -c.camera.screenDirection(e).y();
    }
    Vec3 sight = Vec::scale(Vec::cross(right, up), 1 / Vec::norm(Vec::cross(right, up)));
    if (c.camera.depth(Vec::add(point, sight)) > c.camera.depth(point))
        sight = Vec::scale(sight, -1);
    const Vec3 axis = Vec::sub(v.baseCentre, v.apex);
    const double length = Vec::norm(axis), slope = std::tan(v.halfAngle);
    const auto inside = [&](const Vec3 &x) {
        const Vec3 d = Vec::sub(x, v.apex);
        const double along = Vec::dot(d, axis) / length;
        return along <= length && along >= -c.layout.oppositeShare * length
            && Vec::dot(d, d) - along * along <= along * along * slope * slope;
    };
    // Only within the ball around S that holds both nappes, finely.
    const double ball = length / std::cos(v.halfAngle);
    const Vec3 fromApex = Vec::sub(point, v.apex);
    const double middle = -Vec::dot(fromApex, sight);
    const double spread2 = middle * middle - (Vec::dot(fromApex, fromApex) - ball * ball);
    if (spread2 <= 0)
        return false;
    const double last = middle + std::sqrt(spread2), first = std::max(ball * 1e-5, middle - std::sqrt(spread2));
    for (double s = first; s <= last; s += ball / 3000)
        if (inside(Vec::add(point, Vec::scale(sight, s))))
            return true;
    return false;
}

QList<std::pair<QPointF, QPointF>> linePieces(const SheetFigure &figure, bool dashed)
{
    QList<std::pair<QPointF, QPointF>> line;
    for (const SheetFigure::Segment &piece : figure.segments)
        if (piece.stroke == WirePiece::Stroke::Line && figurePen(piece.stroke, piece.behind).dashed == dashed)
            line << std::pair{piece.from, piece.to};
    return line;
}

QList<std::pair<QPointF, QPointF>> linePieces(const SheetFigure &figure)
{
    return linePieces(figure, false) + linePieces(figure, true);
}

} // namespace

// As the figure is laid out (for every drawer alike), on the figures of
// generated exercises of every kind and level, the statement's and the
// answer's: a line that misses S keeps 1.5 mm clear of S's dot (2.2 mm from
// its centre), or where it passes so near S that no view could show it so,
// as clear as it passes; a line that meets the cone nowhere keeps 1 mm clear
// of the outline of each nappe as drawn (its generators from the apex and
// its end circle) where some view shows it so, and otherwise, where it is
// drawn over the cone, shows whether it passes in front (solid) or behind
// (dashed), as every line does: a part is dashed just where the cone, as a
// solid, hides it from the eye. The line goes through A and B and every
// point where it meets the cone, and on a little beyond, on the statement's
// figure as on the answer's, which draw it alike; no view shows it end on,
// as a stub that hides where it goes.
void TstTikzFigure::lineSeemsToMeetOnlyWhatItMeets()
{
    QFETCH(int, kind);
    QFETCH(int, level);
    constexpr double apexClearance = 2.2, coneClearance = 1.0, beyond = 1.0;
    int overCone = 0, figures = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        ExerciseGenerator generator({seed, {ExerciseKind(kind)}, ExerciseLevel(level), 3});
        for (int made = 0; made < 3; ++made) {
            const std::optional<Exercise> exercise = generator.next();
            QVERIFY(exercise);
            const Verification v = verified(exerciseEntries(*exercise, QLocale::c()).toList());
            const QString where = exerciseEntries(*exercise, QLocale::c()).toList().join(u' ');
            const SheetFigure statement = sheetFigure(v, {});
            const SheetFigure answer = sheetFigure(v, answerPoints(v));
            const auto line = linePieces(answer);
            QVERIFY2(!line.isEmpty(), qPrintable(where));
            QCOMPARE(linePieces(statement), line);
            ++figures;
            double drawnLength = 0;
            for (const auto &[a, b] : line)
                drawnLength += std::hypot(b.x() - a.x(), b.y() - a.y());
            QVERIFY2(drawnLength >= SheetFigure::width / 3, qPrintable(where));

            QHash<QString, QPointF> marks;
            for (const SheetFigure::Mark &mark : answer.marks)
                marks.insert(mark.name, mark.at);
            if (v.meeting != Meeting::Apex && v.meeting != Meeting::LineOnCone) {
                double gap = std::numeric_limits<double>::infinity();
                for (const auto &[a, b] : line)
                    gap = std::min(gap, toSegment(marks[QStringLiteral("S")], a, b));
                const double possible = std::min(apexClearance, apexToLine(v) * scaleOf(answer, v) - 0.25);
                QVERIFY2(
                    gap >= possible,
                    qPrintable(QStringLiteral("%1 mm from S (%2 possible): %3").arg(gap).arg(possible).arg(where)));
            }
            if (v.meeting == Meeting::NoPoint) {
                QList<QPointF> nappes[2];
                for (const SheetFigure::Segment &piece : answer.segments)
                    if (piece.stroke == WirePiece::Stroke::BaseNappe || piece.stroke == WirePiece::Stroke::BaseCircle)
                        nappes[0] << piece.from << piece.to;
                    else if (piece.stroke == WirePiece::Stroke::OppositeNappe)
                        nappes[1] << piece.from << piece.to;
                bool clear = true;
                for (const QList<QPointF> &nappe : nappes)
                    for (const auto &[a, b] : line)
                        clear = clear && toPolygon(a, b, hull(nappe)) >= coneClearance;
                overCone += !clear;
            }
            // Dashed where hidden, solid where seen, away from where it
            // changes.
            const FigureCamera camera(v);
            for (const bool dashed : {false, true})
                for (const auto &[a, b] : linePieces(answer, dashed))
                    if (std::hypot(b.x() - a.x(), b.y() - a.y()) > 0.5
                        && std::hypot((a + b).x() / 2 - marks[QStringLiteral("S")].x(),
                                      (a + b).y() / 2 - marks[QStringLiteral("S")].y())
                            > 1.5) {
                        QVERIFY2(hiddenAt(v, camera, (a + b) / 2) == dashed,
                                 qPrintable(QStringLiteral("%1 at %2 %3: %4")
                                                .arg(dashed ? "dashed" : "solid")
                                                .arg((a.x() + b.x()) / 2)
                                                .arg((a.y() + b.y()) / 2)
                                                .arg(where)));
                    }

            // A and B where they are marked, and every point where the line
            // meets the cone.
            QStringList met;
            for (const char *typed : {"A", "B"})
                if (marks.contains(QLatin1String(typed)))
                    met << QLatin1String(typed);
            for (const FigurePoint &p : answerPoints(v))
                met << (p.atApex ? QStringLiteral("S") : p.name);
            for (const QString &name : met) {
                QVERIFY2(marks.contains(name), qPrintable(name + u' ' + where));
                const QPointF p = marks[name];
                bool on = false;
                for (const auto &[a, b] : line)
                    on = on || toSegment(p, a, b) < 0.1;
                // The drawn line's ends, its pieces being on one line.
                const QPointF along = line.front().second - line.front().first;
                QPointF ends[2] = {p, p};
                for (const auto &[a, b] : line)
                    for (const QPointF &q : {a, b}) {
                        if (QPointF::dotProduct(q - ends[0], along) < 0)
                            ends[0] = q;
                        if (QPointF::dotProduct(q - ends[1], along) > 0)
                            ends[1] = q;
                    }
                for (const QPointF &end : ends)
                    on = on && std::hypot(p.x() - end.x(), p.y() - end.y()) >= beyond;
                QVERIFY2(on, qPrintable(name + QStringLiteral(" off the line: ") + where));
            }
        }
    }
    if (overCone > 0)
        qInfo("%d of %d lines that meet the cone nowhere drawn over it, in front or behind", overCone, figures);
}

QTEST_GUILESS_MAIN(TstTikzFigure)
#include "tst_tikz_figure.moc"
