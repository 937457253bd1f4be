/*
 * Turns a CalcError into the French sentences shown to the user. The fault picks one of two
 * messages: a number that does not read gives the entry at fault, what was typed and how to write
 * a number in the locale; other faults give the calculation whose range was left. The helpers each
 * build one fragment and keep no state between calls.
 */
#include "failure_words.h"

#include "calc_error.h"

#include <utility>

namespace {

QString entryInWords(const QString &field)
{
    static const std::pair<const char *, const char *> words[] = {
        {"XS", "le X du sommet"},
        {"YS", "le Y du sommet"},
        {"ZS", "le Z du sommet"},
        {"XT", "le X du centre de la base"},
        {"YT", "le Y du centre de la base"},
        {"ZT", "le Z du centre de la base"},
        {"Anglecone", "l'angle total du cône"},
        {"Xpta", "le X du premier point de la droite"},
        {"Ypta", "le Y du premier point de la droite"},
        {"Zpta", "le Z du premier point de la droite"},
        {"Xptb", "le X du deuxième point de la droite"},
        {"Yptb", "le Y du deuxième point de la droite"},
        {"Zptb", "le Z du deuxième point de la droite"},
    };
    for (const auto &[name, inWords] : words) {
        if (field == QLatin1String(name))
            return QString::fromUtf8(inWords);
    }
    // An unknown field gives an empty string, which `capitalised` must therefore accept.
    return QString();
}

QString capitalised(QString text)
{
    // Indexing an empty string would be out of range.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString quoted(const QString &text)
{
    // No-break spaces keep the guillemets on the same line as the text they enclose.
    return QStringLiteral("«\u00a0%1\u00a0»").arg(text);
}

QString notation(const QLocale &locale)
{
    const QString separator = locale.decimalPoint();
    QString separatorName = quoted(separator);
    // A lone comma or point is hard to see in a sentence, so these two are named; another
    // separator is shown between guillemets.
    if (separator == u",")
        separatorName = QStringLiteral("la virgule");
    else if (separator == u".")
        separatorName = QStringLiteral("le point");
    // The locale is const, so the option is set on a copy; with a decimal comma the example reads
    // "2,5".
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("Tapez un nombre écrit avec %1 comme séparateur décimal, par exemple %2.")
        .arg(separatorName, plain.toString(2.5));
}

QString calculationInWords(CalcError::Computation computation)
{
    return computation == CalcError::Computation::ConeEquation
        ? QStringLiteral("le calcul de l'équation du cône")
        : QStringLiteral("le calcul des points d'intersection");
}

} // namespace

QString failureInWords(const CalcError &error, const QLocale &locale)
{
    const QString calculation = calculationInWords(error.computation());
    // Tested by exclusion: a fault added to CalcError would be worded as out of range until it
    // gets a branch here.
    if (error.fault() != CalcError::Fault::NotANumber) {
        return QStringLiteral("Les nombres sont trop grands ou trop proches de zéro pour %1. "
                              "Changez les entrées, puis recommencez.")
            .arg(calculation);
    }
    const QString entry = entryInWords(error.field());
    // Field "XS" with "abc" typed gives "Le X du sommet n'est pas un nombre : vous avez tapé « abc
    // »." Both arguments go in through one `arg` call, so a "%1" typed by the user is not taken
    // for a placeholder.
    const QString what = error.text().isEmpty()
        ? QStringLiteral("%1 est vide.").arg(capitalised(entry))
        : QStringLiteral("%1 n'est pas un nombre\u00a0: vous avez tapé %2.").arg(capitalised(entry),
                                                                                 quoted(error.text()));
    return what + u' ' + notation(locale);
}
