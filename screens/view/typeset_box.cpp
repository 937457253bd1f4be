// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/view/typeset_box.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Typeset {

namespace {

// TeX's sizes: 10, 7 and 5 points.
constexpr double sizeFactors[sizeLevels] = {1.0, 0.7, 0.5};

// Lengths that decide where ink falls are kept on whole device units, so
// that a one-pixel bar stays one sharp pixel on the screen; on a page of 600
// units an inch the rounding is invisible.
double whole(double length)
{
    // std::round takes halves away from zero, so 12.5 becomes 13 and -12.5 becomes -13, and a
    // length rounds alike above and below the baseline.
    return std::round(length);
}

// Letters that stand no taller than an x: an arrow over u sits lower than
// one over S, and an exponent on u lower than on T.
bool isShort(const QString &text)
{
    // std::all_of holds for an empty range, so without this test an empty text would count as
    // short and lose the full line height.
    if (text.isEmpty())
        return false;
    // One character outside the list makes the whole text tall: "xy" is not short, because y is
    // not listed, nor is "2x".
    static const QString shortLetters = QStringLiteral("acemnorsuvwxzαεικνοπσυω");
    return std::all_of(text.begin(), text.end(), [](QChar c) { return shortLetters.contains(c); });
}

// A brace from `top` to `bottom`, `width` wide, its point to the left or
// to the right.
QPainterPath bracePath(double top, double bottom, double width, double em, bool pointsLeft)
{
    const double middle = (top + bottom) / 2;
    // Each half of the brace holds two curves r tall, so r may be at most a quarter of the height;
    // beyond that the stem would run backwards on a low brace.
    const double r = std::min(0.25 * em, (bottom - top) / 4);
    // Distances count from the side of the point, so one set of fractions serves both directions:
    // 0.05 lies near the left edge for a left point and at 0.95 of the width for a right one.
    const auto x = [&](double fromPoint) { return pointsLeft ? fromPoint * width : (1 - fromPoint) * width; };
    const double end = x(0.92), stem = x(0.5), point = x(0.05);
    QPainterPath shape(QPointF(end, top));
    shape.quadTo(stem, top, stem, top + r);
    shape.lineTo(stem, middle - r);
    shape.quadTo(stem, middle, point, middle);
    shape.quadTo(stem, middle, stem, middle + r);
    shape.lineTo(stem, bottom - r);
    shape.quadTo(stem, bottom, end, bottom);
    return shape;
}

} // namespace

Fonts::Fonts(const QFont &base, QPaintDevice *device)
{
    m_fonts.reserve(3 * sizeLevels);
    m_metrics.reserve(3 * sizeLevels);
    // The order of these loops must match index(), which finds a font at style * sizeLevels +
    // level: bold at level 1 is entry 2 * 3 + 1 = 7. A new style has to be added here in the order
    // of the enum.
    for (const Style style : {Style::Roman, Style::Italic, Style::Bold}) {
        for (int level = 0; level < sizeLevels; ++level) {
            QFont font = base;
            font.setItalic(style == Style::Italic);
            font.setBold(style == Style::Bold);
            // A font set in pixels reports a point size of -1, so its pixel size is scaled instead
            // and kept at 1 or more, the least Qt accepts.
            if (base.pointSizeF() > 0)
                font.setPointSizeF(base.pointSizeF() * sizeFactors[level]);
            else
                font.setPixelSize(std::max(1, qRound(base.pixelSize() * sizeFactors[level])));
            m_fonts.push_back(font);
            m_metrics.emplace_back(font, device);
        }
    }
    for (int level = 0; level < sizeLevels; ++level) {
        const QFontMetricsF &m = metrics(Style::Roman, level);
        const QChar emSpace(0x2003);
        // Without an em space in the font the em is estimated from the line's height: an ascent
        // and descent of 17.1 together give 15.
        m_em[level] = m.inFont(emSpace) ? m.horizontalAdvance(emSpace) : (m.ascent() + m.descent()) / 1.14;
        // Taken from the text's em at every level, so a bar inside an exponent is as thick as one
        // in the text. The first pass has already set m_em[0]. An em of 20 gives 1.1, rounded to
        // 1, and the lower bound keeps the bar visible in small fonts.
        m_rule[level] = std::max(1.0, whole(m_em[0] * 0.055));
        m_ascent[level] = m.capHeight() + 0.08 * m_em[level];
        m_descent[level] = m.descent();
    }
}

void Box::place(const Box &other, QPointF at)
{
    for (const Run &run : other.m_runs) {
        Run moved = run;
        moved.at += at;
        // Going through addRun lets the first run placed join the last one already here when they
        // touch.
        addRun(std::move(moved));
    }
    for (const QRectF &rule : other.m_rules)
        m_rules.push_back(rule.translated(at));
    for (const Stroke &stroke : other.m_strokes)
        m_strokes.push_back({stroke.path.translated(at), stroke.width});
}

void Box::place(Box &&other, QPointF at)
{
    // Nothing to shift and nothing to keep: the contents change hands without a copy. A box made
    // by space() counts as empty too, as only drawn contents are tested. The width, ascent and
    // descent stay as the caller set them.
    if (isEmpty() && at.isNull()) {
        m_runs = std::move(other.m_runs);
        m_rules = std::move(other.m_rules);
        m_strokes = std::move(other.m_strokes);
        return;
    }
    m_runs.reserve(m_runs.size() + other.m_runs.size());
    for (Run &run : other.m_runs) {
        run.at += at;
        addRun(std::move(run));
    }
    for (const QRectF &rule : other.m_rules)
        m_rules.push_back(rule.translated(at));
    for (Stroke &stroke : other.m_strokes) {
        stroke.path.translate(at);
        m_strokes.push_back(std::move(stroke));
    }
}

void Box::addRun(Run run)
{
    if (!m_runs.empty()) {
        Run &last = m_runs.back();
        // Only the last run is compared. A run 12 wide at x = 0 is joined by one at x = 12, while
        // a space of 3 between them puts the next at 15 and keeps it apart. The tolerances absorb
        // the rounding of summed widths.
        if (last.style == run.style && last.level == run.level && std::abs(last.at.y() - run.at.y()) < 1e-6
            && std::abs(last.at.x() + last.width - run.at.x()) < 1e-3) {
            last.text += run.text;
            last.width += run.width;
            return;
        }
    }
    m_runs.push_back(std::move(run));
}

void Box::draw(QPainter &painter, QPointF origin, const Fonts &fonts) const
{
    // The pen's colour is the single source of ink for rules, strokes and text, so the caller sets
    // it before drawing.
    const QColor ink = painter.pen().color();
    for (const QRectF &rule : m_rules)
        painter.fillRect(rule.translated(origin), ink);
    if (!m_strokes.empty()) {
        const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
        // Smoothing is switched on for the strokes alone, since the rules already lie on whole
        // units; the caller's setting is put back afterwards.
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const Stroke &stroke : m_strokes) {
            const QPainterPath path = stroke.path.translated(origin);
            if (stroke.width > 0)
                painter.strokePath(path, QPen(ink, stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            else
                painter.fillPath(path, ink);
        }
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
    }
    int current = -1;
    for (const Run &run : m_runs) {
        // One number for style and level, italic at level 2 being 1 * 3 + 2 = 5, so the font is
        // set only when it changes. The initial -1 matches no run, so the first one sets it. The
        // painter keeps the last run's font on return.
        const int key = int(run.style) * sizeLevels + run.level;
        if (key != current) {
            painter.setFont(fonts.font(run.style, run.level));
            current = key;
        }
        painter.drawText(run.at + origin, run.text);
    }
}

QString Box::text() const
{
    QString all;
    // Nothing separates the runs: a fraction of 1 over 2 reads "12", the numerator having been
    // placed first.
    for (const Run &run : m_runs)
        all += run.text;
    return all;
}

Box text(const Fonts &fonts, const QString &text, Style style, int level)
{
    Box box;
    const QFontMetricsF &m = fonts.metrics(style, level);
    box.width = m.horizontalAdvance(text);
    // An italic letter leans out of its advance: room for it before what
    // stands upright after it.
    if (style == Style::Italic && !text.isEmpty())
        box.width += std::max(0.0, -m.rightBearing(text.back()));
    box.ascent = isShort(text) ? m.xHeight() + 0.05 * fonts.em(level) : fonts.ascent(level);
    box.descent = fonts.descent(level);
    // An empty text adds no run but keeps a line's ascent and descent, so it still holds its
    // height in a row.
    if (!text.isEmpty())
        box.addRun({QPointF(0, 0), text, box.width, style, std::uint8_t(level)});
    return box;
}

Box space(double width)
{
    Box box;
    box.width = width;
    return box;
}

Box row(std::vector<Box> boxes)
{
    Box out;
    for (Box &box : boxes) {
        // Each box starts where the widths so far end. The extents start at 0 and only grow, so a
        // row without boxes has none.
        const double x = out.width;
        out.width += box.width;
        out.ascent = std::max(out.ascent, box.ascent);
        out.descent = std::max(out.descent, box.descent);
        out.place(std::move(box), QPointF(x, 0));
    }
    return out;
}

Box fraction(const Fonts &fonts, const Box &numerator, const Box &denominator, int level)
{
    const double em = fonts.em(level);
    const double pad = whole(0.12 * em), gap = std::max(1.0, whole(0.14 * em));
    const double rule = fonts.rule(level), axis = whole(fonts.axis(level));
    Box box;
    box.width = std::max(numerator.width, denominator.width) + 2 * pad;
    // With an em of 20, a rule of 1 and an axis of 5, the gap is 3 and barTop is 5 + 1 = 6, so the
    // bar fills -6 to -5. A numerator 4 deep goes up 6 + 3 + 4 = 13. A denominator 14 high goes
    // down 0.5 - 5 + 3 + 14 = 12.5, rounded to 13.
    const double barTop = axis + whole(rule / 2); // above the baseline, on whole units
    const double up = whole(barTop + gap + numerator.descent);
    const double down = whole(rule / 2 - axis + gap + denominator.ascent);
    box.place(numerator, QPointF((box.width - numerator.width) / 2, -up));
    box.place(denominator, QPointF((box.width - denominator.width) / 2, down));
    box.addRule(QRectF(pad / 2, -barTop, box.width - pad, rule));
    box.ascent = up + numerator.ascent;
    box.descent = down + denominator.descent;
    return box;
}

Box radical(const Fonts &fonts, const Box &radicand, int level)
{
    const double em = fonts.em(level);
    const double rule = fonts.rule(level);
    const double gap = std::max(1.0, whole(0.12 * em));
    // Half the rule is added after rounding, so that the bar's edges, not its middle, fall on
    // whole units: an ascent of 14, a gap of 2 and a rule of 1 give -16.5, and the bar covers -17
    // to -16.
    const double top = -(whole(radicand.ascent + gap) + rule / 2); // the bar's middle
    const double bottom = radicand.descent + 0.05 * em;
    const double h = bottom - top;
    const double sign = 0.62 * em; // where the radicand starts
    Box box;
    box.width = sign + radicand.width + 0.08 * em;
    box.place(radicand, QPointF(sign, 0));
    // The short tick, the thick down stroke to the foot, the long stroke up
    // to the bar, which goes on over the radicand.
    const QPointF tick(0.04 * em, bottom - std::min(0.42 * em, 0.5 * h));
    const QPointF corner(0.16 * em, tick.y() - 0.06 * em);
    const QPointF foot(0.34 * em, bottom);
    const QPointF summit(sign - 0.04 * em, top);
    // Two paths because a stroke has one width; both pass through the foot, where their round caps
    // meet.
    QPainterPath thick(tick);
    thick.lineTo(corner);
    thick.lineTo(foot);
    box.addStroke({thick, 1.7 * rule});
    QPainterPath thin(foot);
    thin.lineTo(summit);
    thin.lineTo(QPointF(box.width, top));
    box.addStroke({thin, rule});
    box.ascent = -top + rule / 2;
    box.descent = std::max(radicand.descent, bottom);
    return box;
}

Box arrowOver(const Fonts &fonts, const Box &base, int level, bool wide)
{
    const double em = fonts.em(level);
    const double rule = fonts.rule(level);
    const double head = 0.1 * em; // half the arrow head's height
    const double y = -(whole(base.ascent + 0.1 * em + head) + rule / 2);
    double from = 0, to = base.width;
    if (!wide) {
        // Over one leaning letter: a short arrow, a little to the right.
        const double length = std::max(0.45 * em, 0.8 * base.width);
        const double middle = base.width / 2 + 0.06 * em;
        from = middle - length / 2;
        to = middle + length / 2;
    }
    Box box = Box();
    box.width = std::max(base.width, to);
    box.place(base, QPointF(0, 0));
    QPainterPath shaft(QPointF(from, y));
    // The round cap adds half the rule, which brings the shaft's end exactly to the arrow's point.
    shaft.lineTo(QPointF(to - rule / 2, y));
    box.addStroke({shaft, rule});
    QPainterPath tip(QPointF(to - 2.2 * head, y - head));
    tip.lineTo(QPointF(to, y));
    tip.lineTo(QPointF(to - 2.2 * head, y + head));
    box.addStroke({tip, rule});
    box.ascent = -y + head + rule;
    box.descent = base.descent;
    return box;
}

Box barOver(const Fonts &fonts, const Box &base, int level)
{
    const double rule = fonts.rule(level);
    // The rounded height and the whole rule keep both edges of the bar sharp: an ascent of 10 and
    // an em of 20 give 12, and a rule of 1 fills -13 to -12.
    const double y = whole(base.ascent + 0.12 * fonts.em(level));
    Box box;
    box.width = base.width;
    box.place(base, QPointF(0, 0));
    box.addRule(QRectF(0, -y - rule, base.width, rule));
    box.ascent = y + rule;
    box.descent = base.descent;
    return box;
}

Box scripts(const Fonts &fonts, Box nucleus, const Box *superscript, const Box *subscript, int level)
{
    const double em = fonts.em(level);
    // A letter's exponent at a fixed height; a fraction's or a tall
    // bracket's as high as its top allows.
    const bool tall = nucleus.ascent > fonts.ascent(level) + 0.01 * em;
    // With an em of 20 a letter's exponent rises 8.2, rounded to 8; over a fraction reaching 27 it
    // rises 27 - 5.4 = 21.6, rounded to 22.
    const double up = whole(tall ? std::max(0.41 * em, nucleus.ascent - 0.27 * em) : 0.41 * em);
    const bool deep = nucleus.descent > fonts.descent(level) + 0.01 * em;
    // An index sits lower when there is an exponent too, 5 instead of 3 for an em of 20, to leave
    // room between them.
    double down = superscript ? 0.25 * em : 0.15 * em;
    if (deep)
        down = std::max(down, nucleus.descent + 0.05 * em);
    down = whole(down);
    Box box;
    box.width = nucleus.width;
    box.ascent = nucleus.ascent;
    box.descent = nucleus.descent;
    box.place(std::move(nucleus), QPointF(0, 0));
    // Both scripts start at the nucleus's right edge, one above the other, so the wider of them
    // decides the final width.
    const double x = box.width;
    double right = x;
    if (subscript) {
        box.place(*subscript, QPointF(x, down));
        box.descent = std::max(box.descent, down + subscript->descent);
        right = std::max(right, x + subscript->width);
    }
    if (superscript) {
        box.place(*superscript, QPointF(x, -up));
        box.ascent = std::max(box.ascent, up + superscript->ascent);
        right = std::max(right, x + superscript->width);
    }
    box.width = right + 0.05 * em;
    return box;
}

Box delimiter(const Fonts &fonts, QChar which, double ascent, double descent, int level)
{
    const double em = fonts.em(level);
    const bool known = QStringLiteral("()[]{}|").contains(which);
    if (!known || (ascent <= fonts.ascent(level) + 0.05 * em && descent <= fonts.descent(level) + 0.05 * em)) {
        // As in TeX's \left. the dot stands for no bracket and leaves only a thin space, whatever
        // the height asked for.
        if (which == u'.')
            return space(0.12 * em);
        return text(fonts, QString(which), Style::Roman, level);
    }
    // Centred on the axis, as TeX's \left and \right are.
    const double axis = fonts.axis(level);
    // The side that reaches farther from the axis sets both halves. With an em of 20, an axis of
    // 5, an ascent of 30 and a descent of 14, half is 25 + 1.2 = 26.2, so the bracket runs from
    // -31.2 to 21.2.
    const double half = std::max(ascent - axis, descent + axis) + 0.06 * em;
    if (which == u'{')
        return leftBrace(fonts, axis + half, half - axis, level);
    const double top = -(axis + half), bottom = half - axis, middle = -axis;
    const double rule = fonts.rule(level);
    Box box;
    box.ascent = axis + half;
    box.descent = half - axis;
    const bool opening = which == u'(' || which == u'[';
    // The box is captured by reference, so each branch must set box.width before calling this. In
    // a square bracket 7 wide, a stem at 2 moves to 5 when closing.
    const auto mirror = [&](double x) { return opening ? x : box.width - x; };
    if (which == u'(' || which == u')') {
        // The width grows slowly with the height and stops at 0.7 em, reached when the bracket is
        // 8 em tall.
        box.width = std::min(0.3 * em + 0.05 * (bottom - top), 0.7 * em);
        const double thick = 1.6 * rule;
        const double outer = 0.08 * em, inner = box.width - 0.06 * em;
        // The outer curve runs down and the inner one back up, which closes a crescent thickest at
        // the middle. It is filled, then outlined thinly, because the two curves meet at the ends
        // and the fill alone would taper to nothing there.
        QPainterPath shape(QPointF(mirror(inner), top));
        shape.cubicTo(QPointF(mirror(outer), middle - half * 0.55), QPointF(mirror(outer), middle + half * 0.55),
                      QPointF(mirror(inner), bottom));
        shape.cubicTo(QPointF(mirror(outer + thick), middle + half * 0.5),
                      QPointF(mirror(outer + thick), middle - half * 0.5), QPointF(mirror(inner), top));
        box.addStroke({shape, 0});
        box.addStroke({shape, rule * 0.6});
    } else if (which == u'[' || which == u']') {
        box.width = 0.35 * em;
        const double stem = 0.1 * em, end = box.width - 0.05 * em;
        QPainterPath shape(QPointF(mirror(end), top));
        shape.lineTo(QPointF(mirror(stem), top));
        shape.lineTo(QPointF(mirror(stem), bottom));
        shape.lineTo(QPointF(mirror(end), bottom));
        box.addStroke({shape, 1.3 * rule});
    } else if (which == u'}') {
        box.width = 0.55 * em;
        box.addStroke({bracePath(top, bottom, box.width, em, false), 1.4 * rule});
    } else { // |
        box.width = 0.3 * em;
        QPainterPath shape(QPointF(box.width / 2, top));
        shape.lineTo(QPointF(box.width / 2, bottom));
        box.addStroke({shape, rule});
    }
    return box;
}

Box leftBrace(const Fonts &fonts, double ascent, double descent, int level)
{
    const double em = fonts.em(level);
    const double rule = fonts.rule(level);
    // The extents are used as given, without centring, and the point falls halfway between them;
    // delimiter() passes extents that put it on the axis.
    const double top = -ascent, bottom = descent;
    Box box;
    box.width = 0.55 * em;
    box.ascent = ascent;
    box.descent = descent;
    box.addStroke({bracePath(top, bottom, box.width, em, true), 1.4 * rule});
    return box;
}

} // namespace Typeset
