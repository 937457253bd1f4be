#include "Form2.h"
#include "ui_Form2.h"

#include "window_look.h"

#include "app.h"
#include "failure_report.h"
#include "intersection.h"

Form2::Form2(App &app)
    : m_app(app)
    , m_ui(std::make_unique<Ui::Form2>())
{
    m_ui->setupUi(this);
    using WindowLook::rgb;
    WindowLook::apply(*this, rgb(0x000000), {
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
    m_ui->TxtX2->setFocus();
}

Form2::~Form2() = default;

void Form2::writeEquation(const CalcState &state)
{
    // The numerators are the apex entries, shown exactly as typed; the
    // coefficients and denominators are numbers written in the user's locale.
    const NumberFormat format;
    m_ui->TxtX2->setText(format.display(state.CoefX2));
    m_ui->TxtY2->setText(format.display(state.CoefY2));
    m_ui->TxtZ2->setText(format.display(state.CoefZ2));
    m_ui->TxtXY->setText(format.display(state.CoefXY));
    m_ui->TxtXZ->setText(format.display(state.CoefXZ));
    m_ui->TxtYZ->setText(format.display(state.CoefYZ));
    m_ui->TxtX->setText(format.display(state.CoefX));
    m_ui->TxtY->setText(format.display(state.CoefY));
    m_ui->TxtZ->setText(format.display(state.CoefZ));
    m_ui->TxtCst->setText(format.display(state.Cst));
    m_ui->TxtNumX->setText(format.display(state.XS));
    m_ui->TxtNumY->setText(format.display(state.YS));
    m_ui->TxtNumZ->setText(format.display(state.ZS));
    m_ui->TxtDenomX->setText(format.display(state.DenomX));
    m_ui->TxtDenomY->setText(format.display(state.DenomY));
    m_ui->TxtDenomZ->setText(format.display(state.DenomZ));
}

void Form2::cmdIntersectionClicked()
{
    // Works on the state the last "EQUATION DU CONE" left: neither these
    // boxes nor the entries are read again.
    IntersectionTexts texts;
    try {
        texts = ComputeIntersection(m_app.state());
    } catch (const CalcError &error) {
        reportFailure(m_app, *this, error);
        return;
    }
    m_app.showIntersection(texts);
}

void Form2::cmdEquatConeClicked()
{
    m_app.showInput();
}

void Form2::cmdQuitter2Clicked()
{
    close();
    m_app.quit();
}
