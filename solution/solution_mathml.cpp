// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Formulas as MathML, for the OpenDocument sheets, from the mathematics the
// LaTeX setters write: the program writes each formula once, in the small
// part of TeX's mathematics it uses (\frac, \sqrt, ^ and _, \vec and
// \overrightarrow, \left( … \right), cases, a few named signs, {,} for the
// decimal comma), and this setter reads that back into MathML presentation
// markup, so that every medium sets the same formula.

#include "solution/solution.h"

#include <QHash>

namespace Solution {

namespace {

QString escaped(QStringView text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else if (c == u'&')
            out += QLatin1String("&amp;");
        else
            out += c;
    }
    return out;
}

QString element(const char *name, QStringView text, const char *attributes = "")
{
    return QStringLiteral("<%1%2>%3</%1>").arg(QLatin1String(name), QLatin1String(attributes), escaped(text));
}

QString row(const QStringList &nodes)
{
    return nodes.size() == 1 ? nodes.front() : QStringLiteral("<mrow>%1</mrow>").arg(nodes.join(QString()));
}

// Signs TeX names: what they are in MathML, operator or identifier.
struct Named
{
    const char *mathml; // UTF-8
    bool isOperator;
};

const QHash<QString, Named> &namedSigns()
{
    static const QHash<QString, Named> signs = {
        {QStringLiteral("alpha"), {"α", false}},
        {QStringLiteral("beta"), {"β", false}},
        {QStringLiteral("theta"), {"θ", false}},
        {QStringLiteral("pi"), {"π", false}},
        {QStringLiteral("Delta"), {"Δ", false}},
        {QStringLiteral("cdot"), {"⋅", true}},
        {QStringLiteral("times"), {"×", true}},
        {QStringLiteral("approx"), {"≈", true}},
        {QStringLiteral("le"), {"≤", true}},
        {QStringLiteral("leq"), {"≤", true}},
        {QStringLiteral("ge"), {"≥", true}},
        {QStringLiteral("geq"), {"≥", true}},
        {QStringLiteral("neq"), {"≠", true}},
        {QStringLiteral("ne"), {"≠", true}},
        {QStringLiteral("in"), {"∈", true}},
        {QStringLiteral("wedge"), {"∧", true}},
        {QStringLiteral("pm"), {"±", true}},
        {QStringLiteral("circ"), {"°", true}},
        {QStringLiteral("infty"), {"∞", false}},
        {QStringLiteral("iff"), {"⟺", true}},
        {QStringLiteral("Leftrightarrow"), {"⟺", true}},
        {QStringLiteral("Rightarrow"), {"⟹", true}},
        {QStringLiteral("emptyset"), {"∅", false}},
        {QStringLiteral("varnothing"), {"∅", false}},
    };
    return signs;
}

// Reads the mathematics one group at a time; each group gives the MathML
// nodes it holds.
class Reader
{
public:
    explicit Reader(QStringView latex)
        : m_text(latex)
    { }

    // Up to the end, a closing brace, \right, \end, "\\" or "&" (which it
    // leaves for the caller).
    QStringList nodes()
    {
        QStringList out;
        while (m_at < m_text.size()) {
            const QChar c = m_text[m_at];
            if (c == u'}' || c == u'&')
                break;
            if (c == u'\\' && (lookingAt(u"\\right") || lookingAt(u"\\end") || lookingAt(u"\\\\")))
                break;
            if (c == u'^' || c == u'_') {
                ++m_at;
                const QString script = argument();
                const QString base = out.isEmpty() ? QStringLiteral("<mrow/>") : out.takeLast();
                // A degree sign is set beside the number, as it is printed.
                if (c == u'^' && script == element("mo", u"°")) {
                    out << base << script;
                    continue;
                }
                out << QStringLiteral("<%1>%2%3</%1>")
                           .arg(c == u'^' ? QLatin1String("msup") : QLatin1String("msub"), base, script);
                continue;
            }
            const QString node = atom();
            if (!node.isEmpty())
                out << node;
        }
        return out;
    }

    // Past a closer that closes nothing; false at the end.
    bool skipStray()
    {
        if (m_at >= m_text.size())
            return false;
        if (lookingAt(u"\\right"))
            m_at = std::min(m_at + 7, m_text.size());
        else if (lookingAt(u"\\end"))
            m_at += 4, rawArgument();
        else if (lookingAt(u"\\\\"))
            m_at += 2;
        else
            ++m_at;
        return true;
    }

private:
    bool lookingAt(QStringView s) const { return m_text.sliced(m_at).startsWith(s); }

    void skipSpaces()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }

    // A script or a command's argument: a group in braces, a command, or
    // one character.
    QString argument()
    {
        skipSpaces();
        if (m_at >= m_text.size())
            return QStringLiteral("<mrow/>");
        if (m_text[m_at] == u'{') {
            ++m_at;
            const QStringList inside = nodes();
            if (m_at < m_text.size() && m_text[m_at] == u'}')
                ++m_at;
            return inside.isEmpty() ? QStringLiteral("<mrow/>") : row(inside);
        }
        if (m_text[m_at].isDigit())
            return element("mn", m_text.sliced(m_at++, 1));
        const QString node = atom();
        return node.isEmpty() ? QStringLiteral("<mrow/>") : node;
    }

    // A brace group's raw text, for \text and \mathbb.
    QString rawArgument()
    {
        skipSpaces();
        if (m_at >= m_text.size() || m_text[m_at] != u'{')
            return m_at < m_text.size() ? m_text.sliced(m_at++, 1).toString() : QString();
        int depth = 0;
        const qsizetype start = m_at + 1;
        for (; m_at < m_text.size(); ++m_at) {
            if (m_text[m_at] == u'{')
                ++depth;
            else if (m_text[m_at] == u'}' && --depth == 0)
                break;
        }
        const QString raw = m_text.sliced(start, std::min(m_at, m_text.size()) - start).toString();
        if (m_at < m_text.size())
            ++m_at;
        return raw;
    }

    QString number()
    {
        QString digits;
        while (m_at < m_text.size()) {
            if (m_text[m_at].isDigit()) {
                digits += m_text[m_at++];
            } else if (lookingAt(u"{,}") && m_at + 3 < m_text.size() && m_text[m_at + 3].isDigit()) {
                digits += u',';
                m_at += 3;
            } else if (m_text[m_at] == u'.' && m_at + 1 < m_text.size() && m_text[m_at + 1].isDigit()) {
                digits += m_text[m_at++];
            } else {
                break;
            }
        }
        return element("mn", digits);
    }

    QString atom()
    {
        const QChar c = m_text[m_at];
        if (c.isSpace() || c == u'~') {
            ++m_at;
            return QString();
        }
        if (c.isDigit())
            return number();
        if (c.isLetter()) {
            ++m_at;
            return element("mi", QStringView(&c, 1));
        }
        if (c == u'{') {
            // A braced comma is the decimal comma of a number that starts
            // with it, or a comma set as a sign.
            if (lookingAt(u"{,}")) {
                m_at += 3;
                return element("mo", u",");
            }
            ++m_at;
            const QStringList inside = nodes();
            if (m_at < m_text.size() && m_text[m_at] == u'}')
                ++m_at;
            // An empty group stays: "{} = x" is a relation whose left side
            // is elsewhere, which LibreOffice Math sets without complaint.
            return inside.isEmpty() ? QStringLiteral("<mrow/>") : row(inside);
        }
        if (c == u'\\')
            return command();
        ++m_at;
        if (c == u'-')
            return element("mo", u"−");
        if (c == u'(' || c == u')' || c == u'[' || c == u']' || c == u'|')
            return element("mo", QStringView(&c, 1), " stretchy=\"false\"");
        if (c == u'\'')
            return element("mo", u"′");
        return element("mo", QStringView(&c, 1));
    }

    QString command()
    {
        ++m_at;
        if (m_at >= m_text.size())
            return QString();
        // Spaces: \, \; \: \! \quad \qquad and "\ ".
        const QChar first = m_text[m_at];
        if (!first.isLetter()) {
            ++m_at;
            if (first == u',' || first == u':' || first == u';' || first == u' ')
                return QStringLiteral("<mspace width=\"%1em\"/>")
                    .arg(first == u',' ? QLatin1String("0.17") : QLatin1String("0.25"));
            if (first == u'{' || first == u'}' || first == u'%' || first == u'#' || first == u'$' || first == u'_')
                return element("mo", QStringView(&first, 1));
            if (first == u'|') // a norm's bar
                return element("mo", u"‖");
            return QString();
        }
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_text[m_at].isLetter())
            ++m_at;
        const QString name = m_text.sliced(start, m_at - start).toString();
        if (name == u"frac") {
            const QString numerator = argument();
            return QStringLiteral("<mfrac>%1%2</mfrac>").arg(numerator, argument());
        }
        if (name == u"sqrt")
            return QStringLiteral("<msqrt>%1</msqrt>").arg(argument());
        if (name == u"vec" || name == u"overrightarrow") {
            // LibreOffice Math draws the arrow of an <mover> without the
            // accent attribute only.
            return QStringLiteral("<mover>%1<mo>→</mo></mover>").arg(argument());
        }
        if (name == u"left") {
            skipSpaces();
            QString open;
            if (m_at < m_text.size()) {
                if (lookingAt(u"\\{"))
                    open = QStringLiteral("{"), m_at += 2;
                else if (m_text[m_at] != u'.')
                    open = m_text[m_at++];
                else
                    ++m_at;
            }
            QStringList inside = nodes();
            QString close;
            if (lookingAt(u"\\right")) {
                m_at += 6;
                skipSpaces();
                if (lookingAt(u"\\}"))
                    close = QStringLiteral("}"), m_at += 2;
                else if (m_at < m_text.size() && m_text[m_at] != u'.')
                    close = m_text[m_at++];
                else if (m_at < m_text.size())
                    ++m_at;
            }
            if (!open.isEmpty())
                inside.prepend(element("mo", open, " fence=\"true\" stretchy=\"true\""));
            if (!close.isEmpty())
                inside.append(element("mo", close, " fence=\"true\" stretchy=\"true\""));
            return QStringLiteral("<mrow>%1</mrow>").arg(inside.join(QString()));
        }
        if (name == u"begin") {
            const QString environment = rawArgument();
            return table(environment);
        }
        if (name == u"quad" || name == u"qquad")
            return QStringLiteral("<mspace width=\"%1em\"/>").arg(name == u"quad" ? 1 : 2);
        if (name == u"cos" || name == u"sin" || name == u"tan" || name == u"ln" || name == u"exp")
            return element("mi", name, " mathvariant=\"normal\"");
        if (name == u"text" || name == u"mbox" || name == u"textrm" || name == u"mathrm")
            return element(name == u"mathrm" ? "mi" : "mtext", rawArgument(),
                           name == u"mathrm" ? " mathvariant=\"normal\"" : "");
        if (name == u"mathbb") {
            const QString letter = rawArgument();
            return element("mi", letter == u"R" ? QStringLiteral("ℝ") : letter, " mathvariant=\"normal\"");
        }
        if (name == u"mathcal") {
            const QString letter = rawArgument();
            return element("mi", letter == u"C" ? QStringLiteral("𝒞") : letter, " mathvariant=\"normal\"");
        }
        if (name == u"ensuremath" || name == u"displaystyle" || name == u"mathit")
            return name == u"displaystyle" ? QString() : argument();
        const auto sign = namedSigns().constFind(name);
        if (sign != namedSigns().constEnd())
            return element(sign->isOperator ? "mo" : "mi", QString::fromUtf8(sign->mathml),
                           sign->isOperator ? "" : " mathvariant=\"normal\"");
        // Anything else is set as its name, never lost.
        return element("mi", name, " mathvariant=\"normal\"");
    }

    // cases, array, aligned: rows apart by "\\", cells by "&".
    QString table(const QString &environment)
    {
        QString rows;
        QString cells;
        const auto endRow = [&] {
            if (!cells.isEmpty())
                rows += QStringLiteral("<mtr>%1</mtr>").arg(cells);
            cells.clear();
        };
        if (environment == u"array")
            rawArgument();
        QStringList cell;
        while (m_at < m_text.size()) {
            cell += nodes();
            if (m_at >= m_text.size() || m_text[m_at] == u'}') {
                if (m_at < m_text.size())
                    ++m_at;
                continue;
            }
            if (m_text[m_at] == u'&') {
                ++m_at;
                cells += QStringLiteral("<mtd>%1</mtd>").arg(cell.join(QString()));
                cell.clear();
                continue;
            }
            if (lookingAt(u"\\\\")) {
                m_at += 2;
                cells += QStringLiteral("<mtd>%1</mtd>").arg(cell.join(QString()));
                cell.clear();
                endRow();
                continue;
            }
            if (lookingAt(u"\\end")) {
                m_at += 4;
                rawArgument();
                break;
            }
            // \right without \left: set as its sign.
            m_at += 6;
        }
        if (!cell.isEmpty())
            cells += QStringLiteral("<mtd>%1</mtd>").arg(cell.join(QString()));
        endRow();
        const QString grid = QStringLiteral("<mtable columnalign=\"left\">%1</mtable>").arg(rows);
        if (environment == u"cases")
            // An empty closing fence, without which LibreOffice Math closes
            // the brace on the right too.
            return QStringLiteral("<mrow><mo fence=\"true\" form=\"prefix\" stretchy=\"true\">{</mo>%1"
                                  "<mo fence=\"true\" form=\"postfix\" stretchy=\"true\"></mo></mrow>")
                .arg(grid);
        return grid;
    }

    QStringView m_text;
    qsizetype m_at = 0;
};

} // namespace

QString mathmlFromLatex(QStringView latex)
{
    Reader reader(latex);
    QStringList nodes;
    // Stray closers (a brace, \right, "&") do not stop the formula.
    for (;;) {
        nodes += reader.nodes();
        if (!reader.skipStray())
            break;
    }
    return QStringLiteral("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\">%1</math>")
        .arg(nodes.isEmpty() ? QStringLiteral("<mrow/>") : row(nodes));
}

} // namespace Solution

// ---------------------------------------------------------------------------
// The solution's own formulas, walked from their trees

#include "solution/formula.h"

namespace Solution {

namespace {

QString view(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

class MathmlSetter
{
public:
    explicit MathmlSetter(const QLocale &locale)
        : m_numbers(locale)
    { }

    void atom(QString &out, const Atom &a) const
    {
        if (const auto *n = std::get_if<const Node *>(&a)) {
            node(out, **n);
        } else if (const auto *x = std::get_if<Number>(&a)) {
            number(out, *x);
        } else if (const auto *x = std::get_if<Operand>(&a)) {
            operand(out, x->value);
        } else if (const auto *x = std::get_if<SquareOf>(&a)) {
            out += QLatin1String("<msup><mrow>");
            operand(out, x->value);
            out += QLatin1String("</mrow><mn>2</mn></msup>");
        } else if (const auto *x = std::get_if<RootOf>(&a)) {
            out += QLatin1String("<msqrt>");
            number(out, x->value);
            out += QLatin1String("</msqrt>");
        } else if (const auto *sum = std::get_if<Sum>(&a)) {
            this->sum(out, *sum);
        } else if (const auto *tuple = std::get_if<Tuple>(&a)) {
            out += QLatin1String("<mo stretchy=\"false\">(</mo>");
            for (std::size_t i = 0; i < tuple->values.size(); ++i) {
                if (i > 0)
                    out += QLatin1String("<mo separator=\"true\">;</mo>");
                number(out, tuple->values[i]);
            }
            out += QLatin1String("<mo stretchy=\"false\">)</mo>");
        } else if (const auto *system = std::get_if<System>(&a)) {
            out += QLatin1String("<mrow><mo fence=\"true\" form=\"prefix\" stretchy=\"true\">{</mo>"
                                 "<mtable columnalign=\"left\">");
            for (const SystemRow &row : system->rows) {
                out += QLatin1String("<mtr><mtd>");
                node(out, *row.name);
                out += QLatin1String("<mo>=</mo>");
                this->sum(out, row.value);
                out += QLatin1String("</mtd></mtr>");
            }
            if (system->parameter) {
                out += QLatin1String("<mtr><mtd>");
                node(out, *system->parameter);
                out += QLatin1String("</mtd></mtr>");
            }
            // An empty closing fence, without which LibreOffice Math closes
            // the brace on the right too.
            out += QLatin1String("</mtable><mo fence=\"true\" form=\"postfix\" stretchy=\"true\"></mo></mrow>");
        }
    }

private:
    void node(QString &out, const Node &n) const
    {
        switch (n.kind) {
        case NodeKind::Identifier:
            out += element("mi", view(n.text), n.text == u"Δ" ? " mathvariant=\"normal\"" : "");
            return;
        case NodeKind::Digits:
            out += element("mn", view(n.text));
            return;
        case NodeKind::Function:
        case NodeKind::RealNumbers:
            out += element("mi", view(n.text), " mathvariant=\"normal\"");
            return;
        case NodeKind::Sign:
            if (n.signClass == SignClass::Open || n.signClass == SignClass::Close)
                out += element("mo", view(n.text), " stretchy=\"false\"");
            else if (n.signClass == SignClass::Punctuation)
                out += element("mo", view(n.text), " separator=\"true\"");
            else
                out += element("mo", view(n.text));
            return;
        case NodeKind::Space:
            out += QLatin1String("<mspace width=\"0.17em\"/>");
            return;
        case NodeKind::Gap:
            return;
        case NodeKind::Vector:
            // The arrow over the whole name, as an accent that stretches.
            out += QLatin1String("<mover accent=\"true\"><mrow>");
            children(out, n);
            out += QStringLiteral("</mrow><mo stretchy=\"true\">\u20D7</mo></mover>");
            return;
        case NodeKind::Power:
        case NodeKind::Index:
            out += n.kind == NodeKind::Power ? QLatin1String("<msup><mrow>") : QLatin1String("<msub><mrow>");
            node(out, n.children[0]);
            out += QLatin1String("</mrow>");
            node(out, n.children[1]);
            out += n.kind == NodeKind::Power ? QLatin1String("</msup>") : QLatin1String("</msub>");
            return;
        case NodeKind::Norm:
            out += QStringLiteral("<mrow><mo>‖</mo>");
            node(out, n.children[0]);
            out += QStringLiteral("<mo>‖</mo></mrow>");
            return;
        case NodeKind::Fenced:
            out += QLatin1String("<mrow><mo fence=\"true\">(</mo>");
            children(out, n);
            out += QLatin1String("<mo fence=\"true\">)</mo></mrow>");
            return;
        case NodeKind::Fraction:
            out += QLatin1String("<mfrac><mrow>");
            node(out, n.children[0]);
            out += QLatin1String("</mrow><mrow>");
            node(out, n.children[1]);
            out += QLatin1String("</mrow></mfrac>");
            return;
        case NodeKind::Root:
            out += QLatin1String("<msqrt>");
            node(out, n.children[0]);
            out += QLatin1String("</msqrt>");
            return;
        case NodeKind::Row:
            out += QLatin1String("<mrow>");
            children(out, n);
            out += QLatin1String("</mrow>");
            return;
        }
    }

    void children(QString &out, const Node &n) const
    {
        for (const Node &c : n.children)
            node(out, c);
    }

    void operand(QString &out, const Number &x) const
    {
        if (x.sign() >= 0) {
            number(out, x);
            return;
        }
        out += QLatin1String("<mrow><mo fence=\"true\">(</mo>");
        number(out, x);
        out += QLatin1String("<mo fence=\"true\">)</mo></mrow>");
    }

    static QString digits(const mpz_class &n) { return QString::fromStdString(mpz_class(abs(n)).get_str()); }

    // A fraction on two levels, r + s√k over its common denominator, a
    // decimal as the text writes it; the sign as a true minus before it.
    void number(QString &out, const Number &x) const
    {
        if (x.sign() < 0)
            out += QStringLiteral("<mo>−</mo>");
        magnitude(out, x.magnitude());
    }

    void magnitude(QString &out, const Number &x) const
    {
        QString text;
        m_numbers.appendNumber(text, x);
        if (x.isApproximate() || x.kind() == Number::Kind::Decimal || !text.contains(u'/')) {
            if (x.kind() != Number::Kind::Surd) {
                out += element("mn", text);
                return;
            }
        }
        const QuadraticSurd v = x.exactValue();
        if (v.s == 0) {
            out += QStringLiteral("<mfrac><mn>%1</mn><mn>%2</mn></mfrac>")
                       .arg(digits(v.r.get_num()), digits(v.r.get_den()));
            return;
        }
        mpz_class denominator;
        mpz_lcm(denominator.get_mpz_t(), v.r.get_den().get_mpz_t(), v.s.get_den().get_mpz_t());
        const mpz_class rational = v.r.get_num() * (denominator / v.r.get_den());
        const mpz_class root = v.s.get_num() * (denominator / v.s.get_den());
        QString top;
        if (rational != 0)
            top += element("mn", digits(rational))
                + (root < 0 ? QStringLiteral("<mo>−</mo>") : QStringLiteral("<mo>+</mo>"));
        else if (root < 0)
            top += QStringLiteral("<mo>−</mo>");
        if (abs(root) != 1)
            top += element("mn", digits(root));
        top += QStringLiteral("<msqrt><mn>%1</mn></msqrt>").arg(QString::fromStdString(v.k.get_str()));
        if (denominator == 1)
            out += QStringLiteral("<mrow>%1</mrow>").arg(top);
        else
            out += QStringLiteral("<mfrac><mrow>%1</mrow><mn>%2</mn></mfrac>").arg(top, digits(denominator));
    }

    void sum(QString &out, const Sum &sum) const
    {
        bool first = true;
        out += QLatin1String("<mrow>");
        for (const Term &term : sum.terms) {
            const int sign = term.coefficient.sign();
            if (sign == 0)
                continue;
            if (sign < 0 || !first)
                out += sign < 0 ? QStringLiteral("<mo>−</mo>") : QLatin1String("<mo>+</mo>");
            first = false;
            const Number m = term.coefficient.magnitude();
            if (!term.monomial || !m.isUnitMagnitude())
                magnitude(out, m);
            if (term.monomial)
                node(out, *term.monomial);
        }
        if (first)
            out += QLatin1String("<mn>0</mn>");
        out += QLatin1String("</mrow>");
    }

    NumberWriter m_numbers;
};

} // namespace

QString mathmlOf(const Formula &formula, const QLocale &locale)
{
    const MathmlSetter setter(locale);
    QString out = QStringLiteral("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>");
    for (const Atom &a : formula)
        setter.atom(out, a);
    return out + QStringLiteral("</mrow></math>");
}

} // namespace Solution
