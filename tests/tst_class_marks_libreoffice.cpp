// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The mark sheet opened by LibreOffice Calc headless (libreoffice-calc-nogui)
// as a French user's Calc opens it, UTF-8 and « ; »: every mark a number, a
// name that looks like a formula kept as its text, the accents as typed.

#include "class_test_support.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace testing;

namespace {

struct Cell
{
    QString type; // office:value-type: float, string, or empty
    QString value; // the number for a float, the text otherwise
    bool formula = false;
};

// The first table's rows of a flat OpenDocument spreadsheet.
std::vector<std::vector<Cell>> tableRows(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    std::vector<std::vector<Cell>> rows;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.qualifiedName() == u"table:table")
            break;
        if (!xml.isStartElement())
            continue;
        if (xml.qualifiedName() == u"table:table-row") {
            rows.emplace_back();
        } else if (xml.qualifiedName() == u"table:table-cell" && !rows.empty()) {
            Cell cell;
            const QXmlStreamAttributes a = xml.attributes();
            cell.type = a.value(QLatin1String("office:value-type")).toString();
            cell.formula = a.hasAttribute(QLatin1String("table:formula"));
            const int repeated = std::max(1, a.value(QLatin1String("table:number-columns-repeated")).toInt());
            const QString number = a.value(QLatin1String("office:value")).toString();
            QString text;
            while (!(xml.isEndElement() && xml.qualifiedName() == u"table:table-cell") && !xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters() && !xml.isWhitespace())
                    text += xml.text();
            }
            cell.value = cell.type == u"float" ? number : text;
            // Trailing empty cells are repeated up to the sheet's width.
            for (int i = 0; i < std::min(repeated, 64); ++i)
                rows.back().push_back(cell);
        }
    }
    return rows;
}

} // namespace

class TestClassMarksLibreOffice : public QObject
{
    Q_OBJECT

private slots:
    void openedByCalc()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty() || !QFile::exists(QStringLiteral("/usr/lib/libreoffice/program/libsclo.so")))
            QSKIP("LibreOffice Calc (libreoffice-calc-nogui) is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString record = dir.filePath(QStringLiteral("classe.json"));
        QVERIFY(makeClass(dir.filePath(QStringLiteral("noms.txt")), record,
                          "Élodie ; \"Lou\"\n=SOMME(A1)\n+33 Zoé\nSans Réponse\n", 2));
        const ClassRecord read = ClassRecord::read(record);
        const QString answers = dir.filePath(QStringLiteral("reponses.txt"));
        const QString lines = rightLine(read, read.versions()[0], 1) + u'\n' + rightLine(read, read.versions()[1], 2)
            + QStringLiteral("\n+33 Zoé | 1 | x² + y² = 0 | 2 | |\n");
        QVERIFY(writeBytes(answers, lines.toUtf8()));
        const QString notes = dir.filePath(QStringLiteral("notes.csv"));
        const Run marked = run({QStringLiteral("--corriger"), answers, QStringLiteral("--classe"), record,
                                QStringLiteral("--notes"), notes});
        QCOMPARE(marked.status, 0);

        QProcess calc;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        calc.setProcessEnvironment(environment);
        calc.setWorkingDirectory(dir.path());
        // « ; » (59), the double quote (34), UTF-8 (76), from the first line,
        // French numbers (1036): the choices of a French user's import.
        calc.start(soffice,
                   {QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:59,34,76,1,,1036"),
                    QStringLiteral("--convert-to"), QStringLiteral("fods"), notes});
        QVERIFY(calc.waitForFinished(600000));
        QCOMPARE(calc.exitCode(), 0);
        const std::vector<std::vector<Cell>> rows = tableRows(dir.filePath(QStringLiteral("notes.fods")));
        qsizetype head = -1;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].empty() && rows[i][0].value == u"Nom")
                head = qsizetype(i);
        QVERIFY(head > 0);
        QVERIFY2(rows[0][0].value.startsWith(QStringLiteral("Feuille de notes")), qPrintable(rows[0][0].value));
        const auto row = [&](qsizetype i) {
            QStringList shown;
            // A formula is shown by a sign of its own, to fail the comparison.
            for (const Cell &cell : rows[std::size_t(head + i)])
                shown << (cell.formula ? QStringLiteral("=?") : cell.type == u"float" ? u'#' + cell.value : cell.value);
            while (!shown.isEmpty() && shown.back().isEmpty())
                shown.removeLast();
            return shown.join(u'|');
        };
        QCOMPARE(row(1), QStringLiteral("Élodie ; \"Lou\"|PNV-01|#2||#3||||#5|#12"));
        QCOMPARE(row(2), QStringLiteral("'=SOMME(A1)|PNV-02||||#2||#3|#5|#12"));
        QCOMPARE(row(3), QStringLiteral("'+33 Zoé|PNV-03|#0||#0.6||||#0.6|#12"));
        QCOMPARE(row(4), QStringLiteral("Sans Réponse|PNV-04||||||||#12"));
        QCOMPARE(row(7), QStringLiteral("Ex. 1 Q1 : l'équation du cône|#1|#2|#2"));
        QCOMPARE(row(8), QStringLiteral("Ex. 1 Q3 : les points d'intersection|#1.8|#3|#2"));
    }
};

QTEST_GUILESS_MAIN(TestClassMarksLibreOffice)
#include "tst_class_marks_libreoffice.moc"
