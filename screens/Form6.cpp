// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/Form6.h"
#include "ui_Form6.h"

#include "screens/practice_history_dialog.h"
#include "screens/window_look.h"

#include "answers/answer_check.h"
#include "answers/answer_error.h"
#include "calculation/calc_error.h"
#include "calculation/cone_equation.h"
#include "calculation/failure_words.h"
#include "exercises/exercise_generator.h"
#include "exercises/exercise_statement.h"
#include "practice/practice_session.h"
#include "scene/sheet_figure.h"
#include "solution/solution.h"
#include "solution/solution_words.h"
#include "verification/verification.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace {

// The solution's plain text cut into its steps: each starts on a line of its
// own with its number, its further lines indented.
QStringList stepsOf(const QString &text)
{
    // The first line opens a step even if it is indented, since there is no earlier step to add it
    // to. "1. A", "   b", "2. C" give two steps, the first holding two lines. An empty line has no
    // leading space and so would count as a step of its own.
    QStringList steps;
    for (const QString &line : text.split(u'\n')) {
        if (steps.isEmpty() || !line.startsWith(u' '))
            steps << line;
        else
            steps.back() += u'\n' + line;
    }
    return steps;
}

// A multiple of the equation and a correctly rounded value count as right for the score; an empty
// answer does not.
bool isRight(const AnswerJudgement &judgement)
{
    return judgement.verdict == Verdict::Right || judgement.verdict == Verdict::Multiple
        || judgement.verdict == Verdict::Rounded;
}

// A verdict's mark, its colour and the word a screen reader says for it.
struct Mark
{
    QChar glyph;
    QColor colour;
    QString word;
};

Mark markOf(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right:
    case Verdict::Multiple:
        return {u'\u2713', QColor(0x00, 0x80, 0x00), QStringLiteral("juste")};
    case Verdict::Rounded:
        return {u'\u2248', QColor(0xB0, 0x58, 0x00), QStringLiteral("arrondi")};
    case Verdict::Wrong:
        return {u'\u2717', QColor(0xC0, 0x00, 0x00), QStringLiteral("faux")};
    case Verdict::Empty:
        break;
    }
    return {u'\u2013', QColor(0x70, 0x70, 0x70), QStringLiteral("pas de réponse")};
}

PracticeScore::Answer scoreAnswer(const QString &typed, const AnswerJudgement &judgement)
{
    if (typed.trimmed().isEmpty())
        return PracticeScore::Answer::Empty;
    return isRight(judgement) ? PracticeScore::Answer::Right : PracticeScore::Answer::NotRight;
}

// The score as a small table: a row for the exercises and one a question,
// a column an outcome.
QString scoreTable(const PracticeScore &score)
{
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\"><tr><td></td>");
    for (const PracticeScore::Outcome outcome : PracticeScore::counted)
        html += QStringLiteral("<td align=\"center\">&nbsp;%1&nbsp;</td>").arg(PracticeScore::name(outcome));
    html += QStringLiteral("</tr>");
    const auto row = [&](const QString &name, const PracticeScore::Tally &tally, bool bold) {
        html += QStringLiteral("<tr><td>%1%2%3</td>")
                    .arg(bold ? QStringLiteral("<b>") : QString(), name, bold ? QStringLiteral("</b>") : QString());
        for (const PracticeScore::Outcome outcome : PracticeScore::counted)
            html += QStringLiteral("<td align=\"center\">%1</td>").arg(tally.of(outcome));
        html += QStringLiteral("</tr>");
    };
    row(QStringLiteral("Exercices"), score.exercises(), true);
    for (const auto question :
         {PracticeScore::Question::Equation, PracticeScore::Question::Count, PracticeScore::Question::Points})
        row(PracticeScore::questionName(question), score.tally(question), false);
    return html + QStringLiteral("</table>");
}

} // namespace

Form6::Form6(PracticeSession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_ui(std::make_unique<Ui::Form6>())
    , m_seeds(QRandomGenerator64::securelySeeded())
{
    m_ui->setupUi(this);
    using WindowLook::rgb;
    WindowLook::apply(*m_ui->PageForm6, QPalette::Window,
                      {
                          {{"FaceButton"}, {.pointSize = 11.25, .face = rgb(0x00C000)}},
                          {{"CmdFermer"}, {.face = rgb(0xFFC080)}},
                      });
    m_ui->CboNiveau->setCurrentIndex(m_session.level);
    m_ui->CboGenre->setCurrentIndex(m_session.kind);
    m_ui->LblRegles->setText(PracticeScore::rules());
    QFont small = m_ui->LblRegles->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_ui->LblRegles->setFont(small);
    connect(m_ui->CmdVerifier, &QPushButton::clicked, this, &Form6::cmdVerifierClicked);
    connect(m_ui->CmdIndice, &QPushButton::clicked, this, &Form6::cmdIndiceClicked);
    connect(m_ui->CmdSolution, &QPushButton::clicked, this, &Form6::cmdSolutionClicked);
    connect(m_ui->CmdNouvelExercice, &QPushButton::clicked, this, &Form6::cmdNouvelExerciceClicked);
    connect(m_ui->CmdDevoir, &QPushButton::clicked, this, &Form6::homeworkRequested);
    connect(m_ui->CmdFermer, &QPushButton::clicked, this, &Form6::cmdFermerClicked);
    connect(m_ui->CmdHistorique, &QPushButton::clicked, this, &Form6::cmdHistoriqueClicked);
    // The next exercise drawn follows the level and kind chosen, which the
    // session keeps for the next window.
    connect(m_ui->CboNiveau, &QComboBox::currentIndexChanged, this, [this](int level) {
        m_session.level = level;
        m_generator.reset();
    });
    connect(m_ui->CboGenre, &QComboBox::currentIndexChanged, this, [this](int kind) {
        m_session.kind = kind;
        m_generator.reset();
    });
    // Enter checks the answers from anywhere in the window, and presses the
    // button that has the keyboard.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, &Form6::enterPressed);
    if (m_session.exercise)
        setExercise(*m_session.exercise, m_session.homework, false);
    updateScore();
    m_ui->TxtEquation->setFocus();
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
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
    setExercise(exerciseEntries(*exercise), false, true);
}

bool Form6::practise(const Entries &typed)
{
    try {
        setExercise(typed, true, true);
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

void Form6::setExercise(const Entries &typed, bool homework, bool fresh)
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
    if (fresh) {
        // A kind chosen tells how many points there are: every kind has its
        // own number. The homework was not drawn by kind.
        const bool countGiven = !homework && m_ui->CboGenre->currentIndex() > 0;
        m_session.startExercise(typed, homework, countGiven, pointsDue() > 0);
    }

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
    m_ui->TxtVerdict->setAccessibleDescription(QString());
    updateScore();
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
    // Measured before setSolution replaces the text, and left at 0 when nothing was shown or no
    // step is added, which also means no scrolling below. Going from 2 steps to 3, it is the
    // height of the first two.
    const int heightBefore = before > 0 && m_stepsShown > before ? view.pageHeight() : 0;
    auto shown = std::make_shared<SolutionView::Paragraphs>(m_steps.begin(), m_steps.begin() + m_stepsShown);
    view.setSolution(std::move(shown), m_stepTexts.mid(0, m_stepsShown).join(u'\n'));
    m_ui->CmdIndice->setEnabled(m_stepsShown < stepCount());
    m_ui->CmdSolution->setEnabled(m_stepsShown < stepCount());
    // The new step at the top of the view, the ones before it above.
    if (heightBefore > 0) {
        QScrollBar *bar = view.verticalScrollBar();
        // A scroll bar holds its value within its range, so the range is set from the new page
        // height first; otherwise the old range could stop the move short. The max keeps it at 0
        // when the page is shorter than the view.
        bar->setRange(0, std::max(0, view.pageHeight() - view.viewport()->height()));
        // One line less than the old height keeps the end of the former step in sight above the
        // new one.
        bar->setValue(heightBefore - view.fontMetrics().lineSpacing());
    }
}

// Reads m_solution without a test, so it needs an exercise; cmdVerifierClicked makes sure of that
// before calling.
std::size_t Form6::pointsDue() const
{
    return m_solution->meeting == Meeting::LineOnCone ? 0 : m_solution->points.size();
}

QString Form6::stepToReview(Solution::StepKind answer, Mistake mistake) const
{
    // A mistaken cone's point goes back to the cone's step too.
    const Solution::StepKind kind = mistake == Mistake::None ? answer : mistakeStep(mistake);
    const auto it
        = std::find_if(m_steps.begin(), m_steps.end(), [kind](const Solution::Paragraph &p) { return p.kind == kind; });
    // A solution that stops early ends on the step that says why.
    const qsizetype found = it != m_steps.end() ? it - m_steps.begin() : qsizetype(m_steps.size()) - 1;
    if (found < 0)
        return {};
    const Solution::Paragraph &step = m_steps[std::size_t(found)];
    return QStringLiteral(" À revoir : l'étape %1 de la solution, « %2 ».").arg(step.number).arg(step.title);
}

QString Form6::judgementLine(Solution::StepKind answer, const AnswerJudgement &judgement) const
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

void Form6::showVerdict(const QStringList &lines, const QStringList &said)
{
    // Each line's mark in its colour, the words after it in the text's own.
    QPlainTextEdit &box = *m_ui->TxtVerdict;
    box.clear();
    QTextCursor cursor(box.document());
    const QTextCharFormat plain = cursor.charFormat();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        const QString &line = lines[i];
        const bool marked
            = line.size() > 1 && line[1] == u' ' && QStringView(u"\u2713\u2248\u2717\u2013").contains(line[0]);
        if (marked) {
            QTextCharFormat format = plain;
            format.setForeground(line[0] == u'\u2713'       ? markOf(Verdict::Right).colour
                                     : line[0] == u'\u2248' ? markOf(Verdict::Rounded).colour
                                     : line[0] == u'\u2717' ? markOf(Verdict::Wrong).colour
                                                            : markOf(Verdict::Empty).colour);
            // Larger than the text: a mark is read at a glance.
            format.setFontWeight(QFont::Bold);
            format.setFontPointSize(box.font().pointSizeF() * 1.4);
            cursor.insertText(line.left(1), format);
            cursor.insertText(line.mid(1), plain);
        } else {
            cursor.insertText(line, plain);
        }
    }
    box.moveCursor(QTextCursor::Start);
    box.setAccessibleDescription(said.join(QStringLiteral(" ; ")));
}

void Form6::cmdVerifierClicked()
{
    if (!m_solution)
        return;
    const TypedAnswers typed{
        m_ui->TxtEquation->text(), m_ui->CboNombre->currentText(), {m_ui->TxtPoint1->text(), m_ui->TxtPoint2->text()}};
    if (typed.equation.trimmed().isEmpty() && typed.count.isEmpty() && typed.points[0].trimmed().isEmpty()
        && typed.points[1].trimmed().isEmpty()) {
        showVerdict({QStringLiteral("Tapez au moins une réponse avant de vérifier.")}, {});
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
        showVerdict({message}, {});
        return;
    }

    QStringList lines, said;
    const auto add = [&](const QString &name, Solution::StepKind answer, const AnswerJudgement &judgement,
                         const QString &more = {}) {
        const Mark mark = markOf(judgement.verdict);
        lines << QString(mark.glyph) + u' ' + name + QStringLiteral(" : ") + judgementLine(answer, judgement) + more;
        said << name + QStringLiteral(" : ") + mark.word;
    };
    add(QStringLiteral("Équation"), Solution::StepKind::Cone, correction.equation);
    const bool countGiven = m_session.score.outcome(PracticeScore::Question::Count) == PracticeScore::Outcome::Given;
    add(QStringLiteral("Nombre de points"), Solution::StepKind::Meeting, correction.count,
        countGiven ? QStringLiteral(" (Donné par le genre choisi : non compté.)") : QString());
    const std::size_t due = pointsDue();
    bool right = isRight(correction.equation) && isRight(correction.count);
    // The points are one question: right when every point due is; a wrong
    // point typed is a try, a point not typed yet is none.
    bool pointsRight = true, pointWrong = false;
    for (std::size_t i = 0; i < 2; ++i) {
        const AnswerJudgement &point = correction.points[i];
        const bool typedPoint = !typed.points[i].trimmed().isEmpty();
        if (typedPoint ? !isRight(point) : i < due)
            pointsRight = false;
        pointWrong = pointWrong || (typedPoint && !isRight(point));
        // Both lines whatever the number of points, which they would tell.
        add(QStringLiteral("Point %1").arg(i + 1), Solution::StepKind::Points, point);
    }
    right = right && pointsRight;
    if (right) {
        lines << QStringLiteral("\u2713 Tout est juste.");
        said << QStringLiteral("Tout est juste");
    }
    showVerdict(lines, said);

    const bool pointsTyped = !typed.points[0].trimmed().isEmpty() || !typed.points[1].trimmed().isEmpty();
    const PracticeScore::Answer points = pointWrong ? PracticeScore::Answer::NotRight
        : pointsRight && pointsTyped                ? PracticeScore::Answer::Right
                                                    : PracticeScore::Answer::Empty;
    m_session.score.check(
        {scoreAnswer(typed.equation, correction.equation), scoreAnswer(typed.count, correction.count), points});
    updateScore();
    // Right: the keyboard stays in the verdict, to be read; the next
    // exercise is a key press of its own.
    if (right)
        m_ui->TxtVerdict->setFocus();
}

void Form6::updateScore()
{
    m_ui->LblScore->setText(scoreTable(m_session.score));
    m_ui->LblScore->setAccessibleDescription(m_session.score.lines().join(QStringLiteral(" ; ")));
}

void Form6::cmdIndiceClicked()
{
    showSteps(m_stepsShown + 1);
    m_session.score.hintShown(m_stepsShown >= stepCount());
    updateScore();
}

void Form6::cmdSolutionClicked()
{
    showSteps(stepCount());
    m_session.score.solutionShown();
    updateScore();
}

void Form6::cmdNouvelExerciceClicked()
{
    newExercise();
}

void Form6::cmdFermerClicked()
{
    // The shell's frame() makes the window delete itself on closing, so the exercise and the
    // session's score go with it.
    close();
}

void Form6::cmdHistoriqueClicked()
{
    if (!m_history) {
        m_history = new PracticeHistoryDialog(m_session, this);
        connect(m_history, &PracticeHistoryDialog::resetDone, this, &Form6::updateScore);
    }
    m_history->refresh();
    // Within the screen, as the window is.
    if (const QScreen *screen = this->screen())
        m_history->resize(m_history->size().boundedTo(screen->availableGeometry().size() - QSize(12, 42)));
    m_history->show();
    m_history->raise();
    m_history->activateWindow();
}

void Form6::enterPressed()
{
    QWidget *focus = focusWidget();
    // In the list of the number of points, Enter chooses the item of the
    // open list, and with the list closed keeps the one chosen: it never
    // checks an answer half chosen.
    if (auto *list = qobject_cast<QComboBox *>(focus)) {
        if (list->view()->isVisible()) {
            if (const QModelIndex chosen = list->view()->currentIndex(); chosen.isValid())
                list->setCurrentIndex(chosen.row());
            list->hidePopup();
        }
        return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(focus)) {
        button->animateClick();
        return;
    }
    cmdVerifierClicked();
}

void Form6::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_fitted) {
        m_fitted = true;
        fitOnScreen();
    }
}

void Form6::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPage();
}

void Form6::fitPage()
{
    QScrollArea &zone = *m_ui->ZoneForm6;
    QWidget &page = *m_ui->PageForm6;
    const QSize least = page.minimumSizeHint().expandedTo(page.minimumSize());
    QSize room = zone.maximumViewportSize();
    // A scroll bar one way takes room the other way.
    const int bar = zone.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &zone);
    if (least.width() > room.width())
        room.rheight() -= bar;
    if (least.height() > room.height())
        room.rwidth() -= bar;
    page.resize(room.expandedTo(least));
}

void Form6::fitOnScreen()
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;

    // The window manager's frame is not known before it has framed the
    // window; this is more than the usual title bar and borders need.
    const QRect outer = frameGeometry(), inner = geometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    if (frame.isNull())
        frame = QMargins(6, 36, 6, 6);
    const QRect room = screen->availableGeometry().marginsRemoved(frame);
    const QSize size = this->size().boundedTo(room.size());
    QRect placed(QPoint(), size);
    placed.moveCenter(room.center());
    setGeometry(placed);
}
