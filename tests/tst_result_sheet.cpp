// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculation/cone_equation.h"
#include "calculation/intersection.h"
#include "verification/result_sheet.h"

#include <QTest>

// Checks the plain-text result sheet by comparing strings: one test runs a worked example from
// typed entries through the calculation to the full sheet, the other feeds awkward entries
// straight to the entries section.
class TstResultSheet : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests; the expected numbers below are written with decimal commas.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void readsAsTheWindows();
    void entryTextsPassUntouched();
};

// The example of the README: the line meets the cone at (1; 0; 1) and (1; 0; -1).
void TstResultSheet::readsAsTheWindows()
{
    CalcState state;
    const Entries typed{"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "1", "0", "1"};
    // Fills the state that both the equation texts and the intersection below are taken from, so
    // it comes first.
    ComputeConeEquation(typed, state);
    const QString sheet = ResultSheet::entries(typed) + ResultSheet::equation(equationTexts(state))
        + ResultSheet::intersection(ComputeIntersection(state));
    // With X = 1 and Y = 0 the equation reduces to Z² = 1, hence Z = 1 and Z = -1. The comparison
    // is exact, so a change in rounding at the fifteenth decimal fails it.
    QCOMPARE(sheet,
             "POSITION DU SOMMET DU CONE : X = 0 ; Y = 0 ; Z = 0\n"
             "POSITION DU CENTRE DE LA BASE DU CONE : X = 0 ; Y = 0 ; Z = 1\n"
             "ANGLE TOTAL DU CONE : A = 90\n"
             "PREMIER POINT DE LA DROITE : X = 1 ; Y = 0 ; Z = 0\n"
             "DEUXIEME POINT DE LA DROITE : X = 1 ; Y = 0 ; Z = 1\n"
             "EQUATION DE LA SURFACE CONIQUE\n"
             "-0,500000000000001 X^2 + -0,500000000000001 Y^2 + 0,499999999999999 Z^2 + 0 X.Y + 0 X.Z + "
             "0 Y.Z + 0 X + 0 Y + 0 Z + 0 = 0\n"
             "EQUATION DE L'AXE DU CONE\n"
             "(X - 0) / 0 = (Y - 0) / 0 = (Z - 0) / 1\n"
             "POINTS D'INTERSECTIONS DE LA DROITE ET DE LA SURFACE CONIQUE\n"
             "PREMIER POINT : X = 1 ; Y = 0 ; Z = 1\n"
             "DEUXIEME POINT : X = 1 ; Y = 0 ; Z = -1\n");
}

// Texts typed by the user go through unchanged, placeholders and all.
void TstResultSheet::entryTextsPassUntouched()
{
    // Chained QString::arg calls would replace a typed %2 with a later value.
    const Entries typed{"%2", "1,50", " 3 ", "", "", "", "%1", "", "", "", "", "", ""};
    const QString sheet = ResultSheet::entries(typed);
    QVERIFY(sheet.startsWith("POSITION DU SOMMET DU CONE : X = %2 ; Y = 1,50 ; Z =  3 \n"));
    QVERIFY(sheet.contains("ANGLE TOTAL DU CONE : A = %1\n"));
}

QTEST_APPLESS_MAIN(TstResultSheet)
#include "tst_result_sheet.moc"
