// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/Form5.h"
#include "ui_Form5.h"

#include "screens/window_look.h"

#include "calculation/cone_equation.h"
#include "exact/exact.h"
#include "scene/verification_scene.h"
#include "screens/app.h"
#include "solution/solution.h"
#include "verification/result_sheet.h"
#include "verification/verification.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QShortcut>
#include <QTabBar>

Form5::Form5(App &app)
    : m_app(app)
    , m_ui(std::make_unique<Ui::Form5>())
{
    m_ui->setupUi(this);
    using WindowLook::rgb;
    WindowLook::apply(*this, QPalette::Window,
                      {
                          {{"FaceButton"}, {.pointSize = 11.25, .face = rgb(0x00C000)}},
                          {{"CmdFermer"}, {.face = rgb(0xFFC080)}},
                      });
    // The tabs' captions in the buttons' font; the texts under them keep the
    // system's, as the verification always had.
    QFont caption(QStringLiteral("Arial"));
    caption.setBold(true);
    caption.setPointSizeF(11.25);
    m_ui->TabResultats->tabBar()->setFont(caption);
    // Ctrl+Tab and Ctrl+Shift+Tab switch tabs from anywhere: Tab itself goes
    // from the text shown to the buttons and the view, not to the captions.
    m_ui->TabResultats->tabBar()->setFocusPolicy(Qt::NoFocus);
    m_ui->TabResultats->setFocusPolicy(Qt::NoFocus);
    connect(m_ui->CmdCopier, &QPushButton::clicked, this, &Form5::cmdCopierClicked);
    connect(m_ui->CmdFermer, &QPushButton::clicked, this, &Form5::cmdFermerClicked);
    // Ctrl+Tab and Ctrl+Shift+Tab, the tab widget's own keys, anywhere in
    // the window (on « COPIER » too): they bring the reader to the other
    // text, ready for Ctrl+A, Ctrl+C.
    const auto otherTab = [this] { m_ui->TabResultats->setCurrentIndex(1 - m_ui->TabResultats->currentIndex()); };
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_Backtab),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, otherTab);
    connect(m_ui->TabResultats, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            showSolution();
        (index == 0 ? m_ui->TxtVerification : m_ui->TxtSolution)->setFocus();
    });
    // The verification is what the user reads first, and Ctrl+A, Ctrl+C
    // copies it from there.
    m_ui->TxtVerification->setFocus();
}

Form5::~Form5() = default;

void Form5::showCalculation(const Entries &typed, const CalcState &state)
{
    // The entries read when the cone equation succeeded, so neither the
    // verification nor the exact values can fail on them.
    const Verification verification = verify(typed, state);
    const ExactValues exact = exactValues(typed);
    m_ui->PicVue3D->setScene(sceneOf(verification));

    const QString exactSection = ResultSheet::exact(exact, verification);
    // The tabs' captions stand over the verification and the solution.
    m_ui->TxtVerification->setPlainText(verification.text + QStringLiteral("\n\n") + exactSection);
    // The solution's text is laid out when its tab is first shown, so that
    // the window opens as soon as it did with the verification alone.
    m_solutionText = Solution::solutionText(Solution::workedSolution(typed));
    m_solutionShown = false;
    if (m_ui->TabResultats->currentIndex() == 1)
        showSolution();

    // What the intersection window shows or would show for this state, as
    // the verification learnt it on a copy of the state.
    m_sheet = ResultSheet::entries(typed) + u'\n' + ResultSheet::equation(equationTexts(state)) + u'\n';
    if (!verification.windowFailed)
        m_sheet += ResultSheet::intersection(verification.windowTexts) + u'\n';
    m_sheet += ResultSheet::verification(verification) + u'\n' + exactSection + u'\n'
        + QString::fromLatin1(Solution::solutionHeading) + u'\n' + m_solutionText + u'\n';
}

void Form5::showSolution()
{
    if (m_solutionShown)
        return;
    m_ui->TxtSolution->setPlainText(m_solutionText);
    m_solutionShown = true;
}

void Form5::cmdCopierClicked()
{
    QGuiApplication::clipboard()->setText(m_sheet);
}

void Form5::cmdFermerClicked()
{
    close();
}
