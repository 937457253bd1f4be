// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers/verdict_words.h"

#include "answers/surd_arithmetic.h"
#include "exact/exact_format.h"

namespace VerdictWords {

// Short and made of printable characters only, so that quoting it keeps the
// message readable and valid UTF-8 whatever was typed.
bool quotable(const QString &typed)
{
    if (typed.size() > 20)
        return false;
    for (const QChar c : typed)
        if (c.isSurrogate() || !c.isPrint())
            return false;
    return true;
}

QString placesInWords(int places)
{
    return QStringLiteral("%1 décimale%2").arg(places).arg(places > 1 ? QStringLiteral("s") : QString());
}

// « AB⃗/3 », « 2AB⃗ », « (2/3)AB⃗ »: a vector by its ratio to a segment's,
// never by coordinates, which might be a point's.
QString multipleText(const mpq_class &ratio, const QString &vector)
{
    if (ratio == 1)
        return vector;
    if (ratio.get_num() == 1)
        return vector + u'/' + QString::fromStdString(ratio.get_den().get_str());
    if (ratio.get_den() == 1)
        return QString::fromStdString(ratio.get_num().get_str()) + vector;
    return QStringLiteral("(%1)%2").arg(surdText(surdOf(ratio)), vector);
}

// « A + t·v⃗, v⃗ = AB⃗/3 », « B + t·AB⃗ ».
QString parametrisationText(const ConeAlgebra::Parametrisation &line, const mpq_class &vScale)
{
    const QString origin = line.fromB ? QStringLiteral("B") : QStringLiteral("A");
    if (!line.alongV || vScale == 1)
        return origin + QStringLiteral(" + t·AB⃗");
    return QStringLiteral("%1 + t·v⃗, v⃗ = %2").arg(origin, multipleText(1 / vScale, QStringLiteral("AB⃗")));
}

// « u⃗ = ST⃗/3 », « u⃗ = ST⃗ ».
QString axisText(const Exact3 &axis, const Exact3 &st)
{
    // Both along ST and in its sense.
    const std::size_t i = sgn(axis[0]) != 0 ? 0 : sgn(axis[1]) != 0 ? 1 : 2;
    return QStringLiteral("u⃗ = ") + multipleText(axis[i] / st[i], QStringLiteral("ST⃗"));
}

// The x, y and z of the exact values' equation, which writes the
// equation window's capitals.
QString lowerUnknowns(QString text)
{
    return text.replace(u'X', u'x').replace(u'Y', u'y').replace(u'Z', u'z');
}

// How the line meets the cone, as the worked solution and the
// verification decide it.
QString countAnswer(Meeting meeting, const mpq_class &theta)
{
    switch (meeting) {
    case Meeting::TwoPoints:
        return QStringLiteral("2");
    case Meeting::Tangent:
        if (theta == 0)
            return QStringLiteral("1 : la droite coupe l'axe, qui est le cône");
        if (theta == 180)
            return QStringLiteral("1 : la droite coupe le plan, qui est le cône");
        return QStringLiteral("1 : la droite est tangente au cône (racine double)");
    case Meeting::ParallelToGenerator:
        return QStringLiteral("1 : la droite est parallèle à une génératrice (équation du premier degré)");
    case Meeting::Apex:
        return QStringLiteral("1 : la droite passe par le sommet");
    case Meeting::NoPoint:
        return QStringLiteral("0 : la droite ne rencontre le cône en aucun point");
    case Meeting::LineOnCone:
        break;
    }
    return QStringLiteral("infini : la droite est sur le cône");
}

// The places are in the verdict already.
QString roundedSentence(bool exactPoint)
{
    return exactPoint ? QStringLiteral("Ses coordonnées exactes s'obtiennent avec la valeur exacte de t.") : QString();
}

QString threeCoordinatesSentence()
{
    return QStringLiteral("Un point s'écrit avec ses trois coordonnées (x ; y ; z) : si ce nombre est une "
                          "valeur de t, remplacez t dans la représentation paramétrique de la droite.");
}

QString offLineSentence()
{
    return QStringLiteral("Ce point n'est pas sur la droite (AB) : remplacez ses coordonnées dans la "
                          "représentation paramétrique, elles doivent donner la même valeur de t.");
}

QString mixedSignSentence()
{
    return QStringLiteral("Le signe devant la racine n'est pas le même dans les trois coordonnées : un point "
                          "vient d'une seule valeur de t, à remplacer dans les trois.");
}

QString mistakenConeSentence(const QString &sentence)
{
    return QStringLiteral("Ce point est sur la droite et sur le cône d'une équation fausse. ") + sentence;
}

} // namespace VerdictWords
