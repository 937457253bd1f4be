// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The lines the 3D view draws, in scene units (see ConeCamera), computed once
// per scene; turning or zooming only projects them again. Every line is cut
// at the scene's ball (radius 1 around the origin): the nappes, the axis and
// the line are infinite, the ball is what the view shows of them. Long lines
// come in short pieces so that each piece can fade with its own depth.

#include "scene/cone_camera.h"
#include "scene/cone_scene.h"

#include <vector>

struct WirePiece
{
    enum class Stroke {
        BaseNappe, // generators and rings of the nappe that holds the base
        OppositeNappe, // the other nappe, beyond the apex
        BaseCircle,
        Axis, // dashed: the cone's axis, or the plane's normal through the apex
        AxisAlone, // solid: all that is left of a cone of angle 0
        Plane, // the grid of the plane a cone of 180° becomes
        Line,
    };

    Stroke stroke;
    Vec3 from;
    Vec3 to;
};

namespace ConeWireframe {

constexpr int generatorsPerNappe = 24;
constexpr int ringsPerNappe = 10;
constexpr int segmentsPerRing = 64;
constexpr int segmentsPerCircle = 96;
constexpr int piecesPerLine = 12;

// Empty for a scene of shape None, or one whose apex and base centre are one
// point (there is no axis to draw around).
std::vector<WirePiece> build(const ConeScene &scene, const ConeCamera &camera);

// The cone as a textbook's figure draws it: the nappe of the base cut at the
// base plane, the other nappe as far beyond the apex, each with a few rings,
// and the axis dashed from end to end; the line is cut at the scene's ball as
// in `build`. A plane (180°) or an axis alone (0°) is drawn as `build` draws
// it. `camera` must have framed `finiteFrame(scene)`. `oppositeShare` of
// that length is drawn of the opposite nappe (1: as long as the other).
std::vector<WirePiece> buildFinite(const ConeScene &scene, const ConeCamera &camera, double oppositeShare = 1);
// The scene with the far circle of the opposite nappe among its framed
// points, so that the camera's ball holds the whole figure. The points added
// have no label.
ConeScene finiteFrame(const ConeScene &scene);

constexpr int figureGenerators = 16;
constexpr int figureRings = 3; // between the apex and each nappe's end circle

} // namespace ConeWireframe
