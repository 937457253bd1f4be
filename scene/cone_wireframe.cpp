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
