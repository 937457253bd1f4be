// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// cone-droite-calc's LaTeX sheets through the real pdflatex: they compile,
// and the PDF's text shows each case's entries, equation, axis and points as
// the windows show them.

#include "calc_test_support.h"
#include "calc/case_reader.h"
#include "calc/case_writer.h"
#include "exact/exact.h"
#include "solution/solution.h"
#include "verification/verification.h"

#include <QDir>
#include <QFile>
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
    void everyPrintableCharacterComesThrough();
    void correctionOfEveryConclusion();
    void readmeShowsTheExample();

private:
    // The PDF's text, `squeezed`.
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
// places as the layout does, and without what the bitmap fonts of a bare TeX
// installation give no text for: guillemets, and the letters TeX sets as one
// ligature glyph (fi, ffi ...), which come out as control characters.
QString squeezed(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (!c.isSpace() && c.unicode() >= 0x20 && c != u'«' && c != u'»')
            out += c;
    }
    for (const char *ligature : {"ffi", "ffl", "ff", "fi", "fl"})
        out.remove(QLatin1String(ligature));
    return out;
}

// What the PDF must show of one case, blanks taken out.
QStringList shownTexts(const Entries &e, const WindowTexts &w)
{
    const QStringList &t = w.equation;
    const IntersectionTexts &p = w.intersection;
    const auto point = [](const QString &x, const QString &y, const QString &z) {
        return x == y && y == z && !x.front().isDigit() && x.front() != u'-' && x.front() != u'\u2212'
            ? x
            : QStringLiteral("(%1;%2;%3)").arg(x, y, z);
    };
    QStringList shown = {
        QStringLiteral("S(%1;%2;%3)").arg(e.XS, e.YS, e.ZS),
        QStringLiteral("T(%1;%2;%3)").arg(e.XT, e.YT, e.ZT),
        QStringLiteral("A(%1;%2;%3)").arg(e.Xpta, e.Ypta, e.Zpta),
        QStringLiteral("B(%1;%2;%3)").arg(e.Xptb, e.Yptb, e.Zptb),
        QStringLiteral("sommet%1°").arg(e.Anglecone),
        QStringLiteral("%1X2+%2Y2+%3Z2").arg(t[0], t[1], t[2]),
        QStringLiteral("+%1XY+%2XZ+%3YZ").arg(t[3], t[4], t[5]),
        QStringLiteral("+%1X+%2Y+%3Z+%4=0").arg(t[6], t[7], t[8], t[9]),
        QStringLiteral("X\u2212%1").arg(t[10]),
        QStringLiteral("Y\u2212%1").arg(t[11]),
        QStringLiteral("Z\u2212%1").arg(t[12]),
        QStringLiteral("Premierpoint:") + point(p[0], p[1], p[2]),
        QStringLiteral("Deuxièmepoint:") + point(p[3], p[4], p[5]),
    };
    for (QString &text : shown)
        text = squeezed(text);
    return shown;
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
    return text.status == 0 ? squeezed(text.out) : QString();
}

void TstCalcLatex::sheetCompiles_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("cases");
    QTest::addColumn<bool>("exact");
    const QByteArray example = readFile(QStringLiteral(CALC_EXAMPLE));
    QVERIFY(!example.isEmpty());
    QTest::newRow("readme example") << "fr_FR" << example << false;
    QTest::newRow("ten cases") << "fr_FR" << example + fiveMoreCases << false;
    QTest::newRow("ten cases, exact values and verification") << "fr_FR" << example + fiveMoreCases << true;
    QTest::newRow("english") << "en_US"
                             << QByteArray("1.25 -2.5 0.75 1.25 -2.5 4.75 37.5 1.5 -1.5 2.0 1.5 1.5 2.0\n"
                                           "1 2 3 2 4 5 50 1 0 0 1 0 1\n")
                             << true;
    // Swedish writes its minus sign as U+2212, which LaTeX's input encoding
    // does not know by itself.
    QTest::newRow("swedish minus") << "sv_SE"
                                   << QByteArray("1,25 \xE2\x88\x92"
                                                 "2,5 0,75 1,25 \xE2\x88\x92"
                                                 "2,5 4,75 37,5 "
                                                 "1,5 \xE2\x88\x92"
                                                 "1,5 2,0 1,5 1,5 2,0\n")
                                   << true;
}

void TstCalcLatex::sheetCompiles()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, cases);
    QFETCH(bool, exact);
    QStringList arguments = {"--locale", locale, "--format", "latex"};
    // The exact values and the verification go together: one sheet for both.
    if (exact)
        arguments << "--exact"
                  << "--verifier";
    const Run sheet = run(arguments, cases);
    QCOMPARE(sheet.err, QString());
    QCOMPARE(sheet.status, 0);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    const QString pdf = compileAndRead(name, sheet.out.toUtf8());
    QVERIFY2(!pdf.isEmpty(), "pdflatex failed");

    int number = 0;
    for (const QByteArray &line : cases.split('\n')) {
        const CaseLine read = readCaseLine(QString::fromUtf8(line));
        if (read.kind != CaseLine::Kind::Case)
            continue;
        QVERIFY2(pdf.contains(QStringLiteral("Exercice%1Un").arg(++number)), qPrintable(pdf));
        QStringList shown = shownTexts(read.typed, windowTexts(read.typed, QLocale(locale)));
        if (exact) {
            const ExactValues values = exactValues(read.typed, QLocale(locale));
            shown << squeezed(values.equation) << squeezed(values.axis);
            for (const QString &point : values.points.value_or(QStringList()))
                shown << squeezed(point);
            // As the program runs it: in its locale, which the intersection
            // inside the verification reads in too.
            CalcState state;
            QLocale::setDefault(QLocale(locale));
            ComputeConeEquation(read.typed, state);
            const Verification verification = verify(read.typed, state, QLocale(locale));
            QLocale::setDefault(QLocale::c());
            for (const QString &statement : verification.text.split(u'\n'))
                shown << squeezed(statement);
        }
        for (const QString &text : shown)
            QVERIFY2(pdf.contains(text), qPrintable(QStringLiteral("« %1 » not in the PDF:\n%2").arg(text, pdf)));
    }
    QVERIFY(number > 0);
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
    const QString pdf = compileAndRead(QStringLiteral("corrections"), sheet.out.toUtf8());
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
        for (const Solution::FinalPoint &point : solution.points) {
            const Solution::Triple &at = point.decimals ? *point.decimals : point.at;
            QStringList coordinates;
            for (const Solution::Number &x : at)
                coordinates << Solution::numberText(x, french);
            const QString written = squeezed(u'(' + coordinates.join(u';') + u')');
            if (!written.contains(u'/'))
                QVERIFY2(pdf.contains(written), qPrintable(written + u'\n' + pdf));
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
    const QString pdf = compileAndRead(QStringLiteral("characters"), latex.toUtf8());
    QVERIFY2(!pdf.isEmpty(), "pdflatex failed");
    QVERIFY2(pdf.contains(u'[' + ascii + u']'), qPrintable(pdf));
    QVERIFY2(pdf.contains(QStringLiteral("[-----,,!`?`<<>>]")), qPrintable(pdf));
    QVERIFY2(pdf.contains(QStringLiteral("[2\u221a3\u22121éàç[U+0663]\u03c01,5\u00d710^\u221213]")), qPrintable(pdf));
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

QTEST_GUILESS_MAIN(TstCalcLatex)
#include "tst_calc_latex.moc"
