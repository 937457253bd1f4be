// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>
#include <QStringList>

#include <initializer_list>
#include <optional>

class QWidget;

// The fonts and colours of a window's controls, set by its form class at
// creation. Qt's style sheets would say the same in fewer words, but they
// route every control through the style-sheet style, which costs more at
// start-up (about 9 ms for the input window) than building the window itself.
namespace WindowLook {

// A fixed colour written as in a colour picker: rgb(0xE0E0E0).
inline QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

// What a rule sets; anything left out keeps the window's default. Every font
// is Arial, bold.
struct Look
{
    qreal pointSize = 0;
    QColor background{};
    QColor text{};
    QColor face{}; // a push button's own colour
};

// The controls a rule is for: class names ("QLineEdit", "QLabel",
// "FaceButton", "QFrame") or object names. Rules apply in order, so a later
// rule for a few named controls overrides an earlier one for their class.
struct Rule
{
    QStringList controls;
    Look look;
};

// `background` is the window's own colour, a fixed one or a system colour
// given by its role.
void apply(QWidget &window, const QColor &background, std::initializer_list<Rule> rules);
void apply(QWidget &window, QPalette::ColorRole background, std::initializer_list<Rule> rules);

// Makes the window visible, in front of the others, and active.
void bringToFront(QWidget &window);

} // namespace WindowLook
