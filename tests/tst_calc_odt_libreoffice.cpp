// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// cone-droite-calc's OpenDocument sheets opened by the real client, as a
// teacher without TeX opens them: LibreOffice Writer, headless, prints a
// class's sujets and their corrigé (every kind of exercise, both levels,
// figures, pupils' names) to PDF, read back with pdftotext. Every sentence
// is printed, every answer's point is there, the formulas are drawn by
// LibreOffice Math (never their source), each pupil's sujet starts a page,
// and the sujet gives no answer. Slow (LibreOffice starts, lays out
// hundreds of formulas): labelled "libreoffice".

#include "calc_test_support.h"
#include "odt_test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

class TstCalcOdtLibreOffice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sujetsPrintEveryStatementAndNoAnswer();
    void corrigePrintsEveryAnswer();
    void formulasAreDrawnByMath();
    void pagesNumberedAndExercisesWhole_data();
    void pagesNumberedAndExercisesWhole();
    void keyCellsHoldTheirFormulas();

private:
    // pdftotext's reading order, its -raw order of the content, or with
    // `layout` the page's lines as they are laid out.
    QString pdfText(const QString &name, bool raw, bool layout = false) const;

    QTemporaryDir m_dir;
    QString m_pdftotext;
    std::vector<ZipEntry> m_sujet, m_corrige;
};

namespace {

// Spaces, line ends and page breaks out: a paragraph's words as the PDF
// holds them, however its lines were broken.
QString squeezed(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (!c.isSpace() && c != u'\f')
            out += c;
    }
    return out;
}

const QStringList pupils{QStringLiteral("Marie Curie"), QStringLiteral("Émile Zola")};

} // namespace

void TstCalcOdtLibreOffice::initTestCase()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    m_pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || m_pdftotext.isEmpty())
        QSKIP("LibreOffice (libreoffice-writer-nogui) or pdftotext (poppler-utils) is not installed");
    QFile names(m_dir.filePath(QStringLiteral("classe.txt")));
    QVERIFY(names.open(QIODevice::WriteOnly));
    names.write(pupils.join(u'\n').toUtf8() + '\n');
    names.close();
    // One exercise of each kind, the first three at level 1, the others at
    // level 2, a sujet for each pupil.
    const QStringList exercises{
        "--generer", "6",        "--graine",
        "5",         "--type",   "deux-points,tangente,parallele,aucun-point,sommet,sur-le-cone",
        "--figures", "--eleves", names.fileName(),
        "--format",  "odt"};
    for (const char *form : {"sujet", "corrige"}) {
        QStringList arguments = exercises;
        arguments << QStringLiteral("--%1").arg(QLatin1String(form)) << QStringLiteral("--sortie")
                  << m_dir.filePath(QStringLiteral("%1.odt").arg(QLatin1String(form)));
        if (qstrcmp(form, "corrige") == 0)
            arguments << QStringLiteral("--solution");
        const Run r = run(arguments);
        QVERIFY2(r.status == 0, qPrintable(r.err));
    }
    // A class set of guided sujets, the exercises of 6 questions beside
    // their figures and under them.
    const Run guided = run({"--generer", "6", "--graine", "2026", "--guide", "--figures", "--versions", "3", "--format",
                            "odt", "--sujet", "--sortie", m_dir.filePath(QStringLiteral("guide.odt"))});
    QVERIFY2(guided.status == 0, qPrintable(guided.err));
    m_sujet = zipEntries(m_dir.filePath(QStringLiteral("sujet.odt")));
    m_corrige = zipEntries(m_dir.filePath(QStringLiteral("corrige.odt")));

    // Both documents in one start of LibreOffice, with a profile of its own.
    QProcess soffice_;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    soffice_.setProcessEnvironment(environment);
    soffice_.setWorkingDirectory(m_dir.path());
    soffice_.start(soffice,
                   {"--headless", "--norestore", "--convert-to", "pdf", "--outdir", m_dir.path(),
                    m_dir.filePath(QStringLiteral("sujet.odt")), m_dir.filePath(QStringLiteral("corrige.odt")),
                    m_dir.filePath(QStringLiteral("guide.odt"))});
    QVERIFY(soffice_.waitForFinished(600000));
    QVERIFY2(QFile::exists(m_dir.filePath(QStringLiteral("sujet.pdf")))
                 && QFile::exists(m_dir.filePath(QStringLiteral("corrige.pdf")))
                 && QFile::exists(m_dir.filePath(QStringLiteral("guide.pdf"))),
             soffice_.readAllStandardError().constData());
}

QString TstCalcOdtLibreOffice::pdfText(const QString &name, bool raw, bool layout) const
{
    QProcess p;
    QStringList arguments;
    if (raw)
        arguments << QStringLiteral("-raw");
    if (layout)
        arguments << QStringLiteral("-layout");
    p.start(m_pdftotext, arguments << m_dir.filePath(name + QStringLiteral(".pdf")) << QStringLiteral("-"));
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void TstCalcOdtLibreOffice::sujetsPrintEveryStatementAndNoAnswer()
{
    const QString text = pdfText(QStringLiteral("sujet"), true);
    const QString printed = squeezed(text);
    const QStringList paragraphs = paragraphTexts(entryNamed(m_sujet, QStringLiteral("content.xml"))->bytes, true);
    int statements = 0;
    for (const QString &paragraph : paragraphs) {
        statements += paragraph.startsWith(QStringLiteral("On considère le cône de sommet")) ? 1 : 0;
        QVERIFY2(printed.contains(squeezed(paragraph)), qPrintable(paragraph));
    }
    QCOMPARE(statements, 12);
    // Each pupil's sujet starts a page, under the pupil's name.
    const QStringList pages = text.split(u'\f');
    for (const QString &pupil : pupils) {
        const auto page = std::find_if(pages.begin(), pages.end(), [&](const QString &p) {
            return p.startsWith(QStringLiteral("Nom : ") + pupil);
        });
        QVERIFY2(page != pages.end(), qPrintable(pupil));
    }
    for (const char *answer : {"Réponses", "Corrigé", "≈", "Solution détaillée", "Surface conique :"})
        QVERIFY2(!text.contains(QString::fromUtf8(answer)), answer);
}

void TstCalcOdtLibreOffice::corrigePrintsEveryAnswer()
{
    const QString text = pdfText(QStringLiteral("corrige"), true);
    const QString printed = squeezed(text);
    // Every sentence, the answers' and the worked solutions', and the
    // versions' headings with the pupils' names.
    const QStringList paragraphs = paragraphTexts(entryNamed(m_corrige, QStringLiteral("content.xml"))->bytes, true);
    for (const QString &paragraph : paragraphs)
        QVERIFY2(printed.contains(squeezed(paragraph)), qPrintable(paragraph));
    for (const QString &pupil : pupils)
        QVERIFY2(text.contains(pupil), qPrintable(pupil));
    // Every point of every answer, as its formula reads.
    int points = 0;
    for (const ZipEntry &entry : m_corrige) {
        if (!entry.name.endsWith(u"/content.xml") || !entry.name.startsWith(u"Object ")
            || !entry.bytes.contains("pt\"><mrow><msub><mrow><mi>I</mi></mrow>") || entry.bytes.contains("<mover")
            || entry.bytes.contains("<mfrac") || entry.bytes.contains("<msqrt"))
            continue;
        ++points;
        const QString signs = formulaSigns(entry.bytes);
        QVERIFY2(printed.contains(signs), qPrintable(signs));
    }
    QVERIFY(points >= 8);
    QVERIFY(text.contains(QStringLiteral("Corrigé")));
    QVERIFY(text.contains(QStringLiteral("Solution détaillée")));
}

// LibreOffice Math draws formulas in its OpenSymbol font; their LaTeX or
// MathML source never reaches the page.
void TstCalcOdtLibreOffice::formulasAreDrawnByMath()
{
    for (const char *name : {"sujet", "corrige"}) {
        const QString text = pdfText(QLatin1String(name), false);
        for (const char *source : {"\\frac", "\\sqrt", "\\left", "\\vec", "<m", "mathvariant", "$"})
            QVERIFY2(!text.contains(QLatin1String(source)), source);
    }
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {m_dir.filePath(QStringLiteral("corrige.pdf"))});
    fonts.waitForFinished(60000);
    QVERIFY(fonts.readAllStandardOutput().contains("OpenSymbol"));
}

// As LibreOffice prints a class set: every page with its number at its
// foot, counted from 1 in each pupil's sujet; every exercise on one page,
// from its title to its last question, beside its figure or not.
void TstCalcOdtLibreOffice::pagesNumberedAndExercisesWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("questions"); // an exercise's, in a sujet; 0 in a corrigé
    QTest::newRow("sujets, every kind") << QStringLiteral("sujet") << 3;
    QTest::newRow("guided sujets") << QStringLiteral("guide") << 6;
    QTest::newRow("corrigé") << QStringLiteral("corrige") << 0;
}

void TstCalcOdtLibreOffice::pagesNumberedAndExercisesWhole()
{
    QFETCH(QString, name);
    QFETCH(int, questions);
    QStringList pages = pdfText(name, false, true).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    QVERIFY(pages.size() >= 3);
    static const QRegularExpression title(QStringLiteral("Exercice (\\d+)"));
    static const QRegularExpression question(QStringLiteral("^\\s*(\\d)\\.\\s+\\S"));
    int number = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QStringList lines = pages[p].split(u'\n');
        lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
        QVERIFY(!lines.isEmpty());
        number = lines.front().startsWith(QStringLiteral("Nom :")) ? 1 : number + 1;
        const QString where = QStringLiteral("%1, page %2").arg(name).arg(p + 1);
        QVERIFY2(lines.back().trimmed() == QString::number(number), qPrintable(where + u' ' + lines.back()));
        if (questions == 0)
            continue;
        QString exercise; // the one whose questions come, on this page
        int last = 0;
        const auto ends = [&] { return exercise.isEmpty() || last == questions; };
        for (const QString &line : lines) {
            const QRegularExpressionMatch t = title.match(line);
            if (t.hasMatch()) {
                QVERIFY2(ends(), qPrintable(where + u' ' + exercise));
                exercise = t.captured(0), last = 0;
                continue;
            }
            const QRegularExpressionMatch q = question.match(line);
            if (q.hasMatch()) {
                QVERIFY2(!exercise.isEmpty(), qPrintable(where + QStringLiteral(" opens on a question: ") + line));
                last = q.captured(1).toInt();
            }
        }
        QVERIFY2(ends(), qPrintable(where + u' ' + exercise));
    }
}

// Every « Réponses » table of the class corrigé as LibreOffice prints it:
// no word of a cell, a formula's glyphs among them, reaches past its
// column's right edge (the columns of 1, 6, 3.6 and 6.4 cm from the 2 cm
// margin, in points).
void TstCalcOdtLibreOffice::keyCellsHoldTheirFormulas()
{
    QProcess p;
    p.start(m_pdftotext, {"-bbox", m_dir.filePath(QStringLiteral("corrige.pdf")), "-"});
    QVERIFY(p.waitForFinished(60000));
    const QString xhtml = QString::fromUtf8(p.readAllStandardOutput());
    const double edges[] = {56.69, 85.04, 255.12, 357.17, 538.58};
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    int tables = 0, checked = 0;
    for (const QString &page : xhtml.split(QStringLiteral("<page "))) {
        if (!page.contains(QStringLiteral(">Ex.</word>")))
            continue;
        ++tables;
        double top = -1; // the head row's
        for (const QRegularExpressionMatch &m : word.globalMatch(page)) {
            if (top < 0) {
                if (m.captured(4) == u"Ex.")
                    top = m.captured(2).toDouble() - 1;
                continue;
            }
            const double left = m.captured(1).toDouble(), right = m.captured(3).toDouble();
            if (m.captured(2).toDouble() < top)
                continue;
            for (int c = 0; c < 4; ++c) {
                if (left >= edges[c] && left < edges[c + 1]) {
                    ++checked;
                    QVERIFY2(right <= edges[c + 1] + 0.5,
                             qPrintable(QStringLiteral("« %1 » from %2 to %3 pt, its column ends at %4 pt")
                                            .arg(m.captured(4))
                                            .arg(left)
                                            .arg(right)
                                            .arg(edges[c + 1])));
                }
            }
        }
    }
    QCOMPARE(tables >= int(pupils.size()), true);
    QVERIFY(checked > 100);
}

QTEST_GUILESS_MAIN(TstCalcOdtLibreOffice)
#include "tst_calc_odt_libreoffice.moc"
