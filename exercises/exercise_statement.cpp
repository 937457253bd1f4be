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
    void words(const QString &text) override { m_out += text; }
    void point(QChar name, const Exact3 &p) override
    {
        m_out += QStringLiteral("%1(%2 ; %3 ; %4)")
                     .arg(name)
                     .arg(decimalText(p[0], m_locale), decimalText(p[1], m_locale), decimalText(p[2], m_locale));
    }
    void degrees(const mpq_class &angle) override { m_out += decimalText(angle, m_locale) + u'°'; }
    void halfAngle(const mpq_class &angle) override
    {
        m_out += QStringLiteral("α = ");
        degrees(angle);
    }
    void line() override { m_out += QStringLiteral("(AB)"); }

    QString text() const { return m_out; }

private:
    const QLocale &m_locale;
    QString m_out;
};

} // namespace

void statementSentence(const ExactEntries &e, StatementSetter &setter)
{
    setter.words(QStringLiteral("On considère le cône de sommet "));
    setter.point(u'S', e.S);
    setter.words(QStringLiteral(", dont la base a pour centre "));
    setter.point(u'T', e.T);
    // A textbook gives the half angle at the apex; the total angle, which the
    // program takes, beside it. An angle beyond [0°; 180°] makes the cone of
    // the angle it is brought back to, which α is the half of.
    const mpq_class total = reducedAngle(e.angle);
    setter.words(QStringLiteral(", de demi-angle au sommet "));
    setter.halfAngle(mpq_class(total / 2));
    setter.words(QStringLiteral(" (angle total "));
    setter.degrees(e.angle);
    if (total != e.angle) {
        setter.words(QStringLiteral(", qui donne le même cône que "));
        setter.degrees(total);
    }
    setter.words(QStringLiteral("), et la droite "));
    setter.line();
    setter.words(QStringLiteral(" qui passe par "));
    setter.point(u'A', e.A);
    setter.words(QStringLiteral(" et "));
    setter.point(u'B', e.B);
    setter.words(QStringLiteral("."));
}

QString statementText(const Entries &typed, const QLocale &locale)
{
    TextSetter setter(locale);
    statementSentence(readExactEntries(typed, locale), setter);
    return setter.text();
}

QStringList practiceQuestions()
{
    return {QStringLiteral("Donner une équation cartésienne de la surface conique."),
            QStringLiteral("Combien la droite (AB) a-t-elle de points communs avec la surface conique ?"),
            QStringLiteral("Déterminer ces points, s'il y en a.")};
}
