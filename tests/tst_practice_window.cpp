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
#include "scene/sheet_figure.h"
#include "screens/Form6.h"
#include "screens/view/figure_view.h"
#include "screens/view/solution_view.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>

using namespace ScreenFixture;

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

class TstPracticeWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareScreenTests(); }
    void init() { m_shell.renew(); }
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
    void reachedFromTheHelpWindowAndTheKeyboard();
    void keyboardAlone();
    void figureShowsTheConeAndNoAnswer();

private:
    Form6 &practice(const QStringList &entries)
    {
        Form6 &form6 = m_shell.app().window<Form6>();
        if (!entries.isEmpty())
            form6.practise(Entries::fromList(entries));
        m_shell.app().show(form6);
        return form6;
    }
    static void answer(const QString &equation, const QString &count, const QString &first, const QString &second)
    {
        control<QLineEdit>("Form6", "TxtEquation")->setText(equation);
        auto *combo = control<QComboBox>("Form6", "CboNombre");
        combo->setCurrentIndex(combo->findText(count));
        control<QLineEdit>("Form6", "TxtPoint1")->setText(first);
        control<QLineEdit>("Form6", "TxtPoint2")->setText(second);
    }
    static QString verdict() { return control<QPlainTextEdit>("Form6", "TxtVerdict")->toPlainText(); }
    static QString hints() { return control<SolutionView>("Form6", "TxtIndices")->plainText(); }

    TestShell m_shell;
};

void TstPracticeWindow::verdictOfTypedAnswers_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("answers"); // equation, count, point 1, point 2
    QTest::addColumn<QStringList>("said"); // lines the verdict holds
    QTest::addColumn<bool>("allRight");

    QTest::newRow("all right, expanded, points in any order")
        << rootCone << QStringList{"x² + y² − z² = 0", "2", "(1 ; 1 ; -√2)", "(1 ; 1 ; √2)"}
        << QStringList{"Équation : juste.", "Nombre de points : juste.", "Point 1 : juste.", "Point 2 : juste.",
                       "Tout est juste."}
        << true;
    QTest::newRow("all right, other notations")
        << shiftedCone << QStringList{"(X-1)^2+(y-2)²=z^2", "2", "(2;2;1)", "(2 ; 2 ; -1)"}
        << QStringList{"Équation : juste.", "Point 1 : juste.", "Tout est juste."} << true;
    QTest::newRow("equation to a factor")
        << rootCone << QStringList{"2x^2 + 2y^2 - 2z^2 = 0", "", "", ""}
        << QStringList{"Équation : juste à un facteur près (tout multiple non nul de l'équation est juste).",
                       "Nombre de points : pas de réponse."}
        << false;
    QTest::newRow("rounded point") << rootCone << QStringList{"", "2", "(1 ; 1 ; 1,414)", "(1 ; 1 ; -1,41)"}
                                   << QStringList{"Point 1 : arrondi, 3 décimales justes.",
                                                  "Point 2 : arrondi, 2 décimales justes."}
                                   << false;
    QTest::newRow("total angle for the half angle")
        << narrowCone << QStringList{"x² + y² − 3z² = 0", "", "", ""}
        << QStringList{"Équation : faux. Vous avez pris l'angle total pour le demi-angle : α = 30°, pas 60°. "
                       "À revoir : l'étape 2 de la solution, « Demi-angle au sommet »."}
        << false;
    QTest::newRow("apex with the wrong sign")
        << shiftedCone << QStringList{"(x+1)² + (y+2)² - z² = 0", "", "", ""}
        << QStringList{"Équation : faux. Erreur de signe avec le sommet : vous avez ajouté ses coordonnées au lieu "
                       "de les retrancher"}
        << false;
    QTest::newRow("one coefficient wrong")
        << rootCone << QStringList{"x² + y² + z² = 0", "", "", ""}
        << QStringList{"Équation : faux. Un seul coefficient est faux, celui du terme en z²"} << false;
    QTest::newRow("values of t for the points")
        << rootCone << QStringList{"", "2", "√2", ""}
        << QStringList{"Point 1 : faux. Vous avez donné la valeur de t", "« Points »."} << false;
    QTest::newRow("one point missing") << rootCone << QStringList{"", "2", "(1 ; 1 ; √2)", ""}
                                       << QStringList{"Point 1 : juste.", "Point 2 : pas de réponse."} << false;
    QTest::newRow("no point, the last step is the conclusion")
        << QStringList{"0", "0", "0", "0", "0", "1", "90", "2", "0", "1", "2", "1", "1"}
        << QStringList{"", "0", "(2,5 ; 0 ; 1)", ""} << QStringList{"« Conclusion »."} << false;
    QTest::newRow("flat angle, the line met with the plane")
        << QStringList{"0", "0", "0", "0", "0", "1", "180", "1", "1", "1", "1", "1", "2"}
        << QStringList{"", "2", "", ""} << QStringList{"« Droite et plan »."} << false;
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
    for (const QString &line : said)
        QVERIFY2(shown.contains(line), qPrintable(shown));
    QCOMPARE(shown.contains(QStringLiteral("Tout est juste.")), allRight);
    auto *form6 = qobject_cast<Form6 *>(window("Form6"));
    QCOMPARE(form6->exercisesDone(), 1);
    QCOMPARE(form6->rightFirstTime(), allRight ? 1 : 0);
}

// The same wrong answers get the same verdict, to the letter, whether the
// line meets the cone in two points, one or none: neither the count's
// sentence nor the number of point lines tells it.
void TstPracticeWindow::verdictTellsNothingOfTheAnswer()
{
    const QStringList twoPoints = rootCone;
    QStringList tangent = rootCone, apex = rootCone, none = rootCone;
    tangent[7] = "1", tangent[8] = "0", tangent[9] = "1";
    apex[7] = "0", apex[8] = "0", apex[9] = "0";
    none[7] = "2", none[8] = "0", none[9] = "1";
    const QString expected = QStringLiteral(
        "Équation : pas de réponse.\nNombre de points : faux. Une infinité de points, c'est une équation en t qui se "
        "réduit à 0 = 0 : reprenez ses coefficients. À revoir : l'étape 5 de la solution, « Équation en t ».\n"
        "Point 1 : pas de réponse.\nPoint 2 : pas de réponse.");
    for (const QStringList &entries : {twoPoints, tangent, apex, none}) {
        practice(entries);
        answer(QString(), QStringLiteral("une infinité"), QString(), QString());
        QVERIFY(click("Form6/CmdVerifier"));
        QCOMPARE(verdict(), expected);
    }
}

void TstPracticeWindow::unreadableAnswerIsSaidWhereItIs()
{
    Form6 &form6 = practice(rootCone);
    answer("x² + y²) = z²", "", "", "");
    QVERIFY(click("Form6/CmdVerifier"));
    QVERIFY2(verdict().startsWith(QStringLiteral("Équation : caractère ")), qPrintable(verdict()));
    // An answer that cannot be read is no try.
    QCOMPARE(form6.exercisesDone(), 0);
    answer("", "", "", "");
    QVERIFY(click("Form6/CmdVerifier"));
    QCOMPARE(verdict(), QStringLiteral("Tapez au moins une réponse avant de vérifier."));
    QCOMPARE(form6.exercisesDone(), 0);
}

void TstPracticeWindow::anyAngleGetsAnAnswer()
{
    // At 50° cos²α is irrational: the homework is shown, its solution in
    // certain decimals, and « VERIFIER » gives a verdict or says in French
    // why it cannot; an unreadable case is no try.
    QStringList entries = rootCone;
    entries[6] = QStringLiteral("50");
    Form6 &form6 = practice(entries);
    QVERIFY(control<QPlainTextEdit>("Form6", "TxtEnonce")->toPlainText().contains(QStringLiteral("α = 25°")));
    answer("x² + y² − z² = 0", "2", "", "");
    QVERIFY(click("Form6/CmdVerifier"));
    const QString shown = verdict();
    QVERIFY(!shown.isEmpty());
    const bool judged = shown.startsWith(QStringLiteral("Équation : faux."));
    QVERIFY2(judged || !shown.contains(QStringLiteral("Équation : ")), qPrintable(shown));
    QCOMPARE(form6.exercisesDone(), judged ? 1 : 0);
}

void TstPracticeWindow::hintsStepThroughTheSolution()
{
    Form6 &form6 = practice(rootCone);
    QVERIFY(form6.stepCount() >= 5);
    QCOMPARE(hints(), QString());
    QVERIFY(click("Form6/CmdIndice"));
    QCOMPARE(form6.stepsShown(), 1);
    QVERIFY2(hints().startsWith(QStringLiteral("1. Axe. ")), qPrintable(hints()));
    QVERIFY(!hints().contains(QStringLiteral("\n2. ")));
    QVERIFY(click("Form6/CmdIndice"));
    QCOMPARE(form6.stepsShown(), 2);
    QVERIFY(hints().contains(QStringLiteral("\n2. Demi-angle au sommet. ")));
    QVERIFY(!hints().contains(QStringLiteral("\n3. ")));
    QVERIFY(click("Form6/CmdSolution"));
    QCOMPARE(form6.stepsShown(), form6.stepCount());
    QVERIFY(hints().contains(QStringLiteral("(1 ; 1 ; √2)")) || hints().contains(QStringLiteral("√2")));
    QVERIFY(!control<QPushButton>("Form6", "CmdIndice")->isEnabled());
    QVERIFY(!control<QPushButton>("Form6", "CmdSolution")->isEnabled());
}

void TstPracticeWindow::newExerciseAndScore()
{
    Form6 &form6 = practice({});
    form6.newExercise();
    const QString first = control<QPlainTextEdit>("Form6", "TxtEnonce")->toPlainText();
    QVERIFY2(first.startsWith(QStringLiteral("On considère le cône de sommet S(")), qPrintable(first));
    QVERIFY(first.contains(QStringLiteral("\n1. Donner une équation cartésienne de la surface conique.")));
    const Entries drawn = form6.entries();
    QCOMPARE(first.left(first.indexOf(u'\n')), statementText(drawn));

    // A wrong first try counts the exercise, not as right; a second try
    // changes nothing.
    answer("x = 0", "", "", "");
    QVERIFY(click("Form6/CmdVerifier"));
    QVERIFY(click("Form6/CmdVerifier"));
    QCOMPARE(form6.exercisesDone(), 1);
    QCOMPARE(form6.rightFirstTime(), 0);

    QVERIFY(click("Form6/CmdIndice"));
    QVERIFY(click("Form6/CmdNouvelExercice"));
    const QString second = control<QPlainTextEdit>("Form6", "TxtEnonce")->toPlainText();
    QVERIFY(second != first);
    QVERIFY(form6.entries().toList() != drawn.toList());
    // A new exercise starts clean.
    QCOMPARE(control<QLineEdit>("Form6", "TxtEquation")->text(), QString());
    QCOMPARE(verdict(), QString());
    QCOMPARE(form6.stepsShown(), 0);

    // Ten exercises in a row, each of them different, at level 2 and of one
    // kind as chosen.
    control<QComboBox>("Form6", "CboNiveau")->setCurrentIndex(1);
    control<QComboBox>("Form6", "CboGenre")->setCurrentIndex(2); // tangent
    QSet<QString> statements;
    for (int i = 0; i < 10; ++i) {
        QVERIFY(click("Form6/CmdNouvelExercice"));
        statements << control<QPlainTextEdit>("Form6", "TxtEnonce")->toPlainText();
        answer("", "1", "", "");
        QVERIFY(click("Form6/CmdVerifier"));
        QVERIFY2(verdict().startsWith(QStringLiteral("Équation : pas de réponse.\nNombre de points : juste.")),
                 qPrintable(verdict()));
    }
    QCOMPARE(statements.size(), 10);
    QCOMPARE(form6.exercisesDone(), 11);
    QCOMPARE(control<QLabel>("Form6", "LblScore")->text(),
             QStringLiteral("Exercices faits : 11 ; justes du premier coup : 0"));
}

void TstPracticeWindow::solutionSeenFirstIsNoFirstTry()
{
    Form6 &form6 = practice(rootCone);
    QVERIFY(click("Form6/CmdSolution"));
    answer("x² + y² − z² = 0", "2", "(1 ; 1 ; √2)", "(1 ; 1 ; −√2)");
    QVERIFY(click("Form6/CmdVerifier"));
    QVERIFY(verdict().contains(QStringLiteral("Tout est juste.")));
    QCOMPARE(form6.exercisesDone(), 1);
    QCOMPARE(form6.rightFirstTime(), 0);
    // The next exercise, right at once, counts.
    form6.practise(Entries::fromList(shiftedCone));
    answer("(x − 1)² + (y − 2)² − z² = 0", "2", "(2 ; 2 ; 1)", "(2 ; 2 ; −1)");
    QVERIFY(click("Form6/CmdVerifier"));
    QCOMPARE(form6.exercisesDone(), 2);
    QCOMPARE(form6.rightFirstTime(), 1);
    QCOMPARE(control<QLabel>("Form6", "LblScore")->text(),
             QStringLiteral("Exercices faits : 2 ; justes du premier coup : 1"));
}

void TstPracticeWindow::homeworkFromTheInputWindow()
{
    App &app = m_shell.app();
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
    QCOMPARE(m_shell.state(), CalcState());

    // Closed, the input window opens for the data to be typed.
    window("Form1")->close();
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
    entries[3] = QStringLiteral("abc");
    typeEntries(entries);
    app.showPractice();
    Form6 *form6 = app.existing<Form6>();
    const Entries before = form6->entries();
    QVERIFY(click("Form6/CmdDevoir"));
    auto *box = form6->findChild<QMessageBox *>(QStringLiteral("homeworkFailure"));
    QVERIFY(box);
    QVERIFY2(box->text().startsWith(QStringLiteral("Les données de la fenêtre de saisie ne font pas un exercice : ")),
             qPrintable(box->text()));
    QVERIFY2(box->text().contains(QStringLiteral("abc")), qPrintable(box->text()));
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
    QVERIFY(!button->geometry().intersects(back));
    QVERIFY(control<QWidget>("Form4", "TxtAide")->geometry().contains(button->geometry()));
    QCOMPARE(control<QWidget>("Form4", "Command1")->nextInFocusChain(), button);
    QVERIFY(click("Form4/CmdEntrainement"));
    QWidget *form6 = window("Form6");
    QVERIFY(form6 && form6->isVisible());
    QCOMPARE(form6->windowTitle(), QStringLiteral("ENTRAINEMENT"));
    QVERIFY(qobject_cast<Form6 *>(form6)->hasExercise());
    form6->close();
    settle();
    QVERIFY(!window("Form6"));

    // Ctrl+Shift+E in the input window, with the keyboard in an entry box.
    QWidget *form1 = window("Form1");
    app.show(*form1);
    QVERIFY(QTest::qWaitForWindowActive(form1));
    control<QLineEdit>("Form1", "txtXS")->setFocus();
    QTest::keyClick(control<QLineEdit>("Form1", "txtXS"), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(window("Form6") && window("Form6")->isVisible());
}

void TstPracticeWindow::keyboardAlone()
{
    Form6 &form6 = practice(rootCone);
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
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("(1;1;sqrt(2))"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("(1;1;-sqrt(2))"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY2(verdict().endsWith(QStringLiteral("Tout est juste.")), qPrintable(verdict()));
    // Right: the keyboard goes to the next exercise, which Enter draws.
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("Form6", "CmdNouvelExercice"));
    const Entries before = form6.entries();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(form6.entries().toList() != before.toList());

    // Every control in the tab chain has its name for screen readers.
    QWidget *widget = &form6;
    int visited = 0;
    do {
        widget = widget->nextInFocusChain();
        if (widget->focusPolicy() & Qt::TabFocus && widget->isVisibleTo(&form6)) {
            ++visited;
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
    } while (widget != &form6);
    QVERIFY(visited >= 14);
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
    QVERIFY2(centreRows / centrePixels < apexRows / apexPixels,
             qPrintable(
                 QStringLiteral("T at row %1, S at row %2").arg(centreRows / centrePixels).arg(apexRows / apexPixels)));
}

QTEST_MAIN(TstPracticeWindow)
#include "tst_practice_window.moc"
