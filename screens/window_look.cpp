// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/window_look.h"

#include "screens/face_button.h"

#include <QWidget>

namespace WindowLook {

namespace {

// An exact object name matches, and so does any class the control derives from: a rule for
// "QFrame" also reaches a QLabel, which inherits it.
bool isFor(const Rule &rule, const QWidget &control)
{
    for (const QString &name : rule.controls) {
        if (control.objectName() == name || control.inherits(qPrintable(name)))
            return true;
    }
    return false;
}

// Only the fields that `from` sets are copied, so a later rule with just a text colour keeps the
// point size of an earlier one.
void merge(Look &into, const Look &from)
{
    if (from.pointSize > 0)
        into.pointSize = from.pointSize;
    if (from.background.isValid())
        into.background = from.background;
    if (from.text.isValid())
        into.text = from.text;
    if (from.face.isValid())
        into.face = from.face;
}

void give(QWidget &control, const Look &look)
{
    if (look.pointSize > 0) {
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPointSizeF(look.pointSize);
        control.setFont(font);
    }
    if (look.background.isValid() || look.text.isValid()) {
        QPalette palette = control.palette();
        if (look.background.isValid()) {
            palette.setColor(control.backgroundRole(), look.background);
            // A child widget does not fill its own background by default, so the colour alone
            // might not show.
            control.setAutoFillBackground(true);
        }
        if (look.text.isValid())
            palette.setColor(control.foregroundRole(), look.text);
        control.setPalette(palette);
    }
    // For any other kind of control the cast gives null and the face colour is ignored.
    if (auto *button = qobject_cast<FaceButton *>(&control); button && look.face.isValid())
        button->setFaceColor(look.face);
}

} // namespace

void apply(QWidget &window, const QColor &background, std::initializer_list<Rule> rules)
{
    // Set before the controls' own colours: children inherit this palette, and give() starts from
    // the palette each control then has.
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, background);
    window.setPalette(palette);

    // Deeper widgets match no rule; they only inherit fonts and colours from their parents.
    for (QWidget *control : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        Look look;
        for (const Rule &rule : rules) {
            if (isFor(rule, *control))
                merge(look, rule.look);
        }
        give(*control, look);
    }
}

void apply(QWidget &window, QPalette::ColorRole background, std::initializer_list<Rule> rules)
{
    // The role becomes a fixed colour here, read before the window's palette is changed.
    apply(window, window.palette().color(background), rules);
}

void bringToFront(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace WindowLook
