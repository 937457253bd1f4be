// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/tikz_figure.h"

using Stroke = WirePiece::Stroke;

namespace {

// TikZ numbers: always a point, a tenth of a millimetre.
QString mm(double x)
{
    // A tiny negative such as -0.04 rounds to "-0.0". It must give the same text as zero, because
    // `tikzFigure` compares these texts to tell whether two points meet.
    const QString text = QString::number(x, 'f', 1);
    return text == u"-0.0" ? QStringLiteral("0.0") : text;
}

// Hundredths, for the halo's line width, where a tenth would be too coarse: 0.85 stays 0.85.
QString mm2(double x)
{
    return QString::number(x, 'f', 2);
}

// TikZ's y goes up as the figure's does, so nothing is turned over here, unlike in the SVG. The
// bare numbers are millimetres only because the picture sets x=1mm,y=1mm.
QString at(const QPointF &p)
{
    return u'(' + mm(p.x()) + u',' + mm(p.y()) + u')';
}

// The options of `\draw` for a run of pieces. "!35" mixes 35 % of the colour with white, so what
// lies behind is paler; the two axis strokes look the same on both sides.
const char *styleOf(Stroke stroke, bool behind)
{
    switch (stroke) {
    case Stroke::BaseNappe:
        return behind ? "nappebase!35, very thin" : "nappebase!75, very thin";
    case Stroke::OppositeNappe:
        return behind ? "nappeopposee!35, very thin" : "nappeopposee!80, very thin";
    case Stroke::BaseCircle:
        return behind ? "cerclebase!55, thick" : "cerclebase, thick";
    case Stroke::Axis:
        return "axe, dashed";
    case Stroke::AxisAlone:
        return "cerclebase, thick";
    case Stroke::Plane:
        return behind ? "plan!35, very thin" : "plan!75, very thin";
    case Stroke::Line:
        return behind ? "droite, thick, dashed" : "droite, thick";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so that a
    // compiler can warn of a stroke left out.
    return "black";
}

// A mark's disc and its name both take their colour from here.
const char *colourOf(ScenePoint::Role role)
{
    switch (role) {
    case ScenePoint::Role::Apex:
        return "pointS";
    case ScenePoint::Role::BaseCentre:
        return "pointT";
    case ScenePoint::Role::LinePoint:
        return "droite";
    case ScenePoint::Role::BaseNappe:
        return "pointbase";
    case ScenePoint::Role::OppositeNappe:
        return "pointopposee";
    }
    return "black";
}

} // namespace

// Must stand in the document before any `tikzFigure`. The colour names are those `styleOf` and
// `colourOf` give, and LaTeX stops on an undefined one, so rename them together.
QString tikzPreamble()
{
    // The 3D view's colours.
    return QStringLiteral("\\usepackage{tikz}\n"
                          "\\definecolor{nappebase}{HTML}{2F6FD0}\n"
                          "\\definecolor{nappeopposee}{HTML}{D9822B}\n"
                          "\\definecolor{cerclebase}{HTML}{0B3C8C}\n"
                          "\\definecolor{axe}{HTML}{404040}\n"
                          "\\definecolor{plan}{HTML}{7B4FC0}\n"
                          "\\definecolor{droite}{HTML}{C00000}\n"
                          "\\definecolor{pointS}{HTML}{000000}\n"
                          "\\definecolor{pointT}{HTML}{00803C}\n"
                          "\\definecolor{pointbase}{HTML}{0050E6}\n"
                          "\\definecolor{pointopposee}{HTML}{E06A00}\n");
}

QString tikzFigure(const Verification &verification, const std::vector<FigurePoint> &intersections, FigureLine line)
{
    const SheetFigure figure = sheetFigure(verification, intersections, line);
    const double width = SheetFigure::width, height = SheetFigure::height;
    QString tikz = QStringLiteral("\\begin{tikzpicture}[x=1mm,y=1mm,line cap=round,line join=round]\n"
                                  "\\useasboundingbox (0,0) rectangle (%1,%2);\n")
                       .arg(mm(width), mm(height));
    // The bounding box is already set, so a sheet without a cone keeps a picture of the same size.
    // The text is 8 mm narrower than it, which leaves 4 mm on each side.
    if (figure.empty) {
        tikz += QStringLiteral("\\node[text width=%1mm,align=center] at (%2,%3) {\\small %4};\n")
                    .arg(mm(width - 8), mm(width / 2), mm(height / 2), QStringLiteral("Pas de cône à dessiner."));
        return tikz + QStringLiteral("\\end{tikzpicture}\n");
    }
    // One path for the pieces of a kind, those behind apart from those in
    // front; pieces that go on from the last, to the tenth of a millimetre,
    // make one line of it.
    const auto &segments = figure.segments;
    // No step here: the inner loop moves `piece` on. It takes at least one piece, since the first
    // always matches its own stroke and side, so the loop ends and `path` is never empty.
    for (auto piece = segments.begin(); piece != segments.end();) {
        const Stroke stroke = piece->stroke;
        const bool behind = piece->behind;
        QString path;
        QPointF last;
        for (; piece != segments.end() && piece->stroke == stroke && piece->behind == behind; ++piece) {
            // Ends at x = 12.34 and 12.31 both print 12.3 and count as joined. Otherwise a new
            // point without "--" lifts the pen within the same path. The empty path is tested
            // first because `last` starts at (0,0), and a first piece from there would lose its
            // starting point.
            if (path.isEmpty() || mm(piece->from.x()) != mm(last.x()) || mm(piece->from.y()) != mm(last.y())) {
                if (!path.isEmpty())
                    path += QStringLiteral("\n  ");
                path += at(piece->from);
            }
            path += QStringLiteral(" -- ") + at(piece->to);
            last = piece->to;
        }
        // The line in front over a white halo, which cuts the cone's lines
        // where it passes over them.
        if (stroke == Stroke::Line && !behind)
            tikz += QStringLiteral("\\draw[white, line width=%1mm] %2;\n").arg(mm2(lineHalo), path);
        // Drawn after its halo, which would otherwise cover it.
        tikz += QStringLiteral("\\draw[%1] %2;\n").arg(QLatin1String(styleOf(stroke, behind)), path);
    }

    // The name hangs on the path's end, so its place is given as a shift from the tip: a label at
    // x = 30 with the tip at 28 gives 2.0. The braces keep the comma of the pair from splitting
    // the option list.
    for (const SheetFigure::Axis &axis : figure.axes)
        tikz += QStringLiteral("\\draw[->,axe] %1 -- %2 node[at end,shift={%3},text=black,font=\\footnotesize] "
                               "{$%4$};\n")
                    .arg(at(SheetFigure::origin), at(axis.tip), at(axis.label - axis.tip), axis.name);

    // Gathered apart and added marks first, so that no disc covers a name.
    QString labels, marks;
    for (const SheetFigure::Mark &mark : figure.marks) {
        // In math mode TeX itself lowers the "1" of "I_1".
        labels += QStringLiteral("\\node[inner sep=0pt,text=%1,font=\\small] at %2 {$%3$};\n")
                      .arg(QLatin1String(colourOf(mark.role)), at(mark.labelBox.center()), mark.name);
        // The white disc shows 0.35 mm beyond the coloured one and parts the mark from the lines
        // under it.
        marks += QStringLiteral("\\fill[white] %1 circle (1.05);\n\\fill[%2] %1 circle (0.7);\n")
                     .arg(at(mark.at), QLatin1String(colourOf(mark.role)));
    }
    return tikz + marks + labels + QStringLiteral("\\end{tikzpicture}\n");
}
