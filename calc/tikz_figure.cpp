// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/tikz_figure.h"

#include "scene/cone_camera.h"
#include "scene/cone_wireframe.h"
#include "scene/vec3.h"
#include "scene/verification_scene.h"
#include "verification/verification.h"

#include <QRectF>

#include <algorithm>

using Stroke = WirePiece::Stroke;

namespace {

// The picture's size in millimetres.
constexpr double width = 68, height = 60;
// A label's box, for keeping labels apart.
constexpr double labelWidth = 5, labelHeight = 3.6;

// TikZ numbers: always a point, a tenth of a millimetre.
QString mm(double x)
{
    const QString text = QString::number(x, 'f', 1);
    return text == u"-0.0" ? QStringLiteral("0.0") : text;
}

QString at(const QPointF &p)
{
    return u'(' + mm(p.x()) + u',' + mm(p.y()) + u')';
}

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
        return "droite, thick";
    }
    return "black";
}

// In drawing order: the faint wireframes first, the line last.
constexpr Stroke drawingOrder[] = {Stroke::Plane,     Stroke::OppositeNappe, Stroke::BaseNappe, Stroke::Axis,
                                   Stroke::AxisAlone, Stroke::BaseCircle,    Stroke::Line};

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

QString tikzFigure(const Verification &verification, const std::vector<FigurePoint> &intersections)
{
    ConeScene scene = sceneOf(verification);
    // The points of the answers in place of the verification's, named as the
    // answers name them, in the colour of their nappe; a statement's figure
    // gives none away, not even one at the apex or on a flat cone's plane.
    std::erase_if(scene.points, [](const ScenePoint &p) {
        return p.label != u"S" && p.label != u"T" && p.label != u"A" && p.label != u"B";
    });
    const Vec3 axis = Vec::sub(scene.baseCentre, scene.apex);
    std::vector<std::pair<ScenePoint, QString>> marked; // with the LaTeX name
    for (const ScenePoint &p : scene.points)
        marked.push_back({p, QStringLiteral("$%1$").arg(p.label)});
    for (const FigurePoint &p : intersections) {
        if (p.atApex)
            continue;
        const double height = Vec::dot(Vec::sub(p.at, scene.apex), axis);
        const ScenePoint::Role role = height < 0 ? ScenePoint::Role::OppositeNappe : ScenePoint::Role::BaseNappe;
        scene.points.push_back({p.at, p.name, role});
        marked.push_back({scene.points.back(), QStringLiteral("$%1$").arg(p.name)});
    }

    ConeCamera camera;
    camera.frame(ConeWireframe::finiteFrame(scene));
    camera.setViewport(QRectF(0, 0, width, height));
    // TikZ's y goes up.
    const auto project = [&](const Vec3 &sceneUnits) {
        const QPointF p = camera.projectScene(sceneUnits);
        return QPointF(p.x(), height - p.y());
    };

    QString tikz = QStringLiteral("\\begin{tikzpicture}[x=1mm,y=1mm,line cap=round,line join=round]\n"
                                  "\\useasboundingbox (0,0) rectangle (%1,%2);\n")
                       .arg(mm(width), mm(height));
    if (scene.shape == ConeScene::Shape::None) {
        tikz += QStringLiteral("\\node[text width=%1mm,align=center] at (%2,%3) {\\small %4};\n")
                    .arg(mm(width - 8), mm(width / 2), mm(height / 2), QStringLiteral("Pas de cône à dessiner."));
        return tikz + QStringLiteral("\\end{tikzpicture}\n");
    }
    const std::vector<WirePiece> pieces = ConeWireframe::buildFinite(scene, camera);
    for (const Stroke stroke : drawingOrder) {
        for (const bool behind : {true, false}) {
            // Pieces that go on from the last make one path.
            QString path;
            QPointF last;
            for (const WirePiece &piece : pieces) {
                const double depth = camera.depthScene(Vec::scale(Vec::add(piece.from, piece.to), 0.5));
                if (piece.stroke != stroke || (depth > 0) != behind)
                    continue;
                const QPointF from = project(piece.from), to = project(piece.to);
                if (path.isEmpty() || mm(from.x()) != mm(last.x()) || mm(from.y()) != mm(last.y())) {
                    if (!path.isEmpty())
                        path += QStringLiteral("\n  ");
                    path += at(from);
                }
                path += QStringLiteral(" -- ") + at(to);
                last = to;
            }
            if (!path.isEmpty())
                tikz += QStringLiteral("\\draw[%1] %2;\n").arg(QLatin1String(styleOf(stroke, behind)), path);
        }
    }

    // The axes of the frame, small, in a corner, as in the 3D view.
    const QPointF origin(6, 6);
    // In lower case, as the sheet's coordinates.
    const char *axisNames[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        Vec3 direction{};
        direction[i] = 1;
        const QPointF d = camera.screenDirection(direction);
        const QPointF tip = origin + QPointF(d.x(), -d.y()) * 5;
        const QPointF label = origin + QPointF(d.x(), -d.y()) * 7.2;
        tikz += QStringLiteral("\\draw[->,gray] %1 -- %2 node[at end,shift={%3},font=\\tiny] {$%4$};\n")
                    .arg(at(origin), at(tip), at(label - tip), QLatin1String(axisNames[i]));
    }

    // Labels beside their points: above and to the right where that place is
    // free, else in another corner, else moved down past the labels already
    // placed (an intersection at a typed point); the marks after them.
    std::vector<QRectF> placed;
    const auto isFree = [&](const QRectF &box) {
        return std::none_of(placed.begin(), placed.end(), [&](const QRectF &other) { return other.intersects(box); });
    };
    QString labels, marks;
    for (const auto &[point, name] : marked) {
        if (point.label.isEmpty())
            continue;
        const QPointF p = project(camera.toScene(point.at));
        const QRectF corners[] = {
            {p.x() + 1, p.y() + 0.6, labelWidth, labelHeight},
            {p.x() - 1 - labelWidth, p.y() + 0.6, labelWidth, labelHeight},
            {p.x() + 1, p.y() - 0.6 - labelHeight, labelWidth, labelHeight},
            {p.x() - 1 - labelWidth, p.y() - 0.6 - labelHeight, labelWidth, labelHeight},
        };
        const QRectF *corner = std::find_if(std::begin(corners), std::end(corners), isFree);
        QRectF box = corner != std::end(corners) ? *corner : corners[0];
        while (!isFree(box))
            box.translate(0, -labelHeight);
        placed.push_back(box);
        // A label left of its point ends on its side. (TikZ's y goes up: the
        // box's top, as QRectF names it, is its lower side.)
        const bool left = box.right() <= p.x();
        labels += QStringLiteral("\\node[anchor=%1,inner sep=0pt,text=%2,font=\\small] at %3 {%4};\n")
                      .arg(left ? QStringLiteral("south east") : QStringLiteral("south west"),
                           QLatin1String(colourOf(point.role)), at(QPointF(left ? box.right() : box.left(), box.top())),
                           name);
        marks += QStringLiteral("\\fill[white] %1 circle (1.05);\n\\fill[%2] %1 circle (0.7);\n")
                     .arg(at(p), QLatin1String(colourOf(point.role)));
    }
    return tikz + marks + labels + QStringLiteral("\\end{tikzpicture}\n");
}
