// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/options.h"

#include "calc/class_record.h"
#include "calc/class_versions.h"
#include "calc/marking_scheme.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

#include <algorithm>

#include <optional>
#include <random>
#include <utility>

namespace {

// QCommandLineParser writes its headings and its complaints in English
// through tr(); these are its words in French.
class ParserInFrench final : public QTranslator
{
public:
    // Needs a living QCoreApplication, which holds the list of translators. Qt asks the translator
    // installed last first, so these words come before those of one installed earlier.
    ParserInFrench() { QCoreApplication::installTranslator(this); }
    // Runs at whichever return parseCommandLine takes, so the French words are in force during
    // that call only and the program's other translators are left as they were.
    ~ParserInFrench() override { QCoreApplication::removeTranslator(this); }
    Q_DISABLE_COPY_MOVE(ParserInFrench)

    bool isEmpty() const override { return false; }

    // Answers Qt's lookup by comparing the English source text with a small table. A null string
    // means "not translated here": Qt then asks the next translator and, if none answers, shows
    // the English text.
    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        // Translators see the tr() calls of the whole program, so texts from another context are
        // passed over, even one that happens to read "Options:".
        if (qstrcmp(context, "QCommandLineParser") != 0)
            return QString();
        // The left side must equal the parser's source text byte for byte, or the English shows
        // through. The %1 markers are kept on the right because the parser puts the option's name
        // in after the translation.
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

// Printed after the parser's own help text when --help is given. Its examples are commands that
// parseCommandLine has to accept, so a change to the rules there, such as which options go
// together, has to be carried over here.
const char *const epilog
    = "\n"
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
      "Exercices engendrés, puis leur sujet et leur corrigé :\n"
      "  cone-droite-calc --generer 20 --graine 7 > exercices.txt\n"
      "  cone-droite-calc --sujet --figures exercices.txt > sujet.tex\n"
      "  cone-droite-calc --corrige --figures exercices.txt > corrige.tex\n"
      "Types d'exercices (--type, plusieurs séparés par des virgules) : deux-points,\n"
      "tangente, parallele (à une génératrice), aucun-point, sommet (la droite passe\n"
      "par le sommet), sur-le-cone (la droite est une génératrice). Par défaut, une\n"
      "moitié de deux-points et un dixième de chacun des autres.\n"
      "\n"
      "\n"
      "Pour une classe : un sujet guidé par élève, son barème, son code QR, puis le\n"
      "corrigé de toutes les versions, qui s'ouvre sur leurs réponses :\n"
      "  cone-droite-calc --generer 4 --graine 7 --guide --sujet --eleves classe.txt --qr > sujets.tex\n"
      "  cone-droite-calc --generer 4 --graine 7 --guide --corrige --versions 35 > corrige.tex\n"
      "\n"
      "Sans LaTeX, les mêmes feuilles en documents OpenDocument pour LibreOffice Writer,\n"
      "dont chaque formule se modifie d'un double-clic :\n"
      "  cone-droite-calc --generer 4 --graine 7 --sujet --figures --eleves classe.txt \\\n"
      "    --format odt --sortie sujets.odt\n"
      "  cone-droite-calc --generer 4 --graine 7 --corrige --figures --eleves classe.txt \\\n"
      "    --format odt --sortie corrige.odt\n"
      "\n"
      "Pour corriger des réponses d'élèves, une ligne par copie, les champs séparés\n"
      "par « | » (un champ vide est sans réponse) :\n"
      "  0;0;0; 0;0;1; 90; 1;0;0; 1;0;1 | x²+y²=z² | 2 | (1 ; 0 ; 1) | (1 ; 0 ; −1)\n"
      "  cone-droite-calc --corriger reponses.txt --format csv > verdicts.csv\n"
      "\n"
      "Pour corriger une classe : ses sujets et son relevé (à garder pour soi), puis\n"
      "les réponses par code de version (ou nom d'élève) et numéro d'exercice, notées\n"
      "selon le barème dans une feuille de notes pour LibreOffice Calc et un bilan :\n"
      "  cone-droite-calc --generer 3 --graine 7 --sujet --eleves classe.txt --classe classe.json > sujets.tex\n"
      "  PNV-02 | 1 | x²+y²−z²=0 | 2 | (1 ; 0 ; 1) | (1 ; 0 ; −1)\n"
      "  cone-droite-calc --corriger reponses.txt --classe classe.json --notes notes.csv --bilan bilan.svg\n"
      "\n"
      "Un QCM papier corrigé par auto-multiple-choice (AMC), de la source aux notes :\n"
      "  cone-droite-calc --generer 3 --graine 7 --eleves classe.txt --format amc \\\n"
      "    --classe classe.json > qcm.tex\n"
      "  (AMC : prepare, meptex, analyse des copies scannées, note, puis\n"
      "   export --module CSV --option-out ticked=AB -o export.csv)\n"
      "  cone-droite-calc --corriger --amc export.csv --classe classe.json --notes notes.csv\n"
      "\n"
      "Une ligne illisible ou dont le calcul échoue est signalée sur la sortie\n"
      "d'erreur (« ligne 12 : … ») ; les autres lignes sont traitées.\n"
      "Code de sortie : 0 si tout a été calculé, 1 si une ligne a échoué,\n"
      "2 pour une option incorrecte ou un fichier illisible.\n";

// The comparison is exact and case-sensitive, so "CSV" gives no format. The caller turns the empty
// result into a message that lists the five names, which has to grow with this function.
std::optional<SheetFormat> formatNamed(const QString &name)
{
    if (name == u"text")
        return SheetFormat::Text;
    if (name == u"csv")
        return SheetFormat::Csv;
    if (name == u"latex")
        return SheetFormat::Latex;
    if (name == u"odt")
        return SheetFormat::Odt;
    if (name == u"amc")
        return SheetFormat::Amc;
    return std::nullopt;
}

// A locale's name as a shell's environment or a user gives it: a language
// code, then optionally a script and a country or region, a codeset and a
// modifier ("fr", "fr_FR", "fr-FR", "sr_Latn_RS", "fr_FR.UTF-8", "ca_ES@valencia"),
// or "C" or "POSIX". The name goes into every sheet's header and into the
// command that remakes it: nothing else may pass, since a newline or a shell's
// sign there would become TeX or a command of its own.
bool isLocaleName(const QString &name)
{
    // The \A and \z anchors match only the true ends of the text, where a $ would also accept
    // "fr_FR" followed by a newline. The region may be two letters or three digits, so "es_419"
    // passes. The object is static so that the pattern is compiled once.
    static const QRegularExpression form(
        QStringLiteral("\\A(?:C|POSIX|[A-Za-z]{2,3}(?:[_-][A-Za-z]{4})?(?:[_-](?:[A-Za-z]{2}|[0-9]{3}))?)"
                       "(?:\\.[A-Za-z0-9-]{1,20})?(?:@[A-Za-z0-9]{1,20})?\\z"));
    return form.match(name).hasMatch();
}

// QLocale gives the C locale for a name it does not know: only "C" and
// "POSIX" may ask for that one.
std::optional<QLocale> localeNamed(const QString &name)
{
    // The form is checked before QLocale sees the name, because QLocale takes unknown text without
    // complaint and the caller could no longer tell that something was wrong with it.
    if (!isLocaleName(name))
        return std::nullopt;
    const QLocale locale(name);
    // Cuts off the codeset and the modifier: "fr_FR.UTF-8" gives "fr_FR", and "C.UTF-8" gives "C",
    // which may then ask for the C locale. Without a dot or an at sign indexOf returns −1, and
    // left(−1) on a view gives the whole name.
    const QStringView base = QStringView(name).left(name.indexOf(QRegularExpression(QStringLiteral("[.@]"))));
    if (locale.language() == QLocale::C && base != u"C" && base != u"POSIX")
        return std::nullopt;
    return locale;
}

// The name written for a locale: its language, its script where the short
// name would read back as another one, and its country, as Qt spells them
// ("fr_FR" for "fr-FR.UTF-8").
QString normalisedName(const QLocale &locale)
{
    // Reads the short name back to see whether it still means the same locale. Serbian in Latin
    // script shortens to "sr_RS", which reads back as Cyrillic, so the long form "sr_Latn_RS" is
    // written; French comes back unchanged and stays "fr_FR". The C locale keeps its short name
    // without this test.
    const QString name = locale.name();
    const QLocale again(name);
    if (again.script() == locale.script() || locale.language() == QLocale::C)
        return name;
    return QStringLiteral("%1_%2_%3")
        .arg(QLocale::languageToCode(locale.language()), QLocale::scriptToCode(locale.script()),
             QLocale::territoryToCode(locale.territory()));
}

// A value the user gave, quoted back in a message: on one line, its control
// characters shown by their code, and cut when long.
QString quotedPiece(const QString &value)
{
    constexpr qsizetype longest = 40;
    QString piece;
    for (const QChar c : value.left(longest)) {
        // Line and paragraph separators are not control characters in Unicode but would still
        // break the line, so they are named separately. A newline becomes \x0a: the code is in
        // hexadecimal, padded to at least two digits.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            piece += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            piece += c;
    }
    // The length tested is that of the value as given, not of the piece, which escapes can
    // lengthen. A value of 40 characters is shown whole; one of 41 loses its last character and
    // gains the ellipsis.
    return value.size() > longest ? piece + QStringLiteral("…") : piece;
}

// Starts with a newline, so it can be appended to a message and still stand on a line of its own.
QString tryHelp()
{
    return QStringLiteral("\nEssayez « %1 --help ».").arg(QCoreApplication::applicationName());
}

// A whole number written with ASCII digits only, as a shell passes it.
std::optional<std::uint64_t> wholeNumber(const QString &text)
{
    // The largest 64-bit value, 18446744073709551615, has 20 digits, so anything longer is refused
    // before it is read, a number padded with zeros included.
    if (text.isEmpty() || text.size() > 20)
        return std::nullopt;
    // toULongLong alone would let through spaces around the number and a plus sign, so each
    // character is checked first.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // Twenty digits can still be too many: 99999999999999999999 passes the tests above, but the
    // conversion reports an overflow through ok and the result is empty.
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    return ok ? std::optional<std::uint64_t>(value) : std::nullopt;
}

QString kindList()
{
    // Joins the names as a French sentence does: a, b and c give "a, b ou c". The list must hold
    // at least one kind, since last() needs an element, and reads properly only from two on.
    QStringList names;
    for (const ExerciseKind kind : exerciseKinds)
        names << kindOptionName(kind);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" ou ") + names.last();
}

// A seed for a sheet of its own when none is given.
std::uint64_t freshSeed()
{
    // The device gives 32 bits at a time, so two draws make the 64-bit seed. The first is widened
    // before the shift, because shifting a 32-bit value by 32 places is undefined.
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}

} // namespace

// Turns the arguments, program name first, into one of three results: Options to run with, a text
// to print before stopping, or a message for a bad command line. It rewrites two spellings the
// parser cannot read, parses, then checks and stores the options group by group, returning at the
// first rule broken. The order matters: the format and form are settled first because later checks
// read them from options, and versions is set before the checks of --qr, --recto-verso, --amc and
// --classe, which depend on it.
ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    // Has to live until the last return, because the parser translates its texts when errorText
    // and helpText are called, not when the options are declared.
    const ParserInFrench french;
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(description));
    // Help and version are ordinary options here, and the line is read with parse() rather than
    // process(), so nothing is printed and the program does not exit inside this function: the
    // caller receives the text.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Affiche cette aide."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Affiche la version du programme."));
    // The default makes value() return "text" when the option is absent, while isSet() stays
    // false. The checks below use this difference to tell a chosen text format from none at all.
    const QCommandLineOption format({QStringLiteral("f"), QStringLiteral("format")},
                                    QStringLiteral("Forme de la sortie : text (par défaut), csv ou latex. Et odt : un "
                                                   "document OpenDocument pour LibreOffice Writer, écrit dans le "
                                                   "fichier de --sortie. Et amc : le QCM d'une classe (--generer, "
                                                   "--versions ou --eleves) pour auto-multiple-choice."),
                                    QStringLiteral("forme"), QStringLiteral("text"));
    const QCommandLineOption locale(
        {QStringLiteral("l"), QStringLiteral("locale")},
        QStringLiteral("Langue et pays de l'écriture des nombres, par exemple fr_FR ou en_US "
                       "(par défaut ceux de l'utilisateur, ici %1, mais une feuille LaTeX écrit alors ses "
                       "nombres en français).")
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
    // The default given in this help is the number that sheetArguments leaves out of the command
    // it writes, so the two have to change together.
    const QCommandLineOption decimals(
        QStringLiteral("decimales"),
        QStringLiteral("Nombre de décimales, de 0 à 15, des valeurs approchées de la solution détaillée et des "
                       "réponses d'une feuille LaTeX, arrondies comme dans un manuel (par défaut 3)."),
        QStringLiteral("N"), QStringLiteral("3"));
    const QCommandLineOption statements(QStringLiteral("sujet"),
                                        QStringLiteral("Feuille LaTeX des énoncés seuls, sans les réponses."));
    const QCommandLineOption answerKey(
        QStringLiteral("corrige"),
        QStringLiteral("Feuille LaTeX des énoncés, puis sur une nouvelle page le corrigé : la solution détaillée et "
                       "les réponses exactes de chaque exercice, avec les mêmes numéros."));
    const QCommandLineOption figures(
        QStringLiteral("figures"),
        QStringLiteral("Ajoute à chaque exercice LaTeX sa figure (TikZ, paquet texlive-pictures) : le cône, "
                       "son axe, la droite et les points, vus comme dans la vue 3D. --figures=sans-droite (ou "
                       "--figures sans-droite) : les figures des énoncés montrent le cône, S et T seuls, sans la "
                       "droite ni A et B, que l'élève place lui-même ; pour les types dont la figure dirait la "
                       "réponse (sommet, sur-le-cone, parallele). Les figures du corrigé gardent la droite."));
    const QCommandLineOption generate(
        QStringLiteral("generer"),
        QStringLiteral("Écrit N exercices aux réponses simples, au lieu de lire des cas : un fichier de cas, "
                       "ou directement leur feuille avec --format, --sujet ou --corrige."),
        QStringLiteral("N"));
    const QCommandLineOption seed(
        QStringLiteral("graine"),
        QStringLiteral("Avec --generer : la graine, un entier de 0 à 18446744073709551615 ; la même graine donne "
                       "les mêmes exercices (par défaut, une graine au hasard, écrite en tête de la sortie)."),
        QStringLiteral("G"));
    const QCommandLineOption kinds(QStringLiteral("type"),
                                   QStringLiteral("Avec --generer : le type des exercices, ou plusieurs séparés par "
                                                  "des virgules, en parts égales (voir plus bas)."),
                                   QStringLiteral("types"));
    const QCommandLineOption level(
        QStringLiteral("niveau"),
        QStringLiteral("Avec --generer : 1, l'axe du cône suit un axe de coordonnées ; 2, une direction "
                       "quelconque. Par défaut, la première moitié au niveau 1 et la suite au niveau 2."),
        QStringLiteral("niveau"));
    const QCommandLineOption guide(
        QStringLiteral("guide"),
        QStringLiteral("Feuille LaTeX aux questions guidées, comme au baccalauréat : le cône double et illimité "
                       "𝒞, la condition (SM·u)² = cos²α × SM² × u² à montrer, l'équation de 𝒞, la droite, "
                       "l'équation en t, les points et leur nappe ; le corrigé répond à chaque question."));
    const QCommandLineOption marks(
        QStringLiteral("bareme"),
        QStringLiteral("Les points de chaque question d'un exercice, séparés par des virgules, les mêmes pour "
                       "chaque exercice (3 questions, 6 avec --guide), un demi-point écrit avec un point : "
                       "--bareme 2,1.5,3. Par défaut, 20 points pour la feuille d'exercices engendrés."),
        QStringLiteral("points"));
    const QCommandLineOption versionCount(
        QStringLiteral("versions"),
        QStringLiteral("Avec --generer et --sujet ou --corrige : N versions du sujet, une par élève, de mêmes "
                       "types, niveaux et barème mais de nombres différents, chacune avec son code ; le corrigé "
                       "les donne toutes."),
        QStringLiteral("N"));
    const QCommandLineOption pupils(
        QStringLiteral("eleves"),
        QStringLiteral("Comme --versions, une version par nom du fichier (un nom par ligne, en UTF-8), écrit en "
                       "tête de son sujet."),
        QStringLiteral("fichier"));
    const QCommandLineOption qr(QStringLiteral("qr"),
                                QStringLiteral("Avec --generer, --sujet et --versions ou --eleves : un code QR sur "
                                               "chaque sujet, qui donne son code de version, et rien qui refasse "
                                               "son corrigé."));
    const QCommandLineOption rectoVerso(
        QStringLiteral("recto-verso"),
        QStringLiteral("Avec --format latex, --sujet et --versions ou --eleves, chaque sujet commence sur une page "
                       "impaire, une page blanche après un sujet d'un nombre impair de pages, pour une copie recto "
                       "verso."));
    const QCommandLineOption output(
        QStringLiteral("sortie"),
        QStringLiteral("Avec --format odt : le fichier du document OpenDocument (.odt), écrit en entier ou pas du "
                       "tout."),
        QStringLiteral("fichier"));
    const QCommandLineOption correct(
        QStringLiteral("corriger"),
        QStringLiteral("Corrige les réponses du fichier (« - » : l'entrée standard), une ligne « entrées | "
                       "équation | nombre de points | point | point » par élève : le verdict de chaque réponse "
                       "(juste, facteur, arrondi, faux, vide), l'erreur reconnue et sa phrase, en texte ou en CSV."),
        QStringLiteral("fichier"));
    const QCommandLineOption amc(
        QStringLiteral("amc"),
        QStringLiteral("Corrige l'export CSV d'auto-multiple-choice (module CSV, option ticked=AB) du QCM de "
                       "--format amc, avec les options qui ont fait le QCM (--generer, --graine, --versions ou "
                       "--eleves, --bareme) : chaque case cochée jugée comme la même réponse tapée, et ses points."),
        QStringLiteral("export.csv"));
    const QCommandLineOption record(
        QStringLiteral("classe"),
        QStringLiteral("Avec --versions ou --eleves : écrit aussi le relevé de la classe (graine, options, codes et "
                       "noms des élèves), à garder pour soi, qui refait chaque version. Avec --corriger : le relevé "
                       "qui permet des lignes « CODE | exercice | équation | nombre | point | point », le code de "
                       "la version ou le nom de l'élève en tête."),
        QStringLiteral("fichier"));
    const QCommandLineOption marksSheet(
        QStringLiteral("notes"),
        QStringLiteral("Avec --corriger et --classe : écrit la feuille de notes (CSV pour LibreOffice Calc), une "
                       "ligne par élève, les points de chaque question selon le barème et le total, puis la "
                       "moyenne de la classe à chaque question."),
        QStringLiteral("fichier.csv"));
    const QCommandLineOption summary(
        QStringLiteral("bilan"),
        QStringLiteral("Avec --corriger et --classe : le bilan de la classe en diagramme à barres (SVG), par "
                       "question le nombre de réponses justes et de chaque erreur reconnue ; « - » : le même "
                       "tableau en texte, après les verdicts."),
        QStringLiteral("fichier.svg"));
    // An option declared above has to be listed here too, or the parser calls it unknown when a
    // user gives it.
    parser.addOptions({format,     locale, exact,   verifier, solution,   decimals, statements,   answerKey, figures,
                       generate,   seed,   kinds,   level,    guide,      marks,    versionCount, pupils,    qr,
                       rectoVerso, output, correct, record,   marksSheet, summary,  amc,          help,      version});
    parser.addPositionalArgument(QStringLiteral("fichiers"),
                                 QStringLiteral("Fichiers de cas, lus l'un après l'autre ; sans fichier, ou "
                                                "avec « - », l'entrée standard."),
                                 QStringLiteral("[fichiers…]"));

    // « --corriger --amc EXPORT.csv »: the export is the answers file.
    QStringList given = arguments;
    // --corriger takes a value, so the parser would swallow "--amc" as its file name. With
    // "--corriger --amc e.csv" the first word is dropped and "--amc e.csv" remains. From then on
    // only amc counts as set, which the check of --amc relies on, since it refuses a --corriger
    // that is still there.
    for (qsizetype i = 0; i + 1 < given.size(); ++i) {
        if (given[i] == u"--corriger" && given[i + 1] == u"--amc") {
            given.remove(i);
            break;
        }
    }
    // « --figures=sans-droite » or « --figures sans-droite »: the parser has
    // no option whose value may be left out, so the word is taken out
    // before it reads the line (a cases file of that name is ./sans-droite).
    bool figuresWithoutLine = false;
    // Starts after the program's name and stops at "--", beyond which the words are file names and
    // not options.
    for (qsizetype i = 1; i < given.size() && given[i] != u"--"; ++i) {
        if (given[i] == u"--figures=sans-droite") {
            given[i] = QStringLiteral("--figures");
            figuresWithoutLine = true;
        } else if (given[i] == u"--figures" && i + 1 < given.size() && given[i + 1] == u"sans-droite") {
            // Only the word after --figures goes, so i still points at --figures and the next turn
            // looks at what followed the removed word.
            given.removeAt(i + 1);
            figuresWithoutLine = true;
        } else if (given[i].startsWith(u"--figures=")) {
            return BadCommandLine{QStringLiteral("--figures prend une seule valeur, sans-droite, ou aucune : « %1 ».")
                                      .arg(quotedPiece(given[i]))
                                  + tryHelp()};
        }
    }
    // An unknown option or a missing value is reported before help is considered, so "--help"
    // beside a misspelt option gives the error.
    if (!parser.parse(given))
        return BadCommandLine{parser.errorText() + tryHelp()};
    // Comes before the checks on combinations, so that help is shown even when the other options
    // do not go together.
    if (parser.isSet(help))
        return PrintAndStop{parser.helpText() + QString::fromUtf8(epilog)};
    if (parser.isSet(version)) {
        return PrintAndStop{
            QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion())};
    }

    Options options;
    // Without --format this reads the option's default, "text", which --sujet or --corrige may
    // still change below.
    const auto chosenFormat = formatNamed(parser.value(format));
    if (!chosenFormat) {
        return BadCommandLine{QStringLiteral("forme de sortie inconnue « %1 » : text, csv, latex, odt ou amc.")
                                  .arg(quotedPiece(parser.value(format)))
                              + tryHelp()};
    }
    options.format = *chosenFormat;
    const auto bad = [](const QString &message) { return BadCommandLine{message + tryHelp()}; };

    if (parser.isSet(statements) && parser.isSet(answerKey))
        return bad(QStringLiteral("--sujet et --corrige font deux feuilles : demandez-les l'une après l'autre."));
    // A sheet with no format given becomes LaTeX: "--sujet" alone is enough, while "--sujet
    // --format csv" is refused. This has to come before the checks that ask isSheet, or "--sujet
    // --figures" would be judged as text and turned down.
    if (parser.isSet(statements) || parser.isSet(answerKey)) {
        if (parser.isSet(format) && !isSheet(options.format))
            return bad(QStringLiteral("--sujet et --corrige sont des feuilles LaTeX ou OpenDocument : ils vont avec "
                                      "--format latex ou odt."));
        if (!parser.isSet(format))
            options.format = SheetFormat::Latex;
        options.form = parser.isSet(statements) ? SheetForm::Statements : SheetForm::AnswerKey;
    }
    // A statements sheet must not carry answers, so the three options that would print them are
    // refused rather than ignored.
    if (options.form == SheetForm::Statements
        && (parser.isSet(exact) || parser.isSet(verifier) || parser.isSet(solution)))
        return bad(QStringLiteral("le sujet ne donne pas les réponses : --exact, --verifier et --solution vont avec "
                                  "--corrige."));
    options.figures = parser.isSet(figures);
    options.figuresWithoutLine = figuresWithoutLine;
    if (options.figures && !isSheet(options.format))
        return bad(QStringLiteral("les figures sont des dessins LaTeX ou SVG : --figures va avec --format latex ou "
                                  "odt, --sujet ou --corrige."));

    // True both when the QCM is written (--format amc) and when its export is corrected (--amc).
    // The two cases accept --bareme and a number of versions without being a LaTeX or OpenDocument
    // sheet, and the two loops below make the exception for them.
    const bool amcSheet = options.format == SheetFormat::Amc || parser.isSet(amc);
    if (options.format == SheetFormat::Amc
        && (!parser.isSet(generate) || !(parser.isSet(versionCount) || parser.isSet(pupils)) || parser.isSet(guide)
            || options.form != SheetForm::WithAnswers || options.figures))
        return bad(QStringLiteral("--format amc écrit le QCM d'une classe, trois questions par exercice : il va avec "
                                  "--generer et --versions ou --eleves, sans --sujet, --corrige, --guide ni "
                                  "--figures."));
    // Both options need a sheet, except that --bareme also goes with the QCM and its correction,
    // where the marks count too.
    for (const QCommandLineOption *option : {&guide, &marks}) {
        if (option == &marks && amcSheet)
            continue;
        if (parser.isSet(*option) && !isSheet(options.format))
            return bad(QStringLiteral("--%1 règle une feuille LaTeX ou OpenDocument : il va avec --format latex ou "
                                      "odt, --sujet ou --corrige.")
                           .arg(option->names().first()));
    }
    // Set before the marks are read, because questionsPerExercise looks at it to say how many
    // numbers --bareme must hold.
    options.guided = parser.isSet(guide);
    if (parser.isSet(marks)) {
        const int questions = questionsPerExercise(options);
        // The result is empty when the list is refused, whether for its count or for a value.
        // Marks are held in quarters of a point, as sheetArguments shows when it divides them by
        // 4, hence the multiples of 0.25 that the message asks for.
        options.marks = marksNamed(parser.value(marks), questions);
        if (!options.marks) {
            return bad(QStringLiteral("barème incorrect « %1 » : donnez %2 nombres de points séparés par des "
                                      "virgules, un par question de chaque exercice%3, chacun un multiple de 0.25 "
                                      "entre 0.25 et 100 écrit avec un point, par exemple --bareme %4.")
                           .arg(quotedPiece(parser.value(marks)))
                           .arg(questions)
                           .arg(options.guided ? QStringLiteral(" guidé") : QString(),
                                options.guided ? QStringLiteral("2,3,3,2,4,6") : QStringLiteral("2,1.5,2.5")));
        }
    }
    if (parser.isSet(versionCount) && parser.isSet(pupils))
        return bad(QStringLiteral("--versions et --eleves disent tous deux combien de sujets faire : donnez l'un ou "
                                  "l'autre."));
    // A set of versions needs exercises to generate and something to print for each pupil:
    // statements, an answer key, or the QCM.
    for (const QCommandLineOption *option : {&versionCount, &pupils}) {
        if (parser.isSet(*option)
            && (!parser.isSet(generate) || (options.form == SheetForm::WithAnswers && !amcSheet))) {
            return bad(QStringLiteral("--%1 fait un sujet par élève et leur corrigé : il va avec --generer et "
                                      "--sujet ou --corrige.")
                           .arg(option->names().first()));
        }
    }
    // wholeNumber already refuses signs, spaces and overflow, so only the range from 1 to 10000 is
    // left to check.
    if (parser.isSet(versionCount)) {
        const std::optional<std::uint64_t> count = wholeNumber(parser.value(versionCount));
        if (!count || *count == 0 || *count > 10000) {
            return bad(QStringLiteral("nombre de versions incorrect « %1 » : donnez un entier de 1 à 10000, par "
                                      "exemple --versions 35.")
                           .arg(quotedPiece(parser.value(versionCount))));
        }
        options.versions = *count;
    }
    if (parser.isSet(pupils)) {
        QString why;
        // countPupils gives the number of names, or nothing and the reason in why, which is passed
        // on as the message.
        const std::optional<std::uint64_t> count = countPupils(parser.value(pupils), why);
        if (!count)
            return bad(why);
        // The number of names is stored as the number of versions as well, so that the checks
        // below test versions alone and cover both --versions and --eleves.
        options.versions = *count;
        options.pupils = parser.value(pupils);
    }
    options.qr = parser.isSet(qr);
    if (options.qr && (!parser.isSet(generate) || options.form != SheetForm::Statements))
        return bad(QStringLiteral("le code QR d'un sujet donne son code de version : --qr va avec --generer et "
                                  "--sujet."));
    // Kept apart from the test above so that the message names what is absent: here the sheet is
    // right, but without a class its sujets have no version code.
    if (options.qr && options.versions == 0)
        return bad(QStringLiteral("le code QR d'un sujet donne son code de version, qu'ont les sujets d'une classe : "
                                  "--qr va avec --versions ou --eleves."));

    options.rectoVerso = parser.isSet(rectoVerso);
    if (options.rectoVerso
        && (options.format != SheetFormat::Latex || options.form != SheetForm::Statements || options.versions == 0))
        return bad(QStringLiteral("--recto-verso fait commencer chaque sujet d'une classe sur une page impaire : il "
                                  "va avec --format latex, --sujet et --versions ou --eleves."));

    // These three only shape generated exercises. Given without --generer they are refused, as
    // they would otherwise have no effect and the user would not know it.
    for (const QCommandLineOption *option : {&seed, &kinds, &level}) {
        if (parser.isSet(*option) && !parser.isSet(generate))
            return bad(
                QStringLiteral("--%1 règle les exercices de --generer, qui manque.").arg(option->names().first()));
    }
    if (parser.isSet(generate)) {
        Generation generation;
        const std::optional<std::uint64_t> count = wholeNumber(parser.value(generate));
        if (!count || *count == 0) {
            return bad(QStringLiteral("nombre d'exercices incorrect « %1 » : donnez un entier positif, par exemple "
                                      "--generer 20.")
                           .arg(quotedPiece(parser.value(generate))));
        }
        generation.count = *count;
        // A given seed may be 0, unlike the number of exercises. Without one a random seed is
        // drawn and stored like any other, so generationArguments can still write the command that
        // remakes the same exercises.
        if (parser.isSet(seed)) {
            const std::optional<std::uint64_t> chosen = wholeNumber(parser.value(seed));
            if (!chosen) {
                return bad(QStringLiteral("graine incorrecte « %1 » : donnez un entier de 0 à "
                                          "18446744073709551615.")
                               .arg(quotedPiece(parser.value(seed))));
            }
            generation.seed = *chosen;
        } else {
            generation.seed = freshSeed();
        }
        if (parser.isSet(kinds)) {
            // Spaces around a name are dropped, so "tangente, sommet" in quotes reads the same as
            // without the space.
            for (const QString &name : parser.value(kinds).split(u',')) {
                const std::optional<ExerciseKind> kind = kindNamed(name.trimmed());
                if (!kind) {
                    return bad(QStringLiteral("type d'exercice inconnu « %1 » : %2.")
                                   .arg(quotedPiece(name.trimmed()), kindList()));
                }
                // A kind named twice counts once: "tangente,sommet,tangente" gives two kinds in
                // equal shares, in the order they were first named. Without --type the list stays
                // empty, which stands for the default mix.
                if (std::find(generation.kinds.begin(), generation.kinds.end(), *kind) == generation.kinds.end())
                    generation.kinds.push_back(*kind);
            }
        }
        // Without the option, level stays empty and the exercises are shared between the two
        // levels. generationArguments writes a level back as its enum value, so these values have
        // to be 1 and 2 for the command to read back the same.
        if (parser.isSet(level)) {
            if (parser.value(level) == u"1")
                generation.level = ExerciseLevel::AlongCoordinateAxis;
            else if (parser.value(level) == u"2")
                generation.level = ExerciseLevel::AnyDirection;
            else
                return bad(QStringLiteral("niveau inconnu « %1 » : 1 ou 2.").arg(quotedPiece(parser.value(level))));
        }
        if (!parser.positionalArguments().isEmpty())
            return bad(QStringLiteral("--generer écrit des exercices au lieu d'en lire : ne donnez pas de fichier."));
        // True when nothing says what sheet or answers to print: "--generer 20 --graine 7" writes
        // a file of cases. The test is on whether --format was given, not on its value, so
        // "--format text" prints the exercises' answers instead, although text is also the
        // default.
        generation.writeCases
            = !(parser.isSet(format) || parser.isSet(statements) || parser.isSet(answerKey) || parser.isSet(exact)
                || parser.isSet(verifier) || parser.isSet(figures) || parser.isSet(solution));
        options.generation = generation;
    }
    // One locale given by the user serves both the text output and the sheets. Without the option
    // both fields keep their initial values and localeName stays empty, which sheetArguments takes
    // as a sign to write no --locale.
    if (parser.isSet(locale)) {
        const auto chosenLocale = localeNamed(parser.value(locale));
        if (!chosenLocale) {
            return BadCommandLine{QStringLiteral("langue inconnue « %1 » : donnez-la comme fr_FR ou en_US.")
                                      .arg(quotedPiece(parser.value(locale)))
                                  + tryHelp()};
        }
        options.locale = *chosenLocale;
        options.sheetLocale = *chosenLocale;
        options.localeName = normalisedName(*chosenLocale);
    }
    if (parser.isSet(decimals)) {
        const std::optional<std::uint64_t> places = wholeNumber(parser.value(decimals));
        // Fifteen places are as many as the certain digits of a value near 1.
        if (!places || *places > 15) {
            return bad(QStringLiteral("nombre de décimales incorrect « %1 » : donnez un entier de 0 à 15, par exemple "
                                      "--decimales 2.")
                           .arg(quotedPiece(parser.value(decimals))));
        }
        options.decimals = int(*places);
    }
    options.exact = parser.isSet(exact);
    options.verifier = parser.isSet(verifier);
    options.solution = parser.isSet(solution);
    // A case in CSV is a single row, and the steps of a solution do not fit in one.
    if (options.solution && options.format == SheetFormat::Csv) {
        return BadCommandLine{QStringLiteral("--solution n'existe pas en CSV : une solution détaillée tient sur "
                                             "plusieurs lignes ; choisissez --format text ou --format latex.")
                              + tryHelp()};
    }
    options.files = parser.positionalArguments();
    if (parser.isSet(output) && options.format != SheetFormat::Odt)
        return bad(QStringLiteral("--sortie nomme le document OpenDocument : il va avec --format odt (les autres "
                                  "sorties vont sur la sortie standard)."));
    // With --corriger this test is skipped and the format is judged by the --corriger check below,
    // whose message says which formats it takes.
    if (options.format == SheetFormat::Odt && !parser.isSet(correct)) {
        if (!parser.isSet(output) || parser.value(output).isEmpty())
            return bad(QStringLiteral("un document OpenDocument est un fichier zip, qui ne s'écrit pas sur la sortie "
                                      "standard : donnez son nom avec --sortie FICHIER.odt."));
        options.outputFile = parser.value(output);
    }
    if (parser.isSet(amc)) {
        // The class is the record's, or remade from the options that made
        // the QCM.
        const bool fromOptions = parser.isSet(generate) && parser.isSet(seed) && options.versions > 0;
        // The class has to come from exactly one source, so the comparison refuses both "neither"
        // and "both". --generer, --graine and --eleves without a record give true against false
        // and pass; a record alone gives false against true and passes too. The seed must have
        // been given, because one drawn at random would make a different class from the one that
        // sat the QCM. Beside a record, --generer, a number of versions and --bareme are refused,
        // as the record already holds them.
        if (parser.isSet(correct) || isSheet(options.format) || options.format == SheetFormat::Amc
            || parser.isSet(output) || options.exact || options.verifier || options.solution || parser.isSet(decimals)
            || !options.files.isEmpty() || options.guided || fromOptions == parser.isSet(record)
            || (parser.isSet(record) && (parser.isSet(generate) || options.versions > 0 || options.marks)))
            return bad(QStringLiteral("--corriger --amc lit l'export d'auto-multiple-choice avec le relevé de la "
                                      "classe (--classe FICHIER) ou les options qui ont fait le QCM (--generer, "
                                      "--graine, --versions ou --eleves, et --bareme, --type ou --niveau s'il y en "
                                      "avait), avec --format text ou csv et --locale."));
        options.answersFile = parser.value(amc);
        options.amcExport = true;
    }
    // Not reached together with --amc, whose check above has already returned if both were set, so
    // answersFile is written by one of the two only.
    if (parser.isSet(correct)) {
        if (isSheet(options.format) || parser.isSet(output) || parser.isSet(generate) || options.exact
            || options.verifier || options.solution || parser.isSet(decimals) || !options.files.isEmpty())
            return bad(QStringLiteral("--corriger lit un fichier de réponses et écrit leurs verdicts en texte ou en "
                                      "CSV : il ne va qu'avec --format text ou csv et --locale."));
        options.answersFile = parser.value(correct);
    }
    if (parser.isSet(record)) {
        // The same option writes the record when a class's sheets or QCM are being made, and reads
        // it when answers are corrected. writes also implies that options.generation holds a
        // value, and the test of the number of exercises below relies on this before it looks
        // inside.
        const bool writes = options.generation && options.versions > 0
            && (isSheet(options.format) || options.format == SheetFormat::Amc);
        if (!writes && !parser.isSet(correct) && !parser.isSet(amc))
            return bad(QStringLiteral("--classe écrit le relevé d'une classe avec ses sujets (--generer, --sujet ou "
                                      "--corrige et --versions ou --eleves), ou le lit pour --corriger."));
        // The record cannot go through a standard stream: "-" is refused as well as an empty name.
        if (parser.value(record).isEmpty() || parser.value(record) == u"-")
            return bad(QStringLiteral("le relevé de classe est un fichier : donnez son nom avec --classe "
                                      "FICHIER."));
        if (writes && options.generation->count > ClassRecord::largestExerciseCount)
            return bad(QStringLiteral("un relevé de classe tient des sujets de %1 exercices au plus.")
                           .arg(ClassRecord::largestExerciseCount));
        options.classRecord = parser.value(record);
    }
    // Both outputs count a class's answers, so they need the answers, from --corriger or --amc,
    // and the record that tells whose they are.
    for (const QCommandLineOption *option : {&marksSheet, &summary}) {
        if (parser.isSet(*option) && (!(parser.isSet(correct) || parser.isSet(amc)) || !parser.isSet(record)))
            return bad(QStringLiteral("--%1 fait le compte des réponses d'une classe : il va avec --corriger et "
                                      "--classe.")
                           .arg(option->names().first()));
        if (parser.isSet(*option) && parser.value(*option).isEmpty())
            return bad(QStringLiteral("--%1 demande un nom de fichier.").arg(option->names().first()));
    }
    // value() is empty for an option not given, so an empty file name means that the output was
    // not asked for.
    options.marksFile = parser.value(marksSheet);
    options.summaryFile = parser.value(summary);
    if (options.marksFile == u"-")
        return bad(QStringLiteral("la feuille de notes est un fichier : donnez son nom avec --notes FICHIER.csv."));
    // The text summary would follow the verdicts on the same output, and a table in text after CSV
    // rows would spoil the CSV. A summary written to an SVG file goes with either format.
    if (options.summaryFile == u"-" && options.format == SheetFormat::Csv)
        return bad(QStringLiteral("--bilan - écrit le bilan en texte après les verdicts : il va avec --format "
                                  "text ; en CSV, donnez un fichier SVG."));
    // A file written must never be one the run reads or writes besides.
    QStringList written;
    // Collects the outputs that are named. An empty name or "-" is no file and must be skipped, or
    // two options left out would look like the same file given twice.
    for (const QString &path : {options.outputFile, options.classRecord, options.marksFile, options.summaryFile}) {
        if (path.isEmpty() || path == u"-")
            continue;
        // Absolute paths make a relative and a full spelling of the same file compare equal.
        written << QFileInfo(path).absoluteFilePath();
    }
    // The answers and the pupils' list are only read, but they join the list so that an output
    // with the same name cannot overwrite them.
    if (!options.answersFile.isEmpty() && options.answersFile != u"-")
        written << QFileInfo(options.answersFile).absoluteFilePath();
    if (!options.pupils.isEmpty())
        written << QFileInfo(options.pupils).absoluteFilePath();
    for (qsizetype i = 0; i < written.size(); ++i) {
        // Looks only after position i, so a path is not compared with itself. A match is at i + 1
        // or later, so at least 1, and no match gives −1: "> 0" tells the two apart.
        if (written.indexOf(written[i], i + 1) > 0)
            return bad(QStringLiteral("le même fichier « %1 » est nommé deux fois parmi --sortie, --classe, "
                                      "--notes, --bilan, --corriger et --eleves : chacun veut le sien.")
                           .arg(quotedPiece(written[i])));
    }
    return options;
}

// Writes the options that make parseCommandLine build the same exercises again. A count of 20,
// seed 7, two kinds and level 2 give "--generer 20 --graine 7 --type tangente,sommet --niveau 2".
// The seed is written even when it was drawn at random, since the exercises could not be remade
// without it. An empty list of kinds and an unset level are left out, as their absence means the
// default mix.
QString generationArguments(const Generation &generation)
{
    QString arguments = QStringLiteral("--generer %1 --graine %2").arg(generation.count).arg(generation.seed);
    if (!generation.kinds.empty()) {
        QStringList names;
        for (const ExerciseKind kind : generation.kinds)
            names << kindOptionName(kind);
        arguments += QStringLiteral(" --type ") + names.join(u',');
    }
    if (generation.level)
        arguments += QStringLiteral(" --niveau %1").arg(int(*generation.level));
    return arguments;
}

// The number of marks that --bareme must list. The help text of --bareme and the two example lists
// in its error message repeat these numbers and have to follow them.
int questionsPerExercise(const Options &options)
{
    return options.guided ? 6 : 3;
}

// Writes the options that remake a sheet, as one line of text and not as a list of arguments. The
// form is a parameter and not options.form, so one run can give the command of the statements as
// well as that of the answer key. Where the sheet goes and how it is laid out, as with --format,
// --sortie, --qr and --recto-verso, is not written.
QString sheetArguments(const Options &options, SheetForm form)
{
    QStringList arguments;
    if (options.generation)
        arguments << generationArguments(*options.generation);
    // The name went through localeNamed and normalisedName, so it holds no character that a shell
    // or TeX would read as a command.
    if (!options.localeName.isEmpty())
        arguments << QStringLiteral("--locale ") + options.localeName;
    arguments << (form == SheetForm::Statements ? QStringLiteral("--sujet") : QStringLiteral("--corrige"));
    if (options.guided)
        arguments << QStringLiteral("--guide");
    if (options.marks) {
        QStringList values;
        // Turns quarters back into points: 6 is written 1.5 and 400 is written 100. Six digits are
        // enough, as the longest value, such as 99.75, has four. QString::number writes a point
        // whatever the locale, and a comma here would split one mark into two.
        for (const int quarters : *options.marks)
            values << QString::number(quarters / 4.0, 'g', 6);
        arguments << QStringLiteral("--bareme ") + values.join(u',');
    }
    // The default is left out to keep the command short; reading it back without the option gives
    // 3 again.
    if (options.decimals != 3)
        arguments << QStringLiteral("--decimales %1").arg(options.decimals);
    if (options.figures)
        arguments << (options.figuresWithoutLine ? QStringLiteral("--figures=sans-droite")
                                                 : QStringLiteral("--figures"));
    // A class made from a file of names is written as its number of pupils: 35 names give
    // "--versions 35", and neither the names nor the file's path appear in the command.
    if (options.versions > 0)
        arguments << QStringLiteral("--versions %1").arg(options.versions);
    return arguments.join(u' ');
}
