// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculation/intersection.h"

#include <QWidget>

#include <memory>

struct CalcState;
struct EntryField;
namespace Ui {
class Form2;
}

// The equation window: the ten coefficients of the conical surface and the
// axis in symmetric form. Its boxes only display; nothing reads them back.
// "INTERSECTION CONE DROITE" computes the intersection from the state the
// last cone equation left; the window says what the user asked by its
// signals.
class Form2 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form2)

public:
    explicit Form2(CalcState &state);
    ~Form2() override;

    // Writes the sixteen display texts of the last cone equation.
    void writeEquation(const CalcState &state);

signals:
    void intersectionComputed(const IntersectionTexts &texts);
    void inputRequested();
    void verificationRequested();
    void entryToCorrect(const EntryField &entry);
    // "QUITTER": the window has closed; the program ends.
    void quitRequested();

private:
    void cmdIntersectionClicked();
    void cmdEquatConeClicked();
    void cmdQuitter2Clicked();

    CalcState &m_state;
    std::unique_ptr<Ui::Form2> m_ui;
};
