// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line, as a user meets it in a terminal: --help and
// --version answer and end the program, without a display; anything else is
// ignored and the program starts as usual. The version is the one the
// software centre (the AppStream release) and the manual pages show.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString program = QStringLiteral(CONE_DROITE);
const QString version = QStringLiteral(CONE_VERSION);

// The program run with these arguments, with no display: what a terminal
// without a desktop gives it. Qt's platform is the one named, if any.
QProcess *start(QObject *parent, const QStringList &arguments, const QString &platform = {})
{
    auto *process = new QProcess(parent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    process->setProcessEnvironment(environment);
    process->start(program, arguments);
    return process;
}

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TstCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answersAndEnds_data();
    void answersAndEnds();
    void otherArgumentsAreIgnored_data();
    void otherArgumentsAreIgnored();
    void versionIsTheReleasedOne_data();
    void versionIsTheReleasedOne();
};

void TstCommandLine::answersAndEnds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    const QString versionLine = QStringLiteral("^cone-droite %1\n$").arg(QRegularExpression::escape(version));
    // Qt's layout of the help: the usage, the one line saying what the
    // program is, and the options.
    const QString helpText
        = QStringLiteral("^Usage: \\S*cone-droite \\[options\\]\n"
                         "Calculatrice de géométrie dans l'espace : l'équation d'un cône de révolution et ses points "
                         "d'intersection avec une droite\\.\n\nOptions:\n"
                         "  -h, --help +Affiche cette aide\\.\n"
                         "  -v, --version +Affiche la version du programme\\.\n"
                         "  --entrainement +Ouvre la fenêtre d'entraînement\\.\n$");

    QTest::newRow("--version") << QStringList{"--version"} << versionLine;
    QTest::newRow("-v") << QStringList{"-v"} << versionLine;
    QTest::newRow("--version after others") << QStringList{"--inconnue", "cone.txt", "--version"} << versionLine;
    QTest::newRow("--help") << QStringList{"--help"} << helpText;
    QTest::newRow("-h") << QStringList{"-h"} << helpText;
    QTest::newRow("--help before others") << QStringList{"--help", "-x", "cone.txt"} << helpText;
}

void TstCommandLine::answersAndEnds()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    QProcess *process = start(this, arguments);
    QVERIFY2(process->waitForFinished(10000), "the program did not end");
    const QString output = QString::fromUtf8(process->readAllStandardOutput());
    const QString errors = QString::fromUtf8(process->readAllStandardError());
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QVERIFY2(process->exitCode() == 0, qPrintable(errors));
    QVERIFY2(QRegularExpression(expected).match(output).hasMatch(), qPrintable(output));
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

void TstCommandLine::otherArgumentsAreIgnored_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("unknown option") << QStringList{"--inconnue"};
    QTest::newRow("file name") << QStringList{"cone.txt"};
    // Qt's own options whose letters include h or v: each is one option, not
    // -r -e -v ...
    QTest::newRow("Qt's -reverse") << QStringList{"-reverse"};
    QTest::newRow("Qt's -stylesheet") << QStringList{"-stylesheet", "vide.qss"};
    QTest::newRow("short options together") << QStringList{"-hv"};
}

// The program starts as without arguments: on the offscreen platform it opens
// its input window and waits for the user, saying nothing.
void TstCommandLine::otherArgumentsAreIgnored()
{
    QFETCH(QStringList, arguments);

    QProcess *process = start(this, arguments, QStringLiteral("offscreen"));
    QVERIFY(process->waitForStarted());
    QVERIFY2(!process->waitForFinished(1000),
             qPrintable(QStringLiteral("the program ended with status %1: %2")
                            .arg(process->exitCode())
                            .arg(QString::fromUtf8(process->readAllStandardError()))));
    QCOMPARE(process->readAllStandardOutput(), QByteArray());
    process->kill();
    process->waitForFinished();
}

void TstCommandLine::versionIsTheReleasedOne_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("versionAt");

    const QString dist = QStringLiteral(CONE_DIST_DIR);
    // The newest release comes first.
    QTest::newRow("AppStream release") << dist + "/" CONE_APP_ID ".metainfo.xml"
                                       << QStringLiteral("<release version=\"([^\"]+)\"");
    QTest::newRow("manual page") << dist + "/man/cone-droite.1"
                                 << QStringLiteral("^\\.TH .*\"Cône & Droite ([^\"]+)\"");
    QTest::newRow("French manual page") << dist + "/man/cone-droite.fr.1"
                                        << QStringLiteral("^\\.TH .*\"Cône & Droite ([^\"]+)\"");
}

void TstCommandLine::versionIsTheReleasedOne()
{
    QFETCH(QString, file);
    QFETCH(QString, versionAt);

    const QRegularExpressionMatch match
        = QRegularExpression(versionAt, QRegularExpression::MultilineOption).match(fileText(file));
    QVERIFY2(match.hasMatch(), qPrintable(file));
    QCOMPARE(match.captured(1), version);
}

QTEST_GUILESS_MAIN(TstCommandLine)
#include "tst_command_line.moc"
