// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/view/solution_layout.h"

#include "screens/view/math_builder.h"
#include "solution/formula.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Typeset {

namespace {

using namespace Solution;

// Lays out a solution's numbered paragraphs as rows of boxes within a given width, and draws the
// rows that meet a vertical band. Each line becomes a list of units: sentences are cut into words,
// and formulas are walked atom by atom into a MathBuilder, which hands back the segments between
// their possible breaks. RowFiller then packs the units into rows greedily and appends them to the
// layout's rows while it keeps the running height. Rows are thus stored from top to bottom, which
// the search in draw relies on.
const QString minus(QChar(0x2212));

QString digits(const mpz_class &n)
{
    // The magnitude only: callers write the sign themselves, as a true minus.
    return QString::fromStdString(mpz_class(abs(n)).get_str());
}

// The formulas of the French writer's lines set as boxes, each a walk of
// its atoms: the fixed nodes by what they are (a vector under its arrow, a
// fraction on two levels, signs spaced by their classes), the numbers, sums,
// tuples and systems as the text and LaTeX setters write them.
class FormulaSetter
{
public:
    FormulaSetter(const Fonts &fonts, const QLocale &locale)
        : m_fonts(fonts)
        , m_numbers(locale)
    { }

    // The atoms share one builder, so the spaces between neighbouring atoms follow their classes
    // and brackets can pair across atoms.
    std::vector<Segment> formula(const Formula &f) const
    {
        MathBuilder b(m_fonts);
        // For a ≈ b ; c the segments are "a", "≈ b," with its quad, and "c": the break comes
        // before an ≈ but after a separator. Inside brackets allowBreak does nothing, so a
        // separator there does not cut the formula.
        for (std::size_t i = 0; i < f.size(); ++i) {
            const Atom &atom = f[i];
            // A long approximation goes on below the exact value it follows.
            if (i > 0 && isSign(atom, u"≈"))
                b.allowBreak();
            atomInto(b, atom, true);
            if (isSign(atom, u";") || isSign(atom, u","))
                b.allowBreak();
        }
        return b.segments();
    }

private:
    static bool isSign(const Atom &atom, std::u16string_view glyph)
    {
        const Node *sign = loneSign(atom);
        return sign && sign->text == glyph;
    }

    static QString glyphOf(const Node &n) { return QString::fromUtf16(n.text.data(), qsizetype(n.text.size())); }

    // A builder of its own, so that the contents of a fraction or a root are spaced and bracketed
    // apart from what surrounds them.
    Box nodeBox(const Node &n, int level) const
    {
        MathBuilder b(m_fonts, level);
        nodeInto(b, n, false);
        return b.finish();
    }

    // A fixed node, as a page sets it.
    void nodeInto(MathBuilder &b, const Node &n, bool fenced) const
    {
        // `fenced` only changes how list separators are written. It passes through rows, norms and
        // the base of a script, and starts again as false in scripts, vector names, fractions and
        // roots.
        const int level = b.level();
        switch (n.kind) {
        case NodeKind::Identifier: {
            // Latin and small Greek letters lean; capitals of Greek stand.
            const QChar c = n.text.empty() ? QChar() : QChar(n.text.front());
            // The first character decides for the whole text: x and λ lean, Δ stands. An empty
            // text gives a null character, which is no letter, and so Roman.
            const bool leans = (c.unicode() < 0x80 && c.isLetter()) || (c.isLetter() && c.isLower());
            b.glyph(glyphOf(n), Kind::Ord, leans ? Style::Italic : Style::Roman);
            return;
        }
        case NodeKind::Digits:
        case NodeKind::RealNumbers:
            b.glyph(glyphOf(n), Kind::Ord);
            return;
        case NodeKind::Function:
            b.glyph(glyphOf(n), Kind::Op);
            return;
        case NodeKind::Space:
            b.space(3);
            return;
        case NodeKind::Gap:
            return;
        case NodeKind::Sign:
            signInto(b, n, fenced);
            return;
        case NodeKind::Vector: {
            // The name is finished into one box first, so that a single arrow spans it.
            MathBuilder name(m_fonts, level);
            for (const Node &c : n.children)
                nodeInto(name, c, false);
            const bool letter = n.children.size() == 1 && n.children[0].kind == NodeKind::Identifier;
            b.box(arrowOver(m_fonts, name.finish(), level, !letter), Kind::Ord);
            return;
        }
        case NodeKind::Power:
        case NodeKind::Index: {
            // The base goes into the same builder, because script() hangs on the last atom there.
            // For a bracketed base that is the closing bracket, already grown to its height, so
            // the exponent sits at its top.
            nodeInto(b, n.children[0], fenced);
            MathBuilder script(m_fonts, level + 1);
            // Clear of a vector's arrow.
            if (n.kind == NodeKind::Power && n.children[0].kind == NodeKind::Vector)
                script.space(3);
            nodeInto(script, n.children[1], false);
            b.script(script.finish(), n.kind == NodeKind::Power);
            return;
        }
        case NodeKind::Norm:
            // Plain glyphs of a fixed height: they do not grow with what they hold, unlike the
            // brackets below.
            b.glyph(QStringLiteral("‖"), Kind::Ord);
            nodeInto(b, n.children[0], fenced);
            b.glyph(QStringLiteral("‖"), Kind::Ord);
            return;
        case NodeKind::Fenced:
            b.openBracket(u'(');
            // Passing true here is what makes a ";" inside come out as a semicolon rather than a
            // comma and a quad.
            for (const Node &c : n.children)
                nodeInto(b, c, true);
            b.closeBracket(u')');
            return;
        case NodeKind::Fraction:
            // As Inner, a fraction gets 3 mu from an ordinary neighbour at text size, and nothing
            // extra in a script.
            b.box(fraction(m_fonts, nodeBox(n.children[0], level), nodeBox(n.children[1], level), level), Kind::Inner);
            return;
        case NodeKind::Root:
            b.box(radical(m_fonts, nodeBox(n.children[0], level), level), Kind::Ord);
            return;
        case NodeKind::Row:
            // The children go straight into the caller's builder, so they are spaced as if written
            // there one by one.
            for (const Node &c : n.children)
                nodeInto(b, c, fenced);
            return;
        }
    }

    // A list separator as a comma and a quad, as on paper; within brackets,
    // a semicolon between thin spaces.
    void signInto(MathBuilder &b, const Node &n, bool fenced) const
    {
        const std::u16string_view g = n.text;
        if (g == u"(") {
            // Bracket signs use the builder's own stack, so an opening sign can be sized with a
            // closing one that comes in a later atom.
            b.openBracket(u'(');
        } else if (g == u")") {
            b.closeBracket(u')');
        } else if (g == u";" || g == u",") {
            // Outside brackets both separators look alike. The quad adds to the glue after
            // punctuation: before a letter at text size the gap is 18 + 3 = 21 mu.
            if (!fenced) {
                b.glyph(QStringLiteral(","), Kind::Punct);
                b.space(18);
            } else if (g == u";") {
                // Before a letter at text size the gap after the semicolon is 3 mu of space plus 3
                // mu of glue, against 3 mu in front of it.
                b.space(3);
                b.glyph(QStringLiteral(";"), Kind::Punct);
                b.space(3);
            } else {
                b.glyph(QStringLiteral(","), Kind::Punct);
            }
        } else if (g == u":") {
            // The thick glue of a relation comes on top: between two letters at text size, 5 + 5 =
            // 10 mu on either side.
            b.space(5);
            b.glyph(QStringLiteral(":"), Kind::Rel);
            b.space(5);
        } else if (g == u"/") {
            b.space(3);
            // Ordinary, so that only the two thin spaces set it apart from letters or numbers.
            b.glyph(QStringLiteral("/"), Kind::Ord);
            b.space(3);
        } else if (g == u"°") {
            // Joined to the number's own box, so that neither glue nor a break can come between
            // them.
            b.suffix(text(m_fonts, QStringLiteral("°"), Style::Roman, b.level()));
        } else {
            // A sign of none of these classes is set as an ordinary atom. An operator starts as
            // binary, and the builder turns it into a plain sign where an operand is lacking.
            const Kind kind = n.signClass == SignClass::Relation ? Kind::Rel
                : n.signClass == SignClass::Operator             ? Kind::Bin
                : n.signClass == SignClass::Punctuation          ? Kind::Punct
                                                                 : Kind::Ord;
            b.glyph(glyphOf(n), kind);
        }
    }

    void operandInto(MathBuilder &b, const Number &x) const
    {
        // Brackets keep a negative factor or base readable: −3 squared is written (−3)², not −3².
        if (x.sign() < 0) {
            b.openBracket(u'(');
            b.box(number(x));
            b.closeBracket(u')');
        } else {
            b.box(number(x));
        }
    }

    void atomInto(MathBuilder &b, const Atom &atom, bool breaks) const
    {
        // Atoms are set at level 0, the text size. `breaks` matters to sums alone.
        if (const auto *node = std::get_if<const Node *>(&atom)) {
            nodeInto(b, **node, false);
        } else if (const auto *x = std::get_if<RootOf>(&atom)) {
            b.box(radical(m_fonts, number(x->value), 0), Kind::Ord);
        } else if (const auto *x = std::get_if<SquareOf>(&atom)) {
            operandInto(b, x->value);
            // The exponent hangs on the last atom added: the number itself, or the closing bracket
            // of a negative one.
            b.script(text(m_fonts, QStringLiteral("2"), Style::Roman, 1), true);
        } else if (const auto *x = std::get_if<Number>(&atom)) {
            b.box(number(*x), Kind::Ord);
        } else if (const auto *x = std::get_if<Operand>(&atom)) {
            operandInto(b, x->value);
        } else if (const auto *sum = std::get_if<Sum>(&atom)) {
            sumInto(b, *sum, breaks);
        } else if (const auto *tuple = std::get_if<Tuple>(&atom)) {
            // Same spacing as a semicolon within a fixed node's brackets, so that points look
            // alike however they are given.
            b.openBracket(u'(');
            for (std::size_t i = 0; i < tuple->values.size(); ++i) {
                if (i > 0) {
                    b.space(3);
                    b.glyph(QStringLiteral(";"), Kind::Punct);
                    b.space(3);
                }
                b.box(number(tuple->values[i]));
            }
            b.closeBracket(u')');
        } else if (const auto *system = std::get_if<System>(&atom)) {
            b.box(systemBox(*system), Kind::Inner);
        }
    }

    // Terms with their signs: zero terms left out, a coefficient ±1 before a
    // letter written as its sign; a break allowed before the third term and
    // later ones, leaving two after it unless the sum is as long as an
    // equation of the cone.
    void sumInto(MathBuilder &b, const Sum &sum, bool breaks) const
    {
        // Zero terms are dropped before counting, so that the signs and the break rule below see
        // only the terms written.
        std::vector<const Term *> terms;
        for (const Term &term : sum.terms) {
            if (!term.coefficient.isZero())
                terms.push_back(&term);
        }
        // Without this, a sum of zeros would leave an equation with nothing after its =.
        if (terms.empty()) {
            b.glyph(QStringLiteral("0"), Kind::Ord);
            return;
        }
        for (std::size_t j = 0; j < terms.size(); ++j) {
            const Term &term = *terms[j];
            // With four terms a break may come before the third, as two remain, but not before the
            // fourth. With six, it may come before each from the third on. It is allowed before
            // the sign is added, so the sign opens the new row.
            if (breaks && j >= 2 && (terms.size() - j >= 2 || terms.size() >= 6))
                b.allowBreak();
            const bool negative = term.coefficient.sign() < 0;
            // A leading + is left out. A leading minus has nothing before it, so the builder sets
            // it tight against its term, as in −x + 2.
            if (j > 0 || negative)
                b.glyph(negative ? minus : QStringLiteral("+"), Kind::Bin);
            const Number magnitude = term.coefficient.magnitude();
            const bool letter = term.monomial != nullptr;
            // Coefficients 1, −3 and 0 on x, y and z with a constant 1 give x − 3y + 1: the unit
            // vanishes before a letter but is written when it stands alone.
            if (!letter || !magnitude.isUnitMagnitude()) {
                // r + s√k before a letter is one factor: in brackets.
                const bool bracketed = letter && twoTermsOverOne(magnitude);
                if (bracketed)
                    b.openBracket(u'(');
                b.box(number(magnitude));
                if (bracketed)
                    b.closeBracket(u')');
                // A whole coefficient touches its letter, as in 3x. Another kind gets a thin
                // space, unless a bracket already parts them.
                if (letter && !magnitude.isWhole() && !bracketed)
                    b.space(3);
            }
            if (letter)
                nodeInto(b, *term.monomial, false);
        }
    }

    static bool twoTermsOverOne(const Number &x)
    {
        if (x.kind() != Number::Kind::Surd)
            return false;
        // True for 1 + √2, where the letter would seem to multiply only the root. False for 1/2 +
        // √2/2, whose fraction bar already groups the terms, and for √2 alone, where r is 0.
        const QuadraticSurd v = x.exactValue();
        return v.r != 0 && v.r.get_den() == 1 && v.s.get_den() == 1;
    }

    // A number as a page writes it: a fraction on two levels, a root under
    // its bar, a decimal as the window writes it.
    Box number(const Number &x) const
    {
        switch (x.kind()) {
        case Number::Kind::Fraction:
            return rational(x.exactValue().r);
        case Number::Kind::Surd:
            return surd(x.exactValue());
        case Number::Kind::Decimal:
        case Number::Kind::Approximate:
            break;
        }
        QString text;
        // The writer decides the digits and the separator for the locale. A slash in its text is
        // the mark of an exact value it could not write as a decimal.
        m_numbers.appendNumber(text, x);
        // A rational whose decimals do not end is written as a fraction.
        if (text.contains(u'/') && !x.isApproximate())
            return rational(x.exactValue().r);
        // Qualified because the local string `text` hides the function of that name.
        return Typeset::text(m_fonts, text, Style::Roman, 0);
    }

    Box rational(const mpq_class &q) const
    {
        const bool negative = q < 0;
        // A whole number is a single piece of text, its minus included, so no glue can part the
        // two.
        if (q.get_den() == 1)
            return Typeset::text(m_fonts, (negative ? minus : QString()) + digits(q.get_num()), Style::Roman, 0);
        MathBuilder b(m_fonts);
        // The sign stands before the bar, not in the numerator: −3/4 is a minus followed by 3 over
        // 4.
        if (negative)
            b.glyph(minus, Kind::Bin);
        b.box(fraction(m_fonts, Typeset::text(m_fonts, digits(q.get_num()), Style::Roman, 0),
                       Typeset::text(m_fonts, digits(q.get_den()), Style::Roman, 0), 0),
              Kind::Inner);
        return b.finish();
    }

    // r + s√k over their common denominator, as the exact values write it:
    // a lone root keeps its sign before the fraction.
    Box surd(const QuadraticSurd &x) const
    {
        mpz_class denominator;
        // For r = 1/2 and s = 1/3 the common denominator is 6, so the numerator is 3 + 2√k. The
        // divisions below are exact, as it is a multiple of both denominators.
        mpz_lcm(denominator.get_mpz_t(), x.r.get_den().get_mpz_t(), x.s.get_den().get_mpz_t());
        const mpz_class rational = x.r.get_num() * (denominator / x.r.get_den());
        const mpz_class root = x.s.get_num() * (denominator / x.s.get_den());
        // Writes the coefficient's magnitude only, and leaves out a 1 before the root. The caller
        // must have written the sign.
        const auto rootTerm = [&](MathBuilder &b, const mpz_class &coefficient) {
            if (abs(coefficient) != 1)
                b.box(Typeset::text(m_fonts, digits(coefficient), Style::Roman, 0));
            b.box(radical(m_fonts, Typeset::text(m_fonts, QString::fromStdString(x.k.get_str()), Style::Roman, 0), 0));
        };
        // With both parts present, the sign of the root joins them. A lone root's minus is written
        // here only without a denominator; otherwise it goes before the bar, further down.
        const auto numerator = [&](MathBuilder &b) {
            if (rational != 0) {
                if (rational < 0)
                    b.glyph(minus, Kind::Bin);
                b.box(Typeset::text(m_fonts, digits(rational), Style::Roman, 0));
                b.glyph(root < 0 ? minus : QStringLiteral("+"), Kind::Bin);
            } else if (root < 0 && denominator == 1) {
                b.glyph(minus, Kind::Bin);
            }
            rootTerm(b, root);
        };
        MathBuilder b(m_fonts);
        if (denominator == 1) {
            numerator(b);
            return b.finish();
        }
        MathBuilder top(m_fonts);
        // So −√2/2 has its minus in front of the fraction, while 1/2 − √2/2 keeps it inside, as 1
        // − √2 over 2.
        if (rational == 0) {
            if (root < 0)
                b.glyph(minus, Kind::Bin);
            rootTerm(top, root);
        } else {
            numerator(top);
        }
        b.box(fraction(m_fonts, top.finish(),
                       Typeset::text(m_fonts, QString::fromStdString(denominator.get_str()), Style::Roman, 0), 0),
              Kind::Inner);
        return b.finish();
    }

    // ⎧ x = …
    // ⎨ y = …
    // ⎩ t ∈ ℝ
    Box systemBox(const System &system) const
    {
        // The rows are set and measured first, because the alignment, the line spacing and the
        // size of the brace all depend on the finished boxes.
        struct Set
        {
            Box box;
            double indent;
        };
        std::vector<Set> rows;
        double nameWidth = 0;
        std::vector<double> names;
        for (const SystemRow &row : system.rows) {
            // Set apart from the rest of the row so that its width can be measured.
            MathBuilder name(m_fonts);
            nodeInto(name, *row.name, false);
            Box nameBox = name.finish();
            names.push_back(nameBox.width);
            nameWidth = std::max(nameWidth, nameBox.width);
            MathBuilder b(m_fonts);
            b.box(std::move(nameBox));
            b.glyph(QStringLiteral("="), Kind::Rel);
            // No breaks, as the system ends up as a single box.
            sumInto(b, row.value, false);
            rows.push_back({b.finish(), 0});
        }
        // Names end at the same place, so the = signs line up: widths 8 and 10 give indents 2 and
        // 0. This must come before the parameter's row is added, since that row has no entry in
        // `names`.
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i].indent = nameWidth - names[i];
        if (system.parameter) {
            MathBuilder b(m_fonts);
            nodeInto(b, *system.parameter, false);
            rows.push_back({b.finish(), 0});
        }
        const double em = m_fonts.em(0);
        const double skip = m_fonts.metrics(Style::Roman, 0).lineSpacing() + 0.15 * em;
        // Baselines one skip apart, or further for a row with a fraction.
        std::vector<double> baselines;
        double y = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The second distance keeps at least 0.2 em between the bottom of one row and the top
            // of the next.
            if (i > 0)
                y += std::max(skip, rows[i - 1].box.descent + rows[i].box.ascent + 0.2 * em);
            baselines.push_back(y);
        }
        // Offsets grow downwards from the first baseline at 0, so the top is negative. An empty
        // system has no front or back row to ask.
        const double top = rows.empty() ? 0 : -rows.front().box.ascent;
        const double bottom = rows.empty() ? 0 : baselines.back() + rows.back().box.descent;
        // The block centred on the axis.
        const double shift = -m_fonts.axis(0) - (top + bottom) / 2;
        const double pad = 0.1 * em;
        // The brace takes heights above and below the baseline, hence the change of sign for the
        // top.
        Box brace = leftBrace(m_fonts, -(top + shift) + pad, bottom + shift + pad, 0);
        Box box;
        // Worked out before the brace is moved into the box.
        const double left = brace.width + 0.25 * em;
        box.ascent = brace.ascent;
        box.descent = brace.descent;
        box.width = left;
        box.place(std::move(brace), QPointF(0, 0));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            box.width = std::max(box.width, left + rows[i].indent + rows[i].box.width);
            box.place(std::move(rows[i].box), QPointF(left + rows[i].indent, baselines[i] + shift));
        }
        return box;
    }

    // The fonts must outlive the setter, which keeps only a reference.
    const Fonts &m_fonts;
    NumberWriter m_numbers;
};

// A piece of a row: a word, or a formula or a part of one.
struct Unit
{
    Box box;
    double glue = 0; // before it, on the same row
    // False ties the unit to the one before: a full stop right after a formula cannot start a row
    // alone.
    bool breakBefore = false;
    bool goesOn = false; // the rest of a formula broken before it
};

// Rows filled greedily, a word or a formula at a time.
class RowFiller
{
public:
    RowFiller(const Fonts &fonts, std::vector<SolutionLayout::Row> &rows, double width)
        : m_fonts(fonts)
        , m_rows(rows)
        , m_width(width)
    { }

    // `units` from `indent`, the rest of a broken formula from `goOn`;
    // `before` the extra space above the first row.
    void fill(std::vector<Unit> &units, double indent, double goOn, double before, double *widest)
    {
        // At least one row is added, even for no units: an empty line keeps the height of the
        // text.
        startRow(indent, before);
        std::size_t i = 0;
        while (i < units.size()) {
            // The units up to the next break are placed together.
            std::size_t end = i + 1;
            // Measured without the first unit's glue, which counts only if the group stays on the
            // present row.
            double width = units[i].box.width;
            while (end < units.size() && !units[end].breakBefore) {
                width += units[end].glue + units[end].box.width;
                ++end;
            }
            // A group wider than the row is still placed when the row is empty. Moving it on would
            // gain nothing and leave a blank row behind.
            const bool rowEmpty = m_x <= m_left;
            if (!rowEmpty && m_x + units[i].glue + width > m_width) {
                endRow(widest);
                // The left edge depends on the unit that opens the row: the rest of a formula goes
                // further in than a new word. The extra space above applies to the first row only.
                startRow(units[i].goesOn ? goOn : indent, 0);
            }
            for (std::size_t k = i; k < end; ++k) {
                // Glue is dropped at the start of a row but kept between the units of a group.
                if (m_x > m_left || k > i)
                    m_x += units[k].glue;
                m_ascent = std::max(m_ascent, units[k].box.ascent);
                m_descent = std::max(m_descent, units[k].box.descent);
                m_row.width = m_x + units[k].box.width - m_left;
                m_row.place(std::move(units[k].box), QPointF(m_x - m_left, 0));
                m_x += units[k].box.width;
            }
            i = end;
        }
        endRow(widest);
    }

    double y() const { return m_y; }
    void skip(double space) { m_y += space; }

private:
    void startRow(double left, double before)
    {
        m_left = left;
        m_x = left;
        m_before = before;
        m_row = Box();
        const QFontMetricsF &m = m_fonts.metrics(Style::Roman, 0);
        // Starting from the font's own heights gives rows of plain text the same height, whatever
        // letters they hold.
        m_ascent = m.ascent();
        m_descent = m.descent();
    }

    void endRow(double *widest)
    {
        // A row with a fraction or a system stands a little apart from
        // its neighbours, as TeX's \lineskip keeps it.
        const QFontMetricsF &m = m_fonts.metrics(Style::Roman, 0);
        const double lineSkip = 0.15 * m_fonts.em(0);
        SolutionLayout::Row row;
        row.top = m_y;
        row.left = m_left;
        // On a whole pixel, so that the bars of fractions and roots are sharp.
        row.baseline = std::ceil(m_y + m_before + m_ascent + (m_ascent > m.ascent() ? lineSkip : 0));
        row.bottom = row.baseline + m_descent + (m_descent > m.descent() ? lineSkip : 0) + m.leading();
        row.box = std::move(m_row);
        *widest = std::max(*widest, m_left + row.box.width);
        // The next row starts where this one ends, so rows do not overlap and their tops and
        // bottoms stay in order. It is read before the row is moved into the list.
        m_y = row.bottom;
        m_rows.push_back(std::move(row));
    }

    const Fonts &m_fonts;
    std::vector<SolutionLayout::Row> &m_rows;
    // The right limit, measured from the layout's left edge and not from the row's indent.
    double m_width;
    double m_y = 0, m_x = 0, m_left = 0, m_before = 0, m_ascent = 0, m_descent = 0;
    Box m_row;
};

// The words of a sentence, each a unit that may go on the next row after
// the spaces before it.
void appendWords(std::vector<Unit> &units, const QString &words, const Fonts &fonts, double spaceWidth,
                 bool *spaceBefore)
{
    qsizetype i = 0;
    while (i < words.size()) {
        // Several spaces count as one. The flag outlives the call, so a space at the end of the
        // words goes before the formula that follows. Only the ordinary space separates: a
        // no-break space stays within its word.
        if (words[i] == u' ') {
            *spaceBefore = true;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < words.size() && words[end] != u' ')
            ++end;
        // A word with no space before it gets no glue and allows no break, which holds punctuation
        // to the formula it follows.
        units.push_back(
            {text(fonts, words.mid(i, end - i), Style::Roman, 0), *spaceBefore ? spaceWidth : 0, *spaceBefore});
        *spaceBefore = false;
        i = end;
    }
}

} // namespace

SolutionLayout::SolutionLayout(const std::vector<Solution::Paragraph> &paragraphs, const QLocale &locale,
                               const Fonts &fonts, double width)
    : m_fonts(fonts)
{
    // One setter and one filler serve the whole layout, so the height runs on from paragraph to
    // paragraph. m_width gathers the furthest right edge reached, which passes `width` when
    // something too wide cannot be broken.
    const FormulaSetter setter(fonts, locale);
    const double em = fonts.em(0);
    const double spaceWidth = fonts.metrics(Style::Roman, 0).horizontalAdvance(u' ');
    // In ems from the left edge: titles at 0, text at 1.5, displayed lines at 3.5. The rest of a
    // broken formula goes 2 further in than its line, to 3.5 or 5.5.
    const double indent = 1.5 * em, display = indent + 2 * em, goOn = 2 * em;
    RowFiller rows(fonts, m_rows, width);
    for (const Paragraph &p : paragraphs) {
        if (!m_rows.empty())
            rows.skip(0.6 * em);
        std::vector<Unit> title;
        // The title is a single unit and so stays on one row, whatever its length; the row marked
        // below is therefore the title's.
        title.push_back({text(fonts, QStringLiteral("%1. %2.").arg(p.number).arg(p.title), Style::Bold, 0), 0, false});
        rows.fill(title, 0, indent, 0, &m_width);
        m_rows.back().title = true;
        bool previousDisplay = false;
        for (const Line &line : p.lines) {
            const double left = line.display ? display : indent;
            std::vector<Unit> units;
            // Carried from piece to piece within a line, and started again for the next one.
            bool spaceBefore = false;
            for (const Piece &piece : line.pieces) {
                if (const auto *words = std::get_if<Words>(&piece)) {
                    appendWords(units, words->text, fonts, spaceWidth, &spaceBefore);
                    continue;
                }
                std::vector<Segment> segments = setter.formula(std::get<Formula>(piece));
                // If 400 are available after the indent, a formula 300 wide is kept in one group
                // and moves to a new row when the present one lacks space. At 500 its segments may
                // go on separate rows.
                double whole = 0;
                for (const Segment &s : segments)
                    whole += s.glue + s.box.width;
                // Whole where it fits a row of its own; broken otherwise.
                const bool breaks = whole - (segments.empty() ? 0 : segments.front().glue) > width - left;
                for (std::size_t k = 0; k < segments.size(); ++k) {
                    const bool first = k == 0;
                    // The first segment takes the space of the sentence before it, the others
                    // their own glue from the formula. `goesOn` is set from the second on, for the
                    // deeper indent of a continued row.
                    units.push_back({std::move(segments[k].box),
                                     first ? (spaceBefore ? spaceWidth : 0) : segments[k].glue,
                                     first ? spaceBefore : breaks, !first});
                }
                // The formula has used up the space; without this, a comma right after it would be
                // set apart.
                spaceBefore = false;
            }
            // A quarter of an em above a displayed line and above the line after one, and just
            // once between two displayed lines.
            const double before = line.display || previousDisplay ? 0.25 * em : 0;
            rows.fill(units, left, left + goOn, before, &m_width);
            previousDisplay = line.display;
        }
        // A paragraph that ends on a displayed line has no next line to add the space below it.
        if (previousDisplay)
            rows.skip(0.25 * em);
    }
}

// `top` and `bottom` are heights in the layout, without `origin`, which only moves the painting.
void SolutionLayout::draw(QPainter &painter, QPointF origin, double top, double bottom) const
{
    // With rows 0–20, 20–40 and 40–60 and a band from 20 to 40, the search skips the first, whose
    // bottom only touches the band, and the loop stops at the third. The cost depends on the rows
    // in view, not on the length of the solution.
    const auto first
        = std::lower_bound(m_rows.begin(), m_rows.end(), top, [](const Row &row, double y) { return row.bottom <= y; });
    for (auto row = first; row != m_rows.end() && row->top < bottom; ++row)
        row->box.draw(painter, origin + QPointF(row->left, row->baseline), m_fonts);
}

} // namespace Typeset
