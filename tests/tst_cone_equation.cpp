// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculation/cone_equation.h"
#include "calculation/number_texts.h"
#include "core_test_support.h"

#include <QTest>

#include <cmath>

using namespace testing;

// Computes cone equations from typed entries and checks the texts shown, the numbers kept in the
// state and the errors thrown. The data rows carry a locale, which the test makes the default
// before computing, because the same default decides how an entry is read and how a result is
// written. Rows for failures are made by spoiling one good set of entries, and the test first
// completes a good run so that it can tell whether a failed one changed the state.
class TstConeEquation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void coefficients_data();
    void coefficients();
    void cosineIsCorrectlyRounded();
    void degenerateAxisLeavesOnlyTheConstant();
    void entriesKeepTheirTexts();
    void failures_data();
    void failures();
};

namespace {

// Apex, base centre, full angle in degrees, then the line's two points. The axis is (2−1; 4−2;
// 5−3) = (1; 2; 2), the last three texts expected for this cone.
const Entries goodEntries = entries("1 2 3", "2 4 5", "50", "1 0 0", "1 0 1");

} // namespace

// Qt calls this before each data row too. The default locale is shared by the whole process:
// without the reset, the French one set by cosineIsCorrectlyRounded would still hold when the next
// test enters 0.7 with a point.
void TstConeEquation::init()
{
    QLocale::setDefault(QLocale::c());
}

// The sixteen texts of the equation window: ten coefficients, the apex
// entries as typed, the axis vector.
void TstConeEquation::coefficients_data()
{
    // With axis (1; 2; 2) and angle 50, cos² of the half angle times the squared length 9 is
    // 7.3925, so the X² coefficient is 1 − 7.3925 = −6.3925 and XY is 2·1·2 = 4. The last digits
    // come from a pi cut to fifteen digits: at 90 degrees cos² is just over 0.5, and at 180 it
    // leaves 2.6E-30 instead of 0.
    addTextRows({
        {"axis-z-angle-90",
         entries("0 0 0", "0 0 1", "90", "1 0 0", "1 0 1"),
         {"-0.500000000000001", "-0.500000000000001", "0.499999999999999", "0", "0", "0", "0", "0", "0", "0", "0", "0",
          "0", "0", "0", "1"}},
        {"apex-1-2-3-angle-50",
         goodEntries,
         {"-6.39254424358943", "-3.39254424358943", "-3.39254424358943", "4", "4", "8", "-7.21491151282114",
          "-14.4298230256423", "0.355265461536582", "17.504380589748", "1", "2", "3", "1", "2", "2"}},
        {"angle-180",
         entries("0 0 0", "0 0 1", "180", "1 0 0", "1 0 1"),
         {"-2.60998427197857E-30", "-2.60998427197857E-30", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
          "0", "1"}},
        // CoefXY and CoefYZ come out as −0 here.
        {"negative-zeros-show-0",
         entries("0 0 0", "0 -1 0", "90", "1 0 0", "1 0 1"),
         {"-0.500000000000001", "0.499999999999999", "-0.500000000000001", "0", "0", "0", "0", "0", "0", "0", "0", "0",
          "0", "0", "-1", "0"}},
        {"apex-typed-with-trailing-zeros",
         entries("1.50 -2 0.0", "1.5 -2 1", "90", "1 0 0", "1 0 1"),
         {"-0.500000000000001", "-0.500000000000001", "0.499999999999999", "0", "0", "0", "1.5", "-2", "0",
          "-3.12500000000001", "1.50", "-2", "0.0", "0", "0", "1"}},
    });
}

void TstConeEquation::coefficients()
{
    QFETCH(QLocale, locale);
    QFETCH(Entries, typed);
    QFETCH(QStringList, expected);
    // Must come before the computation, which reads the typed texts in the default locale.
    QLocale::setDefault(locale);

    CalcState state;
    ComputeConeEquation(typed, state);
    QCOMPARE(equationTexts(state), expected);
}

// The C library's cosine is one unit in the last place off at 65 degrees,
// which changes the digits shown for an ordinary cone.
void TstConeEquation::cosineIsCorrectlyRounded()
{
    // The half angle in radians, about 0.5672. The order of the operations counts, since another
    // order may round to a neighbouring double.
    const double h = (65.0 / 2 / 180) * 3.14159265358979;
    QCOMPARE(correctlyRoundedCos(h), 0.84339144581288605);

    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    CalcState state;
    // The axis is (−3; −1; 2), of squared length 14, so the X² coefficient is 9 − 14·cos² = 9 −
    // 9.9583. The subtraction cancels the leading digit and brings an error in the cosine's last
    // place closer to the digits shown.
    ComputeConeEquation(entries("-2 1 -1", "-5 0 1", "65", "0 0 0", "1 1 1"), state);
    QCOMPARE(NumberFormat().display(state.CoefX2), QStringLiteral("-0,958327832184905"));
}

// With the base centre on the apex the axis vanishes: nine coefficients are
// zero and the constant is at most a rounding residue.
void TstConeEquation::degenerateAxisLeavesOnlyTheConstant()
{
    CalcState state;
    ComputeConeEquation(entries("0.7 1.7 0.7", "0.7 1.7 0.7", "90", "1 0 0", "1 0 1"), state);
    const QStringList texts = equationTexts(state);
    // Stops before the tenth text, the constant, which is checked as a number because its residue
    // need not show as 0.
    QCOMPARE(texts.mid(0, 9), QStringList(9, QStringLiteral("0")));
    QVERIFY(std::abs(state.Cst.number()) < 1e-30);
}

void TstConeEquation::entriesKeepTheirTexts()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    CalcState state;
    // The apex and the base centre have the same X typed in two ways: the state keeps the text
    // 2,50 while the difference DenomX is 2.5 − 2.5 = 0.
    ComputeConeEquation(entries("2,50 0 0", "2,5 0 1", "90", "3,0 0 0", "3 0 1"), state);
    QCOMPARE(state.XS, Value::text(QStringLiteral("2,50")));
    QCOMPARE(state.Xpta, Value::text(QStringLiteral("3,0")));
    QCOMPARE(state.DenomX, Value(0.0));
    QCOMPARE(state.Anglecone.number(), 0.7853981633974475); // the half angle, in radians
}

// A failed equation names the first entry that does not read, in the order
// the computation uses them, or the arithmetic fault; it leaves the state of
// the last good run untouched.
void TstConeEquation::failures_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Entries>("typed");
    QTest::addColumn<CalcError::Fault>("fault");
    QTest::addColumn<QString>("field");

    using F = CalcError::Fault;
    for (const QLocale &locale : testLocales()) {
        // The separator this locale does not use for decimals: 1.5 where it is a comma, 1,5
        // elsewhere.
        const QString otherSeparator = locale.decimalPoint() == u"," ? QStringLiteral("1.5") : QStringLiteral("1,5");
        // The change is applied after the good entries are localized, so a spoiled text reaches
        // the computation exactly as written in the row. An empty field name stands for an
        // arithmetic fault, which has no entry to blame.
        auto add = [&](const char *name, auto change, F fault, const char *field) {
            Entries typed = localized(goodEntries, locale);
            change(typed);
            QTest::addRow("%s/%s", qPrintable(locale.name()), name)
                << locale << typed << fault << QString::fromLatin1(field);
        };
        add(
            "empty-apex", [](Entries &e) { e.XS.clear(); }, F::NotANumber, "XS");
        add(
            "word-angle", [](Entries &e) { e.Anglecone = "abc"; }, F::NotANumber, "Anglecone");
        add(
            "other-separator-line", [&](Entries &e) { e.Zptb = otherSeparator; }, F::NotANumber, "Zptb");
        // Above the largest double, about 1.8E308: the entry counts as unreadable, not as an
        // overflow.
        add(
            "beyond-range-base", [](Entries &e) { e.YT = "1E400"; }, F::NotANumber, "YT");
        add(
            "nan-line", [](Entries &e) { e.Xpta = "nan"; }, F::NotANumber, "Xpta");
        add(
            "inf-apex", [](Entries &e) { e.ZS = "inf"; }, F::NotANumber, "ZS");
        // With nothing typed, the entry named is the first one read: the base centre's X, ahead of
        // the apex.
        add(
            "all-empty-base-centre-first", [](Entries &e) { e = Entries{}; }, F::NotANumber, "XT");
        add(
            "cone-before-angle",
            [](Entries &e) {
                e.ZS = "?";
                e.Anglecone = "?";
            },
            F::NotANumber, "ZS");
        add(
            "angle-before-line",
            [](Entries &e) {
                e.Anglecone = "";
                e.Xpta = "";
            },
            F::NotANumber, "Anglecone");
        add(
            "line-second-point-first",
            [](Entries &e) {
                e.Ypta = "?";
                e.Yptb = "?";
            },
            F::NotANumber, "Yptb");
        // The difference, 2E200 in size, fits a double, but its square, 4E400, does not.
        add(
            "overflow-before-flag-test",
            [](Entries &e) {
                e.XS = "1E200";
                e.XT = "-1E200";
            },
            F::Overflow, "");
        // The same overflow with a bad angle as well: the angle is named, so it has to be read
        // before the squares are taken.
        add(
            "angle-before-flag-test",
            [](Entries &e) {
                e.XS = "1E200";
                e.XT = "-1E200";
                e.Anglecone = "x";
            },
            F::NotANumber, "Anglecone");
        // Fine up to cos², then CoefX = MoinsSD·(DenomX·2) − … leaves the range.
        add(
            "overflow-after-flag-test",
            [](Entries &e) {
                // The difference is 5E153 and its square 2.5E307, which fits. Its product with the
                // apex, 5E307, fits too, but one more factor of 1E154 does not.
                e.XS = "1E154";
                e.XT = "15E153";
                e.YS = e.ZS = e.YT = e.ZT = "0";
            },
            F::Overflow, "");
        add(
            "line-before-late-overflow",
            [](Entries &e) {
                e.XS = "1E154";
                e.XT = "15E153";
                e.YS = e.ZS = e.YT = e.ZT = "0";
                // The overflow of the row above is still there, but the line's entries have to be
                // read before that coefficient is computed.
                e.Zpta = "";
            },
            F::NotANumber, "Zpta");
    }
}

void TstConeEquation::failures()
{
    QFETCH(QLocale, locale);
    QFETCH(Entries, typed);
    QFETCH(CalcError::Fault, fault);
    QFETCH(QString, field);
    QLocale::setDefault(locale);

    CalcState state;
    // A good run fills the state first: on a fresh state, a failure that reset it could pass for
    // one that left it alone.
    ComputeConeEquation(localized(goodEntries, locale), state);
    const CalcState before = state;
    try {
        ComputeConeEquation(typed, state);
        QFAIL("the equation did not fail");
    } catch (const CalcError &error) {
        QCOMPARE(error.computation(), CalcError::Computation::ConeEquation);
        QCOMPARE(error.fault(), fault);
        // An arithmetic fault has a null entry, compared here as the empty name.
        QCOMPARE(error.entry() ? QString::fromLatin1(error.entry()->name) : QString(), field);
    }
    QVERIFY(state == before);
}

QTEST_GUILESS_MAIN(TstConeEquation)
#include "tst_cone_equation.moc"
