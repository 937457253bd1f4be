// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scene/cone_scene.h"

#include <QString>

#include <vector>

struct Verification;

// A point of the answers to mark on the figure: its name in LaTeX ("I_1"),
// its formula as the answers write it, and where it is.
struct FigurePoint
{
    QString name;
    QString formula;
    Vec3 at{};
    // The line meets the cone at its apex, which the figure marks as S.
    bool atApex = false;
};

// What a sheet with figures needs in its preamble: TikZ and the colours,
// which are the 3D view's.
QString tikzPreamble();

// The exercise's figure as a TikZ picture, a little under 7 cm wide, seen
// from the 3D view's first camera: the cone (both nappes as a wireframe, cut
// at the base plane and as far beyond the apex), the dashed axis, the line,
// the points S, T, A and B, and `intersections`. The geometry is the 3D
// view's own scene, camera and wireframe; only the drawing is here.
QString tikzFigure(const Verification &verification, const std::vector<FigurePoint> &intersections);
