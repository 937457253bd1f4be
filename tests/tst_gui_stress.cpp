// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Thousands of user actions in random order: clicks on the ten buttons and
// the close boxes of the open windows, random texts typed into the entries.
// The program never crashes, each window exists at most once, every click of
// "EQUATION DU CONE" or "INTERSECTION CONE DROITE" either fails with a message
// and leaves the calculation state as it was, or shows exactly what the core
// computes from the same state. When the program ends (a "QUITTER", or the
// last window closed) it is started again, as the user would.

#include "screen_fixture.h"

#include "calculation/cone_equation.h"
#include "calculation/intersection.h"

#include <QMessageBox>
#include <QRandomGenerator>

using namespace ScreenFixture;

namespace {

const QStringList buttons{"Form1/cmdEquation",     "Form1/cmdAide",      "Form1/cmdEffacer",  "Form1/cmdQuitter1",
                          "Form2/CmdIntersection", "Form2/CmdEquatCone", "Form2/CmdQuitter2", "Form3/CmdNouvCalc",
                          "Form3/CmdQuitter3",     "Form4/Command1"};
const QStringList windows{"Form1", "Form2", "Form3", "Form4"};

// Texts a user may type: numbers in the French notation of the test (some
// that overflow or underflow the computations), and texts that do not read.
const QStringList numbers{"0",   "1",     "-1",  "2",  "3",   "45",     "90",  "50",    "180",
                          "1,5", "-2,25", "0,7", "-0", "360", " 2,50 ", "1e5", "1E300", "1E-200"};
const QStringList nonNumbers{"", "abc", "1.5", "inf", "nan", "1 234", "٣", "1,2,3"};

Entries typedEntries()
{
    return Entries::fromList(entriesShown());
}

} // namespace

class TstGuiStress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareScreenTests(); }
    void cleanup();
    void randomActions_data();
    void randomActions();

private:
    void startProgram();
    QString randomText();
    void typeInto(const QString &field, const QString &typed);
    void clickButton(const QString &path);
    // The failure message over a window, if one is open; closes it.
    bool dismissFailureMessage();
    void checkEachWindowAtMostOnce();

    QRandomGenerator m_random;
    TestShell m_shell;
    int m_equationsShown = 0, m_intersectionsShown = 0, m_failures = 0, m_restarts = 0;
};

void TstGuiStress::cleanup()
{
    m_shell.close();
}

void TstGuiStress::startProgram()
{
    m_shell.renew();
    m_shell.app().start();
    ++m_restarts;
}

QString TstGuiStress::randomText()
{
    const int kind = m_random.bounded(20);
    if (kind < 16)
        return numbers[m_random.bounded(int(numbers.size()))];
    if (kind < 18)
        return nonNumbers[m_random.bounded(int(nonNumbers.size()))];
    static const QString alphabet = QStringLiteral("0123456789,,,.--+eE xé ");
    QString text;
    const int length = m_random.bounded(m_random.bounded(10) == 0 ? 60 : 8);
    for (int i = 0; i < length; ++i)
        text += alphabet[m_random.bounded(int(alphabet.size()))];
    return text;
}

void TstGuiStress::typeInto(const QString &field, const QString &typed)
{
    auto *box = control<QLineEdit>("Form1", "txt" + field);
    box->clear();
    for (QChar c : typed) {
        // QTest knows the keys of ASCII characters only; others come as text.
        if (c.unicode() < 128)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCOMPARE(box->text(), typed);
}

bool TstGuiStress::dismissFailureMessage()
{
    for (const QString &name : windows) {
        if (auto *message = control<QMessageBox>(name, "failureMessage"); message && message->isVisible()) {
            message->button(QMessageBox::Ok)->click();
            settle();
            return true;
        }
    }
    return false;
}

void TstGuiStress::clickButton(const QString &path)
{
    const CalcState before = m_shell.state();
    if (path == "Form1/cmdEquation") {
        CalcState expected = m_shell.state();
        bool computes = true;
        try {
            ComputeConeEquation(typedEntries(), expected);
        } catch (const CalcError &) {
            computes = false;
        }
        QVERIFY(click(path));
        if (!computes) {
            QVERIFY2(dismissFailureMessage(), "a failed cone equation shows a message");
            QVERIFY(m_shell.state() == before);
            ++m_failures;
            return;
        }
        QVERIFY2(!dismissFailureMessage(), "a cone equation that computes shows no failure");
        QVERIFY(m_shell.state() == expected);
        QVERIFY(window("Form2") && window("Form2")->isVisible());
        QCOMPARE(texts("Form2", equationBoxes), equationTexts(expected));
        ++m_equationsShown;
        return;
    }
    if (path == "Form2/CmdIntersection") {
        CalcState expected = m_shell.state();
        IntersectionTexts expectedTexts;
        bool computes = true;
        try {
            expectedTexts = ComputeIntersection(expected);
        } catch (const CalcError &) {
            computes = false;
        }
        const QStringList shownBefore = window("Form3") ? texts("Form3", intersectionBoxes) : QStringList();
        QVERIFY(click(path));
        if (!computes) {
            QVERIFY2(dismissFailureMessage(), "a failed intersection shows a message");
            QVERIFY(m_shell.state() == before);
            if (!shownBefore.isEmpty())
                QCOMPARE(texts("Form3", intersectionBoxes), shownBefore);
            ++m_failures;
            return;
        }
        QVERIFY2(!dismissFailureMessage(), "an intersection that computes shows no failure");
        QVERIFY(m_shell.state() == expected);
        QVERIFY(window("Form3") && window("Form3")->isVisible());
        QCOMPARE(texts("Form3", intersectionBoxes), QStringList(expectedTexts.begin(), expectedTexts.end()));
        ++m_intersectionsShown;
        return;
    }
    QVERIFY(click(path));
    QVERIFY2(!dismissFailureMessage(), qPrintable(path + " shows no failure"));
    // Only the two computations change the calculation state.
    QVERIFY(m_shell.state() == before);
}

void TstGuiStress::checkEachWindowAtMostOnce()
{
    settle();
    for (const QString &name : windows) {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += widget->objectName() == name ? 1 : 0;
        QVERIFY2(count <= 1, qPrintable(name + " exists more than once"));
    }
}

void TstGuiStress::randomActions_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("actions");
    QTest::newRow("seed 1") << 1u << 3000;
    QTest::newRow("seed 20261215") << 20261215u << 3000;
}

void TstGuiStress::randomActions()
{
    QFETCH(quint32, seed);
    QFETCH(int, actions);
    m_random.seed(seed);
    m_equationsShown = m_intersectionsShown = m_failures = m_restarts = 0;
    startProgram();

    for (int action = 0; action < actions; ++action) {
        const QStringList open = openWindows();
        if (open.isEmpty()) {
            startProgram(); // the program ended
            continue;
        }
        const int choice = m_random.bounded(40);
        if (choice < 12 && open.contains("Form1")) {
            typeInto(entryNames[m_random.bounded(int(entryNames.size()))], randomText());
        } else if (choice < 16 && open.contains("Form1")) {
            // A whole new calculation, as the user types it: mostly numbers.
            const bool numbersOnly = m_random.bounded(4) != 0;
            for (const QString &field : entryNames)
                typeInto(field, numbersOnly ? numbers[m_random.bounded(int(numbers.size()))] : randomText());
        } else if (choice < 17) {
            // The close box of one open window.
            window(open[m_random.bounded(int(open.size()))])->close();
        } else {
            QStringList clickable;
            for (const QString &path : buttons) {
                if (open.contains(path.section(u'/', 0, 0)))
                    clickable << path;
            }
            // "QUITTER" ends everything: keep it rarer than the other buttons.
            const QString path = clickable[m_random.bounded(int(clickable.size()))];
            if (path.contains("Quitter") && m_random.bounded(8) != 0)
                continue;
            clickButton(path);
        }
        if (QTest::currentTestFailed()) {
            qWarning("after action %d of seed %u", action, seed);
            return;
        }
        checkEachWindowAtMostOnce();
        if (QTest::currentTestFailed())
            return;
    }
    qInfo("%d equations and %d intersections shown, %d failures reported, %d program starts", m_equationsShown,
          m_intersectionsShown, m_failures, m_restarts);
    // The random walk must reach the interesting outcomes, or it proves little.
    QVERIFY(m_equationsShown > 20);
    QVERIFY(m_intersectionsShown > 10);
    QVERIFY(m_failures > 10);
}

QTEST_MAIN(TstGuiStress)
#include "tst_gui_stress.moc"
