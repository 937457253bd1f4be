// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scene/sheet_figure.h"

#include <QString>

#include <vector>

// What a sheet with figures needs in its preamble: TikZ and the colours,
// which are the 3D view's.
QString tikzPreamble();

// The exercise's figure (`sheetFigure`) as a TikZ picture, a little under
// 7 cm wide: the pieces of one kind of line make one path each.
QString tikzFigure(const Verification &verification, const std::vector<FigurePoint> &intersections,
                   FigureLine line = FigureLine::Drawn);
