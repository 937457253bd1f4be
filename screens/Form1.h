// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <memory>

class App;
struct EntryField;
struct Entries;
namespace Ui {
class Form1;
}

// The input window: the apex and base centre of the cone, its total angle,
// and two points of the line. Its thirteen entry boxes are the program's only
// input; they are read by "EQUATION DU CONE" alone.
class Form1 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form1)

public:
    explicit Form1(App &app);
    ~Form1() override;

    // Puts the keyboard focus on the box of that entry with its text
    // selected, ready to be typed over.
    void selectEntry(const EntryField &entry);

    // The thirteen texts as they are in the boxes.
    Entries typedEntries() const;

private:
    void cmdEquationClicked();
    void cmdAideClicked();
    void cmdEffacerClicked();
    void cmdQuitter1Clicked();

    App &m_app;
    std::unique_ptr<Ui::Form1> m_ui;
};
