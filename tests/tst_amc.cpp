// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The paper QCM of --format amc and the reader of auto-multiple-choice's
// export (--corriger --amc): each question's boxes against cones recomputed
// here, the printed copies against what a pupil may see, and the export's
// malformed lines. The real AMC runs in tests/amc_pipeline.sh.

#include "calc_test_support.h"
#include "answers/surd_arithmetic.h"
#include "calc/amc_export.h"
#include "calc/amc_source.h"
#include "calc/marking_scheme.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using namespace testing;

namespace {

using Surd3 = std::array<QuadraticSurd, 3>;
using Cone = std::array<QuadraticSurd, 10>;

// ((P − apex)·u)² − c·w·|P − apex|², expanded term by term.
Cone cone(const Surd3 &apex, const Surd3 &u, const QuadraticSurd &cw)
{
    // The cone is written as a quadratic form with the symmetric matrix M = u·uᵀ − cw·I. With u =
    // (0, 0, 1) and cw = 1/2, M is diagonal with −1/2, −1/2, 1/2, which is x² + y² = z² up to a
    // factor.
    const QuadraticSurd zero = surdOf(0), two = surdOf(2);
    QuadraticSurd m[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = u[std::size_t(i)] * u[std::size_t(j)] - (i == j ? cw : zero);
    // Coefficients go in the order x², y², z², xy, xz, yz, x, y, z, constant. M is symmetric, so a
    // cross term such as xy gets both m[0][1] and m[1][0], hence the factor two.
    Cone q;
    q[0] = m[0][0];
    q[1] = m[1][1];
    q[2] = m[2][2];
    q[3] = two * m[0][1];
    q[4] = two * m[0][2];
    q[5] = two * m[1][2];
    QuadraticSurd constant = zero;
    // Moving the apex away from the origin turns P·M·P into (P − apex)·M·(P − apex). The linear
    // part is −2·M·apex and the constant is apex·M·apex, so one product `ms` per row serves both.
    // With the apex at the origin these four coefficients are zero.
    for (int i = 0; i < 3; ++i) {
        QuadraticSurd ms = zero;
        for (int j = 0; j < 3; ++j)
            ms = ms + m[i][j] * apex[std::size_t(j)];
        q[std::size_t(6 + i)] = -two * ms;
        constant = constant + ms * apex[std::size_t(i)];
    }
    q[9] = constant;
    return q;
}

Surd3 surd3(int x, int y, int z)
{
    return {surdOf(x), surdOf(y), surdOf(z)};
}

// The line holds the thirteen entries in the order S, T, angle, A, B, separated by exactly one
// space: a second space in a row would give an empty entry and shift those after it.
Entries entries(const QString &line)
{
    const QStringList f = line.split(u' ');
    return Entries::fromList(f);
}

// Gives the first box with that mistake code, or null when the question has none, which callers
// use to check that a mistake is not offered. The pointer is into `q.choices`, so the question
// must outlive it.
const AmcChoice *withCode(const AmcQuestion &q, const QString &code)
{
    for (const AmcChoice &c : q.choices)
        if (mistakeCode(c.mistake) == code)
            return &c;
    return nullptr;
}

// The printed text of a LaTeX source: its comments left out.
QString printed(const QString &source)
{
    QString out;
    for (const QString &line : source.split(u'\n')) {
        // A % starts a LaTeX comment unless a backslash precedes it, so "50\% %note" is cut before
        // "%note" only. The line break is put back, so patterns still match line by line.
        qsizetype cut = -1;
        for (qsizetype i = 0; i < line.size(); ++i)
            if (line[i] == u'%' && (i == 0 || line[i - 1] != u'\\')) {
                cut = i;
                break;
            }
        out += (cut < 0 ? line : line.left(cut)) + u'\n';
    }
    return out;
}

} // namespace

// Qt Test runs the private slots as test functions, and one with a `_data` twin runs once per row
// of it. A new column needs a QFETCH of the same name and type in the test function.
class TstAmc : public QObject
{
    Q_OBJECT

private slots:
    void equationBoxesAreTheMistakesCones_data();
    void equationBoxesAreTheMistakesCones();
    void countAndPointBoxes_data();
    void countAndPointBoxes();
    void boxesAreShuffledPerVersion();
    void printedCopiesShowNoMistake();
    void exportReaderTable_data();
    void exportReaderTable();
    void refusesWhatItCannotMark_data();
    void refusesWhatItCannotMark();

private:
    // Holds the name list and the export that the command-line tests write. The folder is deleted
    // with the test object.
    QTemporaryDir m_dir;
};

// `k` is cos²(θ/2), `cosHalf` its unsquared root and `kOfTotal` cos²θ, all exact. For 60° that is
// 3/4, √3/2 and 1/4. They are typed by hand so that the expected cones don't depend on the
// program's own trigonometry.
void TstAmc::equationBoxesAreTheMistakesCones_data()
{
    QTest::addColumn<QString>("line");
    // S, T (ST primitive, so that the worked solution's u is ST), θ, A, B.
    QTest::addColumn<Surd3>("S");
    QTest::addColumn<Surd3>("T");
    QTest::addColumn<QuadraticSurd>("k");
    QTest::addColumn<QuadraticSurd>("cosHalf");
    QTest::addColumn<QuadraticSurd>("kOfTotal");
    const QuadraticSurd half = surdOf(mpq_class(1, 2));
    QTest::newRow("90°, sommet à l'origine")
        << "0 0 0 0 0 1 90 1 0 0 1 0 1" << surd3(0, 0, 0) << surd3(0, 0, 1) << half << surdRoot(2) * half << surdOf(0);
    QTest::newRow("60°, axe oblique") << "1 2 3 2 3 5 60 0 0 0 1 1 1" << surd3(1, 2, 3) << surd3(2, 3, 5)
                                      << surdOf(mpq_class(3, 4)) << surdRoot(3) * half << surdOf(mpq_class(1, 4));
    // cos²60° and cos²120° are both 1/4, so taking the whole angle for the half angle gives the
    // right cone here. The row checks that no wrong box then carries the right equation.
    QTest::newRow("120°, axe (1 ; 1 ; 1)") << "1 0 0 2 1 1 120 0 0 0 0 1 2" << surd3(1, 0, 0) << surd3(2, 1, 1)
                                           << surdOf(mpq_class(1, 4)) << half << surdOf(mpq_class(1, 4));
}

void TstAmc::equationBoxesAreTheMistakesCones()
{
    QFETCH(QString, line);
    QFETCH(Surd3, S);
    QFETCH(Surd3, T);
    QFETCH(QuadraticSurd, k);
    QFETCH(QuadraticSurd, cosHalf);
    QFETCH(QuadraticSurd, kOfTotal);
    // The axis ST is used as it stands, without reduction to coprime components, so a new row
    // needs T − S already primitive. In the 60° row it is (1, 1, 2) and `u2` is 6.
    const Surd3 u = {T[0] - S[0], T[1] - S[1], T[2] - S[2]};
    const QuadraticSurd u2 = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
    const Surd3 minusS = {-S[0], -S[1], -S[2]};
    const QuadraticSurd one = surdOf(1);
    // The checker's mistakes in the order it names them; the QCM offers
    // five of them.
    const std::vector<std::pair<QString, Cone>> mistakes = {
        {"angle-total", cone(S, u, kOfTotal * u2)}, {"cos-non-carre", cone(S, u, cosHalf * u2)},
        {"sin-carre", cone(S, u, (one - k) * u2)},  {"tan-carre", cone(S, u, (one - k) / k * u2)},
        {"signe-sommet", cone(minusS, u, k * u2)},  {"u2-oublie", cone(S, u, k)},
        {"base-pour-sommet", cone(T, u, k * u2)},
    };
    // The expected text goes through the same LaTeX writer as the boxes, so this test compares the
    // equations and not how they are typeset.
    const QString right = u'$' + amcEquationLatex(cone(S, u, k * u2)) + u'$';
    const std::vector<AmcQuestion> questions
        = amcQuestions(entries(line), QLocale::c(), QStringLiteral("KQF"), 1, 7, MarkingScheme::twentyPoints(1, 3));
    const AmcQuestion &equation = questions[0];
    QCOMPARE(equation.name, QStringLiteral("KQF-e1-equation"));
    int rights = 0;
    std::set<QString> seen;
    // Boxes with the same text would make the right tick ambiguous, so a repeated equation fails.
    // An empty mistake code marks the right box and no other.
    for (const AmcChoice &c : equation.choices) {
        rights += c.right;
        QVERIFY2(seen.insert(c.latex).second, qPrintable(c.latex));
        if (c.right)
            QCOMPARE(c.latex, right);
        QCOMPARE(c.right, mistakeCode(c.mistake).isEmpty());
        QCOMPARE(c.judgements.size(), std::size_t(1));
        QCOMPARE(mistakeCode(c.judgements[0]), mistakeCode(c.mistake));
    }
    QCOMPARE(rights, 1);
    // An equation belongs to the first mistake that gives it, and the right one comes before them
    // all. In the 60° row sin² is 1/4, as is cos² of the whole angle, so that cone is already
    // taken by angle-total.
    std::set<QString> earlier{right};
    qsizetype offered = 1;
    for (const auto &[code, mistaken] : mistakes) {
        const QString latex = u'$' + amcEquationLatex(mistaken) + u'$';
        // These two mistakes have no box of their own, yet their equations still enter `earlier`,
        // so a later mistake giving the same equation must not be offered either.
        const bool isOffered = code != u"sin-carre" && code != u"tan-carre";
        const AmcChoice *choice = withCode(equation, code);
        if (earlier.count(latex)) {
            QVERIFY2(!choice, qPrintable(code));
        } else if (isOffered) {
            QVERIFY2(choice, qPrintable(code));
            QCOMPARE(choice->latex, latex);
            ++offered;
        }
        earlier.insert(latex);
    }
    // The loop has no check for a sin-carre or tan-carre box whose equation is new. This total,
    // which starts at one for the right box, catches it along with other extra boxes.
    QCOMPARE(qsizetype(equation.choices.size()), offered);
}

// `codes` lists one code per wrong box of the points question, repeats included. In the row
// parallel to a generator the line is (t, 0, 1 + t), and t² = (1 + t)² leaves only t = −1/2, hence
// the point (−1/2, 0, 1/2).
void TstAmc::countAndPointBoxes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QStringList>("codes");
    // x² + y² = z² and the line x = 1, y = 0: t = ±1 from A, so the points
    // of −t are the same two.
    QTest::newRow("deux points symétriques")
        << "0 0 0 0 0 1 90 1 0 0 1 0 1"
        << "$2$"
        << "$\\left(1\\,;\\,0\\,;\\,-1\\right)$ et $\\left(1\\,;\\,0\\,;\\,1\\right)$"
        << QStringList{"valeurs-de-t", "point-manquant", "compte", "compte"};
    // The line x = 1, y = 0 from A(1 ; 0 ; 1): t = 0 and −2.
    QTest::newRow("deux points, signe de la racine")
        << "0 0 0 0 0 1 90 1 0 1 1 0 2"
        << "$2$"
        << "$\\left(1\\,;\\,0\\,;\\,-1\\right)$ et $\\left(1\\,;\\,0\\,;\\,1\\right)$"
        << QStringList{"signe-racine", "valeurs-de-t", "point-manquant", "compte", "compte"};
    // x = 1, z = 1 is tangent... no: the line y = 0, z = 1 − x + 1 meets
    // x² + y² = z² once, parallel to the generator x = z.
    QTest::newRow("parallèle à une génératrice") << "0 0 0 0 0 1 90 0 0 1 1 0 2"
                                                 << "$1$"
                                                 << "$\\left(-\\frac{1}{2}\\,;\\,0\\,;\\,\\frac{1}{2}\\right)$"
                                                 << QStringList{"signe-racine", "valeurs-de-t", "compte", "compte"};
    // The line is x = 2, z = 0, and 4 + y² = 0 has no real solution.
    QTest::newRow("aucun point") << "0 0 0 0 0 1 90 2 0 0 2 1 0"
                                 << "$0$"
                                 << "Aucun point" << QStringList{"compte"};
    // The line x = z, y = 0 passes through the apex and satisfies x² + y² = z² for every t, so it
    // is a generator of the cone.
    QTest::newRow("sur le cône") << "0 0 0 0 0 1 90 0 0 0 1 0 1"
                                 << "une infinité"
                                 << "Tous les points de la droite $(AB)$" << QStringList{"compte"};
}

void TstAmc::countAndPointBoxes()
{
    QFETCH(QString, line);
    QFETCH(QString, count);
    QFETCH(QString, points);
    QFETCH(QStringList, codes);
    const std::vector<AmcQuestion> questions = amcQuestions(entries(line), QLocale::c(), QStringLiteral("KQF"), 2, 11,
                                                            MarkingScheme(std::vector<int>{8, 4, 12}));
    QCOMPARE(questions[1].name, QStringLiteral("KQF-e2-nombre"));
    // The barème's first question is the equation; its third, the
    // intersection, is shared a fifth and four fifths.
    QCOMPARE(questions[0].units, 80L);
    // The barème's 12 becomes 120 units, split into 24 for the count and 96 for the points, at the
    // same ten units per step that turn 8 into 80. The middle entry, 4, plays no part in these
    // three questions.
    QCOMPARE(questions[1].units, 24L);
    QCOMPARE(questions[2].units, 96L);
    QStringList shown;
    for (const AmcChoice &c : questions[1].choices) {
        shown << c.latex;
        QCOMPARE(c.right, c.latex == count);
        QCOMPARE(mistakeCode(c.mistake), c.right ? QString() : QStringLiteral("compte"));
    }
    // The boxes come shuffled, so they are sorted before the comparison. The same four counts are
    // expected whatever the exercise.
    shown.sort();
    QCOMPARE(shown, (QStringList{"$0$", "$1$", "$2$", "une infinité"}));
    int rights = 0;
    QStringList wrongCodes;
    std::set<QString> seen;
    for (const AmcChoice &c : questions[2].choices) {
        QVERIFY2(seen.insert(c.latex).second, qPrintable(c.latex));
        QCOMPARE(c.judgements.size(), std::size_t(2));
        // A box is ticked whole: a wrong one is wrong in both fields.
        for (const AnswerJudgement &j : c.judgements) {
            QCOMPARE(j.verdict, c.right ? Verdict::Right : Verdict::Wrong);
            QCOMPARE(mistakeCode(j), mistakeCode(c.mistake));
        }
        if (c.right) {
            ++rights;
            QCOMPARE(c.latex, points);
            QCOMPARE(c.judgements[0].verdict, Verdict::Right);
        } else {
            wrongCodes << mistakeCode(c.mistake);
        }
    }
    QCOMPARE(rights, 1);
    // Sorting both lists compares them as multisets: two "compte" boxes must be matched by two
    // "compte" entries in the row.
    wrongCodes.sort();
    codes.sort();
    QCOMPARE(wrongCodes, codes);
}

void TstAmc::boxesAreShuffledPerVersion()
{
    const Entries e = entries(QStringLiteral("1 2 3 2 3 5 60 0 0 0 1 1 1"));
    // Collects the positions the right box takes over twelve seeds of one exercise. Only the seed
    // changes, so a new position can come only from the shuffle.
    std::set<qsizetype> places;
    const MarkingScheme scheme = MarkingScheme::twentyPoints(1, 3);
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const std::vector<AmcQuestion> q = amcQuestions(e, QLocale::c(), QStringLiteral("KQF"), 1, seed, scheme);
        // Marking an export rebuilds the questions from the command's options and reads ticks as
        // letters, so a letter must lead back to the printed box: one seed has to give one order.
        for (qsizetype i = 0; i < qsizetype(q[0].choices.size()); ++i)
            if (q[0].choices[std::size_t(i)].right)
                places.insert(i);
        // The same seed, the same order.
        const std::vector<AmcQuestion> again = amcQuestions(e, QLocale::c(), QStringLiteral("KQF"), 1, seed, scheme);
        for (std::size_t i = 0; i < q[0].choices.size(); ++i)
            QCOMPARE(again[0].choices[i].latex, q[0].choices[i].latex);
    }
    QVERIFY2(places.size() >= 3, "the right box moves from version to version");
}

void TstAmc::printedCopiesShowNoMistake()
{
    const QString names = m_dir.filePath(QStringLiteral("classe.txt"));
    QFile file(names);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Alice Martin\nZoé Lefèvre\nBob\n");
    // The file is closed before the run so that the names are on disk when the program reads them.
    file.close();
    const Run r = run({"--generer", "3", "--graine", "42", "--eleves", names, "--format", "amc"});
    // The error text is compared before the status, so a failed run shows its message and not just
    // a number.
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out.count(QStringLiteral("\\exemplaire{1}{")), 3);
    // Three copies of three exercises, with three questions each (equation, count, points), make
    // 27.
    QCOMPARE(r.out.count(QStringLiteral("\\begin{question}{")), 3 * 9);
    QVERIFY(r.out.contains(QStringLiteral("\\usepackage[francais,bloc]{automultiplechoice}")));
    QVERIFY(r.out.contains(QStringLiteral("\\scoring{e=0,v=0,m=0,b=")));
    // The mistake codes stand behind a % on the box lines, so the searches for forbidden words
    // must run on the text without comments. The raw source would fail them.
    const QString shown = printed(r.out);
    // Each pupil's name and code on their copy, in the versions' order.
    const QRegularExpression head(QStringLiteral(R"(Nom :\} (.*)\\hfill\\textbf\{Sujet (WCW-\{\}\d+)\})"));
    QStringList heads;
    for (auto m = head.globalMatch(shown); m.hasNext();) {
        const QRegularExpressionMatch one = m.next();
        heads << one.captured(1) + u'/' + one.captured(2);
    }
    QCOMPARE(heads, (QStringList{"Alice Martin/WCW-{}01", "Zoé Lefèvre/WCW-{}02", "Bob/WCW-{}03"}));
    // Nothing printed says which box is which mistake, nor gives the seed.
    for (const char *word : {"angle-total", "cos-non-carre", "signe-sommet", "u2-oublie", "base-pour-sommet",
                             "signe-racine", "valeurs-de-t", "point-manquant", "compte", "juste", "graine"})
        QVERIFY2(!shown.contains(QLatin1String(word)), word);
    // Each box's code is in the teacher's source, after it.
    QCOMPARE(r.out.count(QRegularExpression(QStringLiteral("^\\\\(bonne|mauvaise)\\{.*\\}%\\S+$"),
                                            QRegularExpression::MultilineOption)),
             r.out.count(
                 QRegularExpression(QStringLiteral("^\\\\(bonne|mauvaise)\\{"), QRegularExpression::MultilineOption)));
}

// The status separates two kinds of trouble. A bad copy line gives 1 and the reader goes on to the
// next line, while a header that can't be used gives 2 and no copy is marked.
void TstAmc::exportReaderTable_data()
{
    QTest::addColumn<QByteArray>("export_");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Whether the good copy 2 after the bad line is still marked.
    QTest::addColumn<bool>("goesOn");
    // The class of --generer 1 --graine 5 --versions 3, whose codes start
    // with HHX.
    const QByteArray header = "\"Exam\",\"A:\",\"Name\",\"Mark\",\"HHX-e1-equation\",\"TICKED:HHX-e1-equation\","
                              "\"HHX-e1-nombre\",\"TICKED:HHX-e1-nombre\",\"HHX-e1-points\",\"TICKED:HHX-e1-points\"\n";
    // Copy 2 with its three TICKED fields empty, so it is marked as blank. Placed after the faulty
    // line, it shows whether reading went on.
    const QByteArray good = "\"2\",\"\",\"?\",\"0\",\"0\",\"\",\"0\",\"\",\"0\",\"\"\n";
    QTest::newRow("bien formé") << header + good << 0 << QString() << true;
    QTest::newRow("copie inconnue") << header + "\"9\",\"\",\"?\",\"0\",\"0\",\"A\",\"0\",\"\",\"0\",\"\"\n" + good << 1
                                    << "ligne 2 : copie « 9 » inconnue : le QCM de ces options a les copies 1 à 3."
                                    << true;
    // The number is too large for 64 bits, so it must be refused as unknown and not wrap round to
    // a valid copy. The message shows it shortened.
    QTest::newRow("nombre immense")
        << header + "\"99999999999999999999999\",\"\",\"?\",\"0\",\"0\",\"A\",\"0\",\"\",\"0\",\"\"\n" + good << 1
        << "ligne 2 : copie « 99999999999999999999… » inconnue : le QCM de ces options a les copies 1 à 3." << true;
    // The length 39 covers the whole literal up to its line break and must follow a change to it.
    // Bytes that aren't UTF-8 are expected as U+FFFD and the control character as a question mark.
    QTest::newRow("octets quelconques") << header
            + QByteArray("\"\xff\x01\xfe\",\"\",\"?\",\"0\",\"0\",\"A\",\"0\",\"\",\"0\",\"\"\n", 39)
            + good << 1 << "ligne 2 : copie « \uFFFD?\uFFFD » inconnue : le QCM de ces options a les copies 1 à 3."
                                        << true;
    // The expected text stops before the last letter allowed, which depends on how many boxes the
    // question has. Messages are compared by their beginning.
    QTest::newRow("lettre hors des cases")
        << header + "\"1\",\"\",\"?\",\"0\",\"0\",\"Z\",\"0\",\"\",\"0\",\"\"\n" + good << 1
        << "ligne 2 : exercice 1, cases cochées « Z » : des lettres de A à" << true;
    QTest::newRow("champs manquants") << header + "\"1\",\"\",\"?\"\n" + good << 1
                                      << "ligne 2 : 3 champs, l'en-tête en a 10." << true;
    // The open quote must not swallow the line break, or the good copy below would be lost with
    // this one.
    QTest::newRow("guillemet ouvert") << header + "\"1,2,3\n" + good << 1
                                      << "ligne 2 : un guillemet ne se ferme pas sur la ligne." << true;
    QTest::newRow("colonne manquante")
        << QByteArray("\"Exam\",\"A:\",\"Name\",\"Mark\",\"TICKED:HHX-e1-equation\",\"TICKED:HHX-e1-nombre\"\n") + good
        << 2 << "ligne 1 : l'export n'a pas la colonne « TICKED:HHX-e1-points » : exportez" << false;
    // `replace` changes the array in place, so it works on a copy of the shared header.
    QTest::newRow("export d'une autre classe")
        << QByteArray(header).replace("HHX", "KQF") + good << 2
        << "ligne 1 : l'export n'a pas les colonnes « TICKED:HHX-e1-equation », « TICKED:HHX-e1-nombre », "
           "« TICKED:HHX-e1-points » : exportez"
        << false;
    QTest::newRow("export sans cases cochées")
        << QByteArray("\"Exam\",\"A:\",\"Name\",\"Mark\",\"HHX-e1-equation\",\"HHX-e1-nombre\",\"HHX-e1-points\"\n")
            + good
        << 2
        << "ligne 1 : l'export n'a pas les colonnes « TICKED:HHX-e1-equation », « TICKED:HHX-e1-nombre », "
           "« TICKED:HHX-e1-points » : exportez"
        << false;
    QTest::newRow("vide") << QByteArray() << 2 << "cone-droite-calc : l'export est vide : il n'a pas d'en-tête."
                          << false;
}

void TstAmc::exportReaderTable()
{
    QFETCH(QByteArray, export_);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(bool, goesOn);
    const QString path = m_dir.filePath(QStringLiteral("export.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(export_);
    file.close();
    // The options rebuild the class the export belongs to: seed 5 with three versions gives the
    // HHX codes of the header. Changing one of them means changing the rows too.
    const Run r = run({"--generer", "1", "--graine", "5", "--versions", "3", "--corriger", "--amc", path});
    QCOMPARE(r.status, status);
    if (message.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
    // A refused line or header is reported in exactly one line, even when three columns are
    // missing.
    QCOMPARE(r.err.count(u'\n'), message.isEmpty() ? 0 : 1);
    QCOMPARE(r.out.contains(QStringLiteral("Copie 2 (")), goesOn);
    // The blank copy must show the equation as empty with a mark of 0, followed directly by the
    // empty count. `[^\n]*` keeps the match for the mark on the equation's own line.
    if (goesOn)
        QVERIFY2(
            r.out.contains(QRegularExpression(QStringLiteral("  équation : vide — réponse : [^\n]*= 0\n  nombre de "
                                                             "points : vide — réponse : "))),
            qPrintable(r.out));
}

// The rows expect a refusal of the options themselves. No e.csv is written for them.
void TstAmc::refusesWhatItCannotMark_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("amc sans classe") << QStringList{"--generer", "2", "--graine", "1", "--format", "amc"};
    QTest::newRow("amc guidé") << QStringList{"--generer", "2",       "--graine", "1",  "--versions",
                                              "2",         "--guide", "--format", "amc"};
    QTest::newRow("export sans graine") << QStringList{"--generer", "2", "--versions", "2", "--amc", "e.csv"};
    QTest::newRow("export sans versions") << QStringList{"--generer", "2", "--graine", "1", "--amc", "e.csv"};
}

void TstAmc::refusesWhatItCannotMark()
{
    QFETCH(QStringList, arguments);
    const Run r = run(arguments);
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(QStringLiteral("amc")), qPrintable(r.err));
    // Nothing may reach standard output, so a refused command can't leave the start of a source or
    // of a marking in a redirected file.
    QCOMPARE(r.out, QString());
}

// The tests need no window, so this main makes a QCoreApplication and runs without a display. The
// moc file is included below because the Q_OBJECT class is declared in this source and not in a
// header.
QTEST_GUILESS_MAIN(TstAmc)
#include "tst_amc.moc"
