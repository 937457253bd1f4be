// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exercises/exercise_statement.h"

#include "exact/exact_decimal.h"
#include "exact/exact_format.h"

namespace {

// Plain Unicode text, the entries in the locale's notation with a true minus.
class TextSetter final : public StatementSetter
{
public:
    explicit TextSetter(const QLocale &locale)
        : m_locale(locale)
    { }
    QString point(QChar name, const Exact3 &p) const override
    {
        return QStringLiteral("%1(%2 ; %3 ; %4)")
            .arg(name)
            .arg(decimalText(p[0], m_locale), decimalText(p[1], m_locale), decimalText(p[2], m_locale));
    }
    QString degrees(const mpq_class &angle) const override { return decimalText(angle, m_locale) + u'°'; }
    QString halfAngle(const mpq_class &angle) const override { return QStringLiteral("α = ") + degrees(angle); }
    QString line() const override { return QStringLiteral("(AB)"); }

private:
    const QLocale &m_locale;
};

} // namespace

QString statementSentence(const ExactEntries &e, const StatementSetter &setter)
{
    // A textbook gives the half angle at the apex; the total angle, which the
    // program takes, beside it. An angle beyond [0°; 180°] makes the cone of
    // the angle it is brought back to, which α is the half of.
    const mpq_class total = reducedAngle(e.angle);
    QString angle
        = QStringLiteral("%1 (angle total %2").arg(setter.halfAngle(mpq_class(total / 2)), setter.degrees(e.angle));
    if (total != e.angle)
        angle += QStringLiteral(", qui donne le même cône que %1").arg(setter.degrees(total));
    angle += u')';
    return QStringLiteral("On considère le cône de sommet %1, dont la base a pour centre %2, de demi-angle au sommet "
                          "%3, et la droite %4 qui passe par %5 et %6.")
        .arg(setter.point(u'S', e.S), setter.point(u'T', e.T), angle, setter.line(), setter.point(u'A', e.A),
             setter.point(u'B', e.B));
}

QString statementText(const Entries &typed, const QLocale &locale)
{
    return statementSentence(readExactEntries(typed, locale), TextSetter(locale));
}

QStringList practiceQuestions()
{
    return {QStringLiteral("Donner une équation cartésienne de la surface conique."),
            QStringLiteral("Combien la droite (AB) a-t-elle de points communs avec la surface conique ?"),
            QStringLiteral("Déterminer ces points, s'il y en a.")};
}
