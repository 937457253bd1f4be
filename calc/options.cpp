// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTranslator>

#include <optional>
#include <utility>

namespace {

// QCommandLineParser writes its headings and its complaints in English
// through tr(); these are its words in French.
class ParserInFrench final : public QTranslator
{
public:
    ParserInFrench() { QCoreApplication::installTranslator(this); }
    ~ParserInFrench() override { QCoreApplication::removeTranslator(this); }
    Q_DISABLE_COPY_MOVE(ParserInFrench)

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "QCommandLineParser") != 0)
            return QString();
        static const std::pair<const char *, const char *> words[] = {
            {"Usage: %1", "Utilisation : %1"},
            {"Options:", "Options :"},
            {"Arguments:", "Arguments :"},
            {"[options]", "[options]"},
            {"Unknown option '%1'.", "option inconnue « %1 »."},
            {"Unknown options: %1.", "options inconnues : %1."},
            {"Missing value after '%1'.", "il manque une valeur après « %1 »."},
            {"Unexpected value after '%1'.", "« %1 » ne prend pas de valeur."},
        };
        for (const auto &[english, french] : words) {
            if (qstrcmp(sourceText, english) == 0)
                return QString::fromUtf8(french);
        }
        return QString();
    }
};

const char *const description = "Calcule l'équation d'un cône de révolution et les points où une droite le\n"
                                "rencontre, pour chaque ligne des fichiers donnés (ou de l'entrée standard) :\n"
                                "les textes mêmes des fenêtres de Cône & Droite, en texte, en CSV ou en LaTeX.";

const char *const epilog = "\n"
                           "Chaque ligne donne un cas : treize nombres dans l'ordre de la fenêtre de saisie,\n"
                           "  sommet (X Y Z), centre de la base (X Y Z), angle total en degrés,\n"
                           "  premier point de la droite (X Y Z), deuxième point (X Y Z),\n"
                           "séparés par « ; », des tabulations ou des espaces, écrits dans la notation de\n"
                           "la langue choisie (1,5 en français : la virgule n'est jamais un séparateur).\n"
                           "Les lignes vides et celles qui commencent par « # » sont sautées.\n"
                           "\n"
                           "Exemple :\n"
                           "  echo '0;0;0; 0;0;1; 90; 1;0;0; 1;0;1' | cone-droite-calc --locale fr_FR\n"
                           "  cone-droite-calc --format latex feuille.txt > feuille.tex\n"
                           "  cone-droite-calc --format latex --solution feuille.txt > corrige.tex\n"
                           "\n"
                           "Une ligne illisible ou dont le calcul échoue est signalée sur la sortie\n"
                           "d'erreur (« ligne 12 : … ») ; les autres lignes sont traitées.\n"
                           "Code de sortie : 0 si tout a été calculé, 1 si une ligne a échoué,\n"
                           "2 pour une option incorrecte ou un fichier illisible.\n";

std::optional<SheetFormat> formatNamed(const QString &name)
{
    if (name == u"text")
        return SheetFormat::Text;
    if (name == u"csv")
        return SheetFormat::Csv;
    if (name == u"latex")
        return SheetFormat::Latex;
    return std::nullopt;
}

// QLocale gives the C locale for a name it does not know: only "C" and
// "POSIX" may ask for that one.
std::optional<QLocale> localeNamed(const QString &name)
{
    const QLocale locale(name);
    if (locale.language() == QLocale::C && name != u"C" && name != u"POSIX")
        return std::nullopt;
    return locale;
}

QString tryHelp()
{
    return QStringLiteral("\nEssayez « %1 --help ».").arg(QCoreApplication::applicationName());
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    const ParserInFrench french;
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(description));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Affiche cette aide."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Affiche la version du programme."));
    const QCommandLineOption format({QStringLiteral("f"), QStringLiteral("format")},
                                    QStringLiteral("Forme de la sortie : text (par défaut), csv ou latex."),
                                    QStringLiteral("forme"), QStringLiteral("text"));
    const QCommandLineOption locale(
        {QStringLiteral("l"), QStringLiteral("locale")},
        QStringLiteral("Langue et pays de l'écriture des nombres, par exemple fr_FR ou en_US "
                       "(par défaut ceux de l'utilisateur, ici %1).")
            .arg(QLocale::system().name()),
        QStringLiteral("langue"));
    const QCommandLineOption exact(QStringLiteral("exact"),
                                   QStringLiteral("Ajoute les valeurs exactes : l'équation à coefficients entiers, "
                                                  "l'axe et les points quand l'angle le permet."));
    const QCommandLineOption verifier(QStringLiteral("verifier"),
                                      QStringLiteral("Ajoute la vérification : la phrase qui dit où la droite "
                                                     "rencontre le cône et la nappe de chaque point."));
    const QCommandLineOption solution(QStringLiteral("solution"),
                                      QStringLiteral("Ajoute la solution détaillée, étape par étape : l'axe, le "
                                                     "demi-angle, l'équation du cône, la droite, l'équation en t, "
                                                     "les points ; en LaTeX, un corrigé. Pas en CSV."));
    parser.addOptions({format, locale, exact, verifier, solution, help, version});
    parser.addPositionalArgument(QStringLiteral("fichiers"),
                                 QStringLiteral("Fichiers de cas, lus l'un après l'autre ; sans fichier, ou "
                                                "avec « - », l'entrée standard."),
                                 QStringLiteral("[fichiers…]"));

    if (!parser.parse(arguments))
        return BadCommandLine{parser.errorText() + tryHelp()};
    if (parser.isSet(help))
        return PrintAndStop{parser.helpText() + QString::fromUtf8(epilog)};
    if (parser.isSet(version)) {
        return PrintAndStop{
            QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion())};
    }

    Options options;
    const auto chosenFormat = formatNamed(parser.value(format));
    if (!chosenFormat) {
        return BadCommandLine{
            QStringLiteral("forme de sortie inconnue « %1 » : text, csv ou latex.").arg(parser.value(format))
            + tryHelp()};
    }
    options.format = *chosenFormat;
    if (parser.isSet(locale)) {
        const auto chosenLocale = localeNamed(parser.value(locale));
        if (!chosenLocale) {
            return BadCommandLine{
                QStringLiteral("langue inconnue « %1 » : donnez-la comme fr_FR ou en_US.").arg(parser.value(locale))
                + tryHelp()};
        }
        options.locale = *chosenLocale;
    }
    options.exact = parser.isSet(exact);
    options.verifier = parser.isSet(verifier);
    options.solution = parser.isSet(solution);
    if (options.solution && options.format == SheetFormat::Csv) {
        return BadCommandLine{QStringLiteral("--solution n'existe pas en CSV : une solution détaillée tient sur "
                                             "plusieurs lignes ; choisissez --format text ou --format latex.")
                              + tryHelp()};
    }
    options.files = parser.positionalArguments();
    return options;
}
