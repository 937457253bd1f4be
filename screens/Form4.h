// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class Form4;
}

// The info window: one line of help and the way back to the input window.
class Form4 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form4)

public:
    Form4();
    ~Form4() override;

    void writeHelp(const QString &text);

signals:
    // "RETOUR A LA PAGE DE SAISIE": the window has closed.
    void inputRequested();
    void practiceRequested();

private:
    void command1Clicked();

    std::unique_ptr<Ui::Form4> m_ui;
};
