// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scene/cone_scene.h"

#include <QSizeF>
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
// view's own scene, camera and wireframe; only the drawing and what it is
// framed on are here. Each label sits at the first free place around its
// point, away from the other labels, the points and the line.
QString tikzFigure(const Verification &verification, const std::vector<FigurePoint> &intersections);

// What the figure's camera frames: the cone as drawn (both end circles),
// `intersections`, and of the line only the part near the cone: A and B
// when they are near it, else the line's point nearest the apex. A point
// far off would shrink the cone to a dot and seem to take the line away
// from it.
ConeScene figureFrame(const Verification &verification, const std::vector<FigurePoint> &intersections);

// The size in millimetres the figure allows for a point's label, its LaTeX
// name ("S", "I_1") set in \small: a little over what TeX makes of it, so
// that labels kept apart by it never touch.
QSizeF figureLabelSize(const QString &name);
