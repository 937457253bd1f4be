// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scene/sheet_figure.h"

#include "scene/cone_camera.h"
#include "scene/vec3.h"
#include "scene/verification_scene.h"
#include "verification/verification.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

using Stroke = WirePiece::Stroke;

namespace {

// A point's mark, white ring included, and the room kept around it.
constexpr double markRadius = SheetFigure::ringRadius, markRoom = 0.35;
// A point or a line this close to a label's box would touch its letters.
constexpr double labelRoom = 0.25;
// How far from its point a label's box may go, nearest first.
constexpr double labelGaps[] = {0.9, 2.0, 3.4, 5.2, 7.4};
// The frame's corner where the axes x, y, z are drawn.
const QRectF axesCorner(0, 0, 14, 14);

// In drawing order: the faint wireframes first, the line last.
constexpr Stroke drawingOrder[] = {Stroke::Plane,     Stroke::OppositeNappe, Stroke::BaseNappe, Stroke::Axis,
                                   Stroke::AxisAlone, Stroke::BaseCircle,    Stroke::Line};

// The 3D view's colours.
constexpr std::uint32_t nappeBase = 0x2F6FD0, nappeOpposee = 0xD9822B, cercleBase = 0x0B3C8C, axe = 0x404040,
                        plan = 0x7B4FC0, droite = 0xC00000, pointS = 0x000000, pointT = 0x00803C, pointBase = 0x0050E6,
                        pointOpposee = 0xE06A00;

// `percent` of the colour on white paper, as TikZ's colour!percent mixes it.
std::uint32_t onWhite(std::uint32_t rgb, int percent)
{
    std::uint32_t mixed = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const int channel = int((rgb >> shift) & 0xFF);
        const int tint = (channel * percent + 255 * (100 - percent) + 50) / 100;
        mixed |= std::uint32_t(tint) << shift;
    }
    return mixed;
}

// TikZ's widths: very thin 0.2 pt, thin 0.4 pt, thick 0.8 pt (a TeX point
// is 0.3515 mm).
constexpr double veryThin = 0.0703, thin = 0.1406, thick = 0.2811;

// The points of the scene that a figure marks: S, T, A and B, never the
// verification's own points, which are answers: a statement's figure gives
// none away, not even one at the apex or on a flat cone's plane.
ConeScene typedPointsOnly(const Verification &verification)
{
    ConeScene scene = sceneOf(verification);
    std::erase_if(scene.points, [](const ScenePoint &p) {
        return p.label != u"S" && p.label != u"T" && p.label != u"A" && p.label != u"B";
    });
    return scene;
}

// The half sizes, along each world axis, of the box around the cone as
// drawn: from the base circle to the circle as far beyond the apex, the apex
// at its centre. Nothing for a plane, an axis alone or no cone.
std::optional<Vec3> coneReach(const ConeScene &scene)
{
    const std::optional<Vec3> axis = Vec::direction(scene.apex, scene.baseCentre);
    if (scene.shape != ConeScene::Shape::Cone || !axis || !Vec::isFinite(scene.apex)
        || !Vec::isFinite(scene.baseCentre))
        return std::nullopt;
    const double length = Vec::norm(Vec::sub(scene.baseCentre, scene.apex));
    const double radius = length * std::tan(std::clamp(scene.halfAngle, 0.0, std::numbers::pi / 2));
    Vec3 reach{};
    for (int i = 0; i < 3; ++i)
        reach[i] = length * std::fabs((*axis)[i]) + radius * std::sqrt(std::max(0.0, 1 - (*axis)[i] * (*axis)[i]));
    if (!Vec::isFinite(reach))
        return std::nullopt;
    return reach;
}

bool segmentMeetsBox(const QPointF &a, const QPointF &b, const QRectF &box)
{
    // Liang–Barsky: the part of the segment a + t(b − a), t in [0; 1],
    // inside the box, if any.
    double low = 0, high = 1;
    const double d[2] = {b.x() - a.x(), b.y() - a.y()};
    const double from[2] = {a.x(), a.y()};
    const double lows[2] = {box.left(), box.top()}, highs[2] = {box.right(), box.bottom()};
    for (int i = 0; i < 2; ++i) {
        if (d[i] == 0) {
            if (from[i] < lows[i] || from[i] > highs[i])
                return false;
            continue;
        }
        double t0 = (lows[i] - from[i]) / d[i], t1 = (highs[i] - from[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        low = std::max(low, t0);
        high = std::min(high, t1);
        if (low > high)
            return false;
    }
    return true;
}

bool discMeetsBox(const QPointF &centre, double radius, const QRectF &box)
{
    const double dx = std::max({box.left() - centre.x(), 0.0, centre.x() - box.right()});
    const double dy = std::max({box.top() - centre.y(), 0.0, centre.y() - box.bottom()});
    return dx * dx + dy * dy < radius * radius;
}

// The line as drawn reaches every point of it that the picture marks: the
// chord that the camera's ball cuts from it may stop short of A or B.
void reachMarkedPoints(std::vector<WirePiece> &pieces, const std::vector<Vec3> &marked)
{
    std::vector<Vec3> ends;
    for (const WirePiece &piece : pieces)
        if (piece.stroke == Stroke::Line)
            ends.insert(ends.end(), {piece.from, piece.to});
    if (ends.empty()) {
        if (marked.size() == 2)
            pieces.push_back({Stroke::Line, marked[0], marked[1]});
        return;
    }
    const Vec3 origin = ends.front();
    std::optional<Vec3> along;
    for (const Vec3 &p : ends)
        if (!along)
            along = Vec::direction(origin, p);
    if (!along)
        return;
    const auto at = [&](const Vec3 &p) { return Vec::dot(Vec::sub(p, origin), *along); };
    double low = 0, high = 0;
    for (const Vec3 &p : ends) {
        low = std::min(low, at(p));
        high = std::max(high, at(p));
    }
    for (const Vec3 &p : marked) {
        const double t = at(p);
        if (t < low) {
            pieces.push_back({Stroke::Line, p, Vec::add(origin, Vec::scale(*along, low))});
            low = t;
        } else if (t > high) {
            pieces.push_back({Stroke::Line, Vec::add(origin, Vec::scale(*along, high)), p});
            high = t;
        }
    }
}

} // namespace

FigurePen figurePen(Stroke stroke, bool behind)
{
    switch (stroke) {
    case Stroke::BaseNappe:
        return {onWhite(nappeBase, behind ? 35 : 75), veryThin, false};
    case Stroke::OppositeNappe:
        return {onWhite(nappeOpposee, behind ? 35 : 80), veryThin, false};
    case Stroke::BaseCircle:
        return {behind ? onWhite(cercleBase, 55) : cercleBase, thick, false};
    case Stroke::Axis:
        return {axe, thin, true};
    case Stroke::AxisAlone:
        return {cercleBase, thick, false};
    case Stroke::Plane:
        return {onWhite(plan, behind ? 35 : 75), veryThin, false};
    case Stroke::Line:
        return {droite, thick, false};
    }
    return {};
}

std::uint32_t figureMarkColour(ScenePoint::Role role)
{
    switch (role) {
    case ScenePoint::Role::Apex:
        return pointS;
    case ScenePoint::Role::BaseCentre:
        return pointT;
    case ScenePoint::Role::LinePoint:
        return droite;
    case ScenePoint::Role::BaseNappe:
        return pointBase;
    case ScenePoint::Role::OppositeNappe:
        return pointOpposee;
    }
    return 0;
}

QSizeF figureLabelSize(const QString &name)
{
    // An italic capital of \small is at most 2.9 mm wide and 2.4 mm high, a
    // subscript's figure 1.1 mm wide and 0.55 mm below the line.
    const qsizetype underscore = name.indexOf(u'_');
    const QString main = underscore < 0 ? name : name.left(underscore);
    QString subscript = underscore < 0 ? QString() : name.mid(underscore + 1);
    subscript.remove(u'{').remove(u'}');
    return {2.9 * double(main.size()) + 1.1 * double(subscript.size()), subscript.isEmpty() ? 2.5 : 3.1};
}

ConeScene figureFrame(const Verification &verification, const std::vector<FigurePoint> &intersections)
{
    ConeScene scene = typedPointsOnly(verification);
    for (const FigurePoint &p : intersections)
        if (!p.atApex)
            scene.points.push_back({p.at, p.name, ScenePoint::Role::BaseNappe});
    const std::optional<Vec3> reach = coneReach(scene);
    if (!reach || !scene.hasLine)
        return ConeWireframe::finiteFrame(scene);
    // Near the cone: in its box grown by half, around the apex.
    const auto near = [&](const Vec3 &p) {
        if (!Vec::isFinite(p))
            return false;
        for (int i = 0; i < 3; ++i)
            if (std::fabs(p[i] - scene.apex[i]) > 1.5 * (*reach)[i] + 1e-9 * Vec::norm(*reach))
                return false;
        return true;
    };
    std::vector<Vec3> linePoints;
    if (const std::optional<Vec3> along = Vec::direction(scene.lineA, scene.lineB)) {
        const Vec3 nearest
            = Vec::add(scene.lineA, Vec::scale(*along, Vec::dot(Vec::sub(scene.apex, scene.lineA), *along)));
        for (const Vec3 &p : {scene.lineA, scene.lineB, nearest})
            if (near(p))
                linePoints.push_back(p);
        if (linePoints.empty())
            linePoints.push_back(nearest);
    }
    std::erase_if(scene.points, [](const ScenePoint &p) { return p.label == u"A" || p.label == u"B"; });
    scene.hasLine = false;
    for (const Vec3 &p : linePoints)
        scene.points.push_back({p, QString(), ScenePoint::Role::LinePoint});
    return ConeWireframe::finiteFrame(scene);
}

namespace {

// Squared, which is enough to compare.
double squaredDistanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF gap = p - (a + t * ab);
    return QPointF::dotProduct(gap, gap);
}

double squaredSegmentsDistance(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d)
{
    const auto side = [](const QPointF &o, const QPointF &p, const QPointF &q) {
        const double cross = (p.x() - o.x()) * (q.y() - o.y()) - (p.y() - o.y()) * (q.x() - o.x());
        return cross > 0 ? 1 : cross < 0 ? -1 : 0;
    };
    if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0)
        return 0;
    return std::min({squaredDistanceToSegment(a, c, d), squaredDistanceToSegment(b, c, d),
                     squaredDistanceToSegment(c, a, b), squaredDistanceToSegment(d, a, b)});
}

// The camera of the figure, framed and turned to `view`.
void aim(ConeCamera &camera, const ConeScene &frame, const FigureAngles &view)
{
    camera.frame(frame);
    camera.setViewport(QRectF(0, 0, SheetFigure::width, SheetFigure::height));
    camera.rotate(view.yaw - ConeCamera::defaultYaw, view.pitch - ConeCamera::defaultPitch);
}

// How close, in millimetres, the drawn line comes to what it must keep away
// from: S's dot when the line misses S, the cone's lines when it meets the
// cone nowhere; infinity when it need keep away from neither.
double misleadingGap(const ConeScene &scene, const ConeScene &frame, const FigureAngles &view, bool clearOfApex,
                     bool clearOfCone, double enough = 0)
{
    ConeCamera camera;
    aim(camera, frame, view);
    std::vector<WirePiece> pieces = ConeWireframe::buildFinite(scene, camera);
    const auto project = [&](const Vec3 &sceneUnits) { return camera.projectScene(sceneUnits); };
    // The line as the figure draws it, on to A and B where they are marked.
    const QRectF inside = QRectF(0, 0, SheetFigure::width, SheetFigure::height)
                              .adjusted(markRadius, markRadius, -markRadius, -markRadius);
    std::vector<Vec3> lineMarks;
    for (const ScenePoint &point : scene.points) {
        const Vec3 at = camera.toScene(point.at);
        if (point.role == ScenePoint::Role::LinePoint && Vec::isFinite(at) && inside.contains(project(at)))
            lineMarks.push_back(at);
    }
    reachMarkedPoints(pieces, lineMarks);
    std::vector<std::pair<QPointF, QPointF>> line, cone;
    for (const WirePiece &piece : pieces) {
        const std::pair<QPointF, QPointF> drawn{project(piece.from), project(piece.to)};
        if (piece.stroke == WirePiece::Stroke::Line)
            line.push_back(drawn);
        else if (piece.stroke == WirePiece::Stroke::BaseNappe || piece.stroke == WirePiece::Stroke::OppositeNappe
                 || piece.stroke == WirePiece::Stroke::BaseCircle)
            cone.push_back(drawn);
    }
    // A line seen end on, a stub, would hide where it goes.
    double drawnLength = 0;
    for (const auto &[a, b] : line)
        drawnLength += std::hypot(b.x() - a.x(), b.y() - a.y());
    if (drawnLength < SheetFigure::width / 3)
        return 0;
    double gap2 = std::numeric_limits<double>::infinity();
    // Once under `enough`, the view is no better than one already seen.
    const double enough2 = enough * enough;
    if (clearOfApex) {
        const QPointF apex = project(camera.toScene(scene.apex));
        for (const auto &[a, b] : line)
            gap2 = std::min(gap2, squaredDistanceToSegment(apex, a, b));
    }
    if (clearOfCone) {
        for (const auto &[a, b] : line) {
            for (const auto &[c, d] : cone) {
                gap2 = std::min(gap2, squaredSegmentsDistance(a, b, c, d));
                if (gap2 < enough2)
                    return std::sqrt(gap2);
            }
        }
    }
    return std::sqrt(gap2);
}

} // namespace

FigureAngles figureAngles(const Verification &verification, const std::vector<FigurePoint> &intersections)
{
    const FigureAngles first;
    const ConeScene scene = typedPointsOnly(verification);
    if (scene.shape != ConeScene::Shape::Cone || !scene.hasLine || verification.degenerate != Degenerate::None)
        return first;
    const bool clearOfApex = verification.meeting != Meeting::Apex && verification.meeting != Meeting::LineOnCone;
    const bool clearOfCone = verification.meeting == Meeting::NoPoint;
    if (!clearOfApex && !clearOfCone)
        return first;
    // Far enough that the line does not seem to touch S's ring or a line of
    // the cone, as drawn and printed.
    constexpr double clear = 2.0;
    const ConeScene frame = figureFrame(verification, intersections);
    FigureAngles best = first;
    double bestGap = misleadingGap(scene, frame, first, clearOfApex, clearOfCone);
    if (bestGap >= clear)
        return first;
    // Nearest the first view first: turned a little, then more, around the
    // axis and up.
    for (const double pitch : {20.0, 35.0, 5.0, 50.0, 65.0, 80.0, -10.0, -25.0}) {
        for (const double turn :
             {0.0,   15.0,  -15.0,  30.0,  -30.0,  45.0,  -45.0,  60.0,  -60.0,  75.0,  -75.0,  90.0,
              -90.0, 105.0, -105.0, 120.0, -120.0, 135.0, -135.0, 150.0, -150.0, 165.0, -165.0, 180.0}) {
            const FigureAngles view{ConeCamera::defaultYaw + turn, pitch};
            if (turn == 0 && pitch == ConeCamera::defaultPitch)
                continue;
            const double gap = misleadingGap(scene, frame, view, clearOfApex, clearOfCone, bestGap);
            if (gap >= clear)
                return view;
            if (gap > bestGap) {
                bestGap = gap;
                best = view;
            }
        }
    }
    return best;
}

SheetFigure sheetFigure(const Verification &verification, const std::vector<FigurePoint> &intersections)
{
    constexpr double width = SheetFigure::width, height = SheetFigure::height;
    SheetFigure figure;
    ConeScene scene = typedPointsOnly(verification);
    // The points of the answers, named as the answers name them, in the
    // colour of their nappe. One at the apex is S, already marked.
    const Vec3 axis = Vec::sub(scene.baseCentre, scene.apex);
    std::vector<ScenePoint> marked;
    for (const ScenePoint &p : scene.points)
        marked.push_back(p);
    for (const FigurePoint &p : intersections) {
        if (p.atApex)
            continue;
        const double along = Vec::dot(Vec::sub(p.at, scene.apex), axis);
        const ScenePoint::Role role = along < 0 ? ScenePoint::Role::OppositeNappe : ScenePoint::Role::BaseNappe;
        scene.points.push_back({p.at, p.name, role});
        marked.push_back(scene.points.back());
    }

    ConeCamera camera;
    aim(camera, figureFrame(verification, intersections), figureAngles(verification, intersections));
    // The camera's y goes down, the figure's up.
    const auto project = [&](const Vec3 &sceneUnits) {
        const QPointF p = camera.projectScene(sceneUnits);
        return QPointF(p.x(), height - p.y());
    };

    if (scene.shape == ConeScene::Shape::None) {
        figure.empty = true;
        return figure;
    }
    std::vector<WirePiece> pieces = ConeWireframe::buildFinite(scene, camera);
    const QRectF inside = QRectF(0, 0, width, height).adjusted(markRadius, markRadius, -markRadius, -markRadius);
    std::vector<Vec3> lineMarks;
    for (const ScenePoint &point : marked) {
        const Vec3 at = camera.toScene(point.at);
        if (point.role == ScenePoint::Role::LinePoint && Vec::isFinite(at) && inside.contains(project(at)))
            lineMarks.push_back(at);
    }
    if (scene.hasLine)
        reachMarkedPoints(pieces, lineMarks);
    for (const Stroke stroke : drawingOrder) {
        for (const bool behind : {true, false}) {
            for (const WirePiece &piece : pieces) {
                const double depth = camera.depthScene(Vec::scale(Vec::add(piece.from, piece.to), 0.5));
                if (piece.stroke == stroke && (depth > 0) == behind)
                    figure.segments.push_back({stroke, behind, project(piece.from), project(piece.to)});
            }
        }
    }

    // The axes of the frame, small, in a corner, as in the 3D view.
    const QChar axisNames[3] = {u'x', u'y', u'z'};
    for (int i = 0; i < 3; ++i) {
        Vec3 direction{};
        direction[i] = 1;
        const QPointF d = camera.screenDirection(direction);
        figure.axes.push_back({SheetFigure::origin + QPointF(d.x(), -d.y()) * 5,
                               SheetFigure::origin + QPointF(d.x(), -d.y()) * 7.2, axisNames[i]});
    }

    // The points in the picture; one framed out (A or B far from the cone)
    // is left unmarked, the line still going its way.
    const QRectF picture(0, 0, width, height);
    std::vector<std::pair<QPointF, const ScenePoint *>> shown;
    for (const ScenePoint &point : marked) {
        const QPointF p = project(camera.toScene(point.at));
        if (picture.adjusted(markRadius, markRadius, -markRadius, -markRadius).contains(p))
            shown.push_back({p, &point});
    }
    // Each label at the first place around its point, nearest first, where
    // its box stays in the picture and clear of the other labels, every
    // point and the axes' corner, and if it can of the line too: a label
    // over a point or another label misnames it, one across the line hides
    // where the line goes. With no place clear of the line, the first clear
    // of the rest; with none, beside its point to the upper right.
    std::vector<QRectF> placed;
    const auto clear = [&](const QRectF &box, const QPointF &own) {
        if (!picture.contains(box) || box.intersects(axesCorner))
            return false;
        const QRectF room = box.adjusted(-labelRoom, -labelRoom, labelRoom, labelRoom);
        for (const QRectF &other : placed)
            if (other.intersects(room))
                return false;
        for (const auto &[p, point] : shown)
            if (p != own && discMeetsBox(p, markRadius + markRoom, room))
                return false;
        return !discMeetsBox(own, markRadius + markRoom - labelRoom, box);
    };
    const auto offLine = [&](const QRectF &box) {
        const QRectF room = box.adjusted(-labelRoom, -labelRoom, labelRoom, labelRoom);
        return std::none_of(figure.segments.begin(), figure.segments.end(), [&](const SheetFigure::Segment &piece) {
            return piece.stroke == Stroke::Line && segmentMeetsBox(piece.from, piece.to, room);
        });
    };
    // Upper right first, as a textbook names its points, then the other
    // corners, then the sides.
    constexpr int directions[8][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto &[projected, item] : shown) {
        // Copies, which the lambdas below can capture (clang 14 does not
        // capture structured bindings).
        const QPointF p = projected;
        const ScenePoint &point = *item;
        const QSizeF size = figureLabelSize(point.label);
        std::vector<QRectF> places;
        for (const double gap : labelGaps)
            for (const auto &[dx, dy] : directions) {
                const QPointF centre = p
                    + QPointF(dx * (markRadius + gap * 0.5 + size.width() / 2),
                              dy * (markRadius + gap * 0.5 + size.height() / 2));
                places.push_back(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size));
            }
        const auto best = std::find_if(places.begin(), places.end(),
                                       [&](const QRectF &box) { return clear(box, p) && offLine(box); });
        const auto good = best != places.end()
            ? best
            : std::find_if(places.begin(), places.end(), [&](const QRectF &box) { return clear(box, p); });
        const QRectF box = good != places.end() ? *good : places.front();
        placed.push_back(box);
        figure.marks.push_back({p, point.label, point.role, box});
    }
    return figure;
}
