// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/Form4.h"
#include "ui_Form4.h"

#include "screens/window_look.h"

// Shows a help text handed in from outside and offers two ways on: Command1 closes the window
// before asking for the input window, while CmdEntrainement only emits its signal.
Form4::Form4()
    : m_ui(std::make_unique<Ui::Form4>())
{
    m_ui->setupUi(this);
    using WindowLook::rgb;
    WindowLook::apply(*this, QPalette::Button,
                      {
                          {{"TxtAide"}, {.pointSize = 9, .background = rgb(0x000000), .text = rgb(0xFFFFFF)}},
                          {{"Command1", "CmdEntrainement"}, {.pointSize = 11.25, .face = rgb(0x00C000)}},
                      });
    connect(m_ui->Command1, &QPushButton::clicked, this, &Form4::command1Clicked);
    // Signal wired straight to signal: no slot runs here, so the window stays open.
    connect(m_ui->CmdEntrainement, &QPushButton::clicked, this, &Form4::practiceRequested);
    m_ui->TxtAide->setFocus();
}

// Needs the complete Ui::Form4 to delete it, hence not defaulted in the header.
Form4::~Form4() = default;

void Form4::writeHelp(const QString &text)
{
    m_ui->TxtAide->setText(text);
}

void Form4::command1Clicked()
{
    close();
    // A new, empty input window if the user had closed it.
    emit inputRequested();
}
