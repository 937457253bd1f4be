// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculation/failure_words.h"

#include "calculation/calc_error.h"
#include "calculation/calc_state.h"
#include "calculation/number_texts.h"

#include <QTextBoundaryFinder>

#include <limits>

namespace {

// Turns "le X du sommet" into "Le X du sommet", to open a sentence.
QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// The no-break spaces keep the guillemets on the same line as the text's ends.
QString quoted(const QString &text)
{
    return QStringLiteral("«\u00a0%1\u00a0»").arg(text);
}

// How a number is written in the user's locale, with an example.
QString notation(const QLocale &locale)
{
    // A separator other than the comma or the point is shown itself, between guillemets. The
    // example 2.5 is written in the same locale, so it agrees with the name.
    const QString separator = locale.decimalPoint();
    QString separatorName = quoted(separator);
    if (separator == u",")
        separatorName = QStringLiteral("la virgule");
    else if (separator == u".")
        separatorName = QStringLiteral("le point");
    return QStringLiteral("Tapez un nombre écrit avec %1 comme séparateur décimal, par exemple %2.")
        .arg(separatorName, NumberFormat(locale).write(2.5));
}

// In lower case with its article, as it ends a sentence after "pour".
QString calculationInWords(CalcError::Computation computation)
{
    return computation == CalcError::Computation::ConeEquation ? QStringLiteral("le calcul de l'équation du cône")
                                                               : QStringLiteral("le calcul des points d'intersection");
}

} // namespace

QString quotedEntry(const QString &typed)
{
    return quoted(shownEntry(typed));
}

QString shownEntry(const QString &typed)
{
    QString text = typed;
    // One space for each character replaced, so a line break in a pasted entry can't break the
    // message.
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    // Cut between characters as the eye sees them, never inside a surrogate
    // pair or between a letter and its accents.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    // `bounds[i]` is where character i starts, and the last bound is the text's end: "abc" gives
    // 0, 1, 2, 3, hence a count of one less than the bounds.
    QList<qsizetype> bounds{0};
    while (characters.toNextBoundary() != -1)
        bounds << characters.position();
    const qsizetype count = bounds.size() - 1;
    if (count > quotedLength) {
        // 20 characters, the "…" and 19 more make the 40 of `quotedLength`. Of 50 characters, 0 to
        // 19 and 31 to 49 remain.
        constexpr qsizetype head = quotedLength / 2, tail = quotedLength - head - 1;
        text = text.first(bounds[head]) + u'…' + text.sliced(bounds[count - tail]);
    }
    return text;
}

FailureMessage failureMessage(const CalcError &error, const QLocale &locale)
{
    const QString calculation = calculationInWords(error.computation());
    // This fault names an entry, so `entry()` can be read here.
    if (error.fault() == CalcError::Fault::TooManyDigits) {
        return {QStringLiteral("%1 a trop de chiffres pour le calcul exact (%2 au plus)\u00a0: vous avez tapé %3.")
                    .arg(capitalised(QString::fromUtf8(error.entry()->words)), QString::number(mostExactDigits),
                         quotedEntry(error.text())),
                QStringLiteral("Tapez un nombre d'au plus %1 chiffres.").arg(mostExactDigits)};
    }
    // What is left besides NotANumber is arithmetic and has a null entry, so it must return before
    // `entry()` is read below.
    if (error.fault() != CalcError::Fault::NotANumber) {
        return {QStringLiteral("Les nombres sont trop grands ou trop proches de zéro pour %1.").arg(calculation),
                QStringLiteral("Changez les entrées, puis recommencez.")};
    }

    const QString entry = capitalised(QString::fromUtf8(error.entry()->words));
    // Nothing was typed, so there is nothing to quote.
    if (error.text().isEmpty())
        return {QStringLiteral("%1 est vide.").arg(entry), notation(locale)};

    const NumberFormat format(locale);
    QString what, remedy;
    // The error says only that the text did not read; the text is examined again here to learn
    // why. `locale` should therefore be the one the entry was read in, or the reason may not fit.
    switch (format.readFailure(error.text())) {
    case ReadFailure::TooLarge:
        what = QStringLiteral("est trop grand pour le calcul (au plus %1 en valeur absolue)")
                   .arg(format.write(std::numeric_limits<double>::max()));
        remedy = QStringLiteral("Tapez un nombre plus petit en valeur absolue.");
        break;
    case ReadFailure::TooSmall:
        // The bound is the smallest positive double; 0 itself is accepted, hence the "ou 0".
        what = QStringLiteral("est trop petit pour le calcul (au moins %1 en valeur absolue, ou 0)")
                   .arg(format.write(std::numeric_limits<double>::denorm_min()));
        remedy = QStringLiteral("Il ne se distingue pas de zéro\u00a0: tapez 0, ou un nombre plus grand en valeur "
                                "absolue.");
        break;
    case ReadFailure::NotANumber:
        what = QStringLiteral("n'est pas un nombre");
        remedy = notation(locale);
        break;
    }
    // All three texts go in by one `arg` call, so a "%1" typed by the user is quoted as it stands
    // and not filled in.
    return {QStringLiteral("%1 %2\u00a0: vous avez tapé %3.").arg(entry, what, quotedEntry(error.text())), remedy};
}
