// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The solution's formulas as MathML, for the OpenDocument sheets, walked
// from their trees: identifiers, numbers and signs by what they are, a
// vector's arrow as an accent over its whole name (as LibreOffice writes a
// widevec), a norm between its bars, fractions, roots and scripts.

#include "solution/solution.h"

#include "solution/mathml_elements.h"

namespace Solution {

namespace {

using MathMl::element;


// Copies the characters into a QString; the length is passed on, so the text needs no terminating
// zero.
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

    // Appends one atom of the formula by trying the alternatives in turn; exactly one branch runs.
    // Each branch closes the elements it opens, so whatever follows in the formula can be appended
    // straight after it.
    void atom(QString &out, const Atom &a) const
    {
        if (const auto *n = std::get_if<const Node *>(&a)) {
            node(out, **n);
        } else if (const auto *x = std::get_if<Number>(&a)) {
            number(out, *x);
        } else if (const auto *x = std::get_if<Operand>(&a)) {
            operand(out, x->value);
        } else if (const auto *x = std::get_if<SquareOf>(&a)) {
            // msup takes exactly two children, while an operand's number may be several elements,
            // so the base goes into an mrow. An operand of −3 comes back bracketed and is set as
            // (−3)², not −3².
            out += QLatin1String("<msup><mrow>");
            operand(out, x->value);
            out += QLatin1String("</mrow><mn>2</mn></msup>");
        } else if (const auto *x = std::get_if<RootOf>(&a)) {
            // msqrt accepts any number of children as one row, so the sign and digits that
            // number() may write apart need no mrow here.
            out += QLatin1String("<msqrt>");
            number(out, x->value);
            out += QLatin1String("</msqrt>");
        } else if (const auto *sum = std::get_if<Sum>(&a)) {
            // The local variable hides the method of the same name, hence the explicit this.
            this->sum(out, *sum);
        } else if (const auto *tuple = std::get_if<Tuple>(&a)) {
            // MathML stretches brackets by default; these are told to keep the height of the text.
            out += QLatin1String("<mo stretchy=\"false\">(</mo>");
            for (std::size_t i = 0; i < tuple->values.size(); ++i) {
                // The separator goes before every value but the first, so three values get two
                // semicolons and a single value gets none.
                if (i > 0)
                    // A thin space either side, as the LaTeX sheet's \,;\, and
                    // a textbook's « (5 ; 3 ; 4) ».
                    out += QLatin1String("<mspace width=\"0.17em\"/><mo separator=\"true\">;</mo>"
                                         "<mspace width=\"0.17em\"/>");
                number(out, tuple->values[i]);
            }
            out += QLatin1String("<mo stretchy=\"false\">)</mo>");
        } else if (const auto *system = std::get_if<System>(&a)) {
            // The brace stretches over a table of one column, in which every equation is a row
            // with a single left-aligned cell: name, equals sign, sum.
            out += QLatin1String("<mrow><mo fence=\"true\" form=\"prefix\" stretchy=\"true\">{</mo>"
                                 "<mtable columnalign=\"left\">");
            for (const SystemRow &row : system->rows) {
                out += QLatin1String("<mtr><mtd>");
                node(out, *row.name);
                out += QLatin1String("<mo>=</mo>");
                this->sum(out, row.value);
                out += QLatin1String("</mtd></mtr>");
            }
            // The parameter is optional and takes a last row of its own. It is a whole node, so no
            // equals sign is added for it.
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
    // Writes a node and, through itself or children(), everything below it. The parent opens its
    // element before the recursion and closes it after, so the markup nests as the tree does.
    void node(QString &out, const Node &n) const
    {
        switch (n.kind) {
        case NodeKind::Identifier:
            // A single letter in mi is italic by default in MathML; the attribute keeps Δ upright.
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
            // Brackets get stretchy="false" because MathML would otherwise grow them with their
            // neighbours. Punctuation is marked as a separator, which affects the space around it;
            // the other signs keep the defaults of MathML.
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
        // A gap adds no markup here.
        case NodeKind::Gap:
            return;
        case NodeKind::Vector:
            // The arrow over the whole name, as an accent that stretches.
            out += QLatin1String("<mover accent=\"true\"><mrow>");
            // mover expects one base and one accent, so all the letters of the name share the mrow
            // opened above.
            children(out, n);
            // U+20D7 lies outside Latin-1, so this string has to be a QStringLiteral, unlike the
            // plain ASCII pieces around it.
            out += QStringLiteral("</mrow><mo stretchy=\"true\">\u20D7</mo></mover>");
            return;
        case NodeKind::Power:
        case NodeKind::Index:
            // Both kinds need two children, the base first and the script second. The base is
            // wrapped in an mrow, but the script is not, so the script's node has to yield exactly
            // one element: a Row does, through its own mrow, while a Gap would leave the msup or
            // msub one child short.
            out += n.kind == NodeKind::Power ? QLatin1String("<msup><mrow>") : QLatin1String("<msub><mrow>");
            node(out, n.children[0]);
            out += QLatin1String("</mrow>");
            node(out, n.children[1]);
            out += n.kind == NodeKind::Power ? QLatin1String("</msup>") : QLatin1String("</msub>");
            return;
        case NodeKind::Norm:
            out += QStringLiteral("<mrow><mo>‖</mo>");
            // Unlike Vector, Fenced and Row, which write all their children, a norm writes just
            // its first, so a longer content has to come as a single Row.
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
            // Numerator, then denominator: both children must exist, and the two mrows keep mfrac
            // at its required two children.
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
            // The mrow makes the row count as one element, which lets it serve as a script or as
            // any other single argument.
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

    // Brackets a negative number, so that its minus does not collide with a sign or product before
    // it: −3 becomes (−3), while 3 and 0 stay bare. The test is on the value's sign, not on its
    // text.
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

    // Digits of |n|, without a sign. abs() on a GMP class gives an expression object, which has to
    // become an mpz_class before get_str() can be called.
    static QString digits(const mpz_class &n) { return QString::fromStdString(mpz_class(abs(n)).get_str()); }

    // A fraction on two levels, r + s√k over its common denominator, a
    // decimal as the text writes it; the sign as a true minus before it.
    void number(QString &out, const Number &x) const
    {
        // The minus is an operator element of its own, outside the mn; magnitude() then receives a
        // value that is not negative. So −1/2 is a minus followed by the fraction 1/2.
        if (x.sign() < 0)
            out += QStringLiteral("<mo>−</mo>");
        magnitude(out, x.magnitude());
    }

    void magnitude(QString &out, const Number &x) const
    {
        QString text;
        // The plain text is written first as a test: a slash in it tells that a Fraction needs two
        // levels, while a whole one such as 4 goes out as a simple mn.
        m_numbers.appendNumber(text, x);
        if (x.isApproximate() || x.kind() == Number::Kind::Decimal || !text.contains(u'/')) {
            // The text of a surd may hold no slash, as for √3, and then passes the test above. It
            // is held back here so that it still gets a real msqrt below.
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
        // Brings both parts over the least common denominator: r = 1/2 and s = 1/3 give 6, then
        // 1·(6/2) = 3 and 1·(6/3) = 2, so the result is (3 + 2√k)/6. Both divisions are exact,
        // since each denominator divides their least common multiple.
        mpz_lcm(denominator.get_mpz_t(), v.r.get_den().get_mpz_t(), v.s.get_den().get_mpz_t());
        const mpz_class rational = v.r.get_num() * (denominator / v.r.get_den());
        const mpz_class root = v.s.get_num() * (denominator / v.s.get_den());
        QString top;
        if (rational != 0)
            top += element("mn", digits(rational))
                + (root < 0 ? QStringLiteral("<mo>−</mo>") : QStringLiteral("<mo>+</mo>"));
        else if (root < 0)
            top += QStringLiteral("<mo>−</mo>");
        // A root factor of 1 is left out, √3 rather than 1√3. It cannot be 0 here, as s = 0
        // returned above.
        if (abs(root) != 1)
            top += element("mn", digits(root));
        top += QStringLiteral("<msqrt><mn>%1</mn></msqrt>").arg(QString::fromStdString(v.k.get_str()));
        if (denominator == 1)
            out += QStringLiteral("<mrow>%1</mrow>").arg(top);
        else
            out += QStringLiteral("<mfrac><mrow>%1</mrow><mn>%2</mn></mfrac>").arg(top, digits(denominator));
    }

    // Writes the terms with their signs between them, as one mrow. Coefficients 2, −1 and 0 on X,
    // Y and Z give 2X − Y.
    void sum(QString &out, const Sum &sum) const
    {
        bool first = true;
        out += QLatin1String("<mrow>");
        for (const Term &term : sum.terms) {
            const int sign = term.coefficient.sign();
            // Skipped before first is cleared, so a zero term at the start does not leave the next
            // one with a leading plus.
            if (sign == 0)
                continue;
            if (sign < 0 || !first)
                out += sign < 0 ? QStringLiteral("<mo>−</mo>") : QLatin1String("<mo>+</mo>");
            first = false;
            const Number m = term.coefficient.magnitude();
            // An exact 1 is dropped before a monomial but has to be written for a constant: X + 1,
            // not X + nothing. An approximation is never a unit, so its digits are kept.
            if (!term.monomial || !m.isUnitMagnitude())
                magnitude(out, m);
            if (term.monomial)
                node(out, *term.monomial);
        }
        // No term was written, because the sum is empty or all its coefficients are zero: it reads
        // 0.
        if (first)
            out += QLatin1String("<mn>0</mn>");
        out += QLatin1String("</mrow>");
    }

    // One writer serves the whole formula, so the locale's signs it looks up are reused from one
    // number to the next.
    NumberWriter m_numbers;
};

} // namespace

// Sets the atoms in order inside one outer mrow. An empty formula gives a math element with an
// empty row, still well formed.
QString mathmlOf(const Formula &formula, const QLocale &locale)
{
    const MathmlSetter setter(locale);
    QString out = QStringLiteral("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>");
    for (const Atom &a : formula)
        setter.atom(out, a);
    return out + QStringLiteral("</mrow></math>");
}

} // namespace Solution
