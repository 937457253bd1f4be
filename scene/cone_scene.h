// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the 3D view draws, in the user's own coordinates: the double cone (or
// what is left of it in a degenerate case), the line through two points, and
// the labelled points. Plain numbers, so that whoever knows the geometry fills
// it and the view needs to know nothing about how it was computed.
//
// The scene engine is geometry only, on Qt Core and no graphical library:
// `sceneOf` fills a scene from a verification, the camera projects it onto a
// flat picture and the wireframe says which segments to draw. The 3D
// window's widget (screens/view) paints what it gives, and so can anything
// else that draws a figure.

#include <QString>

#include <array>
#include <vector>

using Vec3 = std::array<double, 3>;

struct ScenePoint
{
    // Each role has its own colour; an intersection point takes the colour of
    // the nappe it lies on.
    enum class Role { Apex, BaseCentre, LinePoint, BaseNappe, OppositeNappe };

    Vec3 at{};
    QString label;
    Role role = Role::Apex;
};

struct ConeScene
{
    enum class Shape {
        Cone, // a double cone of half angle ]0; 90°[ (90° itself draws as a cone whose nappes lie flat)
        Plane, // total angle 180°: the plane through the apex, across the axis
        Axis, // total angle 0: the cone shrinks to its axis
        None, // the apex is the base centre: no axis, nothing but `message`
    };

    Shape shape = Shape::None;
    Vec3 apex{};
    Vec3 baseCentre{};
    double halfAngle = 0; // radians, in [0; pi/2]
    bool hasLine = false;
    Vec3 lineA{};
    Vec3 lineB{};
    std::vector<ScenePoint> points; // S, T, A, B, I1, I2: drawn in this order, the last on top
    QString message; // shown alone when nothing can be drawn
};
