// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Boxes for setting formulas as a page does, after TeX: a box has a width, a
// height above its baseline and a depth below, and holds what it draws
// (runs of text, rules, strokes) in its own coordinates, the origin on its
// baseline at its left. A fraction, a root or a bracket is a box made of
// boxes. The program ships no mathematics font: every glyph is the
// widget's text font, upright or italic, at the text size or smaller for
// exponents and indices.

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QPainter;
class QPaintDevice;

namespace Typeset {

enum class Style : std::uint8_t { Roman, Italic, Bold };

// Sizes: the text's, an exponent's, an exponent's exponent.
constexpr int sizeLevels = 3;

// The fonts a setting draws with, measured on the device it draws on (the
// screen, or a PDF page of another resolution), and the dimensions every
// box takes from them.
class Fonts final
{
public:
    Fonts(const QFont &base, QPaintDevice *device);

    const QFont &font(Style style, int level) const { return m_fonts[index(style, level)]; }
    const QFontMetricsF &metrics(Style style, int level) const { return m_metrics[index(style, level)]; }

    // TeX's quad: a space of one em at that size.
    double em(int level) const { return m_em[clamp(level)]; }
    // Where a fraction's bar and a minus sign stand above the baseline.
    double axis(int level) const { return 0.25 * em(level); }
    // The thickness of a fraction's bar and of a root's.
    double rule(int level) const { return m_rule[clamp(level)]; }
    // How far a plain text's box reaches above and below its baseline: the
    // capitals' height and the descenders' depth, with room for brackets.
    double ascent(int level) const { return m_ascent[clamp(level)]; }
    double descent(int level) const { return m_descent[clamp(level)]; }

private:
    static int clamp(int level) { return level < 0 ? 0 : level >= sizeLevels ? sizeLevels - 1 : level; }
    static int index(Style style, int level) { return int(style) * sizeLevels + clamp(level); }

    std::vector<QFont> m_fonts;
    std::vector<QFontMetricsF> m_metrics;
    std::array<double, sizeLevels> m_em{}, m_rule{}, m_ascent{}, m_descent{};
};

// A run of text on a baseline, in one font.
struct Run
{
    QPointF at;
    QString text;
    double width = 0;
    Style style = Style::Roman;
    std::uint8_t level = 0;
};

// A stroked line or curve, or a filled outline (arrow heads).
struct Stroke
{
    QPainterPath path;
    double width = 0; // 0: filled
};

class Box final
{
public:
    double width = 0, ascent = 0, descent = 0;

    double height() const { return ascent + descent; }
    bool isEmpty() const { return m_runs.empty() && m_rules.empty() && m_strokes.empty(); }

    // Another box's contents, its origin at `at` in this box's coordinates;
    // the extent is the caller's to set.
    void place(const Box &other, QPointF at);
    void place(Box &&other, QPointF at);
    // A run that follows the last one directly in the same font joins it, so
    // that a word or a row of digits is drawn at once.
    void addRun(Run run);
    void addRule(const QRectF &rule) { m_rules.push_back(rule); }
    void addStroke(Stroke stroke) { m_strokes.push_back(std::move(stroke)); }

    // The box drawn with its origin at `origin`, in the painter's pen colour.
    void draw(QPainter &painter, QPointF origin, const Fonts &fonts) const;
    // Every run's text in order, for tests and tooling.
    QString text() const;

private:
    std::vector<Run> m_runs;
    std::vector<QRectF> m_rules;
    std::vector<Stroke> m_strokes;
};

// The builders, each making one box of the page's kinds.

// Text in one font; its extent that of a line of text at that size.
Box text(const Fonts &fonts, const QString &text, Style style, int level);
// Empty, `width` wide.
Box space(double width);
// Boxes side by side on one baseline.
Box row(std::vector<Box> boxes);
// Numerator over denominator, centred, the bar on the axis.
Box fraction(const Fonts &fonts, const Box &numerator, const Box &denominator, int level);
// √ with its bar over the radicand.
Box radical(const Fonts &fonts, const Box &radicand, int level);
// An arrow over a vector's name; `wide` spans the whole base (\overrightarrow)
// rather than one letter (\vec).
Box arrowOver(const Fonts &fonts, const Box &base, int level, bool wide);
// A bar over the base.
Box barOver(const Fonts &fonts, const Box &base, int level);
// The base with an exponent, an index, or both; either may be empty.
Box scripts(const Fonts &fonts, Box nucleus, const Box *superscript, const Box *subscript, int level);
// A bracket ( ) [ ] { } | as tall as `ascent` above and `descent` below the
// baseline: the font's glyph when the contents are no taller than text,
// drawn at their height otherwise. Any other delimiter is drawn as its text.
Box delimiter(const Fonts &fonts, QChar which, double ascent, double descent, int level);
// A left brace spanning `ascent` and `descent`, drawn.
Box leftBrace(const Fonts &fonts, double ascent, double descent, int level);

} // namespace Typeset
