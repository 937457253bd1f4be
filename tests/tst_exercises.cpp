// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The exercises of cone-droite-calc --generer, as the program writes them,
// each checked on its own through the exact values and the verification:
// its kind, its level, and answers as nice as promised. Nothing of the
// generator is trusted: the test reads the file the program writes.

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
    return QString();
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

// Without --type and --niveau: about half two points and some of every other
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
    QVERIFY2(count[Meeting::TwoPoints] > 150 && count[Meeting::TwoPoints] < 250,
             qPrintable(QString::number(count[Meeting::TwoPoints])));
    for (const Kind &kind : kinds)
        QVERIFY2(count[kind.meeting] >= 15, kind.option);
}

// The same seed gives the same file, here and on every machine: these lines
// were written once and must never change. Another seed, other exercises.
void TstExercises::sameSeedSameFile()
{
    const QString expected = QStringLiteral(
        "# 6 exercices (niveau 1, puis niveau 2), écrits par : cone-droite-calc --generer 6 --graine 2026\n"
        "# sommet  centre de la base  angle total  premier point  deuxième point\n"
        "# 1. deux points d'intersection, niveau 1\n"
        "-3;-8;0  -3;-8;-9  90  -2;-7;5  -8;-4;5\n"
        "# 2. deux points d'intersection, niveau 1\n"
        "9;4;-3  9;-9;-3  90  5;-8;-5  5;8;-5\n"
        "# 3. deux points d'intersection, niveau 1\n"
        "1;-2;-1  5;-2;-1  120  -2;-5;-1  4;1;5\n"
        "# 4. deux points d'intersection, niveau 2\n"
        "7;-1;-9  4;-4;-6  60  0;-1;5  5;4;0\n"
        "# 5. deux points d'intersection, niveau 2\n"
        "-5;-1;2  -1;-5;6  120  3;2;5  5;-1;2\n"
        "# 6. deux points d'intersection, niveau 2\n"
        "-3;-1;4  -8;-6;4  90  -6;-4;1  4;-9;1\n");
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
