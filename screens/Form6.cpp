// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/Form6.h"
#include "ui_Form6.h"

#include "screens/window_look.h"

#include "answers/answer_check.h"
#include "answers/answer_error.h"
#include "calculation/calc_error.h"
#include "calculation/cone_equation.h"
#include "calculation/failure_words.h"
#include "exercises/exercise_generator.h"
#include "exercises/exercise_statement.h"
#include "scene/sheet_figure.h"
#include "solution/solution.h"
#include "solution/solution_words.h"
#include "verification/verification.h"

#include <QMessageBox>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>

namespace {

// The solution's plain text cut into its steps: each starts on a line of its
// own with its number, its further lines indented.
QStringList stepsOf(const QString &text)
{
    QStringList steps;
    for (const QString &line : text.split(u'\n')) {
        if (steps.isEmpty() || !line.startsWith(u' '))
            steps << line;
        else
            steps.back() += u'\n' + line;
    }
    return steps;
}

bool isRight(const AnswerJudgement &judgement)
{
    return judgement.verdict == Verdict::Right || judgement.verdict == Verdict::Multiple
        || judgement.verdict == Verdict::Rounded;
}

// Where a mistake comes from in the worked solution, by the kind of its
// step: a mistaken cone's point goes back to the cone's step too.
Solution::StepKind stepOfMistake(const QString &answer, const QString &mistake)
{
    using Solution::StepKind;
    static const QStringList angle = {QStringLiteral("angle-total"), QStringLiteral("cos-non-carre"),
                                      QStringLiteral("sin-carre"), QStringLiteral("tan-carre")};
    static const QStringList roots = {QStringLiteral("signe-racine"), QStringLiteral("hors-cone"),
                                      QStringLiteral("compte"), QStringLiteral("point-manquant")};
    if (angle.contains(mistake))
        return StepKind::Angle;
    if (answer == u"equation" || mistake == u"signe-sommet" || mistake == u"u2-oublie" || mistake == u"norme-u"
        || mistake == u"base-pour-sommet" || mistake.startsWith(u"coefficient"))
        return StepKind::Cone;
    if (answer == u"count" || roots.contains(mistake))
        return StepKind::Meeting;
    if (mistake == u"hors-droite")
        return StepKind::Line;
    return StepKind::Points;
}

QString scoreText(int done, int right)
{
    return QStringLiteral("Exercices faits : %1 ; justes du premier coup : %2").arg(done).arg(right);
}

} // namespace

Form6::Form6(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Form6>())
    , m_seeds(QRandomGenerator64::securelySeeded())
{
    m_ui->setupUi(this);
    using WindowLook::rgb;
    WindowLook::apply(*this, QPalette::Window,
                      {
                          {{"FaceButton"}, {.pointSize = 11.25, .face = rgb(0x00C000)}},
                          {{"CmdFermer"}, {.face = rgb(0xFFC080)}},
                      });
    connect(m_ui->CmdVerifier, &QPushButton::clicked, this, &Form6::cmdVerifierClicked);
    connect(m_ui->CmdIndice, &QPushButton::clicked, this, &Form6::cmdIndiceClicked);
    connect(m_ui->CmdSolution, &QPushButton::clicked, this, &Form6::cmdSolutionClicked);
    connect(m_ui->CmdNouvelExercice, &QPushButton::clicked, this, &Form6::cmdNouvelExerciceClicked);
    connect(m_ui->CmdDevoir, &QPushButton::clicked, this, &Form6::homeworkRequested);
    connect(m_ui->CmdFermer, &QPushButton::clicked, this, &Form6::cmdFermerClicked);
    // The next exercise drawn follows the level and kind chosen.
    const auto newSettings = [this] { m_generator.reset(); };
    connect(m_ui->CboNiveau, &QComboBox::currentIndexChanged, this, newSettings);
    connect(m_ui->CboGenre, &QComboBox::currentIndexChanged, this, newSettings);
    // Enter checks the answers from anywhere in the window, and presses the
    // button that has the keyboard.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, &Form6::enterPressed);
    m_ui->TxtEquation->setFocus();
}

Form6::~Form6() = default;

void Form6::newExercise()
{
    if (!m_generator) {
        ExerciseGenerator::Settings settings;
        settings.seed = m_seeds.generate();
        settings.level
            = m_ui->CboNiveau->currentIndex() == 0 ? ExerciseLevel::AlongCoordinateAxis : ExerciseLevel::AnyDirection;
        if (const int kind = m_ui->CboGenre->currentIndex(); kind > 0)
            settings.kinds = {exerciseKinds[std::size_t(kind - 1)]};
        m_generator = std::make_unique<ExerciseGenerator>(settings);
    }
    const std::optional<Exercise> exercise = m_generator->next();
    if (!exercise) {
        m_ui->TxtVerdict->setPlainText(QStringLiteral("Il n'y a plus d'exercice de ce genre à ce niveau : "
                                                      "choisissez un autre genre ou un autre niveau."));
        return;
    }
    // The generator keeps only exercises that the windows compute.
    setExercise(exerciseEntries(*exercise));
}

bool Form6::practise(const Entries &typed)
{
    try {
        setExercise(typed);
    } catch (const CalcError &error) {
        const FailureMessage message = failureMessage(error);
        auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Devoir impossible"),
                                    QStringLiteral("Les données de la fenêtre de saisie ne font pas un exercice : ")
                                        + message.text,
                                    QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("homeworkFailure"));
        box->setInformativeText(message.informativeText);
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return false;
    }
    return true;
}

void Form6::askForHomework()
{
    m_ui->TxtVerdict->setPlainText(QStringLiteral("Tapez les données de l'exercice dans la fenêtre de saisie, puis "
                                                  "cliquez à nouveau sur « DEVOIR »."));
}

void Form6::setExercise(const Entries &typed)
{
    // Everything that may fail on these entries comes first, so that a
    // failure leaves the exercise shown as it was.
    const QString statement = statementText(typed);
    CalcState state;
    ComputeConeEquation(typed, state);
    const Verification verification = verify(typed, state);
    auto solution = std::make_shared<const Solution::WorkedSolution>(Solution::workedSolution(typed));

    m_entries = typed;
    m_solution = std::move(solution);
    // As on paper: the pupil has not seen the equation window, which the
    // screen's solution compares itself with.
    m_steps = Solution::solutionWords(*m_solution, Solution::onPaper);
    m_stepTexts = stepsOf(Solution::solutionText(*m_solution, QLocale(), Solution::onPaper));
    m_checker.reset();
    m_checks = 0;
    m_solutionSeen = false;

    QString text = statement + u'\n';
    const QStringList questions = practiceQuestions();
    for (qsizetype i = 0; i < questions.size(); ++i)
        text += QStringLiteral("\n%1. %2").arg(i + 1).arg(questions[i]);
    m_ui->TxtEnonce->setPlainText(text);
    // A sujet's figure: no point of the answers on it.
    m_ui->PicFigure->setFigure(sheetFigure(verification, {}));
    clearAnswers();
    showSteps(0);
    m_ui->TxtVerdict->clear();
    m_ui->TxtEquation->setFocus();
}

void Form6::clearAnswers()
{
    m_ui->TxtEquation->clear();
    m_ui->CboNombre->setCurrentIndex(0);
    m_ui->TxtPoint1->clear();
    m_ui->TxtPoint2->clear();
}

void Form6::showSteps(int count)
{
    const int before = m_stepsShown;
    m_stepsShown = std::clamp(count, 0, stepCount());
    SolutionView &view = *m_ui->TxtIndices;
    const int heightBefore = before > 0 && m_stepsShown > before ? view.pageHeight() : 0;
    auto shown = std::make_shared<SolutionView::Paragraphs>(m_steps.begin(), m_steps.begin() + m_stepsShown);
    view.setSolution(std::move(shown), m_stepTexts.mid(0, m_stepsShown).join(u'\n'));
    m_ui->CmdIndice->setEnabled(m_stepsShown < stepCount());
    m_ui->CmdSolution->setEnabled(m_stepsShown < stepCount());
    // The new step at the top of the view, the ones before it above.
    if (heightBefore > 0) {
        QScrollBar *bar = view.verticalScrollBar();
        bar->setRange(0, std::max(0, view.pageHeight() - view.viewport()->height()));
        bar->setValue(heightBefore - view.fontMetrics().lineSpacing());
    }
}

std::size_t Form6::pointsDue() const
{
    return m_solution->meeting == Meeting::LineOnCone ? 0 : m_solution->points.size();
}

QString Form6::stepToReview(const QString &answer, const QString &mistake) const
{
    const Solution::StepKind kind = stepOfMistake(answer, mistake);
    const auto it
        = std::find_if(m_steps.begin(), m_steps.end(), [kind](const Solution::Paragraph &p) { return p.kind == kind; });
    // A solution that stops early ends on the step that says why.
    const qsizetype found = it != m_steps.end() ? it - m_steps.begin() : qsizetype(m_steps.size()) - 1;
    if (found < 0)
        return {};
    const Solution::Paragraph &step = m_steps[std::size_t(found)];
    return QStringLiteral(" À revoir : l'étape %1 de la solution, « %2 ».").arg(step.number).arg(step.title);
}

QString Form6::judgementLine(const QString &answer, const AnswerJudgement &judgement) const
{
    QString line;
    switch (judgement.verdict) {
    case Verdict::Right:
        return QStringLiteral("juste.");
    case Verdict::Multiple:
        line = QStringLiteral("juste à un facteur près (tout multiple non nul de l'équation est juste).");
        break;
    case Verdict::Rounded:
        line = QStringLiteral("arrondi, %1 décimale%2 juste%2.")
                   .arg(judgement.places)
                   .arg(judgement.places > 1 ? QStringLiteral("s") : QString());
        break;
    case Verdict::Wrong:
        line = QStringLiteral("faux.");
        break;
    case Verdict::Empty:
        line = QStringLiteral("pas de réponse.");
        break;
    }
    if (!judgement.sentence.isEmpty())
        line += u' ' + judgement.sentence;
    // An empty answer is sent to no step: which ones are due would tell the
    // number of points.
    if (judgement.verdict == Verdict::Wrong)
        line += stepToReview(answer, judgement.mistake);
    return line;
}

void Form6::cmdVerifierClicked()
{
    if (!m_solution)
        return;
    const TypedAnswers typed{
        m_ui->TxtEquation->text(), m_ui->CboNombre->currentText(), {m_ui->TxtPoint1->text(), m_ui->TxtPoint2->text()}};
    if (typed.equation.trimmed().isEmpty() && typed.count.isEmpty() && typed.points[0].trimmed().isEmpty()
        && typed.points[1].trimmed().isEmpty()) {
        m_ui->TxtVerdict->setPlainText(QStringLiteral("Tapez au moins une réponse avant de vérifier."));
        return;
    }
    Correction correction;
    try {
        if (!m_checker)
            m_checker = std::make_unique<AnswerChecker>(m_entries);
        correction = m_checker->check(typed);
    } catch (const AnswerError &error) {
        // What could not be read is no try: the pupil corrects it first. It
        // begins as the verdict's lines do, « Équation : … ».
        QString message = error.message();
        if (!message.isEmpty())
            message[0] = message[0].toUpper();
        m_ui->TxtVerdict->setPlainText(message);
        return;
    }

    QStringList lines;
    lines << QStringLiteral("Équation : ") + judgementLine(QStringLiteral("equation"), correction.equation);
    lines << QStringLiteral("Nombre de points : ") + judgementLine(QStringLiteral("count"), correction.count);
    const std::size_t due = pointsDue();
    bool right = isRight(correction.equation) && isRight(correction.count);
    for (std::size_t i = 0; i < 2; ++i) {
        const AnswerJudgement &point = correction.points[i];
        const bool typedPoint = !typed.points[i].trimmed().isEmpty();
        if (typedPoint ? !isRight(point) : i < due)
            right = false;
        // Both lines whatever the number of points, which they would tell.
        lines << QStringLiteral("Point %1 : ").arg(i + 1) + judgementLine(QStringLiteral("point"), point);
    }
    if (right)
        lines << QStringLiteral("Tout est juste.");
    m_ui->TxtVerdict->setPlainText(lines.join(u'\n'));

    if (m_checks++ == 0) {
        ++m_done;
        if (right && !m_solutionSeen)
            ++m_rightFirstTime;
        updateScore();
    }
    if (right)
        m_ui->CmdNouvelExercice->setFocus();
}

void Form6::updateScore()
{
    m_ui->LblScore->setText(scoreText(m_done, m_rightFirstTime));
}

void Form6::cmdIndiceClicked()
{
    showSteps(m_stepsShown + 1);
}

void Form6::cmdSolutionClicked()
{
    // Seen before any check, the solution leaves nothing to find.
    if (m_checks == 0)
        m_solutionSeen = true;
    showSteps(stepCount());
}

void Form6::cmdNouvelExerciceClicked()
{
    newExercise();
}

void Form6::cmdFermerClicked()
{
    close();
}

void Form6::enterPressed()
{
    if (auto *button = qobject_cast<QAbstractButton *>(focusWidget())) {
        button->animateClick();
        return;
    }
    cmdVerifierClicked();
}
