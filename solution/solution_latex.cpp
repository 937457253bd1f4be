// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked solution as LaTeX: the French writer's paragraphs, each step a
// \paragraph whose formulas stand in one align*, the sentences between them
// as \intertext.

#include "solution/solution.h"
#include "solution/formula_text.h"
#include "solution/solution_words.h"

#include <algorithm>
#include <unordered_map>

namespace Solution {

namespace {

QString escapedWords(const QString &text);

// The names of points, lines and parameters that sentences hold, set in
// mathematics italic as a textbook sets them: « un réel $t$ », « (AB) ».
const struct
{
    const char16_t *text;
    const char *latex;
} namesInWords[] = {
    {u"M(t₁)", "M(t_1)"}, {u"M(t)", "M(t)"}, {u"(AB)", "(AB)"}, {u"(ST)", "(ST)"}, {u"x, y et z", "x$, $y$ et $z"},
    {u"t₁", "t_1"},       {u"t₂", "t_2"},    {u"I₁", "I_1"},    {u"I₂", "I_2"},    {u"t", "t"},
    {u"k", "k"},          {u"x", "x"},       {u"z", "z"},       {u"S", "S"},       {u"M", "M"},
    {u"I", "I"},          {u"A", "A"},       {u"B", "B"},       {u"T", "T"},
};

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'₁' || c == u'₂' || c == u'\'';
}

// A sentence in text mode: LaTeX's special characters escaped, the few
// mathematical signs the sentences hold set from the mathematics fonts, and
// the names in mathematics italic.
QString latexWords(const QString &text)
{
    QString out;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Every name starts with one of these, which most letters are not.
        static const QStringView starts(u"M(txkzSIABT");
        if (!starts.contains(text[i]) || (i > 0 && isWordCharacter(text[i - 1])))
            continue;
        for (const auto &name : namesInWords) {
            const QStringView n(name.text);
            if (!QStringView(text).sliced(i).startsWith(n))
                continue;
            const qsizetype end = i + n.size();
            if (end < text.size() && isWordCharacter(text[end]))
                continue;
            out += escapedWords(text.mid(from, i - from));
            out += u'$' + QLatin1String(name.latex) + u'$';
            from = end;
            i = end - 1;
            break;
        }
    }
    return out + escapedWords(text.mid(from));
}

QString escapedWords(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // French typography: the space before a colon does not break, so
        // that no line opens on « : ».
        if (c == u' ' && i + 1 < text.size() && text[i + 1] == u':') {
            out += u'~';
            continue;
        }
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
        case 0x211D: // ℝ
            out += QLatin1String("\\ensuremath{\\mathbb{R}}");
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

// A fixed node in mathematics mode: \vec over one letter and
// \overrightarrow over a longer name, \frac, \sqrt, ^ and _, the signs by
// their commands; a list separator « ; » as ",\quad", within brackets as a
// thin-spaced semicolon. A space after a command's name only where a letter
// follows.
class NodeLatex
{
public:
    explicit NodeLatex(QString &out)
        : m_out(out)
    { }

    void node(const Node &n, bool fenced = false)
    {
        switch (n.kind) {
        case NodeKind::Identifier:
            if (n.text == u"α")
                add("\\alpha");
            else if (n.text == u"Δ")
                add("\\Delta");
            else
                add(view(n.text));
            return;
        case NodeKind::Digits:
            add(view(n.text));
            return;
        case NodeKind::Sign:
            sign(n, fenced);
            return;
        case NodeKind::Function:
            add(QString(u'\\') + view(n.text).toString());
            return;
        case NodeKind::Space:
            add("\\,");
            return;
        case NodeKind::Gap:
            return;
        case NodeKind::RealNumbers:
            add("\\mathbb{R}");
            return;
        case NodeKind::Vector: {
            const bool letter = n.children.size() == 1 && n.children[0].kind == NodeKind::Identifier;
            add(letter ? "\\vec{" : "\\overrightarrow{");
            children(n.children, false);
            add("}");
            return;
        }
        case NodeKind::Power:
        case NodeKind::Index: {
            node(n.children[0], fenced);
            add(n.kind == NodeKind::Power ? "^" : "_");
            const Node &script = n.children[1];
            if (n.kind == NodeKind::Power && n.children[0].kind == NodeKind::Vector) {
                // Clear of the arrow.
                add("{\\,");
                node(script);
                add("}");
            } else if (script.kind == NodeKind::Digits && script.text.size() == 1) {
                node(script);
            } else {
                add("{");
                node(script);
                add("}");
            }
            return;
        }
        case NodeKind::Norm:
            add("\\|");
            node(n.children[0], fenced);
            add("\\|");
            return;
        case NodeKind::Fenced:
            add("(");
            children(n.children, true);
            add(")");
            return;
        case NodeKind::Fraction:
            add("\\frac{");
            node(n.children[0]);
            add("}{");
            node(n.children[1]);
            add("}");
            return;
        case NodeKind::Root:
            add("\\sqrt{");
            node(n.children[0]);
            add("}");
            return;
        case NodeKind::Row:
            children(n.children, fenced);
            return;
        }
    }

private:
    static QStringView view(std::u16string_view text) { return QStringView(text.data(), qsizetype(text.size())); }

    void children(std::span<const Node> row, bool fenced)
    {
        for (const Node &c : row)
            node(c, fenced);
    }

    void sign(const Node &n, bool fenced)
    {
        static const struct
        {
            char16_t glyph;
            const char *latex;
        } commands[] = {
            {u'≈', "\\approx"}, {u'×', "\\times"}, {u'·', "\\cdot"}, {u'±', "\\pm"},    {u'∧', "\\wedge"}, {u'−', "-"},
            {u'/', "\\,/\\,"},  {u'≤', "\\le"},    {u'∈', "\\in"},   {u'°', "^\\circ"}, {u':', "\\;:\\;"},
        };
        const char16_t glyph = n.text.empty() ? u' ' : n.text.front();
        if (glyph == u';' || glyph == u',') {
            add(fenced ? (glyph == u';' ? "\\,;\\," : ",") : ",\\quad ");
            return;
        }
        for (const auto &command : commands) {
            if (command.glyph == glyph) {
                add(command.latex);
                return;
            }
        }
        add(view(n.text));
    }

    void add(const char *latex) { add(QLatin1String(latex)); }
    void add(QLatin1String latex) { appendLatex(m_out, latex); }
    void add(QStringView latex) { appendLatex(m_out, latex); }

    QString &m_out;
};

// Walked once a thread, as the text of a node is.
const QString &nodeLatex(const Node &n)
{
    thread_local std::unordered_map<const Node *, QString> written;
    const auto found = written.find(&n);
    if (found != written.end())
        return found->second;
    QString out;
    NodeLatex(out).node(n);
    return written.emplace(&n, std::move(out)).first->second;
}

// Formulas in mathematics mode. A display row longer than a line of the page
// goes on, indented, on the next row of the align*: after the words that lead
// into a formula, after a separator, before « ≈ », or between two terms of a
// long sum, never inside brackets nor in a sum of two or three terms, whose
// tail alone on a row reads as a new formula. Widths are estimated from the
// text writer's spelling, a fraction as wide as its wider level, as LaTeX
// stacks it.
class LatexSetter
{
public:
    explicit LatexSetter(const QLocale &locale)
        : m_locale(locale)
        , m_numbers(locale)
    { }

    QString prose(const Line &line) const
    {
        QString out;
        for (const Piece &piece : line.pieces) {
            if (const auto *words = std::get_if<Words>(&piece))
                out += latexWords(words->text);
            else
                out += u'$' + formula(std::get<Formula>(piece), nullptr, {}) + u'$';
        }
        return out;
    }

    QString inlineFormula(const Formula &f) const { return formula(f, nullptr, {}); }

    QString row(const Line &line) const
    {
        QString out = QStringLiteral("&");
        int width = 0;
        for (const Piece &piece : line.pieces) {
            if (const auto *words = std::get_if<Words>(&piece)) {
                out += wordsInRow(words->text, &width);
                continue;
            }
            const Formula &f = std::get<Formula>(piece);
            // A formula that does not fit after the words leading into it
            // starts the next row, where it fits whole or has the room to
            // break.
            const std::vector<int> widths = atomWidths(f);
            const int wanted = widthFrom(widths, 0);
            if (width > 0 && width + wanted > rowWidth && (indent + wanted <= rowWidth || width > rowWidth / 2))
                out += breakRow(&width);
            out += formula(f, &width, widths);
        }
        return out;
    }

private:
    // Widths are counted in tenths of a digit's width, as the text writer
    // spells a formula, each sign weighted by how LaTeX sets it: a row of
    // the 17 cm line holds eighty-eight digits at 11 points, less a margin for
    // the estimate; the indent of a row that goes on is a \qquad.
    static constexpr int rowWidth = 770;
    static constexpr int indent = 40;
    static constexpr int separatorWidth = 25; // ",\quad"
    static constexpr int tallBrackets = 30; // \left( and \right) around a fraction

    static int units(QStringView text)
    {
        int width = 0;
        for (const QChar c : text) {
            switch (c.unicode()) {
            case u' ':
                width += 3;
                break;
            case u',':
            case u';':
            case u'.':
            case u':':
            case u'²':
            case u'₁':
            case u'₂':
                width += 5;
                break;
            case u'(':
            case u')':
                width += 7;
                break;
            case u'=':
            case u'+':
            case 0x2212: // −
            case 0x00D7: // ×
            case 0x2248: // ≈
            case u'<':
            case u'>':
            case 0x221A: // √
                width += 16;
                break;
            default:
                // Capitals are set in italics, as wide as one and a half digits.
                width += c.isUpper() ? 16 : 10;
                break;
            }
        }
        return width;
    }

    static int nodeUnits(const Node *n) { return n ? units(nodeText(*n)) : 0; }

    static QString breakRow(int *width)
    {
        *width = indent;
        return QStringLiteral("\\\\\n&\\qquad ");
    }

    // Words that do not fit go on below from a space: the last one that
    // leaves the row within its width, or else the first after a word, so
    // that a leading comma or colon stays with what it follows.
    static QString wordsInRow(const QString &text, int *width)
    {
        qsizetype split = -1;
        if (*width + units(text) > rowWidth && *width > indent) {
            qsizetype fits = -1, first = -1;
            for (qsizetype i = 1; i + 1 < text.size(); ++i) {
                if (text[i] != u' ' || text[i - 1] == u' ' || text.left(i).trimmed().size() < 2)
                    continue;
                if (first < 0)
                    first = i;
                if (*width + units(text.left(i)) <= rowWidth)
                    fits = i;
            }
            split = fits >= 0 ? fits : first;
        }
        const auto set = [](const QString &words) { return QLatin1String("\\text{") + latexWords(words) + u'}'; };
        if (split < 0) {
            *width += units(text);
            return set(text);
        }
        QString out = set(text.left(split + 1)) + breakRow(width);
        *width += units(QStringView(text).sliced(split + 1));
        return out + set(text.sliced(split + 1));
    }

    static bool isSeparator(const Atom &atom)
    {
        const Node *sign = loneSign(atom);
        return sign && (sign->text == u";" || sign->text == u",");
    }

    static bool isApproximately(const Atom &atom)
    {
        const Node *sign = loneSign(atom);
        return sign && sign->text == u"≈";
    }

    // How wide a number is set: a fraction as its wider level, "(1 + √3)/2"
    // as "1 + √3".
    int numberWidth(const Number &x, bool *fraction = nullptr) const
    {
        QString text;
        m_numbers.appendNumber(text, x);
        const qsizetype slash = text.lastIndexOf(u'/');
        if (fraction)
            *fraction = slash >= 0;
        if (slash < 0)
            return units(text);
        QStringView numerator = QStringView(text).left(slash);
        if (numerator.endsWith(u')')) {
            const qsizetype open = numerator.indexOf(u'(');
            numerator = numerator.sliced(open + 1, numerator.size() - open - 2);
        }
        return std::max(units(numerator), units(QStringView(text).sliced(slash + 1)));
    }

    int termWidth(const Term &term) const
    {
        const Number magnitude = term.coefficient.magnitude();
        int width = nodeUnits(term.monomial) + units(u" + ");
        if (!term.monomial || !magnitude.isUnitMagnitude())
            width += numberWidth(magnitude);
        return width;
    }

    int atomWidth(const Atom &atom) const
    {
        if (const auto *node = std::get_if<const Node *>(&atom))
            return isSeparator(atom) ? separatorWidth : nodeUnits(*node);
        if (const auto *x = std::get_if<RootOf>(&atom))
            return units(u"√") + numberWidth(x->value);
        if (const auto *x = std::get_if<SquareOf>(&atom))
            return numberWidth(x->value) + (x->value.sign() < 0 ? units(u"()") : 0) + units(u"²");
        if (const auto *x = std::get_if<Number>(&atom))
            return numberWidth(*x);
        if (const auto *x = std::get_if<Operand>(&atom))
            return numberWidth(x->value) + (x->value.sign() < 0 ? units(u"()") : 0);
        if (const auto *sum = std::get_if<Sum>(&atom))
            return sumWidth(*sum);
        if (const auto *system = std::get_if<System>(&atom)) {
            int width = nodeUnits(system->parameter);
            for (const SystemRow &row : system->rows)
                width = std::max(width, nodeUnits(row.name) + units(u" = ") + sumWidth(row.value));
            return width + units(u"{ ");
        }
        int width = 0;
        bool tall = false;
        for (const Number &x : std::get<Tuple>(atom).values) {
            bool fraction = false;
            width += numberWidth(x, &fraction) + units(u" ;");
            tall = tall || fraction;
        }
        return width + (tall ? tallBrackets : units(u"()"));
    }

    int sumWidth(const Sum &sum) const
    {
        int width = 0;
        for (const Term &term : sum.terms)
            width += term.coefficient.isZero() ? 0 : termWidth(term);
        return width;
    }

    std::vector<int> atomWidths(const Formula &f) const
    {
        std::vector<int> widths;
        widths.reserve(f.size());
        for (const Atom &atom : f)
            widths.push_back(atomWidth(atom));
        return widths;
    }

    // The width of a formula from its atom `from` to its end.
    static int widthFrom(const std::vector<int> &widths, std::size_t from)
    {
        int width = 0;
        for (std::size_t i = from; i < widths.size(); ++i)
            width += widths[i];
        return width;
    }

    // The width of f from its atom `from` up to the next separator, included.
    static int segmentWidth(const Formula &f, const std::vector<int> &widths, std::size_t from)
    {
        int width = 0;
        for (std::size_t i = from; i < f.size(); ++i) {
            width += widths[i];
            if (isSeparator(f[i]))
                break;
        }
        return width;
    }

    // With `width`, a display row whose atoms are `widths` wide.
    QString formula(const Formula &f, int *width, const std::vector<int> &widths) const
    {
        QString out;
        int depth = 0; // inside brackets, where no row breaks
        std::vector<qsizetype> openings; // where the open brackets are in `out`
        for (std::size_t i = 0; i < f.size(); ++i) {
            const Atom &atom = f[i];
            // Rows break only in a display row, and outside brackets.
            const bool mayBreak = width && depth == 0;
            // An approximation too long for the row goes on below its exact value.
            if (mayBreak && i > 0 && isApproximately(atom) && *width + widthFrom(widths, i) > rowWidth)
                out += breakRow(width);
            if (const auto *sum = std::get_if<Sum>(&atom)) {
                int inside = 0;
                out += sumLatex(*sum, mayBreak ? width : &inside, mayBreak);
                if (width && !mayBreak)
                    *width += inside;
                // « … + 27 = 0 », spaced as the sheets' other formulas.
                if (i + 1 < f.size())
                    out += u' ';
                continue;
            }
            if (const auto *system = std::get_if<System>(&atom)) {
                out += QLatin1String("\\begin{cases}");
                for (const SystemRow &row : system->rows) {
                    int inside = 0;
                    out += nodeLatex(*row.name) + QLatin1String(" = ") + sumLatex(row.value, &inside, false)
                        + QLatin1String("\\\\");
                }
                out += nodeLatex(*system->parameter) + QLatin1String("\\end{cases}");
                if (width)
                    *width += widths[i];
                continue;
            }
            const auto *node = std::get_if<const Node *>(&atom);
            if (node) {
                const bool opens = opensBracket(**node);
                const bool closes = closesBracket(**node);
                // Brackets around a fraction are made as tall as it.
                if (closes && !opens && !openings.empty()) {
                    const qsizetype at = openings.back();
                    openings.pop_back();
                    if (out.indexOf(QLatin1String("\\frac"), at) >= 0) {
                        out.replace(at, 1, QLatin1String("\\left("));
                        out += QLatin1String("\\right");
                    }
                }
                out += nodeLatex(**node);
                if (opens && !closes)
                    openings.push_back(out.size() - 1);
                if (opens)
                    ++depth;
                else if (closes)
                    --depth;
            } else if (const auto *x = std::get_if<Number>(&atom)) {
                // Braced, a minus after a word is a sign, not an operation.
                out += u'{' + numberLatex(*x, m_locale) + u'}';
            } else if (const auto *x = std::get_if<Operand>(&atom)) {
                out += operandLatex(x->value);
            } else if (const auto *x = std::get_if<SquareOf>(&atom)) {
                out += operandLatex(x->value) + QLatin1String("^2");
            } else if (const auto *x = std::get_if<RootOf>(&atom)) {
                out += QLatin1String("\\sqrt{") + numberLatex(x->value, m_locale) + u'}';
            } else {
                // Brackets as tall as the fractions they hold.
                QString values;
                for (const Number &x : std::get<Tuple>(atom).values)
                    values += (values.isEmpty() ? QString() : QStringLiteral("\\,;\\,")) + numberLatex(x, m_locale);
                if (values.contains(QLatin1String("\\frac")))
                    out += QLatin1String("\\left(") + values + QLatin1String("\\right)");
                else
                    out += u'(' + values + u')';
            }
            out += u' ';
            if (width) {
                *width += widths[i];
                // After a separator, the row goes on below when what follows
                // up to the next one does not fit.
                if (isSeparator(atom) && depth == 0 && i + 1 < f.size()
                    && *width + segmentWidth(f, widths, i + 1) > rowWidth)
                    out += breakRow(width);
            }
        }
        return out;
    }

    QString operandLatex(const Number &x) const
    {
        if (x.sign() < 0)
            return QLatin1String("\\left(") + numberLatex(x, m_locale) + QLatin1String("\\right)");
        return numberLatex(x, m_locale);
    }

    QString sumLatex(const Sum &sum, int *width, bool mayBreak) const
    {
        std::vector<const Term *> terms;
        for (const Term &term : sum.terms) {
            if (term.coefficient.sign() != 0)
                terms.push_back(&term);
        }
        QString out;
        for (std::size_t j = 0; j < terms.size(); ++j) {
            const Term &term = *terms[j];
            const Number magnitude = term.coefficient.magnitude();
            QString value;
            if (!term.monomial || !magnitude.isUnitMagnitude()) {
                value = numberLatex(magnitude, m_locale);
                if (term.monomial && !magnitude.isWhole())
                    value += QLatin1String("\\,");
            }
            if (term.monomial)
                value += nodeLatex(*term.monomial);
            const int length = termWidth(term);
            // At least two terms before a break, and two after it unless the
            // sum is as long as an equation of the cone.
            const bool mayBreakHere = j >= 2 && (terms.size() - j >= 2 || terms.size() >= 6);
            if (mayBreak && mayBreakHere && *width + length > rowWidth)
                out += breakRow(width);
            if (j == 0)
                out += term.coefficient.sign() < 0 ? QLatin1String("{-}") : QLatin1String("");
            else
                out += term.coefficient.sign() < 0 ? QLatin1String(" - ") : QLatin1String(" + ");
            out += value;
            *width += length;
        }
        return terms.empty() ? QStringLiteral("0") : out;
    }

    QLocale m_locale;
    NumberWriter m_numbers;
};

} // namespace

QString solutionLatex(const WorkedSolution &solution, const QLocale &locale, const Presentation &presentation)
{
    return paragraphsLatex(solutionWords(solution, presentation), locale);
}

namespace {

// Whether `out` ends with a control word (\alpha), which a letter after it
// would lengthen: a command's name ends at the first character that is not a
// letter.
bool endsWithControlWord(const QString &out)
{
    qsizetype i = out.size();
    while (i > 0 && out[i - 1].isLetter())
        --i;
    return i < out.size() && i > 0 && out[i - 1] == u'\\';
}

} // namespace

void appendLatex(QString &out, QStringView latex)
{
    if (!latex.isEmpty() && latex.front().isLetter() && endsWithControlWord(out))
        out += u' ';
    out += latex;
}

void appendLatex(QString &out, QLatin1String latex)
{
    if (!latex.isEmpty() && QChar(latex.front()).isLetter() && endsWithControlWord(out))
        out += u' ';
    out += latex;
}

QString formulaLatex(const Formula &formula, const QLocale &locale)
{
    return LatexSetter(locale).inlineFormula(formula);
}

QString lineLatex(const Line &line, const QLocale &locale)
{
    return LatexSetter(locale).prose(line);
}

QString paragraphsLatex(const std::vector<Paragraph> &paragraphs, const QLocale &locale)
{
    const LatexSetter setter(locale);
    QString out;
    for (const Paragraph &p : paragraphs) {
        const bool goesOn = p.number == 0;
        if (!goesOn)
            out += QStringLiteral("\\paragraph{%1.~%2.}").arg(p.number).arg(latexWords(p.title));
        bool inAlign = false, rowOpen = false;
        for (std::size_t i = 0; i < p.lines.size(); ++i) {
            const Line &line = p.lines[i];
            if (line.display) {
                if (!inAlign) {
                    // A run-in heading wants something on its line before a display.
                    out += (i == 0 && !goesOn ? QStringLiteral("\\mbox{}\n") : QString())
                        + QStringLiteral("\\begin{align*}\n");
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
