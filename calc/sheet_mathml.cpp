// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/sheet_mathml.h"

#include "solution/mathml_elements.h"

#include <QHash>

namespace SheetMath {

namespace {

using MathMl::element;
using MathMl::escaped;
using MathMl::row;



// Signs TeX names: what they are in MathML, operator or identifier.
struct Named
{
    const char *mathml; // UTF-8
    // Chooses the element command() writes: mo for an operator, an upright mi for the rest.
    bool isOperator;
};

const QHash<QString, Named> &namedSigns()
{
    // Built at the first call and kept until the program ends, so an iterator into it stays valid.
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
    // Only a view is kept: the characters must outlive the reader.
    explicit Reader(QStringView latex)
        : m_text(latex)
    { }

    // Up to the end, a closing brace, \right, \end, "\\" or "&" (which it
    // leaves for the caller).
    QStringList nodes()
    {
        // One string for each node, so that a script met later can take back the node it belongs
        // to.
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
                // A script binds to the last node alone: in "ab^2" only b is raised. A second
                // script wraps the first, so "x_1^2" is a superscript on the whole of x_1. With
                // nothing before it, an empty row serves as base.
                const QString base = out.isEmpty() ? QStringLiteral("<mrow/>") : out.takeLast();
                // A degree sign is set beside the number, as it is printed.
                if (c == u'^' && script == element("mo", u"°")) {
                    // The script is recognised by its finished text, so the entry for "circ" must
                    // remain an operator without attributes for this case to match.
                    out << base << script;
                    continue;
                }
                // The three texts are replaced in a single pass, so a percent sign and digit
                // inside the base or the script is not taken for a place to fill.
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
        // Called when nodes() has stopped on something no caller claimed. Unless the text is
        // finished it moves at least one character on, which is what lets the loop in
        // mathmlFromLatex() end.
        if (m_at >= m_text.size())
            return false;
        // Six characters for the command and one for its delimiter, as in "\right)"; the minimum
        // keeps the position inside the text when the delimiter is lacking.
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
    // Compares from the current position without moving. The position may equal the length but
    // must never pass it, or the slice would be out of range.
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
        // Fractions and scripts need a fixed number of children, so an argument that yields
        // nothing still gives an empty row.
        if (m_at >= m_text.size())
            return QStringLiteral("<mrow/>");
        if (m_text[m_at] == u'{') {
            ++m_at;
            const QStringList inside = nodes();
            // nodes() may have stopped on "&" or another closer instead of the brace, which is
            // then left for whoever reads on.
            if (m_at < m_text.size() && m_text[m_at] == u'}')
                ++m_at;
            return inside.isEmpty() ? QStringLiteral("<mrow/>") : row(inside);
        }
        // As in TeX, an unbraced argument is a single digit: "x^23" raises the 2 and sets the 3
        // after it. number() would take both.
        if (m_text[m_at].isDigit())
            return element("mn", m_text.sliced(m_at++, 1));
        const QString node = atom();
        return node.isEmpty() ? QStringLiteral("<mrow/>") : node;
    }

    // A brace group's raw text, for \text and \mathbb.
    QString rawArgument()
    {
        skipSpaces();
        // Without a brace the argument is the next character, or nothing at the end of the text.
        if (m_at >= m_text.size() || m_text[m_at] != u'{')
            return m_at < m_text.size() ? m_text.sliced(m_at++, 1).toString() : QString();
        // The loop starts on the opening brace, which brings the depth to 1, while the text taken
        // starts after it: "{a{b}c}" gives "a{b}c". If the group is never closed, the rest of the
        // text is taken.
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
                // Digits gather in one element: "3{,}14" becomes the single number 3,14. A comma
                // or a point joins only when a digit follows, so in "3{,}x" the number ends at 3
                // and the comma is set as a sign by atom().
                digits += m_text[m_at++];
            } else if (lookingAt(u"{,}") && m_at + 3 < m_text.size() && m_text[m_at + 3].isDigit()) {
                digits += u',';
                // Passes the braces and the comma only; the digit after them is read on the next
                // turn.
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
        // Must be called before the end of the text. Every path moves at least one character on,
        // so the loop in nodes() comes to an end; an empty result means there is nothing to set.
        const QChar c = m_text[m_at];
        if (c.isSpace() || c == u'~') {
            ++m_at;
            return QString();
        }
        if (c.isDigit())
            return number();
        if (c.isLetter()) {
            ++m_at;
            // One identifier for each letter: "xy" is x then y, a product and not a name.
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
        // The hyphen of the source becomes a true minus sign.
        if (c == u'-')
            return element("mo", u"−");
        // Plain delimiters keep their size; only those read after \left and \right are allowed to
        // stretch.
        if (c == u'(' || c == u')' || c == u'[' || c == u']' || c == u'|')
            return element("mo", QStringView(&c, 1), " stretchy=\"false\"");
        if (c == u'\'')
            return element("mo", u"′");
        return element("mo", QStringView(&c, 1));
    }

    QString command()
    {
        // Called on the backslash. A command is either one character that is not a letter or a
        // whole run of letters, and each branch reads its own arguments from there.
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
            // The remaining one-character commands, among them the negative space \!, leave
            // nothing.
            return QString();
        }
        const qsizetype start = m_at;
        // The name ends at the first character that is not a letter: "\alpha2" is alpha followed
        // by the number 2.
        while (m_at < m_text.size() && m_text[m_at].isLetter())
            ++m_at;
        const QString name = m_text.sliced(start, m_at - start).toString();
        if (name == u"frac") {
            // Read into a variable first: C++ does not fix the order in which the arguments of a
            // call are evaluated, and two calls side by side could exchange numerator and
            // denominator.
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
            // A point is TeX's empty delimiter: it is passed over and `open` stays empty, so no
            // fence is added on that side.
            if (m_at < m_text.size()) {
                if (lookingAt(u"\\{"))
                    open = QStringLiteral("{"), m_at += 2;
                else if (m_text[m_at] != u'.')
                    open = m_text[m_at++];
                else
                    ++m_at;
            }
            // Stops at the \right of this pair, because an inner \left reads its own \right in its
            // own call.
            QStringList inside = nodes();
            QString close;
            // If the group ends otherwise, the closing fence is simply left out and the position
            // does not move.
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
            // The name only tells table() what to do with "array" and "cases"; any other
            // environment is read as a plain grid.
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
        // \displaystyle takes no argument, so it vanishes and what follows is read as usual. The
        // other two pass their argument through.
        if (name == u"ensuremath" || name == u"displaystyle" || name == u"mathit")
            return name == u"displaystyle" ? QString() : argument();
        // Looked up only after the commands that have arguments or a form of their own.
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
        // Does nothing without cells, so a "\\" just before the end of the environment adds no
        // empty row.
        const auto endRow = [&] {
            if (!cells.isEmpty())
                rows += QStringLiteral("<mtr>%1</mtr>").arg(cells);
            cells.clear();
        };
        // The column specification of an array is read and dropped, since otherwise its letters
        // would land in the first cell. The columns are all set to the left.
        if (environment == u"array")
            rawArgument();
        QStringList cell;
        while (m_at < m_text.size()) {
            // Added to the cell rather than assigned: after a stray closer the loop comes back
            // here with the same cell still open.
            cell += nodes();
            // At the end of the text the loop condition stops the reading, so an environment that
            // is never closed still gives its table. A stray brace is passed over.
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
                // A row break closes the cell before the row; otherwise the row's last cell would
                // slip into the next one.
                cells += QStringLiteral("<mtd>%1</mtd>").arg(cell.join(QString()));
                cell.clear();
                endRow();
                continue;
            }
            if (lookingAt(u"\\end")) {
                m_at += 4;
                // Passes the name in braces without comparing it with the one that opened the
                // environment.
                rawArgument();
                break;
            }
            // \right without \left: set as its sign.
            m_at += 6;
        }
        // The last row usually has no "\\" after it, so its open cell and the row itself are
        // closed here.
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
    // The one position shared by all the methods: each starts reading at it and leaves it after
    // what it has used, so the order of the calls is the order of the text.
    qsizetype m_at = 0;
};

} // namespace

QString mathmlFromLatex(QStringView latex)
{
    Reader reader(latex);
    QStringList nodes;
    // Stray closers (a brace, \right, "&") do not stop the formula.
    for (;;) {
        // Nodes from before and after a stray closer join the same list: "a}b" gives a and b in
        // one row. The loop ends when skipStray() finds the text finished.
        nodes += reader.nodes();
        if (!reader.skipStray())
            break;
    }
    // An empty formula still holds an empty row, so the result is always a complete math element.
    return QStringLiteral("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\">%1</math>")
        .arg(nodes.isEmpty() ? QStringLiteral("<mrow/>") : row(nodes));
}

} // namespace SheetMath
