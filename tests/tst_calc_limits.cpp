// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// cone-droite-calc at the edges of what it reads: a line longer than it keeps,
// in a case file, an answer file or a names file; entries of more digits than
// the exact values read; a class's names as the sheets print them. Each is
// refused in French, where it is, and the rest of the input goes on.

#include "calc/case_reader.h"
#include "calc_test_support.h"
#include "calculation/calc_error.h"
#include "odt_test_support.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

class TstCalcLimits : public QObject
{
    Q_OBJECT

private slots:
    void longLineIsReportedAndTheNextRead_data();
    void longLineIsReportedAndTheNextRead();
    void endlessLineInFlatMemory_data();
    void endlessLineInFlatMemory();
    void exactWorkRefusesTooManyDigits_data();
    void exactWorkRefusesTooManyDigits();
    void pupilsNamesAsPrinted_data();
    void pupilsNamesAsPrinted();

private:
    QString write(const QString &name, const QByteArray &contents)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            return QString();
        return path;
    }

    QTemporaryDir m_dir;
};

namespace {

const QByteArray goodCase = "0;0;0;0;0;1;90;1;0;0;1;0;1\n";
const QByteArray goodAnswers = "0;0;0;0;0;1;90;1;0;0;1;0;1 | x^2+y^2=z^2 | 2 | (1;0;1) | (1;0;-1)\n";
const QString tooLong = QStringLiteral("trop longue : une ligne tient en 1048576 octets (1 Mio) au plus.");

} // namespace

void TstCalcLimits::longLineIsReportedAndTheNextRead_data()
{
    QTest::addColumn<QStringList>("arguments"); // "%1" is the file, "%2" a file of the good line alone
    QTest::addColumn<QByteArray>("contents"); // of the file
    QTest::addColumn<QString>("errors"); // "%1" is the file
    QTest::addColumn<QString>("output"); // "=" for what the good line alone gives

    const QByteArray endless(longestLine + 1, '1');
    QTest::newRow("case file") << QStringList{"--format", "csv", "%1"} << endless + '\n' + goodCase
                               << "ligne 1 : " + tooLong + '\n'
                               << "=";
    QTest::newRow("standard input") << QStringList{"--format", "csv", "-"} << endless + '\n' + goodCase
                                    << "ligne 1 : " + tooLong + '\n'
                                    << "=";
    // With several inputs the file is named, as for any other line.
    QTest::newRow("one of two files") << QStringList{"--format", "csv", "%1", "%2"} << endless + "\r\n"
                                      << "%1, ligne 1 : " + tooLong + '\n'
                                      << "=";
    // At the bound itself, CR LF or not, the line is read: its one value is
    // what is wrong with it.
    const QString oneValue = QStringLiteral("1 valeur au lieu de 13 : il manque les valeurs à partir du Y du sommet. "
                                            "Séparez les valeurs par « ; », des tabulations ou des espaces.");
    QTest::newRow("at the bound") << QStringList{"--format", "csv", "%1"}
                                  << endless.chopped(1) + '\n' + endless.chopped(1) + "\r\n" + goodCase
                                  << "ligne 1 : " + oneValue + "\nligne 2 : " + oneValue + '\n'
                                  << "=";
    QTest::newRow("answers") << QStringList{"--corriger", "%1"} << endless + '\n' + goodAnswers
                             << "ligne 1 : " + tooLong + '\n'
                             << "Ligne 2\n  équation : juste\n  nombre de points : juste\n  point 1 : juste\n"
                                "  point 2 : juste\n";
    // No end of line at the end of the file.
    QTest::newRow("answers, last line") << QStringList{"--corriger", "%1"} << goodAnswers + endless
                                        << "ligne 2 : " + tooLong + '\n'
                                        << "Ligne 1\n  équation : juste\n  nombre de points : juste\n"
                                           "  point 1 : juste\n  point 2 : juste\n";
}

// A line past the bound is one failed line: said, then the next one read.
void TstCalcLimits::longLineIsReportedAndTheNextRead()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, contents);
    QFETCH(QString, errors);
    QFETCH(QString, output);
    const QString path = write(QStringLiteral("long.txt"), contents);
    const QString good = write(QStringLiteral("good.txt"), goodCase);
    QVERIFY(!path.isEmpty() && !good.isEmpty());
    QStringList given;
    for (const QString &argument : arguments)
        given << (argument == u"%1" ? path : argument == u"%2" ? good : argument);
    const Run r = run(given, given.contains(QStringLiteral("-")) ? contents : QByteArray());
    QCOMPARE(r.err, errors.contains(u"%1") ? errors.arg(path) : errors);
    QCOMPARE(r.status, 1);
    if (output == u"=") {
        const Run alone = run({"--format", "csv", good});
        QCOMPARE(alone.status, 0);
        output = alone.out;
    }
    QCOMPARE(r.out, output);
}

void TstCalcLimits::endlessLineInFlatMemory_data()
{
    QTest::addColumn<QStringList>("arguments"); // "%1" is the file
    QTest::addColumn<int>("status");
    QTest::newRow("cases") << QStringList{"%1"} << 1;
    QTest::newRow("answers") << QStringList{"--corriger", "%1"} << 1;
    QTest::newRow("names") << QStringList{"--generer", "1", "--sujet", "--eleves", "%1"} << 2;
}

// A file of one line of two hundred million zeros (sparse: it takes no disk)
// goes through the program in the memory of an ordinary sheet: it keeps a
// mebibyte of a line at most.
void TstCalcLimits::endlessLineInFlatMemory()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
#ifdef UNDER_ADDRESS_SANITIZER
    QSKIP("the peak memory of a program built with AddressSanitizer says nothing of what it keeps");
#endif
    const QString time = QStringLiteral("/usr/bin/time");
    QVERIFY2(QFile::exists(time), "GNU time is missing: bash tools/deps.sh test installs it");
    QFile zeros(m_dir.filePath(QStringLiteral("zeros")));
    QVERIFY(zeros.open(QIODevice::WriteOnly) && zeros.resize(200000000));
    zeros.close();
    arguments.replaceInStrings(QStringLiteral("%1"), zeros.fileName());
    const Run r = run(QStringList{"-f", "%M", program} + arguments, {}, QProcessEnvironment::systemEnvironment(), time);
    QCOMPARE(r.status, status);
    // The last line: GNU time writes a line of its own before it when the
    // program's status is not 0.
    const qint64 kib = r.err.trimmed().split(u'\n').last().toLongLong();
    QVERIFY2(kib > 0 && kib < 40 * 1024, qPrintable(QStringLiteral("%1 KiB").arg(kib)));
}

void TstCalcLimits::exactWorkRefusesTooManyDigits_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("error"); // empty when the line is computed

    const QByteArray most = "1." + QByteArray(mostExactDigits - 1, '7');
    const QByteArray oneMore = most + '7';
    const QByteArray tooMany = "0;0;0;0;0;" + oneMore + ";60;1;0;0;1;0;1\n";
    const QString said = QStringLiteral("ligne 1 : Le Z du centre de la base a trop de chiffres pour le calcul exact "
                                        "(1000 au plus)\u00a0: vous avez tapé «\u00a01.777777777777777777…"
                                        "7777777777777777777\u00a0». Tapez un nombre d'au plus 1000 chiffres.\n");
    // The windows' calculation reads any length: it alone computes the line.
    QTest::newRow("calculation alone") << QStringList{"--format", "csv"} << tooMany << QString();
    for (const char *options : {"--exact", "--verifier", "--solution", "--format latex", "--format latex --sujet",
                                "--format latex --corrige", "--format odt --sujet", "--corriger"})
        QTest::newRow(options) << QString::fromLatin1(options).split(u' ') << tooMany << said;
    // Twelve coordinates of a thousand digits each, a line that crosses the
    // cone, every exact work asked: well within the limit (a tenth of a
    // second here).
    QByteArrayList thirteen;
    for (const char *near : {"0.0", "0.0", "0.0", "0.0", "0.0", "1.0", "", "2.0", "0.0", "0.5", "-2.0", "0.1", "0.7"})
        thirteen << (*near ? near + QByteArray(mostExactDigits - 2, '7') : QByteArray("60"));
    QTest::newRow("thirteen at the bound")
        << QStringList{"--exact", "--verifier", "--solution"} << thirteen.join(';') + '\n'
        << QString();
    // Three hundred thousand digits once took a minute.
    QTest::newRow("far beyond") << QStringList{"--exact", "--verifier", "--solution"}
                                << "0;0;0;0;0;1." + QByteArray(300000, '7') + ";60;1;0;0;1;0;1\n"
                                << said;
}

// An entry the exact work cannot take is a failed line, worded as the
// windows word it, never a crash; and the work it takes is bounded.
void TstCalcLimits::exactWorkRefusesTooManyDigits()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, line);
    QFETCH(QString, error);
    const bool answers = arguments.contains(QStringLiteral("--corriger"));
    const bool odt = arguments.contains(QStringLiteral("odt"));
    const QString path = write(QStringLiteral("digits.txt"), answers ? line.trimmed() + " | x^2 = 0\n" : line);
    QVERIFY(!path.isEmpty());
    arguments = QStringList{"--locale", "en_US"} + arguments;
    if (odt)
        arguments << QStringLiteral("--sortie") << m_dir.filePath(QStringLiteral("digits.odt"));
    if (answers)
        arguments.insert(arguments.indexOf(QStringLiteral("--corriger")) + 1, path);
    else
        arguments << path;
    QElapsedTimer timer;
    timer.start();
    const Run r = run(arguments);
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    QCOMPARE(r.err, error);
    QCOMPARE(r.status, error.isEmpty() ? 0 : 1);
    if (error.isEmpty() && !odt)
        QVERIFY(!r.out.isEmpty());
}

void TstCalcLimits::pupilsNamesAsPrinted_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("names");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected"); // in the sheet, or the start of the error

    QTest::newRow("tab, latex") << "latex" << QByteArray("Ana\tMaria  Da Silva\n") << 0
                                << "Nom~: Ana Maria Da Silva\\par";
    QTest::newRow("tab, odt") << "odt" << QByteArray("Ana\tMaria  Da Silva\n") << 0 << "Nom : Ana Maria Da Silva";
    QTest::newRow("too long") << "latex"
                              << "Ana\n" + QByteArray(150, 'a') + '\n'
                              << 2
                              << "cone-droite-calc : le fichier des élèves « %1 », ligne 2 : nom trop long "
                                 "(150 caractères) : 100 caractères au plus.\n";
    QByteArray class_;
    for (int i = 0; i <= 10000; ++i)
        class_ += "E" + QByteArray::number(i) + '\n';
    QTest::newRow("too many") << "latex" << class_ << 2
                              << "cone-droite-calc : le fichier des élèves « %1 » donne plus de 10000 noms : donnez-en "
                                 "de 1 à 10000, un par ligne.\n";
}

// A name is printed as the pupil reads it, on one line of the sujet's head;
// a file the sheets could not print so is refused before anything is made.
void TstCalcLimits::pupilsNamesAsPrinted()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, names);
    QFETCH(int, status);
    QFETCH(QString, expected);
    const QString path = write(QStringLiteral("noms.txt"), names);
    const QString odt = m_dir.filePath(QStringLiteral("noms.odt"));
    QStringList arguments{"--generer", "1", "--graine", "2", "--sujet", "--eleves", path, "--format", format};
    if (format == u"odt")
        arguments << QStringLiteral("--sortie") << odt;
    const Run r = run(arguments);
    QCOMPARE(r.status, status);
    if (status != 0) {
        QVERIFY2(r.err.startsWith(expected.arg(path)), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        return;
    }
    QCOMPARE(r.err, QString());
    if (format == u"odt") {
        const std::vector<ZipEntry> entries = zipEntries(odt);
        const ZipEntry *content = entryNamed(entries, QStringLiteral("content.xml"));
        QVERIFY(content);
        QVERIFY2(paragraphTexts(content->bytes).contains(expected), content->bytes.left(2000).constData());
    } else {
        QVERIFY2(r.out.contains(expected), qPrintable(r.out.left(2000)));
    }
}

QTEST_GUILESS_MAIN(TstCalcLimits)
#include "tst_calc_limits.moc"
