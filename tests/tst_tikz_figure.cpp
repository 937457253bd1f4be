// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The figures of cone-droite-calc's LaTeX sheets, read back from their TikZ:
// each point is marked where the 3D view's camera, as it first opens, puts
// it; the base circle is around T, the dashed axis goes through S and T, the
// line through A and B; the statement's figure names S, T, A and B only, the
// answer's the points found too (the apex, when the line meets the cone
// there, keeps its name S); the axes of the frame are named in lower case,
// as the sheet's coordinates.

#include "calc/tikz_figure.h"
#include "calculation/cone_equation.h"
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
};

namespace {

constexpr double width = 68, height = 60; // the figure's size, in millimetres

struct Drawn
{
    QHash<QString, QPointF> marks; // by name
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
    static const QRegularExpression label(
        QStringLiteral("\\\\node\\[anchor=south (?:west|east)[^]]*\\] at [^{]*\\{\\$([^$]+)\\$\\}"));
    QList<QPointF> marks;
    for (const QRegularExpressionMatch &m : mark.globalMatch(tikz))
        if (m.captured(1) != u"white")
            marks << QPointF(m.captured(2).toDouble(), m.captured(3).toDouble());
    QStringList names;
    for (const QRegularExpressionMatch &m : label.globalMatch(tikz))
        names << m.captured(1);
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

    // The view's camera as it first opens, framing the figure's cone.
    const ConeScene scene = sceneOf(v);
    ConeCamera camera;
    camera.frame(ConeWireframe::finiteFrame(scene));
    camera.setViewport(QRectF(0, 0, width, height));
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
    QVERIFY2(std::hypot(centre.x() - T.x(), centre.y() - T.y()) < 0.2,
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

QTEST_GUILESS_MAIN(TstTikzFigure)
#include "tst_tikz_figure.moc"
