// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verification/verification_text.h"

#include <cfloat>
#include <cmath>

namespace Wording {

Writer::Writer(const QLocale &locale)
    : m_locale(locale)
    , m_format(locale)
{ }

QString Writer::number(const Real &x) const
{
    const double nearest = x.toDouble();
    if (x.isZero() || (std::isfinite(nearest) && std::fabs(nearest) >= DBL_MIN))
        return m_format.write(nearest);
    // Beyond the double range (or among its subnormals): the same exponent
    // form, from MPFR's own digits.
    mpfr_exp_t exponent = 0;
    char *digits = mpfr_get_str(nullptr, &exponent, 10, 15, x.get(), MPFR_RNDN);
    QString mantissa = QString::fromLatin1(digits);
    mpfr_free_str(digits);
    const bool negative = mantissa.startsWith(u'-');
    if (negative)
        mantissa.remove(0, 1);
    while (mantissa.size() > 1 && mantissa.endsWith(u'0'))
        mantissa.chop(1);
    if (mantissa.size() > 1)
        mantissa.insert(1, m_locale.decimalPoint());
    const long power = long(exponent) - 1; // MPFR's digits are 0.ddd × 10^exponent
    return QStringLiteral("%1%2E%3%4")
        .arg(negative ? QStringLiteral("-") : QString(), mantissa, QLatin1String(power < 0 ? "-" : "+"))
        .arg(std::labs(power), 2, 10, QLatin1Char('0'));
}

QString Writer::point(const Real3 &v) const
{
    return point(std::array<QString, 3>{number(v[0]), number(v[1]), number(v[2])});
}

QString Writer::point(const Point3 &v) const
{
    return point(std::array<QString, 3>{m_format.write(v[0]), m_format.write(v[1]), m_format.write(v[2])});
}

QString Writer::point(const std::array<QString, 3> &texts)
{
    return QStringLiteral("(%1 ; %2 ; %3)").arg(texts[0], texts[1], texts[2]);
}

QString angles(const Writer &writer, const Real &total, const Real &half)
{
    return QStringLiteral(u"Angle total : %1°, demi-angle au sommet : %2°")
        .arg(writer.number(total), writer.number(half));
}

QString angleReduced(const QString &typed, const QString &reduced)
{
    return QStringLiteral(u"L'angle tapé, %1°, est ramené à %2° : les angles se comptent à 360° près, et un angle "
                          u"de plus de 180° donne le même cône que 360° moins cet angle.")
        .arg(typed, reduced);
}

QString degenerate(Degenerate degenerate)
{
    switch (degenerate) {
    case Degenerate::None:
        break;
    case Degenerate::ApexIsBaseCentre:
        return QStringLiteral(u"Le sommet et le centre de la base sont confondus : le cône n'a pas d'axe.");
    case Degenerate::LinePointsEqual:
        return QStringLiteral(u"Les deux points de la droite sont confondus : la droite n'est pas définie.");
    case Degenerate::ZeroAngle:
        return QStringLiteral(u"Angle nul : le cône se réduit à son axe.");
    case Degenerate::FlatAngle:
        return QStringLiteral(u"Angle de 180° : le cône se réduit à un plan.");
    }
    return QString();
}

QString meeting(Meeting meeting, Degenerate degenerate)
{
    switch (meeting) {
    case Meeting::TwoPoints:
        return QStringLiteral(u"Deux points d'intersection.");
    case Meeting::Tangent:
        // A cone reduced to its axis or to a plane has no tangent: the line
        // crosses what is left of it.
        if (degenerate == Degenerate::ZeroAngle)
            return QStringLiteral(u"Un point d'intersection : la droite coupe l'axe.");
        if (degenerate == Degenerate::FlatAngle)
            return QStringLiteral(u"Un point d'intersection : la droite coupe le plan.");
        return QStringLiteral(u"Un point d'intersection : la droite est tangente au cône.");
    case Meeting::ParallelToGenerator:
        return QStringLiteral(u"Un point d'intersection : la droite est parallèle à une génératrice.");
    case Meeting::Apex:
        return QStringLiteral(u"Un point d'intersection : le sommet.");
    case Meeting::NoPoint:
        break;
    case Meeting::LineOnCone:
        return QStringLiteral(u"La droite est contenue dans le cône.");
    }
    return QStringLiteral(u"Aucun point d'intersection.");
}

QString nappeWords(const TruePoint &point, Meeting meeting)
{
    if (meeting == Meeting::Apex)
        return QStringLiteral(u"le sommet, sur le cône fini");
    if (point.nappe == Nappe::Apex) // a flat angle: the plane is both nappes
        return QStringLiteral(u"dans le plan du cône");
    if (point.nappe == Nappe::Opposite)
        return QStringLiteral(u"nappe opposée, hors du cône fini, au-delà du sommet");
    if (point.onFiniteCone)
        return QStringLiteral(u"nappe de la base, sur le cône fini, entre le sommet et le plan de la base");
    return QStringLiteral(u"nappe de la base, hors du cône fini, au-delà du plan de la base");
}

QString truePoint(int index, const QString &at, const TruePoint &point, Meeting meeting)
{
    return QStringLiteral(u"I%1 : %2, %3.").arg(index).arg(at, nappeWords(point, meeting));
}

QString shownPoint(int index, const ShownPoint &point, const QString &residual, const QString &truePoint)
{
    QString line = QStringLiteral(u"Point %1 de la fenêtre d'intersection : %2, résidu dans l'équation affichée : %3")
                       .arg(index)
                       .arg(Writer::point(point.texts), residual);
    if (point.parasite && point.truePoint)
        line += QStringLiteral(u", point parasite ; vrai point : %1").arg(truePoint);
    else if (point.parasite)
        line += QStringLiteral(u", point parasite : aucun vrai point ne lui correspond");
    return line + u'.';
}

QString windowFailed()
{
    return QStringLiteral(u"La fenêtre d'intersection ne peut pas calculer ces points : son calcul en double "
                          u"précision sort des nombres représentables ou divise par zéro.");
}

QString windowTakesXParallel()
{
    return QStringLiteral(u"La fenêtre d'intersection calcule pourtant avec la parallèle à l'axe X passant par ce "
                          u"point.");
}

QString windowDisagrees(Shows shows, const IntersectionTexts &texts, Meeting meeting, Degenerate degenerate,
                        bool restsOnZero)
{
    QString says;
    switch (shows) {
    case Shows::TwoPoints:
        says = QStringLiteral(u"deux points");
        break;
    case Shows::Linear:
        says = QStringLiteral(u"un seul point (« %1 »)").arg(texts[3]);
        break;
    case Shows::DoubleRoot:
        says = QStringLiteral(u"un point double (« %1 »)").arg(texts[3]);
        break;
    case Shows::NoEquation:
    case Shows::NoPoint:
        says = QStringLiteral(u"« %1 »").arg(texts[0]);
        break;
    }
    QString truth;
    switch (meeting) {
    case Meeting::TwoPoints:
        truth = QStringLiteral(u"la droite coupe le cône en deux points");
        break;
    case Meeting::Tangent:
        truth = degenerate == Degenerate::ZeroAngle ? QStringLiteral(u"la droite coupe l'axe en un point")
            : degenerate == Degenerate::FlatAngle   ? QStringLiteral(u"la droite coupe le plan en un point")
                                                    : QStringLiteral(u"la droite est tangente au cône");
        break;
    case Meeting::ParallelToGenerator:
        truth = QStringLiteral(u"la droite, parallèle à une génératrice, ne coupe le cône qu'en un point");
        break;
    case Meeting::Apex:
        truth = QStringLiteral(u"la droite ne rencontre le cône qu'en son sommet");
        break;
    case Meeting::NoPoint:
        truth = QStringLiteral(u"la droite ne rencontre pas le cône");
        break;
    case Meeting::LineOnCone:
        truth = QStringLiteral(u"la droite est contenue dans le cône");
        break;
    }
    const QString why = restsOnZero
        ? QStringLiteral(u"ce cas tient à une égalité exacte, que les coefficients arrondis de "
                         u"l'équation (π à 15 chiffres, calcul en double précision) ne vérifient pas.")
        : QStringLiteral(u"son calcul en double précision, avec π à 15 chiffres, s'écarte trop de la "
                         u"vraie géométrie pour cette droite.");
    return QStringLiteral(u"La fenêtre d'intersection indique %1, alors que %2 : %3").arg(says, truth, why);
}

} // namespace Wording
