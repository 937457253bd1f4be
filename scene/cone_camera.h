// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The 3D view's camera: where the scene is (framed once per scene), from where
// the user looks at it (orbit angles and zoom), and where a point of space
// lands in the view's rectangle.
//
// Two coordinate systems meet here. The user's coordinates are whatever the
// entries held, anything from 1E-200 to 1E300. Scene units put the centre of
// the scene's box at the origin and make the ball around the box, margin
// included, of radius 1; everything the view draws is computed in scene units,
// where squaring and rounding are harmless.
//
// The projection is orthographic. A perspective camera would need a near
// plane, and a zoom or a turn could bring a point onto the eye, where the
// division by depth blows up; with parallel rays any point of the ball stays
// in view at any angle, and parallel lines stay parallel, as in the drawings of
// a geometry textbook.

#include "scene/cone_scene.h"

#include <QPointF>
#include <QRectF>
#include <QtGlobal>

class ConeCamera final
{
    Q_DISABLE_COPY_MOVE(ConeCamera)

public:
    static constexpr double defaultYaw = 30; // degrees, about the Z axis
    static constexpr double defaultPitch = 20; // degrees above the XY plane
    static constexpr double minZoom = 0.25;
    static constexpr double maxZoom = 40;

    ConeCamera();

    // Centres the scene units on the box around S, T, the base circle, A, B
    // and the points, and sizes them to the ball around that box.
    void frame(const ConeScene &scene);
    // From the user's coordinates to scene units. Always finite: a point far
    // outside the scene, or not finite at all, is clamped to far outside.
    Vec3 toScene(const Vec3 &world) const;

    void setViewport(const QRectF &viewport);
    QRectF viewport() const { return m_viewport; }

    double yaw() const { return m_yaw; }
    double pitch() const { return m_pitch; }
    double zoom() const { return m_zoom; }
    // Turns the eye around the scene's centre: yaw wraps round, pitch stops
    // at the poles (looking straight down or up).
    void rotate(double yawDegrees, double pitchDegrees);
    void zoomBy(double factor);
    void reset();

    // Where a point lands in the viewport, and how far it is from the eye:
    // -1 at the front of the scene's ball, 0 at its centre, 1 at its back.
    QPointF project(const Vec3 &world) const { return projectScene(toScene(world)); }
    double depth(const Vec3 &world) const { return depthScene(toScene(world)); }
    QPointF projectScene(const Vec3 &scene) const;
    double depthScene(const Vec3 &scene) const;
    // How a direction of space shows on the screen, y downwards, of length 1
    // for a unit vector across the line of sight (for the trihedron).
    QPointF screenDirection(const Vec3 &direction) const;
    // Pixels per scene unit.
    double pixelsPerUnit() const;

private:
    void orient();

    // Scene units are reached in two steps, each with numbers of a sane size:
    // first around the points (their box's centre and half size), then around
    // the points and the base circle, whose radius can be 1E16 times the
    // axis's length near 180°.
    Vec3 m_pointsCentre{};
    double m_pointsHalfSize = 1;
    Vec3 m_sceneCentre{}; // in the first step's units
    double m_sceneRadius = 1;

    double m_yaw = defaultYaw;
    double m_pitch = defaultPitch;
    double m_zoom = 1;
    QRectF m_viewport{0, 0, 1, 1};
    // The eye's frame in scene units: screen right, screen up, towards the eye.
    Vec3 m_right{};
    Vec3 m_up{};
    Vec3 m_toEye{};
};
