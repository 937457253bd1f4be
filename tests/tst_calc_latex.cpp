// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// cone-droite-calc's LaTeX sheets through the real pdflatex: they compile,
// and the PDF's text shows each case's statement and, by the sheet's form, its
// answers: the exact equation, axis and points as the exact values give them
// (their plain text, which the sheet sets as a textbook does), or the
// verification's points to 15 digits where there are no exact ones.

#include "calc_test_support.h"
#include "calc/case_reader.h"
#include "calc/case_writer.h"
#include "calc/class_versions.h"
#include "calc/latex_math.h"
#include "exact/exact.h"
#include "exact/exact_decimal.h"
#include "exact/exact_format.h"
#include "solution/solution.h"
#include "verification/verification.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

class TstCalcLatex : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sheetCompiles_data();
    void sheetCompiles();
    void twentyExercisesWithFiguresAndTheirAnswerKey();
    void everyPrintableCharacterComesThrough();
    void correctionOfEveryConclusion();
    void answerKeyStaysInItsMargins_data();
    void answerKeyStaysInItsMargins();
    void readmeShowsTheExample();
    void approximationsRoundAsTheTrueValue_data();
    void approximationsRoundAsTheTrueValue();
    void sheetNumbers_data();
    void sheetNumbers();
    void keyRowsAreTheirExercises();
    void guidedQuestionsAndTheirAnswers();
    void schoolConventions_data();
    void schoolConventions();
    void keyToMarkWith();
    void classSheets_data();
    void classSheets();
    void qrCodeGivesTheVersionsCodeAlone();
    void classSheetsOnPaper_data();
    void classSheetsOnPaper();
    void keyAndSolutionRoundAlike_data();
    void keyAndSolutionRoundAlike();
    void fileNamesStayInTheirComments_data();
    void fileNamesStayInTheirComments();

private:
    // The PDF's text, as pdftotext gives it.
    QString compileAndRead(const QString &name, const QByteArray &latex);

    QTemporaryDir m_dir;
    QString m_pdflatex, m_pdftotext;
};

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A text as it can be compared with pdftotext's: without blanks, which it
// places as the layout does; without brackets and fraction bars, which
// mathematics sets as glyphs of its own or rules (pdftotext gives "!" for
// some tall brackets); without what the bitmap fonts of a bare TeX
// installation give no text for: guillemets, and the letters TeX sets as one
// ligature glyph (fi, ffi ...), which come out as control characters. A
// superscript two is the 2 TeX sets raised, and a degree in mathematics its
// small circle.
QString squeezed(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.isSpace() || c.unicode() < 0x20 || c == u'«' || c == u'»' || c == u'(' || c == u')' || c == u'!'
            || c == u'/')
            continue;
        out += c == u'²' ? QChar(u'2') : c;
    }
    for (const char *ligature : {"ffi", "ffl", "ff", "fi", "fl"})
        out.remove(QLatin1String(ligature));
    return out;
}

QString entriesPoint(const char *name, const Exact3 &p, const QLocale &locale)
{
    return squeezed(
        QStringLiteral("%1(%2 ; %3 ; %4)")
            .arg(QLatin1String(name), decimalText(p[0], locale), decimalText(p[1], locale), decimalText(p[2], locale)));
}

// What the statement of a case shows: the half angle at the apex, and the
// total angle typed beside it.
QStringList statementTexts(const Entries &typed, const QLocale &locale)
{
    const ExactEntries e = readExactEntries(typed, locale);
    return {entriesPoint("S", e.S, locale),
            entriesPoint("T", e.T, locale),
            squeezed(QStringLiteral("α = %1").arg(decimalText(mpq_class(reducedAngle(e.angle) / 2), locale))),
            squeezed(QStringLiteral("angle total %1").arg(decimalText(e.angle, locale))),
            entriesPoint("A", e.A, locale),
            entriesPoint("B", e.B, locale)};
}

// The exact values' text of an equation or an axis, in the sheet's lower
// case coordinates.
QString inLowerCase(const QString &text)
{
    return QString(text).replace(u'X', u'x').replace(u'Y', u'y').replace(u'Z', u'z');
}

// A coordinate known to 15 digits as the sheet rounds it to three places:
// trailing zeros left out, with the true minus sign.
QString toThreePlaces(const QString &text, const QLocale &locale)
{
    QString rounded = QString::number(locale.toDouble(text), 'f', 3);
    while (rounded.endsWith(u'0'))
        rounded.chop(1);
    if (rounded.endsWith(u'.'))
        rounded.chop(1);
    if (rounded == u"-0")
        rounded = QStringLiteral("0");
    return rounded.replace(u'.', locale.decimalPoint()).replace(u'-', u'\u2212');
}

// The rows of the axis's parametric representation as the sheet writes
// them: from the apex, along the smallest whole vector of ST's direction and
// sense, of parameter k.
QStringList axisRows(const Entries &typed, const QLocale &locale)
{
    const ExactEntries e = readExactEntries(typed, locale);
    const Exact3 d = e.T - e.S;
    mpz_class denominators = 1, divisor = 0;
    for (const mpq_class &x : d)
        mpz_lcm(denominators.get_mpz_t(), denominators.get_mpz_t(), x.get_den_mpz_t());
    std::array<mpz_class, 3> whole;
    for (std::size_t i = 0; i < 3; ++i) {
        whole[i] = d[i].get_num() * (denominators / d[i].get_den());
        mpz_gcd(divisor.get_mpz_t(), divisor.get_mpz_t(), whole[i].get_mpz_t());
    }
    QStringList rows;
    for (std::size_t i = 0; i < 3; ++i) {
        const mpz_class step = whole[i] / divisor;
        QString row = QString(QChar(u'x' + int(i))) + u'=';
        if (sgn(e.S[i]) != 0 || step == 0)
            row += decimalText(e.S[i], locale);
        if (step != 0) {
            if (sgn(e.S[i]) != 0 || step < 0)
                row += step < 0 ? QStringLiteral("−") : QStringLiteral("+");
            if (abs(step) != 1)
                row += QString::fromStdString(mpz_class(abs(step)).get_str());
            row += u'k';
        }
        rows << squeezed(row);
    }
    return rows;
}

// What the answers of a case show, in their order: the exact equation and
// axis, and the points, exact or the verification's.
QStringList answerTexts(const Entries &typed, const QLocale &locale)
{
    const ExactValues exact = exactValues(typed, locale);
    QLocale::setDefault(locale);
    CalcState state;
    ComputeConeEquation(typed, state);
    const Verification verification = verify(typed, state, locale);
    QLocale::setDefault(QLocale::c());
    QStringList shown;
    if (verification.degenerate != Degenerate::ApexIsBaseCentre) {
        shown << squeezed(
            inLowerCase(exact.rationalAngle ? exact.equation : QString(exact.equation).replace(u'°', u'\u25E6')))
              << axisRows(typed, locale);
    }
    shown << squeezed(verification.meetingSentence);
    if (exact.points) {
        for (const QString &point : *exact.points)
            shown << squeezed(point);
    } else {
        // Named as the worked solution names them, rounded to three places.
        for (std::size_t i = 0; i < verification.points.size(); ++i) {
            const TruePoint &p = verification.points[i];
            shown << squeezed(QStringLiteral("I%1 ≈ %2;%3;%4")
                                  .arg(i + 1)
                                  .arg(toThreePlaces(p.texts[0], locale), toThreePlaces(p.texts[1], locale),
                                       toThreePlaces(p.texts[2], locale)));
        }
    }
    return shown;
}

// Each text found in `pdf` after the one before, from `from`; the place after
// the last, or -1 with `missing` set.
qsizetype findInOrder(const QString &pdf, const QStringList &texts, qsizetype from, QString &missing)
{
    for (const QString &text : texts) {
        const qsizetype at = pdf.indexOf(text, from);
        if (at < 0) {
            missing = text;
            return -1;
        }
        from = at + text.size();
    }
    return from;
}

const QByteArray fiveMoreCases = "0;0;0 0;0;1 0 -1;0;0 1;0;1\n"
                                 "0;0;0 0;0;1 90 -3;1;2 3;1;2\n"
                                 "0;0;0 0;0;1 90 0;0;0 1;0;0\n"
                                 "0;0;0 0,9999999999999982;0;1 90 2;2;0 2;2;1\n"
                                 "1,5E0;+2;-3e-1 2;4;5 5E1 1;0;0 1;0;1\n";

} // namespace

void TstCalcLatex::initTestCase()
{
    m_pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    m_pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!m_pdflatex.isEmpty() && !m_pdftotext.isEmpty(),
             "pdflatex or pdftotext is missing: bash tools/deps.sh test installs them");
    QVERIFY(m_dir.isValid());
}

QString TstCalcLatex::compileAndRead(const QString &name, const QByteArray &latex)
{
    QFile tex(m_dir.filePath(name + ".tex"));
    if (!tex.open(QIODevice::WriteOnly) || tex.write(latex) != latex.size())
        return QString();
    tex.close();
    QProcess pdflatex;
    pdflatex.setWorkingDirectory(m_dir.path());
    pdflatex.start(m_pdflatex, {"-interaction=nonstopmode", "-halt-on-error", "-no-shell-escape", name + ".tex"});
    if (!pdflatex.waitForFinished(300000) || pdflatex.exitCode() != 0) {
        qWarning().noquote() << readFile(m_dir.filePath(name + ".log")).right(3000);
        return QString();
    }
    // -raw: in the order the page was written, not as its columns fall.
    const Run text = run({"-raw", "-enc", "UTF-8", m_dir.filePath(name + ".pdf"), "-"}, {},
                         QProcessEnvironment::systemEnvironment(), m_pdftotext);
    return text.status == 0 ? text.out : QString();
}

void TstCalcLatex::sheetCompiles_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("cases");
    QTest::addColumn<QStringList>("options");
    const QByteArray example = readFile(QStringLiteral(CALC_EXAMPLE));
    QVERIFY(!example.isEmpty());
    QTest::newRow("readme example") << "fr_FR" << example << QStringList{"--format", "latex"};
    QTest::newRow("ten cases, verification")
        << "fr_FR" << example + fiveMoreCases << QStringList{"--format", "latex", "--verifier"};
    QTest::newRow("ten cases, statements") << "fr_FR" << example + fiveMoreCases << QStringList{"--sujet"};
    QTest::newRow("ten cases, answer key") << "fr_FR" << example + fiveMoreCases << QStringList{"--corrige"};
    QTest::newRow("english") << "en_US"
                             << QByteArray("1.25 -2.5 0.75 1.25 -2.5 4.75 37.5 1.5 -1.5 2.0 1.5 1.5 2.0\n"
                                           "1 2 3 2 4 5 50 1 0 0 1 0 1\n"
                                           "0 0 0 0 0 1 60 2 0 0 0 2 1\n")
                             << QStringList{"--corrige", "--figures"};
    // Swedish writes its minus sign as U+2212, which LaTeX's input encoding
    // does not know by itself.
    QTest::newRow("swedish minus") << "sv_SE"
                                   << QByteArray("1,25 \xE2\x88\x92"
                                                 "2,5 0,75 1,25 \xE2\x88\x92"
                                                 "2,5 4,75 37,5 "
                                                 "1,5 \xE2\x88\x92"
                                                 "1,5 2,0 1,5 1,5 2,0\n")
                                   << QStringList{"--format", "latex", "--figures"};
}

// Each case's statement, and its answers where the form has them: below each
// statement, or all in the « Corrigé » after the last statement, numbered as
// the statements.
void TstCalcLatex::sheetCompiles()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, cases);
    QFETCH(QStringList, options);
    const Run sheet = run(QStringList{"--locale", locale} + options, cases);
    QCOMPARE(sheet.err, QString());
    QCOMPARE(sheet.status, 0);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',');
    const QString pdf = squeezed(compileAndRead(name, sheet.out.toUtf8()));
    QVERIFY2(!pdf.isEmpty(), "pdflatex failed");

    const bool statementsOnly = options.contains(QStringLiteral("--sujet"));
    const bool answerKey = options.contains(QStringLiteral("--corrige"));
    const qsizetype keyStart = pdf.indexOf(QStringLiteral("Corrigé"));
    QCOMPARE(keyStart >= 0, answerKey);
    if (statementsOnly)
        QVERIFY2(!pdf.contains(QStringLiteral("Surfaceconique")), qPrintable(pdf));

    int number = 0;
    qsizetype at = 0, keyAt = keyStart;
    for (const QByteArray &line : cases.split('\n')) {
        const CaseLine read = readCaseLine(QString::fromUtf8(line));
        if (read.kind != CaseLine::Kind::Case)
            continue;
        QString missing;
        const QString heading = QStringLiteral("Exercice%1").arg(++number);
        at = findInOrder(pdf, QStringList{heading} + statementTexts(read.typed, QLocale(locale)), at, missing);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("« %1 » not in its place in the PDF:\n%2").arg(missing, pdf)));
        if (statementsOnly)
            continue;
        const QStringList answers = answerTexts(read.typed, QLocale(locale));
        if (answerKey)
            keyAt = findInOrder(pdf, QStringList{heading} + answers, keyAt, missing);
        else
            at = findInOrder(pdf, answers, at, missing);
        QVERIFY2((answerKey ? keyAt : at) >= 0,
                 qPrintable(QStringLiteral("« %1 » not in its place in the PDF:\n%2").arg(missing, pdf)));
    }
    QVERIFY(number > 0);
    // The statements all come before the answer key.
    if (answerKey)
        QVERIFY(at <= keyStart);
}

// The README's class of sheet: twenty exercises made by the program, with their
// figures, and the answer key after them; the key's points read back from the
// PDF are the exact values' for each exercise's line.
void TstCalcLatex::twentyExercisesWithFiguresAndTheirAnswerKey()
{
    const QStringList making = {"--locale", "fr_FR", "--generer", "20", "--graine", "11"};
    const Run cases = run(making);
    QCOMPARE(cases.status, 0);
    const Run sheet = run(making + QStringList{"--corrige", "--figures"});
    QCOMPARE(sheet.err, QString());
    QCOMPARE(sheet.status, 0);
    QCOMPARE(sheet.out.count(QStringLiteral("\\begin{tikzpicture}")), 40);
    const QString pdf = squeezed(compileAndRead(QStringLiteral("twenty"), sheet.out.toUtf8()));
    QVERIFY2(!pdf.isEmpty(), "pdflatex failed");

    qsizetype at = 0, keyAt = pdf.indexOf(QStringLiteral("Corrigé"));
    QVERIFY(keyAt > 0);
    int number = 0;
    for (const QString &line : cases.out.split(u'\n')) {
        const CaseLine read = readCaseLine(line);
        if (read.kind != CaseLine::Kind::Case)
            continue;
        const QString heading = QStringLiteral("Exercice%1").arg(++number);
        QString missing;
        // The statement's figure names S, T, A and B; the key's the points too.
        at = findInOrder(pdf, QStringList{heading} + statementTexts(read.typed, QLocale(QStringLiteral("fr_FR"))), at,
                         missing);
        QVERIFY2(at >= 0 && at < pdf.indexOf(QStringLiteral("Corrigé")), qPrintable(missing));
        const ExactValues exact = exactValues(read.typed, QLocale(QStringLiteral("fr_FR")));
        QVERIFY(exact.points.has_value());
        QStringList points;
        for (const QString &point : *exact.points)
            points << squeezed(point);
        keyAt = findInOrder(pdf, QStringList{heading, squeezed(inLowerCase(exact.equation))} + points, keyAt, missing);
        QVERIFY2(keyAt >= 0, qPrintable(QStringLiteral("« %1 » not in the answer key:\n%2").arg(missing, pdf)));
    }
    QCOMPARE(number, 20);
}

// One case of each conclusion with --solution: each exercise gets its
// « Corrigé », which compiles, ends on the verification's sentence, and
// shows the points with the coordinates the solution gives them.
void TstCalcLatex::correctionOfEveryConclusion()
{
    const QByteArray cases = "0;0;0 0;0;1 90 1;0;0 1;0;1\n" // two points
                             "0;0;0 0;0;1 90 1;-1;1 1;1;1\n" // tangent
                             "0;0;0 0;0;1 90 -1;0;-2 1;0;2\n" // the apex
                             "0;0;0 0;0;1 90 1;0;0 2;0;1\n" // parallel to a generator
                             "0;0;0 0;0;1 90 1;0;0 1;1;1\n" // parallel, no point
                             "0;0;0 0;0;1 90 0;0;0 1;0;1\n" // on the cone
                             "0;0;0 0;0;1 90 3;0;0 3;2;1\n" // no point
                             "1;2;3 2;4;5 50 1;0;0 1;0;1\n" // decimals
                             "1;1;1 1;1;1 90 1;0;0 1;0;1\n" // no axis
                             "0;0;0 0;0;1 90 1;0;2 1;0;2\n" // no line
                             "0;0;0 0;0;1 0 -1;0;0 1;0;1\n" // zero angle
                             "0;0;0 0;0;1 180 1;0;-1 1;0;1\n" // flat angle
                             "0;0;0 0;0;1 -90 1;-1;2 1;1;2\n"; // brought back, with √3
    const QLocale french(QLocale::French, QLocale::France);
    const Run sheet = run({"--locale", "fr_FR", "--format", "latex", "--solution"}, cases);
    QCOMPARE(sheet.err, QString());
    QCOMPARE(sheet.status, 0);
    const QString pdf = squeezed(compileAndRead(QStringLiteral("corrections"), sheet.out.toUtf8()));
    QVERIFY2(!pdf.isEmpty(), "pdflatex failed");
    QCOMPARE(pdf.count(QStringLiteral("Corrigé")), 13);

    for (const QByteArray &line : cases.split('\n')) {
        const CaseLine read = readCaseLine(QString::fromUtf8(line));
        if (read.kind != CaseLine::Kind::Case)
            continue;
        QLocale::setDefault(french);
        CalcState state;
        ComputeConeEquation(read.typed, state);
        const Verification verification = verify(read.typed, state, french);
        const Solution::WorkedSolution solution = Solution::workedSolution(read.typed, french);
        QLocale::setDefault(QLocale::c());
        QVERIFY2(pdf.contains(squeezed(verification.meetingSentence)), qPrintable(verification.meetingSentence));
        // A point of whole numbers or decimals reads back as it is written;
        // fractions and roots are set on two levels.
        // Approximations are rounded to three places on paper.
        for (const Solution::FinalPoint &point : solution.points) {
            const Solution::Triple &at = point.decimals ? *point.decimals : point.at;
            QStringList coordinates;
            for (const Solution::Number &x : at) {
                const QString text = Solution::numberText(x, french);
                coordinates << (x.isApproximate() ? toThreePlaces(QString(text).replace(u'\u2212', u'-'), french)
                                                  : text);
            }
            const QString written = u'(' + coordinates.join(u';') + u')';
            if (!written.contains(u'/'))
                QVERIFY2(pdf.contains(squeezed(written)), qPrintable(written + u'\n' + pdf));
        }
    }
}

// Entries are copied into the sheet as typed: whatever they hold, LaTeX's
// special characters included, comes out as it went in.
void TstCalcLatex::everyPrintableCharacterComesThrough()
{
    QString ascii, words;
    for (char16_t c = 0x21; c < 0x7f; ++c) {
        ascii += QChar(c);
        // Words short enough for the line to break between them.
        if (ascii.size() % 16 == 0 || c == 0x7e)
            words += QStringLiteral("\\mbox{%1} ")
                         .arg(latexText(ascii.right(ascii.size() % 16 == 0 ? 16 : ascii.size() % 16)));
    }
    const QString latex
        = QStringLiteral("\\documentclass{article}\n\\usepackage[utf8]{inputenc}\n"
                         "\\usepackage[T1]{fontenc}\n\\begin{document}\n"
                         "[%1] [%2] [%3]\n\\end{document}\n")
              .arg(words.trimmed(), latexText(QStringLiteral("-- --- ,, !` ?` << >>")),
                   latexText(QStringLiteral("2\u221a3 \u22121 é à ç \u0663 \u03c0 1,5\u00d710^\u221213")));
    QString pdf;
    for (const QChar c : compileAndRead(QStringLiteral("characters"), latex.toUtf8()))
        if (!c.isSpace() && c.unicode() >= 0x20)
            pdf += c;
    QVERIFY2(!pdf.isEmpty(), "pdflatex failed");
    QVERIFY2(pdf.contains(u'[' + ascii + u']'), qPrintable(pdf));
    QVERIFY2(pdf.contains(QStringLiteral("[-----,,!`?`<<>>]")), qPrintable(pdf));
    QVERIFY2(pdf.contains(QStringLiteral("[2\u221a3\u22121éàç[U+0663]\u03c01,5\u00d710^\u221213]")), qPrintable(pdf));
}

void TstCalcLatex::answerKeyStaysInItsMargins_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("cases");
    const QStringList generated = {"--locale", "fr_FR", "--corrige", "--generer"};
    // The README's sheet and its figures, both levels.
    QTest::newRow("generated, seed 7") << generated + QStringList{"20", "--graine", "7", "--figures"} << QByteArray();
    QTest::newRow("generated, level 2") << generated + QStringList{"40", "--graine", "5", "--niveau", "2"}
                                        << QByteArray();
    // Decimals of a few places at any angle: long 15-digit coefficients.
    const QByteArray decimals = "-3;-8;5 -3,23;-8;5 84,2 -5;-2,22;2 -8;-8;-3,11\n"
                                "7;-4;-3 -5,7;6;14 141,1 -11;11,47;-14 1;-17;9,21\n"
                                "-1;6;-2 4,48;-3;14 33,6 18;-16,02;-4 -13;8;12,91\n"
                                "1,25;-2,5;0,75 1,25;-2,5;4,75 37,5 1,5;-1,5;2,0 1,5;1,5;2,0\n"
                                "0;0;0 0;0;1 90 1;-1;2 1;1;2\n";
    QTest::newRow("decimals, french") << QStringList{"--locale", "fr_FR", "--format", "latex", "--solution"}
                                      << decimals;
    QTest::newRow("decimals, english") << QStringList{"--locale", "en_US", "--corrige"}
                                       << QByteArray(decimals).replace(',', '.');
}

// Every row of the worked solutions fits the page: a long row goes on below
// where a textbook would break it, and nothing runs into the margin, where
// the printed sheet loses digits.
void TstCalcLatex::answerKeyStaysInItsMargins()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, cases);
    const Run sheet = run(options, cases);
    QCOMPARE(sheet.err, QString());
    QCOMPARE(sheet.status, 0);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',');
    QVERIFY2(!compileAndRead(name, sheet.out.toUtf8()).isEmpty(), "pdflatex failed");
    const QString log = QString::fromLatin1(readFile(m_dir.filePath(name + ".log")));
    QVERIFY(!log.isEmpty());
    static const QRegularExpression overfull(QStringLiteral("Overfull \\\\hbox \\(([0-9.]+)pt too wide\\)[^\\n]*"));
    QStringList wide;
    for (auto match = overfull.globalMatch(log); match.hasNext();)
        wide << match.next().captured(0);
    QVERIFY2(wide.isEmpty(), qPrintable(wide.join(u'\n')));

    // The README's picture: the line of its first exercise, each coordinate
    // on its own row, not broken inside the last one.
    if (QTest::currentDataTag() == QByteArrayLiteral("generated, seed 7")) {
        const qsizetype step = sheet.out.indexOf(QStringLiteral("\\paragraph{4.~Droite.}"));
        QVERIFY(step > 0);
        const QString row = sheet.out.mid(step, sheet.out.indexOf(QStringLiteral("\\end{align*}"), step) - step);
        static const QRegularExpression lastRow(QStringLiteral("\\\\\\\\z = [^\\\\]+\\\\\\\\"));
        QVERIFY2(row.contains(lastRow), qPrintable(row));
    }
}

// The README shows the example sheet that the test compiles, line for line.
void TstCalcLatex::readmeShowsTheExample()
{
    const QString readme = QString::fromUtf8(readFile(QStringLiteral(README)));
    for (const QByteArray &line : readFile(QStringLiteral(CALC_EXAMPLE)).split('\n')) {
        if (!line.isEmpty())
            QVERIFY2(readme.contains(QString::fromUtf8(line) + u'\n'), line.constData());
    }
}

void TstCalcLatex::approximationsRoundAsTheTrueValue_data()
{
    QTest::addColumn<QString>("text"); // 15 digits, correctly rounded, as the verification writes them
    QTest::addColumn<QLocale>("written"); // their locale
    QTest::addColumn<QLocale>("sheet"); // the sheet's
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<bool>("rounded");
    const QLocale fr(QLocale::French, QLocale::France), en(QLocale::English, QLocale::UnitedStates), c = QLocale::c();
    QTest::newRow("three places") << "8,47213595499958" << fr << fr << 3 << "8{,}472" << true;
    QTest::newRow("two places") << "8,47213595499958" << fr << fr << 2 << "8{,}47" << true;
    QTest::newRow("none") << "8,47213595499958" << fr << fr << 0 << "8" << true;
    QTest::newRow("up") << "-0,607389275716916" << fr << fr << 3 << "-0{,}607" << true;
    QTest::newRow("carried into the units") << "1,99961" << fr << fr << 3 << "2" << true;
    QTest::newRow("trailing zeros left out") << "0,5" << fr << fr << 3 << "0{,}5" << true;
    // A value that rounds to 0 keeps its first digits, as the worked
    // solution writes it; half the last place or more is one unit of it.
    QTest::newRow("small, its first digits") << "-1,5E-30" << fr << fr << 3 << "-1{,}5\\cdot 10^{-30}" << true;
    QTest::newRow("small, three digits") << "7,6234E-05" << fr << fr << 3 << "7{,}62\\cdot 10^{-5}" << true;
    QTest::newRow("to the unit, under 1") << "-0,607389275716916" << fr << fr << 0 << "-1" << true;
    QTest::newRow("to a tenth, under a tenth") << "0,0812" << fr << fr << 1 << "0{,}1" << true;
    QTest::newRow("to a tenth, under a twentieth") << "0,0412" << fr << fr << 1 << "0{,}04" << true;
    QTest::newRow("to a tenth, a twentieth") << "0,05" << fr << fr << 1 << "0{,}05" << false;
    QTest::newRow("a five far below the places") << "5E-20" << fr << fr << 3 << "5\\cdot 10^{-20}" << true;
    QTest::newRow("a five just below the places") << "-0,00005" << fr << fr << 3 << "-5\\cdot 10^{-5}" << true;
    QTest::newRow("exact zero") << "0" << fr << fr << 15 << "0" << true;
    QTest::newRow("written with a point, set with a comma") << "1.89116485794147" << c << fr << 3 << "1{,}891" << true;
    QTest::newRow("set with a point") << "1,89116485794147" << fr << en << 3 << "1.891" << true;
    // Just under and just over the half of the last place kept: the 15
    // digits decide.
    QTest::newRow("below the half") << "8,47249999999999" << fr << fr << 3 << "8{,}472" << true;
    QTest::newRow("above the half") << "8,47250000000001" << fr << fr << 3 << "8{,}473" << true;
    // On the half itself the true value may be on either side: rounding
    // the 15 digits again could be wrong, and they stay.
    QTest::newRow("the half") << "8,4725" << fr << fr << 3 << "8{,}4725" << false;
    QTest::newRow("the half, negative") << "-2,5" << fr << fr << 0 << "-2{,}5" << false;
    // Places the 15 digits do not reach.
    QTest::newRow("fifteen places near 1") << "1,89116485794147" << fr << fr << 15 << "1{,}89116485794147" << false;
    // Places that end on the 15th digit: the 15 digits are the rounding.
    QTest::newRow("large") << "123456789012,345" << fr << fr << 3 << "123456789012{,}345" << true;
    QTest::newRow("fourteen places near 1") << "1,89116485794147" << fr << fr << 14 << "1{,}89116485794147" << true;
    QTest::newRow("thirteen places near 1") << "1,89116485794147" << fr << fr << 13 << "1{,}8911648579415" << true;
}

// A coordinate of an answer is written as the true value rounds: from the 15
// certain digits where they decide it, or as those digits.
void TstCalcLatex::approximationsRoundAsTheTrueValue()
{
    QFETCH(QString, text);
    QFETCH(QLocale, written);
    QFETCH(QLocale, sheet);
    QFETCH(int, places);
    QFETCH(QString, latex);
    QFETCH(bool, rounded);
    const LatexMath::Approximation a = LatexMath::approximation(text, written, places);
    QCOMPARE(Solution::numberLatex(a.value, sheet), latex);
    QCOMPARE(a.rounded, rounded);
}

void TstCalcLatex::sheetNumbers_data()
{
    QTest::addColumn<QString>("lcAll"); // the user's environment
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("cases");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("notShown");
    const QByteArray oblique = "1 2 3 2 4 5 50 1 0 0 1 0 1\n";
    const QString twoPoints = QStringLiteral("I_1 \\approx (1\\,;\\,0\\,;\\,%1) \\qquad I_2 \\approx "
                                             "(1\\,;\\,0\\,;\\,%2)");
    // A LaTeX sheet is French: the decimal comma whatever the user's
    // environment, unless --locale names another language. Entries are read
    // in the environment's notation all the same.
    QTest::newRow("C environment") << "C" << QStringList{"--corrige"} << oblique
                                   << QStringList{"Coordonnées arrondies au millième~:",
                                                  twoPoints.arg("-0{,}607", "1{,}891")}
                                   << QStringList{"0.607", "1.891"};
    QTest::newRow("C environment, decimal entries")
        << "C" << QStringList{"--format", "latex"}
        << QByteArray("1.25 -2.5 0.75 1.25 -2.5 4.75 37.5 1.5 -1.5 2.0 1.5 1.5 2.0\n")
        << QStringList{"S(1{,}25\\,;\\,-2{,}5\\,;\\,0{,}75)", "\\alpha = 18{,}75^\\circ$ (angle total $37{,}5"}
        << QStringList{"1.25", "37.5"};
    QTest::newRow("english environment") << "en_US.UTF-8" << QStringList{"--format", "latex"}
                                         << QByteArray("1.25 -2.5 0.75 1.25 -2.5 4.75 37.5 1.5 -1.5 2 1.5 1.5 2\n")
                                         << QStringList{"S(1{,}25\\,;\\,-2{,}5\\,;\\,0{,}75)"} << QStringList{"1.25"};
    QTest::newRow("french environment") << "fr_FR.UTF-8" << QStringList{"--format", "latex"}
                                        << QByteArray("1,25 -2,5 0,75 1,25 -2,5 4,75 37,5 1,5 -1,5 2 1,5 1,5 2\n")
                                        << QStringList{"S(1{,}25\\,;\\,-2{,}5\\,;\\,0{,}75)"} << QStringList();
    QTest::newRow("english asked") << "C" << QStringList{"--corrige", "--locale", "en_US"} << oblique
                                   << QStringList{twoPoints.arg("-0.607", "1.891")} << QStringList{"0{,}607"};
    // --decimales: the places of the answers' approximations.
    QTest::newRow("two places") << "C" << QStringList{"--corrige", "--decimales", "2"} << oblique
                                << QStringList{"Coordonnées arrondies au centième~:",
                                               twoPoints.arg("-0{,}61", "1{,}89")}
                                << QStringList{"0{,}607"};
    QTest::newRow("no places") << "C" << QStringList{"--format", "latex", "--decimales", "0"} << oblique
                               << QStringList{"Coordonnées arrondies à l'unité~:", twoPoints.arg("-1", "2")}
                               << QStringList();
    QTest::newRow("five places") << "C" << QStringList{"--format", "latex", "--decimales", "5"} << oblique
                                 << QStringList{"Coordonnées arrondies à $10^{-5}$ près~:",
                                                twoPoints.arg("-0{,}60739", "1{,}89116")}
                                 << QStringList();
    // More places than the 15 certain digits have: those digits.
    QTest::newRow("fifteen places") << "C" << QStringList{"--format", "latex", "--decimales", "15"} << oblique
                                    << QStringList{"Valeurs approchées des coordonnées~:",
                                                   twoPoints.arg("-0{,}607389275716916", "1{,}89116485794147")}
                                    << QStringList{"arrondies"};
    // Coordinates in lower case, and the points named as the worked solution
    // names them: I₁ alone, I₁ = S at the apex.
    QTest::newRow("lower case") << "C" << QStringList{"--format", "latex"} << QByteArray("1 2 3 1 2 5 90 0 0 0 1 1 1\n")
                                << QStringList{"point $M(x\\,;\\,y\\,;\\,z)$",
                                               "\\formule{x^2 + y^2 - z^2 - 2x - 4y + 6z - 4 = 0}",
                                               "\\formule{\\begin{cases}x = 1\\\\y = 2\\\\z = 3 + k\\\\k\\in\\mathbb{R}"
                                               "\\end{cases}}"}
                                << QStringList{"X", "Y^2", "Z"};
    QTest::newRow("tangent") << "C" << QStringList{"--format", "latex"} << QByteArray("0 0 0 0 0 1 90 1 -1 1 1 1 1\n")
                             << QStringList{"\\formule{I_1 (1\\,;\\,0\\,;\\,1)}"} << QStringList{"{I("};
    QTest::newRow("through the apex") << "C" << QStringList{"--format", "latex"}
                                      << QByteArray("1 2 3 1 2 5 90 0 1 2 2 3 4\n")
                                      << QStringList{"\\formule{I_1 = S (1\\,;\\,2\\,;\\,3)}"} << QStringList{"{S("};
    QTest::newRow("angle beyond a turn")
        << "C" << QStringList{"--sujet"} << QByteArray("0 0 0 0 0 1 -300 1 0 0 1 0 1\n")
        << QStringList{"de demi-angle au sommet $\\alpha = 30^\\circ$ (angle total $-300^\\circ$, qui donne le même "
                       "cône que $60^\\circ$)"}
        << QStringList();
}

// The numbers of a LaTeX sheet: French unless asked otherwise, the answers'
// approximations to the places asked, coordinates in lower case.
void TstCalcLatex::sheetNumbers()
{
    QFETCH(QString, lcAll);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, cases);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE"})
        environment.insert(QString::fromLatin1(name), lcAll);
    const Run sheet = run(options, cases, environment);
    QCOMPARE(sheet.err, QString());
    QCOMPARE(sheet.status, 0);
    // The body of the sheet, after the preamble's own commands.
    const QString body = sheet.out.mid(sheet.out.indexOf(QStringLiteral("\\begin{document}")));
    for (const QString &text : shown)
        QVERIFY2(body.contains(text), qPrintable(text + u'\n' + body));
    for (const QString &text : notShown)
        QVERIFY2(!body.contains(text), qPrintable(text + u'\n' + body));
}

// Each block of the « Réponses » key and each exercise's answers give its
// own axis, however many exercises were set before it: the apex (K ; 0 ; 0)
// over the base centre (K ; 0 ; 1), the axis x = K, y = 0, z = k.
void TstCalcLatex::keyRowsAreTheirExercises()
{
    QByteArray cases;
    for (int k = 1; k <= 40; ++k)
        cases += QStringLiteral("%1 0 0 %1 0 1 60 0 0 0 1 1 1\n").arg(k).toLatin1();
    const Run sheet = run({"--corrige", "--format", "latex"}, cases);
    QCOMPARE(sheet.status, 0);
    static const QRegularExpression row(QStringLiteral("^2\\. & (.*) \\\\\\\\$"), QRegularExpression::MultilineOption);
    static const QRegularExpression answer(
        QStringLiteral("Une représentation paramétrique de l'axe~:[^\n]*\n\\\\formule\\{(.*)\\}\n"));
    QStringList keyAxes, answerAxes, expectedKey, expectedAnswers;
    for (const QRegularExpressionMatch &m : row.globalMatch(sheet.out))
        keyAxes << m.captured(1);
    for (const QRegularExpressionMatch &m : answer.globalMatch(sheet.out))
        answerAxes << m.captured(1);
    for (int k = 1; k <= 40; ++k) {
        expectedKey << QStringLiteral("$x = %1$, $y = 0$, $z = k$, $k \\in \\mathbb{R}$").arg(k);
        expectedAnswers
            << QStringLiteral("\\begin{cases}x = %1\\\\y = 0\\\\z = k\\\\k\\in\\mathbb{R}\\end{cases}").arg(k);
    }
    QCOMPARE(keyAxes, expectedKey);
    QCOMPARE(answerAxes, expectedAnswers);
}

namespace {

// The points of every « (N points) » the text holds, in quarters.
int quartersIn(const QString &pdf, const QRegularExpression &marks)
{
    int quarters = 0;
    for (const QRegularExpressionMatch &m : marks.globalMatch(pdf))
        quarters += qRound(m.captured(1).replace(u',', u'.').toDouble() * 4);
    return quarters;
}

} // namespace

// A guided sheet of two exercises: each asks the six questions with the
// equation in t that its worked solution finds, the points add up to 20, and
// the answer key answers the six in order.
void TstCalcLatex::guidedQuestionsAndTheirAnswers()
{
    const QStringList making = {"--generer", "2", "--graine", "9", "--type", "deux-points", "--guide"};
    const Run sujet = run(making + QStringList{"--sujet"});
    const Run corrige = run(making + QStringList{"--corrige"});
    QCOMPARE(sujet.err + corrige.err, QString());
    const QString statements = squeezed(compileAndRead(QStringLiteral("guided-sujet"), sujet.out.toUtf8()));
    const QString key = squeezed(compileAndRead(QStringLiteral("guided-corrige"), corrige.out.toUtf8()));
    QVERIFY2(!statements.isEmpty() && !key.isEmpty(), "pdflatex failed");
    QVERIFY(!statements.contains(QStringLiteral("Corrigé")));
    QVERIFY(statements.contains(QStringLiteral("doubleetillimité")));

    static const QRegularExpression exercisePoints(QStringLiteral("Exercice\\d([0-9,]+)points?"));
    QCOMPARE(quartersIn(statements, exercisePoints), 80);
    static const QRegularExpression questionPoints(QStringLiteral("\\.([0-9,]+)points?"));
    QCOMPARE(quartersIn(statements, questionPoints), 80);

    // The equation in t the sujet gives is the one the key solves.
    static const QRegularExpression equationInT(QStringLiteral("deparamètretappartientàCsietseulementsi(.*?)=0,puisrésoudre"));
    QStringList asked;
    for (const QRegularExpressionMatch &m : equationInT.globalMatch(statements))
        asked << m.captured(1);
    QCOMPARE(asked.size(), 2);
    const QString keyPart = key.mid(key.indexOf(QStringLiteral("Corrigé")));
    qsizetype at = 0;
    for (int exercise = 1; exercise <= 2; ++exercise) {
        QStringList order = {QStringLiteral("Exercice%1").arg(exercise)};
        for (int question = 1; question <= 6; ++question)
            order << QStringLiteral("Question%1").arg(question);
        order.insert(6, asked[exercise - 1] + QStringLiteral("=0"));
        QString missing;
        at = findInOrder(keyPart, order, at, missing);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("« %1 » not in its place in the key:\n%2").arg(missing, keyPart)));
    }
}

void TstCalcLatex::schoolConventions_data()
{
    QTest::addColumn<QStringList>("making");
    QTest::addColumn<bool>("guided");
    QTest::addColumn<QString>("sixthAsks"); // in each exercise's question 6
    QTest::addColumn<QStringList>("sixthAnswers"); // in each answer to question 6
    QTest::addColumn<QStringList>("solutionSays");

    // Seed 5 gives axes along a coordinate axis, whose symmetric form would
    // divide by zero.
    const QStringList all = {"--generer", "6", "--graine", "5", "--type",
                             "deux-points,tangente,parallele,aucun-point,sommet,sur-le-cone"};
    QTest::newRow("plain") << all << false << QString() << QStringList() << QStringList();
    QTest::newRow("plain, figures") << all + QStringList{"--figures"} << false << QString() << QStringList()
                                    << QStringList();
    const QString eachNappe = QStringLiteral("s'il y en a, et préciser sur quelle nappe de $\\mathcal{C}$ se trouve "
                                             "chacun d'eux.");
    const auto guided = [](const char *kind) {
        return QStringList{"--generer", "3", "--graine", "5", "--type", kind, "--guide"};
    };
    QTest::newRow("guided, deux-points") << guided("deux-points") << true << eachNappe << QStringList{"nappe de"}
                                         << QStringList{};
    // Δ = 0 is a tangent once the point is shown not to be S.
    QTest::newRow("guided, tangente") << guided("tangente") << true << eachNappe << QStringList{"nappe de"}
                                      << QStringList{"n'est pas nul~: $M(t_1)$ n'est pas le sommet $S$"};
    QTest::newRow("guided, parallele") << guided("parallele") << true << eachNappe << QStringList{"nappe de"}
                                       << QStringList{};
    QTest::newRow("guided, aucun-point") << guided("aucun-point") << true << eachNappe
                                         << QStringList{"Aucun point d'intersection."} << QStringList{};
    // S alone is on no nappe of its own.
    QTest::newRow("guided, sommet") << guided("sommet") << true
                                    << QStringLiteral("En déduire les points d'intersection de $(AB)$ et de "
                                                      "$\\mathcal{C}$, s'il y en a.")
                                    << QStringList{"le sommet"} << QStringList{"M(t_1)=S"};
    // A whole generator: where it lies, and which of its points are on which
    // nappe.
    QTest::newRow("guided, sur-le-cone")
        << guided("sur-le-cone") << true
        << QStringLiteral("En déduire la position de la droite $(AB)$ par rapport à $\\mathcal{C}$, puis les réels "
                          "$t$ pour lesquels $M(t)$ est sur la nappe de la base.")
        << QStringList{"c'est une génératrice du cône", "$M(t)$ est sur la nappe de la base",
                       "$M(t)$ est sur la nappe opposée", "La droite est contenue dans le cône."}
        << QStringList{"l'équation se réduit à 0 = 0, vraie pour tout $t$"};
}

// What a Terminale teacher keeps on paper: the axis as a parametric
// representation and never a division by zero, one notation for ‖u⃗‖², a
// cone said to be double and unbounded; guided questions each well posed for
// the kind of meeting, answered under their own number by the paragraphs of
// the worked solution that answer them.
void TstCalcLatex::schoolConventions()
{
    QFETCH(QStringList, making);
    QFETCH(bool, guided);
    QFETCH(QString, sixthAsks);
    QFETCH(QStringList, sixthAnswers);
    QFETCH(QStringList, solutionSays);
    const Run sujet = run(making + QStringList{"--sujet"});
    const Run corrige = run(making + QStringList{"--corrige"});
    QCOMPARE(sujet.err + corrige.err, QString());
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',');
    const QString text = compileAndRead(QStringLiteral("conventions-") + name, corrige.out.toUtf8());
    QVERIFY2(!text.isEmpty(), "pdflatex failed");

    static const QRegularExpression byZero(QStringLiteral("/\\s*(\\\\,)?\\s*0(?![0-9,{])"));
    for (const QString &written : {sujet.out, corrige.out, text}) {
        QVERIFY2(!written.contains(QStringLiteral("dénominateur nul")), qPrintable(written));
        const QRegularExpressionMatch m = byZero.match(written);
        QVERIFY2(!m.hasMatch(), qPrintable(written.mid(m.capturedStart() - 200, 300)));
        QVERIFY(!written.contains(QStringLiteral("équations de l'axe")));
    }
    static const QRegularExpression parametric(QStringLiteral("représentation paramétrique de (l'|cet )axe"));
    QVERIFY(parametric.match(sujet.out).hasMatch());
    // ‖u⃗‖² alone: never u⃗² nor u².
    static const QRegularExpression otherSquares(QStringLiteral("\\\\vec\\{u\\}\\^|(?<![a-zA-Z\\\\])u\\^2"));
    for (const QString &written : {sujet.out, corrige.out}) {
        const QRegularExpressionMatch m = otherSquares.match(written);
        QVERIFY2(!m.hasMatch(), qPrintable(written.mid(m.capturedStart() - 200, 300)));
    }
    if (guided)
        QVERIFY(corrige.out.contains(QStringLiteral("\\|\\vec{u}\\|^2")));
    // The key counts points on the opposite nappe: every sheet says so first.
    QVERIFY2(squeezed(text).contains(QStringLiteral("doubleetillimitée")), qPrintable(text.left(2000)));
    if (!guided)
        return;

    static const QRegularExpression item(QStringLiteral("\\\\item ([^\n]*)"));
    QStringList items;
    for (const QRegularExpressionMatch &m : item.globalMatch(sujet.out))
        items << m.captured(1);
    QCOMPARE(items.size(), 3 * 6);
    for (int exercise = 0; exercise < 3; ++exercise) {
        const QString fifth = items[exercise * 6 + 4], sixth = items[exercise * 6 + 5];
        // No equation in t that holds no t: « 0 = 0, d'inconnue t ».
        static const QRegularExpression noT(QStringLiteral("\\$-?[0-9]+ = 0\\$"));
        QVERIFY2(!noT.match(fifth).hasMatch(), qPrintable(fifth));
        QVERIFY2(sixth.contains(sixthAsks), qPrintable(sixth));
        QVERIFY2(!sixth.contains(QStringLiteral("chaque point")), qPrintable(sixth));
    }

    // Under « Question N », the paragraph of step N alone, and the answer to
    // question 6 in full.
    static const QRegularExpression question(
        QStringLiteral("\\\\subsubsection\\*\\{Question (\\d)(.*?)(?=\\\\subsubsection|\\\\section|\\\\end\\{document)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression paragraph(QStringLiteral("\\\\paragraph\\{(\\d)\\.~"));
    int sections = 0;
    for (const QRegularExpressionMatch &m : question.globalMatch(corrige.out)) {
        ++sections;
        const QString number = m.captured(1), body = m.captured(2);
        QStringList numbers;
        for (const QRegularExpressionMatch &p : paragraph.globalMatch(body))
            numbers << p.captured(1);
        QCOMPARE(numbers, QStringList{number});
        // Each answer opens on its paragraph's title, never on a sentence
        // or a display cut from the one before.
        QVERIFY2(body.section(u'\n', 1).startsWith(QStringLiteral("\\paragraph{")), qPrintable(body));
        if (number == u"6") {
            for (const QString &answer : sixthAnswers)
                QVERIFY2(body.contains(answer), qPrintable(answer + u'\n' + body));
        }
    }
    QCOMPARE(sections, 3 * 6);
    for (const QString &said : solutionSays)
        QCOMPARE(corrige.out.count(said), 3);
}

// The « Réponses » of a class: for each version and exercise one block, its
// data, then one line a question with the barème's points: u⃗ and the axis,
// cos²α, the cone, v⃗ and the line, the equation in t and its roots, the
// points with their nappes; fractions at the size of displays, several
// versions to a page.
void TstCalcLatex::keyToMarkWith()
{
    const QStringList making = {"--generer", "6", "--graine", "5", "--type",
                                "deux-points,tangente,parallele,aucun-point,sommet,sur-le-cone",
                                "--guide", "--versions", "3"};
    const Run corrige = run(making + QStringList{"--corrige"});
    const Run sujet = run(making + QStringList{"--sujet"});
    QCOMPARE(corrige.err + sujet.err, QString());
    const qsizetype start = corrige.out.indexOf(QStringLiteral("\\section*{Réponses, version"));
    const qsizetype end = corrige.out.indexOf(QStringLiteral("\\section*{Version"));
    QVERIFY(start > 0 && end > start);
    const QString key = corrige.out.mid(start, end - start);
    QVERIFY2(!key.contains(QStringLiteral("\\frac{")) && !key.contains(QStringLiteral("\\cellule")), qPrintable(key));

    // The barème of each question, as the sujet prints it.
    static const QRegularExpression marks(QStringLiteral("\\\\mbox\\{\\\\itshape \\(([^)]*)\\)\\}"));
    QStringList sujetMarks;
    for (const QRegularExpressionMatch &m : marks.globalMatch(sujet.out.section(QStringLiteral("\\begin{enumerate}"), 1)))
        sujetMarks << m.captured(1);

    static const QRegularExpression row(QStringLiteral("(?m)^(\\d)\\. & (.*) \\\\\\\\$"));
    const QStringList blocks = key.split(QStringLiteral("\\textbf{Exercice ")).mid(1);
    QCOMPARE(blocks.size(), 3 * 6);
    int tangents = 0;
    for (const QString &block : blocks) {
        const QString data = block.section(u'\n', 0, 0);
        for (const char *name : {"$S(", "$T(", "$\\alpha = ", "$A(", "$B("})
            QVERIFY2(data.contains(QLatin1String(name)), qPrintable(data));
        QStringList rows;
        for (const QRegularExpressionMatch &m : row.globalMatch(block)) {
            QCOMPARE(m.captured(1).toInt(), int(rows.size()) + 1);
            rows << m.captured(2);
        }
        QCOMPARE(rows.size(), 6);
        for (const QString &r : rows) {
            const QRegularExpressionMatch m = marks.match(r);
            QVERIFY2(m.hasMatch(), qPrintable(r));
            QVERIFY2(sujetMarks.contains(m.captured(1)), qPrintable(r));
        }
        QVERIFY2(rows[0].contains(QStringLiteral("$\\vec{u}")) && rows[0].contains(QStringLiteral("$k \\in \\mathbb{R}$")),
                 qPrintable(rows[0]));
        QVERIFY2(rows[1].contains(QStringLiteral("$\\cos^2\\alpha = \\dfrac{")), qPrintable(rows[1]));
        QVERIFY2(rows[2].contains(QStringLiteral(" = 0$")), qPrintable(rows[2]));
        QVERIFY2(rows[3].contains(QStringLiteral("$\\vec{v}")) && rows[3].contains(QStringLiteral("$t \\in \\mathbb{R}$")),
                 qPrintable(rows[3]));
        QVERIFY2(rows[4].contains(QStringLiteral("$t_1 = ")) || rows[4].contains(QStringLiteral("aucune solution"))
                     || rows[4].contains(QStringLiteral("tout réel $t$")),
                 qPrintable(rows[4]));
        const QString &points = rows[5];
        if (points.contains(QStringLiteral("tangente"))) {
            ++tangents;
            QVERIFY2(points.contains(QStringLiteral("\\neq 0$, donc $I_1 \\neq S$")), qPrintable(points));
        }
        if (points.contains(QStringLiteral("Deux points")))
            QCOMPARE(points.count(QStringLiteral(", nappe")), 2);
        if (points.contains(QStringLiteral("contenue")))
            QVERIFY2(points.contains(QStringLiteral("nappe de la base pour $t")), qPrintable(points));
    }
    QCOMPARE(tangents, 3);

    // A version's answers go on from where the one before ends, on the same
    // page, not on a page of their own.
    const QString text = compileAndRead(QStringLiteral("key-to-mark-with"), corrige.out.toUtf8());
    QVERIFY2(!text.isEmpty(), "pdflatex failed");
    int following = 0;
    for (const QString &page : text.split(u'\f')) {
        const qsizetype heading = page.indexOf(QStringLiteral("Réponses, version"));
        if (heading > 0 && page.left(heading).contains(QStringLiteral("Exercice")))
            ++following;
    }
    QVERIFY2(following >= 1, qPrintable(text.left(6000)));
}

void TstCalcLatex::classSheets_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("pupils");
    const QStringList three = {"--generer", "3", "--graine", "21", "--figures", "--decimales", "2"};
    QTest::newRow("sujets, names") << three + QStringList{"--sujet", "--guide", "--bareme", "1,2,3,4,5,5"}
                                   << QStringList{"Zoé Lefèvre",
                                                  "O'Brien & Fils_#1 {50 %}",
                                                  "Nguyễn Thị Ánh",
                                                  "Océane Dubœuf",
                                                  "Łukasz Żółć",
                                                  "Clémence Gœtz",
                                                  QString(longestPupilName, u'x')};
    QTest::newRow("sujets, blank names") << three + QStringList{"--sujet", "--versions", "3"} << QStringList{};
    QTest::newRow("answer key, names") << three + QStringList{"--corrige"} << QStringList{"Zoé Lefèvre", "Adam Martin"};
    QTest::newRow("answer key, guided versions")
        << three + QStringList{"--corrige", "--guide", "--versions", "3"} << QStringList{};
}

// A class's sheets compile in one run: each pupil's sujet under their name
// (as typed, every Latin letter read back from the PDF) or a blank one, with its
// version's code; the key gives every version's « Réponses » under its code,
// then their detailed solutions, and its head the seed and the command that
// remakes it.
void TstCalcLatex::classSheets()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, pupils);
    QStringList arguments = options;
    if (!pupils.isEmpty()) {
        QFile names(m_dir.filePath(QStringLiteral("class-%1.txt").arg(pupils.size())));
        QVERIFY(names.open(QIODevice::WriteOnly));
        names.write(pupils.join(QStringLiteral("\n\n")).toUtf8());
        names.close();
        arguments << "--eleves" << names.fileName();
    }
    const Run sheet = run(arguments);
    QCOMPARE(sheet.err, QString());
    QCOMPARE(sheet.status, 0);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',');
    const QString pdf = squeezed(compileAndRead(name, sheet.out.toUtf8()));
    QVERIFY2(!pdf.isEmpty(), "pdflatex failed");

    static const QRegularExpression code(QStringLiteral("[Vv]ersion:?([A-Z]{3}-[0-9]{2,})"));
    QStringList codes;
    for (const QRegularExpressionMatch &m : code.globalMatch(pdf))
        codes << m.captured(1);
    const qsizetype versions = pupils.isEmpty() ? 3 : pupils.size();
    if (options.contains(QStringLiteral("--corrige"))) {
        QVERIFY2(pdf.contains(QStringLiteral("Graine:21.")), qPrintable(pdf.left(400)));
        QVERIFY(pdf.contains(squeezed(QStringLiteral("cone-droite-calc --generer 3 --graine 21"))));
        // Every version's answers, then every version's solutions.
        QCOMPARE(codes.size(), 2 * versions);
        QStringList order;
        for (const QString &c : codes.mid(0, versions))
            order << QStringLiteral("Réponses,version") + c;
        order << QStringLiteral("Corrigé");
        for (const QString &c : codes.mid(0, versions))
            order << QStringLiteral("Version") + c << QStringLiteral("Exercice3");
        QString missing;
        QVERIFY2(findInOrder(pdf, order, 0, missing) >= 0,
                 qPrintable(QStringLiteral("« %1 » not in its place:\n%2").arg(missing, pdf)));
        return;
    }
    QCOMPARE(codes.size(), versions);
    QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), versions);
    qsizetype at = 0;
    for (qsizetype i = 0; i < versions; ++i) {
        const QString shown = pupils.isEmpty() ? QString() : pupils[i];
        QString missing;
        at = findInOrder(pdf,
                         {squeezed(QStringLiteral("Nom : ") + shown), QStringLiteral("Version:") + codes[i],
                          QStringLiteral("Exercice1"), QStringLiteral("Exercice3")},
                         at, missing);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("« %1 » not in its place:\n%2").arg(missing, pdf)));
    }
}

// The QR code of a pupil's sujet, read back from the rendered page, gives
// its version's code and a command whose answer key has the answers that
// the class's key gives under that code.
void TstCalcLatex::qrCodeGivesTheVersionsCodeAlone()
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (zbarimg.isEmpty() || pdftoppm.isEmpty())
        QSKIP("zbarimg (zbar-tools) or pdftoppm is missing: bash tools/deps.sh test installs them");
    const QStringList making = {"--generer", "2", "--graine", "33", "--guide", "--versions", "2"};
    const Run sujets = run(making + QStringList{"--sujet", "--qr"});
    QCOMPARE(sujets.err, QString());
    QVERIFY(!compileAndRead(QStringLiteral("qr-sujets"), sujets.out.toUtf8()).isEmpty());

    // The second pupil's first page.
    QString page, pageText;
    for (int p = 2; p < 12 && page.isEmpty(); ++p) {
        const Run text = run({"-f", QString::number(p), "-l", QString::number(p), "-raw",
                              m_dir.filePath(QStringLiteral("qr-sujets.pdf")), "-"},
                             {}, QProcessEnvironment::systemEnvironment(), m_pdftotext);
        if (text.out.contains(QStringLiteral("Nom :"))) {
            page = QString::number(p);
            pageText = text.out;
        }
    }
    QVERIFY(!page.isEmpty());
    const Run png = run({"-png", "-r", "150", "-f", page, "-l", page, m_dir.filePath(QStringLiteral("qr-sujets.pdf")),
                         m_dir.filePath(QStringLiteral("qr-page"))},
                        {}, QProcessEnvironment::systemEnvironment(), pdftoppm);
    QCOMPARE(png.status, 0);
    const QString image = QDir(m_dir.path()).entryList({QStringLiteral("qr-page*.png")}).value(0);
    const Run decoded
        = run({"--quiet", "--raw", m_dir.filePath(image)}, {}, QProcessEnvironment::systemEnvironment(), zbarimg);
    QCOMPARE(decoded.status, 0);
    // The code printed beside it, and nothing that remakes the corrigé: no
    // command, no seed, the class's or the version's.
    const QString code = decoded.out.trimmed();
    QVERIFY2(QRegularExpression(QStringLiteral("\\A[A-Z]{3}-02\\z")).match(code).hasMatch(), qPrintable(code));
    QVERIFY2(pageText.contains(QStringLiteral("Version : ") + code), qPrintable(pageText));
    QVERIFY(!code.contains(QStringLiteral("33")));
    QVERIFY(!pageText.contains(QStringLiteral("cone-droite-calc")));
    QVERIFY(!pageText.contains(QStringLiteral("Graine")));

    // The teacher's corrigé holds its seed and the command that remakes it.
    const QString classKey
        = squeezed(compileAndRead(QStringLiteral("qr-class"), run(making + QStringList{"--corrige"}).out.toUtf8()));
    QVERIFY2(classKey.contains(QStringLiteral("Graine:33.")), qPrintable(classKey.left(400)));
    QVERIFY(classKey.contains(QStringLiteral("Réponses,version") + code));
}

void TstCalcLatex::fileNamesStayInTheirComments_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("line feed") << QStringLiteral("x\nFILE-INJECTED \\input{secret}%");
    QTest::newRow("carriage return") << QStringLiteral("x\rFILE-INJECTED \\input{secret}%");
    QTest::newRow("form feed and tab") << QStringLiteral("x\f\tFILE-INJECTED \\input{secret}%");
    QTest::newRow("line separator") << QStringLiteral("x\u2028FILE-INJECTED \\input{secret}%");
}

// With several inputs each case's comment names its file: a name that holds
// an end of line and TeX must neither print nor read anything.
void TstCalcLatex::fileNamesStayInTheirComments()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray cases = "0;0;0 0;0;1 90 1;0;0 1;0;1\n";
    for (const QString &file : {QStringLiteral("a.txt"), name}) {
        QFile out(dir.filePath(file));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(cases);
    }
    QFile secret(m_dir.filePath(QStringLiteral("secret.tex")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET-READ\n");
    secret.close();

    const Run sheet
        = run({"--locale", "fr_FR", "--corrige", "--figures", dir.filePath("a.txt"), dir.filePath(name)}, {});
    QCOMPARE(sheet.err, QString());
    QCOMPARE(sheet.status, 0);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    const QString pdf = compileAndRead(QStringLiteral("names-") + tag, sheet.out.toUtf8());
    QVERIFY2(!pdf.isEmpty(), "pdflatex failed");
    QVERIFY2(!pdf.contains(QStringLiteral("INJECTED")), qPrintable(pdf));
    QVERIFY2(!pdf.contains(QStringLiteral("SECRET")), qPrintable(pdf));
    QVERIFY2(!readFile(m_dir.filePath(QStringLiteral("names-%1.log").arg(tag))).contains("secret.tex"),
             "pdflatex read the file a name asked for");
    // Both cases' statements are there.
    QCOMPARE(pdf.count(QStringLiteral("Exercice")) >= 2, true);
}

void TstCalcLatex::keyAndSolutionRoundAlike_data()
{
    QTest::addColumn<QByteArray>("cases");
    QTest::addColumn<QString>("places");
    QTest::newRow("tiny coordinates") << QByteArray("0;0;0 0;0;1 50 1E-30;0;0 1E-30;0;1\n") << "3";
    QTest::newRow("tiny coordinates, no places") << QByteArray("0;0;0 0;0;1 50 1E-30;0;0 1E-30;0;1\n") << "0";
    QTest::newRow("under 1, no places") << QByteArray("1 2 3 2 4 5 50 1 0 0 1 0 1\n") << "0";
    QTest::newRow("one place") << QByteArray("1 2 3 2 4 5 50 1 0 0 1 0 1\n") << "1";
    QTest::newRow("ordinary") << QByteArray("1 2 3 2 4 5 50 1 0 0 1 0 1\n") << "3";
}

// The answer key and the worked solution of the corrigé give each point with
// the same digits: one rounding for paper.
void TstCalcLatex::keyAndSolutionRoundAlike()
{
    QFETCH(QByteArray, cases);
    QFETCH(QString, places);
    const Run sheet = run({"--locale", "C", "--corrige", "--decimales", places}, cases);
    QCOMPARE(sheet.status, 0);
    static const QRegularExpression key(QStringLiteral("\\$(I_\\d) \\\\approx (\\(.*?\\))\\$"));
    static const QRegularExpression solution(
        QStringLiteral("&(I_\\d) = M\\( t_\\d \\) \\\\approx (\\(.*?\\)) \\\\text"));
    QStringList inKey, inSolution;
    for (auto it = key.globalMatch(sheet.out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        inKey << m.captured(1) + m.captured(2);
    }
    for (auto it = solution.globalMatch(sheet.out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        inSolution << m.captured(1) + m.captured(2);
    }
    QCOMPARE(inKey.size(), 2);
    QCOMPARE(inSolution, inKey);
}

void TstCalcLatex::classSheetsOnPaper_data()
{
    QTest::addColumn<QStringList>("options");
    const QStringList class_ = {"--generer", "3", "--graine", "7", "--guide", "--figures", "--versions", "3"};
    QTest::newRow("sujets") << class_ + QStringList{"--sujet", "--qr"};
    QTest::newRow("sujets, recto-verso") << class_ + QStringList{"--sujet", "--recto-verso"};
    QTest::newRow("sujets, other seed") << QStringList{"--generer", "3",         "--graine",   "2026",
                                                       "--guide",   "--figures", "--versions", "2",
                                                       "--sujet",   "--bareme",  "1,2,3,4,5,5"};
    QTest::newRow("corrigé") << class_ + QStringList{"--corrige"};
    QTest::newRow("corrigé, not guided") << QStringList{"--generer", "6", "--graine", "3", "--corrige", "--figures"};
    // The longest command the corrigé's head gives.
    QTest::newRow("corrigé, long command")
        << QStringList{"--generer",
                       "3",
                       "--graine",
                       "123456789012345",
                       "--type",
                       "deux-points,tangente,parallele,aucun-point,sommet,sur-le-cone",
                       "--niveau",
                       "2",
                       "--guide",
                       "--bareme",
                       "1,1,1,0.5,1.5,2",
                       "--decimales",
                       "4",
                       "--corrige",
                       "--figures",
                       "--versions",
                       "30",
                       "--locale",
                       "fr_FR"};
}

// A class's sheets as a teacher photocopies them: two guided exercises with
// their figures on a page, no page holding a heading alone, each sujet on an
// odd page when copied double-sided; inside a page, no equation of the
// questions broken, no barème against the text, no line opening on a colon,
// the corrigé's head inside the margins and no underfull line.
void TstCalcLatex::classSheetsOnPaper()
{
    QFETCH(QStringList, options);
    const Run sheet = run(options);
    QCOMPARE(sheet.err, QString());
    QCOMPARE(sheet.status, 0);
    const QString name = QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-').remove(u',').remove(u'é');
    const QString text = compileAndRead(name, sheet.out.toUtf8());
    QVERIFY2(!text.isEmpty(), "pdflatex failed");
    const QString log = QString::fromLatin1(readFile(m_dir.filePath(name + ".log")));
    QVERIFY(!log.contains(QStringLiteral("Overfull \\hbox")));
    QCOMPARE(log.count(QStringLiteral("Underfull \\hbox")), 0);

    QStringList pages = text.split(u'\f');
    if (pages.last().trimmed().isEmpty())
        pages.removeLast();
    static const QRegularExpression pageNumber(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression heading(
        QStringLiteral("^(Corrigé|Réponses.*|Exercice [0-9]+.*|Version .*|Question [0-9].*)$"));
    const bool sujets = options.contains(QStringLiteral("--sujet"));
    const bool rectoVerso = options.contains(QStringLiteral("--recto-verso"));
    bool twoOnAPage = false;
    QList<int> firstPages;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // A vector's arrow, which pdftotext gives as minus signs and a head.
        static const QRegularExpression arrow(QStringLiteral("(−\\n?)+→"));
        QStringList lines = QString(pages[p]).replace(arrow, QStringLiteral("→")).split(u'\n', Qt::SkipEmptyParts);
        lines.removeIf(
            [](const QString &line) { return line.trimmed().isEmpty() || pageNumber.match(line).hasMatch(); });
        if (lines.isEmpty()) {
            // The blank page after a sujet of an odd number of pages.
            QVERIFY2(rectoVerso, qPrintable(QStringLiteral("page %1 is blank").arg(p + 1)));
            continue;
        }
        const QString where = QStringLiteral("page %1:\n%2").arg(p + 1).arg(lines.join(u'\n'));
        QVERIFY2(!heading.match(lines.last()).hasMatch(), qPrintable(where));
        if (lines.first().startsWith(QStringLiteral("Nom :")))
            firstPages << int(p + 1);
        twoOnAPage = twoOnAPage || pages[p].count(QStringLiteral("Exercice ")) >= 2;
        // A colon after a word, alone on the next line before a display (in
        // a display, whose fractions pdftotext gives on lines of their own,
        // a colon may follow a line's break).
        static const QRegularExpression word(QStringLiteral("\\p{L}{2,}$"));
        for (qsizetype i = 1; i < lines.size(); ++i)
            QVERIFY2(!(lines[i] == QStringLiteral(":") && lines[i - 1].contains(word)),
                     qPrintable(lines[i - 1] + u'\n' + lines[i]));
        if (!sujets)
            continue;
        for (const QString &line : std::as_const(lines)) {
            QVERIFY2(!line.startsWith(u':'), qPrintable(where));
            // A line ending on a sign is an equation cut after it.
            static const QRegularExpression cut(QStringLiteral(" [+−=]$"));
            QVERIFY2(!line.contains(cut), qPrintable(line + u'\n' + where));
            static const QRegularExpression glued(QStringLiteral("[^ (]\\([0-9,]+ points?\\)"));
            QVERIFY2(!line.contains(glued), qPrintable(line));
        }
    }
    if (sujets) {
        QVERIFY(twoOnAPage);
        const int versions = int(options[options.indexOf(QStringLiteral("--versions")) + 1].toInt());
        QCOMPARE(firstPages.size(), versions);
        if (rectoVerso) {
            for (const int first : std::as_const(firstPages))
                QVERIFY2(first % 2 == 1, qPrintable(QString::number(first)));
            QVERIFY(pages.size() % 2 == 0 || pages.size() == firstPages.last());
        }
    }
}

QTEST_GUILESS_MAIN(TstCalcLatex)
#include "tst_calc_latex.moc"
