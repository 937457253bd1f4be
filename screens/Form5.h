// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "screens/result_page.h"

#include <QWidget>

#include <memory>
#include <vector>

class CalcError;
struct CalcState;
struct Entries;
namespace Ui {
class Form5;
}
namespace Solution {
struct WorkedSolution;
}

// The 3D view and the verification: the cone, the line and the points drawn
// in space, beside two tabs: a plain-French account of how the line truly
// meets the cone, which of the shown points are real, and the exact values
// where they exist; and the worked solution, step by step. It shows the
// calculation of the last successful "EQUATION DU CONE" and never changes
// the calculation state.
class Form5 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form5)

public:
    Form5();
    ~Form5() override;

    // `typed` are the entries of the last successful cone equation, `state`
    // the state it left. An entry with more digits than the exact values
    // read is said in the view, the texts and the page instead.
    void showCalculation(const Entries &typed, const CalcState &state);

    // Everything "COPIER" puts on the clipboard.
    const QString &resultSheet() const { return m_sheet; }

    // The page "ENREGISTRER" writes: the view as it stands, then these.
    const QList<PageSection> &pageSections() const { return m_pageSections; }
    const QString &pageTitle() const { return m_pageTitle; }

private:
    void cmdCopierClicked();
    void cmdEnregistrerClicked();
    void savePage(const QString &path);
    void cmdFermerClicked();
    void showSolution();
    void showFailure(const Entries &typed, const CalcState &state, const CalcError &error);
    void setPageTitle(const Entries &typed);
    // The French writer's paragraphs of the solution, put into words once,
    // when the tab or the page first needs them.
    std::shared_ptr<const std::vector<Solution::Paragraph>> solutionWords();

    std::unique_ptr<Ui::Form5> m_ui;
    QString m_sheet;
    QStringList m_entries;
    QString m_pageTitle;
    QList<PageSection> m_pageSections;
    std::shared_ptr<const Solution::WorkedSolution> m_solution;
    std::shared_ptr<const std::vector<Solution::Paragraph>> m_solutionWords;
    QString m_solutionText;
    bool m_solutionShown = false;
};
