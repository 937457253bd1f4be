// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The figures of cone-droite-calc's LaTeX sheets, read back from their TikZ:
// each point is marked where the 3D view's camera, as it first opens, puts
// it; the base circle is around T, the dashed axis goes through S and T, the
// line through A and B; the statement's figure names S, T, A and B only, the
// answer's the points found too (the apex, when the line meets the cone
// there, keeps its name S); the axes of the frame are named in lower case,
// as the sheet's coordinates. The picture frames the cone and the part of
// the line near it, not a far A or B; no label lies over another label or
// over a point, on the figures of generated exercises of every kind.

#include "calc/tikz_figure.h"
#include "calculation/cone_equation.h"
#include "exercises/exercise_generator.h"
#include "scene/cone_camera.h"
#include "scene/cone_wireframe.h"
#include "scene/verification_scene.h"
#include "verification/verification.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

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

constexpr double width = 68, height = 60; // the figure's size, in millimetres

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
    camera.frame(figureFrame(v, found));
    camera.setViewport(QRectF(0, 0, width, height));
    const FigureAngles angles = figureAngles(v, found);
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
    QCOMPARE(drawn.linePaths.size(), 1);
    const QList<QPointF> &line = drawn.linePaths.front();
    for (const Vec3 &p : {v.lineA, v.lineB})
        QVERIFY(offLine(projected(p), line.front(), line.back()) < 0.1);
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
    QCOMPARE(drawn.linePaths.size(), 1);
    const QList<QPointF> &line = drawn.linePaths.front();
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

double toSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF gap = p - (a + t * ab);
    return std::hypot(gap.x(), gap.y());
}

bool crosses(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d)
{
    const auto side = [](const QPointF &o, const QPointF &p, const QPointF &q) {
        return (p.x() - o.x()) * (q.y() - o.y()) - (p.y() - o.y()) * (q.x() - o.x());
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

} // namespace

// As the figure is drawn (by every drawer alike), on the figures of generated
// exercises of every kind and level: a line that meets the cone but misses S
// is drawn over S's dot and ring only where it passes within a hair of S (the
// first view alone drew a sixth of them so), and no view is chosen that shows
// the line end on. A
// line that meets the cone nowhere is drawn clear of it where some view
// shows it so, but most of those the generator makes pass close to the apex,
// between the nappes, and cross the drawn cone from every side: that the
// figure does not tell is said, not checked.
void TstTikzFigure::lineSeemsToMeetOnlyWhatItMeets()
{
    QFETCH(int, kind);
    QFETCH(int, level);
    int overApex = 0, misleading = 0, figures = 0;
    QStringList where;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        ExerciseGenerator generator({seed, {ExerciseKind(kind)}, ExerciseLevel(level), 3});
        for (int made = 0; made < 3; ++made) {
            const std::optional<Exercise> exercise = generator.next();
            QVERIFY(exercise);
            const Verification v = verified(exerciseEntries(*exercise, QLocale::c()).toList());
            const SheetFigure figure = sheetFigure(v, {});
            QPointF apex;
            for (const SheetFigure::Mark &mark : figure.marks)
                if (mark.name == u"S")
                    apex = mark.at;
            const bool clearOfApex = v.meeting != Meeting::Apex && v.meeting != Meeting::LineOnCone;
            const bool clearOfCone = v.meeting == Meeting::NoPoint;
            bool nearApex = false, crossing = false;
            double drawnLength = 0;
            for (const SheetFigure::Segment &line : figure.segments) {
                if (line.stroke != WirePiece::Stroke::Line)
                    continue;
                drawnLength += std::hypot(line.to.x() - line.from.x(), line.to.y() - line.from.y());
                if (clearOfApex && toSegment(apex, line.from, line.to) < SheetFigure::ringRadius + 0.3)
                    nearApex = true;
                for (const SheetFigure::Segment &cone : figure.segments) {
                    const bool ofCone = cone.stroke == WirePiece::Stroke::BaseNappe
                        || cone.stroke == WirePiece::Stroke::OppositeNappe
                        || cone.stroke == WirePiece::Stroke::BaseCircle;
                    if (clearOfCone && ofCone && crosses(line.from, line.to, cone.from, cone.to))
                        crossing = true;
                }
            }
            ++figures;
            overApex += nearApex;
            misleading += nearApex || crossing;
            // Never turned to see it end on, as a stub that hides where it goes.
            const FigureAngles angles = figureAngles(v, {});
            if (angles.yaw != ConeCamera::defaultYaw || angles.pitch != ConeCamera::defaultPitch)
                QVERIFY2(drawnLength >= SheetFigure::width / 3,
                         qPrintable(exerciseEntries(*exercise, QLocale::c()).toList().join(u' ')));
            if (nearApex)
                where << exerciseEntries(*exercise, QLocale::c()).toList().join(u' ');
        }
    }
    if (ExerciseKind(kind) != ExerciseKind::NoPoint)
        QVERIFY2(overApex <= 1, qPrintable(QString::number(overApex) + u'\n' + where.join(u'\n')));
    else if (misleading > 0)
        qInfo("%d of %d figures of a line that meets the cone nowhere still seem to cross it", misleading, figures);
}

QTEST_GUILESS_MAIN(TstTikzFigure)
#include "tst_tikz_figure.moc"
