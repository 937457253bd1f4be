// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/app.h"
#include "screens/program_icon.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QFontInfo>

#include <cstdio>

namespace {

// The program answers --help and --version (or -h and -v) as command-line
// programs do, and then ends; --entrainement opens the practice window alone,
// as the launcher's action does. Whatever else it is given, it ignores, Qt's
// own options included (-style, -reverse ...). True for --entrainement.
bool readCommandLine(int argc, char *argv[])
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
    const QCommandLineOption practice(QStringLiteral("entrainement"),
                                      QStringLiteral("Ouvre la fenêtre d'entraînement."));
    parser.addOptions({help, version, practice});
    // "-reverse" is then one unknown option, not -r -e -v ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // parse(), not process(): an unknown option is no error here.
    parser.parse(arguments);
    if (!parser.isSet(help) && !parser.isSet(version))
        return parser.isSet(practice);

    // Both print the program's name and end the program; a core application
    // object gives the name without opening the display, so they also answer
    // where there is none.
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(CONE_VERSION));
    if (parser.isSet(version))
        parser.showVersion();
    parser.showHelp();
    return false;
}

// The windows are laid out to Arial's metrics, which Debian gives through
// Liberation Sans (fonts-liberation, the package's dependency). Without it
// fontconfig falls back to a wider font, usually DejaVu Sans, and captions
// wrap and are cut: say so once, on standard error, and go on. The font
// asked for is the entries' own (Arial bold 14.25 points, as WindowLook
// sets it), so the first paint reuses the font this check loads.
void warnWithoutArialMetrics()
{
    QFont asked(QStringLiteral("Arial"));
    asked.setBold(true);
    asked.setPointSizeF(14.25);
    QString family = QFontInfo(asked).family();
    // Qt names the foundry where two of them give the family: "Liberation Sans [1ASC]".
    if (const qsizetype foundry = family.indexOf(QLatin1String(" ["), 1); foundry > 0)
        family.truncate(foundry);
    // Fontconfig's own list of the families metric-compatible with Arial
    // (30-metric-aliases.conf). Helvetica's clones are not among them: their
    // widths are close, their line height is not.
    static const char *const sameMetrics[] = {"Arial", "Liberation Sans", "Arimo", "Albany", "Albany AMT"};
    for (const char *same : sameMetrics) {
        if (family == QLatin1String(same))
            return;
    }
    std::fprintf(stderr,
                 "cone-droite : aucune police n'a les dimensions d'Arial, les fenêtres prennent « %s » et des textes "
                 "y seront coupés ; installez le paquet fonts-liberation.\n",
                 qPrintable(family));
}

} // namespace

int main(int argc, char *argv[])
{
    // Without arguments, as a desktop starts it, nothing is parsed.
    const bool practice = argc > 1 && readCommandLine(argc, argv);

    QApplication application(argc, argv);
    warnWithoutArialMetrics();
    // Every window carries the program's icon, and desktops tie the windows to
    // the launcher installed from dist/ by its name.
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(CONE_APP_ID));
    App app;
    if (practice)
        app.startPractice();
    else
        app.start();
    return application.exec();
}
