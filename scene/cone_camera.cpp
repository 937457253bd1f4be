// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scene/cone_camera.h"

#include "scene/vec3.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Room around the scene's box, so that labels and point marks at its corners
// stay inside the view.
constexpr double margin = 1.15;
// Where toScene clamps: far outside the view at any zoom, yet small enough
// for the painter's arithmetic.
constexpr double farAway = 1e6;

constexpr double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

double clampFinite(double x)
{
    if (std::isnan(x))
        return 0;
    return std::clamp(x, -farAway, farAway);
}

// The points the scene's box is around, those that are finite.
std::vector<Vec3> framedPoints(const ConeScene &scene)
{
    std::vector<Vec3> points{scene.apex, scene.baseCentre};
    if (scene.hasLine) {
        points.push_back(scene.lineA);
        points.push_back(scene.lineB);
    }
    for (const ScenePoint &point : scene.points)
        points.push_back(point.at);
    std::erase_if(points, [](const Vec3 &p) { return !Vec::isFinite(p); });
    return points;
}

} // namespace

ConeCamera::ConeCamera()
{
    orient();
}

void ConeCamera::frame(const ConeScene &scene)
{
    m_pointsCentre = {};
    m_pointsHalfSize = 1;
    m_sceneCentre = {};
    m_sceneRadius = 1;
    const std::vector<Vec3> points = framedPoints(scene);
    if (points.empty())
        return;

    // Step one: the points' box, its centre and half size taken from halves
    // so that 1E308 and −1E308 do not overflow.
    Vec3 low = points.front();
    Vec3 high = points.front();
    for (const Vec3 &p : points)
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], p[i]);
            high[i] = std::max(high[i], p[i]);
        }
    double halfSize = 0;
    double tinySize = 0;
    for (int i = 0; i < 3; ++i) {
        m_pointsCentre[i] = low[i] / 2 + high[i] / 2;
        halfSize = std::max(halfSize, high[i] / 2 - low[i] / 2);
        tinySize = std::max(tinySize, high[i] - low[i]);
    }
    // Halving the smallest doubles gives 0: their difference is exact and
    // small. One point alone sits at the centre whatever the size.
    m_pointsHalfSize = halfSize > 0 ? halfSize : tinySize > 0 && std::isfinite(tinySize) ? tinySize : 1;

    // Step two, in step one's units: the box again, now with the base circle.
    Vec3 low1 = toScene(points.front());
    Vec3 high1 = low1;
    auto include = [&](const Vec3 &p, double reach) {
        for (int i = 0; i < 3; ++i) {
            low1[i] = std::min(low1[i], p[i] - reach);
            high1[i] = std::max(high1[i], p[i] + reach);
        }
    };
    for (const Vec3 &p : points)
        include(toScene(p), 0);
    const std::optional<Vec3> axis = Vec::direction(scene.apex, scene.baseCentre);
    if (scene.shape == ConeScene::Shape::Cone && axis && Vec::isFinite(scene.apex) && Vec::isFinite(scene.baseCentre)) {
        const Vec3 apex = toScene(scene.apex);
        const Vec3 centre = toScene(scene.baseCentre);
        const double halfAngle
            = std::clamp(std::isnan(scene.halfAngle) ? 0 : scene.halfAngle, 0.0, std::numbers::pi / 2);
        // At most about 1E16 (the tangent of the double nearest 90°) times a
        // length of at most 1: finite.
        const double radius = Vec::norm(Vec::sub(centre, apex)) * std::tan(halfAngle);
        for (int i = 0; i < 3; ++i) {
            // The circle reaches r·sin(angle between the axis and that world axis).
            Vec3 reach{};
            reach[i] = radius * std::sqrt(std::max(0.0, 1 - (*axis)[i] * (*axis)[i]));
            include(Vec::add(centre, reach), 0);
            include(Vec::sub(centre, reach), 0);
        }
    }
    Vec3 half{};
    for (int i = 0; i < 3; ++i) {
        m_sceneCentre[i] = low1[i] / 2 + high1[i] / 2;
        half[i] = high1[i] / 2 - low1[i] / 2;
    }
    const double radius = Vec::norm(half) * margin;
    m_sceneRadius = radius > 0 && std::isfinite(radius) ? radius : 1;
}

Vec3 ConeCamera::toScene(const Vec3 &world) const
{
    Vec3 scene{};
    for (int i = 0; i < 3; ++i) {
        // Finite for any point of the box (it is at most half the box's size
        // from the centre); a point beyond it may overflow, and is clamped.
        const double inPoints = clampFinite((world[i] - m_pointsCentre[i]) / m_pointsHalfSize);
        scene[i] = clampFinite((inPoints - m_sceneCentre[i]) / m_sceneRadius);
    }
    return scene;
}

void ConeCamera::setViewport(const QRectF &viewport)
{
    m_viewport = viewport;
}

void ConeCamera::rotate(double yawDegrees, double pitchDegrees)
{
    if (std::isfinite(yawDegrees))
        m_yaw = std::remainder(m_yaw + yawDegrees, 360.0);
    if (std::isfinite(pitchDegrees))
        m_pitch = std::clamp(m_pitch + pitchDegrees, -90.0, 90.0);
    orient();
}

void ConeCamera::zoomBy(double factor)
{
    if (factor > 0 && std::isfinite(factor))
        m_zoom = std::clamp(m_zoom * factor, minZoom, maxZoom);
}

void ConeCamera::reset()
{
    m_yaw = defaultYaw;
    m_pitch = defaultPitch;
    m_zoom = 1;
    orient();
}

void ConeCamera::orient()
{
    // The eye sits on the unit sphere at longitude yaw and latitude pitch; Z is
    // up on the screen whenever the eye is not at a pole.
    const double yaw = radians(m_yaw);
    const double pitch = radians(m_pitch);
    m_toEye = {std::cos(pitch) * std::cos(yaw), std::cos(pitch) * std::sin(yaw), std::sin(pitch)};
    m_right = {-std::sin(yaw), std::cos(yaw), 0};
    m_up = Vec::cross(m_toEye, m_right);
}

double ConeCamera::pixelsPerUnit() const
{
    // The ball just inside the viewport's shorter side, with a thin border
    // where the nappes and the line end.
    return m_zoom * std::min(m_viewport.width(), m_viewport.height()) / 2 * 0.97;
}

QPointF ConeCamera::projectScene(const Vec3 &scene) const
{
    const double k = pixelsPerUnit();
    const QPointF centre = m_viewport.center();
    return {centre.x() + k * clampFinite(Vec::dot(scene, m_right)),
            centre.y() - k * clampFinite(Vec::dot(scene, m_up))};
}

double ConeCamera::depthScene(const Vec3 &scene) const
{
    return clampFinite(-Vec::dot(scene, m_toEye));
}

QPointF ConeCamera::screenDirection(const Vec3 &direction) const
{
    return {clampFinite(Vec::dot(direction, m_right)), -clampFinite(Vec::dot(direction, m_up))};
}
