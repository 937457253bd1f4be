// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "screens/view/typeset_box.h"

#include <QString>

#include <memory>
#include <vector>

namespace Typeset {

// TeX's classes of atoms, which decide the spaces between them: no space
// between two letters, a medium one around a + between two terms, a thick
// one around =.
enum class Kind : std::uint8_t { Ord, Op, Bin, Rel, Open, Close, Punct, Inner };

// A piece of a formula between two places where its row may break, and the
// space before it when it follows the previous piece on the same row.
struct Segment
{
    Box box;
    double glue = 0;
};

// Sets a row of a formula from boxes given in order (signs, numbers, the
// parts a fraction or a root makes), with TeX's spaces between them by
// their classes; brackets grow to the height of what they hold, and a
// script goes on the atom before it. The window's setter walks the
// formula's tree into it.
class MathBuilder final
{
public:
    MathBuilder(const Fonts &fonts, int level = 0);
    ~MathBuilder();
    MathBuilder(const MathBuilder &) = delete;
    MathBuilder &operator=(const MathBuilder &) = delete;

    int level() const;
    void box(Box box, Kind kind = Kind::Ord);
    void glyph(const QString &glyph, Kind kind, Style style = Style::Roman);
    void openBracket(QChar c);
    void closeBracket(QChar c);
    // In eighteenths of an em.
    void space(double mu);
    // A superscript or a subscript of the atom before, set one level smaller.
    void script(Box script, bool superscript);
    // Glued to the atom before: the degree sign after its number.
    void suffix(Box box);
    // The row may break after what came last, where that is at the formula's
    // outer level and outside brackets.
    void allowBreak();

    // The formula in one box, or cut where it may break. Either ends the
    // formula; groups left open are closed.
    Box finish();
    std::vector<Segment> segments();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace Typeset
