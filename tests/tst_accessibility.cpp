// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every control a keyboard or screen-reader user can reach says what it is.

#include "screen_fixture.h"

#include <QAccessible>

using namespace ScreenFixture;

// Opens the program's four windows and reads them as assistive technology does. Before each test,
// init() builds a fresh shell, types the entries of rightCone and clicks from window to window;
// cleanup() closes the shell. One test walks the tab-focusable controls of each window, the other
// reads a result box.
class TstAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareScreenTests(); }
    void init();
    void cleanup() { m_shell.close(); }
    void everyFocusableControlHasAName_data();
    void everyFocusableControlHasAName();
    void resultBoxesAnnounceTheirValue();

private:
    TestShell m_shell;
};

// All four windows open, as the user opens them.
void TstAccessibility::init()
{
    m_shell.renew();
    m_shell.app().start();
    typeEntries(rightCone);
    click("Form1/cmdEquation");
    click("Form2/CmdIntersection");
    click("Form1/cmdAide");
}

void TstAccessibility::everyFocusableControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    for (const QString name : {"Form1", "Form2", "Form3", "Form4"})
        QTest::newRow(qPrintable(name)) << name;
}

void TstAccessibility::everyFocusableControlHasAName()
{
    QFETCH(QString, window);

    qsizetype focusable = 0;
    // The qualified name is needed because QFETCH declares a local `window` that hides the
    // fixture's function.
    for (QWidget *widget : ScreenFixture::window(window)->findChildren<QWidget *>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus))
            continue;
        ++focusable;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(accessible, qPrintable(widget->objectName()));
        QVERIFY2(!accessible->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(widget->objectName()));
    }
    // Without this count, a window whose controls all refuse tab focus would pass with nothing
    // checked.
    QVERIFY(focusable > 0);
}

void TstAccessibility::resultBoxesAnnounceTheirValue()
{
    // For rightCone the line x = 1, y = 0 meets x² + y² = z² at z = ±1, and the second point is
    // the one with −1.
    QAccessibleInterface *box
        = QAccessible::queryAccessibleInterface(control(QStringLiteral("Form3"), "TxtIntersectZ2"));
    QCOMPARE(box->text(QAccessible::Name), "Z du deuxième point d'intersection");
    QCOMPARE(box->text(QAccessible::Value), "-1");
}

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
