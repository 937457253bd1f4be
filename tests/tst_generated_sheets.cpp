// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sheets of generated exercises as a teacher prints them: the pupils'
// sheet gives no answer away, in its text or its figures, whatever the kind
// and level; in an answer key the figure stands above the answers, which
// keep the page's width and size; and no page opens on a solution's
// conclusion alone, away from the rows it concludes.

#include "calc_test_support.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

class TstGeneratedSheets : public QObject
{
    Q_OBJECT

private slots:
    void sujetGivesNothingAway_data();
    void sujetGivesNothingAway();
    void answersAtFullSize_data();
    void answersAtFullSize();
    void conclusionKeptWithItsRows();
    void figuresWithoutTheLine_data();
    void figuresWithoutTheLine();
};

namespace {

const char *const kindOptions[] = {"deux-points", "tangente", "parallele", "aucun-point", "sommet", "sur-le-cone"};

QString sheet(const QStringList &arguments)
{
    const Run r = run(QStringList{"--locale", "fr_FR", "--generer"} + arguments);
    return r.status == 0 && r.err.isEmpty() ? r.out : QString();
}

// What pdflatex prints: the document, without its comments and the TikZ
// paths' coordinates.
QString printed(const QString &latex)
{
    QString body = latex.mid(latex.indexOf(QStringLiteral("\\begin{document}")));
    body.remove(QRegularExpression(QStringLiteral("(?m)^%.*$")));
    body.remove(QRegularExpression(QStringLiteral("\\\\draw\\[[^]]*\\][^;]*;")));
    return body;
}

} // namespace

void TstGeneratedSheets::sujetGivesNothingAway_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("level");
    for (const char *kind : kindOptions)
        for (const int level : {1, 2})
            QTest::addRow("%s/level-%d", kind, level) << QString::fromLatin1(kind) << level;
}

// No point found, no count, no nappe: the figures name S, T, A and B only,
// and mark no point in a nappe's colour.
void TstGeneratedSheets::sujetGivesNothingAway()
{
    QFETCH(QString, kind);
    QFETCH(int, level);
    for (const char *seed : {"12", "2026"}) {
        const QString latex = sheet(
            {"4", "--graine", seed, "--type", kind, "--niveau", QString::number(level), "--sujet", "--figures"});
        QVERIFY(!latex.isEmpty());
        // The sheet's introduction says what a cone and its nappes are,
        // which answers nothing.
        const QString printedSheet = printed(latex);
        const QString body = printedSheet.mid(printedSheet.indexOf(QStringLiteral("\\section*{Exercice")));
        static const QRegularExpression answer(QStringLiteral(
            "I_|I1|I₁|nappe|pointbase|pointopposee|[Dd]eux points|[Uu]n point d'intersection|[Aa]ucun point|tangente|"
            "parallèle|génératrice|contenue|le sommet\\.|Réponses|Corrigé|Solution"));
        const QRegularExpressionMatch m = answer.match(body);
        QVERIFY2(!m.hasMatch(),
                 qPrintable(QStringLiteral("seed %1: « %2 » in « %3 »")
                                .arg(seed, m.captured(), body.mid(m.capturedStart() - 200, 400))));
        static const QRegularExpression label(
            QStringLiteral("\\\\node\\[inner sep=0pt,[^]]*\\] at [^{]*\\{\\$(\\w+)\\$\\}"));
        QStringList names;
        for (const QRegularExpressionMatch &n : label.globalMatch(body))
            names << n.captured(1);
        QCOMPARE(names.size(), 4 * 4);
        for (const QString &name : names)
            QVERIFY2(QStringList({"S", "T", "A", "B"}).contains(name), qPrintable(name));
    }
}

void TstGeneratedSheets::answersAtFullSize_data()
{
    QTest::addColumn<QStringList>("form");
    QTest::newRow("corrigé") << QStringList{"--corrige", "--figures"};
    QTest::newRow("corrigé with its solutions") << QStringList{"--corrige", "--figures", "--solution"};
    QTest::newRow("statements with answers") << QStringList{"--format", "latex", "--figures"};
}

// The figure beside the statement only: the answers are in no box narrower
// than the line and never scaled, but where one formula is wider than the
// line (\formule).
void TstGeneratedSheets::answersAtFullSize()
{
    QFETCH(QStringList, form);
    const QString latex = sheet(QStringList{"12", "--graine", "2026"} + form);
    QVERIFY(!latex.isEmpty());
    const QString body = printed(latex);
    QVERIFY(!body.contains(QStringLiteral("\\scalebox")));
    QVERIFY(!body.contains(QStringLiteral("\\resizebox")));
    static const QRegularExpression narrow(
        QStringLiteral(
            "\\\\begin\\{minipage\\}\\[c\\]\\{0\\.55\\\\linewidth\\}\\\\raggedright(.*?)\\\\end\\{minipage\\}"),
        QRegularExpression::DotMatchesEverythingOption);
    int statements = 0;
    for (const QRegularExpressionMatch &m : narrow.globalMatch(body)) {
        QVERIFY2(m.captured(1).startsWith(QStringLiteral("\nOn considère")), qPrintable(m.captured(1).left(300)));
        QVERIFY2(!m.captured(1).contains(QStringLiteral("Surface conique")), qPrintable(m.captured(1)));
        ++statements;
    }
    QCOMPARE(statements, 12);
    QCOMPARE(body.count(QStringLiteral("\\item Surface conique")), 12);
}

void TstGeneratedSheets::figuresWithoutTheLine_data()
{
    QTest::addColumn<QStringList>("figures");
    QTest::newRow("--figures=sans-droite") << QStringList{"--figures=sans-droite"};
    QTest::newRow("--figures sans-droite") << QStringList{"--figures", "sans-droite"};
}

// « sans-droite »: a sujet's figures draw the cone with S and T alone, the
// pupil drawing the line; a corrigé's keep the line, A, B and the points
// found; a value but that one is refused, in words.
void TstGeneratedSheets::figuresWithoutTheLine()
{
    QFETCH(QStringList, figures);
    static const QRegularExpression label(
        QStringLiteral("\\\\node\\[inner sep=0pt,[^]]*\\] at [^{]*\\{\\$(\\w+)\\$\\}"));
    const auto names = [](const QString &latex) {
        QStringList found;
        for (const QRegularExpressionMatch &n : label.globalMatch(latex))
            found << n.captured(1);
        return found;
    };
    const QStringList kinds = {"--type", "sommet,sur-le-cone,parallele,aucun-point"};
    const QString sujet = sheet(QStringList{"4", "--graine", "8"} + kinds + QStringList{"--sujet"} + figures);
    QVERIFY(!sujet.isEmpty());
    QCOMPARE(sujet.count(QStringLiteral("\\begin{tikzpicture}")), 4);
    QVERIFY(!sujet.contains(QStringLiteral("droite, thick")));
    QVERIFY(!sujet.contains(QStringLiteral("\\draw[white")));
    QCOMPARE(names(printed(sujet)), QStringList({"S", "T", "S", "T", "S", "T", "S", "T"}));
    // The same cone, seen from the same view, as with the line.
    const QString withLine = sheet(QStringList{"4", "--graine", "8"} + kinds + QStringList{"--sujet", "--figures"});
    static const QRegularExpression cone(QStringLiteral("\\\\draw\\[cerclebase[^]]*\\][^;]*;"));
    QCOMPARE(cone.match(sujet).captured(), cone.match(withLine).captured());

    const QString corrige = sheet(QStringList{"4", "--graine", "8"} + kinds + QStringList{"--corrige"} + figures);
    QVERIFY(!corrige.isEmpty());
    QVERIFY(corrige.contains(QStringLiteral("droite, thick")));
    for (const char *name : {"A", "B"})
        QVERIFY(names(printed(corrige)).contains(QLatin1String(name)));

    const Run refused = run({"--generer", "2", "--sujet", "--figures=avec-droite"});
    QCOMPARE(refused.status, 2);
    QVERIFY2(refused.err.contains(QStringLiteral("sans-droite")), qPrintable(refused.err));
}

// Each solution's conclusion is in one box with the rows above it; and on
// the compiled answer key, no page opens on a conclusion.
void TstGeneratedSheets::conclusionKeptWithItsRows()
{
    const QString latex = sheet({"12", "--graine", "2026", "--corrige"});
    QVERIFY(!latex.isEmpty());
    static const QRegularExpression conclusion(
        QStringLiteral("(?:Deux points d'intersection\\.|Un point d'intersection"
                       "[ ~]:[^\n]*|Conclusion\\.\\}[^\n]*|La droite est contenue dans le cône\\.)\n"
                       "\\\\end\\{minipage\\}"));
    QCOMPARE(latex.count(conclusion), 12);

    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdflatex.isEmpty() || pdftotext.isEmpty())
        QSKIP("pdflatex or pdftotext is missing: bash tools/deps.sh test installs them");
    QTemporaryDir dir;
    QFile tex(dir.filePath(QStringLiteral("corrige.tex")));
    QVERIFY(tex.open(QIODevice::WriteOnly));
    tex.write(latex.toUtf8());
    tex.close();
    QProcess compile;
    compile.setWorkingDirectory(dir.path());
    compile.start(pdflatex, {"-interaction=nonstopmode", "-halt-on-error", "-no-shell-escape", "corrige.tex"});
    QVERIFY(compile.waitForFinished(300000) && compile.exitCode() == 0);
    QProcess text;
    text.start(pdftotext, {"-layout", dir.filePath(QStringLiteral("corrige.pdf")), QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f');
    QVERIFY(pages.size() > 12);
    for (const QString &page : pages) {
        const QString first = page.trimmed().section(u'\n', 0, 0).trimmed();
        QVERIFY2(!first.startsWith(QStringLiteral("Deux points d")) && !first.startsWith(QStringLiteral("Un point d"))
                     && !first.startsWith(QStringLiteral("Aucun point"))
                     && !first.contains(QStringLiteral("Conclusion")),
                 qPrintable(first));
    }
}

QTEST_GUILESS_MAIN(TstGeneratedSheets)
#include "tst_generated_sheets.moc"
