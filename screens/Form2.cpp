// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/Form2.h"
#include "ui_Form2.h"

#include "screens/window_look.h"

#include "calculation/cone_equation.h"
#include "calculation/intersection.h"
#include "screens/failure_report.h"

#include <iterator>

namespace {

// The sixteen boxes in the order of `equationTexts`: the ten coefficients,
// then the axis in symmetric form, its numerators (the apex entries, shown
// exactly as typed) and its denominators.
constexpr QLineEdit *Ui::Form2::*equationBoxes[] = {
    &Ui::Form2::TxtX2,   &Ui::Form2::TxtY2,     &Ui::Form2::TxtZ2,     &Ui::Form2::TxtXY,
    &Ui::Form2::TxtXZ,   &Ui::Form2::TxtYZ,     &Ui::Form2::TxtX,      &Ui::Form2::TxtY,
    &Ui::Form2::TxtZ,    &Ui::Form2::TxtCst,    &Ui::Form2::TxtNumX,   &Ui::Form2::TxtNumY,
    &Ui::Form2::TxtNumZ, &Ui::Form2::TxtDenomX, &Ui::Form2::TxtDenomY, &Ui::Form2::TxtDenomZ,
};

} // namespace

Form2::Form2(CalcState &state)
    : m_state(state)
    , m_ui(std::make_unique<Ui::Form2>())
{
    // Creates the widgets, so it must run before the styling, the connections and the focus call.
    m_ui->setupUi(this);
    using WindowLook::rgb;
    WindowLook::apply(*this, rgb(0x000000),
                      {
                          {{"QLineEdit"}, {.pointSize = 14.25, .background = rgb(0xE0E0E0), .text = rgb(0x0000FF)}},
                          {{"TxtNumX", "TxtNumY", "TxtNumZ", "TxtDenomX", "TxtDenomY", "TxtDenomZ"},
                           {.background = rgb(0x000000), .text = rgb(0xFFFFFF)}},
                          {{"QLabel"}, {.pointSize = 14.25, .background = rgb(0x000000), .text = rgb(0xFFFFFF)}},
                          {{"LblEquatCone", "LblEquatAxe"}, {.pointSize = 12, .text = rgb(0x00FF00)}},
                          {{"LblTraitX", "LabTraitY", "LbltraitZ"}, {.pointSize = 11.25}},
                          {{"FaceButton"}, {.pointSize = 11.25, .face = rgb(0x00FF00)}},
                          {{"CmdQuitter2"}, {.face = rgb(0xFFC080)}},
                      });
    connect(m_ui->CmdIntersection, &QPushButton::clicked, this, &Form2::cmdIntersectionClicked);
    connect(m_ui->CmdEquatCone, &QPushButton::clicked, this, &Form2::cmdEquatConeClicked);
    connect(m_ui->CmdQuitter2, &QPushButton::clicked, this, &Form2::cmdQuitter2Clicked);
    // No handler stands between this click and `verificationRequested`: nothing is computed or
    // caught here on the way.
    connect(m_ui->CmdVue3D2, &QPushButton::clicked, this, &Form2::verificationRequested);
    m_ui->TxtX2->setFocus();
}

// Needs `Ui::Form2` as a complete type to delete it, which ui_Form2.h provides in this file.
Form2::~Form2() = default;

// Shows the state it is given, while the intersection works on `m_state`: the two agree only if
// the caller passes that same state.
void Form2::writeEquation(const CalcState &state)
{
    const QStringList texts = equationTexts(state);
    // Text i goes into box i through a pointer to member: 0 fills `TxtX2`, 9 `TxtCst`, 10
    // `TxtNumX` and 13 `TxtDenomX`. The table's length sets the loop, so `equationTexts` must
    // return at least sixteen texts in that order; changing one order means changing the other.
    for (std::size_t i = 0; i < std::size(equationBoxes); ++i)
        (m_ui.get()->*equationBoxes[i])->setText(texts[qsizetype(i)]);
}

void Form2::cmdIntersectionClicked()
{
    // Works on the state the last "EQUATION DU CONE" left: neither these
    // boxes nor the entries are read again.
    IntersectionTexts texts;
    // Only the calculation is inside the `try`. The signal is sent after it, so an error thrown by
    // a receiver is not reported as a failed intersection.
    try {
        texts = ComputeIntersection(m_state);
    } catch (const CalcError &error) {
        // The boxes of this window show results, so the entry to correct is passed on by signal
        // instead of being selected here.
        reportFailure(*this, error, [this](const EntryField &entry) { emit entryToCorrect(entry); });
        return;
    }
    emit intersectionComputed(texts);
}

void Form2::cmdEquatConeClicked()
{
    // Neither the state nor the boxes are cleared, so the equation shown stays until
    // `writeEquation` runs again.
    emit inputRequested();
}

void Form2::cmdQuitter2Clicked()
{
    // Same order as in the input window: close first, then ask to quit.
    close();
    emit quitRequested();
}
