// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scene/sheet_figure.h"

#include <QByteArray>

// An exercise's figure as an SVG picture for the OpenDocument sheets: the
// same layout as the LaTeX sheets' TikZ (`sheetFigure`), in millimetres,
// with the 3D view's colours; `intersections` none for a sujet.
QByteArray svgFigure(const Verification &verification, const std::vector<FigurePoint> &intersections,
                     FigureLine line = FigureLine::Drawn);
