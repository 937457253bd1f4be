// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked solution as plain text: the French writer's paragraphs, the
// formulas in their Unicode spelling.

#include "solution/solution.h"
#include "solution/formula_text.h"
#include "solution/solution_words.h"

namespace Solution {

namespace {

// The typographic minus sign, not the ASCII hyphen. It opens a sum whose first written term is
// negative; between two terms the sign comes with its spaces.
const QChar minusSign(0x2212);

// Visitor for std::visit: the type of an atom selects the overload, which appends to the one
// string, so atoms must be visited in reading order. The string is held by reference and must
// outlive the setter; setText also appends to it directly between two lines.
class TextSetter
{
public:
    TextSetter(QString &out, const QLocale &locale)
        : m_numbers(locale)
        , m_out(out)
    { }

    void operator()(const Node *n) { appendNode(m_out, *n); }
    void operator()(const RootOf &x)
    {
        m_out += u'√';
        m_numbers.appendNumber(m_out, x.value);
    }
    // Going through Operand puts a negative base in brackets: −3 gives (−3)², where a bare −3²
    // would read as −9.
    void operator()(const SquareOf &x)
    {
        (*this)(Operand{x.value});
        m_out += u'²';
    }
    void operator()(const Number &x) { m_numbers.appendNumber(m_out, x); }
    void operator()(const Operand &x)
    {
        if (x.value.sign() < 0) {
            m_out += u'(';
            m_numbers.appendNumber(m_out, x.value);
            m_out += u')';
        } else {
            m_numbers.appendNumber(m_out, x.value);
        }
    }
    void operator()(const Tuple &t)
    {
        m_out += u'(';
        for (std::size_t i = 0; i < t.values.size(); ++i) {
            if (i > 0)
                m_out += QLatin1String(" ; ");
            m_numbers.appendNumber(m_out, t.values[i]);
        }
        m_out += u')';
    }
    // The sign is written apart from the magnitude, so coefficients −1, 0 and 3 on x, y and the
    // constant give "−x + 3".
    void operator()(const Sum &sum)
    {
        bool first = true;
        for (const Term &term : sum.terms) {
            const int sign = term.coefficient.sign();
            if (sign == 0)
                continue;
            if (first && sign < 0)
                m_out += minusSign;
            else if (!first)
                m_out += sign < 0 ? QStringView(u" \u2212 ") : QStringView(u" + ");
            // Cleared by the first written term, not the first term, so that leading zero terms
            // leave no stray " + ".
            first = false;
            const Number &c = term.coefficient;
            if (!term.monomial) {
                m_numbers.appendMagnitude(m_out, c);
            } else if (c.isUnitMagnitude()) {
                appendNode(m_out, *term.monomial);
            } else {
                m_numbers.appendMagnitude(m_out, c);
                // Keeps a fraction or a decimal apart from its letter: "1/2 x", but "2x".
                if (!c.isWhole())
                    m_out += u' ';
                appendNode(m_out, *term.monomial);
            }
        }
        // Every term was zero; the sum still needs a value before or after its equals sign.
        if (first)
            m_out += u'0';
    }

    // A brace system on rows of its own, under the words that lead into it.
    void operator()(const System &system)
    {
        // One row more than the coordinates, for the range of the parameter.
        const std::size_t rows = system.rows.size() + 1;
        // Drops the blanks left by the lead-in words, but not the indentation of a fresh row:
        // chopping that would leave a bare newline, and the loop would then add an empty row.
        while (m_out.endsWith(u' ') && !m_out.endsWith(QLatin1String("\n   ")))
            m_out.chop(1);
        for (std::size_t i = 0; i < rows; ++i) {
            if (!m_out.endsWith(QLatin1String("\n   ")))
                m_out += QLatin1String("\n   ");
            m_out += i == 0 ? u'⎧' : i + 1 == rows ? u'⎩' : u'⎪';
            m_out += u' ';
            if (i + 1 == rows) {
                appendNode(m_out, *system.parameter);
                break;
            }
            appendNode(m_out, *system.rows[i].name);
            m_out += QLatin1String(" = ");
            (*this)(system.rows[i].value);
        }
    }

    void line(const Line &line)
    {
        for (const Piece &piece : line.pieces) {
            if (const auto *words = std::get_if<Words>(&piece)) {
                m_out += words->text;
                continue;
            }
            for (const Atom &atom : std::get<Formula>(piece))
                std::visit(*this, atom);
        }
    }

private:
    NumberWriter m_numbers;
    QString &m_out;
};

} // namespace

namespace {

// The steps appended to `out`.
void setText(QString &out, const WorkedSolution &solution, const QLocale &locale, const Presentation &presentation)
{
    TextSetter setter(out, locale);
    for (const Paragraph &p : solutionWords(solution, presentation)) {
        // The newline goes between paragraphs, so the text neither starts nor ends with one;
        // solutionSection adds its own at the end.
        if (p.number > 1)
            out += u'\n';
        out += QString::number(p.number);
        out += QLatin1String(". ");
        out += p.title;
        out += u'.';
        for (std::size_t i = 0; i < p.lines.size(); ++i) {
            // The first line runs on after the title. The three-space indentation of the others is
            // the very string the brace system tests for.
            out += i == 0 ? QLatin1String(" ") : QLatin1String("\n   ");
            setter.line(p.lines[i]);
        }
    }
}

// About the length of a solution, so that its text is not copied as it grows.
constexpr qsizetype usualLength = 4096;

} // namespace

QString formulaText(const Formula &formula, const QLocale &locale)
{
    QString out;
    TextSetter setter(out, locale);
    for (const Atom &atom : formula)
        std::visit(setter, atom);
    return out;
}

QString solutionText(const WorkedSolution &solution, const QLocale &locale, const Presentation &presentation)
{
    QString out;
    out.reserve(usualLength);
    setText(out, solution, locale, presentation);
    return out;
}

QString solutionSection(const WorkedSolution &solution, const QLocale &locale, const Presentation &presentation)
{
    QString out;
    out.reserve(usualLength);
    out += QLatin1String(solutionHeading);
    out += u'\n';
    setText(out, solution, locale, presentation);
    out += u'\n';
    return out;
}

} // namespace Solution
