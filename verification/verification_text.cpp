// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verification/verification_text.h"

#include <cfloat>
#include <cmath>

#include <mpfr.h>

namespace Wording {

namespace {

// Shared by both ways `Writer::number` writes a value, so that mantissa and exponent signs look
// the same whichever way is taken.
const QChar minusSign(0x2212);

} // namespace

// Replaces each hyphen-minus in the text, the exponent's as well as the leading one: "-1,5E-7"
// becomes "−1,5E−7". It is meant for a number alone, since a hyphen within words would be changed
// too.
QString Writer::readingMinus(QString number)
{
    return number.replace(u'-', minusSign);
}

Writer::Writer(const QLocale &locale)
    : m_locale(locale)
    , m_format(locale)
{ }

// Writes through the nearest double when that is a normal number, so the windows' own format
// decides the layout, and otherwise builds the exponent form by hand from the decimal digits. More
// than 15 significant digits in `x` could be lost on the way through the double.
QString Writer::number(const Decimal &x) const
{
    // Zero has to leave here: it would fail the DBL_MIN test below and come out of the digit path
    // as a mantissa "0" with an exponent.
    if (sgn(x.mantissa) == 0)
        return QStringLiteral("0");
    mpfr_t value;
    // 53 bits is the precision of a double, so for a normal number the only rounding is the one in
    // mpfr_set_q, and mpfr_get_d is exact. MPFR's wider exponent range holds values a double
    // cannot; those become infinite or subnormal in mpfr_get_d and are turned away by the test
    // below.
    mpfr_init2(value, 53);
    mpfr_set_q(value, x.value().get_mpq_t(), MPFR_RNDN);
    const double nearest = mpfr_get_d(value, MPFR_RNDN);
    mpfr_clear(value);
    // A decimal of 15 digits or fewer comes back from its nearest double.
    if (std::isfinite(nearest) && std::fabs(nearest) >= DBL_MIN)
        return readingMinus(m_format.write(nearest));
    // Beyond the double range (or among its subnormals): the same exponent
    // form, from the digits themselves.
    QString mantissa = QString::fromStdString(mpz_class(abs(x.mantissa)).get_str());
    // Counted before the trailing zeros are cut, because the cut shortens the string without
    // changing the value. Mantissa 1250 with exponent 397 has four digits, so the power is 397 + 4
    // − 1 = 400 and the text is 1.25E+400 with a decimal point locale.
    const long power = x.exponent + long(mantissa.size()) - 1; // of the first digit
    // At least one digit stays: 1000 becomes "1", which then gets no decimal separator.
    while (mantissa.size() > 1 && mantissa.endsWith(u'0'))
        mantissa.chop(1);
    if (mantissa.size() > 1)
        mantissa.insert(1, m_locale.decimalPoint());
    // The power's sign is written apart, as U+2212 or "+", hence the absolute value for the last
    // field.
    return QStringLiteral("%1%2E%3%4")
        .arg(sgn(x.mantissa) < 0 ? QString(minusSign) : QString(), mantissa,
             power < 0 ? QString(minusSign) : QStringLiteral("+"))
        .arg(std::labs(power), 2, 10, QLatin1Char('0'));
}

// Rounds once, straight from the exact rational, which gives `number` the 15 digits at most that
// it relies on.
QString Writer::rational(const mpq_class &x) const
{
    return number(roundedDecimal(x, 15));
}

// The semicolons keep coordinates apart in a locale whose decimal separator is a comma, as in
// "(0,5 ; 1 ; −2)".
QString Writer::point(const std::array<QString, 3> &texts)
{
    return QStringLiteral("(%1 ; %2 ; %3)").arg(texts[0], texts[1], texts[2]);
}

QString angles(const QString &total, const QString &half)
{
    return QStringLiteral(u"Angle total : %1°, demi-angle au sommet : %2°").arg(total, half);
}

// Doesn't compare the two texts, so the caller decides whether there was a reduction to report. A
// typed 270, for instance, is reported as brought to 360 − 270 = 90.
QString angleReduced(const QString &typed, const QString &reduced)
{
    return QStringLiteral(u"L'angle tapé, %1°, est ramené à %2° : les angles se comptent à 360° près, et un angle "
                          u"de plus de 180° donne le même cône que 360° moins cet angle.")
        .arg(typed, reduced);
}

// With no default label, a compiler that warns about unhandled enumerators can point here when one
// is added. None gives an empty string.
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

// `degenerate` matters only for Tangent; the other kinds read the same for every cone. NoPoint
// leaves the switch for the final sentence.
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

// The order of the tests counts: the apex comes first, by the meeting or by the point's own nappe,
// and `onFiniteCone` is read only once the apex, the plane and the opposite nappe are ruled out.
QString nappeWords(const TruePoint &point, Meeting meeting)
{
    if (meeting == Meeting::Apex || point.nappe == Nappe::Apex)
        return QStringLiteral(u"le sommet, sur le cône fini");
    if (point.nappe == Nappe::Plane)
        return QStringLiteral(u"dans le plan du cône");
    if (point.nappe == Nappe::Opposite)
        return QStringLiteral(u"nappe opposée, hors du cône fini, au-delà du sommet");
    if (point.onFiniteCone)
        return QStringLiteral(u"nappe de la base, sur le cône fini, entre le sommet et le plan de la base");
    return QStringLiteral(u"nappe de la base, hors du cône fini, au-delà du plan de la base");
}

QString truePoint(int index, const TruePoint &point, Meeting meeting)
{
    return QStringLiteral(u"I%1 : %2, %3.").arg(index).arg(Writer::point(point.texts), nappeWords(point, meeting));
}

// `residual` and `distance` arrive already written. The common start of the sentence is built
// first, then the judgement adds its ending and the full stop closes it.
QString shownPoint(int index, const ShownPoint &point, const QString &residual, const QString &distance)
{
    // The window's digits, with the sign of the verification's own numbers.
    const std::array<QString, 3> shown{Writer::readingMinus(point.texts[0]), Writer::readingMinus(point.texts[1]),
                                       Writer::readingMinus(point.texts[2])};
    QString line = QStringLiteral(u"Point %1 de la fenêtre d'intersection : %2, résidu dans l'équation affichée : %3")
                       .arg(index)
                       .arg(Writer::point(shown), residual);
    // Without a true point these texts mean nothing, so the parasite case looks at `distance`
    // before using them.
    const QString truePoint = Writer::point(point.trueTexts);
    switch (point.judgement) {
    case Judgement::Right:
        line += QStringLiteral(u", juste aux chiffres affichés");
        break;
    case Judgement::Approximate:
        line += QStringLiteral(u", approché : écart relatif de %1 au vrai point %2").arg(distance, truePoint);
        break;
    case Judgement::Parasite:
        // An empty distance means that the line meets the cone nowhere. The "10 %" is
        // `parasiteBound` written out by hand, so the two must change together.
        line += distance.isEmpty()
            ? QStringLiteral(u", point parasite : aucun vrai point ne lui correspond")
            : QStringLiteral(u", point parasite : le vrai point le plus proche, %1, en est à un écart relatif de %2, "
                             u"au-delà de 10 %")
                  .arg(truePoint, distance);
        break;
    }
    return line + u'.';
}

QString windowFailed()
{
    return QStringLiteral(u"La fenêtre d'intersection ne peut pas calculer ces points : son calcul en double "
                          u"précision sort des nombres représentables ou divise par zéro.");
}

// Builds one sentence piece by piece: the line used, how it meets the cone, then whether the shown
// points are judged on it.
QString windowTakesXParallel(const QString &at, std::optional<Meeting> meeting, const QStringList &points, bool judged)
{
    QString line
        = QStringLiteral(u"La fenêtre d'intersection calcule pourtant avec la parallèle à l'axe X passant par %1")
              .arg(at);
    // Without a cone there is no meeting to tell, and `points` and `judged` are ignored.
    if (!meeting)
        return line + u'.';
    switch (*meeting) {
    case Meeting::TwoPoints:
        // `value` gives an empty string for a missing index instead of failing, so a list that is
        // too short leaves a gap in the sentence. TwoPoints needs two entries, the single-point
        // kinds below one.
        line += QStringLiteral(u", qui rencontre le cône en %1 et en %2").arg(points.value(0), points.value(1));
        break;
    case Meeting::Tangent:
    case Meeting::ParallelToGenerator:
    case Meeting::Apex:
        line += QStringLiteral(u", qui ne rencontre le cône qu'en %1").arg(points.value(0));
        break;
    case Meeting::NoPoint:
        line += QStringLiteral(u", qui ne rencontre pas le cône");
        break;
    case Meeting::LineOnCone:
        line += QStringLiteral(u", qui est contenue dans le cône");
        break;
    }
    if (judged)
        line += QStringLiteral(u" : ses points sont jugés sur cette droite");
    return line + u'.';
}

// Joins three independent parts: what the window says, what is true, and why they differ. It
// doesn't check that the first two really disagree; that is for the caller to establish.
QString windowDisagrees(Shows shows, const IntersectionTexts &texts, Meeting meeting, Degenerate degenerate,
                        bool restsOnZero)
{
    QString says;
    switch (shows) {
    case Shows::TwoPoints:
        says = QStringLiteral(u"deux points");
        break;
    case Shows::Linear:
        // A single point's message is quoted from the fourth text, a message without any point
        // from the first. These indices must follow the places where the window puts its messages.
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
    // Tangency, for example, needs a discriminant of exactly zero; a slight rounding makes it
    // positive, giving two points, or negative, giving none.
    const QString why = restsOnZero
        ? QStringLiteral(u"ce cas tient à une égalité exacte, que les coefficients arrondis de "
                         u"l'équation (π à 15 chiffres, calcul en double précision) ne vérifient pas.")
        : QStringLiteral(u"son calcul en double précision, avec π à 15 chiffres, s'écarte trop de la "
                         u"vraie géométrie pour cette droite.");
    // One call fills the three places at once, so a percent sign followed by a digit in an
    // inserted text isn't taken for a place marker.
    return QStringLiteral(u"La fenêtre d'intersection indique %1, alors que %2 : %3").arg(says, truth, why);
}

// With a·t² + b·t + c = 0 and a = b = 0, only c is left: zero holds for every t, anything else for
// none. Every meeting but LineOnCone gets the second explanation, so the function suits only
// LineOnCone and NoPoint.
QString windowWithoutEquation(const IntersectionTexts &texts, Meeting meeting)
{
    const QString why = meeting == Meeting::LineOnCone
        ? QStringLiteral(u"chaque point de la droite est sur le cône, si bien que tous les coefficients de son "
                         u"équation du second degré sont nuls")
        : QStringLiteral(u"les termes du premier et du second degré de son équation sont nuls et il reste une "
                         u"constante non nulle : aucun point ne la vérifie");
    return QStringLiteral(u"La fenêtre d'intersection indique « %1 » : %2.").arg(texts[0], why);
}

} // namespace Wording
