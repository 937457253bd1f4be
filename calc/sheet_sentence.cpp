// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/sheet_sentence.h"

#include "solution/solution.h"
#include "solution/solution_number.h"

namespace SheetText {

namespace {

// Wraps the characters without copying them, so the result is good only as long as the text it was
// given.
QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

// Walks a formula's atoms and their node trees, appending the LaTeX to the caller's string as it
// goes. Nothing is kept between calls but that string, so the order of the calls is the order of
// the text.
class FormulaLatex
{
public:
    FormulaLatex(QString &out, const QLocale &locale)
        : m_out(out)
        , m_locale(locale)
    { }

    void atom(const Solution::Atom &a)
    {
        // A formula holds its nodes by pointer and does not own them: they must outlive it, as the
        // constants of Names do.
        if (const auto *n = std::get_if<const Solution::Node *>(&a))
            node(**n);
        else if (const auto *number = std::get_if<Solution::Number>(&a))
            add(Solution::numberLatex(*number, m_locale));
        else if (const auto *tuple = std::get_if<Solution::Tuple>(&a))
            this->tuple(*tuple);
        else if (const auto *sum = std::get_if<Solution::Sum>(&a))
            this->sum(*sum);
        else
            // The sentences hold no products, roots, squares nor systems
            // today; should one come, the worked solution's setter writes it
            // rather than the sheet dropping it.
            add(Solution::formulaLatex(Solution::Formula{a}, m_locale));
    }

private:
    void node(const Solution::Node &n)
    {
        using Solution::NodeKind;
        switch (n.kind) {
        case NodeKind::Identifier:
            if (n.text == u"α")
                add(u"\\alpha");
            else if (n.text == u"𝒞")
                add(u"\\mathcal{C}");
            else
                add(view(n.text));
            return;
        case NodeKind::Digits:
            add(view(n.text));
            return;
        case NodeKind::Sign:
            sign(n);
            return;
        case NodeKind::Function:
            add(u'\\' + view(n.text).toString());
            return;
        case NodeKind::Vector: {
            // An arrow over one letter is \vec{u}; over several it has to stretch, as in
            // \overrightarrow{ST}.
            const bool letter = n.children.size() == 1 && n.children[0].kind == NodeKind::Identifier;
            add(letter ? u"\\vec{" : u"\\overrightarrow{");
            children(n);
            add(u"}");
            return;
        }
        case NodeKind::Power:
        case NodeKind::Index: {
            // Both children must be there, base first, then script. The base gets no braces: a row
            // S, M squared comes out as SM^2, the exponent set against the M.
            node(n.children[0]);
            add(n.kind == NodeKind::Power ? u"^" : u"_");
            const Solution::Node &script = n.children[1];
            // TeX takes only one token as a script, so t^2 can go bare, but an exponent 10 needs
            // t^{10}, or the 0 would fall back on the line.
            if (script.kind == NodeKind::Digits && script.text.size() == 1) {
                node(script);
            } else {
                add(u"{");
                node(script);
                add(u"}");
            }
            return;
        }
        case NodeKind::Norm:
            add(u"\\|");
            children(n);
            add(u"\\|");
            return;
        case NodeKind::Fenced:
            add(u"\\left(");
            children(n);
            add(u"\\right)");
            return;
        case NodeKind::Fraction:
            add(u"\\frac{");
            node(n.children[0]);
            add(u"}{");
            node(n.children[1]);
            add(u"}");
            return;
        case NodeKind::Root:
            add(u"\\sqrt{");
            children(n);
            add(u"}");
            return;
        case NodeKind::Row:
            children(n);
            return;
        case NodeKind::Space:
            add(u"\\,");
            return;
        case NodeKind::Gap:
            return;
        case NodeKind::RealNumbers:
            add(u"\\mathbb{R}");
            return;
        }
    }

    void children(const Solution::Node &n)
    {
        for (const Solution::Node &c : n.children)
            node(c);
    }

    void sign(const Solution::Node &n)
    {
        using Solution::SignClass;
        const QStringView glyph = view(n.text);
        // Tested before the classes: the dot of a scalar product is an Operator in Names and would
        // otherwise be spaced as × is.
        if (glyph == u"·") {
            add(u"\\cdot");
            return;
        }
        if (n.signClass == SignClass::Punctuation) {
            add(u"\\,");
            add(glyph);
            add(u"\\,");
            return;
        }
        if (n.signClass == SignClass::Relation || n.signClass == SignClass::Operator) {
            add(u" ");
            add(glyph == u"×" ? QStringView(u"\\times") : glyph == u"−" ? QStringView(u"-") : glyph);
            add(u" ");
            return;
        }
        // Brackets given as signs keep their plain size, as in (ST); only a Fenced node gets
        // \left( and \right).
        add(glyph);
    }

    void tuple(const Solution::Tuple &t)
    {
        add(u"\\left(");
        for (std::size_t i = 0; i < t.values.size(); ++i) {
            if (i > 0)
                add(u"\\,;\\,");
            add(Solution::numberLatex(t.values[i], m_locale));
        }
        add(u"\\right)");
    }

    // Zero terms left out, no « + − », a coefficient ±1 before a letter as
    // its sign alone.
    void sum(const Solution::Sum &s)
    {
        // True until a nonzero term has been written, not just for the term at index 0: in 0x − y
        // + 3 the x is skipped, y opens the sum as "-y", and 3 follows as " + 3".
        bool first = true;
        for (const Solution::Term &term : s.terms) {
            if (term.coefficient.isZero())
                continue;
            const bool negative = term.coefficient.sign() < 0;
            if (!first)
                add(negative ? u" - " : u" + ");
            else if (negative)
                add(u"-");
            first = false;
            // The sign is already written, so only the magnitude follows. A constant term of ±1
            // has no letter to stand for it and keeps its 1.
            if (!(term.monomial && term.coefficient.isUnitMagnitude()))
                add(Solution::numberLatex(term.coefficient.magnitude(), m_locale));
            if (term.monomial)
                node(*term.monomial);
        }
        // No term was written, the sum being empty or all zeros: a 0 keeps the formula from having
        // a blank side.
        if (first)
            add(u"0");
    }

    // Each piece of LaTeX goes through here, so appendLatex alone decides how it is joined to what
    // is already written.
    void add(QStringView latex) { Solution::appendLatex(m_out, latex); }
    void add(const QString &latex) { add(QStringView(latex)); }
    void add(const char16_t *latex) { add(QStringView(latex)); }

    QString &m_out;
    const QLocale &m_locale;
};

} // namespace

// One setter serves all the atoms, so they run on in a single string. The $ signs are left to the
// caller.
QString formulaLatex(const Solution::Formula &formula, const QLocale &locale)
{
    QString out;
    FormulaLatex setter(out, locale);
    for (const Solution::Atom &a : formula)
        setter.atom(a);
    return out;
}

QString sentenceLatex(const Sentence &sentence, const QLocale &locale)
{
    QString out;
    for (const Piece &piece : sentence.pieces) {
        if (const auto *words = std::get_if<Solution::Words>(&piece)) {
            // The replacement is made on a copy, the sentence being const; ~ is TeX's own no-break
            // space.
            out += QString(words->text).replace(QChar(0x00A0), u'~');
            continue;
        }
        // A piece that is not words must be a Formula: a third kind added to Piece would make this
        // std::get throw.
        const Formula &f = std::get<Formula>(piece);
        // The namespace is spelled out because the tree's type also brings in
        // Solution::formulaLatex, which takes the same arguments.
        const QString math = u'$' + SheetText::formulaLatex(f.tree, locale) + u'$';
        // TeX may break a line after a relation or an operator inside $…$, but never inside an
        // \mbox.
        out += f.whole ? QStringLiteral("\\mbox{%1}").arg(math) : math;
    }
    return out;
}

QStringList sentencesLatex(const std::vector<Sentence> &sentences, const QLocale &locale)
{
    // One string for each sentence, in the same order; a sentence without pieces gives an empty
    // string, so the indexes still match.
    QStringList out;
    for (const Sentence &s : sentences)
        out << sentenceLatex(s, locale);
    return out;
}

} // namespace SheetText
