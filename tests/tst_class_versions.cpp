// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A class's versions are equivalent: at each place every pupil has the
// exercise of the same kind and level, the same barème, an answer of the
// same shape (whole, rational or with a root) and equations of comparable
// size. Each exercise's shape and sizes are read from the exact values, not
// from the generator; the barème from the sujets the program prints.

#include "calc/class_versions.h"
#include "calc_test_support.h"
#include "exercises/answer_shape.h"
#include "exercises/exercise_generator.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace testing;

class TstClassVersions : public QObject
{
    Q_OBJECT

private slots:
    void everyPlaceAlike_data();
    void everyPlaceAlike();
};

namespace {

constexpr std::uint64_t pupils = 35;

// What must be alike at a place of every version.
struct Place
{
    ExerciseKind kind;
    ExerciseLevel level;
    AnswerShape shape;
    bool operator==(const Place &) const = default;
};

QString described(const Place &p)
{
    return QStringLiteral("%1, niveau %2, points %3")
        .arg(kindOptionName(p.kind))
        .arg(int(p.level))
        .arg(answerShapeInWords(p.shape));
}

mpz_class largest(std::initializer_list<mpz_class> values)
{
    mpz_class common = 0, most = 0;
    for (const mpz_class &v : values) {
        common = gcd(common, v);
        most = std::max<mpz_class>(most, abs(v));
    }
    return common == 0 ? mpz_class(0) : mpz_class(most / common);
}

// The largest coefficient of the cone's equation and of the equation in t
// along A + t·v, v the line's direction B − A reduced as the sheet gives it,
// both whole with no common factor.
std::pair<mpz_class, mpz_class> sizes(const Exercise &x, const ExactSolution &exact)
{
    const auto &q = exact.coefficients;
    const mpz_class cone = largest({q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9]});
    std::array<mpz_class, 3> a, e;
    for (int i = 0; i < 3; ++i)
        a[i] = x.lineA[i], e[i] = x.lineB[i] - x.lineA[i];
    const mpz_class common = gcd(gcd(e[0], e[1]), e[2]);
    for (mpz_class &c : e)
        c /= common;
    // Q(A + t·e) = Q₂(e)·t² + (∇Q(A)·e)·t + Q(A).
    const auto quadratic = [&](const std::array<mpz_class, 3> &u, const std::array<mpz_class, 3> &v) -> mpz_class {
        return q[0] * u[0] * v[0] + q[1] * u[1] * v[1] + q[2] * u[2] * v[2]
            + (q[3] * (u[0] * v[1] + u[1] * v[0]) + q[4] * (u[0] * v[2] + u[2] * v[0])
               + q[5] * (u[1] * v[2] + u[2] * v[1]))
            / 2;
    };
    const mpz_class linear = q[6] * e[0] + q[7] * e[1] + q[8] * e[2];
    const mpz_class t2 = quadratic(e, e);
    const mpz_class t1 = 2 * quadratic(a, e) + linear;
    const mpz_class t0 = quadratic(a, a) + q[6] * a[0] + q[7] * a[1] + q[8] * a[2] + q[9];
    return {cone, largest({t2, t1, t0})};
}

// The barème printed after each exercise and question of each version's
// sujet, in order.
QList<QStringList> baremes(const QString &latex)
{
    static const QRegularExpression mark(QStringLiteral("\\(([0-9]+(?:,[0-9]+)?) points?\\)"));
    QList<QStringList> versions;
    for (const QString &line : latex.split(u'\n')) {
        if (line.startsWith(QStringLiteral("Version~:")))
            versions.append(QStringList());
        else if (!versions.isEmpty())
            for (const QRegularExpressionMatch &m : mark.globalMatch(line))
                versions.last() << m.captured(1);
    }
    return versions;
}

} // namespace

void TstClassVersions::everyPlaceAlike_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<quint64>("count");
    QTest::addColumn<QString>("kinds"); // empty: the usual mix
    QTest::addColumn<int>("level"); // 0: level 1, then 2
    QTest::addColumn<bool>("guided");
    QTest::newRow("usual mix, 6, guided") << quint64(2026) << quint64(6) << QString() << 0 << true;
    QTest::newRow("usual mix, 6") << quint64(31415) << quint64(6) << QString() << 0 << false;
    QTest::newRow("usual mix, 10, guided") << quint64(7) << quint64(10) << QString() << 0 << true;
    const QString all = QStringLiteral("deux-points,tangente,parallele,aucun-point,sommet,sur-le-cone");
    QTest::newRow("each kind twice, guided") << quint64(5) << quint64(12) << all << 0 << true;
    QTest::newRow("each kind, level 1") << quint64(11) << quint64(6) << all << 1 << false;
    QTest::newRow("each kind, level 2, guided") << quint64(12) << quint64(6) << all << 2 << true;
    QTest::newRow("two points, level 1") << quint64(3) << quint64(8) << QStringLiteral("deux-points") << 1 << false;
    QTest::newRow("two points, level 2") << quint64(4) << quint64(8) << QStringLiteral("deux-points") << 2 << true;
    QTest::newRow("parallel, both levels") << quint64(9) << quint64(6) << QStringLiteral("parallele") << 0 << false;
}

void TstClassVersions::everyPlaceAlike()
{
    QFETCH(quint64, seed);
    QFETCH(quint64, count);
    QFETCH(QString, kinds);
    QFETCH(int, level);
    QFETCH(bool, guided);

    Generation sheet;
    sheet.seed = seed;
    sheet.count = count;
    for (const QString &name : kinds.split(u',', Qt::SkipEmptyParts))
        sheet.kinds.push_back(*kindNamed(name));
    if (level != 0)
        sheet.level = ExerciseLevel(level);

    std::vector<Place> first;
    for (std::uint64_t version = 1; version <= pupils; ++version) {
        const Generation g = versionGeneration(sheet, version);
        ExerciseGenerator generator({g.seed, g.kinds, g.level, g.count, g.placesSeed});
        for (std::uint64_t place = 0; place < count; ++place) {
            const std::optional<Exercise> x = generator.next();
            QVERIFY(x);
            const std::optional<ExactSolution> exact = exactSolution(exerciseEntries(*x));
            QVERIFY(exact);
            const Place here{x->kind, x->level, answerShape(exact->points)};
            const QString where = QStringLiteral("version %1, exercice %2 : ").arg(version).arg(place + 1);
            // The kind as the exact values see it: how many points, and
            // whether the one point is S.
            const std::size_t found = exact->meeting == LineMeeting::LineOnSurface ? 3 : exact->points.size();
            const std::size_t due = x->kind == ExerciseKind::TwoPoints ? 2
                : x->kind == ExerciseKind::NoPoint                     ? 0
                : x->kind == ExerciseKind::LineOnCone                  ? 3
                                                                       : 1;
            QVERIFY2(exact->meeting != LineMeeting::NoLine && exact->meeting != LineMeeting::NoAxis && found == due,
                     qPrintable(where + described(here)));
            if (found == 1) {
                bool atApex = true;
                for (int i = 0; i < 3; ++i)
                    atApex
                        = atApex && exact->points.front()[i].isRational() && exact->points.front()[i].r == x->apex[i];
                QVERIFY2(atApex == (x->kind == ExerciseKind::ThroughApex), qPrintable(where + described(here)));
            }
            if (version == 1)
                first.push_back(here);
            QVERIFY2(
                here == first[place],
                qPrintable(where + described(here) + QStringLiteral(", la version 1 : ") + described(first[place])));
            const auto [cone, t] = sizes(*x, *exact);
            QVERIFY2(
                cone <= 300 && t <= 150,
                qPrintable(where
                           + QStringLiteral("coefficients %1 et %2").arg(cone.get_str().c_str(), t.get_str().c_str())));
        }
    }

    // The barème, as every pupil reads it on the sujet.
    QStringList arguments = {"--generer",  QString::number(count),  "--graine", QString::number(seed),
                             "--versions", QString::number(pupils), "--sujet"};
    if (!kinds.isEmpty())
        arguments << "--type" << kinds;
    if (level != 0)
        arguments << "--niveau" << QString::number(level);
    if (guided)
        arguments << "--guide";
    const Run made = run(arguments);
    QCOMPARE(made.status, 0);
    const QList<QStringList> marks = baremes(made.out);
    QCOMPARE(marks.size(), qsizetype(pupils));
    // An exercise's total and each of its questions'.
    QCOMPARE(marks.front().size(), qsizetype(count) * (guided ? 7 : 4));
    for (qsizetype version = 1; version < marks.size(); ++version)
        QCOMPARE(marks[version], marks.front());
}

QTEST_GUILESS_MAIN(TstClassVersions)
#include "tst_class_versions.moc"
