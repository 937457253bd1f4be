// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exercises/exercise_statement.h"

#include "exact/exact_decimal.h"
#include "exact/exact_format.h"

namespace {

QString pointText(QChar name, const Exact3 &p, const QLocale &locale)
{
    return QStringLiteral("%1(%2 ; %3 ; %4)")
        .arg(name)
        .arg(decimalText(p[0], locale), decimalText(p[1], locale), decimalText(p[2], locale));
}

} // namespace

QString statementText(const Entries &typed, const QLocale &locale)
{
    const ExactEntries e = readExactEntries(typed, locale);
    // A textbook gives the half angle at the apex; the total angle, which the
    // program takes, beside it. An angle beyond [0°; 180°] makes the cone of
    // the angle it is brought back to, which α is the half of.
    const mpq_class total = reducedAngle(e.angle);
    QString angle = QStringLiteral("α = %1° (angle total %2°")
                        .arg(decimalText(mpq_class(total / 2), locale), decimalText(e.angle, locale));
    if (total != e.angle)
        angle += QStringLiteral(", qui donne le même cône que %1°").arg(decimalText(total, locale));
    angle += u')';
    return QStringLiteral("On considère le cône de sommet %1, dont la base a pour centre %2, de demi-angle au sommet "
                          "%3, et la droite (AB) qui passe par %4 et %5.")
        .arg(pointText(u'S', e.S, locale), pointText(u'T', e.T, locale), angle, pointText(u'A', e.A, locale),
             pointText(u'B', e.B, locale));
}

QStringList practiceQuestions()
{
    return {QStringLiteral("Donner une équation cartésienne de la surface conique."),
            QStringLiteral("Combien la droite (AB) a-t-elle de points communs avec la surface conique ?"),
            QStringLiteral("Déterminer ces points, s'il y en a.")};
}
