#include "Form1.h"
#include "ui_Form1.h"

#include "window_look.h"

#include "Form2.h"
#include "Form4.h"
#include "app.h"
#include "cone_equation.h"
#include "failure_report.h"

#include <array>

namespace {

const QString helpText = QStringLiteral("Le but est d'obtenir un , deux ... ou aucun points d'intersections");

// Each entry box beside the calculation-state field it fills, in the order
// "X" empties them.
struct EntryBox
{
    const char *field;
    QLineEdit *Ui::Form1::*box;
};
constexpr std::array entryBoxes{
    EntryBox{"XS", &Ui::Form1::txtXS},           EntryBox{"YS", &Ui::Form1::txtYS},
    EntryBox{"ZS", &Ui::Form1::txtZS},           EntryBox{"XT", &Ui::Form1::txtXT},
    EntryBox{"YT", &Ui::Form1::txtYT},           EntryBox{"ZT", &Ui::Form1::txtZT},
    EntryBox{"Anglecone", &Ui::Form1::txtAnglecone},
    EntryBox{"Xpta", &Ui::Form1::txtXpta},       EntryBox{"Ypta", &Ui::Form1::txtYpta},
    EntryBox{"Zpta", &Ui::Form1::txtZpta},       EntryBox{"Xptb", &Ui::Form1::txtXptb},
    EntryBox{"Yptb", &Ui::Form1::txtYptb},       EntryBox{"Zptb", &Ui::Form1::txtZptb},
};

} // namespace

Form1::Form1(App &app)
    : m_app(app)
    , m_ui(std::make_unique<Ui::Form1>())
{
    m_ui->setupUi(this);
    using WindowLook::rgb;
    WindowLook::apply(*this, rgb(0x000000), {
        {{"QLineEdit"}, {.pointSize = 14.25, .background = rgb(0xE0E0E0), .text = rgb(0x0000FF)}},
        {{"QLabel"}, {.pointSize = 14.25, .background = rgb(0x000000), .text = rgb(0xFFFFFF)}},
        {{"lblSommet", "lblBase", "lblAngle", "lblPoint1", "lblPoint2"}, {.pointSize = 9.75}},
        {{"Line1", "Line2", "Line3", "Line4"}, {.text = rgb(0x00FF00)}},
        {{"FaceButton"}, {.pointSize = 11.25, .face = rgb(0x00C000)}},
        {{"cmdEffacer"}, {.pointSize = 14.25, .face = rgb(0xFFC080)}},
        {{"cmdQuitter1"}, {.face = rgb(0xFFC080)}},
    });
    connect(m_ui->cmdEquation, &QPushButton::clicked, this, &Form1::cmdEquationClicked);
    connect(m_ui->cmdAide, &QPushButton::clicked, this, &Form1::cmdAideClicked);
    connect(m_ui->cmdEffacer, &QPushButton::clicked, this, &Form1::cmdEffacerClicked);
    connect(m_ui->cmdQuitter1, &QPushButton::clicked, this, &Form1::cmdQuitter1Clicked);
    // Qt would pick the first entry box; the tab order starts at the button.
    m_ui->cmdEquation->setFocus();
}

Form1::~Form1() = default;

void Form1::selectEntry(const QString &field)
{
    for (const EntryBox &entry : entryBoxes) {
        if (field == QLatin1String(entry.field)) {
            QLineEdit *box = m_ui.get()->*entry.box;
            box->setFocus();
            box->selectAll();
        }
    }
}

Entries Form1::typedEntries() const
{
    return Entries{
        .XS = m_ui->txtXS->text(), .YS = m_ui->txtYS->text(), .ZS = m_ui->txtZS->text(),
        .XT = m_ui->txtXT->text(), .YT = m_ui->txtYT->text(), .ZT = m_ui->txtZT->text(),
        .Anglecone = m_ui->txtAnglecone->text(),
        .Xpta = m_ui->txtXpta->text(), .Ypta = m_ui->txtYpta->text(), .Zpta = m_ui->txtZpta->text(),
        .Xptb = m_ui->txtXptb->text(), .Yptb = m_ui->txtYptb->text(), .Zptb = m_ui->txtZptb->text(),
    };
}

void Form1::cmdEquationClicked()
{
    try {
        ComputeConeEquation(typedEntries(), m_app.state());
    } catch (const CalcError &error) {
        reportFailure(m_app, *this, error);
        return;
    }
    Form2 &form2 = m_app.form2();
    form2.writeEquation(m_app.state());
    m_app.show(form2);
}

void Form1::cmdAideClicked()
{
    Form4 &form4 = m_app.form4();
    form4.writeHelp(helpText);
    m_app.show(form4);
}

void Form1::cmdEffacerClicked()
{
    for (const EntryBox &entry : entryBoxes)
        (m_ui.get()->*entry.box)->setText(QString());
}

void Form1::cmdQuitter1Clicked()
{
    close();
    m_app.quit();
}
