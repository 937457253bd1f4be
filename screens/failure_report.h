// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class App;
class CalcError;
class QWidget;

// Tells the user about a failed calculation (in the words of
// `failureMessage`) in a warning box over the window that was clicked,
// without waiting for it to be closed: the click's handler ends and the
// program goes on, with every entry, window and the calculation state as
// they were. Closing the box over an entry that does not read brings the
// user to that entry in the input window.
void reportFailure(App &app, QWidget &clicked, const CalcError &error);
