// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scene/cone_scene.h"

struct Verification;

// What the 3D view draws for a verified calculation: the cone as it really
// is (reduced angle, degenerate shapes), the line, and the true points of
// intersection in the colour of their nappe.
ConeScene sceneOf(const Verification &verification);
