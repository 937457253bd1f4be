// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked solution as LaTeX: the French writer's paragraphs, each step a
// \paragraph whose formulas stand in one align*, the sentences between them
// as \intertext.

#include "solution/solution.h"
#include "solution/solution_words.h"

namespace Solution {

namespace {

// A sentence in text mode: LaTeX's special characters escaped, and the few
// mathematical signs the sentences hold set from the mathematics fonts.
QString latexWords(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\textbackslash{}");
            break;
        case u'{':
        case u'}':
        case u'$':
        case u'&':
        case u'#':
        case u'%':
        case u'_':
            out += u'\\';
            out += c;
            break;
        case u'^':
            out += QLatin1String("\\textasciicircum{}");
            break;
        case u'~':
            out += QLatin1String("\\textasciitilde{}");
            break;
        case 0x03B1: // α
            out += QLatin1String("\\ensuremath{\\alpha}");
            break;
        case 0x03C0: // π
            out += QLatin1String("\\ensuremath{\\pi}");
            break;
        case 0x0394: // Δ
            out += QLatin1String("\\ensuremath{\\Delta}");
            break;
        case 0x00B0: // °
            out += QLatin1String("\\ensuremath{^\\circ}");
            break;
        case 0x2212: // −
            out += QLatin1String("\\ensuremath{-}");
            break;
        case 0x00B2: // ²
            out += QLatin1String("\\ensuremath{^2}");
            break;
        case 0x2248: // ≈
            out += QLatin1String("\\ensuremath{\\approx}");
            break;
        case 0x2227: // ∧
            out += QLatin1String("\\ensuremath{\\wedge}");
            break;
        case 0x00B7: // ·
            out += QLatin1String("\\ensuremath{\\cdot}");
            break;
        case 0x00D7: // ×
            out += QLatin1String("\\ensuremath{\\times}");
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

// Formulas in mathematics mode. A display row longer than a line of the page
// is broken between two terms of a sum, or after a separator, and goes on
// indented on the next row of the align*. Widths are counted in characters
// of the text writer's spelling.
class LatexSetter
{
public:
    explicit LatexSetter(const QLocale &locale)
        : m_locale(locale)
    { }

    QString prose(const Line &line) const
    {
        QString out;
        for (const Piece &piece : line.pieces) {
            if (const auto *words = std::get_if<Words>(&piece))
                out += latexWords(words->text);
            else
                out += u'$' + formula(std::get<Formula>(piece), nullptr) + u'$';
        }
        return out;
    }

    QString row(const Line &line) const
    {
        QString out = QStringLiteral("&");
        int width = 0;
        for (const Piece &piece : line.pieces) {
            if (const auto *words = std::get_if<Words>(&piece)) {
                out += QLatin1String("\\text{") + latexWords(words->text) + u'}';
                width += int(words->text.size());
            } else {
                out += formula(std::get<Formula>(piece), &width);
            }
        }
        return out;
    }

private:
    // About the characters a row of the page holds at 11 points.
    static constexpr int rowWidth = 70;

    static QString breakRow(int *width)
    {
        *width = 8;
        return QStringLiteral("\\\\\n&\\qquad ");
    }

    QString formula(const Formula &f, int *width) const
    {
        QString out;
        int depth = 0; // inside brackets, where no row breaks
        for (const Atom &atom : f) {
            if (const auto *sum = std::get_if<Sum>(&atom)) {
                // Rows break only in a display row, and outside brackets.
                const bool mayBreak = width && depth == 0;
                int inside = 0;
                out += sumLatex(*sum, mayBreak ? width : &inside, mayBreak);
                if (width && !mayBreak)
                    *width += inside;
                continue;
            }
            const auto *symbol = std::get_if<Symbol>(&atom);
            qsizetype length = 0;
            if (symbol) {
                length = symbol->text.size();
                out += symbol->latex;
                if (symbol->text.endsWith(u'('))
                    ++depth;
                else if (symbol->text.startsWith(u')'))
                    --depth;
            } else if (const auto *x = std::get_if<Number>(&atom)) {
                length = numberText(*x, m_locale).size();
                // Braced, a minus after a word is a sign, not an operation.
                out += u'{' + numberLatex(*x, m_locale) + u'}';
            } else if (const auto *x = std::get_if<Operand>(&atom)) {
                length = numberText(x->value, m_locale).size();
                if (x->value.sign() < 0)
                    out += QLatin1String("\\left(") + numberLatex(x->value, m_locale) + QLatin1String("\\right)");
                else
                    out += numberLatex(x->value, m_locale);
            } else {
                out += u'(';
                const auto &values = std::get<Tuple>(atom).values;
                for (std::size_t i = 0; i < values.size(); ++i) {
                    if (i > 0)
                        out += QLatin1String("\\,;\\,");
                    out += numberLatex(values[i], m_locale);
                    length += numberText(values[i], m_locale).size() + 3;
                }
                out += u')';
            }
            out += u' ';
            if (width) {
                *width += int(length);
                // After a separator, the row may go on below.
                const bool separator = symbol && (symbol->text == u" ; " || symbol->text == u", ");
                if (separator && depth == 0 && *width > rowWidth)
                    out += breakRow(width);
            }
        }
        return out;
    }

    QString sumLatex(const Sum &sum, int *width, bool mayBreak) const
    {
        QString out;
        bool first = true;
        for (const Term &term : sum.terms) {
            const int sign = term.coefficient.sign();
            if (sign == 0)
                continue;
            const Number magnitude = term.coefficient.magnitude();
            QString value;
            int length = int(term.monomial.text.size()) + 3;
            if (term.monomial.text.isEmpty() || !magnitude.isUnitMagnitude()) {
                value = numberLatex(magnitude, m_locale);
                length += int(numberText(magnitude, m_locale).size());
                if (!term.monomial.text.isEmpty() && !magnitude.isWhole())
                    value += QLatin1String("\\,");
            }
            value += term.monomial.latex;
            if (mayBreak && !first && *width + length > rowWidth)
                out += breakRow(width);
            if (first)
                out += sign < 0 ? QLatin1String("{-}") : QLatin1String("");
            else
                out += sign < 0 ? QLatin1String(" - ") : QLatin1String(" + ");
            out += value;
            *width += length;
            first = false;
        }
        return first ? QStringLiteral("0") : out;
    }

    QLocale m_locale;
};

} // namespace

QString solutionLatex(const WorkedSolution &solution, const QLocale &locale)
{
    const LatexSetter setter(locale);
    QString out;
    for (const Paragraph &p : solutionWords(solution)) {
        out += QStringLiteral("\\paragraph{%1.~%2.}").arg(p.number).arg(latexWords(p.title));
        bool inAlign = false, rowOpen = false;
        for (std::size_t i = 0; i < p.lines.size(); ++i) {
            const Line &line = p.lines[i];
            if (line.display) {
                if (!inAlign) {
                    // A run-in heading wants something on its line before a display.
                    out += (i == 0 ? QStringLiteral("\\mbox{}\n") : QString()) + QStringLiteral("\\begin{align*}\n");
                    inAlign = true;
                } else if (rowOpen) {
                    out += QStringLiteral("\\\\\n");
                }
                out += setter.row(line);
                rowOpen = true;
                continue;
            }
            bool displayFollows = false;
            for (std::size_t j = i + 1; j < p.lines.size(); ++j)
                displayFollows = displayFollows || p.lines[j].display;
            if (inAlign && displayFollows) {
                out += QStringLiteral("\\\\\n\\intertext{%1}\n").arg(setter.prose(line));
                rowOpen = false;
                continue;
            }
            if (inAlign) {
                out += QStringLiteral("\n\\end{align*}\n");
                inAlign = false;
            }
            out += (i == 0 ? QStringLiteral(" ") : QString()) + setter.prose(line) + QStringLiteral("\n\n");
        }
        if (inAlign)
            out += QStringLiteral("\n\\end{align*}\n");
        if (!out.endsWith(QStringLiteral("\n\n")))
            out += u'\n';
    }
    return out;
}

} // namespace Solution
