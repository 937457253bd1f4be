// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/odt_sheet.h"

#include "calc/further_results.h"
#include "calc/guided_questions.h"
#include "calc/latex_math.h"
#include "calc/marking_scheme.h"
#include "calc/odt_styles.h"
#include "calc/qr_code.h"
#include "calc/sheet_content.h"
#include "calc/sheet_mathml.h"
#include "calc/svg_figure.h"
#include "exercises/exercise_generator.h"
#include "odt/odt_package.h"
#include "solution/solution.h"
#include "solution/solution_words.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// Writes a sheet of exercises as an OpenDocument text. `OdtWriter` appends XML to the package's
// content as the cases come, and `OdtText` turns the LaTeX of statements and solutions into
// paragraphs, spans and formula objects kept in the same package. The calls go `begin`, then
// `write` for each case, between `beginVersion` and `endVersion` for a class, then `end`, then
// `save`. What an answer key prints after the rest waits in two spools that `end` empties. The
// helpers that build XML take content that is XML already, so plain text goes through `escaped`
// first.
QString escaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        default:
            // XML 1.0 has no place for most control characters, nor for
            // the two non-characters at the end of the plane.
            if ((c.unicode() >= 0x20 && c.unicode() < 0xFFFE) || c == u'\t' || c == u'\n')
                out += c;
            break;
        }
    }
    return out;
}

// `inlineXml` goes in as it stands: its text must be escaped already. Both markers are filled by a
// single `arg` call, which does not look for markers in what it puts in, so a "%1" inside a
// sentence stays as text.
QString paragraph(const char *style, const QString &inlineXml)
{
    return QStringLiteral("<text:p text:style-name=\"%1\">%2</text:p>\n").arg(QLatin1String(style), inlineXml);
}

QString span(const char *style, const QString &inlineXml)
{
    return QStringLiteral("<text:span text:style-name=\"%1\">%2</text:span>").arg(QLatin1String(style), inlineXml);
}

constexpr Solution::Node plusSign = Solution::Nodes::sign(u"+", Solution::SignClass::Operator);
constexpr Solution::Node minusSign = Solution::Nodes::sign(u"−", Solution::SignClass::Operator);

// Where `open` (a brace at `from`) closes, or the end.
qsizetype closingBrace(QStringView text, qsizetype from)
{
    // In `{a{b}c}` from 0, the depth goes 1, 2, 1, then 0 at index 6, which is the answer.
    int depth = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        // A backslash takes the next character with it, so `\{` and `\}` are signs to print and
        // leave the depth alone.
        if (text[i] == u'\\') {
            ++i;
            continue;
        }
        if (text[i] == u'{')
            ++depth;
        else if (text[i] == u'}' && --depth == 0)
            return i;
    }
    // With no closing brace the answer is one past the last index: callers have to bound the
    // slices and positions they work out from it.
    return text.size();
}

// The LaTeX the sheet's model writes (sentences with $…$, formulas, the
// worked solution's paragraphs and align* rows), read into the document's
// paragraphs, spans and formula objects.
class OdtText final
{
public:
    // Keeps a reference only, so the package must outlive this object. Formula objects are added
    // to it while the text is being read, before the returned XML is placed anywhere.
    explicit OdtText(OdtPackage &package)
        : m_package(package)
    { }

    // A formula: in a sentence, a simple one (a number, a point's
    // coordinates, a name) as the sentence's own text, as a textbook sets
    // it; anything with a fraction, a root, an exponent or a vector as a
    // formula object.
    // A formula set on its own (`display`) is shrunk, as the LaTeX sheet
    // shrinks it, when it would be wider than `width` centimetres: a formula
    // object never breaks over lines.
    QString math(QStringView latex, bool display = false, double width = textWidth)
    {
        // Only a formula in a sentence may become plain text; one set on its own is an object
        // whatever it holds.
        if (!display) {
            const std::optional<QString> plain = plainMath(latex);
            if (plain)
                return *plain;
        }
        return formula(latex, display, fittingSize(latex, width));
    }

    // A formula object set at `size` points.
    QString formula(QStringView latex, bool display, double size)
    {
        return formulaObject(SheetMath::mathmlFromLatex(latex), display, size);
    }

    // With its StarMath annotation, where there is one: LibreOffice draws
    // the formula from it and shows it when the formula is opened.
    QString formulaObject(QString mathml, bool display, double size, const QString &starMath = QString())
    {
        if (!display)
            mathml.replace(QLatin1String("display=\"block\""), QLatin1String("display=\"inline\""));
        const qsizetype body = mathml.indexOf(u'>') + 1;
        mathml.insert(mathml.size() - qsizetype(sizeof("</math>") - 1), QStringLiteral("</mstyle>"));
        mathml.insert(body, QStringLiteral("<mstyle mathsize=\"%1pt\">").arg(size));
        if (!starMath.isEmpty()) {
            mathml.insert(mathml.size() - qsizetype(sizeof("</math>") - 1),
                          QStringLiteral("<annotation encoding=\"StarMath 5.0\">size %1 {%2}</annotation></semantics>")
                              .arg(size)
                              .arg(starMath));
            mathml.insert(body, QStringLiteral("<semantics>"));
        }
        const QString object = m_package.addFormula(mathml);
        return QStringLiteral("<draw:frame draw:style-name=\"Formule\" draw:name=\"%1\" text:anchor-type=\"as-char\" "
                              "draw:z-index=\"0\"><draw:object xlink:href=\"./%1\" xlink:type=\"simple\" "
                              "xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame>")
            .arg(object);
    }

    // The text's 11 points, or less for a formula wider than `width`
    // centimetres, to the half point, never under 5.
    static double fittingSize(QStringView latex, double width)
    {
        // Measured on LibreOffice Math's own setting of the sheets'
        // equations, which spaces its signs less than counted.
        const double ems = widthInEms(latex) * 0.75;
        // For an estimate of 80 ems in 17 cm: 80 × 0.75 = 60 ems, about 23.3 cm at 11 points, so
        // 17 / 23.3 × 11 is about 8.03. An estimate of zero keeps the full size instead of
        // dividing by it.
        const double fitting = ems > 0 ? width / (ems * emAt11Points) * 11 : 11;
        // Rounded down to the half point, 8.03 becomes 8, so rounding cannot make the formula
        // wider again. At the lower limit of 5 points a very long formula may still exceed the
        // width.
        return std::clamp(std::floor(fitting * 2) / 2, 5.0, 11.0);
    }

    // A sentence in LaTeX text mode, its formulas in $…$.
    QString text(QStringView latex)
    {
        QString out;
        // What each open group has to write when it closes: nothing for bare braces, an end tag
        // for a styled command. Groups nest, so the last opened is closed first.
        QStringList closers;
        for (qsizetype i = 0; i < latex.size(); ++i) {
            const QChar c = latex[i];
            if (c == u'$') {
                // A backslash skips the character after it, so `\$` does not end the formula. That
                // step of two can pass the end of the text, hence the `min` below; an unclosed
                // formula runs to the end.
                qsizetype end = i + 1;
                while (end < latex.size() && latex[end] != u'$')
                    end += latex[end] == u'\\' ? 2 : 1;
                end = std::min(end, latex.size());
                out += math(latex.sliced(i + 1, end - i - 1));
                // On the closing `$`, which the loop's own step then passes.
                i = end;
                continue;
            }
            if (c == u'\\') {
                // `command` gives the last character it used, not the one after, since the loop
                // adds one. It may write to `out` and push a closer.
                i = command(latex, i, out, closers);
                continue;
            }
            if (c == u'{') {
                closers << QString();
                continue;
            }
            if (c == u'}') {
                // A closing brace that matches no open group is dropped.
                if (!closers.isEmpty())
                    out += closers.takeLast();
                continue;
            }
            // TeX's tie is a no-break space.
            if (c == u'~') {
                out += QChar(0x00A0);
                continue;
            }
            if (c == u'\n') {
                out += u' ';
                continue;
            }
            out += escaped(QStringView(&c, 1));
        }
        // Groups left open are closed here, so the XML stays balanced when the LaTeX is not.
        while (!closers.isEmpty())
            out += closers.takeLast();
        return collapsedSpaces(out);
    }

    // A sentence of words and formulas: the words as text, each formula
    // set from its tree, a simple one as text.
    QString sentence(const SheetText::Sentence &sentence, const QLocale &locale)
    {
        QString out;
        for (const SheetText::Piece &piece : sentence.pieces) {
            if (const auto *words = std::get_if<Solution::Words>(&piece))
                out += escaped(words->text);
            else
                out += inlineFormula(std::get<SheetText::Formula>(piece).tree, locale);
        }
        return collapsedSpaces(out);
    }

    // The worked solution from the French writer's paragraphs: each step's
    // title in bold running into its first sentence, each sentence a
    // paragraph in `style`, each display line a paragraph of its own; the
    // formulas set by the solution's MathML setter from their trees, a
    // simple one in a sentence (a name, a point's coordinates) as text.
    QString solutionBody(const std::vector<Solution::Paragraph> &paragraphs, const QLocale &locale, const char *style)
    {
        QString out;
        for (const Solution::Paragraph &p : paragraphs) {
            // A paragraph numbered 0 goes on from the one before it.
            QString current = p.number == 0
                ? QString()
                : span("Gras", escaped(QStringLiteral("%1.\u00A0%2.").arg(p.number).arg(p.title)));
            for (std::size_t i = 0; i < p.lines.size(); ++i) {
                const Solution::Line &line = p.lines[i];
                if (line.display) {
                    if (!current.isEmpty())
                        out += paragraph(style, current);
                    current.clear();
                    out += paragraph("Formule", displayLine(line, locale));
                    continue;
                }
                QString sentence;
                for (const Solution::Piece &piece : line.pieces) {
                    if (const auto *words = std::get_if<Solution::Words>(&piece))
                        sentence += escaped(words->text);
                    else
                        sentence += inlineFormula(std::get<Solution::Formula>(piece), locale);
                }
                if (i == 0 && !current.isEmpty()) {
                    current += u' ' + collapsedSpaces(sentence.trimmed());
                } else {
                    if (!current.isEmpty())
                        out += paragraph(style, current);
                    current = collapsedSpaces(sentence.trimmed());
                }
            }
            if (!current.isEmpty())
                out += paragraph(style, current);
        }
        return out;
    }

    // A formula of the sheet on a line of its own, `width` centimetres
    // wide: one formula object where it fits at the text's size; otherwise
    // cut before each term of a sum, an operator, the pieces put
    // together again as long as they fit, the line breaking between them
    // only. A piece wider than the line alone is shrunk, and all with it.
    QString display(const Solution::Formula &f, const QLocale &locale, double width = textWidth)
    {
        if (formulaEms(f, locale) * emAt11Points <= width)
            return formulaObject(Solution::mathmlOf(f, locale), true, 11, Solution::starMathOf(f, locale));
        std::vector<Solution::Formula> pieces(1);
        for (const Solution::Atom &atom : f) {
            const auto *sum = std::get_if<Solution::Sum>(&atom);
            if (!sum) {
                // A relation stays with what is on both its sides: alone at
                // either end of a formula LibreOffice Math sets it as an
                // error.
                pieces.back().push_back(atom);
                continue;
            }
            bool first = true;
            for (const Solution::Term &term : sum->terms) {
                if (term.coefficient.isZero())
                    continue;
                if (first) {
                    pieces.back().push_back(Solution::Sum{{term}});
                    first = false;
                    continue;
                }
                pieces.emplace_back();
                pieces.back().push_back(term.coefficient.sign() < 0 ? &minusSign : &plusSign);
                pieces.back().push_back(Solution::Sum{{{term.coefficient.magnitude(), term.monomial}}});
            }
            if (first)
                pieces.back().push_back(atom); // "0"
        }
        double size = 11;
        for (const Solution::Formula &piece : pieces)
            size = std::min(size, sizeFor(formulaEms(piece, locale), width));
        // Pieces put together while they fit.
        std::vector<Solution::Formula> lines;
        double room = 0;
        for (Solution::Formula &piece : pieces) {
            if (piece.empty())
                continue;
            const double wide = formulaEms(piece, locale) * emAt11Points * size / 11;
            if (lines.empty() || room < wide) {
                lines.push_back(std::move(piece));
                room = width - wide;
                continue;
            }
            lines.back().insert(lines.back().end(), piece.begin(), piece.end());
            room -= wide;
        }
        QString out;
        for (const Solution::Formula &line : lines)
            out += (out.isEmpty() ? QString() : QStringLiteral(" "))
                + formulaObject(Solution::mathmlOf(line, locale), true, size, Solution::starMathOf(line, locale));
        return out;
    }

    // How wide a formula is set, in ems at its size: a fraction as wide as
    // its wider level, as LibreOffice Math stacks it; a little over rather
    // than under, so that nothing leaves its cell.
    static double formulaEms(const Solution::Formula &f, const QLocale &locale)
    {
        double ems = 0;
        for (const Solution::Atom &atom : f) {
            if (const auto *t = std::get_if<Solution::Tuple>(&atom)) {
                // Measured on LibreOffice's PDF of the « Réponses » points:
                // their width is 0.70 to 0.83 of the count.
                double counted = 0;
                bool tall = false;
                for (const Solution::Number &x : t->values) {
                    counted += numberEms(x, locale, &tall) + 0.7; // " ; "
                    tall = tall || x.kind() == Solution::Number::Kind::Surd;
                }
                ems += 0.85 * (counted + (tall ? 0.8 : 0.4));
            } else if (const auto *x = std::get_if<Solution::Number>(&atom)) {
                ems += numberEms(*x, locale);
            } else if (const auto *n = std::get_if<const Solution::Node *>(&atom)) {
                ems += nodeEms(**n);
            } else if (const auto *system = std::get_if<Solution::System>(&atom)) {
                // Its rows stacked, as wide as the widest, after the brace.
                double widest = system->parameter ? nodeEms(*system->parameter) : 0;
                for (const Solution::SystemRow &row : system->rows)
                    widest = std::max(widest, nodeEms(*row.name) + 1.1 + textEms(Solution::Formula{row.value}, locale));
                ems += widest + 0.8;
            } else {
                ems += textEms(Solution::Formula{atom}, locale);
            }
        }
        return ems;
    }

    static double nodeEms(const Solution::Node &n)
    {
        using Solution::NodeKind;
        const auto sum = [](std::span<const Solution::Node> row) {
            double ems = 0;
            for (const Solution::Node &c : row)
                ems += nodeEms(c);
            return ems;
        };
        switch (n.kind) {
        case NodeKind::Identifier:
        case NodeKind::Digits:
        case NodeKind::Function:
            return charactersEms(QStringView(n.text.data(), qsizetype(n.text.size())));
        case NodeKind::Sign:
            return n.signClass == Solution::SignClass::Relation || n.signClass == Solution::SignClass::Operator ? 1.1
                                                                                                                : 0.4;
        case NodeKind::Power:
        case NodeKind::Index:
            return nodeEms(n.children[0]) + 0.7 * nodeEms(n.children[1]);
        case NodeKind::Fraction:
            return std::max(nodeEms(n.children[0]), nodeEms(n.children[1])) + 0.2;
        case NodeKind::Norm:
        case NodeKind::Fenced:
            return sum(n.children) + 0.8;
        case NodeKind::Root:
            return sum(n.children) + 0.9;
        case NodeKind::Space:
        case NodeKind::Gap:
            return 0.2;
        case NodeKind::RealNumbers:
            return 0.7;
        case NodeKind::Vector:
        case NodeKind::Row:
            break;
        }
        return sum(n.children);
    }

    static double numberEms(const Solution::Number &x, const QLocale &locale, bool *fraction = nullptr)
    {
        const QString text = Solution::numberText(x, locale);
        const qsizetype slash = text.lastIndexOf(u'/');
        if (fraction)
            *fraction = *fraction || slash >= 0;
        if (slash < 0)
            return charactersEms(text);
        QStringView numerator = QStringView(text).left(slash);
        if (numerator.endsWith(u')') && numerator.indexOf(u'(') >= 0)
            numerator = numerator.sliced(numerator.indexOf(u'(') + 1).chopped(1);
        const bool negative = numerator.startsWith(u'−') && !text.startsWith(u'(');
        return std::max(charactersEms(numerator), charactersEms(QStringView(text).sliced(slash + 1)))
            + (negative ? 0.6 : 0);
    }

    // Digits half an em, signs with their spaces more.
    static double charactersEms(QStringView text)
    {
        double ems = 0;
        for (const QChar c : text)
            ems += QStringView(u"+−=≈×").contains(c) ? 1.1 : c == u'√' ? 0.8 : c == u' ' ? 0.1 : 0.55;
        return ems;
    }

    static constexpr double textWidth = 17; // centimetres, as the LaTeX sheet's

    // How wide LibreOffice Math sets a formula, roughly, in ems: enough to
    // tell one that fits a line from one that does not.
    static double widthInEms(QStringView latex)
    {
        // Adds up a rough width per sign: `2x + 1` counts 0.55 + 0.6 + 1.1 + 0.55 = 2.8. Only the
        // ratio to the line's width matters, for `fittingSize` to choose a size.
        double width = 0;
        for (qsizetype i = 0; i < latex.size(); ++i) {
            const QChar c = latex[i];
            if (c == u'\\') {
                qsizetype end = i + 1;
                while (end < latex.size() && latex[end].isLetter())
                    ++end;
                const QStringView name = latex.sliced(i + 1, end - i - 1);
                // No letter after the backslash: `end` is on the sign itself, which goes with the
                // command and is not counted again.
                if (name.isEmpty()) {
                    width += 0.2; // \, \; and the like
                    i = end;
                    continue;
                }
                if (name == u"frac") {
                    // A fraction is as wide as the wider of its two parts, plus 0.3:
                    // `\frac{12}{5}` counts 0.3 + max(1.1, 0.55) = 1.4. The second brace is looked
                    // for right after the first one closes. The `min` and `max` calls keep the
                    // slices inside the text when a brace is not closed.
                    const qsizetype numeratorEnd = closingBrace(latex, end);
                    const qsizetype denominatorEnd = closingBrace(latex, std::min(latex.size(), numeratorEnd + 1));
                    const QStringView numerator
                        = latex.sliced(std::min(latex.size(), end + 1))
                              .first(std::max<qsizetype>(
                                  0, std::min(latex.size(), numeratorEnd) - std::min(latex.size(), end + 1)));
                    const qsizetype denominatorStart = std::min(latex.size(), numeratorEnd + 2);
                    const QStringView denominator
                        = latex.sliced(denominatorStart)
                              .first(std::max<qsizetype>(0, std::min(latex.size(), denominatorEnd) - denominatorStart));
                    width += 0.3 + std::max(widthInEms(numerator), widthInEms(denominator));
                    i = denominatorEnd;
                    continue;
                }
                if (name == u"begin" || name == u"end") {
                    // Passes over the environment's name, whose letters are not printed; what lies
                    // between its begin and its end is counted as usual.
                    i = closingBrace(latex, end);
                    width += 0.6;
                    continue;
                }
                // For a root or an arrow, only the command is counted here: its argument is read
                // by the next turns of the loop. The commands that add nothing, such as `\left` or
                // `\vec`, leave the width to what follows them.
                if (name == u"quad" || name == u"qquad")
                    width += name == u"quad" ? 1 : 2;
                else if (name == u"cos" || name == u"sin")
                    width += 1.6;
                else if (name == u"sqrt")
                    width += 0.9;
                else if (name != u"left" && name != u"right" && name != u"vec" && name != u"overrightarrow"
                         && name != u"mathcal" && name != u"mathbb" && name != u"text")
                    width += 0.9;
                i = end - 1;
            } else if (c == u'^' || c == u'_') {
                // A script is smaller: what it holds counts at 70 %.
                if (i + 1 < latex.size() && latex[i + 1] == u'{') {
                    // `x^{2}` counts 0.6 + 0.7 × 0.55 = 0.985. The script is measured whole by the
                    // inner call, so the loop goes on from its closing brace.
                    const qsizetype close = closingBrace(latex, i + 1);
                    width += 0.7
                        * widthInEms(latex.sliced(i + 2).first(
                            std::max<qsizetype>(0, std::min(latex.size(), close) - i - 2)));
                    i = close;
                } else {
                    width += 0.4;
                    ++i;
                }
            } else if (c == u'+' || c == u'-' || c == u'=') {
                // Counts the space on both sides of the sign too; the spaces in the source add
                // nothing.
                width += 1.1;
            } else if (c.isDigit()) {
                width += 0.55;
            } else if (c.isLetter()) {
                width += 0.6;
            } else if (c == u'(' || c == u')' || c == u';' || c == u',') {
                width += 0.4;
            }
        }
        // Braces, spaces, `&` and other signs not named above have added nothing.
        return width;
    }

private:
    // About 0.388 cm: a point is 1/72 of an inch of 2.54 cm, and an em is as wide as the type
    // size.
    static constexpr double emAt11Points = 11 * 2.54 / 72; // centimetres

    // Written in a sentence's own text: names, whole numbers and decimals,
    // brackets and the signs a sentence has.
    static bool plainNode(const Solution::Node &n)
    {
        using Solution::NodeKind;
        switch (n.kind) {
        case NodeKind::Identifier:
        case NodeKind::Digits:
        case NodeKind::Space:
        case NodeKind::Gap:
            return true;
        case NodeKind::Sign:
            return QStringView(u"=+−;,()°").contains(QChar(n.text.front()));
        case NodeKind::Row:
        case NodeKind::Fenced:
            return std::all_of(n.children.begin(), n.children.end(), plainNode);
        default:
            return false;
        }
    }

    static bool plainNumber(const Solution::Number &x, const QLocale &locale)
    {
        if (x.kind() == Solution::Number::Kind::Surd)
            return false;
        const QString text = Solution::numberText(x, locale);
        return !text.contains(u'/') && !text.contains(u'E');
    }

    static bool plainFormula(const Solution::Formula &f, const QLocale &locale)
    {
        for (const Solution::Atom &atom : f) {
            if (const auto *n = std::get_if<const Solution::Node *>(&atom)) {
                if (!plainNode(**n))
                    return false;
            } else if (const auto *x = std::get_if<Solution::Number>(&atom)) {
                if (!plainNumber(*x, locale))
                    return false;
            } else if (const auto *x = std::get_if<Solution::Operand>(&atom)) {
                if (!plainNumber(x->value, locale))
                    return false;
            } else if (const auto *t = std::get_if<Solution::Tuple>(&atom)) {
                for (const Solution::Number &x : t->values)
                    if (!plainNumber(x, locale))
                        return false;
            } else {
                return false;
            }
        }
        return true;
    }

    // A formula's text with its letters in italics, as a textbook sets a
    // name in a sentence.
    static QString plainText(const Solution::Formula &f, const QLocale &locale)
    {
        QString out;
        for (const QChar c : Solution::formulaText(f, locale)) {
            if (c.isLetter())
                out += span("Math", QString(c));
            else
                out += escaped(QStringView(&c, 1));
        }
        return out;
    }

    // How wide a formula is set, roughly, in ems, from its plain text.
    static double textEms(const Solution::Formula &f, const QLocale &locale)
    {
        return 0.5 * double(Solution::formulaText(f, locale).size());
    }

    QString inlineFormula(const Solution::Formula &f, const QLocale &locale)
    {
        if (plainFormula(f, locale))
            return plainText(f, locale);
        return formulaObject(Solution::mathmlOf(f, locale), false, sizeFor(textEms(f, locale), textWidth),
                             Solution::starMathOf(f, locale));
    }

    static double sizeFor(double ems, double width)
    {
        const double fitting = ems > 0 ? width / (ems * emAt11Points) * 11 : 11;
        return std::clamp(std::floor(fitting * 2) / 2, 5.0, 11.0);
    }

    // A display line: its words as text, each formula cut after a separator
    // and before « ≈ » into objects the line may break between, all at the
    // size of the widest.
    QString displayLine(const Solution::Line &line, const QLocale &locale)
    {
        std::vector<std::variant<QString, Solution::Formula>> parts;
        for (const Solution::Piece &piece : line.pieces) {
            if (const auto *words = std::get_if<Solution::Words>(&piece)) {
                parts.emplace_back(escaped(words->text));
                continue;
            }
            Solution::Formula part;
            for (const Solution::Atom &atom : std::get<Solution::Formula>(piece)) {
                const Solution::Node *sign = Solution::loneSign(atom);
                if (sign && sign->text == u"≈" && !part.empty()) {
                    parts.emplace_back(std::move(part));
                    part.clear();
                }
                part.push_back(atom);
                if (sign && (sign->text == u";" || sign->text == u",")) {
                    parts.emplace_back(std::move(part));
                    part.clear();
                }
            }
            if (!part.empty())
                parts.emplace_back(std::move(part));
        }
        double size = 11;
        for (const auto &part : parts) {
            if (const auto *f = std::get_if<Solution::Formula>(&part))
                size = std::min(size, sizeFor(textEms(*f, locale), textWidth));
        }
        QString out;
        bool formulaBefore = false;
        for (const auto &part : parts) {
            if (const auto *text = std::get_if<QString>(&part)) {
                out += *text;
                formulaBefore = false;
                continue;
            }
            if (formulaBefore)
                out += u' ';
            const Solution::Formula &f = std::get<Solution::Formula>(part);
            out += formulaObject(Solution::mathmlOf(f, locale), true, size, Solution::starMathOf(f, locale));
            formulaBefore = true;
        }
        return collapsedSpaces(out.trimmed());
    }

    // "$S(1\,;\,2{,}5\,;\,-3)$" as « S(1 ; 2,5 ; −3) », names in italic;
    // nothing when the formula needs to be set as one.
    static std::optional<QString> plainMath(QStringView latex)
    {
        // Either the whole formula can be written as text or nothing is returned: the first sign
        // not known here gives the formula up, and `math` makes an object of it.
        QString out;
        for (qsizetype i = 0; i < latex.size(); ++i) {
            const QChar c = latex[i];
            if (c.isLetter()) {
                out += span("Math", QString(c));
            } else if (c.isDigit() || c == u'(' || c == u')' || c == u'=' || c == u'+' || c == u';' || c == u'.') {
                if (c == u'=' || c == u'+')
                    out += u' ' + QString(c) + u' ';
                else
                    out += c;
            } else if (c == u'-') {
                // A sign at the start, after a bracket, a separator or an
                // operation; a subtraction after a number, a name or a
                // bracket closed.
                QStringView before = QStringView(out);
                // The thin spaces are passed over, so that in `;\,-3` the minus finds the
                // semicolon and is a sign. In `2x-3` it finds the `>` that ends the span around x,
                // and is a subtraction with spaces around it.
                while (!before.isEmpty() && (before.back() == u' ' || before.back() == QChar(0x202F)))
                    before.chop(1);
                const bool subtraction
                    = !before.isEmpty() && (before.back().isDigit() || before.back() == u')' || before.back() == u'>');
                out += subtraction ? QStringLiteral(" − ") : QStringLiteral("−");
            } else if (c == u' ') {
                // Spaces in the source mean nothing in TeX's math mode; those in the result come
                // from the signs.
                continue;
            } else if (latex.sliced(i).startsWith(u"{,}")) {
                // The braces keep TeX from putting a space after a decimal comma; in the text the
                // comma stands alone. A bare comma is not handled here and makes the formula an
                // object.
                out += u',';
                i += 2;
            } else if (latex.sliced(i).startsWith(u"{-}")) {
                out += QStringLiteral("−");
                i += 2;
            } else if (latex.sliced(i).startsWith(u"\\,") || latex.sliced(i).startsWith(u"\\;")) {
                out += QChar(0x202F);
                ++i;
            } else if (latex.sliced(i).startsWith(u"^\\circ")) {
                out += u'°';
                // Five more characters of `^\circ`, the sixth being the loop's own step.
                i += 5;
            } else if (c == u'\\') {
                qsizetype end = i + 1;
                while (end < latex.size() && latex[end].isLetter())
                    ++end;
                const QStringView name = latex.sliced(i + 1, end - i - 1);
                if (name == u"alpha")
                    out += span("Math", QStringLiteral("α"));
                else if (name == u"times")
                    out += QStringLiteral(" × ");
                else if (name == u"approx")
                    out += QStringLiteral(" ≈ ");
                else
                    return std::nullopt;
                // On the last letter of the name, as the loop moves on by one.
                i = end - 1;
            } else {
                return std::nullopt;
            }
        }
        // Spaces around a sign, never two together.
        return collapsedSpaces(out.replace(QStringLiteral("( "), QStringLiteral("(")));
    }

    // Goes on until no pair is left, because one pass over four spaces leaves two. It runs over
    // finished XML, tags included, where a single space between attributes is enough.
    static QString collapsedSpaces(QString text)
    {
        static const QString twoSpaces = QStringLiteral("  ");
        while (text.contains(twoSpaces))
            text.replace(twoSpaces, QStringLiteral(" "));
        return text;
    }

    // A text-mode command at `at`; gives where it ends.
    qsizetype command(QStringView latex, qsizetype at, QString &out, QStringList &closers)
    {
        // A lone backslash at the very end writes nothing.
        if (at + 1 >= latex.size())
            return at;
        const QChar next = latex[at + 1];
        // One sign after the backslash: an escaped character is printed as itself, `\\` breaks the
        // line and `\,` is a narrow no-break space. Other signs are dropped with their backslash.
        if (!next.isLetter()) {
            if (QStringView(u"{}$&#%_").contains(next))
                out += escaped(QStringView(&next, 1));
            else if (next == u'\\')
                out += QStringLiteral("<text:line-break/>");
            else if (next == u',')
                out += QChar(0x202F);
            else if (next == u' ')
                out += u' ';
            return at + 1;
        }
        qsizetype end = at + 1;
        while (end < latex.size() && latex[end].isLetter())
            ++end;
        const QStringView name = latex.sliced(at + 1, end - at - 1);
        const bool braced = end < latex.size() && latex[end] == u'{';
        // The values are XML already, with `<`, `>` and `"` as entities, and go into `out` without
        // `escaped`.
        static const QHash<QString, QString> signs = {
            {QStringLiteral("textbackslash"), QStringLiteral("\\")},
            {QStringLiteral("textasciicircum"), QStringLiteral("^")},
            {QStringLiteral("textasciitilde"), QStringLiteral("~")},
            {QStringLiteral("textless"), QStringLiteral("&lt;")},
            {QStringLiteral("textgreater"), QStringLiteral("&gt;")},
            {QStringLiteral("textbar"), QStringLiteral("|")},
            {QStringLiteral("textquotedbl"), QStringLiteral("&quot;")},
            {QStringLiteral("newline"), QStringLiteral("<text:line-break/>")},
            {QStringLiteral("quad"), QStringLiteral("  ")},
            {QStringLiteral("qquad"), QStringLiteral("    ")},
        };
        const auto sign = signs.constFind(name.toString());
        if (sign != signs.constEnd()) {
            out += *sign;
            // "\textbackslash{}": its empty group goes with it.
            return braced && end + 1 < latex.size() && latex[end + 1] == u'}' ? end + 1 : end - 1;
        }
        if (name == u"ensuremath" || name == u"mbox") {
            // The argument is read to its end by an inner call with its own groups, so nothing is
            // pushed on `closers`, and reading goes on from the closing brace.
            const qsizetype close = closingBrace(latex, end);
            const QStringView inside
                = braced ? latex.sliced(end + 1, std::max<qsizetype>(0, close - end - 1)) : QStringView();
            out += name == u"mbox" ? text(inside) : math(inside);
            return braced ? close : end - 1;
        }
        const char *style = nullptr;
        if (name == u"textbf")
            style = "Gras";
        else if (name == u"textit" || name == u"emph")
            style = "Italique";
        else if (name == u"texttt")
            style = "Code";
        if (style && braced) {
            out += QStringLiteral("<text:span text:style-name=\"%1\">").arg(QLatin1String(style));
            closers << QStringLiteral("</text:span>");
            // On the opening brace, so that `text` passes it without pushing an empty closer. In
            // `\textbf{a}`, the `}` then takes the end tag pushed here; with an extra closer on
            // top, the span would stay open beyond its group.
            return end;
        }
        // Spacing and layout commands the document's styles do instead.
        return end - 1;
    }

    OdtPackage &m_package;
};

class OdtWriter final : public OdtSheet
{
    using Answers = SheetAnswers;
    using Written = SheetAnswers::Written;

public:
    // The head of the content is written at once and its tail only in `save`: all that is appended
    // in between lands inside the document's body, in the order of the calls.
    explicit OdtWriter(const Options &options)
        : m_options(options)
        , m_text(m_package)
    {
        m_package.appendContent(OdtStyles::contentHead());
        // The teacher's values come before the default. The default needs the number of exercises,
        // so only a generated sheet has it, and not when answers are printed under each exercise.
        // Otherwise `m_scheme` stays empty and no points are printed.
        if (options.marks)
            m_scheme = MarkingScheme(*options.marks);
        else if (options.generation && options.form != SheetForm::WithAnswers)
            m_scheme = MarkingScheme::twentyPoints(qsizetype(options.generation->count), questionsPerExercise(options));
    }

    void begin() override
    {
        if (m_options.versions == 0) {
            m_package.appendContent(opening(nullptr));
        } else if (m_options.form == SheetForm::AnswerKey) {
            m_package.appendContent(
                paragraph(first("Titre", "DebutTitre"), QStringLiteral("Cônes et droites : réponses de chaque version"))
                + answerKeyHeader());
        }
    }

    // In an answer key, opens the version's table and leaves it open for the rows that `write`
    // adds, until `endVersion` closes it. In the other forms it writes the version's head, and the
    // exercises follow directly.
    void beginVersion(const SheetVersion &version) override
    {
        if (m_options.form == SheetForm::AnswerKey) {
            // Each version's answers on a page of their own, the first under
            // the sheet's head.
            m_package.appendContent(
                paragraph(version.index > 1 ? "SautSection" : "Section",
                          QStringLiteral("Réponses, version %1%2").arg(escaped(version.code), pupilInTitle(version))));
            m_package.appendContent(keyTableStart());
            // The same version is announced in the spool of detailed solutions, so that when `end`
            // empties it, each group of solutions comes under its own code.
            m_key.append(paragraph("SautSection",
                                   QStringLiteral("Version %1%2").arg(escaped(version.code), pupilInTitle(version))));
            return;
        }
        m_package.appendContent(opening(&version));
    }

    // Closes the table that `beginVersion` opened; the other forms have nothing open.
    void endVersion() override
    {
        if (m_options.form == SheetForm::AnswerKey)
            m_package.appendContent(QStringLiteral("</table:table>\n"));
    }

    void write(const CaseResult &r) override
    {
        const ExactEntries e = readExactEntries(r.typed, m_options.locale);
        const bool withAnswers = m_options.form == SheetForm::WithAnswers;
        const qsizetype exercise = r.number - 1;
        m_written = true;
        std::optional<Answers> found;
        if (m_options.form != SheetForm::Statements) {
            found = sheetAnswers(m_options, r, e);
            if (m_options.form == SheetForm::AnswerKey)
                (m_options.versions == 0 ? static_cast<void>(m_keyRows.append(keyRow(r, *found)))
                                         : m_package.appendContent(keyRow(r, *found)));
        }
        const std::vector<SheetText::Sentence> questions
            = m_options.guided && r.further.solution ? Guided::questions(*r.further.solution) : plainQuestions();
        const QString heading = exerciseHeading(r, exercise);

        // A class's answer key gives its versions' answers and solutions, not
        // their statements.
        if (!(m_options.form == SheetForm::AnswerKey && m_options.versions > 0)) {
            m_package.appendContent(heading);
            const Statement statement = statementOf(e, questions, exercise, m_options.figures);
            if (m_options.figures)
                m_package.appendContent(besideFigure(
                    statement, figureOf(r, withAnswers ? found->points : std::vector<FigurePoint>{}, withAnswers)));
            else
                m_package.appendContent(keptWhole(statement.beside));
            if (withAnswers) {
                m_package.appendContent(paragraph("Reponse", span("Gras", QStringLiteral("Réponses"))));
                m_package.appendContent(answersOf(*found, exercise));
                if (r.further.solution) {
                    m_package.appendContent(paragraph("Section", QStringLiteral("Corrigé")));
                    m_package.appendContent(solutionOf(r, exercise));
                }
            }
        }

        if (m_options.form == SheetForm::AnswerKey) {
            QString key = heading;
            if (m_options.figures)
                key += paragraph("Figure", figureOf(r, found->points, true));
            key += answersOf(*found, exercise);
            if (r.further.solution) {
                key += paragraph("Section", QStringLiteral("Solution détaillée"));
                key += solutionOf(r, exercise);
            }
            m_key.append(key);
        }
    }

    // Pours out what waited: for a single sheet the table's rows, between its head and its end
    // tag, then the detailed solutions. A class has had its tables already, one per version, so
    // only the solutions are left. An answer key without a single case gets no heading.
    void end() override
    {
        if (m_options.form == SheetForm::AnswerKey && m_written) {
            m_package.appendContent(paragraph("SautTitre", QStringLiteral("Corrigé")));
            if (m_options.versions == 0) {
                // The answers for marking first, then how they are found.
                m_package.appendContent(paragraph("Section", QStringLiteral("Réponses")) + keyTableStart());
                m_keyRows.giveTo([this](const QByteArray &block) { m_package.appendContent(block); });
                m_package.appendContent(QStringLiteral("</table:table>\n"));
            }
            m_key.giveTo([this](const QByteArray &block) { m_package.appendContent(block); });
        }
    }

    void reserve(const QString &path) override { m_package.reserve(path); }

    void save() override
    {
        m_package.appendContent(OdtStyles::contentTail());
        m_package.setStyles(OdtStyles::styles().toUtf8());
        m_package.setMeta(
            OdtStyles::meta(QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion())
                .toUtf8());
        m_package.save();
    }

private:
    // A statement's figure leaves the line to the pupil with
    // --figures=sans-droite; one with the answers always draws it.
    QString figureOf(const CaseResult &r, const std::vector<FigurePoint> &intersections, bool withAnswers)
    {
        const QString picture = m_package.addPicture(
            svgFigure(*r.further.verification, intersections,
                      m_options.figuresWithoutLine && !withAnswers ? FigureLine::Left : FigureLine::Drawn));
        return QStringLiteral("<draw:frame draw:style-name=\"Figure\" draw:name=\"Figure %1\" "
                              "text:anchor-type=\"as-char\" svg:width=\"%2mm\" svg:height=\"%3mm\" draw:z-index=\"1\">"
                              "<draw:image xlink:href=\"%4\" xlink:type=\"simple\" xlink:show=\"embed\" "
                              "xlink:actuate=\"onLoad\" draw:mime-type=\"image/svg+xml\"/>"
                              "<svg:title>Figure de l'exercice %1</svg:title></draw:frame>")
            .arg(r.number)
            .arg(SheetFigure::width)
            .arg(SheetFigure::height)
            .arg(picture);
    }

    // The statement and its questions in one row of a table without
    // borders, which LibreOffice never cuts over two pages: it keeps a chain
    // of paragraphs kept with the next only where it likes.
    static QString keptWhole(const QString &statement)
    {
        return QStringLiteral("<table:table table:style-name=\"Cote\"><table:table-column table:style-name=\"Entier\"/>"
                              "<table:table-row table:style-name=\"LigneEntiere\"><table:table-cell "
                              "table:style-name=\"CoteCellule\" office:value-type=\"string\">%1</table:table-cell>"
                              "</table:table-row></table:table>\n")
            .arg(statement);
    }

    // The statement and its questions: with a figure, the statement and
    // the first three questions beside it, the others under both.
    struct Statement
    {
        QString beside, below;
    };

    Statement statementOf(const ExactEntries &e, const std::vector<SheetText::Sentence> &questions, qsizetype exercise,
                          bool withFigure)
    {
        static constexpr int besideTheFigure = 3;
        Statement xml;
        xml.beside = paragraph("Enonce", m_text.sentence(statement(e), m_options.sheetLocale));
        for (int i = 0; i < int(questions.size()); ++i) {
            // The barème is set against the right edge of the cell beside
            // the figure, or of the page.
            const bool beside = !withFigure || i < besideTheFigure;
            (beside ? xml.beside : xml.below)
                += paragraph(withFigure && beside ? "QuestionCote" : "Question",
                             QStringLiteral("%1.<text:tab/>").arg(i + 1)
                                 + m_text.sentence(questions[i], m_options.sheetLocale) + marksOf(exercise, i, true));
        }
        return xml;
    }

    // The statement on the left, its figure on the right, as the LaTeX
    // sheet's two boxes, and the questions after the third at the page's
    // width under them: a table without borders, which LibreOffice never
    // cuts over two pages.
    static QString besideFigure(const Statement &statement, const QString &figure)
    {
        QString xml = QStringLiteral("<table:table table:style-name=\"Cote\">"
                                     "<table:table-column table:style-name=\"CoteTexte\"/>"
                                     "<table:table-column table:style-name=\"CoteFigure\"/>"
                                     "<table:table-row table:style-name=\"LigneEntiere\">"
                                     "<table:table-cell table:style-name=\"CoteCellule\" "
                                     "office:value-type=\"string\">%1</table:table-cell>"
                                     "<table:table-cell table:style-name=\"CoteCellule\" "
                                     "office:value-type=\"string\">%2</table:table-cell></table:table-row>")
                          .arg(statement.beside, paragraph("Figure", figure));
        if (!statement.below.isEmpty()) {
            xml += QStringLiteral("<table:table-row table:style-name=\"LigneEntiere\"><table:table-cell "
                                  "table:style-name=\"CoteCellule\" table:number-columns-spanned=\"2\" "
                                  "office:value-type=\"string\">%1</table:table-cell><table:covered-table-cell/>"
                                  "</table:table-row>")
                       .arg(statement.below);
        }
        return xml + QStringLiteral("</table:table>\n");
    }

    QString answersOf(const Answers &a, qsizetype exercise)
    {
        // Guided questions are not these three: their points go with the
        // answers of the worked solution.
        const auto marks = [&](int question) { return m_options.guided ? QString() : marksOf(exercise, question); };
        int number = 0;
        const auto item = [&](const QString &xml) {
            return paragraph("Reponse",
                             (m_options.guided ? QStringLiteral("•") : QString::number(++number) + u'.')
                                 + QStringLiteral("<text:tab/>") + xml);
        };
        QString xml;
        if (!a.undefinedWhy.isEmpty()) {
            xml += item(m_text.text(a.undefinedWhy) + QStringLiteral(" La surface conique n'est pas définie.")
                        + marks(0));
            xml += item(QStringLiteral("L'axe n'est pas défini.") + marks(1));
        } else {
            xml += item(QStringLiteral("Surface conique :") + marks(0));
            xml += paragraph("Formule", m_text.display(a.equation, m_options.sheetLocale));
            xml += item(QStringLiteral("Une représentation paramétrique de l'axe :") + marks(1));
            xml += paragraph("Formule", m_text.display(a.axis, m_options.sheetLocale));
        }
        xml += item(m_text.text(a.meeting) + marks(2));
        if (!a.points.empty()) {
            if (a.written == Written::Rounded)
                xml += paragraph(
                    "Reponse",
                    m_text.text(QStringLiteral("Coordonnées arrondies %1 :").arg(placesInWords(m_options.decimals))));
            else if (a.written == Written::Approximate)
                xml += paragraph("Reponse", QStringLiteral("Valeurs approchées des coordonnées :"));
            QString points;
            for (const Solution::Formula &p : a.pointFormulas)
                points += (points.isEmpty() ? QString() : QStringLiteral("<text:s text:c=\"4\"/>"))
                    + m_text.display(p, m_options.sheetLocale);
            xml += paragraph("Formule", points);
        }
        if (!a.verification.isEmpty()) {
            xml += paragraph("Corrige", span("Gras", QStringLiteral("Vérification.")));
            for (const QString &sentence : a.verification.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts))
                xml += paragraph("Corrige", m_text.text(sentence));
        }
        return xml;
    }

    // The head of the « Réponses » table, repeated on each page it runs
    // over.
    static QString keyTableStart()
    {
        // The table is left open after its head: whoever calls this adds the rows, then
        // `</table:table>`.
        const auto head = [](const QString &title) {
            return QStringLiteral("<table:table-cell table:style-name=\"Case\" office:value-type=\"string\">%1"
                                  "</table:table-cell>")
                .arg(paragraph("Cellule", span("Gras", title)));
        };
        return QStringLiteral("<table:table table:name=\"Réponses\" table:style-name=\"Reponses\">"
                              "<table:table-column table:style-name=\"ColEx\"/>"
                              "<table:table-column table:style-name=\"ColEquation\"/>"
                              "<table:table-column table:style-name=\"ColAxe\"/>"
                              "<table:table-column table:style-name=\"ColPoints\"/>"
                              "<table:table-header-rows><table:table-row>")
            + head(QStringLiteral("Ex.")) + head(QStringLiteral("Équation de la surface conique"))
            + head(QStringLiteral("Axe")) + head(QStringLiteral("Points d'intersection"))
            + QStringLiteral("</table:table-row></table:table-header-rows>\n");
    }

    // The room in the « Réponses » table's cells, in centimetres: the
    // columns' widths less their padding.
    static constexpr double equationWidth = 5.8, axisWidth = 3.4, pointsWidth = 6.2;

    // One exercise's line of the « Réponses » table.
    QString keyRow(const CaseResult &r, const Answers &a)
    {
        const auto cell = [](const QString &xml) {
            return QStringLiteral("<table:table-cell table:style-name=\"Case\" office:value-type=\"string\">%1"
                                  "</table:table-cell>")
                .arg(xml);
        };
        QString points;
        if (a.points.empty())
            points = paragraph("Cellule", m_text.text(a.meeting));
        for (std::size_t i = 0; i < a.points.size(); ++i) {
            points += paragraph("Cellule", m_text.display(a.pointFormulas[i], m_options.sheetLocale, pointsWidth));
            if (i < a.rounded.size() && !a.rounded[i].empty())
                points += paragraph("CelluleRetrait",
                                    m_text.display(a.rounded[i], m_options.sheetLocale, pointsWidth - 0.4));
        }
        const QString equation = a.undefinedWhy.isEmpty()
            ? m_text.display(a.equation, m_options.sheetLocale, equationWidth)
            : QStringLiteral("non définie");
        const QString axis = a.undefinedWhy.isEmpty() ? m_text.display(a.axis, m_options.sheetLocale, axisWidth)
                                                      : QStringLiteral("non défini");
        return QStringLiteral("<table:table-row table:style-name=\"LigneEntiere\">")
            + cell(paragraph("CelluleCentre", QString::number(r.number))) + cell(paragraph("Cellule", equation))
            + cell(paragraph("Cellule", axis)) + cell(points) + QStringLiteral("</table:table-row>\n");
    }

    // « (2 points) » after a question; nothing without a barème. `aligned`:
    // against the right edge, after a tab the question's style sets there.
    QString marksOf(qsizetype exercise, int question, bool aligned = false) const
    {
        if (!m_scheme)
            return QString();
        return (aligned ? QStringLiteral(" <text:tab/>") : QStringLiteral(" "))
            + span("Italique",
                   QStringLiteral("(%1)").arg(
                       pointsInWords(m_scheme->quarters(exercise, question), m_options.sheetLocale)));
    }

    QString exerciseHeading(const CaseResult &r, qsizetype exercise) const
    {
        // The points shown are the sum over the exercise's questions, so they agree with those
        // printed after each of them.
        QString title = QStringLiteral("Exercice %1").arg(r.number);
        if (m_scheme) {
            title += u' '
                + span("BaremeExercice",
                       QStringLiteral("(%1)").arg(
                           pointsInWords(m_scheme->exerciseQuarters(exercise), m_options.sheetLocale)));
        }
        return paragraph("Exercice", title);
    }

    // The worked solution of an exercise; with --guide, cut into the
    // answers of its questions, each under its number and its points.
    QString solutionOf(const CaseResult &r, qsizetype exercise)
    {
        const Solution::Presentation presentation = paperPresentation(m_options);
        if (!m_options.guided)
            return m_text.solutionBody(Solution::solutionWords(*r.further.solution, presentation),
                                       m_options.sheetLocale, "Corrige");
        const auto answers = Guided::answerParagraphs(*r.further.solution, presentation);
        QString xml;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            xml += paragraph("Question",
                             span("Gras", QStringLiteral("Question %1").arg(i + 1)) + marksOf(exercise, int(i)));
            xml += answers[i].empty() ? paragraph("Corrige", QStringLiteral("Sans objet : voir plus haut."))
                                      : m_text.solutionBody(answers[i], m_options.sheetLocale, "Corrige");
        }
        return xml;
    }

    // Escaped and with its space in front, so a title can end with it as it is; empty for a
    // version without a name.
    static QString pupilInTitle(const SheetVersion &version)
    {
        return version.pupil.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(escaped(version.pupil));
    }

    // The seed and the command that remakes the answer key, at its head.
    QString answerKeyHeader() const
    {
        // Cases that were typed have no seed, and no header.
        if (!m_options.generation)
            return QString();
        return paragraph("Note",
                         QStringLiteral("Graine : %1. Ce document se refait par la commande :<text:line-break/>")
                                 .arg(m_options.generation->seed)
                             + span("Code", escaped(programCommand(odtArguments(SheetForm::AnswerKey)))));
    }

    // The command that remakes this document: the LaTeX sheet's options,
    // in OpenDocument.
    QString odtArguments(SheetForm form) const
    {
        // Built from this run's own options, so for a class the command is that of the whole
        // class. A pupil's QR code does not use it, but starts from options of its own in
        // `opening`.
        return sheetArguments(m_options, form) + QStringLiteral(" --format odt --sortie ")
            + (form == SheetForm::Statements ? QStringLiteral("sujet.odt") : QStringLiteral("corrige.odt"));
    }

    // The head of the sheet, or of a pupil's sujet: the pupil's name, the
    // version's code and its QR code; the title; the barème; what the
    // exercises are about.
    QString opening(const SheetVersion *version)
    {
        QString xml;
        if (version && m_options.form == SheetForm::Statements) {
            const QString name = version->pupil.isEmpty() ? QStringLiteral("<text:span text:style-name=\"Ligne\">"
                                                                           "<text:s text:c=\"60\"/></text:span>")
                                                          : escaped(version->pupil);
            // Each pupil's sujet starts on a page of its own, numbered from 1.
            xml += paragraph(version->index > 1 ? "SautEleve" : first("Eleve", "DebutEleve"),
                             QStringLiteral("Nom : ") + name);
            xml += paragraph("Eleve", QStringLiteral("Version : ") + span("Code", escaped(version->code)));
            // The code alone: a command that remakes the corrigé would give it
            // to any pupil with the program.
            if (m_options.qr)
                xml += qrCode(version->code);
        }
        xml += paragraph(first("Titre", "DebutTitre"), QStringLiteral("Cônes et droites"));
        if (m_options.form == SheetForm::AnswerKey)
            xml += answerKeyHeader();
        if (m_scheme && m_options.generation) {
            xml += paragraph("Bareme",
                             QStringLiteral("Barème : %1.")
                                 .arg(pointsInWords(m_scheme->sheetQuarters(qsizetype(m_options.generation->count)),
                                                    m_options.sheetLocale)));
        }
        xml += paragraph("Enonce", m_text.sentence(sheetIntroduction(), m_options.sheetLocale));
        if (m_options.guided)
            xml += paragraph("Enonce", m_text.sentence(Guided::definitions(), m_options.sheetLocale));
        return xml;
    }

    QString qrCode(const QString &text)
    {
        const QByteArray svg = qrCodeSvg(text, 0.6);
        // No picture, no paragraph: the sheet goes on without a code.
        if (svg.isEmpty())
            return QString();
        // Takes the side from the `width` of the `<svg` tag itself, looking from that tag on; 7 is
        // the length of `width="`. The value up to the next quote is kept with its unit, so
        // `width="30mm"` gives 30mm, and serves for the height too, as the code is square.
        const QByteArray size = svg.mid(svg.indexOf("width=\"", svg.indexOf("<svg")) + 7);
        const QString side = QString::fromLatin1(size.left(size.indexOf('"')));
        const QString picture = m_package.addPicture(svg);
        return paragraph("QR",
                         QStringLiteral("<draw:frame draw:style-name=\"Figure\" draw:name=\"QR %1\" "
                                        "text:anchor-type=\"as-char\" svg:width=\"%2\" svg:height=\"%2\" "
                                        "draw:z-index=\"1\"><draw:image xlink:href=\"%1\" xlink:type=\"simple\" "
                                        "xlink:show=\"embed\" xlink:actuate=\"onLoad\" "
                                        "draw:mime-type=\"image/svg+xml\"/></draw:frame>")
                             .arg(picture, side));
    }

    // The document's first paragraph names the page style: LibreOffice then
    // lays the first pages out as the others, with the footer and its page
    // number.
    const char *first(const char *style, const char *asFirst)
    {
        if (m_begun)
            return style;
        m_begun = true;
        return asFirst;
    }

    const Options &m_options;
    bool m_begun = false;
    // Declared before `m_text`, which keeps a reference to it.
    OdtPackage m_package;
    OdtText m_text;
    // Empty when the sheet has no barème; the methods that print points test it first.
    std::optional<MarkingScheme> m_scheme;
    // The answer key's exercises and a single sheet's « Réponses » rows,
    // which come after every statement.
    OdtSpool m_key, m_keyRows;
    // Set by the first `write`, whichever version it belongs to, and read by `end`.
    bool m_written = false;
};

} // namespace

// The sheet returned keeps a reference to `options`: it must not outlive them, nor be made from a
// temporary.
std::unique_ptr<OdtSheet> makeOdtSheet(const Options &options)
{
    return std::make_unique<OdtWriter>(options);
}
