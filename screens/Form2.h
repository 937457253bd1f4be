// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <memory>

class App;
struct CalcState;
namespace Ui {
class Form2;
}

// The equation window: the ten coefficients of the conical surface and the
// axis in symmetric form. Its boxes only display; nothing reads them back.
class Form2 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form2)

public:
    explicit Form2(App &app);
    ~Form2() override;

    // Writes the sixteen display texts of the last cone equation.
    void writeEquation(const CalcState &state);

private:
    void cmdIntersectionClicked();
    void cmdEquatConeClicked();
    void cmdQuitter2Clicked();

    App &m_app;
    std::unique_ptr<Ui::Form2> m_ui;
};
