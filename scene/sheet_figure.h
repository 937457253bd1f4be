// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An exercise's figure as a textbook prints it, laid out once in
// millimetres, for every drawer: the LaTeX sheets' TikZ, the OpenDocument
// sheets' SVG and the practice window's painter each only turn it into
// their own strokes and text. The geometry is the 3D view's own scene,
// camera and wireframe, seen from its first camera, or from another view
// where that one would mislead (see figureLayout).
//
// Coordinates are in millimetres from the picture's bottom left corner, y
// going up, as in a textbook's figure and in TikZ; a drawer whose y goes
// down (SVG, a painter) turns them over: (x, height − y).

#include "scene/cone_camera.h"
#include "scene/cone_scene.h"
#include "scene/cone_wireframe.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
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

// How a kind of line is drawn: its colour as 0xRRGGBB, already mixed with
// the paper's white where it lies behind, its width in millimetres, dashed
// or not (the line where the cone hides it). The colours are the 3D view's.
// A line in front is drawn over a white halo `lineHalo` mm wide.
struct FigurePen
{
    std::uint32_t rgb = 0;
    double width = 0;
    bool dashed = false;
};
FigurePen figurePen(WirePiece::Stroke stroke, bool behind);
constexpr double lineHalo = 0.75;
// The colour of a point's mark and label, 0xRRGGBB.
std::uint32_t figureMarkColour(ScenePoint::Role role);

struct SheetFigure
{
    // One straight piece of a line of the wireframe. Pieces come in drawing
    // order: the faint wireframes first, what lies behind before what lies
    // in front, the line last; a piece often goes on from the last one.
    // The line's pieces are `behind` where the cone hides them (or holds
    // them), which are drawn dashed, and the others drawn over a white halo
    // that cuts the cone's lines where the line passes in front.
    struct Segment
    {
        WirePiece::Stroke stroke;
        bool behind = false;
        QPointF from;
        QPointF to;
    };
    // One of the frame's axes x, y, z, drawn small in the bottom left
    // corner as a dark grey arrow from `origin`, its name in black, lower
    // case, a little smaller than the points' names, centred at `label`.
    struct Axis
    {
        QPointF tip;
        QPointF label;
        QChar name;
    };
    // A point marked: a disc of `markRadius` in its role's colour on a white
    // ring of `ringRadius`, and its name centred in `labelBox`.
    struct Mark
    {
        QPointF at;
        QString name; // in LaTeX: "S", "I_1"
        ScenePoint::Role role = ScenePoint::Role::Apex;
        QRectF labelBox;
    };

    static constexpr double width = 71, height = 62;
    static constexpr double markRadius = 0.7, ringRadius = 1.05;
    static constexpr QPointF origin{7.5, 7.5};

    // No cone to draw (the entries make none): the picture says so
    // (« Pas de cône à dessiner. ») and holds nothing else.
    bool empty = false;
    std::vector<Segment> segments;
    std::vector<Axis> axes;
    // Marks are drawn after every segment and axis, labels last.
    std::vector<Mark> marks;
};

// Whether a figure draws its line: a sujet may leave it to the pupil, the
// figure then showing the cone with S and T alone.
enum class FigureLine { Drawn, Left };

// The figure: the cone (both nappes as a wireframe, cut at the base plane
// and as far beyond the apex, or a little less), the dashed axis, the line
// from the first to the last of A, B and the points where it meets the cone,
// a little beyond, the points S, T, A and B, and `intersections` (none for a
// sujet: the figure then gives no answer away). A point framed out (A or B
// far from the cone) is not marked. Each label sits at the first free place
// around its point, away from the other labels, the points and the line.
SheetFigure sheetFigure(const Verification &verification, const std::vector<FigurePoint> &intersections,
                        FigureLine line = FigureLine::Drawn);

// The view a figure is seen from, in the 3D view's camera angles.
struct FigureAngles
{
    double yaw = ConeCamera::defaultYaw;
    double pitch = ConeCamera::defaultPitch;
};
// How a figure is laid out: its view, and how long its opposite nappe is
// drawn, as a share of the other's length. The first view and both nappes
// alike, unless from there the drawn line would seem to pass through S
// though the line misses S (it keeps 2.2 mm from S's centre), or to cross
// the cone though it meets it nowhere (it keeps 1 mm from each nappe's
// outline); then the nearest of many other views, with the opposite nappe
// shorter if it must be, where it seems to do neither, or, where none is
// clear, the one that keeps the line furthest from S's dot and then lays
// the least of it over the nappes, drawn alike (its parts over them then
// show whether they pass in front or behind). The same with its line or
// without.
struct FigureLayout
{
    FigureAngles angles;
    double oppositeShare = 1;
};
FigureLayout figureLayout(const Verification &verification);

// Where the line meets the cone, as the verification finds it (none for a
// degenerate cone or line).
std::vector<Vec3> meetingPoints(const Verification &verification);

// What the figure's camera frames: the cone as drawn (both end circles),
// the points where the line meets it, and of the line only the part near
// the cone: A and B when they are near it, else the line's point nearest
// the apex. A point far off would shrink the cone to a dot and seem to take
// the line away from it.
ConeScene figureFrame(const Verification &verification);

// The room in millimetres the figure keeps for a point's label, its LaTeX
// name ("S", "I_1") set small (about 9 points): a little over what TeX
// makes of it, so that labels kept apart by it never touch.
QSizeF figureLabelSize(const QString &name);
