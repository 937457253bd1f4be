// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "screens/view/typeset_box.h"

#include <QLatin1String>
#include <QStringView>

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

// Sets a formula from the LaTeX spelling of its signs and from boxes set
// elsewhere (numbers), in the order they come: a group may open in one part
// and close in a later one (\sqrt{ before a number, } after it). It knows
// the small part of LaTeX the worked solution writes: \frac, \sqrt, ^ and _,
// \vec and \overrightarrow, \text and \mathbb, \left and \right, the Greek
// letters, operators, relations and spaces; a command it does not know is
// set as its name, upright. Brackets grow to the height of what they hold.
class MathBuilder final
{
public:
    MathBuilder(const Fonts &fonts, int level = 0);
    ~MathBuilder();
    MathBuilder(const MathBuilder &) = delete;
    MathBuilder &operator=(const MathBuilder &) = delete;

    void latex(QStringView latex);
    void latex(QLatin1String latex);
    void box(Box box, Kind kind = Kind::Ord);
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
