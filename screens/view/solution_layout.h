// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The worked solution set as on paper, for the window and for the PDF page:
// the third setter of the French writer's lines, beside the plain text and
// the LaTeX. Each step's title in bold on a row of its own, its lines below
// it, indented; a line of words wraps at the spaces and keeps each formula
// whole where it fits a row; a display line stands further in, and a formula
// wider than the row breaks after a separator (« ; » or « , »), before
// « ≈ », or between two terms of a long sum, and goes on indented below.
// What cannot break (a long tuple) is left wider than the row, for the
// window to scroll.

#include "screens/view/typeset_box.h"

#include <QLocale>

#include <vector>

namespace Solution {
struct Paragraph;
}

namespace Typeset {

class SolutionLayout final
{
public:
    // One row of the page: its box, with the row's left edge and baseline.
    struct Row
    {
        double top = 0, bottom = 0; // the space the row takes, leading included
        double left = 0, baseline = 0;
        Box box;
        bool title = false; // a step's title
    };

    // Laid out `width` wide (device units of the fonts' device).
    SolutionLayout(const std::vector<Solution::Paragraph> &paragraphs, const QLocale &locale, const Fonts &fonts,
                   double width);

    const std::vector<Row> &rows() const { return m_rows; }
    double height() const { return m_rows.empty() ? 0 : m_rows.back().bottom; }
    // The widest row's right edge: more than the width asked for when a
    // formula could not break.
    double width() const { return m_width; }

    // The rows that meet the band from `top` to `bottom` of the page, drawn
    // with the page's top left corner at `origin`.
    void draw(QPainter &painter, QPointF origin, double top, double bottom) const;

private:
    const Fonts &m_fonts;
    std::vector<Row> m_rows;
    double m_width = 0;
};

} // namespace Typeset
