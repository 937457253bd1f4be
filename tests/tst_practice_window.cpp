// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice window: typed answers judged by « VERIFIER » as the pupil
// reads them (juste, à un facteur près, arrondi, faux with the mistake named
// and the step to look at again), « INDICE » one step at a time and
// « SOLUTION » all of it, « NOUVEL EXERCICE » and the session's score, the
// homework taken from the input window, the ways in (the help window's
// button, Ctrl+Shift+E in the input window), the keyboard alone, and the figure as
// drawn: the cone and the line, no point of the answers.

#include "screen_fixture.h"

#include "exercises/exercise_statement.h"
#include "practice/practice_session.h"
#include "scene/sheet_figure.h"
#include "screens/Form6.h"
#include "screens/face_button.h"
#include "screens/practice_history_dialog.h"
#include "screens/view/figure_view.h"
#include "screens/view/solution_view.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextBlock>

#include <algorithm>

using namespace ScreenFixture;
using Outcome = PracticeScore::Outcome;
using Question = PracticeScore::Question;

namespace {

// Apex (0 ; 0 ; 0), base centre (0 ; 0 ; 1), 90°: x² + y² − z² = 0. The line
// x = 1, y = 1 meets it at (1 ; 1 ; ±√2).
const QStringList rootCone{"0", "0", "0", "0", "0", "1", "90", "1", "1", "0", "1", "1", "1"};
// The same cone at 60° (cos²α = 3/4): 3x² + 3y² − z² = 0, met by x = 1, y = 0
// at (1 ; 0 ; ±√3).
const QStringList narrowCone{"0", "0", "0", "0", "0", "1", "60", "1", "0", "0", "1", "0", "1"};
// Apex (1 ; 2 ; 0), axis along z, 90°: (x − 1)² + (y − 2)² − z² = 0, met by
// x = 2, y = 2 at (2 ; 2 ; ±1).
const QStringList shiftedCone{"1", "2", "0", "1", "2", "1", "90", "2", "2", "0", "2", "2", "1"};

} // namespace

// Each test goes through the shell as a pupil would: `practice` sets up an exercise in Form6,
// `answer` or key events fill its boxes, `click` presses a button, and the verdict text is
// compared with the session's score. The two are checked side by side because an answer may be
// said to be right and yet not count. The slots share `m_shell`, which `init` renews, so no test
// may lean on what an earlier one left behind.
class TstPracticeWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareScreenTests(); }
    // Qt Test calls this before each test function and again before each data row. The file must
    // go before the shell is renewed: in the other order the new shell would already hold the old
    // history, and `scoreRules`, which expects exactly one history entry after « NOUVEL EXERCICE
    // », would fail.
    void init()
    {
        // Each test starts with no history: the shell reads it when made.
        QFile::remove(historyFile());
        m_shell.renew();
    }
    // Qt Test calls this also after a failed check, so windows and message boxes left open by a
    // test that stopped halfway don't stay for the next one.
    void cleanup() { m_shell.close(); }

    void verdictOfTypedAnswers_data();
    void verdictOfTypedAnswers();
    void verdictTellsNothingOfTheAnswer();
    void unreadableAnswerIsSaidWhereItIs();
    void anyAngleGetsAnAnswer();
    void hintsStepThroughTheSolution();
    void newExerciseAndScore();
    void solutionSeenFirstIsNoFirstTry();
    void homeworkFromTheInputWindow();
    void homeworkThatMakesNoExercise();
    void homeworkOfTooManyDigits();
    void reachedFromTheHelpWindowAndTheKeyboard();
    void keyboardAlone();
    void enterInTheCountList();
    void tabOrder();
    void scoreRules_data();
    void scoreRules();
    void countGivenByTheKind();
    void keptAcrossReopening();
    void historyAcrossRuns();
    void windowLiesOnTheScreen_data();
    void windowLiesOnTheScreen();
    void disabledButtonsLookDisabled();
    void verdictMarksInTheirColours();
    void figureShowsTheConeAndNoAnswer();
    void pointBOnTheDrawnSegment();

private:
    // Takes the 13 entries in the order apex, base centre, total angle, A, B, or an empty list for
    // no given exercise. The reference lasts as long as the window: once Form6 is closed or the
    // shell renewed, it must be fetched again, as `keptAcrossReopening` does.
    Form6 &practice(const QStringList &entries)
    {
        Form6 &form6 = m_shell.app().window<Form6>();
        // An empty list skips `practise`, which would make the exercise homework; the tests of
        // drawn exercises need that difference, since the count can be given by the kind for a
        // drawn exercise but not for homework.
        if (!entries.isEmpty())
            form6.practise(Entries::fromList(entries));
        m_shell.app().show(form6);
        return form6;
    }
    // Sets the four answers at once, so an empty string erases what an earlier call typed. The
    // texts are set directly, without key events; tests of focus and of the Enter key must send
    // keys instead.
    static void answer(const QString &equation, const QString &count, const QString &first, const QString &second)
    {
        control<QLineEdit>("Form6", "TxtEquation")->setText(equation);
        auto *combo = control<QComboBox>("Form6", "CboNombre");
        // The item is found by its text, so the tests don't depend on its index. For a text that
        // isn't in the list `findText` gives -1, and `setCurrentIndex(-1)` leaves no item chosen.
        combo->setCurrentIndex(combo->findText(count));
        control<QLineEdit>("Form6", "TxtPoint1")->setText(first);
        control<QLineEdit>("Form6", "TxtPoint2")->setText(second);
    }
    static QString verdict() { return control<QPlainTextEdit>("Form6", "TxtVerdict")->toPlainText(); }
    static QString hints() { return control<SolutionView>("Form6", "TxtIndices")->plainText(); }
    // Reads the score as a screen reader gets it: parts separated by semicolons, the exercises
    // first and the questions after. Tests that want the exercises alone cut it at the first
    // semicolon.
    static QString scoreSaid() { return control<QLabel>("Form6", "LblScore")->accessibleDescription(); }
    static QString historyFile() { return PracticeHistory::defaultPath(); }

    // Owns the application under test. References and pointers to its windows don't outlive a
    // `renew`, which happens before each test and in the middle of `historyAcrossRuns`.
    TestShell m_shell;
};

// The `said` texts are fragments, each looked for anywhere in the verdict, so a row can quote just
// the start of a long sentence. A row with `allRight` false also asserts that « Tout est juste. »
// is absent.
void TstPracticeWindow::verdictOfTypedAnswers_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("answers"); // equation, count, point 1, point 2
    QTest::addColumn<QStringList>("said"); // lines the verdict holds
    QTest::addColumn<bool>("allRight");

    // The points are typed with -√2 first to show that their order doesn't matter. Both lie on the
    // cone: 1 + 1 − 2 = 0.
    QTest::newRow("all right, expanded, points in any order")
        << rootCone << QStringList{"x² + y² − z² = 0", "2", "(1 ; 1 ; -√2)", "(1 ; 1 ; √2)"}
        << QStringList{"Équation : juste.", "Nombre de points : juste.", "Point 1 : juste.", "Point 2 : juste.",
                       "Tout est juste."}
        << true;
    // Mixes a capital X, `^2` beside `²`, missing spaces and a term on the right of the equals
    // sign; the equation must be compared as a polynomial, not as text. The points check: (2 − 1)²
    // + (2 − 2)² − 1 = 0.
    QTest::newRow("all right, other notations")
        << shiftedCone << QStringList{"(X-1)^2+(y-2)²=z^2", "2", "(2;2;1)", "(2 ; 2 ; -1)"}
        << QStringList{"Équation : juste.", "Point 1 : juste.", "Tout est juste."} << true;
    // Twice the expected equation describes the same surface. It gets a wording of its own, and
    // the boxes left empty are reported as unanswered, not as wrong.
    QTest::newRow("equation to a factor")
        << rootCone << QStringList{"2x^2 + 2y^2 - 2z^2 = 0", "", "", ""}
        << QStringList{"Équation : juste à un facteur près (tout multiple non nul de l'équation est juste).",
                       "Nombre de points : pas de réponse."}
        << false;
    // √2 = 1,41421…, so 1,414 has three correct decimals and -1,41 has two. The precision is told
    // for each point separately.
    QTest::newRow("rounded point") << rootCone << QStringList{"", "2", "(1 ; 1 ; 1,414)", "(1 ; 1 ; -1,41)"}
                                   << QStringList{"Point 1 : arrondi, 3 décimales justes.",
                                                  "Point 2 : arrondi, 2 décimales justes."}
                                   << false;
    // The typed equation is what the mistake really yields. With α = 30°, z² = 3/4 (x² + y² + z²)
    // gives 3x² + 3y² − z² = 0; with 60° in its place, z² = 1/4 (x² + y² + z²) gives x² + y² − 3z²
    // = 0.
    QTest::newRow("total angle for the half angle")
        << narrowCone << QStringList{"x² + y² − 3z² = 0", "", "", ""}
        << QStringList{"Équation : faux. Vous avez pris l'angle total pour le demi-angle : α = 30°, pas 60°. "
                       "À revoir : l'étape 2 de la solution, « Demi-angle au sommet »."}
        << false;
    // The apex is (1 ; 2 ; 0), so x + 1 and y + 2 are its coordinates added where they should be
    // subtracted. The expected text stops in mid-sentence; the rest is left free.
    QTest::newRow("apex with the wrong sign")
        << shiftedCone << QStringList{"(x+1)² + (y+2)² - z² = 0", "", "", ""}
        << QStringList{"Équation : faux. Erreur de signe avec le sommet : vous avez ajouté ses coordonnées au lieu "
                       "de les retrancher"}
        << false;
    // The right coefficient of z² is −1 and the typed one is +1, while those of x² and y² agree;
    // that lets the verdict name a single term.
    QTest::newRow("one coefficient wrong")
        << rootCone << QStringList{"x² + y² + z² = 0", "", "", ""}
        << QStringList{"Équation : faux. Un seul coefficient est faux, celui du terme en z²"} << false;
    // With A(1 ; 1 ; 0) and B(1 ; 1 ; 1), a point of the line is (1 ; 1 ; t), and 1 + 1 − t² = 0
    // gives t = ±√2. The typed √2 is thus a root of the equation in t, not a point.
    QTest::newRow("values of t for the points")
        << rootCone << QStringList{"", "2", "√2", ""}
        << QStringList{"Point 1 : faux. Vous avez donné la valeur de t", "« Points »."} << false;
    QTest::newRow("one point missing") << rootCone << QStringList{"", "2", "(1 ; 1 ; √2)", ""}
                                       << QStringList{"Point 1 : juste.", "Point 2 : pas de réponse."} << false;
    // The line x = 2, z = 1 gives 4 + y² − 1 = 0, so y² = −3 and there is no point. The count 0 is
    // right, but a point is typed all the same, and the verdict sends the pupil to the conclusion.
    QTest::newRow("no point, the last step is the conclusion")
        << QStringList{"0", "0", "0", "0", "0", "1", "90", "2", "0", "1", "2", "1", "1"}
        << QStringList{"", "0", "(2,5 ; 0 ; 1)", ""} << QStringList{"« Conclusion »."} << false;
    // At a total angle of 180° the half angle is 90° and its cosine 0, so the cone becomes the
    // plane z = 0. The line x = 1, y = 1 crosses it once, at (1 ; 1 ; 0); the count 2 is wrong,
    // and the step named is the one for a line and a plane.
    QTest::newRow("flat angle, the line met with the plane")
        << QStringList{"0", "0", "0", "0", "0", "1", "180", "1", "1", "1", "1", "1", "2"}
        << QStringList{"", "2", "", ""} << QStringList{"« Droite et plan »."} << false;
    // The sentence explains how to find the number without giving it.
    // `verdictTellsNothingOfTheAnswer` holds the same rule across lines with different counts.
    QTest::newRow("count wrong")
        << rootCone << QStringList{"", "1", "", ""}
        << QStringList{"Nombre de points : faux. Le nombre de points est celui des solutions de l'équation en t : "
                       "regardez son degré, puis le signe de Δ. À revoir : l'étape 5 de la solution, « Équation en t "
                       "»."}
        << false;
}

void TstPracticeWindow::verdictOfTypedAnswers()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, said);
    QFETCH(bool, allRight);

    practice(entries);
    answer(answers[0], answers[1], answers[2], answers[3]);
    QVERIFY(click("Form6/CmdVerifier"));
    const QString shown = verdict();
    // Each fragment is checked by itself, and on failure the whole verdict is printed, which shows
    // what was said in its place.
    for (const QString &line : said)
        QVERIFY2(shown.contains(line), qPrintable(shown));
    QCOMPARE(shown.contains(QStringLiteral("Tout est juste.")), allRight);
    auto *form6 = qobject_cast<Form6 *>(window("Form6"));
    // Checks the score against the text: the exercise counts as found at the first try exactly
    // when the verdict says that all is right. In the other rows something is wrong, rounded, to a
    // factor or unanswered.
    QCOMPARE(form6->session().score.exerciseOutcome() == Outcome::FirstTry, allRight);
}

// The same wrong answers get the same verdict, to the letter, whether the
// line meets the cone in two points, one or none: neither the count's
// sentence nor the number of point lines tells it.
void TstPracticeWindow::verdictTellsNothingOfTheAnswer()
{
    // Indices 7 to 9 are the coordinates of A, while B stays (1 ; 1 ; 1). A(1 ; 0 ; 1) gives 1 +
    // y² − 1 = 0, one double root. A at the apex gives t² = 0, one point again. A(2 ; 0 ; 1) gives
    // 2t² − 4t + 3 = 0 with Δ = 16 − 24 = −8, no point.
    const QStringList twoPoints = rootCone;
    QStringList tangent = rootCone, apex = rootCone, none = rootCone;
    tangent[7] = "1", tangent[8] = "0", tangent[9] = "1";
    apex[7] = "0", apex[8] = "0", apex[9] = "0";
    none[7] = "2", none[8] = "0", none[9] = "1";
    const QString expected = QStringLiteral(
        "\u2013 Équation : pas de réponse.\n\u2717 Nombre de points : faux. Une infinité de points, c'est une équation "
        "en t qui se réduit à 0 = 0 : reprenez ses coefficients. À revoir : l'étape 5 de la solution, « Équation en "
        "t ».\n\u2013 Point 1 : pas de réponse.\n\u2013 Point 2 : pas de réponse.");
    // « une infinité » is wrong for all four lines, so the same typed answer can be given each
    // time. The verdict is compared in full, marks and number of lines included, since a missing «
    // Point 2 » would already give the count away.
    for (const QStringList &entries : {twoPoints, tangent, apex, none}) {
        practice(entries);
        answer(QString(), QStringLiteral("une infinité"), QString(), QString());
        QVERIFY(click("Form6/CmdVerifier"));
        QCOMPARE(verdict(), expected);
    }
}

void TstPracticeWindow::unreadableAnswerIsSaidWhereItIs()
{
    // The closing parenthesis after y² has no opening one. An answer that can't be read is a
    // matter of typing, not of mathematics, so it must not count as a try.
    Form6 &form6 = practice(rootCone);
    answer("x² + y²) = z²", "", "", "");
    QVERIFY(click("Form6/CmdVerifier"));
    // The text starts with the name of the box and no mark in front: a reading error takes the
    // place of the list of verdicts.
    QVERIFY2(verdict().startsWith(QStringLiteral("Équation : caractère ")), qPrintable(verdict()));
    answer("", "", "", "");
    QVERIFY(click("Form6/CmdVerifier"));
    QCOMPARE(verdict(), QStringLiteral("Tapez au moins une réponse avant de vérifier."));
    // Neither was a try: the equation typed right now is right at once.
    answer("x² + y² − z² = 0", "", "", "");
    QVERIFY(click("Form6/CmdVerifier"));
    // `FirstTry` here depends on both earlier clicks. Had either of them been counted as a wrong
    // try, the outcome would be `AfterTries`.
    QCOMPARE(form6.session().score.outcome(Question::Equation), Outcome::FirstTry);
}

void TstPracticeWindow::anyAngleGetsAnAnswer()
{
    // At 50° cos²α is irrational: the homework is shown, its solution in
    // certain decimals, and « VERIFIER » gives a verdict or says in French
    // why it cannot; an unreadable case is no try.
    QStringList entries = rootCone;
    // Entry 6 is the total angle, so the statement must show its half, 25°. The other entries stay
    // those of `rootCone`, whose equation is then wrong: it needs cos²α = 1/2, and cos² 25° is
    // about 0,82.
    entries[6] = QStringLiteral("50");
    Form6 &form6 = practice(entries);
    QVERIFY(control<QPlainTextEdit>("Form6", "TxtEnonce")->toPlainText().contains(QStringLiteral("α = 25°")));
    answer("x² + y² − z² = 0", "2", "", "");
    QVERIFY(click("Form6/CmdVerifier"));
    const QString shown = verdict();
    QVERIFY(!shown.isEmpty());
    // Two results are accepted: the equation is judged wrong, or no line about it is shown because
    // it couldn't be judged. What may not happen is some other verdict on it, such as right or
    // rounded.
    const bool judged = shown.startsWith(QStringLiteral("\u2717 Équation : faux."));
    QVERIFY2(judged || !shown.contains(QStringLiteral("Équation : ")), qPrintable(shown));
    // `Open` fits both results: a question stays open after a wrong try as long as the exercise
    // goes on, and becomes not found when the pupil leaves it.
    QCOMPARE(form6.session().score.outcome(Question::Equation), Outcome::Open);
}

void TstPracticeWindow::hintsStepThroughTheSolution()
{
    Form6 &form6 = practice(rootCone);
    // The checks below show one step, then two, and expect « SOLUTION » to add the rest, so the
    // solution must be longer than that for them to prove something.
    QVERIFY(form6.stepCount() >= 5);
    QCOMPARE(hints(), QString());
    QVERIFY(click("Form6/CmdIndice"));
    QCOMPARE(form6.stepsShown(), 1);
    QVERIFY2(hints().startsWith(QStringLiteral("1. Axe. ")), qPrintable(hints()));
    // The newline before the number ties the search to the start of a step; a "2. " inside the
    // text of step 1 wouldn't count.
    QVERIFY(!hints().contains(QStringLiteral("\n2. ")));
    QVERIFY(click("Form6/CmdIndice"));
    QCOMPARE(form6.stepsShown(), 2);
    QVERIFY(hints().contains(QStringLiteral("\n2. Demi-angle au sommet. ")));
    QVERIFY(!hints().contains(QStringLiteral("\n3. ")));
    QVERIFY(click("Form6/CmdSolution"));
    // « SOLUTION » shows the steps that are left in the same view as the hints. Both buttons are
    // then disabled, as nothing remains to show; `scoreRules` relies on this when it asks for more
    // hints than there are steps.
    QCOMPARE(form6.stepsShown(), form6.stepCount());
    QVERIFY(hints().contains(QStringLiteral("(1 ; 1 ; √2)")) || hints().contains(QStringLiteral("√2")));
    QVERIFY(!control<QPushButton>("Form6", "CmdIndice")->isEnabled());
    QVERIFY(!control<QPushButton>("Form6", "CmdSolution")->isEnabled());
}

void TstPracticeWindow::newExerciseAndScore()
{
    // No entries are passed, so the exercise is drawn by the window itself and its data isn't
    // known beforehand. The test reads it back through `entries`.
    Form6 &form6 = practice({});
    form6.newExercise();
    const QString first = control<QPlainTextEdit>("Form6", "TxtEnonce")->toPlainText();
    QVERIFY2(first.startsWith(QStringLiteral("On considère le cône de sommet S(")), qPrintable(first));
    QVERIFY(first.contains(QStringLiteral("\n1. Donner une équation cartésienne de la surface conique.")));
    const Entries drawn = form6.entries();
    // The first line of the statement must be the text made from the entries held by the window. A
    // statement and entries from two different draws would have the pupil judged on another
    // exercise.
    QCOMPARE(first.left(first.indexOf(u'\n')), statementText(drawn));

    // Two wrong tries, a hint, and the next exercise: this one is not found.
    answer("x = 0", "", "", "");
    // "x = 0" is a plane, so it is wrong whichever cone was drawn. No right answer follows, and
    // the exercise ends as not found; the hint taken below doesn't turn it into one solved with a
    // hint.
    QVERIFY(click("Form6/CmdVerifier"));
    QVERIFY(click("Form6/CmdVerifier"));

    QVERIFY(click("Form6/CmdIndice"));
    QVERIFY(click("Form6/CmdNouvelExercice"));
    const QString second = control<QPlainTextEdit>("Form6", "TxtEnonce")->toPlainText();
    QVERIFY(second != first);
    // Compares the data as well as the text, so a reworded statement of the same cone and line
    // wouldn't pass for a new exercise.
    QVERIFY(form6.entries().toList() != drawn.toList());
    // A new exercise starts clean.
    QCOMPARE(control<QLineEdit>("Form6", "TxtEquation")->text(), QString());
    QCOMPARE(verdict(), QString());
    QCOMPARE(form6.stepsShown(), 0);

    // Ten exercises in a row, each of them different, at level 2 and of one
    // kind as chosen.
    control<QComboBox>("Form6", "CboNiveau")->setCurrentIndex(1);
    // With the tangent kind chosen, the count is known to be 1 beforehand. That is why "1" is
    // right in each round of the loop, and also why it earns nothing.
    control<QComboBox>("Form6", "CboGenre")->setCurrentIndex(2); // tangent
    // A set drops duplicates, so ten entries at the end prove ten different statements.
    QSet<QString> statements;
    for (int i = 0; i < 10; ++i) {
        QVERIFY(click("Form6/CmdNouvelExercice"));
        statements << control<QPlainTextEdit>("Form6", "TxtEnonce")->toPlainText();
        answer("", "1", "", "");
        QVERIFY(click("Form6/CmdVerifier"));
        QVERIFY2(verdict().startsWith(QStringLiteral("\u2013 Équation : pas de réponse.\n\u2713 Nombre de points : "
                                                     "juste. (Donné par le genre choisi : non compté.)")),
                 qPrintable(verdict()));
    }
    QCOMPARE(statements.size(), 10);
    // The count given by the kind is no try: only the first exercise counts.
    QCOMPARE(control<QLabel>("Form6", "LblScore")->accessibleDescription().section(u';', 0, 0),
             QStringLiteral("Exercices : 0 du premier coup, 0 avec indice, 0 après essais, 0 vu la solution, "
                            "1 non trouvé "));
}

void TstPracticeWindow::solutionSeenFirstIsNoFirstTry()
{
    Form6 &form6 = practice(rootCone);
    QVERIFY(click("Form6/CmdSolution"));
    // The answers are all right and the verdict says so, but the score keeps `SolutionSeen`: what
    // was shown before the answer settles the outcome.
    answer("x² + y² − z² = 0", "2", "(1 ; 1 ; √2)", "(1 ; 1 ; −√2)");
    QVERIFY(click("Form6/CmdVerifier"));
    QVERIFY(verdict().contains(QStringLiteral("Tout est juste.")));
    QCOMPARE(form6.session().score.exerciseOutcome(), Outcome::SolutionSeen);
    // The next exercise, right at once, counts.
    form6.practise(Entries::fromList(shiftedCone));
    answer("(x − 1)² + (y − 2)² − z² = 0", "2", "(2 ; 2 ; 1)", "(2 ; 2 ; −1)");
    QVERIFY(click("Form6/CmdVerifier"));
    // Two exercises are tallied, one under each heading, which shows that having seen a solution
    // doesn't weigh on the next exercise. The text before the first semicolon keeps its trailing
    // space, hence the one that ends the expected string.
    QCOMPARE(control<QLabel>("Form6", "LblScore")->accessibleDescription().section(u';', 0, 0),
             QStringLiteral("Exercices : 1 du premier coup, 0 avec indice, 0 après essais, 1 vu la solution, "
                            "0 non trouvé "));
}

void TstPracticeWindow::homeworkFromTheInputWindow()
{
    App &app = m_shell.app();
    // The input window must be open and filled before « DEVOIR » is clicked, as its boxes are
    // where the homework is read from.
    app.start();
    typeEntries(shiftedCone);
    app.showPractice();
    Form6 *form6 = app.existing<Form6>();
    QVERIFY(form6);
    QVERIFY(click("Form6/CmdDevoir"));
    QCOMPARE(form6->entries().toList(), shiftedCone);
    QVERIFY(control<QPlainTextEdit>("Form6", "TxtEnonce")
                ->toPlainText()
                .startsWith(QStringLiteral("On considère le cône de sommet S(1 ; 2 ; 0), dont la base a pour "
                                           "centre T(1 ; 2 ; 1), de demi-angle au sommet α = 45° (angle total 90°), "
                                           "et la droite (AB) qui passe par A(2 ; 2 ; 0) et B(2 ; 2 ; 1).")));
    // The input window is as it was, and computed nothing.
    QCOMPARE(entriesShown(), shiftedCone);
    // A default `CalcState` means that no calculation has been stored. Taking the homework reads
    // the boxes without starting the calculation of the input window.
    QCOMPARE(m_shell.state(), CalcState());

    // Closed, the input window opens for the data to be typed.
    window("Form1")->close();
    // Lets the closing take effect first; the click that follows has to find no input window. It
    // then opens one and asks for the data, and the current exercise stays in place.
    settle();
    QVERIFY(click("Form6/CmdDevoir"));
    QVERIFY(window("Form1") && window("Form1")->isVisible());
    QVERIFY(verdict().startsWith(QStringLiteral("Tapez les données de l'exercice dans la fenêtre de saisie")));
    QCOMPARE(form6->entries().toList(), shiftedCone);
}

void TstPracticeWindow::homeworkThatMakesNoExercise()
{
    App &app = m_shell.app();
    app.start();
    QStringList entries = shiftedCone;
    // Entry 3 is the X of the base centre. One unreadable entry is enough to refuse the homework,
    // and the message quotes what was typed.
    entries[3] = QStringLiteral("abc");
    typeEntries(entries);
    app.showPractice();
    Form6 *form6 = app.existing<Form6>();
    const Entries before = form6->entries();
    QVERIFY(click("Form6/CmdDevoir"));
    // The message box is looked up as a child of the window while it is still open: the click has
    // already returned, so the box must be shown without blocking. A blocking one would stop the
    // test at the click.
    auto *box = form6->findChild<QMessageBox *>(QStringLiteral("homeworkFailure"));
    QVERIFY(box);
    QVERIFY2(box->text().startsWith(QStringLiteral("Les données de la fenêtre de saisie ne font pas un exercice : ")),
             qPrintable(box->text()));
    QVERIFY2(box->text().contains(QStringLiteral("abc")), qPrintable(box->text()));
    // A refusal must leave the exercise as it was, not half replaced by the entries that could be
    // read.
    QCOMPARE(form6->entries().toList(), before.toList());
}

// Boxes as full as they go make no exercise, and the window says so at once.
void TstPracticeWindow::homeworkOfTooManyDigits()
{
    App &app = m_shell.app();
    app.start();
    QStringList entries = shiftedCone;
    // A one-digit entry becomes 1 + 1 + 32765 = 32767 characters, the default maximum length of a
    // `QLineEdit`. That is far beyond the 1000 digits allowed for the exact calculation.
    for (QString &entry : entries)
        entry += "," + QString(32765, u'7');
    typeEntries(entries);
    app.showPractice();
    Form6 *form6 = app.existing<Form6>();
    const Entries before = form6->entries();
    QElapsedTimer timer;
    timer.start();
    QVERIFY(click("Form6/CmdDevoir"));
    // Times the whole click, from reading the boxes to the message. The limit would catch a
    // refusal that comes only after long work on numbers of over 32000 digits.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    auto *box = form6->findChild<QMessageBox *>(QStringLiteral("homeworkFailure"));
    QVERIFY(box);
    // The message quotes the ends of the number with an ellipsis between them, so that the box
    // keeps a readable size. It names the X of the base centre, although the other entries are too
    // long as well.
    QCOMPARE(box->text(),
             "Les données de la fenêtre de saisie ne font pas un exercice : Le X du centre de la base a "
             "trop de chiffres pour le calcul exact (1000 au plus)\u00a0: vous avez tapé «\u00a01,"
             "777777777777777777…7777777777777777777\u00a0».");
    QCOMPARE(box->informativeText(), QStringLiteral("Tapez un nombre d'au plus 1000 chiffres."));
    QCOMPARE(form6->entries().toList(), before.toList());
}

void TstPracticeWindow::reachedFromTheHelpWindowAndTheKeyboard()
{
    App &app = m_shell.app();
    app.start();
    QVERIFY(click("Form1/cmdAide"));
    auto *button = control<QPushButton>("Form4", "CmdEntrainement");
    QVERIFY(button);
    // Beside the way back, within the help text's box, last in the tab order.
    const QRect back = control<QPushButton>("Form4", "Command1")->geometry();
    // `geometry` is relative to the parent widget, so these comparisons hold as long as the
    // widgets compared share the same parent.
    QVERIFY(!button->geometry().intersects(back));
    QVERIFY(control<QWidget>("Form4", "TxtAide")->geometry().contains(button->geometry()));
    QCOMPARE(control<QWidget>("Form4", "Command1")->nextInFocusChain(), button);
    QVERIFY(click("Form4/CmdEntrainement"));
    QWidget *form6 = window("Form6");
    QVERIFY(form6 && form6->isVisible());
    QCOMPARE(form6->windowTitle(), QStringLiteral("ENTRAINEMENT"));
    // No exercise was handed over on this way in, so the window must have one ready by itself.
    QVERIFY(qobject_cast<Form6 *>(form6)->hasExercise());
    form6->close();
    settle();
    QVERIFY(!window("Form6"));

    // Ctrl+Shift+E in the input window, with the keyboard in an entry box.
    QWidget *form1 = window("Form1");
    app.show(*form1);
    // Qt delivers a shortcut to the active window, so the test waits for that. The key is sent to
    // the text box that has the focus, to prove that the box doesn't swallow the combination.
    QVERIFY(QTest::qWaitForWindowActive(form1));
    control<QLineEdit>("Form1", "txtXS")->setFocus();
    QTest::keyClick(control<QLineEdit>("Form1", "txtXS"), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(window("Form6") && window("Form6")->isVisible());
}

void TstPracticeWindow::keyboardAlone()
{
    Form6 &form6 = practice(rootCone);
    // `QApplication::focusWidget` is null while no window of the application is active, and the
    // key events below are sent to whatever it returns.
    QVERIFY(QTest::qWaitForWindowActive(&form6));
    // The keyboard starts in the equation; Tab goes through the answers in
    // order, Enter checks.
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("Form6", "TxtEquation"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x^2+y^2-z^2=0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("Form6", "CboNombre"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // 0
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // 1
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // 2
    QCOMPARE(control<QComboBox>("Form6", "CboNombre")->currentText(), QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("Form6", "TxtPoint1"));
    // Typed with `sqrt` and semicolons, characters found on a plain keyboard; the root sign used
    // in the other tests can't be expected there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("(1;1;sqrt(2))"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("(1;1;-sqrt(2))"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY2(verdict().endsWith(QStringLiteral("Tout est juste.")), qPrintable(verdict()));
    // Right: the keyboard stays on the verdict, where it is read; Enter
    // there draws no new exercise, « NOUVEL EXERCICE » does.
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("Form6", "TxtVerdict"));
    const Entries before = form6.entries();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // That nothing happens can't be waited for with a condition. The short pause gives a queued
    // action time to run, so that a new exercise drawn late would be noticed by the comparison.
    QTest::qWait(50);
    QCOMPARE(form6.entries().toList(), before.toList());
    QVERIFY2(verdict().endsWith(QStringLiteral("Tout est juste.")), qPrintable(verdict()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("Form6", "TxtIndices"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("Form6", "CmdNouvelExercice"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Polls instead of comparing at once, since the button may act a little after the key event.
    // This is the counterpart of the check above: here Enter must change the exercise.
    QTRY_VERIFY(form6.entries().toList() != before.toList());

    // Every control in the tab chain has its name for screen readers.
    QWidget *widget = &form6;
    int visited = 0;
    // The focus chain is a ring that also holds hidden widgets and ones that Tab skips, hence the
    // two conditions. The walk ends when it comes back to the window itself.
    do {
        widget = widget->nextInFocusChain();
        if (widget->focusPolicy() & Qt::TabFocus && widget->isVisibleTo(&form6)) {
            ++visited;
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
    } while (widget != &form6);
    // Keeps the loop from passing on an empty chain: with no widget visited, no missing name would
    // be found.
    QVERIFY(visited >= 14);
}

void TstPracticeWindow::enterInTheCountList()
{
    Form6 &form6 = practice(rootCone);
    QVERIFY(QTest::qWaitForWindowActive(&form6));
    auto *list = control<QComboBox>("Form6", "CboNombre");
    list->setFocus();
    // Enter on the closed list keeps its item, and checks nothing.
    QTest::keyClick(list, Qt::Key_Down);
    // The Down key before it has chosen "0" in the closed list. Elsewhere in the answers Enter
    // starts the check; here the verdict must stay empty.
    QTest::keyClick(list, Qt::Key_Return);
    QTest::qWait(50);
    QCOMPARE(list->currentText(), QStringLiteral("0"));
    QCOMPARE(verdict(), QString());
    list->showPopup();
    QTRY_VERIFY(list->view()->isVisible());
    // In the open list, Enter chooses the item and closes it.
    QTest::keyClick(list->view(), Qt::Key_Down);
    // Starts from "0", so two steps down lead to "2". The keys go to the list's view, which has
    // its own window while it is open, not to the combo box.
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    QTRY_VERIFY(!list->view()->isVisible());
    QCOMPARE(list->currentText(), QStringLiteral("2"));
    QCOMPARE(QApplication::focusWidget(), list);
    QTest::qWait(50);
    QCOMPARE(verdict(), QString());
    // Neither Enter led to a check, so the count is still open although "2" is the right answer.
    QCOMPARE(form6.session().score.outcome(Question::Count), Outcome::Open);
}

// Walks the ring from the first list until it comes back there, collecting the visible widgets
// that Tab reaches. The whole list is compared, so a control added to the window must be put in
// its place here too.
void TstPracticeWindow::tabOrder()
{
    Form6 &form6 = practice(rootCone);
    QStringList chain;
    QWidget *widget = control<QWidget>("Form6", "CboNiveau");
    do {
        if (widget->focusPolicy() & Qt::TabFocus && widget->isVisibleTo(&form6))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != control<QWidget>("Form6", "CboNiveau"));
    // The statement's choices first, then the statement, the answers from
    // top to bottom, the buttons; the new ones last.
    QCOMPARE(chain,
             (QStringList{"CboNiveau", "CboGenre", "TxtEnonce", "TxtEquation", "CboNombre", "TxtPoint1", "TxtPoint2",
                          "CmdVerifier", "CmdIndice", "CmdSolution", "TxtVerdict", "TxtIndices", "CmdNouvelExercice",
                          "CmdDevoir", "CmdFermer", "CmdHistorique"}));
}

void TstPracticeWindow::scoreRules_data()
{
    // What the pupil does, one step a word: E+ E- E0 (the equation right,
    // wrong, empty), C+ C-, P+ P- P1 (both points, a wrong one, the first
    // alone, right), V (« VERIFIER »), I (« INDICE »), S (« SOLUTION »), N
    // (« NOUVEL EXERCICE »: the exercise ends).
    QTest::addColumn<QString>("steps");
    // Outcomes are written as the codes from `PracticeScore::code`, in the order in which
    // `scoreRules` collects them. In these rows the exercise takes the least favourable outcome
    // among its questions.
    QTest::addColumn<QStringList>("outcomes"); // equation, count, points, exercise

    QTest::newRow("all right at once") << "E+ C+ P+ V"
                                       << QStringList{"premier-coup", "premier-coup", "premier-coup", "premier-coup"};
    QTest::newRow("one answer checked before the others")
        << "E+ V C+ V P+ V" << QStringList{"premier-coup", "premier-coup", "premier-coup", "premier-coup"};
    QTest::newRow("empty answers are no try")
        << "E0 V E+ V C+ P+ V" << QStringList{"premier-coup", "premier-coup", "premier-coup", "premier-coup"};
    // With two points to find, a single right one leaves the answer unfinished. The check neither
    // settles the question nor counts against it.
    QTest::newRow("one point typed of two is no try")
        << "E+ C+ P1 V P+ V" << QStringList{"premier-coup", "premier-coup", "premier-coup", "premier-coup"};
    QTest::newRow("a wrong try") << "E- V E+ C+ P+ V"
                                 << QStringList{"apres-essais", "premier-coup", "premier-coup", "apres-essais"};
    QTest::newRow("a wrong point") << "E+ C+ P- V P+ V"
                                   << QStringList{"premier-coup", "premier-coup", "apres-essais", "apres-essais"};
    QTest::newRow("a hint before the first right answer")
        << "I E+ C+ P+ V" << QStringList{"avec-indice", "avec-indice", "avec-indice", "avec-indice"};
    // A right answer fixes the outcome of its question at that moment. The equation was right
    // before the hint and keeps its first try; the count and the points come after it, and the
    // exercise as a whole follows them.
    QTest::newRow("a hint once the equation is right")
        << "E+ V I C+ P+ V" << QStringList{"premier-coup", "avec-indice", "avec-indice", "avec-indice"};
    // The count has both a wrong try and a hint before it is right; the hint prevails over the
    // tries. The equation and the points had no wrong try, yet the hint marks them as well.
    QTest::newRow("a hint and wrong tries")
        << "C- V I C+ E+ P+ V" << QStringList{"avec-indice", "avec-indice", "avec-indice", "avec-indice"};
    QTest::newRow("the solution seen first")
        << "S E+ C+ P+ V" << QStringList{"vu-solution", "vu-solution", "vu-solution", "vu-solution"};
    QTest::newRow("the solution once the equation is right")
        << "E+ V S C+ P+ V" << QStringList{"premier-coup", "vu-solution", "vu-solution", "vu-solution"};
    // Twelve requests reach the last step because `scoreRules` first checks that there are at most
    // twelve. Having asked for all the steps one by one counts the same as « SOLUTION ».
    QTest::newRow("every hint is the solution")
        << "I I I I I I I I I I I I E+ C+ P+ V"
        << QStringList{"vu-solution", "vu-solution", "vu-solution", "vu-solution"};
    // Leaving closes the questions that are still open as not found, whether they were answered
    // wrongly, like the count, or not at all, like the points. The equation keeps what it earned.
    QTest::newRow("left for another exercise")
        << "E+ V C- V N" << QStringList{"premier-coup", "non-trouve", "non-trouve", "non-trouve"};
    // Leaving after the solution was shown doesn't give "non-trouve": having seen it prevails here
    // too, also over the wrong try before it.
    QTest::newRow("the solution seen and left")
        << "E- V S N" << QStringList{"vu-solution", "vu-solution", "vu-solution", "vu-solution"};
    // Once settled, an outcome isn't taken back by a later wrong answer.
    QTest::newRow("right once, wrong after")
        << "E+ C+ P+ V E- V" << QStringList{"premier-coup", "premier-coup", "premier-coup", "premier-coup"};
}

void TstPracticeWindow::scoreRules()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, outcomes);

    Form6 &form6 = practice(rootCone);
    QVERIFY(form6.stepCount() <= 12);
    auto *list = control<QComboBox>("Form6", "CboNombre");
    // Changes a single box, unlike `answer`, which sets all four. The steps need this: in "E+ V C+
    // V P+ V" the equation must still be there at the second and third checks.
    const auto type = [](const char *name, const QString &text) { control<QLineEdit>("Form6", name)->setText(text); };
    for (const QString &step : steps.split(u' ')) {
        if (step == u"E+")
            type("TxtEquation", QStringLiteral("x² + y² − z² = 0"));
        else if (step == u"E-")
            type("TxtEquation", QStringLiteral("x² + y² + z² = 0"));
        else if (step == u"E0")
            type("TxtEquation", QString());
        else if (step == u"C+" || step == u"C-")
            list->setCurrentIndex(list->findText(step == u"C+" ? QStringLiteral("2") : QStringLiteral("1")));
        else if (step == u"P+" || step == u"P-" || step == u"P1") {
            // (1 ; 1 ; 2) isn't on the cone, as 1 + 1 − 4 = −2. In "P-" the second point stays
            // right, so the question is wrong through one point only.
            type("TxtPoint1", step == u"P-" ? QStringLiteral("(1 ; 1 ; 2)") : QStringLiteral("(1 ; 1 ; √2)"));
            type("TxtPoint2", step == u"P1" ? QString() : QStringLiteral("(1 ; 1 ; −√2)"));
        } else if (step == u"V")
            QVERIFY(click("Form6/CmdVerifier"));
        else if (step == u"I")
            QVERIFY(click("Form6/CmdIndice") || !control<QPushButton>("Form6", "CmdIndice")->isEnabled());
        else if (step == u"S")
            QVERIFY(click("Form6/CmdSolution"));
        else if (step == u"N")
            QVERIFY(click("Form6/CmdNouvelExercice"));
        else
            QFAIL(qPrintable(step));
    }
    // The exercise as it stands, or as it ended: in the history.
    PracticeScore::Record record;
    const PracticeScore &score = form6.session().score;
    // After « NOUVEL EXERCICE » the score's current outcomes belong to the next exercise, so those
    // of the finished one are read from its history record. Without that last step nothing has
    // ended yet, and an equal record is put together from the live score.
    if (steps.endsWith(u'N')) {
        QCOMPARE(form6.session().history.entries().size(), std::size_t(1));
        record = form6.session().history.entries().back().record;
    } else {
        record = {{score.outcome(Question::Equation), score.outcome(Question::Count), score.outcome(Question::Points)},
                  score.exerciseOutcome()};
    }
    // The three questions come first and the exercise last, the order of the `outcomes` column.
    QStringList got;
    for (const Outcome outcome : record.questions)
        got << PracticeScore::code(outcome);
    got << PracticeScore::code(record.exercise);
    QCOMPARE(got, outcomes);
    // The score shows the exercise in its column, and says the rules.
    const QString exercise = PracticeScore::name(*PracticeScore::fromCode(outcomes[3]));
    QVERIFY2(scoreSaid().startsWith(QStringLiteral("Exercices : ")), qPrintable(scoreSaid()));
    // The count in front of the name must be 1, as this is the first exercise of a fresh shell.
    // The name comes from the code expected by the row, so the label is checked against the rule
    // and not against the score itself.
    QVERIFY2(scoreSaid().section(u';', 0, 0).contains(QStringLiteral("1 ") + exercise), qPrintable(scoreSaid()));
    QVERIFY(control<QLabel>("Form6", "LblRegles")->text().contains(QStringLiteral("Vu la solution : non compté.")));
}

void TstPracticeWindow::countGivenByTheKind()
{
    Form6 &form6 = practice({});
    control<QComboBox>("Form6", "CboGenre")->setCurrentIndex(1); // two points
    QVERIFY(click("Form6/CmdNouvelExercice"));
    QCOMPARE(form6.session().score.outcome(Question::Count), Outcome::Given);
    // "1" is wrong for the kind with two points. The pupil is told so, but the outcome stays
    // `Given` and the tally for the count stays empty: a number known from the chosen kind can
    // neither gain nor lose.
    answer("", "1", "", "");
    QVERIFY(click("Form6/CmdVerifier"));
    QVERIFY2(verdict().contains(QStringLiteral("\u2717 Nombre de points : faux.")), qPrintable(verdict()));
    QVERIFY2(verdict().contains(QStringLiteral("(Donné par le genre choisi : non compté.)")), qPrintable(verdict()));
    QCOMPARE(form6.session().score.outcome(Question::Count), Outcome::Given);
    QCOMPARE(form6.session().score.tally(Question::Count).total(), 0);
    // Homework is not drawn by kind: its count is scored.
    form6.practise(Entries::fromList(rootCone));
    // The list still stands on the kind with two points. What decides is where the exercise came
    // from, not what the list shows.
    QCOMPARE(form6.session().score.outcome(Question::Count), Outcome::Open);
}

void TstPracticeWindow::keptAcrossReopening()
{
    App &app = m_shell.app();
    Form6 *form6 = &practice(shiftedCone);
    control<QComboBox>("Form6", "CboNiveau")->setCurrentIndex(1);
    control<QComboBox>("Form6", "CboGenre")->setCurrentIndex(3);
    // A wrong try made before closing. It is what later tells a kept score from a fresh one, since
    // the data and the choices alone wouldn't show it.
    answer("x = 0", "", "", "");
    QVERIFY(click("Form6/CmdVerifier"));
    form6->close();
    settle();
    // The window object is really gone, so what the second one shows must have been kept outside
    // it, in the running application.
    QVERIFY(!app.existing<Form6>());

    app.showPractice();
    form6 = app.existing<Form6>();
    QVERIFY(form6);
    // The homework again, the choices, and the wrong try still counted.
    QCOMPARE(form6->entries().toList(), shiftedCone);
    QVERIFY(form6->session().homework);
    QCOMPARE(control<QComboBox>("Form6", "CboNiveau")->currentIndex(), 1);
    QCOMPARE(control<QComboBox>("Form6", "CboGenre")->currentIndex(), 3);
    answer("(x − 1)² + (y − 2)² − z² = 0", "", "", "");
    QVERIFY(click("Form6/CmdVerifier"));
    // Right at the first check of the reopened window, yet `AfterTries`: the wrong try from before
    // the closing was kept. A lost score would give `FirstTry`.
    QCOMPARE(form6->session().score.outcome(Question::Equation), Outcome::AfterTries);
    QVERIFY2(scoreSaid().contains(QStringLiteral("Équation : 0 du premier coup, 0 avec indice, 1 après essais")),
             qPrintable(scoreSaid()));
}

void TstPracticeWindow::historyAcrossRuns()
{
    Form6 &form6 = practice(rootCone);
    answer("x² + y² − z² = 0", "2", "(1 ; 1 ; √2)", "(1 ; 1 ; −√2)");
    QVERIFY(click("Form6/CmdVerifier"));
    // Starting another exercise ends the first one, and that is when it goes into the history
    // file, which `init` had removed.
    form6.practise(Entries::fromList(shiftedCone));
    QVERIFY(QFile::exists(historyFile()));

    // The next run: a new shell reads the file.
    m_shell.renew();
    practice(narrowCone);
    QVERIFY(click("Form6/CmdHistorique"));
    auto *table = control<QTableWidget>("Form6", "TabHistorique");
    QVERIFY(table && table->isVisible());
    // One row, the exercise finished in the first run. The one now open in this window hasn't
    // ended and isn't listed.
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("S(0 ; 0 ; 0), T(0 ; 0 ; 1), 90°, A(1 ; 1 ; 0), B(1 ; 1 ; 1)"));
    QCOMPARE(table->item(0, 5)->text(), QStringLiteral("du premier coup"));
    QVERIFY(table->item(0, 0)->text().startsWith(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    // Today's bar, the last, painted green for its exercise right at once.
    auto *chart = control<PracticeChart>("Form6", "PicHistorique");
    QCOMPARE(chart->days().size(), std::size_t(PracticeHistoryDialog::daysShown));
    QCOMPARE(chart->days().back().exercises, 1);
    const QImage image = chart->grab().toImage();
    const QRectF bar = chart->barRect(chart->days().size() - 1);
    // Makes sure that the centre sampled next lies well inside the bar, not on its edge or on the
    // axis.
    QVERIFY(bar.height() > 10);
    QCOMPARE(image.pixelColor(bar.center().toPoint()), PracticeChart::firstTryColour());
    // Samples the column of the oldest day at the same height as today's bar. White there shows
    // that the green belongs to today and isn't the background.
    QCOMPARE(image.pixelColor(chart->barRect(0).center().toPoint().x(), int(bar.center().y())), QColor(Qt::white));

    // « REMETTRE A ZERO », once confirmed, forgets the file and the score.
    QVERIFY(click("Form6/CmdRemettreAZero"));
    auto *box = control<QMessageBox>("Form6", "confirmationRemiseAZero");
    QVERIFY(box);
    // The history is cleared only after this confirmation. The table and the chart are then read
    // again through the same pointers: the dialog stays open and is emptied in place.
    box->button(QMessageBox::Yes)->click();
    settle();
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(!QFile::exists(historyFile()));
    QCOMPARE(chart->days().back().exercises, 0);
}

void TstPracticeWindow::windowLiesOnTheScreen_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+Shift+E") << "keyboard";
    QTest::newRow("INFOS") << "help";
}

void TstPracticeWindow::windowLiesOnTheScreen()
{
    QFETCH(QString, way);
    App &app = m_shell.app();
    app.start();
    // The two ways in open Form6 from different windows, Form4 or Form1, and it must lie fully on
    // the screen in both cases.
    if (way == u"help") {
        QVERIFY(click("Form1/cmdAide"));
        QVERIFY(click("Form4/CmdEntrainement"));
    } else {
        QWidget *form1 = window("Form1");
        QVERIFY(QTest::qWaitForWindowActive(form1));
        QTest::keyClick(control<QLineEdit>("Form1", "txtXS"), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QWidget *form6 = window("Form6");
    QVERIFY(form6 && QTest::qWaitForWindowExposed(form6));
    // The available geometry leaves out panels and task bars, and the frame geometry includes the
    // title bar. Comparing these two means that no border ends up out of reach.
    const QRect screen = form6->screen()->availableGeometry();
    QVERIFY2(screen.contains(form6->frameGeometry()),
             qPrintable(QStringLiteral("the window is %1 × %2 at %3, %4 on a screen of %5 × %6")
                            .arg(form6->frameGeometry().width())
                            .arg(form6->frameGeometry().height())
                            .arg(form6->frameGeometry().x())
                            .arg(form6->frameGeometry().y())
                            .arg(screen.width())
                            .arg(screen.height())));
    // Every control is reached by scrolling where the screen is small.
    auto *zone = control<QScrollArea>("Form6", "ZoneForm6");
    QVERIFY(zone);
    QWidget *button = control<QWidget>("Form6", "CmdFermer");
    button->setFocus();
    zone->ensureWidgetVisible(button);
    // The button lies inside the scrolled content, so its own position says nothing about what can
    // be seen. Mapped to the window after scrolling, its rectangle must lie within the window.
    const QRect shown(button->mapTo(form6, QPoint(0, 0)), button->size());
    QVERIFY2(form6->rect().contains(shown), qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y())));
}

void TstPracticeWindow::disabledButtonsLookDisabled()
{
    practice(rootCone);
    // « SOLUTION » is the means of disabling « INDICE »: with all the steps shown there is no hint
    // left.
    QVERIFY(click("Form6/CmdSolution"));
    auto *hint = control<FaceButton>("Form6", "CmdIndice");
    QVERIFY(!hint->isEnabled());
    const QImage image = hint->grab().toImage();
    // Inside the bevel: a grey face, a grey caption, nothing white.
    const QRect inside = hint->rect().adjusted(4, 4, -4, -4);
    QMap<QRgb, int> colours;
    int white = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ++colours[pixel.rgb()];
            // Counts pixels that are nearly white, so a light shadow under the caption would be
            // noticed even if it isn't pure white.
            white += pixel.lightness() > 245;
        }
    QCOMPARE(white, 0);
    QRgb face = 0;
    // Takes the most frequent colour as the face, since the caption covers less of the button.
    // `value` gives 0 for a colour that isn't in the map and inserts nothing, so the map isn't
    // changed while it is walked.
    for (auto it = colours.begin(); it != colours.end(); ++it)
        if (it.value() > colours.value(face))
            face = it.key();
    QVERIFY2(QColor(face).hsvSaturation() < 80, qPrintable(QColor(face).name()));
    QCOMPARE(QColor(face).name(), FaceButton::disabledFace(hint->faceColor()).name());
    // Its caption is still drawn, darker than the face.
    int caption = 0;
    // The margin of 60 in lightness leaves out the faint edge pixels of the letters and counts
    // those that make the caption readable.
    for (auto it = colours.begin(); it != colours.end(); ++it)
        caption += QColor(it.key()).lightness() < QColor(face).lightness() - 60 ? it.value() : 0;
    QVERIFY2(caption > 20, qPrintable(QString::number(caption)));
    // An enabled button keeps its green face.
    const QImage enabled = control<QWidget>("Form6", "CmdVerifier")->grab().toImage();
    QCOMPARE(enabled.pixelColor(6, 6), QColor(0x00, 0xC0, 0x00));
}

void TstPracticeWindow::verdictMarksInTheirColours()
{
    practice(rootCone);
    // Right, wrong, rounded, and a point not typed.
    answer("x² + y² − z² = 0", "1", "(1 ; 1 ; 1,414)", "");
    QVERIFY(click("Form6/CmdVerifier"));
    auto *box = control<QPlainTextEdit>("Form6", "TxtVerdict");
    // Makes room for the four lines, so that the picture taken below holds all of them without
    // scrolling.
    box->resize(700, 300);
    const QStringList lines = verdict().split(u'\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[0].startsWith(QStringLiteral("\u2713 Équation : juste.")), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("\u2717 Nombre de points : faux.")), qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith(QStringLiteral("\u2248 Point 1 : arrondi")), qPrintable(lines[2]));
    QVERIFY2(lines[3].startsWith(QStringLiteral("\u2013 Point 2 : pas de réponse.")), qPrintable(lines[3]));
    // The same words for a screen reader.
    QCOMPARE(box->accessibleDescription(),
             QStringLiteral("Équation : juste ; Nombre de points : faux ; Point 1 : "
                            "arrondi ; Point 2 : pas de réponse"));

    // Each mark painted in its colour, in front of its line.
    const QImage image = box->viewport()->grab().toImage();
    enum Hue { Green, Red, Orange, None };
    // Sorts a pixel by the distance between its channels, so greys give `None`. For example (200,
    // 0, 0) is red, while (200, 100, 0) fails the red test because green and blue differ by 100,
    // and is orange. Red must be tried before orange.
    const auto hueOf = [](const QColor &c) {
        if (c.green() > c.red() + 60 && c.green() > c.blue() + 60)
            return Green;
        if (c.red() > c.green() + 80 && std::abs(c.green() - c.blue()) < 30)
            return Red;
        if (c.red() > c.blue() + 100 && c.green() > c.blue() + 40)
            return Orange;
        return None;
    };
    // Three hues for four lines: the dash of an unanswered question has no colour, which the last
    // branch of the loop checks.
    const QList<Hue> expected{Green, Red, Orange};
    QTextBlock block = box->document()->firstBlock();
    for (qsizetype i = 0; i < lines.size(); ++i, block = block.next()) {
        QTextCursor cursor(block);
        // The cursor stands at the start of the block, so this is the first row of the line, where
        // the mark is; the further rows of a wrapped sentence aren't scanned.
        const QRect line = box->cursorRect(cursor);
        // The mark and the space after it, plus two pixels for smoothed edges. What lies further
        // right counts as words, and those must have no hue.
        const int markWidth = box->fontMetrics().horizontalAdvance(lines[i].left(2)) + 2;
        QMap<Hue, int> marks, words;
        for (int y = line.top(); y <= line.bottom(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const Hue hue = hueOf(image.pixelColor(x, y));
                if (hue != None)
                    ++(x <= line.left() + markWidth ? marks : words)[hue];
            }
        QVERIFY2(words.isEmpty(), qPrintable(lines[i]));
        if (i < expected.size()) {
            QVERIFY2(marks.value(expected[i]) > 3, qPrintable(lines[i]));
            // One hue only: a mark painted twice in different colours would leave pixels of both.
            QCOMPARE(marks.size(), 1);
        } else {
            QVERIFY2(marks.isEmpty(), qPrintable(lines[i]));
        }
    }
}

void TstPracticeWindow::pointBOnTheDrawnSegment()
{
    // B far above the cone's base circle, beyond where the picture's line
    // used to stop.
    const QStringList entries{"0,5", "-1,5", "2", "0,5", "-1,5", "4", "50", "1,5", "0", "2", "1,5", "1", "5"};
    practice(entries);
    auto *view = control<FigureView>("Form6", "PicFigure");
    const SheetFigure &figure = view->figure();
    for (const QString name : {"A", "B"}) {
        const auto mark = std::find_if(figure.marks.begin(), figure.marks.end(),
                                       [&](const SheetFigure::Mark &m) { return m.name == name; });
        QVERIFY2(mark != figure.marks.end(), qPrintable(name));
        // Starts far beyond any real distance, so a figure without a piece of the line fails the
        // check below instead of passing it.
        double nearest = 1e9;
        for (const SheetFigure::Segment &piece : figure.segments) {
            if (piece.stroke != WirePiece::Stroke::Line)
                continue;
            const QLineF segment(piece.from, piece.to);
            const QPointF d = piece.to - piece.from;
            // Projects the mark on the piece and limits the result to its ends. For a piece from
            // (0, 0) to (10, 0) and a mark at (12, 0), the raw value 1,2 becomes 1 and the
            // distance 2. Without the limit the distance would be 0, and a line that stops short
            // of B would pass.
            const double t
                = std::clamp(QPointF::dotProduct(mark->at - piece.from, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
            nearest = std::min(nearest, QLineF(mark->at, piece.from + t * d).length());
        }
        QVERIFY2(nearest < 0.05, qPrintable(QStringLiteral("%1 is %2 mm from the line").arg(name).arg(nearest)));
    }
    // As painted: B's dot on the line's own colour.
    view->resize(680, 600);
    QImage image(view->size(), QImage::Format_RGB32);
    view->render(&image);
    // Pixels read from a `Format_RGB32` image have their alpha byte set to 0xFF, so the pen's
    // colour needs it too for the comparison to succeed.
    const QRgb line = figurePen(WirePiece::Stroke::Line, false).rgb | 0xFF000000u;
    const auto b = std::find_if(figure.marks.begin(), figure.marks.end(),
                                [](const SheetFigure::Mark &m) { return m.name == u"B"; });
    const QPointF at = view->toWidget(b->at);
    // Pixels closer than this to B are left out of the count. They belong to the mark itself, and
    // the test wants the line to be seen around it.
    const double ring = SheetFigure::ringRadius * 10 + 3;
    int near = 0;
    for (int y = int(at.y() - 3 * ring); y <= int(at.y() + 3 * ring); ++y)
        for (int x = int(at.x() - 3 * ring); x <= int(at.x() + 3 * ring); ++x)
            if (image.rect().contains(x, y) && QLineF(at, QPointF(x, y)).length() > ring)
                near += image.pixel(x, y) == line;
    QVERIFY2(near > 5, qPrintable(QString::number(near)));
}

void TstPracticeWindow::figureShowsTheConeAndNoAnswer()
{
    practice(rootCone);
    auto *view = control<FigureView>("Form6", "PicFigure");
    QVERIFY(view);
    QStringList names;
    for (const SheetFigure::Mark &mark : view->figure().marks)
        names << mark.name;
    names.sort();
    // An exact list: the data of the statement are marked, and a further mark would be a point of
    // the answers.
    QCOMPARE(names, (QStringList{"A", "B", "S", "T"}));

    view->resize(680, 600);
    QImage image(view->size(), QImage::Format_RGB32);
    view->render(&image);
    const QRgb circle = figurePen(WirePiece::Stroke::BaseCircle, false).rgb | 0xFF000000u;
    const QRgb line = figurePen(WirePiece::Stroke::Line, false).rgb | 0xFF000000u;
    const QRgb pointBase = figureMarkColour(ScenePoint::Role::BaseNappe) | 0xFF000000u;
    const QRgb pointOpposite = figureMarkColour(ScenePoint::Role::OppositeNappe) | 0xFF000000u;
    const QRgb apex = figureMarkColour(ScenePoint::Role::Apex) | 0xFF000000u;
    const QRgb baseCentre = figureMarkColour(ScenePoint::Role::BaseCentre) | 0xFF000000u;
    int circlePixels = 0, linePixels = 0, answerPixels = 0;
    // Where S and T are painted, by the rows of their marks and labels.
    double apexRows = 0, apexPixels = 0, centreRows = 0, centrePixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            circlePixels += pixel == circle;
            linePixels += pixel == line;
            // Looks for the colours of the points found on either nappe. Their absence from the
            // painted image completes the check on the names: an answer drawn without a name would
            // show up here.
            answerPixels += pixel == pointBase || pixel == pointOpposite;
            if (pixel == apex)
                apexRows += y, ++apexPixels;
            if (pixel == baseCentre)
                centreRows += y, ++centrePixels;
        }
    }
    QVERIFY2(circlePixels > 100, qPrintable(QString::number(circlePixels)));
    QVERIFY2(linePixels > 100, qPrintable(QString::number(linePixels)));
    QCOMPARE(answerPixels, 0);
    // z goes up, as in a textbook: T(0 ; 0 ; 1) is painted above S(0 ; 0 ; 0).
    QVERIFY(apexPixels > 0 && centrePixels > 0);
    // Image rows are numbered downwards, so the smaller mean row is the higher one. The division
    // needs the check just before it, which makes sure that both colours were found.
    QVERIFY2(centreRows / centrePixels < apexRows / apexPixels,
             qPrintable(
                 QStringLiteral("T at row %1, S at row %2").arg(centreRows / centrePixels).arg(apexRows / apexPixels)));
}

// Makes a `QApplication`, which widgets need, and then runs the private slots in the order of
// their declaration.
QTEST_MAIN(TstPracticeWindow)
#include "tst_practice_window.moc"
