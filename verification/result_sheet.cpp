// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verification/result_sheet.h"

#include "calculation/calc_state.h"
#include "calculation/number_texts.h"
#include "exact/exact.h"
#include "verification/verification.h"

namespace ResultSheet {

namespace {

// "X = x ; Y = y ; Z = z". The sheets are set piece by piece: a sheet writes
// them for every line it reads.
void appendPoint(QString &text, const QString &x, const QString &y, const QString &z)
{
    text += QLatin1String("X = ");
    text += x;
    text += QLatin1String(" ; Y = ");
    text += y;
    text += QLatin1String(" ; Z = ");
    text += z;
}

} // namespace

QString entries(const Entries &typed)
{
    QString text;
    // Reserved up front so that the many small appends seldom have to reallocate.
    text.reserve(256);
    text += QLatin1String("POSITION DU SOMMET DU CONE : ");
    appendPoint(text, typed.XS, typed.YS, typed.ZS);
    text += QLatin1String("\nPOSITION DU CENTRE DE LA BASE DU CONE : ");
    appendPoint(text, typed.XT, typed.YT, typed.ZT);
    text += QLatin1String("\nANGLE TOTAL DU CONE : A = ");
    text += typed.Anglecone;
    text += QLatin1String("\nPREMIER POINT DE LA DROITE : ");
    appendPoint(text, typed.Xpta, typed.Ypta, typed.Zpta);
    text += QLatin1String("\nDEUXIEME POINT DE LA DROITE : ");
    appendPoint(text, typed.Xptb, typed.Yptb, typed.Zptb);
    text += u'\n';
    return text;
}

// Expects the nine coefficients in the order of `terms`, then the constant at 9, the numbers
// subtracted on the axis at 10 to 12 and the divisors at 13 to 15. value() gives an empty text for
// an index beyond the list, so a short list leaves gaps.
QString equation(const QStringList &t)
{
    // The equation window's labels between the boxes, with single spaces.
    static const char *const terms[] = {"X^2", "Y^2", "Z^2", "X.Y", "X.Z", "Y.Z", "X", "Y", "Z"};
    QString text = QStringLiteral("EQUATION DE LA SURFACE CONIQUE\n");
    text.reserve(256);
    for (int i = 0; i < 9; ++i) {
        text += t.value(i);
        text += u' ';
        text += QLatin1String(terms[i]);
        // The ninth term gets its plus too, since the constant follows it. A negative text keeps
        // its own minus after the plus.
        text += QLatin1String(" + ");
    }
    text += t.value(9);
    text += QLatin1String(" = 0\nEQUATION DE L'AXE DU CONE\n");
    static const char *const axis[] = {"(X - ", ") / ", " = (Y - ", ") / ", " = (Z - ", ") / "};
    for (int i = 0; i < 3; ++i) {
        // Even entries of `axis` open a fraction and odd ones close its numerator: for i = 1, " =
        // (Y - ", then t[11], then ") / ", then t[14].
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
    QString text = QStringLiteral("POINTS D'INTERSECTIONS DE LA DROITE ET DE LA SURFACE CONIQUE\n"
                                  "PREMIER POINT : ");
    text.reserve(160);
    // The first or fourth text may be a status message instead of a coordinate (showsFrom in
    // verification.cpp tests for these); it is then printed as it stands after "X = ".
    appendPoint(text, t[0], t[1], t[2]);
    text += QLatin1String("\nDEUXIEME POINT : ");
    appendPoint(text, t[3], t[4], t[5]);
    text += u'\n';
    return text;
}

QString verification(const Verification &v)
{
    // The verification's text is joined without a final newline. Adding one here lets the sheets
    // follow one another, as each of the others ends with one too.
    return QStringLiteral("VERIFICATION\n") + v.text + u'\n';
}

// The verification's points are already in its locale.
QString exactPoints(const ExactValues &exact, const Verification &v, const QLocale &)
{
    // The three cases without a list of points answer with their reason and return at once.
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
    // Exact texts take precedence when they are there, even as an empty list; otherwise the
    // verification's rounded coordinates stand in.
    if (exact.points) {
        points = *exact.points;
    } else {
        for (const TruePoint &p : v.points)
            points << QStringLiteral("(%1 ; %2 ; %3)").arg(p.texts[0], p.texts[1], p.texts[2]);
    }
    // Reached from either source when the line misses the cone.
    if (points.isEmpty())
        return QStringLiteral("aucun");
    // Two points read "(1 ; 2 ; 3) et (4 ; 5 ; 6)". No newline, as the text also goes inside a
    // line of exact().
    return points.join(QStringLiteral(" et "));
}

QString exact(const ExactValues &exact, const Verification &v, const QLocale &locale)
{
    // Tests the same condition as exactPoints, so that the heading announces 15 digits when the
    // rounded points are used; keep the two in step.
    const QString pointsHeading = exact.points ? QStringLiteral("Points d'intersection")
                                               : QStringLiteral("Points d'intersection (à 15 chiffres)");
    // One arg() call with four texts fills the places in a single pass, so a percent sign inside a
    // text is not taken for a place.
    return QStringLiteral("VALEURS EXACTES\n"
                          "Équation du cône : %1\n"
                          "Axe : %2\n"
                          "%3 : %4\n")
        .arg(exact.equation, exact.axis, pointsHeading, exactPoints(exact, v, locale));
}

} // namespace ResultSheet
