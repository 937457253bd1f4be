// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class CalcError;
class QWidget;
struct EntryField;

// Tells the user about a failed calculation (in the words of
// `failureMessage`) in a warning box over the window that was clicked,
// without waiting for it to be closed: the click's handler ends and the
// program goes on, with every entry, window and the calculation state as
// they were. Once the box is closed, the user is back where the work goes
// on: `correct` is told the entry that does not read, to bring the user to
// it in the input window; a failure of no entry brings the clicked window to
// the front.
void reportFailure(QWidget &clicked, const CalcError &error, std::function<void(const EntryField &)> correct);
