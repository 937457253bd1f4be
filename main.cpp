// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/app.h"
#include "screens/program_icon.h"

#include <QApplication>
#include <QCommandLineParser>

namespace {

// The program takes no command line, but answers --help and --version (or -h
// and -v) as command-line programs do, and then ends; whatever else it is
// given, it ignores, Qt's own options included (-style, -reverse ...).
void answerHelpOrVersion(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Calculatrice de géométrie dans l'espace : l'équation d'un "
                                                    "cône de révolution et ses points d'intersection avec une "
                                                    "droite."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Affiche cette aide."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Affiche la version du programme."));
    parser.addOptions({help, version});
    // "-reverse" is then one unknown option, not -r -e -v ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // parse(), not process(): an unknown option is no error here.
    parser.parse(arguments);
    if (!parser.isSet(help) && !parser.isSet(version))
        return;

    // Both print the program's name and end the program; a core application
    // object gives the name without opening the display, so they also answer
    // where there is none.
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(CONE_VERSION));
    if (parser.isSet(version))
        parser.showVersion();
    parser.showHelp();
}

} // namespace

int main(int argc, char *argv[])
{
    // Without arguments, as a desktop starts it, nothing is parsed.
    if (argc > 1)
        answerHelpOrVersion(argc, argv);

    QApplication application(argc, argv);
    // Every window carries the program's icon, and desktops tie the windows to
    // the launcher installed from dist/ by its name.
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(CONE_APP_ID));
    App app;
    app.start();
    return application.exec();
}
