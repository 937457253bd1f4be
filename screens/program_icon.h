// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

// The program's icon, for every window, at the sizes window managers show
// (title bar, task bar, window switcher). Desktops take the larger renderings
// from the scalable icon installed beside the launcher.
QIcon programIcon();
