// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/view/math_builder.h"

#include <algorithm>
#include <optional>

namespace Typeset {

namespace {

// Between two atoms, TeX's table: 1 thin, 2 medium, 3 thick; negative: in
// text size only, not in exponents.
constexpr int spacing[8][8] = {
    // Ord Op  Bin Rel Open Close Punct Inner
    {0, 1, -2, -3, 0, 0, 0, -1}, // Ord
    {1, 1, 0, -3, 0, 0, 0, -1}, // Op
    {-2, -2, 0, 0, -2, 0, 0, -2}, // Bin
    {-3, -3, 0, 0, -3, 0, 0, -3}, // Rel
    {0, 0, 0, 0, 0, 0, 0, 0}, // Open
    {0, 1, -2, -3, 0, 0, 0, -1}, // Close
    {-1, -1, 0, -1, -1, -1, -1, -1}, // Punct
    {-1, 1, -2, -3, -1, 0, -1, -1}, // Inner
};

} // namespace

// The row being built: atoms and explicit spaces in reading order, scripts already merged into
// their atom's box. Spaces between atoms are left to close(), because whether a sign is binary
// depends on the atom after it too.
struct MathBuilder::State
{
    struct Item
    {
        Box box; // with its scripts
        // The bare atom is kept apart so that a second script can be set again beside the first.
        std::optional<Box> nucleus, superscript, subscript; // once it has scripts
        Kind kind = Kind::Ord;
        bool skip = false; // an explicit space, between atoms
        QChar bracket; // an opening or closing bracket that may grow
        // Read by segments() only; finish() joins the row regardless.
        bool breakAfter = false;
    };

    // Held by reference, so the fonts must outlive the builder.
    const Fonts &fonts;
    int level = 0;
    std::vector<Item> items;
    // Indices rather than pointers, since the vector moves its items as it grows; the innermost
    // bracket is last.
    std::vector<std::size_t> openBrackets;

    State(const Fonts &f, int l)
        : fonts(f)
        , level(l)
    { }

    void push(Box box, Kind kind)
    {
        Item item;
        item.box = std::move(box);
        item.kind = kind;
        items.push_back(std::move(item));
    }

    // An opening bracket waits for its partner; a closing one makes both as
    // tall as what stands between them.
    void bracket(QChar c, bool opening)
    {
        Item item;
        item.bracket = c;
        if (opening) {
            item.kind = Kind::Open;
            // Smallest size for now; it stays so if no closing bracket comes.
            item.box = delimiter(fonts, c, 0, 0, level);
            openBrackets.push_back(items.size());
            items.push_back(std::move(item));
            return;
        }
        item.kind = Kind::Close;
        double ascent = 0, descent = 0;
        if (!openBrackets.empty()) {
            const std::size_t from = openBrackets.back();
            openBrackets.pop_back();
            // Inner pairs are already closed and sized, so in ((a/b) + 1) the outer pair grows at
            // least as tall as the inner one. A closing bracket without a partner skips this and
            // keeps zero heights.
            for (std::size_t i = from + 1; i < items.size(); ++i) {
                ascent = std::max(ascent, items[i].box.ascent);
                descent = std::max(descent, items[i].box.descent);
            }
            Item &open = items[from];
            open.box = delimiter(fonts, open.bracket, ascent, descent, level);
        }
        item.box = delimiter(fonts, c, ascent, descent, level);
        items.push_back(std::move(item));
    }

    void attach(Box script, bool superscript)
    {
        // With no atom to hang on, the script gets an empty one.
        if (items.empty() || items.back().skip)
            push(Box(), Kind::Ord);
        Item &item = items.back();
        // Only the first script moves the box away. For x with index 1 and then exponent 2, the
        // second call finds the nucleus x and sets both scripts on it, rather than putting the 2
        // on the finished x₁.
        if (!item.nucleus)
            item.nucleus = std::move(item.box);
        (superscript ? item.superscript : item.subscript) = std::move(script);
        item.box = scripts(fonts, *item.nucleus, item.superscript ? &*item.superscript : nullptr,
                           item.subscript ? &*item.subscript : nullptr, level);
    }

    // The items of a finished context with the spaces between them, each
    // item's space before it.
    std::vector<std::pair<Item, double>> close()
    {
        // Explicit spaces are passed over, so that a sign's neighbours are found across them.
        std::vector<std::size_t> atoms;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i].skip)
                atoms.push_back(i);
        }
        // A + or − with nothing to add to is a sign: "−1", "= −b".
        for (std::size_t j = 0; j < atoms.size(); ++j) {
            // In "= −b" the atom before the sign is a Rel, so the sign becomes Ord: 5 mu after the
            // =, nothing between − and b. At the start of a row there is no atom before, with the
            // same result.
            Item &item = items[atoms[j]];
            if (item.kind != Kind::Bin)
                continue;
            const Kind before = j == 0 ? Kind::Open : items[atoms[j - 1]].kind;
            if (j == 0 || before == Kind::Bin || before == Kind::Op || before == Kind::Rel || before == Kind::Open
                || before == Kind::Punct)
                item.kind = Kind::Ord;
        }
        // The same from the other side: a sign left binary with no operand after it becomes Ord
        // too.
        for (std::size_t j = 0; j < atoms.size(); ++j) {
            Item &item = items[atoms[j]];
            if (item.kind != Kind::Bin)
                continue;
            const Kind after = j + 1 == atoms.size() ? Kind::Close : items[atoms[j + 1]].kind;
            if (j + 1 == atoms.size() || after == Kind::Rel || after == Kind::Close || after == Kind::Punct)
                item.kind = Kind::Ord;
        }
        std::vector<std::pair<Item, double>> out;
        out.reserve(items.size());
        const double mu = fonts.em(level) / 18;
        std::optional<Kind> previous;
        for (Item &item : items) {
            // An explicit space takes no glue and leaves `previous` alone, so the glue between the
            // atoms around it is added to it.
            double glue = 0;
            if (!item.skip) {
                if (previous) {
                    const int code = spacing[int(*previous)][int(item.kind)];
                    // For a + b both gaps have code −2: 4 mu each at level 0, and none in a
                    // script.
                    if (code > 0 || (code < 0 && level == 0))
                        glue = std::abs(code) == 1 ? 3 * mu : std::abs(code) == 2 ? 4 * mu : 5 * mu;
                }
                previous = item.kind;
            }
            out.emplace_back(std::move(item), glue);
        }
        return out;
    }

    static Box joined(std::vector<std::pair<Item, double>> items)
    {
        Box out;
        for (auto &[item, glue] : items) {
            const double x = out.width + glue;
            out.width = x + item.box.width;
            out.ascent = std::max(out.ascent, item.box.ascent);
            out.descent = std::max(out.descent, item.box.descent);
            // Last, because the box is moved away and its sizes are read above.
            out.place(std::move(item.box), QPointF(x, 0));
        }
        return out;
    }

    std::vector<std::pair<Item, double>> finishAll()
    {
        auto out = close();
        // The items have been moved from, and the bracket indices would point at nothing.
        items.clear();
        openBrackets.clear();
        return out;
    }
};

MathBuilder::MathBuilder(const Fonts &fonts, int level)
    : m_state(std::make_unique<State>(fonts, level))
{ }

MathBuilder::~MathBuilder() = default;

int MathBuilder::level() const
{
    return m_state->level;
}

void MathBuilder::box(Box box, Kind kind)
{
    m_state->push(std::move(box), kind);
}

void MathBuilder::glyph(const QString &glyph, Kind kind, Style style)
{
    m_state->push(text(m_state->fonts, glyph, style, m_state->level), kind);
}

void MathBuilder::openBracket(QChar c)
{
    m_state->bracket(c, true);
}

void MathBuilder::closeBracket(QChar c)
{
    m_state->bracket(c, false);
}

void MathBuilder::space(double mu)
{
    State::Item item;
    item.skip = true;
    // An em has 18 mu, so space(3) is a sixth of an em.
    item.box = Typeset::space(mu / 18 * m_state->fonts.em(m_state->level));
    m_state->items.push_back(std::move(item));
}

void MathBuilder::script(Box script, bool superscript)
{
    m_state->attach(std::move(script), superscript);
}

void MathBuilder::suffix(Box box)
{
    State &s = *m_state;
    if (s.items.empty() || s.items.back().skip) {
        s.push(std::move(box), Kind::Ord);
        return;
    }
    State::Item &item = s.items.back();
    // The atom keeps its class, so the spaces around it do not change.
    item.box = row({std::move(item.box), std::move(box)});
}

void MathBuilder::allowBreak()
{
    State &s = *m_state;
    // The flag goes on the last item, which may be an explicit space: a quad after a comma then
    // ends its segment instead of opening the next one.
    if (s.openBrackets.empty() && !s.items.empty())
        s.items.back().breakAfter = true;
}

Box MathBuilder::finish()
{
    return State::joined(m_state->finishAll());
}

std::vector<Segment> MathBuilder::segments()
{
    std::vector<Segment> out;
    Segment current;
    bool startOfSegment = true;
    for (auto &[item, glue] : m_state->finishAll()) {
        // The glue before a segment's first item goes into the segment and not its box, so that a
        // caller can drop it at the start of a row.
        if (startOfSegment) {
            current.glue = glue;
            glue = 0;
            startOfSegment = false;
        }
        Box &box = current.box;
        const double x = box.width + glue;
        box.width = x + item.box.width;
        box.ascent = std::max(box.ascent, item.box.ascent);
        box.descent = std::max(box.descent, item.box.descent);
        const bool breakAfter = item.breakAfter;
        box.place(std::move(item.box), QPointF(x, 0));
        if (breakAfter) {
            out.push_back(std::move(current));
            current = Segment{};
            startOfSegment = true;
        }
    }
    // Nothing remains when the row was empty or its last item allowed a break.
    if (!startOfSegment)
        out.push_back(std::move(current));
    return out;
}

} // namespace Typeset
