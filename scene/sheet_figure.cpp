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
constexpr double markRadius = SheetFigure::ringRadius, markRoom = 0.5;
// A point or a line this close to a label's box would touch its letters.
constexpr double labelRoom = 0.5;
// How far from its point a label's box may go, nearest first.
constexpr double labelGaps[] = {0.9, 2.0, 3.4, 5.2, 7.4, 9.8, 12.6};
// The line goes this far beyond the last point it must reach, and is drawn
// at least this long, so that it reads as a line through its points.
constexpr double lineBeyond = 4, lineAtLeast = 25;
// The frame's corner where the axes x, y, z are drawn.
const QRectF axesCorner(0, 0, 16, 16);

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
        return {droite, thick, behind};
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

ConeScene figureFrame(const Verification &verification)
{
    ConeScene scene = typedPointsOnly(verification);
    // Where the line meets the cone, marked or not: the statement's figure
    // is framed and seen as the answer's, which adds its points.
    for (const Vec3 &p : meetingPoints(verification))
        scene.points.push_back({p, QString(), ScenePoint::Role::BaseNappe});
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

// The part of the line that the figure draws, in scene units: from the
// first to the last of `reached` (A, B and where the line meets the cone),
// `lineBeyond` further at each end, at least `lineAtLeast` long, cut at the
// picture's edges. Nothing when the line is seen end on or out of the
// picture. A whole line across the picture would cross the drawn cone, a
// finite piece of an unbounded one, where the line does not meet it.
std::optional<std::pair<Vec3, Vec3>> drawnLine(const ConeScene &scene, const std::vector<Vec3> &reached,
                                               const ConeCamera &camera)
{
    if (!scene.hasLine || !Vec::isFinite(scene.lineA) || !Vec::isFinite(scene.lineB))
        return std::nullopt;
    const Vec3 a = camera.toScene(scene.lineA);
    const std::optional<Vec3> along = Vec::direction(a, camera.toScene(scene.lineB));
    if (!along)
        return std::nullopt;
    const QPointF from = camera.projectScene(a), step = camera.projectScene(Vec::add(a, *along)) - from;
    const double speed = std::hypot(step.x(), step.y()); // mm of the picture per scene unit of the line
    if (!(speed > 1e-3))
        return std::nullopt;
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const Vec3 &p : reached) {
        const double t = Vec::dot(Vec::sub(camera.toScene(p), a), *along);
        if (std::isfinite(t)) {
            low = std::min(low, t);
            high = std::max(high, t);
        }
    }
    if (!(low <= high))
        return std::nullopt;
    low -= lineBeyond / speed;
    high += lineBeyond / speed;
    if ((high - low) * speed < lineAtLeast) {
        const double middle = (low + high) / 2, half = lineAtLeast / speed / 2;
        low = middle - half;
        high = middle + half;
    }
    // Liang–Barsky, in the camera's picture.
    const QRectF picture = QRectF(0, 0, SheetFigure::width, SheetFigure::height).adjusted(0.5, 0.5, -0.5, -0.5);
    const double d[2] = {step.x(), step.y()}, o[2] = {from.x(), from.y()};
    const double lows[2] = {picture.left(), picture.top()}, highs[2] = {picture.right(), picture.bottom()};
    for (int i = 0; i < 2; ++i) {
        if (d[i] == 0) {
            if (o[i] < lows[i] || o[i] > highs[i])
                return std::nullopt;
            continue;
        }
        double t0 = (lows[i] - o[i]) / d[i], t1 = (highs[i] - o[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        low = std::max(low, t0);
        high = std::min(high, t1);
    }
    if (!(low < high))
        return std::nullopt;
    return std::pair{Vec::add(a, Vec::scale(*along, low)), Vec::add(a, Vec::scale(*along, high))};
}

double cross(const QPointF &o, const QPointF &p, const QPointF &q)
{
    return (p.x() - o.x()) * (q.y() - o.y()) - (p.y() - o.y()) * (q.x() - o.x());
}

// The convex hull, counterclockwise (Andrew's monotone chain).
std::vector<QPointF> convexHull(std::vector<QPointF> points)
{
    std::sort(points.begin(), points.end(),
              [](const QPointF &p, const QPointF &q) { return p.x() < q.x() || (p.x() == q.x() && p.y() < q.y()); });
    std::vector<QPointF> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t floor = hull.size();
        for (const QPointF &p : points) {
            while (hull.size() >= floor + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
                hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    return hull;
}

// How far the segment keeps from the filled convex polygon (counterclockwise)
// when it misses it; when it enters it, minus the length of it inside.
double gapToPolygon(const QPointF &a, const QPointF &b, const std::vector<QPointF> &polygon)
{
    const std::size_t n = polygon.size();
    if (n < 3)
        return std::numeric_limits<double>::infinity();
    // Cyrus–Beck: the part a + t(b − a), t in [0; 1], on the inner side of
    // every edge.
    double low = 0, high = 1;
    for (std::size_t i = 0; i < n && low <= high; ++i) {
        const QPointF &p = polygon[i], &q = polygon[(i + 1) % n];
        const double atA = cross(p, q, a), atB = cross(p, q, b);
        if (atA < 0 && atB < 0)
            high = -1;
        else if (atA < 0)
            low = std::max(low, atA / (atA - atB));
        else if (atB < 0)
            high = std::min(high, atA / (atA - atB));
    }
    if (low <= high)
        return -(high - low) * std::hypot(b.x() - a.x(), b.y() - a.y());
    double gap2 = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i)
        gap2 = std::min(gap2, squaredSegmentsDistance(a, b, polygon[i], polygon[(i + 1) % n]));
    return std::sqrt(gap2);
}

// Each nappe as drawn, filled: its apex and its end circle, whose convex
// hull the generators and the circle outline. A line drawn into it seems to
// cross the cone, in front of it or behind.
std::vector<std::vector<QPointF>> nappeOutlines(const ConeScene &scene, const ConeCamera &camera, double oppositeShare)
{
    const std::optional<Vec3> axis = Vec::direction(scene.apex, scene.baseCentre);
    if (!axis)
        return {};
    const Vec3 apex = camera.toScene(scene.apex);
    const Vec3 toBase = Vec::sub(camera.toScene(scene.baseCentre), apex);
    const double radius = Vec::norm(toBase) * std::tan(std::clamp(scene.halfAngle, 0.0, std::numbers::pi / 2));
    if (!std::isfinite(radius))
        return {};
    Vec3 u{}, v{};
    Vec::perpendicularPair(*axis, u, v);
    std::vector<std::vector<QPointF>> outlines;
    for (const double share : {1.0, -oppositeShare}) {
        std::vector<QPointF> points{camera.projectScene(apex)};
        const Vec3 centre = Vec::add(apex, Vec::scale(toBase, share));
        constexpr int steps = 64;
        for (int k = 0; k < steps; ++k) {
            const double phi = 2 * std::numbers::pi * k / steps, r = radius * std::fabs(share);
            points.push_back(camera.projectScene(
                Vec::add(centre, Vec::add(Vec::scale(u, r * std::cos(phi)), Vec::scale(v, r * std::sin(phi))))));
        }
        outlines.push_back(convexHull(std::move(points)));
    }
    return outlines;
}

// Whether the cone as drawn, taken as a solid (each nappe filled up to its
// end circle), lies between the eye and `p`, in scene units: that part of
// the line is hidden by the cone, or inside it.
bool hiddenByCone(const ConeScene &scene, const ConeCamera &camera, double oppositeShare, const Vec3 &p)
{
    const Vec3 apex = camera.toScene(scene.apex);
    const Vec3 toBase = Vec::sub(camera.toScene(scene.baseCentre), apex);
    const double height = Vec::norm(toBase);
    const double slope = std::tan(std::clamp(scene.halfAngle, 0.0, std::numbers::pi / 2));
    if (!(height > 0) || !std::isfinite(slope))
        return false;
    const Vec3 axis = Vec::scale(toBase, 1 / height);
    // The depth grows away from the eye: towards the eye is minus its
    // gradient.
    const Vec3 toEye
        = {-camera.depthScene({1, 0, 0}) + camera.depthScene({}), -camera.depthScene({0, 1, 0}) + camera.depthScene({}),
           -camera.depthScene({0, 0, 1}) + camera.depthScene({})};
    const auto inside = [&](const Vec3 &x, double room) {
        const Vec3 d = Vec::sub(x, apex);
        const double along = Vec::dot(d, axis);
        if (along > height * room || along < -oppositeShare * height * room)
            return false;
        const double across2 = Vec::dot(d, d) - along * along;
        return across2 <= along * along * slope * slope * room;
    };
    // Inside it, though near its surface; a point on its surface (a line on
    // the cone or on the base disc) is hidden only where the cone lies
    // before it.
    if (inside(p, 1 - 1e-9))
        return true;
    // Up to the front of the camera's ball, which holds the cone, in steps
    // finer than a tenth of a millimetre; the line may go on far outside it.
    constexpr double step = 0.003;
    const double reach = camera.depthScene(p) + 1;
    for (double s = step; s < reach + step; s += step)
        if (inside(Vec::add(p, Vec::scale(toEye, s)), 1))
            return true;
    return false;
}

// The drawn line from `from` to `to`, in scene units, cut where it goes
// behind the cone or comes out from behind it (or from inside it), each
// part with whether it is hidden.
std::vector<std::pair<std::pair<Vec3, Vec3>, bool>> lineParts(const ConeScene &scene, const ConeCamera &camera,
                                                              double oppositeShare, const Vec3 &from, const Vec3 &to)
{
    const auto at = [&](double t) { return Vec::add(from, Vec::scale(Vec::sub(to, from), t)); };
    const auto hidden = [&](double t) { return hiddenByCone(scene, camera, oppositeShare, at(t)); };
    std::vector<std::pair<std::pair<Vec3, Vec3>, bool>> parts;
    if (scene.shape != ConeScene::Shape::Cone) {
        parts.push_back({{from, to}, false});
        return parts;
    }
    constexpr int samples = 240;
    double start = 0;
    bool state = hidden(0);
    for (int k = 1; k <= samples; ++k) {
        const double t = double(k) / samples;
        if (hidden(t) == state)
            continue;
        // Where it changes, to a hundredth of a sample.
        double low = double(k - 1) / samples, high = t;
        for (int i = 0; i < 7; ++i) {
            const double middle = (low + high) / 2;
            (hidden(middle) == state ? low : high) = middle;
        }
        const double change = (low + high) / 2;
        parts.push_back({{at(start), at(change)}, state});
        start = change;
        state = !state;
    }
    parts.push_back({{at(start), to}, state});
    return parts;
}

// What the figure must keep the line from, in the millimetres it keeps:
// S's dot (from its centre) when the line misses S, each nappe's outline
// when the line meets the cone nowhere.
constexpr double apexClearance = 2.2, coneClearance = 1.0;

// How well a layout keeps the line clear of S's dot and of the cone, each
// at least 1 when clear (infinite when it need not be), the cone's below 0
// by how much of the line lies over it, both minus infinity for a line seen
// end on, as a stub that hides where it goes.
struct Clearance
{
    double apex = 0, cone = 0;
    bool clear() const { return apex >= 1 && cone >= 1; }
    // Clear of S's dot first: a line drawn through S tells the pupil it
    // meets the cone there; over a nappe, it shows in front or behind.
    bool betterThan(const Clearance &other) const
    {
        const double mine = std::min(apex, 1.0), theirs = std::min(other.apex, 1.0);
        return mine != theirs ? mine > theirs : cone > other.cone;
    }
};

Clearance clearance(const ConeScene &scene, const ConeScene &frame, const std::vector<Vec3> &reached,
                    const FigureLayout &layout, bool clearOfApex, bool clearOfCone)
{
    ConeCamera camera;
    aim(camera, frame, layout.angles);
    const std::optional<std::pair<Vec3, Vec3>> line = drawnLine(scene, reached, camera);
    const Clearance stub{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    if (!line)
        return stub;
    const QPointF a = camera.projectScene(line->first), b = camera.projectScene(line->second);
    if (std::hypot(b.x() - a.x(), b.y() - a.y()) < SheetFigure::width / 3)
        return stub;
    // Nor the cone seen along its axis, which hides its shape and crowds
    // S and T together.
    const Vec3 apex = camera.toScene(scene.apex), base = camera.toScene(scene.baseCentre);
    const QPointF axis = camera.projectScene(base) - camera.projectScene(apex);
    if (std::hypot(axis.x(), axis.y()) < 0.5 * camera.pixelsPerUnit() * Vec::norm(Vec::sub(base, apex)))
        return stub;
    Clearance score{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    if (clearOfApex) {
        const QPointF apex = camera.projectScene(camera.toScene(scene.apex));
        score.apex = std::sqrt(squaredDistanceToSegment(apex, a, b)) / apexClearance;
    }
    if (clearOfCone) {
        // The nearest gap, or all that lies over the nappes.
        double over = 0;
        for (const std::vector<QPointF> &outline : nappeOutlines(scene, camera, layout.oppositeShare)) {
            const double gap = gapToPolygon(a, b, outline);
            score.cone = std::min(score.cone, gap / coneClearance);
            over += std::min(gap, 0.0);
        }
        if (over < 0)
            score.cone = over / coneClearance;
    }
    return score;
}

} // namespace

std::vector<Vec3> meetingPoints(const Verification &verification)
{
    std::vector<Vec3> points;
    if (verification.degenerate != Degenerate::None)
        return points;
    for (const TruePoint &p : verification.points)
        if (Vec::isFinite(p.at))
            points.push_back(p.at);
    return points;
}

FigureLayout figureLayout(const Verification &verification)
{
    const FigureLayout first;
    const ConeScene scene = typedPointsOnly(verification);
    if (scene.shape != ConeScene::Shape::Cone || !scene.hasLine || verification.degenerate != Degenerate::None)
        return first;
    const bool clearOfApex = verification.meeting != Meeting::Apex && verification.meeting != Meeting::LineOnCone;
    const bool clearOfCone = verification.meeting == Meeting::NoPoint;
    const ConeScene frame = figureFrame(verification);
    std::vector<Vec3> reached = meetingPoints(verification);
    reached.insert(reached.end(), {scene.lineA, scene.lineB});
    FigureLayout best = first;
    Clearance bestScore = clearance(scene, frame, reached, first, clearOfApex, clearOfCone);
    if (bestScore.clear())
        return first;
    // The opposite nappe as long as the other first, then shorter: a line
    // that passes near the apex, between the nappes, is drawn clear of them
    // where the nappes drawn end before it. Within each, the views nearest
    // the first: turned a little, then more, around the axis and up.
    for (const double share : {1.0, 0.7, 0.45, 0.3}) {
        for (const double pitch : {20.0, 35.0, 5.0, 50.0, 65.0, 80.0, -10.0, -25.0, -40.0}) {
            for (const double turn :
                 {0.0,   15.0,  -15.0,  30.0,  -30.0,  45.0,  -45.0,  60.0,  -60.0,  75.0,  -75.0,  90.0,
                  -90.0, 105.0, -105.0, 120.0, -120.0, 135.0, -135.0, 150.0, -150.0, 165.0, -165.0, 180.0}) {
                const FigureLayout layout{{ConeCamera::defaultYaw + turn, pitch}, share};
                const Clearance score = clearance(scene, frame, reached, layout, clearOfApex, clearOfCone);
                if (score.clear())
                    return layout;
                // Where no view is clear, the nappes are drawn alike, and
                // the line over as little of them as can be.
                if (share == 1 && score.betterThan(bestScore)) {
                    bestScore = score;
                    best = layout;
                }
            }
        }
    }
    return best;
}

SheetFigure sheetFigure(const Verification &verification, const std::vector<FigurePoint> &intersections,
                        FigureLine line)
{
    constexpr double width = SheetFigure::width, height = SheetFigure::height;
    SheetFigure figure;
    ConeScene scene = typedPointsOnly(verification);
    const bool withLine = line == FigureLine::Drawn && scene.hasLine;
    if (!withLine)
        std::erase_if(scene.points, [](const ScenePoint &p) { return p.label == u"A" || p.label == u"B"; });
    // The points of the answers, named as the answers name them, in the
    // colour of their nappe. One at the apex is S, already marked.
    const Vec3 axis = Vec::sub(scene.baseCentre, scene.apex);
    std::vector<ScenePoint> marked;
    for (const ScenePoint &p : scene.points)
        marked.push_back(p);
    for (const FigurePoint &p : intersections) {
        if (p.atApex || !withLine)
            continue;
        const double along = Vec::dot(Vec::sub(p.at, scene.apex), axis);
        const ScenePoint::Role role = along < 0 ? ScenePoint::Role::OppositeNappe : ScenePoint::Role::BaseNappe;
        scene.points.push_back({p.at, p.name, role});
        marked.push_back(scene.points.back());
    }

    // Without its line, the figure is the one with it, less the line: the
    // same frame, in which the pupil's line fits, and the same view.
    const FigureLayout layout = figureLayout(verification);
    ConeCamera camera;
    aim(camera, figureFrame(verification), layout.angles);
    // The camera's y goes down, the figure's up.
    const auto project = [&](const Vec3 &sceneUnits) {
        const QPointF p = camera.projectScene(sceneUnits);
        return QPointF(p.x(), height - p.y());
    };

    if (scene.shape == ConeScene::Shape::None) {
        figure.empty = true;
        return figure;
    }
    ConeScene cone = scene;
    cone.hasLine = false;
    std::vector<WirePiece> pieces = ConeWireframe::buildFinite(cone, camera, layout.oppositeShare);
    for (const Stroke stroke : drawingOrder) {
        for (const bool behind : {true, false}) {
            for (const WirePiece &piece : pieces) {
                const double depth = camera.depthScene(Vec::scale(Vec::add(piece.from, piece.to), 0.5));
                if (piece.stroke == stroke && (depth > 0) == behind)
                    figure.segments.push_back({stroke, behind, project(piece.from), project(piece.to)});
            }
        }
    }
    // The line last, the parts that the cone hides dashed, as a textbook
    // draws what a solid hides: where it seems to cross the cone's lines,
    // it shows whether it passes in front or behind.
    if (withLine) {
        std::vector<Vec3> reached = meetingPoints(verification);
        reached.insert(reached.end(), {scene.lineA, scene.lineB});
        if (const std::optional<std::pair<Vec3, Vec3>> drawn = drawnLine(scene, reached, camera)) {
            const auto parts = lineParts(scene, camera, layout.oppositeShare, drawn->first, drawn->second);
            for (const bool hidden : {true, false})
                for (const auto &[part, partHidden] : parts)
                    if (partHidden == hidden)
                        figure.segments.push_back({Stroke::Line, hidden, project(part.first), project(part.second)});
        }
    }

    // The axes of the frame, small, in a corner, as in the 3D view.
    const QChar axisNames[3] = {u'x', u'y', u'z'};
    QPointF tips[3], outs[3];
    for (int i = 0; i < 3; ++i) {
        Vec3 direction{};
        direction[i] = 1;
        const QPointF d = camera.screenDirection(direction);
        const QPointF along(d.x(), -d.y());
        const double length = std::hypot(along.x(), along.y());
        tips[i] = SheetFigure::origin + along * 5;
        // An axis seen nearly end on, whose tip is by the origin, has its
        // name below it and to the left.
        outs[i] = length > 0.2 ? along / length : QPointF(-std::numbers::sqrt2 / 2, -std::numbers::sqrt2 / 2);
    }
    for (int i = 0; i < 3; ++i) {
        // The name beyond the tip, further out or aside while it would touch
        // a name already set or an arrow: two axes seen nearly along one
        // another, or one nearly end on.
        const auto at = [&](double beyond, double aside) {
            const QPointF name = tips[i] + outs[i] * beyond + QPointF(-outs[i].y(), outs[i].x()) * aside;
            return QPointF(std::clamp(name.x(), 1.3, 15.0), std::clamp(name.y(), 1.3, 15.0));
        };
        const auto free = [&](const QPointF &name) {
            for (const SheetFigure::Axis &other : figure.axes)
                if (std::hypot(other.label.x() - name.x(), other.label.y() - name.y()) < 2.6)
                    return false;
            for (const QPointF &tip : tips)
                if (squaredDistanceToSegment(name, SheetFigure::origin, tip) < 1.4 * 1.4)
                    return false;
            return true;
        };
        QPointF name = at(2.2, 0);
        bool found = false;
        for (double beyond = 2.2; beyond < 6 && !found; beyond += 0.7)
            for (const double aside : {0.0, 1.6, -1.6, 2.7, -2.7})
                if (!found && free(at(beyond, aside))) {
                    name = at(beyond, aside);
                    found = true;
                }
        figure.axes.push_back({tips[i], name, axisNames[i]});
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
