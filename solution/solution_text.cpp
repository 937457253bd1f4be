// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked solution as plain text: the French writer's paragraphs, the
// formulas in their Unicode spelling.

#include "solution/solution.h"
#include "solution/solution_words.h"

namespace Solution {

namespace {

const QChar minusSign(0x2212);

class TextSetter
{
public:
    explicit TextSetter(const QLocale &locale)
        : m_locale(locale)
    { }

    QString operator()(const Symbol &s) const { return s.text; }
    QString operator()(const Number &x) const { return numberText(x, m_locale); }
    QString operator()(const Operand &x) const
    {
        const QString text = numberText(x.value, m_locale);
        return x.value.sign() < 0 ? u'(' + text + u')' : text;
    }
    QString operator()(const Tuple &t) const
    {
        QStringList values;
        for (const Number &x : t.values)
            values << numberText(x, m_locale);
        return u'(' + values.join(QStringLiteral(" ; ")) + u')';
    }
    QString operator()(const Sum &sum) const
    {
        QString text;
        for (const Term &term : sum.terms) {
            const int sign = term.coefficient.sign();
            if (sign == 0)
                continue;
            if (text.isEmpty())
                text = sign < 0 ? QString(minusSign) : QString();
            else
                text += sign < 0 ? QStringLiteral(" \u2212 ") : QStringLiteral(" + ");
            const Number magnitude = term.coefficient.magnitude();
            if (term.monomial.text.isEmpty())
                text += numberText(magnitude, m_locale);
            else if (magnitude.isUnitMagnitude())
                text += term.monomial.text;
            else
                text += numberText(magnitude, m_locale) + (magnitude.isWhole() ? QString() : QStringLiteral(" "))
                    + term.monomial.text;
        }
        return text.isEmpty() ? QStringLiteral("0") : text;
    }

    QString formula(const Formula &f) const
    {
        QString text;
        for (const Atom &atom : f)
            text += std::visit(*this, atom);
        return text;
    }

    QString line(const Line &line) const
    {
        QString text;
        for (const Piece &piece : line.pieces) {
            if (const auto *words = std::get_if<Words>(&piece))
                text += words->text;
            else
                text += formula(std::get<Formula>(piece));
        }
        return text;
    }

private:
    QLocale m_locale;
};

} // namespace

QString solutionText(const WorkedSolution &solution, const QLocale &locale)
{
    const TextSetter setter(locale);
    QStringList paragraphs;
    for (const Paragraph &p : solutionWords(solution)) {
        QString text = QStringLiteral("%1. %2.").arg(p.number).arg(p.title);
        for (std::size_t i = 0; i < p.lines.size(); ++i)
            text += (i == 0 ? QStringLiteral(" ") : QStringLiteral("\n   ")) + setter.line(p.lines[i]);
        paragraphs << text;
    }
    return paragraphs.join(u'\n');
}

QString solutionSection(const WorkedSolution &solution, const QLocale &locale)
{
    return QString::fromLatin1(solutionHeading) + u'\n' + solutionText(solution, locale) + u'\n';
}

} // namespace Solution
