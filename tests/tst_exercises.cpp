// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The exercises of cone-droite-calc --generer, as the program writes them,
// each checked on its own through the exact values and the verification:
// its kind, its level, answers as nice as promised, and A, B and the points
// found near the cone, as its figure frames it. Nothing of the generator is
// trusted: the test reads the file the program writes. A sheet holds
// exactly the share of each kind it promises, whatever the seed.

#include "calc_test_support.h"
#include "exact/exact.h"
#include "verification/verification.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cmath>

using namespace testing;

class TstExercises : public QObject
{
    Q_OBJECT

private slots:
    void eachExerciseIsWhatItSays_data();
    void eachExerciseIsWhatItSays();
    void theUsualMix();
    void exactCounts_data();
    void exactCounts();
    void sameSeedSameFile();
    void readsBackAsASheet();
    void badRequests_data();
    void badRequests();
};

namespace {

// What the comment line above each case says, and what the verification
// must find.
struct Kind
{
    const char *option;
    const char *words;
    Meeting meeting;
};

const Kind kinds[] = {
    {"deux-points", "deux points d'intersection", Meeting::TwoPoints},
    {"tangente", "droite tangente au cône", Meeting::Tangent},
    {"parallele", "droite parallèle à une génératrice", Meeting::ParallelToGenerator},
    {"aucun-point", "aucun point d'intersection", Meeting::NoPoint},
    {"sommet", "droite passant par le sommet", Meeting::Apex},
    {"sur-le-cone", "droite contenue dans le cône", Meeting::LineOnCone},
};

const Kind *kindInWords(const QString &words)
{
    for (const Kind &kind : kinds)
        if (words == QString::fromUtf8(kind.words))
            return &kind;
    return nullptr;
}

struct Generated
{
    const Kind *kind = nullptr;
    int number = 0;
    int level = 0;
    QString line;
    std::array<int, 13> entries{};
};

// The exercises of a case file, each with the comment above it; QFAIL-like
// messages in `problem`.
QList<Generated> readGenerated(const QString &file, QString &problem)
{
    static const QRegularExpression comment(QStringLiteral("^# (\\d+)\\. (.+), niveau ([12])$"));
    QList<Generated> exercises;
    std::optional<Generated> pending;
    for (const QString &line : file.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#')) {
            const QRegularExpressionMatch m = comment.match(line);
            if (m.hasMatch()) {
                pending = Generated{kindInWords(m.captured(2)), m.captured(1).toInt(), m.captured(3).toInt(), {}, {}};
                if (!pending->kind)
                    problem = QStringLiteral("unknown kind: ") + line;
            }
            continue;
        }
        if (!pending) {
            problem = QStringLiteral("no comment before: ") + line;
            return {};
        }
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("[; ]+")), Qt::SkipEmptyParts);
        if (fields.size() != 13) {
            problem = QStringLiteral("not thirteen numbers: ") + line;
            return {};
        }
        pending->line = line;
        for (int i = 0; i < 13; ++i) {
            bool ok = false;
            pending->entries[i] = fields[i].toInt(&ok);
            if (!ok) {
                problem = QStringLiteral("not whole: ") + line;
                return {};
            }
        }
        exercises << *pending;
        pending.reset();
    }
    return exercises;
}

using Point = std::array<double, 3>;

double squaredDistance(const Point &p, const Point &q)
{
    return (p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]);
}

// Why A, B or a point found would stand away from the cone on its figure,
// or too near another point to tell apart, or empty. The figure draws the
// cone from its base circle to the circle as far beyond the apex: A and B
// in the box around those two circles, the points found between their
// planes; each a third of ST at least from the others.
QString farFromTheCone(const Generated &g, const ExactSolution &exact)
{
    const auto &e = g.entries;
    const Point S{double(e[0]), double(e[1]), double(e[2])}, T{double(e[3]), double(e[4]), double(e[5])};
    const Point A{double(e[7]), double(e[8]), double(e[9])}, B{double(e[10]), double(e[11]), double(e[12])};
    const double length = std::sqrt(squaredDistance(S, T));
    const double radius = length * std::tan(e[6] * M_PI / 360);
    for (const auto &[name, p] : {std::pair("A", A), {"B", B}}) {
        for (int i = 0; i < 3; ++i) {
            const double along = (T[i] - S[i]) / length;
            const double reach = std::fabs(T[i] - S[i]) + radius * std::sqrt(1 - along * along);
            if (std::fabs(p[i] - S[i]) > reach + 1e-9)
                return QStringLiteral("%1 out of the cone's box").arg(QLatin1String(name));
        }
    }
    std::vector<Point> points{S, A, B};
    for (const ExactPoint &x : exact.points) {
        Point p;
        for (int i = 0; i < 3; ++i)
            p[i] = x[i].r.get_d() + x[i].s.get_d() * std::sqrt(x[i].k.get_d());
        double height = 0;
        for (int i = 0; i < 3; ++i)
            height += (p[i] - S[i]) * (T[i] - S[i]) / length;
        if (std::fabs(height) > length * (1 + 1e-9))
            return QStringLiteral("a point found beyond the cone drawn");
        if (g.kind->meeting != Meeting::Apex)
            points.push_back(p);
    }
    points.push_back(T);
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (!(i == 0 && j + 1 == points.size())
                && 9 * squaredDistance(points[i], points[j]) < length * length * (1 - 1e-9))
                return QStringLiteral("two points nearer than a third of ST");
    return QString();
}

// Why the exercise is not nice, or empty.
QString notNice(const Generated &g)
{
    const auto &e = g.entries;
    for (int i = 0; i < 13; ++i) {
        if (i != 6 && (e[i] < -9 || e[i] > 9))
            return QStringLiteral("entry out of −9 … 9");
    }
    if (e[6] != 60 && e[6] != 90 && e[6] != 120)
        return QStringLiteral("angle %1").arg(e[6]);
    const int axisComponents = (e[3] != e[0]) + (e[4] != e[1]) + (e[5] != e[2]);
    if (g.level == 1 ? axisComponents != 1 : axisComponents < 2)
        return QStringLiteral("axis with %1 components at level %2").arg(axisComponents).arg(g.level);

    QStringList texts;
    for (const int x : e)
        texts << QString::number(x);
    const Entries typed = Entries::fromList(texts);
    CalcState state;
    ComputeConeEquation(typed, state);
    ComputeIntersection(state); // the windows compute it
    const Verification v = verify(typed, state, QLocale::c());
    if (v.degenerate != Degenerate::None)
        return QStringLiteral("degenerate");
    if (v.meeting != g.kind->meeting)
        return QStringLiteral("the verification says: ") + v.meetingSentence;

    const std::optional<ExactSolution> exact = exactSolution(typed, QLocale::c());
    if (!exact)
        return QStringLiteral("no exact values");
    std::optional<mpz_class> radicand;
    for (const ExactPoint &p : exact->points) {
        for (const QuadraticSurd &x : p) {
            mpz_class denominator;
            mpz_lcm(denominator.get_mpz_t(), x.r.get_den_mpz_t(), x.s.get_den_mpz_t());
            if (denominator > 12)
                return QStringLiteral("denominator ") + QString::fromStdString(denominator.get_str());
            if (x.s != 0) {
                if (x.k > 30 || (radicand && *radicand != x.k))
                    return QStringLiteral("root of ") + QString::fromStdString(x.k.get_str());
                for (int p2 = 2; p2 * p2 <= 30; ++p2)
                    if (x.k % (p2 * p2) == 0)
                        return QStringLiteral("root with a square factor");
                radicand = x.k;
            }
            if (std::fabs(x.r.get_d()) + std::fabs(x.s.get_d()) * std::sqrt(x.k.get_d()) > 30)
                return QStringLiteral("a coordinate beyond 30");
        }
    }
    // As many exact points as true ones: one for a double root.
    const std::size_t expected = v.meeting == Meeting::TwoPoints            ? 2
        : v.meeting == Meeting::NoPoint || v.meeting == Meeting::LineOnCone ? 0
                                                                            : 1;
    if (exact->points.size() != expected)
        return QStringLiteral("%1 exact points").arg(exact->points.size());
    // Neither A nor B is an answer, unless the whole line is one.
    if (v.meeting != Meeting::LineOnCone) {
        const auto &c = exact->coefficients;
        for (const int first : {7, 10}) {
            const mpz_class x = e[first], y = e[first + 1], z = e[first + 2];
            const mpz_class f = c[0] * x * x + c[1] * y * y + c[2] * z * z + c[3] * x * y + c[4] * x * z + c[5] * y * z
                + c[6] * x + c[7] * y + c[8] * z + c[9];
            if (f == 0)
                return QStringLiteral("a line point on the cone");
        }
    }
    return farFromTheCone(g, *exact);
}

QString generate(const QStringList &arguments)
{
    const Run r = run(QStringList{"--locale", "fr_FR", "--generer"} + arguments);
    if (r.status != 0 || !r.err.isEmpty())
        return QString();
    return r.out;
}

} // namespace

void TstExercises::eachExerciseIsWhatItSays_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("level");
    for (const Kind &kind : kinds)
        for (const int level : {1, 2})
            QTest::addRow("%s/level-%d", kind.option, level) << QString::fromLatin1(kind.option) << level;
}

// A hundred exercises with each of three seeds: each is of its kind and
// level, nice, and different from all the others.
void TstExercises::eachExerciseIsWhatItSays()
{
    QFETCH(QString, kind);
    QFETCH(int, level);
    QSet<QString> lines;
    for (const char *seed : {"1", "77", "18446744073709551615"}) {
        const QString file = generate({"100", "--graine", seed, "--type", kind, "--niveau", QString::number(level)});
        QVERIFY2(!file.isEmpty(), seed);
        QString problem;
        const QList<Generated> exercises = readGenerated(file, problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(exercises.size(), 100);
        for (int i = 0; i < exercises.size(); ++i) {
            const Generated &g = exercises[i];
            QCOMPARE(g.number, i + 1);
            QCOMPARE(g.level, level);
            QCOMPARE(QString::fromLatin1(g.kind->option), kind);
            const QString why = notNice(g);
            QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("seed %1, « %2 »: %3").arg(seed, g.line, why)));
            lines.insert(g.line);
        }
    }
    QCOMPARE(lines.size(), 300);
}

// Without --type and --niveau: half two points and a tenth of every other
// kind, the first half of the sheet at level 1 and the rest at level 2.
void TstExercises::theUsualMix()
{
    const QString file = generate({"400", "--graine", "5"});
    QString problem;
    const QList<Generated> exercises = readGenerated(file, problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(exercises.size(), 400);
    QHash<Meeting, int> count;
    QSet<QString> lines;
    for (int i = 0; i < exercises.size(); ++i) {
        const Generated &g = exercises[i];
        QCOMPARE(g.level, i < 200 ? 1 : 2);
        ++count[g.kind->meeting];
        const QString why = notNice(g);
        QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("« %1 »: %2").arg(g.line, why)));
        lines.insert(g.line);
    }
    QCOMPARE(lines.size(), 400);
    for (const Kind &kind : kinds)
        QCOMPARE(count[kind.meeting], kind.meeting == Meeting::TwoPoints ? 200 : 40);
}

void TstExercises::exactCounts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("types");
    // Exercises of each kind, in the order of `kinds`.
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QString>("header");
    // The usual mix, 5/10 two points and 1/10 of each other kind, rounded
    // by largest remainders; among equal remainders the kind listed first.
    QTest::newRow("mix of 1") << 1 << QString() << QList<int>{1, 0, 0, 0, 0, 0} << "1 deux points";
    QTest::newRow("mix of 6") << 6 << QString() << QList<int>{3, 1, 1, 1, 0, 0}
                              << "3 deux points, 1 tangente, 1 parallèle, 1 aucun point";
    QTest::newRow("mix of 12") << 12 << QString() << QList<int>{6, 2, 1, 1, 1, 1}
                               << "6 deux points, 2 tangente, 1 parallèle, 1 aucun point, 1 sommet, 1 sur le cône";
    QTest::newRow("mix of 13") << 13 << QString() << QList<int>{7, 2, 1, 1, 1, 1}
                               << "7 deux points, 2 tangente, 1 parallèle, 1 aucun point, 1 sommet, 1 sur le cône";
    QTest::newRow("mix of 20") << 20 << QString() << QList<int>{10, 2, 2, 2, 2, 2}
                               << "10 deux points, 2 tangente, 2 parallèle, 2 aucun point, 2 sommet, 2 sur le cône";
    // Listed kinds in equal shares; the first listed takes what is left.
    QTest::newRow("two kinds, 4") << 4 << "tangente,parallele" << QList<int>{0, 2, 2, 0, 0, 0}
                                  << "2 tangente, 2 parallèle";
    QTest::newRow("two kinds, 5, listed order")
        << 5 << "sommet,deux-points" << QList<int>{2, 0, 0, 0, 3, 0} << "2 deux points, 3 sommet";
    QTest::newRow("three kinds, 7") << 7 << "tangente,sommet,sur-le-cône" << QList<int>{0, 3, 0, 0, 2, 2}
                                    << "3 tangente, 2 sommet, 2 sur le cône";
    QTest::newRow("one kind") << 3 << "aucun-point" << QList<int>{0, 0, 0, 3, 0, 0} << "3 aucun point";
}

// The same counts for every seed, and the LaTeX sheet's heading says them;
// only the order of the kinds changes with the seed.
void TstExercises::exactCounts()
{
    QFETCH(int, count);
    QFETCH(QString, types);
    QFETCH(QList<int>, expected);
    QFETCH(QString, header);
    const QStringList type = types.isEmpty() ? QStringList() : QStringList{"--type", types};
    QSet<QString> orders;
    for (const char *seed : {"1", "2026", "31337"}) {
        const QStringList arguments = QStringList{QString::number(count), "--graine", seed} + type;
        QString problem;
        const QList<Generated> exercises = readGenerated(generate(arguments), problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(exercises.size(), count);
        QList<int> counts(std::size(kinds), 0);
        QString order;
        for (const Generated &g : exercises) {
            ++counts[g.kind - kinds];
            order += QString::number(g.kind - kinds);
        }
        QCOMPARE(counts, expected);
        orders.insert(order);
        const QString sheet = generate(arguments + QStringList{"--sujet"});
        QVERIFY2(sheet.contains(QStringLiteral("\n% %1 exercices : %2.\n").arg(count).arg(header)),
                 qPrintable(sheet.left(600)));
    }
    // Shuffled by the seed, where there is something to shuffle.
    if (std::count_if(expected.begin(), expected.end(), [](int n) { return n != 0; }) > 1 && count > 4)
        QVERIFY2(orders.size() > 1, qPrintable(orders.values().join(u' ')));
}

// The same seed gives the same file, here and on every machine: these lines
// were written once and must never change. Another seed, other exercises.
void TstExercises::sameSeedSameFile()
{
    const QString expected = QStringLiteral(
        "# 6 exercices (niveau 1, puis niveau 2), écrits par : cone-droite-calc --generer 6 --graine 2026\n"
        "# sommet  centre de la base  angle total  premier point  deuxième point\n"
        "# 1. aucun point d'intersection, niveau 1\n"
        "2;-9;-1  2;6;-1  90  -5;-3;7  -8;-9;-7\n"
        "# 2. deux points d'intersection, niveau 1\n"
        "4;-2;-1  9;-2;-1  120  3;-5;2  2;-2;-1\n"
        "# 3. droite parallèle à une génératrice, niveau 1\n"
        "4;-2;3  4;5;3  90  6;3;0  6;-3;6\n"
        "# 4. deux points d'intersection, niveau 2\n"
        "1;7;-3  -5;7;-6  120  3;9;5  -1;9;-7\n"
        "# 5. droite tangente au cône, niveau 2\n"
        "3;-7;-1  -1;-6;0  120  7;-1;-6  5;-7;4\n"
        "# 6. deux points d'intersection, niveau 2\n"
        "-3;2;-2  1;6;2  90  -6;2;6  -5;3;4\n");
    QCOMPARE(generate({"6", "--graine", "2026"}), expected);
    QCOMPARE(generate({"6", "--graine", "2026"}), expected);
    QVERIFY(generate({"6", "--graine", "2027"}) != expected);
    // Without a seed, one of its own, written in the heading.
    const QString fresh = generate({"2"});
    const QRegularExpressionMatch seed
        = QRegularExpression(QStringLiteral("--generer 2 --graine (\\d+)\n")).match(fresh);
    QVERIFY2(seed.hasMatch(), qPrintable(fresh));
    QCOMPARE(generate({"2", "--graine", seed.captured(1)}), fresh);
}

// The file reads back as any sheet, and asking for the sheet straight away
// gives the same sheet.
void TstExercises::readsBackAsASheet()
{
    const QString file = generate({"30", "--graine", "9", "--type", "tangente,sommet,sur-le-cône"});
    QVERIFY(!file.isEmpty());
    const Run piped = run({"--locale", "fr_FR", "--format", "csv", "--verifier"}, file.toUtf8());
    QCOMPARE(piped.err, QString());
    QCOMPARE(piped.status, 0);
    QCOMPARE(piped.out.count(u'\n'), 31);
    const Run direct = run({"--locale", "fr_FR", "--format", "csv", "--verifier", "--generer", "30", "--graine", "9",
                            "--type", "tangente,sommet,sur-le-cône"});
    QCOMPARE(direct.err, QString());
    QCOMPARE(direct.out, piped.out);
}

void TstExercises::badRequests_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << QStringList{"--generer", "0"} << "nombre d'exercices incorrect « 0 »";
    QTest::newRow("negative") << QStringList{"--generer", "-3"} << "nombre d'exercices incorrect « -3 »";
    QTest::newRow("not a number") << QStringList{"--generer", "vingt"} << "nombre d'exercices incorrect « vingt »";
    QTest::newRow("decimal") << QStringList{"--generer", "2,5"} << "nombre d'exercices incorrect « 2,5 »";
    QTest::newRow("beyond 64 bits") << QStringList{"--generer", "18446744073709551616"}
                                    << "nombre d'exercices incorrect";
    QTest::newRow("no count") << QStringList{"--generer"} << "il manque une valeur après « --generer »";
    QTest::newRow("unknown kind") << QStringList{"--generer", "5", "--type", "deux-points,cercle"}
                                  << "type d'exercice inconnu « cercle » : deux-points, tangente, parallele, "
                                     "aucun-point, sommet ou sur-le-cone.";
    QTest::newRow("unknown level") << QStringList{"--generer", "5", "--niveau", "3"} << "niveau inconnu « 3 »";
    QTest::newRow("bad seed") << QStringList{"--generer", "5", "--graine", "-1"} << "graine incorrecte « -1 »";
    QTest::newRow("seed alone") << QStringList{"--graine", "5"} << "--graine règle les exercices de --generer";
    QTest::newRow("with a file") << QStringList{"--generer", "5", "cas.txt"} << "ne donnez pas de fichier";
    // The sheets' forms that do not go together.
    QTest::newRow("both forms") << QStringList{"--sujet", "--corrige"} << "--sujet et --corrige font deux feuilles";
    QTest::newRow("statements with answers")
        << QStringList{"--sujet", "--solution"} << "le sujet ne donne pas les réponses";
    QTest::newRow("form in csv") << QStringList{"--format", "csv", "--corrige"}
                                 << "--sujet et --corrige sont des feuilles LaTeX";
    QTest::newRow("figures in text") << QStringList{"--figures"} << "les figures sont des dessins LaTeX";
}

// A French message on standard error, nothing on standard output, status 2,
// for the exercises asked amiss and for the sheets' forms that do not go
// together.
void TstExercises::badRequests()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run r = run(arguments);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith(QStringLiteral("cone-droite-calc : ")) && r.err.contains(message), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(TstExercises)
#include "tst_exercises.moc"
