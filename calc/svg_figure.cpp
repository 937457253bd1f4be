// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/svg_figure.h"

namespace {

// Builds a complete SVG document as one string, then encodes it in UTF-8. The layout comes from
// `sheetFigure` in millimetres with y upwards; every position is turned over against
// `SheetFigure::height` and rounded to text before it is written. SVG paints in document order, so
// the order of appending decides what covers what: line pieces, then axes, then marks, then names.
// An empty figure leaves early with a centred message instead.
QString mm(double x)
{
    // `QString::number` writes in the C locale whatever the default one is, so the decimal sign is
    // a point and the comma stays free to separate x from y.
    const QString text = QString::number(x, 'f', 2);
    // A tiny negative such as -0.004 rounds to "-0.00"; without its sign it gives the same text as
    // 0, which the comparison of piece ends in `svgFigure` relies on.
    return text == u"-0.00" ? QStringLiteral("0.00") : text;
}

// SVG's y goes down, the figure's up.
QString xy(const QPointF &p)
{
    return mm(p.x()) + u',' + mm(SheetFigure::height - p.y());
}

QString colour(std::uint32_t rgb)
{
    // Padded with zeros to six digits, so 0x3C gives "#00003C". A value above 0xFFFFFF would give
    // more than six digits, as nothing is cut.
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

// "I_1" as "I" and a lowered, smaller "1"; a name holds no XML sign.
QString label(const QString &name, double size)
{
    const qsizetype underscore = name.indexOf(u'_');
    if (underscore < 0)
        return name;
    // All that follows the first underscore becomes the subscript, without its braces: "I_{12}"
    // gives "12". Nothing comes after the tspan, so its lowered baseline needs no raising again.
    QString subscript = name.mid(underscore + 1);
    subscript.remove(u'{').remove(u'}');
    return name.left(underscore)
        + QStringLiteral("<tspan dy=\"%1\" font-size=\"%2\">%3</tspan>").arg(mm(size * 0.3), mm(size * 0.7), subscript);
}

} // namespace

QByteArray svgFigure(const Verification &verification, const std::vector<FigurePoint> &intersections, FigureLine line)
{
    const SheetFigure figure = sheetFigure(verification, intersections, line);
    const double width = SheetFigure::width, height = SheetFigure::height;
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1mm\" "
                                 "height=\"%2mm\" viewBox=\"0 0 %1 %2\">\n")
                      .arg(mm(width), mm(height));
    const QString font = QStringLiteral("font-family=\"Liberation Serif, Times New Roman, serif\"");
    if (figure.empty) {
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\" font-size=\"3.5\" %3>"
                              "Pas de cône à dessiner.</text>\n")
                   .arg(mm(width / 2), mm(height / 2), font);
        return (svg + QStringLiteral("</svg>\n")).toUtf8();
    }
    // One polyline for pieces that go on from each other, drawn in the
    // scene's order: behind before in front, the line last.
    const auto &segments = figure.segments;
    for (auto piece = segments.begin(); piece != segments.end();) {
        const WirePiece::Stroke stroke = piece->stroke;
        const bool behind = piece->behind;
        const FigurePen pen = figurePen(stroke, behind);
        QString path;
        QString last;
        for (; piece != segments.end() && piece->stroke == stroke && piece->behind == behind; ++piece) {
            const QString from = xy(piece->from);
            if (path.isEmpty() || from != last)
                path += (path.isEmpty() ? QStringLiteral("M") : QStringLiteral(" M")) + from;
            last = xy(piece->to);
            path += QStringLiteral(" L") + last;
        }
        // The line in front over a white halo, which cuts the cone's lines
        // where it passes over them.
        if (stroke == WirePiece::Stroke::Line && !pen.dashed)
            svg += QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"%2\" "
                                  "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n")
                       .arg(path, mm(lineHalo));
        svg += QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" "
                              "stroke-linecap=\"round\" stroke-linejoin=\"round\"%4/>\n")
                   .arg(path, colour(pen.rgb), mm(pen.width),
                        pen.dashed ? QStringLiteral(" stroke-dasharray=\"1.5,1\"") : QString());
    }
    // The frame's axes, small and dark grey, named in black, with an
    // arrowhead drawn as a triangle (LibreOffice's SVG reader ignores
    // markers).
    for (const SheetFigure::Axis &axis : figure.axes) {
        const QPointF from = SheetFigure::origin, to = axis.tip;
        const QPointF d = to - from;
        const double length = std::hypot(d.x(), d.y());
        svg += QStringLiteral("<path d=\"M%1 L%2\" stroke=\"#404040\" stroke-width=\"0.2\" fill=\"none\"/>\n")
                   .arg(xy(from), xy(to));
        if (length > 0) {
            const QPointF u = d / length, n(-u.y(), u.x());
            const QPointF back = to - u * 1.2;
            svg += QStringLiteral("<path d=\"M%1 L%2 L%3 Z\" fill=\"#404040\"/>\n")
                       .arg(xy(to), xy(back + n * 0.45), xy(back - n * 0.45));
        }
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\" font-size=\"3.0\" "
                              "font-style=\"italic\" fill=\"#000000\" %3>%4</text>\n")
                   .arg(mm(axis.label.x()), mm(height - axis.label.y() + 0.75), font, axis.name);
    }
    QString marks, labels;
    for (const SheetFigure::Mark &mark : figure.marks) {
        const QString c = colour(figureMarkColour(mark.role));
        const QString centre = xy(mark.at);
        const qsizetype comma = centre.indexOf(u',');
        marks += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#FFFFFF\"/>\n"
                                "<circle cx=\"%1\" cy=\"%2\" r=\"%4\" fill=\"%5\"/>\n")
                     .arg(centre.left(comma), centre.mid(comma + 1), mm(SheetFigure::ringRadius),
                          mm(SheetFigure::markRadius), c);
        // The name's baseline a little below the box's centre, as the
        // capital's height is about 2.4 mm.
        const QPointF at = mark.labelBox.center();
        const double size = 3.4;
        labels += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\" font-size=\"%3\" "
                                 "font-style=\"italic\" fill=\"%4\" %5>%6</text>\n")
                      .arg(mm(at.x()), mm(height - at.y() + 1.2), mm(size), c, font, label(mark.name, size));
    }
    return (svg + marks + labels + QStringLiteral("</svg>\n")).toUtf8();
}
