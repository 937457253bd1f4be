// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scene/verification_scene.h"

#include "verification/verification.h"

#include <algorithm>
#include <numbers>

namespace {

// Turns a checked calculation into the scene to be drawn. The degenerate case picks the shape and
// decides whether there is a line; the points then follow in a fixed order, S, T, A, B and the
// intersections, each intersection taking the role of its nappe. A nappe that is neither base nor
// opposite falls back to the apex role.
ScenePoint::Role roleOf(Nappe nappe)
{
    switch (nappe) {
    case Nappe::Base:
        return ScenePoint::Role::BaseNappe;
    case Nappe::Opposite:
        return ScenePoint::Role::OppositeNappe;
    case Nappe::Apex:
    case Nappe::Plane:
        break;
    }
    return ScenePoint::Role::Apex;
}

} // namespace

ConeScene sceneOf(const Verification &v)
{
    ConeScene scene;
    switch (v.degenerate) {
    case Degenerate::ApexIsBaseCentre:
        scene.shape = ConeScene::Shape::None;
        scene.message = v.degenerateSentence;
        break;
    case Degenerate::ZeroAngle:
        scene.shape = ConeScene::Shape::Axis;
        break;
    case Degenerate::FlatAngle:
        scene.shape = ConeScene::Shape::Plane;
        break;
    case Degenerate::None:
    // Equal points A and B take away only the line, so the cone keeps its shape.
    case Degenerate::LinePointsEqual:
        scene.shape = ConeScene::Shape::Cone;
        break;
    }
    scene.apex = v.apex;
    scene.baseCentre = v.baseCentre;
    // Kept within 0 to π/2: a half angle of 2.0 becomes about 1.5708.
    scene.halfAngle = std::clamp(v.halfAngle, 0.0, std::numbers::pi / 2);
    scene.hasLine = v.degenerate != Degenerate::LinePointsEqual;
    scene.lineA = v.lineA;
    scene.lineB = v.lineB;

    scene.points.push_back({v.apex, QStringLiteral("S"), ScenePoint::Role::Apex});
    scene.points.push_back({v.baseCentre, QStringLiteral("T"), ScenePoint::Role::BaseCentre});
    // A and B are added even when they coincide and `hasLine` is false.
    scene.points.push_back({v.lineA, QStringLiteral("A"), ScenePoint::Role::LinePoint});
    scene.points.push_back({v.lineB, QStringLiteral("B"), ScenePoint::Role::LinePoint});
    // Labels count from 1: index 0 gives I1.
    for (std::size_t i = 0; i < v.points.size(); ++i)
        scene.points.push_back({v.points[i].at, QStringLiteral("I%1").arg(i + 1), roleOf(v.points[i].nappe)});
    return scene;
}
