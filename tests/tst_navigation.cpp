// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shell: which button leads where, which windows stay open behind the
// active one, and how windows and the program come and go.

#include "screen_fixture.h"

#include "calculation/calc_state.h"

using namespace ScreenFixture;

// Clicks buttons and closes windows of a running program, then checks which windows are open,
// which one is active and what their boxes show. Each test function, and each data row of one,
// gets a program newly started by init() with rightCone typed into Form1, and cleanup() closes it,
// so no row depends on the windows of the row before. Buttons are named by paths such as
// "Form1/cmdEquation", window first, and a button can be clicked only once an earlier click has
// opened its window. Where the end of the program matters, the action runs inside
// endsTheProgram(), which tells whether it ended; QPointer shows whether a closed window was
// really deleted.
class TstNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareScreenTests(); }
    void init();
    void cleanup();

    void startShowsTheInputWindowAloneAtItsPlace();
    void navigation_data();
    void navigation();
    void closeBoxClosesThatWindowOnly();
    void closedInputWindowComesBackEmpty_data();
    void closedInputWindowComesBackEmpty();
    void closedWindowIsCreatedAnewByItsHandler_data();
    void closedWindowIsCreatedAnewByItsHandler();
    void windowClosedInTheSameTurnIsNotReused();
    void showingAgainKeepsTheOneWindow_data();
    void showingAgainKeepsTheOneWindow();
    void closingEveryWindowEndsTheProgram();

private:
    // Shared by all tests: init() renews it before each one, so its calculation state starts
    // afresh too.
    TestShell m_shell;
};

void TstNavigation::init()
{
    m_shell.renew();
    m_shell.app().start();
    // Typing starts only once Form1 is active. If it never becomes active, QVERIFY fails here and
    // Qt Test skips the test function itself.
    QVERIFY(QTest::qWaitForWindowActive(window("Form1")));
    typeEntries(rightCone);
}

void TstNavigation::cleanup()
{
    m_shell.close();
}

void TstNavigation::startShowsTheInputWindowAloneAtItsPlace()
{
    QCOMPARE(openWindows(), QStringList{"Form1"});
    QWidget *form1 = window("Form1");
    QVERIFY(form1->isVisible());
    // geometry() leaves out the window frame, so these are the place and size of the content area.
    QCOMPARE(form1->geometry(), QRect(4, 29, 457, 530));
    // init() has already typed the entries, so this also shows that typing alone leaves the
    // calculation state untouched.
    QCOMPARE(m_shell.state(), CalcState());
}

// Each row gives the clicks in order, then the window expected in front and all those expected
// open. The open list is compared as a list, so its order counts as well. Going back from Form2 or
// Form3 leaves that window open behind Form1, while Form4 closes on its return button: after
// "Form1/cmdAide", "Form4/Command1" only Form1 remains.
void TstNavigation::navigation_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("front"); // empty once the program has ended
    QTest::addColumn<QStringList>("open");

    const QStringList all{"Form1", "Form2", "Form3"};
    QTest::newRow("Form1 EQUATION DU CONE")
        << QStringList{"Form1/cmdEquation"} << "Form2" << QStringList{"Form1", "Form2"};
    QTest::newRow("Form1 INFOS") << QStringList{"Form1/cmdAide"} << "Form4" << QStringList{"Form1", "Form4"};
    QTest::newRow("Form1 X") << QStringList{"Form1/cmdEffacer"} << "Form1" << QStringList{"Form1"};
    QTest::newRow("Form1 QUITTER") << QStringList{"Form1/cmdQuitter1"} << "" << QStringList{};
    QTest::newRow("Form1 QUITTER with all open")
        << QStringList{"Form1/cmdAide", "Form1/cmdEquation", "Form2/CmdIntersection", "Form3/CmdNouvCalc",
                       "Form1/cmdQuitter1"}
        << "" << QStringList{};
    QTest::newRow("Form2 INTERSECTION CONE DROITE")
        << QStringList{"Form1/cmdEquation", "Form2/CmdIntersection"} << "Form3" << all;
    QTest::newRow("Form2 NOUVEAUX CALCULS")
        << QStringList{"Form1/cmdEquation", "Form2/CmdEquatCone"} << "Form1" << QStringList{"Form1", "Form2"};
    QTest::newRow("Form2 NOUVEAUX CALCULS, Form3 open")
        << QStringList{"Form1/cmdEquation", "Form2/CmdIntersection", "Form2/CmdEquatCone"} << "Form1" << all;
    QTest::newRow("Form2 QUITTER") << QStringList{"Form1/cmdEquation", "Form2/CmdIntersection", "Form2/CmdQuitter2"}
                                   << "" << QStringList{};
    QTest::newRow("Form3 NOUVEAUX CALCULS")
        << QStringList{"Form1/cmdEquation", "Form2/CmdIntersection", "Form3/CmdNouvCalc"} << "Form1" << all;
    QTest::newRow("Form3 QUITTER") << QStringList{"Form1/cmdEquation", "Form2/CmdIntersection", "Form3/CmdQuitter3"}
                                   << "" << QStringList{};
    QTest::newRow("Form4 RETOUR A LA PAGE DE SAISIE")
        << QStringList{"Form1/cmdAide", "Form4/Command1"} << "Form1" << QStringList{"Form1"};
    QTest::newRow("Form4 RETOUR, Form2 open")
        << QStringList{"Form1/cmdEquation", "Form2/CmdEquatCone", "Form1/cmdAide", "Form4/Command1"} << "Form1"
        << QStringList{"Form1", "Form2"};
    // The buttons added in the windows' free space lead to the 3D view and to
    // the practice window.
    QTest::newRow("Form2 VUE 3D") << QStringList{"Form1/cmdEquation", "Form2/CmdVue3D2"} << "Form5"
                                  << QStringList{"Form1", "Form2", "Form5"};
    QTest::newRow("Form3 VUE 3D") << QStringList{"Form1/cmdEquation", "Form2/CmdIntersection", "Form3/CmdVue3D3"}
                                  << "Form5" << QStringList{"Form1", "Form2", "Form3", "Form5"};
    QTest::newRow("Form4 ENTRAINEMENT") << QStringList{"Form1/cmdAide", "Form4/CmdEntrainement"} << "Form6"
                                        << QStringList{"Form1", "Form4", "Form6"};
}

void TstNavigation::navigation()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, front);
    QFETCH(QStringList, open);

    // Failed clicks are collected and compared after the lambda, because a QVERIFY inside it would
    // return from the lambda only and let the test go on.
    QStringList missing;
    const bool ended = endsTheProgram([&] {
        for (const QString &path : clicks) {
            if (!click(path))
                missing << path;
        }
    });
    QCOMPARE(missing, QStringList());

    QCOMPARE(openWindows(), open);
    QCOMPARE(ended, front.isEmpty());
    // An ended program has no window left whose visibility, activation or entries could be
    // checked.
    if (ended)
        return;
    for (const QString &name : open)
        QVERIFY2(window(name)->isVisible(), qPrintable(name)); // nothing hides a window
    // The window system may activate a window a little later, so the comparison is retried until
    // it holds or times out.
    QTRY_COMPARE(QApplication::activeWindow(), window(front));
    // The input window comes back with its entries as they were.
    QCOMPARE(entriesShown(), clicks.contains("Form1/cmdEffacer") ? QStringList(13, QString()) : rightCone);
}

void TstNavigation::closeBoxClosesThatWindowOnly()
{
    click("Form1/cmdEquation");
    click("Form2/CmdIntersection");
    click("Form3/CmdNouvCalc");
    click("Form1/cmdAide");
    // Form1 stays open throughout, so none of these three closings may end the program.
    for (const QString name : {"Form2", "Form4", "Form3"}) {
        QVERIFY(!endsTheProgram([&] { window(name)->close(); }));
        QVERIFY2(!openWindows().contains(name), qPrintable(name));
    }
    QCOMPARE(openWindows(), QStringList{"Form1"});
    QCOMPARE(entriesShown(), rightCone);
}

void TstNavigation::closedInputWindowComesBackEmpty_data()
{
    QTest::addColumn<QStringList>("before"); // clicks that leave a second window open
    QTest::addColumn<QString>("back");

    QTest::newRow("Form2 NOUVEAUX CALCULS") << QStringList{"Form1/cmdEquation"} << "Form2/CmdEquatCone";
    QTest::newRow("Form3 NOUVEAUX CALCULS")
        << QStringList{"Form1/cmdEquation", "Form2/CmdIntersection"} << "Form3/CmdNouvCalc";
    QTest::newRow("Form4 RETOUR A LA PAGE DE SAISIE") << QStringList{"Form1/cmdAide"} << "Form4/Command1";
}

void TstNavigation::closedInputWindowComesBackEmpty()
{
    QFETCH(QStringList, before);
    QFETCH(QString, back);

    // These clicks open a second window, which keeps the program alive when Form1 is closed and
    // holds the button that brings it back.
    for (const QString &path : before)
        click(path);
    const QPointer<QWidget> first = window("Form1");
    QVERIFY(!endsTheProgram([&] { first->close(); }));
    // The old window must be gone before the return button is clicked; otherwise the empty entries
    // below could not be put down to a new window.
    QVERIFY(first.isNull());

    click(back);
    QWidget *form1 = window("Form1");
    QVERIFY(form1 && form1->isVisible());
    // init() filled all 13 entries, so empty ones show that nothing was carried over from the
    // closed window.
    QCOMPARE(entriesShown(), QStringList(13, QString()));
    QTRY_COMPARE(QApplication::activeWindow(), form1);
}

void TstNavigation::closedWindowIsCreatedAnewByItsHandler_data()
{
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box"); // a box the window's handler fills

    QTest::newRow("Form2") << QStringList{"Form1/cmdEquation"} << "Form2"
                           << "TxtX2";
    QTest::newRow("Form3") << QStringList{"Form1/cmdEquation", "Form2/CmdIntersection"} << "Form3"
                           << "TxtIntersectX1";
    QTest::newRow("Form4") << QStringList{"Form1/cmdAide"} << "Form4"
                           << "TxtAide";
}

// The parameter named window hides the fixture's function of that name, hence the qualified calls
// to ScreenFixture::window().
void TstNavigation::closedWindowIsCreatedAnewByItsHandler()
{
    QFETCH(QStringList, open);
    QFETCH(QString, window);
    QFETCH(QString, box);

    for (const QString &path : open)
        click(path);
    const QString filled = text(window, box);
    QVERIFY(!filled.isEmpty());
    const QPointer<QWidget> first = ScreenFixture::window(window);
    // Overwrites the handler's text, so that finding the first text again later proves that the
    // box was filled anew.
    control<QLineEdit>(window, box)->setText("typed by the user");
    first->close();
    // Gives the event loop a chance to delete the closed window, which the next check requires.
    settle();
    QVERIFY(first.isNull());

    // Only the last click is repeated, since it is the one that opened the window; the windows
    // opened before it are still there.
    click(open.last());
    QWidget *again = ScreenFixture::window(window);
    QVERIFY(again && again->isVisible());
    QCOMPARE(text(window, box), filled);
    QTRY_COMPARE(QApplication::activeWindow(), again);
}

// A closed window is deleted only when control returns to the event loop; a
// click handled before that must build a new window, not show the dying one.
void TstNavigation::windowClosedInTheSameTurnIsNotReused()
{
    click("Form1/cmdEquation");
    // The button is looked up beforehand, so that nothing stands between closing Form2 and the
    // click.
    auto *equation = control<QPushButton>("Form1", "cmdEquation");
    const QPointer<QWidget> first = window("Form2");
    first->close();
    QTest::mouseClick(equation, Qt::LeftButton);

    QWidget *again = window("Form2");
    // No settle() comes before this check: the closed window must already be gone once the click
    // has been handled.
    QVERIFY(first.isNull());
    QVERIFY(again && again->isVisible());
    QCOMPARE(text("Form2", "TxtX2"), QStringLiteral("-0,500000000000001"));
}

void TstNavigation::showingAgainKeepsTheOneWindow_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("window");

    QTest::newRow("INFOS twice") << QStringList{"Form1/cmdAide", "Form1/cmdAide"} << "Form4";
    QTest::newRow("EQUATION DU CONE after NOUVEAUX CALCULS")
        << QStringList{"Form1/cmdEquation", "Form2/CmdEquatCone", "Form1/cmdEquation"} << "Form2";
    QTest::newRow("INTERSECTION CONE DROITE twice")
        << QStringList{"Form1/cmdEquation", "Form2/CmdIntersection", "Form3/CmdNouvCalc", "Form1/cmdEquation",
                       "Form2/CmdIntersection"}
        << "Form3";
}

void TstNavigation::showingAgainKeepsTheOneWindow()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, window);

    QPointer<QWidget> first;
    for (const QString &path : clicks) {
        click(path);
        // Takes the window after the first click that leaves one, and keeps it as long as it
        // lives. In the Form3 row that is the second of five clicks, so the last click must bring
        // back the same object.
        if (!first)
            first = ScreenFixture::window(window);
    }
    QVERIFY(first);
    QCOMPARE(ScreenFixture::window(window), first.data());
    qsizetype instances = 0;
    // topLevelWidgets() includes hidden windows, so a second instance would be counted even if it
    // were not visible.
    for (QWidget *widget : QApplication::topLevelWidgets())
        instances += widget->objectName() == window;
    QCOMPARE(instances, 1);
    QTRY_COMPARE(QApplication::activeWindow(), first.data());
}

void TstNavigation::closingEveryWindowEndsTheProgram()
{
    click("Form1/cmdEquation");
    click("Form2/CmdIntersection");
    click("Form3/CmdNouvCalc");
    click("Form1/cmdAide");
    // Form1 is closed first to show that the input window has no special role: with Form2 still
    // open, the program goes on.
    for (const QString name : {"Form1", "Form3", "Form4"})
        QVERIFY2(!endsTheProgram([&] { window(name)->close(); }), qPrintable(name));
    QVERIFY(endsTheProgram([] { window("Form2")->close(); }));
    QCOMPARE(openWindows(), QStringList());
}

// The tests need real widgets, so this main creates a QApplication, unlike QTEST_GUILESS_MAIN.
QTEST_MAIN(TstNavigation)
#include "tst_navigation.moc"
