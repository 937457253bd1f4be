// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/Form3.h"
#include "ui_Form3.h"

#include "screens/window_look.h"

// Displays the six intersection texts it is handed and turns button clicks into signals. It
// computes nothing and keeps no copy of the texts, so what the boxes hold is all it knows.
Form3::Form3()
    : m_ui(std::make_unique<Ui::Form3>())
{
    // Creates the child widgets, so it must run before anything below reaches them through m_ui.
    m_ui->setupUi(this);
    using WindowLook::rgb;
    WindowLook::apply(
        *this, QPalette::ButtonText,
        {
            {{"QLineEdit"}, {.pointSize = 14.25, .background = rgb(0xE0E0E0), .text = rgb(0x0000C0)}},
            {{"QLabel"}, {.pointSize = 14.25, .background = rgb(0x000000), .text = rgb(0xFFFFFF)}},
            {{"LblIntersection", "LblPtInters1", "LblPtInters2"}, {.pointSize = 11.25, .text = rgb(0x00FF00)}},
            {{"Line1"}, {.text = rgb(0x00FF00)}},
            {{"FaceButton"}, {.pointSize = 11.25, .face = rgb(0x00C000)}},
            {{"CmdQuitter3"}, {.face = rgb(0xFFC080)}},
        });
    // The title bar stays empty. An empty title would show the program's
    // name instead, and uic drops a title of blanks from the form.
    setWindowTitle(QStringLiteral(" "));
    connect(m_ui->CmdNouvCalc, &QPushButton::clicked, this, &Form3::cmdNouvCalcClicked);
    connect(m_ui->CmdQuitter3, &QPushButton::clicked, this, &Form3::cmdQuitter3Clicked);
    connect(m_ui->CmdVue3D3, &QPushButton::clicked, this, &Form3::verificationRequested);
    m_ui->TxtIntersectX1->setFocus();
}

// Defined here, where ui_Form3.h makes Ui::Form3 complete: unique_ptr cannot delete a type that is
// only forward-declared.
Form3::~Form3() = default;

void Form3::writeIntersection(const IntersectionTexts &texts)
{
    // Order matters: 0 to 2 are X, Y, Z of the first point, 3 to 5 those of the second.
    m_ui->TxtIntersectX1->setText(texts[0]);
    m_ui->TxtIntersectY1->setText(texts[1]);
    m_ui->TxtIntersectZ1->setText(texts[2]);
    m_ui->TxtIntersectX2->setText(texts[3]);
    m_ui->TxtIntersectY2->setText(texts[4]);
    m_ui->TxtIntersectZ2->setText(texts[5]);
}

void Form3::cmdNouvCalcClicked()
{
    // Unlike the quit button, this leaves the window open.
    emit inputRequested();
}

void Form3::cmdQuitter3Clicked()
{
    close();
    emit quitRequested();
}
