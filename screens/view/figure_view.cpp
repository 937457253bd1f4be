// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/view/figure_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace {

// Paints one SheetFigure, centred on white, at the largest scale that fits the widget. Setting a
// figure stores it and asks for a repaint; painting then lays down the wireframe, the axes, the
// marks and the labels in that order, so later layers cover earlier ones. Positions in millimetres
// go through toWidget, and pen widths, fonts and radii take the same scale. The scale and the
// margins are worked out from the widget's present size at each call, so a resize leaves nothing
// stale.
QColor colourOf(std::uint32_t rgb)
{
    // This form of fromRgb ignores the alpha byte, so a plain 0xRRGGBB value gives an opaque
    // colour.
    return QColor::fromRgb(QRgb(rgb));
}

// A LaTeX name as the screen writes it: "I_1" is I₁.
QString nameOnScreen(const QString &latex)
{
    const qsizetype underscore = latex.indexOf(u'_');
    if (underscore < 0)
        return latex;
    // Everything after the first underscore is taken as the index, without its braces: "I_{12}"
    // keeps "I", then '1' becomes 0x2080 + 1 and '2' becomes 0x2080 + 2, giving I₁₂. Letters in
    // the index stay at full size.
    QString out = latex.left(underscore);
    for (const QChar c : latex.mid(underscore + 1)) {
        if (c.isDigit())
            out += QChar(0x2080 + c.digitValue());
        else if (c != u'{' && c != u'}')
            out += c;
    }
    return out;
}

} // namespace

FigureView::FigureView(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills the whole widget itself.
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

FigureView::~FigureView() = default;

void FigureView::setFigure(SheetFigure figure)
{
    m_figure = std::move(figure);
    update();
}

QSize FigureView::sizeHint() const
{
    // About the figure's size on paper on a usual screen.
    return {int(SheetFigure::width * 5), int(SheetFigure::height * 5)};
}

int FigureView::heightForWidth(int width) const
{
    return int(width * SheetFigure::height / SheetFigure::width);
}

double FigureView::scale() const
{
    // Pixels per millimetre: the smaller ratio, so that neither direction overflows.
    return std::min(width() / SheetFigure::width, height() / SheetFigure::height);
}

QPointF FigureView::offset() const
{
    const double s = scale();
    // The direction that sets the scale has no margin; the space left over in the other is halved
    // on both sides.
    return {(width() - SheetFigure::width * s) / 2, (height() - SheetFigure::height * s) / 2};
}

// A point at y = SheetFigure::height lands on the top edge of the centred figure, and one at y = 0
// on its bottom edge.
QPointF FigureView::toWidget(QPointF millimetres) const
{
    // The figure's y goes up, the widget's down.
    return offset() + QPointF(millimetres.x(), SheetFigure::height - millimetres.y()) * scale();
}

void FigureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = scale();
    const auto at = [this](QPointF mm) { return toWidget(mm); };

    if (m_figure.empty) {
        QFont font = painter.font();
        font.setPixelSize(std::max(8, int(3.5 * s)));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Pas de cône à dessiner."));
        return;
    }

    // Pieces of one kind that go on from the last are drawn as one line: a
    // wireframe has hundreds of pieces, and each stroke costs its own set-up.
    const auto &segments = m_figure.segments;
    QPolygonF line;
    // Each round takes a run of pieces with the same stroke and depth, so the pen is set up once
    // per run. The inner loop consumes at least one piece, which keeps this one advancing.
    for (auto piece = segments.begin(); piece != segments.end();) {
        const WirePiece::Stroke stroke = piece->stroke;
        const bool behind = piece->behind;
        const FigurePen look = figurePen(stroke, behind);
        painter.setPen(QPen(colourOf(look.rgb), std::max(1.0, look.width * s),
                            look.dashed ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Kept aside because the halo replaces the painter's pen, and one run may be drawn as
        // several polylines.
        const QPen pen = painter.pen();
        // The line in front over a white halo, which cuts the cone's lines
        // where it passes over them.
        const bool halo = stroke == WirePiece::Stroke::Line && !look.dashed;
        const auto draw = [&] {
            if (halo) {
                painter.setPen(
                    QPen(Qt::white, std::max(2.0, lineHalo * s), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter.drawPolyline(line);
                painter.setPen(pen);
            }
            painter.drawPolyline(line);
            line.clear();
        };
        for (; piece != segments.end() && piece->stroke == stroke && piece->behind == behind; ++piece) {
            // A gap ends the polyline: A→B, B→C, D→E is drawn as A, B, C and then D, E. A line
            // that is not empty means an earlier piece of this run was added, so the index before
            // this one exists.
            if (!line.isEmpty() && piece->from != segments[std::size_t(piece - segments.begin()) - 1].to)
                draw();
            if (line.isEmpty())
                line << at(piece->from);
            line << at(piece->to);
        }
        draw();
    }

    QFont axisFont = painter.font();
    axisFont.setItalic(true);
    axisFont.setPixelSize(std::max(8, int(3.0 * s)));
    painter.setFont(axisFont);
    const QColor grey(0x40, 0x40, 0x40);
    for (const SheetFigure::Axis &axis : m_figure.axes) {
        const QPointF from = at(SheetFigure::origin), to = at(axis.tip);
        painter.setPen(QPen(grey, std::max(1.0, 0.2 * s)));
        painter.drawLine(from, to);
        // The arrow's head, a small open V at the tip.
        const QLineF back(to, from);
        const double head = 1.2 * s;
        // setLength and setAngle keep a line's first point, here the tip, so both strokes start
        // there and run back 25° to either side of the axis.
        for (const double turn : {25.0, -25.0}) {
            QLineF side = back;
            side.setLength(head);
            side.setAngle(back.angle() + turn);
            painter.drawLine(side);
        }
        const QPointF centre = at(axis.label);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(centre - QPointF(3 * s, 3 * s), QSizeF(6 * s, 6 * s)), Qt::AlignCenter, axis.name);
    }

    painter.setPen(Qt::NoPen);
    // The white ring goes down first, then the coloured disc at its centre. Labels wait for a
    // second loop so that no mark is painted over a name.
    for (const SheetFigure::Mark &mark : m_figure.marks) {
        painter.setBrush(Qt::white);
        painter.drawEllipse(at(mark.at), SheetFigure::ringRadius * s, SheetFigure::ringRadius * s);
        painter.setBrush(colourOf(figureMarkColour(mark.role)));
        painter.drawEllipse(at(mark.at), SheetFigure::markRadius * s, SheetFigure::markRadius * s);
    }
    QFont labelFont = painter.font();
    labelFont.setItalic(true);
    labelFont.setPixelSize(std::max(8, int(3.3 * s)));
    painter.setFont(labelFont);
    for (const SheetFigure::Mark &mark : m_figure.marks) {
        painter.setPen(colourOf(figureMarkColour(mark.role)));
        // Only the size is scaled here, and the centre goes through toWidget: mapping the corners
        // would swap top and bottom, as y is flipped.
        QRectF box(QPointF(), mark.labelBox.size() * s);
        box.moveCenter(at(mark.labelBox.center()));
        // Centred on its box; a little wider, so that a name never clips.
        painter.drawText(box.adjusted(-s, -s, s, s), Qt::AlignCenter, nameOnScreen(mark.name));
    }
}
