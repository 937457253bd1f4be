// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/Form1.h"
#include "ui_Form1.h"

#include "screens/window_look.h"

#include "calculation/cone_equation.h"
#include "screens/failure_report.h"

#include <QShortcut>

namespace {

const QString helpText = QStringLiteral("Le but est d'obtenir un , deux ... ou aucun points d'intersections");

// Finds the box by its object name, "txt" followed by the entry's name, so a box renamed in the
// form no longer matches its entry. The callers below use the result without a null check: each
// entry in `entryFields` must have its QLineEdit.
QLineEdit *entryBox(const QWidget &form1, const EntryField &entry)
{
    return form1.findChild<QLineEdit *>(QLatin1String("txt") + QLatin1String(entry.name));
}

} // namespace

// Keeps a reference to `state`, not a copy, so the state must outlive the window.
Form1::Form1(CalcState &state)
    : m_state(state)
    , m_ui(std::make_unique<Ui::Form1>())
{
    // Must come first: it creates the widgets that the styling and the connections below reach.
    m_ui->setupUi(this);
    using WindowLook::rgb;
    WindowLook::apply(*this, rgb(0x000000),
                      {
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
    // The practice window from the keyboard: the form has no room for one
    // more button. Ctrl+E alone moves to the end of an entry box on X11.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), this), &QShortcut::activated, this,
            &Form1::practiceRequested);
    // Qt would pick the first entry box; the tab order starts at the button.
    m_ui->cmdEquation->setFocus();
}

// Defined here because the header only forward-declares `Ui::Form1`, and `unique_ptr` needs the
// complete type to delete it.
Form1::~Form1() = default;

void Form1::selectEntry(const EntryField &entry)
{
    QLineEdit *box = entryBox(*this, entry);
    box->setFocus();
    box->selectAll();
}

Entries Form1::typedEntries() const
{
    Entries typed;
    // One table drives both sides: `entry.name` finds the box and `entry.typed`, a pointer to
    // member, picks the field of `Entries` to fill. The text is taken as it is, neither trimmed
    // nor parsed.
    for (const EntryField &entry : entryFields)
        typed.*entry.typed = entryBox(*this, entry)->text();
    return typed;
}

void Form1::cmdEquationClicked()
{
    // Read once, so the texts sent with the signal are the very ones the calculation used.
    const Entries typed = typedEntries();
    try {
        ComputeConeEquation(typed, m_state);
    } catch (const CalcError &error) {
        // A failure ends here without `equationComputed`, so its receivers run only after a
        // calculation that threw nothing.
        reportFailure(*this, error, [this](const EntryField &entry) { emit entryToCorrect(entry); });
        return;
    }
    emit equationComputed(typed);
}

void Form1::cmdAideClicked()
{
    emit helpRequested(helpText);
}

void Form1::cmdEffacerClicked()
{
    // Empties the boxes only: `m_state` keeps the last equation computed, and no signal tells the
    // other windows.
    for (const EntryField &entry : entryFields)
        entryBox(*this, entry)->setText(QString());
}

void Form1::cmdQuitter1Clicked()
{
    // Closing comes before the signal, so whoever receives it finds the window already asked to
    // close.
    close();
    emit quitRequested();
}
