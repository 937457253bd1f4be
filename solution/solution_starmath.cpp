// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The solution's formulas in LibreOffice Math's own language (StarMath),
// walked from their trees: the annotation an OpenDocument formula keeps
// beside its MathML, which LibreOffice reads and draws from, and shows when
// the formula is opened. A vector over a name of several letters is a
// widevec, brackets a formula opens in one atom and closes in another are
// paired across the formula, which is one annotation, and numbers are
// quoted where their decimal comma would otherwise read as a separator.

#include "solution/solution.h"

namespace Solution {

namespace {

// Takes the length from the view, so the text need not end in a zero.
QString view(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

class StarMathSetter
{
public:
    explicit StarMathSetter(const QLocale &locale)
        : m_numbers(locale)
    { }

    // Appends one atom by its type. The pieces written here end in a space, which keeps a word
    // such as approx from running into the next token.
    void atom(QString &out, const Atom &a) const
    {
        if (const auto *n = std::get_if<const Node *>(&a)) {
            node(out, **n);
        } else if (const auto *x = std::get_if<Number>(&a)) {
            number(out, *x);
        } else if (const auto *x = std::get_if<Operand>(&a)) {
            operand(out, x->value);
        } else if (const auto *x = std::get_if<SquareOf>(&a)) {
            // The braces make the whole operand the base of the power. For −3 this gives {( -3 )
            // }^{2}, the square of the bracketed number.
            out += u'{';
            operand(out, x->value);
            out += QLatin1String("}^{2} ");
        } else if (const auto *x = std::get_if<RootOf>(&a)) {
            out += QLatin1String("sqrt{");
            number(out, x->value);
            out += QLatin1String("} ");
        } else if (const auto *sum = std::get_if<Sum>(&a)) {
            this->sum(out, *sum);
        } else if (const auto *tuple = std::get_if<Tuple>(&a)) {
            // Brackets as tall as the fractions they hold.
            QString values;
            // The values are set into a text of their own first, because the opening bracket
            // depends on what they turn out to hold.
            for (std::size_t i = 0; i < tuple->values.size(); ++i) {
                if (i > 0)
                    values += QLatin1String("` ; ` "); // thin spaces, as in (5 ; 3 ; 4)
                number(values, tuple->values[i]);
            }
            // A fraction among the values shows by its over. (1/2 ; 3) thus gets left( and right),
            // which grow with their content, and (5 ; 3 ; 4) gets plain brackets. Both ends follow
            // the same test, since left needs its right.
            const bool tall = values.contains(QLatin1String(" over "));
            out += (tall ? QLatin1String("left( ") : QLatin1String("( ")) + values
                + (tall ? QLatin1String("right) ") : QLatin1String(") "));
        } else if (const auto *system = std::get_if<System>(&a)) {
            out += QLatin1String("left lbrace stack{ ");
            for (std::size_t i = 0; i < system->rows.size(); ++i) {
                // In a stack, # separates the lines, so it stands before every row but the first.
                if (i > 0)
                    out += QLatin1String("# ");
                alignedLeft(out, [&] {
                    node(out, *system->rows[i].name);
                    out += QLatin1String("= ");
                    this->sum(out, system->rows[i].value);
                });
            }
            // The optional parameter is a further line, set as it is, without an equals sign.
            if (system->parameter) {
                out += QLatin1String("# ");
                alignedLeft(out, [&] { node(out, *system->parameter); });
            }
            // StarMath wants a right for every left; none closes the pair without drawing
            // anything.
            out += QLatin1String("} right none ");
        }
    }

private:
    // A stack centres its lines unless told otherwise, so each is wrapped in alignl. The callback
    // runs at once, between the two braces, so it may capture local variables by reference.
    template <typename Write> static void alignedLeft(QString &out, Write write)
    {
        out += QLatin1String("alignl {");
        write();
        out += QLatin1String("} ");
    }

    // Writes a node and its descendants in reading order. Where a construct takes an argument,
    // braces hold it together, since StarMath would otherwise apply the command to the next token
    // alone.
    void node(QString &out, const Node &n) const
    {
        switch (n.kind) {
        case NodeKind::Identifier:
            // These two letters go by their StarMath names; any other identifier is written as its
            // own text.
            if (n.text == u"α")
                out += QLatin1String("%ialpha ");
            else if (n.text == u"Δ")
                out += QLatin1String("%DELTA ");
            else
                out += view(n.text) + u' ';
            return;
        case NodeKind::Digits:
            out += view(n.text) + u' ';
            return;
        case NodeKind::Function:
            out += view(n.text) + u' ';
            return;
        case NodeKind::RealNumbers:
            out += QLatin1String("setR ");
            return;
        case NodeKind::Sign:
            sign(out, n);
            return;
        case NodeKind::Space:
            out += QLatin1String("` ");
            return;
        case NodeKind::Gap:
            // A gap writes nothing.
            return;
        case NodeKind::Vector: {
            // A single identifier takes the short arrow of vec; several children, or one of
            // another kind, need widevec, whose arrow stretches over the whole name.
            const bool letter = n.children.size() == 1 && n.children[0].kind == NodeKind::Identifier;
            out += letter ? QLatin1String("vec{") : QLatin1String("widevec{");
            children(out, n);
            out += QLatin1String("} ");
            return;
        }
        case NodeKind::Power:
        case NodeKind::Index: {
            // A bracket closed by the power keeps its partner: ")^{2}".
            const bool group = n.children[0].kind != NodeKind::Sign;
            // Any base but a sign is braced, so that the script applies to all of it. Both
            // children must exist, the base first and the script second.
            if (group)
                out += u'{';
            node(out, n.children[0]);
            if (group)
                out += u'}';
            out += n.kind == NodeKind::Power ? QLatin1String("^{") : QLatin1String("_{");
            node(out, n.children[1]);
            out += QLatin1String("} ");
            return;
        }
        case NodeKind::Norm:
            // The pair of double bars is written without left and right, so it keeps its size.
            // Just the first child is set between them.
            out += QLatin1String("ldline ");
            node(out, n.children[0]);
            out += QLatin1String("rdline ");
            return;
        case NodeKind::Fenced:
            out += QLatin1String("( ");
            children(out, n);
            out += QLatin1String(") ");
            return;
        case NodeKind::Fraction:
            // Braced whole, so that a minus before it is not the numerator's.
            out += QLatin1String("{{");
            node(out, n.children[0]);
            out += QLatin1String("} over {");
            node(out, n.children[1]);
            out += QLatin1String("}} ");
            return;
        case NodeKind::Root:
            out += QLatin1String("sqrt{");
            node(out, n.children[0]);
            out += QLatin1String("} ");
            return;
        case NodeKind::Row:
            // A row adds no braces of its own; the constructs that need their argument grouped
            // supply them.
            children(out, n);
            return;
        }
    }

    void children(QString &out, const Node &n) const
    {
        for (const Node &c : n.children)
            node(out, c);
    }

    // Turns a sign into its StarMath word by its first character. The comparison signs are spelled
    // as XML entities, so they are ready for markup, and escaping them once more would spoil them.
    static void sign(QString &out, const Node &n)
    {
        static const struct
        {
            char16_t glyph;
            const char *starMath;
        } names[] = {
            {u'=', "="}, {u'≈', "approx"}, {u'×', "times"}, {u'·', "cdot"}, {u'±', "+-"},    {u'∧', "and"}, {u'+', "+"},
            {u'−', "-"}, {u'/', "/"},      {u'>', "&gt;"},  {u'<', "&lt;"}, {u'≤', "&lt;="}, {u'∈', "in"},  {u'(', "("},
            {u')', ")"}, {u';', ";"},      {u',', ","},     {u':', ":"},    {u'°', "\"°\""},
        };
        // An empty text has no first character to read; the space stands in for it and matches no
        // entry.
        const char16_t glyph = n.text.empty() ? u' ' : n.text.front();
        for (const auto &name : names) {
            if (name.glyph == glyph) {
                // The table's strings are UTF-8, which matters for the degree sign.
                out += QString::fromUtf8(name.starMath) + u' ';
                return;
            }
        }
        // A sign without an entry is quoted, so that StarMath draws it as text and does not try to
        // read it as a command.
        out += u'"' + view(n.text) + QLatin1String("\" ");
    }

    void operand(QString &out, const Number &x) const
    {
        // Zero and positive numbers go without brackets; a negative one is bracketed to keep its
        // minus apart from an operator before it.
        if (x.sign() >= 0) {
            number(out, x);
            return;
        }
        out += QLatin1String("( ");
        number(out, x);
        out += QLatin1String(") ");
    }

    // Writes |n|, without a sign. The expression that abs() returns has to be turned into an
    // mpz_class to have get_str().
    static QString digits(const mpz_class &n) { return QString::fromStdString(mpz_class(abs(n)).get_str()); }

    void number(QString &out, const Number &x) const
    {
        // An ASCII hyphen, which StarMath reads as its minus operator, stands here and not U+2212.
        if (x.sign() < 0)
            out += QLatin1String("-");
        magnitude(out, x.magnitude());
    }

    void magnitude(QString &out, const Number &x) const
    {
        QString text;
        m_numbers.appendNumber(text, x);
        // The text tells how to go on: without a slash it is used as it is, with one the number is
        // set on two levels. Surds go past this in any case, so that their root is drawn.
        if (x.kind() != Number::Kind::Surd && (x.isApproximate() || !text.contains(u'/'))) {
            // Quoted: a decimal comma is not a separator.
            const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
            // Digits alone stay bare, 12; any other character, as in 1,25 or in an exponent form,
            // puts the number in quotes.
            out += plain ? text + u' ' : u'"' + text + QLatin1String("\" ");
            return;
        }
        const QuadraticSurd v = x.exactValue();
        if (v.s == 0) {
            // The outer braces keep the fraction whole, so a minus written before it applies to
            // all of it and not just to the numerator.
            out += QStringLiteral("{{%1} over {%2}} ").arg(digits(v.r.get_num()), digits(v.r.get_den()));
            return;
        }
        mpz_class denominator;
        // Puts both parts over their least common denominator. For (1 + √3)/2, r and s are both
        // 1/2, so the denominator is 2 and the two numerators are 1, giving {{1 + sqrt{3}} over
        // {2}}.
        mpz_lcm(denominator.get_mpz_t(), v.r.get_den().get_mpz_t(), v.s.get_den().get_mpz_t());
        const mpz_class rational = v.r.get_num() * (denominator / v.r.get_den());
        const mpz_class root = v.s.get_num() * (denominator / v.s.get_den());
        QString top;
        if (rational != 0)
            top += digits(rational) + (root < 0 ? QLatin1String(" - ") : QLatin1String(" + "));
        else if (root < 0)
            top += u'-';
        // A factor of 1 before the root is left out; any other is followed by a space, as in 2
        // sqrt{3}.
        if (abs(root) != 1)
            top += digits(root) + u' ';
        top += QStringLiteral("sqrt{%1}").arg(QString::fromStdString(v.k.get_str()));
        // Over a denominator of 1 no fraction is drawn, but the braces still hold the two parts
        // together.
        if (denominator == 1)
            out += u'{' + top + QLatin1String("} ");
        else
            out += QStringLiteral("{{%1} over {%2}} ").arg(top, digits(denominator));
    }

    // Writes the terms as one braced group. Coefficients 0 and −1 on X and Y, then a constant 2,
    // give {- Y + 2 }.
    void sum(QString &out, const Sum &sum) const
    {
        bool first = true;
        out += u'{';
        for (const Term &term : sum.terms) {
            const int sign = term.coefficient.sign();
            // A zero term is passed over while first still holds, so the next one is treated as
            // the start of the sum.
            if (sign == 0)
                continue;
            // A minus is written even at the start, a plus just between terms.
            if (sign < 0 || !first)
                out += sign < 0 ? QLatin1String("- ") : QLatin1String("+ ");
            first = false;
            const Number m = term.coefficient.magnitude();
            // A factor of exactly 1 is left unwritten before a monomial; a constant term has no
            // letter to stand for it and shows its 1.
            if (!term.monomial || !m.isUnitMagnitude())
                magnitude(out, m);
            if (term.monomial)
                node(out, *term.monomial);
        }
        // With every term skipped, or none given, the group would be empty, so it reads 0.
        if (first)
            out += QLatin1String("0 ");
        out += QLatin1String("} ");
    }

    // Shared by all the numbers of the formula, so the locale is asked for its signs at most once.
    NumberWriter m_numbers;
};

} // namespace

QString starMathOf(const Formula &formula, const QLocale &locale)
{
    // One setter and one string serve the whole formula, the atoms being appended in order.
    const StarMathSetter setter(locale);
    QString out;
    // A relation with nothing before it is an error in LibreOffice Math: the
    // part of a display after its break, « ≈ 0,821 ».
    const Node *first = formula.empty() ? nullptr : loneSign(formula.front());
    // An empty formula has no first atom, so the pointer is tested before its class is read. The
    // empty group is the left side that the relation needs.
    if (first && first->signClass == SignClass::Relation)
        out += QLatin1String("{} ");
    for (const Atom &a : formula)
        setter.atom(out, a);
    // Drops the space that the last token leaves behind.
    return out.trimmed();
}

} // namespace Solution
