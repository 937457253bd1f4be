// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scene/cone_wireframe.h"

#include "scene/vec3.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

using Stroke = WirePiece::Stroke;

namespace {

// A point on the ball's surface counts as inside despite rounding.
constexpr double ballSlack = 1e-9;

bool insideBall(const Vec3 &p)
{
    return Vec::dot(p, p) <= 1 + ballSlack;
}

class Builder
{
public:
    std::vector<WirePiece> pieces;

    // The chord the line through `point` along the unit vector `along` cuts
    // from the ball, in `count` pieces.
    void chord(Stroke stroke, const Vec3 &point, const Vec3 &along, int count)
    {
        const double b = Vec::dot(point, along);
        const double discriminant = b * b - (Vec::dot(point, point) - 1);
        if (!(discriminant > 0))
            return;
        const double root = std::sqrt(discriminant);
        segment(stroke, Vec::add(point, Vec::scale(along, -b - root)), Vec::add(point, Vec::scale(along, -b + root)),
                count);
    }

    // The half line from `start` (inside the ball) along the unit vector
    // `along`, up to the ball's surface.
    void ray(Stroke stroke, const Vec3 &start, const Vec3 &along, int count)
    {
        const double b = Vec::dot(start, along);
        const double discriminant = b * b - (Vec::dot(start, start) - 1);
        if (!(discriminant > 0))
            return;
        const double end = -b + std::sqrt(discriminant);
        if (end > 0)
            segment(stroke, start, Vec::add(start, Vec::scale(along, end)), count);
    }

    void segment(Stroke stroke, const Vec3 &from, const Vec3 &to, int count)
    {
        const Vec3 step = Vec::scale(Vec::sub(to, from), 1.0 / count);
        for (int i = 0; i < count; ++i)
            pieces.push_back({stroke, Vec::add(from, Vec::scale(step, i)),
                              i + 1 == count ? to : Vec::add(from, Vec::scale(step, i + 1))});
    }

    // The circle around `centre` of `radius` across the unit vector `normal`;
    // only the arcs inside the ball when `clip`.
    void circle(Stroke stroke, const Vec3 &centre, const Vec3 &normal, double radius, int count, bool clip)
    {
        Vec3 u{}, v{};
        Vec::perpendicularPair(normal, u, v);
        auto at = [&](int i) {
            const double phi = 2 * std::numbers::pi * i / count;
            return Vec::add(centre,
                            Vec::add(Vec::scale(u, radius * std::cos(phi)), Vec::scale(v, radius * std::sin(phi))));
        };
        Vec3 previous = at(0);
        for (int i = 1; i <= count; ++i) {
            const Vec3 next = at(i % count);
            if (!clip || (insideBall(previous) && insideBall(next)))
                pieces.push_back({stroke, previous, next});
            previous = next;
        }
    }

    // One nappe: generators from the apex to the ball's surface, and rings
    // evenly spaced along them.
    void nappe(Stroke stroke, const Vec3 &apex, const Vec3 &axis, double halfAngle)
    {
        Vec3 u{}, v{};
        Vec::perpendicularPair(axis, u, v);
        const double along = std::cos(halfAngle);
        const double across = std::sin(halfAngle);
        for (int k = 0; k < ConeWireframe::generatorsPerNappe; ++k) {
            const double phi = 2 * std::numbers::pi * k / ConeWireframe::generatorsPerNappe;
            const Vec3 out = Vec::add(Vec::scale(u, std::cos(phi)), Vec::scale(v, std::sin(phi)));
            ray(stroke, apex, Vec::add(Vec::scale(axis, along), Vec::scale(out, across)), 8);
        }
        // No generator inside the ball is longer than its diameter.
        for (int k = 1; k <= ConeWireframe::ringsPerNappe; ++k) {
            const double slant = 2.0 * k / ConeWireframe::ringsPerNappe;
            if (across * slant > 0)
                circle(stroke, Vec::add(apex, Vec::scale(axis, along * slant)), axis, across * slant,
                       ConeWireframe::segmentsPerRing, true);
        }
    }

    // A square of the plane through `apex` across `normal`, as a grid: the
    // largest inside the disc the ball cuts from the plane.
    void plane(const Vec3 &apex, const Vec3 &normal)
    {
        const double offset = Vec::dot(apex, normal);
        const double half = std::sqrt(std::max(0.0, 1 - offset * offset)) / std::numbers::sqrt2;
        if (!(half > 0))
            return;
        const Vec3 centre = Vec::scale(normal, offset);
        Vec3 u{}, v{};
        Vec::perpendicularPair(normal, u, v);
        constexpr int lines = 4; // on each side of the middle
        for (int i = -lines; i <= lines; ++i) {
            const double across = half * i / lines;
            for (const auto &[a, b] : {std::pair{u, v}, std::pair{v, u}}) {
                const Vec3 middle = Vec::add(centre, Vec::scale(a, across));
                segment(Stroke::Plane, Vec::sub(middle, Vec::scale(b, half)), Vec::add(middle, Vec::scale(b, half)), 8);
            }
        }
    }
};

} // namespace

std::vector<WirePiece> ConeWireframe::build(const ConeScene &scene, const ConeCamera &camera)
{
    Builder builder;
    const std::optional<Vec3> axis = Vec::direction(scene.apex, scene.baseCentre);
    if (scene.shape == ConeScene::Shape::None || !axis || !Vec::isFinite(scene.apex)
        || !Vec::isFinite(scene.baseCentre))
        return {};

    const Vec3 apex = camera.toScene(scene.apex);
    const Vec3 baseCentre = camera.toScene(scene.baseCentre);
    const double halfAngle = std::clamp(std::isnan(scene.halfAngle) ? 0 : scene.halfAngle, 0.0, std::numbers::pi / 2);
    switch (scene.shape) {
    case ConeScene::Shape::Cone:
        builder.nappe(Stroke::BaseNappe, apex, *axis, halfAngle);
        builder.nappe(Stroke::OppositeNappe, apex, Vec::scale(*axis, -1), halfAngle);
        builder.circle(Stroke::BaseCircle, baseCentre, *axis,
                       Vec::norm(Vec::sub(baseCentre, apex)) * std::tan(halfAngle), segmentsPerCircle, false);
        builder.chord(Stroke::Axis, apex, *axis, piecesPerLine);
        break;
    case ConeScene::Shape::Plane:
        builder.plane(apex, *axis);
        builder.chord(Stroke::Axis, apex, *axis, piecesPerLine);
        break;
    case ConeScene::Shape::Axis:
        builder.chord(Stroke::AxisAlone, apex, *axis, piecesPerLine);
        break;
    case ConeScene::Shape::None:
        break;
    }
    if (scene.hasLine && Vec::isFinite(scene.lineA) && Vec::isFinite(scene.lineB))
        if (const std::optional<Vec3> along = Vec::direction(scene.lineA, scene.lineB))
            builder.chord(Stroke::Line, camera.toScene(scene.lineA), *along, piecesPerLine);
    return std::move(builder.pieces);
}

namespace {

// The circle of a nappe's end: its centre and radius in the user's
// coordinates, for a cone whose apex and base centre are apart.
bool endCircle(const ConeScene &scene, Vec3 &axis, double &height, double &radius)
{
    const std::optional<Vec3> direction = Vec::direction(scene.apex, scene.baseCentre);
    if (scene.shape != ConeScene::Shape::Cone || !direction || !Vec::isFinite(scene.apex)
        || !Vec::isFinite(scene.baseCentre))
        return false;
    axis = *direction;
    height = Vec::norm(Vec::sub(scene.baseCentre, scene.apex));
    const double halfAngle = std::clamp(std::isnan(scene.halfAngle) ? 0 : scene.halfAngle, 0.0, std::numbers::pi / 2);
    radius = height * std::tan(halfAngle);
    return std::isfinite(height) && std::isfinite(radius);
}

} // namespace

ConeScene ConeWireframe::finiteFrame(const ConeScene &scene)
{
    ConeScene framed = scene;
    Vec3 axis{};
    double height = 0, radius = 0;
    if (!endCircle(scene, axis, height, radius))
        return framed;
    // The far centre, and the far circle's reach along each world axis.
    const Vec3 farCentre = Vec::sub(scene.apex, Vec::scale(axis, height));
    for (int i = 0; i < 3; ++i) {
        Vec3 reach{};
        reach[i] = radius * std::sqrt(std::max(0.0, 1 - axis[i] * axis[i]));
        for (const Vec3 &p : {Vec::add(farCentre, reach), Vec::sub(farCentre, reach)})
            framed.points.push_back({p, QString(), ScenePoint::Role::Apex});
    }
    return framed;
}

std::vector<WirePiece> ConeWireframe::buildFinite(const ConeScene &scene, const ConeCamera &camera,
                                                  double oppositeShare)
{
    Vec3 axis{};
    double height = 0, radius = 0;
    if (!endCircle(scene, axis, height, radius))
        return build(scene, camera);

    Builder builder;
    const Vec3 apex = camera.toScene(scene.apex);
    // The nappes in scene units: from the apex to the end circle's centre,
    // and the circle's radius.
    const Vec3 toBase = Vec::sub(camera.toScene(scene.baseCentre), apex);
    const double sceneHeight = Vec::norm(toBase);
    const double sceneRadius = radius / height * sceneHeight;
    Vec3 u{}, v{};
    Vec::perpendicularPair(axis, u, v);
    for (const int sense : {1, -1}) {
        const Stroke stroke = sense > 0 ? Stroke::BaseNappe : Stroke::OppositeNappe;
        const double share = sense > 0 ? 1 : oppositeShare;
        const Vec3 along = Vec::scale(toBase, sense * share);
        const double endRadius = sceneRadius * share;
        for (int k = 0; k < figureGenerators; ++k) {
            const double phi = 2 * std::numbers::pi * k / figureGenerators;
            const Vec3 out
                = Vec::add(Vec::scale(u, endRadius * std::cos(phi)), Vec::scale(v, endRadius * std::sin(phi)));
            builder.segment(stroke, apex, Vec::add(apex, Vec::add(along, out)), 1);
        }
        for (int k = 1; k <= figureRings + 1; ++k) {
            const double part = double(k) / (figureRings + 1);
            const Stroke ring = k == figureRings + 1 && sense > 0 ? Stroke::BaseCircle : stroke;
            builder.circle(ring, Vec::add(apex, Vec::scale(along, part)), axis, endRadius * part, segmentsPerRing,
                           false);
        }
    }
    // The axis from one end circle to the other, a little beyond each.
    const Vec3 overshoot = Vec::scale(toBase, 0.15);
    builder.segment(Stroke::Axis, Vec::sub(Vec::sub(apex, Vec::scale(toBase, oppositeShare)), overshoot),
                    Vec::add(Vec::add(apex, toBase), overshoot), 1);
    if (scene.hasLine && Vec::isFinite(scene.lineA) && Vec::isFinite(scene.lineB))
        if (const std::optional<Vec3> lineAlong = Vec::direction(scene.lineA, scene.lineB))
            builder.chord(Stroke::Line, camera.toScene(scene.lineA), *lineAlong, 1);
    return std::move(builder.pieces);
}
