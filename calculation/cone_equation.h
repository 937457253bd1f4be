// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculation/calc_state.h"

#include <QStringList>

// Stores the thirteen entry texts and computes from them the equation of the
// conical surface (apex S, axis through the base centre T, half angle h):
// ((P − S)·d)² = |P − S|²·|d|²·cos²h with d = T − S, expanded into ten
// coefficients, together with the axis vector d and the line's direction.
//
// Throws CalcError for an entry that does not read as a number or an
// arithmetic fault; the state is then left exactly as it was.
void ComputeConeEquation(const Entries &typed, CalcState &state = Module1::state());

// The sixteen display texts of an equation, in the order the equation window
// shows them: the ten coefficients, the apex entries as typed, the axis
// vector.
QStringList equationTexts(const CalcState &state);

// cos(x) correctly rounded to the nearest double. The C library's cosine is a
// unit in the last place off for some angles, which shows in displayed digits.
double correctlyRoundedCos(double x);
