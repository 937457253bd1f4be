// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculation/intersection.h"

#include <QWidget>

#include <memory>

namespace Ui {
class Form3;
}

// The intersection window: the two points where the line meets the surface,
// or the status texts that stand in for missing points.
class Form3 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form3)

public:
    Form3();
    ~Form3() override;

    void writeIntersection(const IntersectionTexts &texts);

signals:
    void inputRequested();
    void verificationRequested();
    // "QUITTER": the window has closed; the program ends.
    void quitRequested();

private:
    void cmdNouvCalcClicked();
    void cmdQuitter3Clicked();

    std::unique_ptr<Ui::Form3> m_ui;
};
