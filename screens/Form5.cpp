// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/Form5.h"
#include "ui_Form5.h"

#include "screens/window_look.h"

#include "calculation/calc_error.h"
#include "calculation/cone_equation.h"
#include "calculation/failure_words.h"
#include "exact/exact.h"
#include "scene/verification_scene.h"
#include "solution/solution.h"
#include "solution/solution_words.h"
#include "verification/result_sheet.h"
#include "verification/verification.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <QShortcut>
#include <QTabBar>

Form5::Form5()
    : m_ui(std::make_unique<Ui::Form5>())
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
    connect(m_ui->CmdEnregistrer, &QPushButton::clicked, this, &Form5::cmdEnregistrerClicked);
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
        (index == 0 ? static_cast<QWidget *>(m_ui->TxtVerification) : m_ui->TxtSolution)->setFocus();
    });
    // The verification is what the user reads first, and Ctrl+A, Ctrl+C
    // copies it from there.
    m_ui->TxtVerification->setFocus();
}

Form5::~Form5() = default;

void Form5::showCalculation(const Entries &typed, const CalcState &state)
{
    // The entries read as numbers when the cone equation succeeded; read
    // exactly, one may still have too many digits.
    std::optional<Verification> checked;
    std::optional<ExactValues> exactFound;
    std::shared_ptr<const Solution::WorkedSolution> solution;
    try {
        checked = verify(typed, state);
        exactFound = exactValues(typed);
        solution = std::make_shared<const Solution::WorkedSolution>(Solution::workedSolution(typed));
    } catch (const CalcError &error) {
        showFailure(typed, state, error);
        return;
    }
    const Verification &verification = *checked;
    const ExactValues &exact = *exactFound;
    m_ui->PicVue3D->setScene(sceneOf(verification));

    const QString exactSection = ResultSheet::exact(exact, verification);
    // The tabs' captions stand over the verification and the solution.
    m_ui->TxtVerification->setPlainText(verification.text + QStringLiteral("\n\n") + exactSection);
    // The solution's text is laid out when its tab is first shown, so that
    // the window opens as soon as it did with the verification alone.
    m_solution = std::move(solution);
    m_solutionWords.reset();
    m_solutionText = Solution::solutionText(*m_solution);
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

    // The page « ENREGISTRER » writes: the verification, the worked solution
    // and the exact values under the view.
    setPageTitle(typed);
    const qsizetype headingEnd = exactSection.indexOf(u'\n');
    m_pageSections = {{QStringLiteral("VERIFICATION"), verification.text},
                      {QString::fromLatin1(Solution::solutionHeading), m_solutionText},
                      {exactSection.left(headingEnd), exactSection.mid(headingEnd + 1)}};
}

void Form5::setPageTitle(const Entries &typed)
{
    m_entries = typed.toList();
    const auto point = [&](qsizetype first) { return m_entries.mid(first, 3).join(QStringLiteral(" ; ")); };
    m_pageTitle = QStringLiteral("Cône de sommet S(%1), de base centrée en T(%2), d'angle total %3° ; droite passant "
                                 "par A(%4) et B(%5)")
                      .arg(point(0), point(3), m_entries.value(6).trimmed(), point(7), point(10));
}

void Form5::showFailure(const Entries &typed, const CalcState &state, const CalcError &error)
{
    // The window says why in each of its places, as the other windows'
    // message would.
    const FailureMessage message = failureMessage(error);
    const QString text = message.text + u'\n' + message.informativeText;
    ConeScene nothing;
    nothing.message = text;
    m_ui->PicVue3D->setScene(nothing);
    m_ui->TxtVerification->setPlainText(text);
    m_solution.reset();
    Solution::Paragraph paragraph{1, QStringLiteral("Calcul exact impossible"), {}};
    paragraph.lines.push_back({false, {Solution::Words{text}}});
    m_solutionWords = std::make_shared<const std::vector<Solution::Paragraph>>(1, paragraph);
    m_solutionText = text;
    m_solutionShown = false;
    if (m_ui->TabResultats->currentIndex() == 1)
        showSolution();
    m_sheet = ResultSheet::entries(typed) + u'\n' + ResultSheet::equation(equationTexts(state)) + u'\n' + text + u'\n';
    setPageTitle(typed);
    m_pageSections = {{QStringLiteral("VERIFICATION"), text}};
}

std::shared_ptr<const std::vector<Solution::Paragraph>> Form5::solutionWords()
{
    if (!m_solutionWords && m_solution)
        m_solutionWords = std::make_shared<const std::vector<Solution::Paragraph>>(
            Solution::solutionWords(*m_solution, Solution::onScreen));
    return m_solutionWords;
}

void Form5::showSolution()
{
    if (m_solutionShown)
        return;
    m_ui->TxtSolution->setSolution(solutionWords(), m_solutionText);
    m_solutionShown = true;
}

void Form5::cmdCopierClicked()
{
    QGuiApplication::clipboard()->setText(m_sheet);
}

void Form5::cmdEnregistrerClicked()
{
    // The desktop's own dialog where it has one, window-modal: the view stays
    // as the user turned it while the dialog is open.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    auto *dialog = new QFileDialog(this, QStringLiteral("Enregistrer la page en PDF"), folder,
                                   QStringLiteral("Documents PDF (*.pdf)"));
    dialog->setObjectName(QStringLiteral("DlgEnregistrer"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->selectFile(ResultPage::fileName(m_entries));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, &Form5::savePage);
    dialog->open();
}

void Form5::savePage(const QString &path)
{
    // The solution typeset on the page as in its tab.
    QList<PageSection> sections = m_pageSections;
    for (PageSection &section : sections) {
        if (section.heading == QLatin1String(Solution::solutionHeading))
            section.typeset = solutionWords();
    }
    const QString reason = ResultPage::write(path, *m_ui->PicVue3D, m_pageTitle, sections);
    if (reason.isEmpty())
        return;
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Enregistrement impossible"), reason,
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("saveFailure"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void Form5::cmdFermerClicked()
{
    close();
}
