// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verification/result_sheet.h"

#include "calculation/calc_state.h"
#include "calculation/number_texts.h"
#include "exact/exact.h"
#include "verification/verification.h"

namespace ResultSheet {

namespace {

QString point(const QString &x, const QString &y, const QString &z)
{
    return QStringLiteral("X = %1 ; Y = %2 ; Z = %3").arg(x, y, z);
}

} // namespace

QString entries(const Entries &typed)
{
    return QStringLiteral("POSITION DU SOMMET DU CONE : %1\n"
                          "POSITION DU CENTRE DE LA BASE DU CONE : %2\n"
                          "ANGLE TOTAL DU CONE : A = %3\n"
                          "PREMIER POINT DE LA DROITE : %4\n"
                          "DEUXIEME POINT DE LA DROITE : %5\n")
        .arg(point(typed.XS, typed.YS, typed.ZS), point(typed.XT, typed.YT, typed.ZT), typed.Anglecone,
             point(typed.Xpta, typed.Ypta, typed.Zpta), point(typed.Xptb, typed.Yptb, typed.Zptb));
}

QString equation(const QStringList &t)
{
    // The equation window's labels between the boxes, with single spaces.
    static const char *const terms[] = {"X^2", "Y^2", "Z^2", "X.Y", "X.Z", "Y.Z", "X", "Y", "Z"};
    // Set piece by piece: a sheet writes it for every line it reads.
    QString text = QStringLiteral("EQUATION DE LA SURFACE CONIQUE\n");
    text.reserve(256);
    for (int i = 0; i < 9; ++i) {
        text += t.value(i);
        text += u' ';
        text += QLatin1String(terms[i]);
        text += QLatin1String(" + ");
    }
    text += t.value(9);
    text += QLatin1String(" = 0\nEQUATION DE L'AXE DU CONE\n");
    static const char *const axis[] = {"(X - ", ") / ", " = (Y - ", ") / ", " = (Z - ", ") / "};
    for (int i = 0; i < 3; ++i) {
        text += QLatin1String(axis[2 * i]);
        text += t.value(10 + i);
        text += QLatin1String(axis[2 * i + 1]);
        text += t.value(13 + i);
    }
    text += u'\n';
    return text;
}

QString intersection(const IntersectionTexts &t)
{
    return QStringLiteral("POINTS D'INTERSECTIONS DE LA DROITE ET DE LA SURFACE CONIQUE\n"
                          "PREMIER POINT : %1\n"
                          "DEUXIEME POINT : %2\n")
        .arg(point(t[0], t[1], t[2]), point(t[3], t[4], t[5]));
}

QString verification(const Verification &v)
{
    return QStringLiteral("VERIFICATION\n") + v.text + u'\n';
}

// The verification's points are already in its locale.
QString exactPoints(const ExactValues &exact, const Verification &v, const QLocale &)
{
    switch (exact.meeting) {
    case LineMeeting::LineOnSurface:
        return QStringLiteral("la droite est contenue dans le cône");
    case LineMeeting::NoLine:
        return QStringLiteral("les deux points de la droite sont confondus");
    case LineMeeting::NoAxis:
        return QStringLiteral("le sommet et le centre de la base sont confondus : le cône n'a pas d'axe");
    case LineMeeting::Points:
        break;
    }
    QStringList points;
    if (exact.points) {
        points = *exact.points;
    } else {
        for (const TruePoint &p : v.points)
            points << QStringLiteral("(%1 ; %2 ; %3)").arg(p.texts[0], p.texts[1], p.texts[2]);
    }
    if (points.isEmpty())
        return QStringLiteral("aucun");
    return points.join(QStringLiteral(" et "));
}

QString exact(const ExactValues &exact, const Verification &v, const QLocale &locale)
{
    const QString pointsHeading = exact.points ? QStringLiteral("Points d'intersection")
                                               : QStringLiteral("Points d'intersection (à 15 chiffres)");
    return QStringLiteral("VALEURS EXACTES\n"
                          "Équation du cône : %1\n"
                          "Axe : %2\n"
                          "%3 : %4\n")
        .arg(exact.equation, exact.axis, pointsHeading, exactPoints(exact, v, locale));
}

} // namespace ResultSheet
