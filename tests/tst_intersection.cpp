// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculation/cone_equation.h"
#include "calculation/intersection.h"
#include "core_test_support.h"

#include <QTest>

using namespace testing;

class TstIntersection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void texts_data();
    void texts();
    void failures_data();
    void failures();
    void failedEquationKeepsTheLastLine();
};

namespace {

const QString axisZ90[] = {QStringLiteral("0 0 0"), QStringLiteral("0 0 1"), QStringLiteral("90")};

QStringList six(const char *status)
{
    return QStringList(6, QString::fromUtf8(status));
}

QStringList onePoint(QStringList point, const char *status)
{
    return point << QStringList(3, QString::fromUtf8(status));
}

} // namespace

void TstIntersection::init()
{
    QLocale::setDefault(QLocale::c());
}

void TstIntersection::texts_data()
{
    auto onAxisZ90 = [](const char *a, const char *b) {
        return entries(axisZ90[0], axisZ90[1], axisZ90[2], QString::fromLatin1(a), QString::fromLatin1(b));
    };
    addTextRows({
        {"z-two-points", onAxisZ90("1 0 0", "1 0 1"), {"1", "0", "1", "1", "0", "-1"}},
        // QA < 0: the root with +√Disc is the negative one. Z is the entry as typed.
        {"y-two-points",
         onAxisZ90("1 -1 2.0", "1 1 2"),
         {"1", "-1.73205080756887", "2.0", "1", "1.73205080756887", "2.0"}},
        {"x-two-points", onAxisZ90("-3 1 2", "3 1 2"), {"-1.73205080756887", "1", "2", "1.73205080756887", "1", "2"}},
        {"x-identical-points", onAxisZ90("1 0 2", "1 0 2"), {"-2", "0", "2", "2", "0", "2"}},
        {"x-through-apex", onAxisZ90("0 0 0", "1 0 0"), onePoint({"0", "0", "0"}, "Sol2c rare")},
        {"z-angle-0-no-equation", entries("0 0 0", "0 0 1", "0", "1 0 0", "1 0 1"), six("Solaaa impos pas équat en z")},
        {"z-angle-0-double-root", entries("0 0 0", "0 0 1", "0", "-1 0 0", "1 0 1"),
         onePoint({"0", "0", "0.5"}, "Sol2a rare")},
        {"z-no-point", onAxisZ90("3 0 0", "3 2 1"), six("Pas inters sol3a")},
        {"y-no-point", onAxisZ90("3 0 0", "3 1 0"), six("Pas inters sol3b")},
        {"z-linear", entries("0 0 0", "0.9999999999999982 0 1", "90", "2 2 0", "2 2 1"),
         onePoint({"2", "2", "1.00000000000001"}, "Solaa")},
        {"z-base-centre-on-apex", entries("0.7 1.7 0.7", "0.7 1.7 0.7", "90", "1 0 0", "1 0 1"),
         six("Solaaa impos pas équat en z")},
        {"y-base-centre-on-apex", entries("0.7 1.7 0.7", "0.7 1.7 0.7", "90", "1 0 0", "1 1 0"),
         six("Solbbb impos pas équat en y")},
        // Parallel to a generator: QA is a rounding residue, the far point comes first.
        {"z-near-parallel", onAxisZ90("1 1 0", "2 1 1"), {"-562949953421311", "1", "-562949953421312", "0", "1", "-1"}},
    });
}

void TstIntersection::texts()
{
    QFETCH(QLocale, locale);
    QFETCH(Entries, typed);
    QFETCH(QStringList, expected);
    QLocale::setDefault(locale);

    CalcState state;
    ComputeConeEquation(typed, state);
    const IntersectionTexts texts = ComputeIntersection(state);
    QCOMPARE(QStringList(texts.begin(), texts.end()), expected);
}

// An arithmetic fault anywhere in the intersection fails it and leaves the
// state as it was; no infinity or NaN reaches a text.
void TstIntersection::failures_data()
{
    QTest::addColumn<Entries>("typed");
    QTest::addColumn<CalcError::Fault>("fault");

    using F = CalcError::Fault;
    // DirZ² underflows to zero although DirZ is not zero.
    QTest::newRow("divisor-underflows") << entries(axisZ90[0], axisZ90[1], axisZ90[2], "0 0 0", "1 1 1E-200")
                                        << F::DivisionByZero;
    QTest::newRow("term-overflows") << entries(axisZ90[0], axisZ90[1], axisZ90[2], "1E200 0 0", "1E200 0 1")
                                    << F::Overflow;
}

void TstIntersection::failures()
{
    QFETCH(Entries, typed);
    QFETCH(CalcError::Fault, fault);

    CalcState state;
    ComputeConeEquation(typed, state);
    const CalcState before = state;
    try {
        ComputeIntersection(state);
        QFAIL("the intersection did not fail");
    } catch (const CalcError &error) {
        QCOMPARE(error.computation(), CalcError::Computation::Intersection);
        QCOMPARE(error.fault(), fault);
    }
    QVERIFY(state == before);

    // Before any cone equation there is nothing to intersect with.
    CalcState fresh;
    QVERIFY_THROWS_EXCEPTION(CalcError, ComputeIntersection(fresh));
    QVERIFY(fresh == CalcState());
}

// A cone equation that fails on a bad line entry must not leave the new cone
// beside the old line: the intersection still meets the old cone and line.
void TstIntersection::failedEquationKeepsTheLastLine()
{
    CalcState state;
    ComputeConeEquation(entries(axisZ90[0], axisZ90[1], axisZ90[2], "1 0 0", "1 0 1"), state);
    const CalcState before = state;
    QVERIFY_THROWS_EXCEPTION(CalcError,
                             ComputeConeEquation(entries("5 5 5", "5 5 9", "30", "2 2 2", "abc 2 3"), state));
    QVERIFY(state == before);
    const IntersectionTexts texts = ComputeIntersection(state);
    QCOMPARE(QStringList(texts.begin(), texts.end()), QStringList({"1", "0", "1", "1", "0", "-1"}));
}

QTEST_GUILESS_MAIN(TstIntersection)
#include "tst_intersection.moc"
