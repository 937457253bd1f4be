// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculation/calc_state.h"

#include <QWidget>

#include <QRandomGenerator64>

#include <cstddef>
#include <memory>
#include <vector>

class AnswerChecker;
class ExerciseGenerator;
class PracticeHistoryDialog;
struct AnswerJudgement;
struct PracticeSession;
enum class Mistake;
namespace Ui {
class Form6;
}
namespace Solution {
enum class StepKind;
struct Paragraph;
struct WorkedSolution;
} // namespace Solution

// The practice window: an exercise's statement and figure, with no answer in
// them; the pupil types the cone's equation, the number of points and the
// points, and « VERIFIER » judges each answer exactly (answers/), names the
// mistake made and the step of the worked solution to look at again.
// « INDICE » shows that solution one step more at a time, « SOLUTION » all
// of it. The exercise is drawn by the generator (exercises/) or is the
// homework typed in the input window, which the window asks the shell for:
// it knows nothing of the other windows. The score, the choices and the
// exercise live in the session's practice (practice/), which the shell owns
// and hands to each new window: a closed window is destroyed.
class Form6 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form6)

public:
    explicit Form6(PracticeSession &session, QWidget *parent = nullptr);
    ~Form6() override;

    // Another exercise of the level and kind chosen.
    void newExercise();
    // These entries as the exercise, as the pupil typed them in the input
    // window. Entries that make no exercise are said in a message box, and
    // the exercise shown stays. True when the exercise changed.
    bool practise(const Entries &typed);
    // Asks the pupil to type the homework's data in the input window first.
    void askForHomework();

    bool hasExercise() const { return m_solution != nullptr; }
    const Entries &entries() const { return m_entries; }
    const PracticeSession &session() const { return m_session; }

    // How many steps of the worked solution are shown, and how many it has.
    int stepsShown() const { return m_stepsShown; }
    int stepCount() const { return int(m_stepTexts.size()); }

signals:
    // « DEVOIR »: the pupil wants the input window's entries as the exercise.
    void homeworkRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void cmdVerifierClicked();
    void cmdIndiceClicked();
    void cmdSolutionClicked();
    void cmdNouvelExerciceClicked();
    void cmdFermerClicked();
    void cmdHistoriqueClicked();
    void enterPressed();

    // Shows these entries as the exercise; `fresh`: a new exercise for the
    // score, else the session's own shown again.
    void setExercise(const Entries &typed, bool homework, bool fresh);
    void showVerdict(const QStringList &lines, const QStringList &said);
    void clearAnswers();
    void showSteps(int count);
    void updateScore();
    // `answer` is the step of the question answered, read again where no
    // mistake is named.
    QString judgementLine(Solution::StepKind answer, const AnswerJudgement &judgement) const;
    // The window as large as its form asks, within the screen, frame
    // included.
    void fitOnScreen();
    // The page as large as the window, never smaller than its form's
    // minimum: below that, the window scrolls. (The scroll area's own
    // resizing would give it the height its texts and figure prefer.)
    void fitPage();
    // The step to look at again after a wrong answer, by its title.
    QString stepToReview(Solution::StepKind answer, Mistake mistake) const;
    // How many points the answer holds: none for a line on the cone, whose
    // points may be any of its own.
    std::size_t pointsDue() const;

    PracticeSession &m_session;
    std::unique_ptr<Ui::Form6> m_ui;
    QRandomGenerator64 m_seeds;
    std::unique_ptr<ExerciseGenerator> m_generator;
    Entries m_entries;
    std::shared_ptr<const Solution::WorkedSolution> m_solution;
    std::vector<Solution::Paragraph> m_steps;
    QStringList m_stepTexts;
    // Made at the first check: the checker refuses some angles, and says so
    // at the click.
    std::unique_ptr<AnswerChecker> m_checker;
    int m_stepsShown = 0;
    bool m_fitted = false;
    PracticeHistoryDialog *m_history = nullptr;
};
