// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What each click handler writes, and what a failed calculation leaves: a
// message over the clicked window, and everything else as it was.

#include "screen_fixture.h"

#include "calculation/calc_error.h"
#include "calculation/calc_state.h"
#include "calculation/failure_words.h"

#include <QMessageBox>

using namespace ScreenFixture;

namespace {

// The cone of the right-angle example with another line through it.
QStringList rightConeWithLine(const QStringList &line)
{
    // Entries 0 to 6 hold the apex, the base centre and the total angle; entries 7 to 12 hold the
    // line's two points, x, y, z each. The line must therefore bring exactly six texts, or the
    // form's thirteen entries no longer match their boxes.
    return rightCone.mid(0, 7) + line;
}

// Finds the message box belonging to the named window, so the same lookup tells which window the
// failure was shown over. It overloads the two-argument function used in notationFollowsTheLocale,
// which words a message from an error instead of finding one on screen. Callers check the pointer
// before using it.
QMessageBox *failureMessage(const QString &over)
{
    return control<QMessageBox>(over, "failureMessage");
}

} // namespace

// Each test drives the real windows: equation() fills Form1 and clicks, further clicks move on to
// Form2 and Form3, and the boxes are then compared with literal texts. Comparing m_shell.state()
// as well separates what a handler stores from what it displays. The tests share no program state,
// because init() renews the shell before each one.
class TstHandlers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareScreenTests(); }
    void init();
    void cleanup();

    void equationWritesSixteenTexts_data();
    void equationWritesSixteenTexts();
    void intersectionWritesSixTexts_data();
    void intersectionWritesSixTexts();
    void intersectionWorksOnTheLastEquation();
    void newEquationLeavesTheIntersectionWindowAsItWas();
    void clearEmptiesTheEntriesOnly();
    void infosWritesTheHelpLine();

    void badEntryIsNamedAndSelected_data();
    void badEntryIsNamedAndSelected();
    void notationFollowsTheLocale_data();
    void notationFollowsTheLocale();
    void overflowInTheEquationLosesNothing();
    void failedIntersectionLosesNothing();

private:
    void equation(const QStringList &entries);

    TestShell m_shell;
};

// Qt Test runs this before every data row, not just every test function, so a row starts with
// Form1 alone and a default calculation state. overflowInTheEquationLosesNothing compares against
// exactly that starting point.
void TstHandlers::init()
{
    m_shell.renew();
    m_shell.app().start();
}

void TstHandlers::cleanup()
{
    m_shell.close();
}

// Types a whole form and clicks for its equation, from whichever window is active. If Form1 is not
// active it first goes back through the button a user would press, on Form2 when that window
// exists and otherwise on Form3. The results of the clicks are not checked here, so a click that
// goes wrong shows up in the caller's comparisons.
void TstHandlers::equation(const QStringList &entries)
{
    if (!window("Form1")->isActiveWindow())
        click(window("Form2") ? "Form2/CmdEquatCone" : "Form3/CmdNouvCalc");
    typeEntries(entries);
    click("Form1/cmdEquation");
}

// The sixteen texts are the coefficients of x², y², z², xy, xz and yz, the three linear ones, the
// constant, the apex, then the axis. For apex (1, 2, 3), base centre (2, 4, 5) and angle 50, the
// axis is (1, 2, 2) with squared length 9. Times cos² 25° that is 7.3925, so x² gets 1 - 7.3925 =
// -6.3925 and xy gets 2·1·2 = 4.
void TstHandlers::equationWritesSixteenTexts_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("shown");

    // The texts show fifteen significant digits, so the rounding of cos² 45° stays visible:
    // 0,500000000000001 instead of 0,5, and 1 minus it for z². A change in the order of the
    // arithmetic can alter these last digits and fail the row.
    QTest::newRow("apex at the origin, angle 90") << rightCone
                                                  << QStringList{"-0,500000000000001",
                                                                 "-0,500000000000001",
                                                                 "0,499999999999999",
                                                                 "0",
                                                                 "0",
                                                                 "0",
                                                                 "0",
                                                                 "0",
                                                                 "0",
                                                                 "0",
                                                                 "0",
                                                                 "0",
                                                                 "0",
                                                                 "0",
                                                                 "0",
                                                                 "1"};
    // The numerators are the apex entries as typed, trailing zeros included.
    QTest::newRow("apex typed with trailing zeros, angle 50")
        << QStringList{"1,0", "2,00", "3", "2", "4", "5", "50", "0", "0", "0", "1", "1", "1"}
        << QStringList{"-6,39254424358943",
                       "-3,39254424358943",
                       "-3,39254424358943",
                       "4",
                       "4",
                       "8",
                       "-7,21491151282114",
                       "-14,4298230256423",
                       "0,355265461536582",
                       "17,504380589748",
                       "1,0",
                       "2,00",
                       "3",
                       "1",
                       "2",
                       "2"};
    // Half of 180 degrees has a cosine of 0 in exact terms, but its computed square is about
    // 2.6E-30. The row fixes that this residue is displayed, with a decimal comma and a capital E,
    // and not rounded to 0.
    QTest::newRow("angle 180, exponent form")
        << QStringList{"0", "0", "0", "0", "0", "1", "180", "0", "0", "0", "1", "1", "1"}
        << QStringList{"-2,60998427197857E-30",
                       "-2,60998427197857E-30",
                       "1",
                       "0",
                       "0",
                       "0",
                       "0",
                       "0",
                       "0",
                       "0",
                       "0",
                       "0",
                       "0",
                       "0",
                       "0",
                       "1"};
}

void TstHandlers::equationWritesSixteenTexts()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, shown);

    equation(entries);

    QCOMPARE(texts("Form2", equationBoxes), shown);
    QCOMPARE(m_shell.state().XS, Value::text(entries[0])); // stored as typed
    // The cone does not depend on the line, yet this click stores the line's entries too: the
    // intersection later works from the state, not from Form1.
    QCOMPARE(m_shell.state().Zptb, Value::text(entries[12]));
    QCOMPARE(entriesShown(), entries);
}

void TstHandlers::intersectionWritesSixTexts_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("shown");

    const QString noPoint = "Pas inters sol3a";
    QTest::newRow("two points, z as parameter") << rightCone << QStringList{"1", "0", "1", "1", "0", "-1"};
    // The line runs along y at x = 1, z = 2, so 1 + y² = 4 gives y = ±1,732. The constant z keeps
    // its typed form "2,0", while x and y are written as numbers.
    QTest::newRow("two points, z copied as typed")
        << rightConeWithLine({"1", "-1", "2,0", "1", "1", "2"})
        << QStringList{"1", "-1,73205080756887", "2,0", "1", "1,73205080756887", "2,0"};
    // Here only x varies: x² + 1 = 4 gives ±1,732. The expected y is "1,0" for both points, the
    // text of the line's first point, although the second point was typed "1".
    QTest::newRow("two points, y and z copied as typed")
        << rightConeWithLine({"-3", "1,0", "2", "3", "1", "2"})
        << QStringList{"-1,73205080756887", "1,0", "2", "1,73205080756887", "1,0", "2"};
    // The line is the x axis, which meets the cone only at the apex: x² = 0. The second point's
    // boxes then carry a marker text instead of repeating the first point.
    QTest::newRow("double root") << rightConeWithLine({"0", "0", "0", "1", "0", "0"})
                                 << QStringList{"0", "0", "0", "Sol2c rare", "Sol2c rare", "Sol2c rare"};
    // The axis leans almost exactly 45 degrees, so the vertical line is nearly parallel to a
    // generatrix. The z² term is (1 - a²)/2 with a = 0,9999999999999982, about 1.8E-15, and what
    // remains is close to 4z = 4, hence the single point near z = 1.
    QTest::newRow("one point, linear") << QStringList{"0", "0", "0",  "0,9999999999999982",
                                                      "0", "1", "90", "2",
                                                      "2", "0", "2",  "2",
                                                      "1"}
                                       << QStringList{"2", "2", "1,00000000000001", "Solaa", "Solaa", "Solaa"};
    // On this line x = 3, y = 2t, z = t, so 9 + 4t² = t² has no real solution.
    QTest::newRow("no point") << rightConeWithLine({"3", "0", "0", "3", "2", "1"}) << QStringList(6, noPoint);
    // With angle 0 the cone shrinks to its axis, x² + y² = 0. The line has x = 1 and y = 0
    // throughout, so z drops out and 1 = 0 is left: a case of its own, with a text different from
    // the one for no point.
    QTest::newRow("no equation") << QStringList{"0", "0", "0", "0", "0", "1", "0", "1", "0", "0", "1", "0", "1"}
                                 << QStringList(6, "Solaaa impos pas équat en z");
}

void TstHandlers::intersectionWritesSixTexts()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, shown);

    equation(entries);
    click("Form2/CmdIntersection");

    QCOMPARE(texts("Form3", intersectionBoxes), shown);
}

void TstHandlers::intersectionWorksOnTheLastEquation()
{
    equation(rightCone);
    click("Form2/CmdEquatCone");
    // This line misses the cone, so reading the entries again would fill Form3 with the no-point
    // text. Likewise, taking 12 from the box as the z² coefficient would move the points to about
    // z = ±0,2.
    typeEntries(rightConeWithLine({"3", "0", "0", "3", "2", "1"}));
    control<QLineEdit>("Form2", "TxtZ2")->setText("12");

    click("Form2/CmdIntersection");

    QCOMPARE(texts("Form3", intersectionBoxes), (QStringList{"1", "0", "1", "1", "0", "-1"}));
    QCOMPARE(text("Form2", "TxtZ2"), "12"); // the window's own boxes are not rewritten
}

void TstHandlers::newEquationLeavesTheIntersectionWindowAsItWas()
{
    equation(rightCone);
    click("Form2/CmdIntersection");
    click("Form3/CmdNouvCalc");

    // The new line has no intersection, so Form3 would visibly change if the equation click
    // refreshed it. It keeps the old points until the next intersection click.
    equation(rightConeWithLine({"3", "0", "0", "3", "2", "1"}));

    QCOMPARE(texts("Form3", intersectionBoxes), (QStringList{"1", "0", "1", "1", "0", "-1"}));
}

void TstHandlers::clearEmptiesTheEntriesOnly()
{
    equation(rightCone);
    click("Form2/CmdIntersection");
    click("Form3/CmdNouvCalc");
    const CalcState before = m_shell.state();
    const QStringList equationShown = texts("Form2", equationBoxes);
    const QStringList intersectionShown = texts("Form3", intersectionBoxes);

    click("Form1/cmdEffacer");

    QCOMPARE(entriesShown(), QStringList(13, QString()));
    QCOMPARE(m_shell.state(), before);
    QCOMPARE(texts("Form2", equationBoxes), equationShown);
    QCOMPARE(texts("Form3", intersectionBoxes), intersectionShown);
    // Form1 is empty now, so this click can only succeed by working from the stored state.
    click("Form2/CmdIntersection");
    QCOMPARE(texts("Form3", intersectionBoxes), intersectionShown);
}

void TstHandlers::infosWritesTheHelpLine()
{
    const QString help = "Le but est d'obtenir un , deux ... ou aucun points d'intersections";
    click("Form1/cmdAide");
    QCOMPARE(text("Form4", "TxtAide"), help);

    // Altering the text first proves that a click writes the line again even when the window
    // already exists.
    control<QLineEdit>("Form4", "TxtAide")->setText("typed by the user");
    click("Form1/cmdAide");
    QCOMPARE(text("Form4", "TxtAide"), help);
}

// The words are pieces that the message must contain; a row does not say what must be absent. The
// quotation marks enclose no-break spaces, so an ordinary space there would not match.
void TstHandlers::badEntryIsNamedAndSelected_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("words"); // what the message must say

    const QStringList notation{"virgule", "2,5"};
    // With every entry empty, the one reported is the base centre's x, not the apex's x that comes
    // first in the list: entries are not read in list order.
    QTest::newRow("empty form") << QStringList(13, QString()) << "txtXT"
                                << QStringList{"Le X du centre de la base est vide."} + notation;
    QStringList entries = rightCone;
    entries[6] = "quatre-vingt-dix";
    QTest::newRow("words for the angle") << entries << "txtAnglecone"
                                         << QStringList{"L'angle total du cône n'est pas un nombre",
                                                        "«\u00a0quatre-vingt-dix\u00a0»"}
            + notation;
    entries = rightCone;
    entries[12] = "1.5";
    QTest::newRow("decimal point in the line")
        << entries << "txtZptb"
        << QStringList{"Le Z du deuxième point de la droite n'est pas un nombre", "«\u00a01.5\u00a0»"} + notation;
    entries = rightCone;
    entries[1] = "";
    QTest::newRow("one empty apex entry") << entries << "txtYS" << QStringList{"Le Y du sommet est vide."};
}

void TstHandlers::badEntryIsNamedAndSelected()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, box);
    QFETCH(QStringList, words);

    // A first equation leaves an equation window and a calculation state
    // that the failed click must not touch.
    equation(rightConeWithLine({"3", "0", "0", "3", "2", "1"}));
    const CalcState before = m_shell.state();
    const QStringList equationShown = texts("Form2", equationBoxes);

    equation(entries);

    QMessageBox *message = failureMessage("Form1");
    QVERIFY(message);
    QVERIFY(message->isVisible());
    QCOMPARE(message->windowModality(), Qt::WindowModal);
    QCOMPARE(message->icon(), QMessageBox::Warning);
    const QString said = message->text() + "\n" + message->informativeText();
    for (const QString &word : words)
        QVERIFY2(said.contains(word), qPrintable(said));
    QCOMPARE(m_shell.state(), before);
    QCOMPARE(texts("Form2", equationBoxes), equationShown);
    QCOMPARE(entriesShown(), entries);

    message->button(QMessageBox::Ok)->click();

    // Closing the message hands activation back through the window system, which may take a few
    // event loop turns, so this is polled. The focus check below relies on it.
    QTRY_COMPARE(QApplication::activeWindow(), window("Form1"));
    auto *entry = control<QLineEdit>("Form1", box);
    QCOMPARE(window("Form1")->focusWidget(), entry);
    // Selecting the text lets the user type over it. For an empty entry both sides are empty, so
    // there the focus check above carries the test.
    QCOMPARE(entry->selectedText(), entry->text());
    QCOMPARE(entriesShown(), entries);
    QCOMPARE(openWindows(), (QStringList{"Form1", "Form2"}));

    // The program goes on.
    equation(rightCone);
    QCOMPARE(text("Form2", "TxtZ2"), "0,499999999999999");
}

void TstHandlers::notationFollowsTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("example");

    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "la virgule"
                            << "2,5";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "le point"
                             << "2.5";
}

// Calls the wording function directly, with no window, so that a locale other than the screen
// tests' can be tried. The sentences stay French in both rows; only the separator's name and the
// example number follow the locale.
void TstHandlers::notationFollowsTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, separator);
    QFETCH(QString, example);

    const auto error = CalcError::notANumber(CalcError::Computation::ConeEquation, *entryNamed(u"Xpta"), "1;5");
    const FailureMessage message = failureMessage(error, locale);

    QVERIFY2(message.text.startsWith("Le X du premier point de la droite"), qPrintable(message.text));
    QVERIFY2(message.informativeText.contains(separator + " comme séparateur décimal"),
             qPrintable(message.informativeText));
    QVERIFY2(message.informativeText.contains("par exemple " + example + "."), qPrintable(message.informativeText));
}

void TstHandlers::overflowInTheEquationLosesNothing()
{
    QStringList entries = rightCone;
    // Each number fits in a double by itself, but the axis has an x of -2E200, whose square,
    // 4E400, is beyond the largest double of about 1.8E308.
    entries[0] = "1E200";
    entries[3] = "-1E200";

    equation(entries);

    QMessageBox *message = failureMessage("Form1");
    QVERIFY(message);
    QVERIFY2(message->text().contains("trop grands ou trop proches de zéro"), qPrintable(message->text()));
    QVERIFY2(message->text().contains("l'équation du cône"), qPrintable(message->text()));
    QCOMPARE(m_shell.state(), CalcState());
    QCOMPARE(openWindows(), QStringList{"Form1"});

    message->button(QMessageBox::Ok)->click();
    QCOMPARE(entriesShown(), entries);
    // No single entry is at fault, so none is selected and the focus stays on the button that was
    // clicked.
    QCOMPARE(window("Form1")->focusWidget(), control<QWidget>("Form1", "cmdEquation"));
}

void TstHandlers::failedIntersectionLosesNothing()
{
    equation(rightCone);
    click("Form2/CmdIntersection");
    const QStringList intersectionShown = texts("Form3", intersectionBoxes);
    // The square of the line's tiny z step underflows to 0 and divides.
    equation(rightConeWithLine({"1", "0", "0", "1", "0", "1E-200"}));
    // Taken after the second equation, which succeeds because the cone is unchanged. The state
    // therefore already holds the tiny line, while Form3 still shows the points of the first one.
    const CalcState before = m_shell.state();

    click("Form2/CmdIntersection");

    QMessageBox *message = failureMessage("Form2");
    QVERIFY(message);
    QVERIFY2(message->text().contains("trop grands ou trop proches de zéro"), qPrintable(message->text()));
    QVERIFY2(message->text().contains("points d'intersection"), qPrintable(message->text()));
    QCOMPARE(m_shell.state(), before);
    QCOMPARE(texts("Form3", intersectionBoxes), intersectionShown);

    message->button(QMessageBox::Ok)->click();
    QTRY_COMPARE(QApplication::activeWindow(), window("Form2"));
    QCOMPARE(openWindows(), (QStringList{"Form1", "Form2", "Form3"}));
}

QTEST_MAIN(TstHandlers)
#include "tst_handlers.moc"
