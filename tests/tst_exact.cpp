// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculation/cone_equation.h"
#include "calculation/intersection.h"
#include "calculation/number_texts.h"
#include "exact/exact.h"
#include "exact/exact_decimal.h"
#include "exact/exact_format.h"
#include "exact/exact_geometry.h"
#include "core_test_support.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace testing;

// Checks the exact computation of a cone, its axis and its meeting with a line against fixed
// texts, algebraic identities and the double results of ComputeConeEquation and
// ComputeIntersection. Table tests take their rows from the slot of the same name ending in _data,
// while the random ones draw from fixed seeds, so a failing run can be repeated. The shared state
// is the default QLocale: init() puts it back to C before each row, and the tests that run the
// double computation set it to the locale in which the entries were written. The metatype
// declarations let QFETCH carry these types in table columns.
Q_DECLARE_METATYPE(LineMeeting)
Q_DECLARE_METATYPE(mpz_class)
Q_DECLARE_METATYPE(mpq_class)

class TstExact : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // QtTest pairs a _data slot with its test by name alone and does not run it as a test, so both
    // must be renamed together.
    void texts_data();
    void texts();
    void badEntryIsNamedAsByTheEquation_data();
    void badEntryIsNamedAsByTheEquation();
    void splitSquare_data();
    void splitSquare();
    void splitSquareOfRandomProducts();
    void splitSquareOfHugeNumbersIsQuick_data();
    void splitSquareOfHugeNumbersIsQuick();
    void decimalTexts_data();
    void decimalTexts();
    void coefficientsMatchTheProgram();
    void pointsLieOnTheSurfaceAndTheLine();
    void sumsOfProductsAreExact();
};

namespace {

// Half the gap between 1 and the next double, 2^-53 or about 1.11e-16: the largest relative error
// of one operation rounded to nearest. The error bounds in coefficientsMatchTheProgram() are
// counted in it.
constexpr double unitRoundoff = std::numeric_limits<double>::epsilon() / 2;

struct ExactCase
{
    // Ends the row's tag, after the locale's name, so it must be unique within the table for a
    // failure to point to one case.
    const char *name;
    Entries typed;
    // UTF-8, with decimals written with a point; texts_data() rewrites them for each locale. The
    // axis below is not rewritten, so it must hold whole numbers and fractions only.
    const char *equation;
    const char *axis;
    // Points for a rational angle; `decimalOnly` for any other angle.
    QStringList points;
    // Stays at Points when the line simply misses the surface, as in the no-point case: an empty
    // list of points is then the whole answer. Other values are for entries that give no line, no
    // axis, or a line lying on the surface.
    LineMeeting meeting = LineMeeting::Points;
    // Becomes the rationalAngle column once negated. When true, the test expects no list of points
    // at all, which is not the same as an empty one.
    bool decimalOnly = false;
};

// Random entries of one or two decimals between −6 and 6, as a user types
// them, and a rational angle, sometimes a turn more or less.
Entries randomEntries(QRandomGenerator &random, const QLocale &locale)
{
    // Draws whole hundredths from −600 to 600, the upper bound of bounded() being excluded, then
    // rounds to 0, 1 or 2 places: 1.37 may be typed as 1.4 or 1. The rounding does no harm, since
    // both computations start from the text and not from the drawn double.
    auto coordinate = [&] {
        const int places = random.bounded(3);
        const double value = random.bounded(-600, 601) / 100.0;
        return locale.toString(value, 'f', places);
    };
    // Angles whose cosine is 0, ±1/2 or ±1, so that cos² of the half angle, (1 + cos)/2, is
    // rational: 60° gives 3/4. Callers rely on this when they require exactSolution() to return a
    // value.
    static const int angles[] = {0, 60, 90, 120, 180, 240, 270, 300};
    // The added turn is −1, 0 or 1, so angles run from −360 to 660.
    const int angle = angles[random.bounded(8)] + 360 * random.bounded(-1, 2);
    Entries e;
    // The order of this list is the order of the draws: changing it gives other cases for the same
    // seed.
    for (QString *field :
         {&e.XS, &e.YS, &e.ZS, &e.XT, &e.YT, &e.ZT, &e.Xpta, &e.Ypta, &e.Zpta, &e.Xptb, &e.Yptb, &e.Zptb})
        *field = coordinate();
    e.Anglecone = QString::number(angle);
    return e;
}

// a + b√k for one k.
struct InField
{
    // Both rational. The struct does not carry k, so two values may be combined only when the
    // caller knows that they share it.
    mpq_class a, b;
};

// Expands (a + b√k)(c + d√k) into ac + bdk and ad + bc, without rounding. With k = 3, (1 + 2√3)(4
// + √3) gives a = 4 + 2·3 = 10 and b = 1 + 8 = 9.
InField times(const InField &x, const InField &y, const mpz_class &k)
{
    return {x.a * y.a + x.b * y.b * k, x.a * y.b + x.b * y.a};
}

// For comparisons with a tolerance only: each part is cut to a double, and r and s√k may cancel
// when their signs differ.
double approximate(const QuadraticSurd &x)
{
    return x.r.get_d() + x.s.get_d() * std::sqrt(x.k.get_d());
}

} // namespace

// Values in failure messages.
char *toString(const mpz_class &n)
{
    // QCOMPARE frees the result with delete[], which is what qstrdup() allocates for. The copy is
    // also needed because the string behind c_str() dies at the end of the statement.
    return qstrdup(n.get_str().c_str());
}

char *toString(const mpq_class &q)
{
    // Written as numerator/denominator, or as the numerator alone when the value is whole.
    return qstrdup(q.get_str().c_str());
}

// Runs before each row of each test. Without it, the French locale set by one test would stay in
// force for the next rows, and results would depend on the order of the tests.
void TstExact::init()
{
    QLocale::setDefault(QLocale::c());
}

void TstExact::texts_data()
{
    // The columns must keep the order and the types of the values streamed into each row at the
    // end of this function; QtTest checks the types only at run time.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<Entries>("typed");
    QTest::addColumn<bool>("rationalAngle");
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("axis");
    QTest::addColumn<QStringList>("points");
    QTest::addColumn<LineMeeting>("meeting");

    // A case gives the apex, the base centre, the full opening angle, then two points of the line.
    // For the 60° case, the half angle is 30° and cos² is 3/4, so Z² = 3/4 (X² + Y² + Z²), or 3X²
    // + 3Y² − Z² = 0; on the line X = 1, Y = 0 this leaves Z² = 3, hence the points at √3 and −√3.
    const ExactCase cases[] = {
        {"angle-90-rational-points",
         entries("0 0 0", "0 0 1", "90", "1 0 0", "1 0 1"),
         "X² + Y² − Z² = 0",
         "X = 0 et Y = 0",
         {"(1 ; 0 ; 1)", "(1 ; 0 ; −1)"}},
        {"angle-60-surd-points",
         entries("0 0 0", "0 0 1", "60", "1 0 0", "1 0 1"),
         "3X² + 3Y² − Z² = 0",
         "X = 0 et Y = 0",
         {"(1 ; 0 ; √3)", "(1 ; 0 ; −√3)"}},
        // Δ = 1000003² × 3000000021 × 4: the square of a prime above those
        // divided out comes out of the root too.
        {"angle-90-large-square-under-the-root",
         entries("0 0 0", "0 0 1", "90", "498502999994 0 501503000015", "498502999994 1 501503000015"),
         "X² + Y² − Z² = 0",
         "X = 0 et Y = 0",
         {"(498502999994 ; −1000003√3000000021 ; 501503000015)", "(498502999994 ; 1000003√3000000021 ; 501503000015)"}},
        // The surface is the axis alone, met once.
        // The window lists the points by Z, whatever the sense of the line.
        {"angle-60-line-downwards",
         entries("0 0 0", "0 0 1", "60", "1 0 1", "1 0 0"),
         "3X² + 3Y² − Z² = 0",
         "X = 0 et Y = 0",
         {"(1 ; 0 ; √3)", "(1 ; 0 ; −√3)"}},
        {"angle-0-axis-alone",
         entries("0 0 0", "0 0 1", "0", "-1 0 0", "1 0 1"),
         "X² + Y² = 0",
         "X = 0 et Y = 0",
         {"(0 ; 0 ; 1/2)"}},
        // The plane through the apex across the axis, counted twice.
        {"angle-180-double-plane",
         entries("0 0 0", "0 0 1", "180", "1 0 0", "1 0 1"),
         "Z² = 0",
         "X = 0 et Y = 0",
         {"(1 ; 0 ; 0)"}},
        {"angle-120-surd-over-denominator",
         entries("0 0 0", "0 0 1", "120", "1 0 0", "1 0 1"),
         "X² + Y² − 3Z² = 0",
         "X = 0 et Y = 0",
         {"(1 ; 0 ; √3/3)", "(1 ; 0 ; −√3/3)"}},
        {"angle-240-line-through-apex",
         entries("1 2 3", "2 4 5", "240", "1 2 3", "2 2 3"),
         "5X² − 7Y² − 7Z² − 16XY − 16XZ − 32YZ + 70X + 140Y + 122Z − 358 = 0",
         "(X − 1)/1 = (Y − 2)/2 = (Z − 3)/2",
         {"(1 ; 2 ; 3)"}},
        // Base centre below the apex: the axis direction keeps its sense.
        {"angle-270-base-below",
         entries("0 0 0", "0 0 -2", "270", "2 1 0", "2 1 1"),
         "X² + Y² − Z² = 0",
         "X = 0 et Y = 0",
         {"(2 ; 1 ; √5)", "(2 ; 1 ; −√5)"}},
        // QA < 0 along X: the window lists the smaller X first.
        {"angle-300-decimal-apex",
         entries("0.5 -1.5 0", "0.5 -1.5 2", "300", "0.5 -1.5 1", "1.5 -1.5 1"),
         "6X² + 6Y² − 2Z² − 6X + 18Y + 15 = 0",
         "X = 1/2 et Y = −3/2",
         {"((3 − 2√3)/6 ; −3/2 ; 1)", "((3 + 2√3)/6 ; −3/2 ; 1)"}},
        {"angle-minus-90-is-270",
         entries("1 2 3", "2 4 5", "-90", "1 0 0", "1 0 1"),
         "7X² + Y² + Z² − 8XY − 8XZ − 16YZ + 26X + 52Y + 34Z − 116 = 0",
         "(X − 1)/1 = (Y − 2)/2 = (Z − 3)/2",
         {"(1 ; 0 ; −13 − 6√7)", "(1 ; 0 ; −13 + 6√7)"}},
        {"angle-450-is-90",
         entries("1 2 3", "2 4 3", "450", "0 0 0", "0 0 1"),
         "3X² − 3Y² + 5Z² − 8XY + 10X + 20Y − 30Z + 20 = 0",
         "(X − 1)/1 = (Y − 2)/2 et Z = 3",
         {"(0 ; 0 ; 3 − √5)", "(0 ; 0 ; 3 + √5)"}},
        {"negative-decimal-entries-rational-points",
         entries("-1.5 0.25 2", "-1.5 0.25 3", "90", "-1.5 0.25 0", "1.5 4.25 0"),
         "16X² + 16Y² − 16Z² + 48X − 8Y + 64Z − 27 = 0",
         "X = −3/2 et Y = 1/4",
         {"(−27/10 ; −27/20 ; 0)", "(−3/10 ; 37/20 ; 0)"}},
        {"axis-fractions-with-fractional-apex",
         entries("0.5 -2 0", "1.5 0 -2", "60", "0.5 -2 0", "0.5 -2 1"),
         "92X² + 44Y² + 44Z² − 64XY + 64XZ + 128YZ − 220X + 208Y + 224Z + 263 = 0",
         "(X − 1/2)/1 = (Y + 2)/2 = Z/(−2)",
         {"(1/2 ; −2 ; 0)"}},
        {"no-point", entries("0 0 0", "0 0 1", "90", "3 0 0", "3 2 1"), "X² + Y² − Z² = 0", "X = 0 et Y = 0", {}},
        // Parallel to a generator: the quadratic falls to a first-degree one.
        {"parallel-to-generator-one-point",
         entries("0 0 0", "0 0 1", "90", "1 1 0", "2 1 1"),
         "X² + Y² − Z² = 0",
         "X = 0 et Y = 0",
         {"(0 ; 1 ; −1)"}},
        {"generator-on-surface",
         entries("0 0 0", "0 0 1", "90", "0 0 0", "1 0 1"),
         "X² + Y² − Z² = 0",
         "X = 0 et Y = 0",
         {},
         LineMeeting::LineOnSurface},
        {"same-two-points",
         entries("0 0 0", "0 0 1", "90", "1 0 2", "1 0 2"),
         "X² + Y² − Z² = 0",
         "X = 0 et Y = 0",
         {},
         LineMeeting::NoLine},
        // No axis, no cone: not a line on it, whatever 0 = 0 allows.
        {"base-on-apex",
         entries("0.7 1.7 0.7", "0.7 1.7 0.7", "90", "1 0 0", "1 0 1"),
         "0 = 0",
         "Axe indéterminé : la base est au sommet",
         {},
         LineMeeting::NoAxis},
        {"angle-65-geometric-form",
         entries("-2 1 -1", "-5 0 1", "65", "0 0 0", "1 1 1"),
         "(−3(X + 2) − (Y − 1) + 2(Z + 1))² = 14 cos²(32.5°) ((X + 2)² + (Y − 1)² + (Z + 1)²)",
         "(X + 2)/(−3) = (Y − 1)/(−1) = (Z + 1)/2",
         {},
         LineMeeting::Points,
         true},
        // d = (0, 0, 2) made whole is (0, 0, 1), and |d|² = 1 goes unwritten.
        {"angle-45-decimal-apex-geometric-form",
         entries("0.5 0 -1.25", "0.5 0 0.75", "45", "0 0 0", "1 1 1"),
         "(Z + 1.25)² = cos²(22.5°) ((X − 0.5)² + Y² + (Z + 1.25)²)",
         "X = 1/2 et Y = 0",
         {},
         LineMeeting::Points,
         true},
        {"angle-90-and-a-tiny-bit-geometric-form",
         entries("0 0 0", "1 2 2", "90.000001", "0 0 0", "1 1 1"),
         "(X + 2Y + 2Z)² = 9 cos²(45.0000005°) (X² + Y² + Z²)",
         "X/1 = Y/2 = Z/2",
         {},
         LineMeeting::Points,
         true},
        {"base-on-apex-geometric-form",
         entries("1 1 1", "1 1 1", "65", "0 0 0", "1 1 1"),
         "0 = 0",
         "Axe indéterminé : la base est au sommet",
         {},
         LineMeeting::NoAxis,
         true},
        // The half angle of the angle brought into [0; 180], as the
        // verification says it: 15°, not 165°.
        {"angle-330-half-angle-15",
         entries("0 0 0", "0 0 1", "330", "0 0 0", "1 1 1"),
         "Z² = cos²(15°) (X² + Y² + Z²)",
         "X = 0 et Y = 0",
         {},
         LineMeeting::Points,
         true},
        // Two equal points whatever the angle.
        {"same-two-points-angle-30",
         entries("0 0 0", "0 0 1", "30", "1 0 0", "1 0 0"),
         "Z² = cos²(15°) (X² + Y² + Z²)",
         "X = 0 et Y = 0",
         {},
         LineMeeting::NoLine,
         true},
    };
    // Each case is run in each locale, the locale's name keeping the tags apart. Only the entries
    // and the equation are localized: the axes and points in the table contain no decimal
    // separator.
    for (const QLocale &locale : testLocales())
        for (const ExactCase &c : cases)
            QTest::addRow("%s/%s", qPrintable(locale.name()), c.name)
                << locale << localized(c.typed, locale) << !c.decimalOnly
                << localized(QString::fromUtf8(c.equation), locale) << QString::fromUtf8(c.axis) << c.points
                << c.meeting;
}

void TstExact::texts()
{
    QFETCH(QLocale, locale);
    QFETCH(Entries, typed);
    QFETCH(bool, rationalAngle);
    QFETCH(QString, equation);
    QFETCH(QString, axis);
    QFETCH(QStringList, points);
    QFETCH(LineMeeting, meeting);

    // The locale is passed explicitly while the default one is C, so a text formatted with the
    // default locale by mistake would differ wherever the two write decimals differently.
    const ExactValues values = exactValues(typed, locale);
    QCOMPARE(values.rationalAngle, rationalAngle);
    QCOMPARE(values.equation, equation);
    QCOMPARE(values.axis, axis);
    // The list exists exactly when the angle is rational, even if it is empty because the line
    // misses the surface or there is no axis. It must be tested before the list is read.
    QCOMPARE(values.points.has_value(), rationalAngle);
    if (values.points)
        QCOMPARE(*values.points, points);
    // Checked for other angles too: equal points or a base on the apex are recognised without a
    // rational cosine.
    QCOMPARE(values.meeting, meeting);
}

// Both computations read the same texts, so a bad entry must fail both, and
// name the same entry when several are bad.
void TstExact::badEntryIsNamedAsByTheEquation_data()
{
    QTest::addColumn<Entries>("typed");
    QTest::addColumn<QString>("field");

    // Whole numbers read the same in any of the locales, so a row fails only through the entries
    // that it spoils.
    const Entries good = entries("1 2 3", "2 4 5", "60", "1 0 0", "1 0 1");
    // Works on a copy through pointers to members, leaving the good entries intact for the next
    // row. The order in the list has no effect on the result, since the same text goes into each
    // field.
    auto spoil = [&](std::initializer_list<QString Entries::*> fields) {
        Entries e = good;
        for (QString Entries::*field : fields)
            e.*field = QStringLiteral("abc");
        return e;
    };
    QTest::newRow("apex-x") << spoil({&Entries::XS}) << "XS";
    // With two bad entries, the expected name fixes the order of reading. Together the rows say:
    // the base before the apex for X, X before Z, the angle before the line, the line's second
    // point before its first, and the line's X before its Y.
    QTest::newRow("base-before-apex") << spoil({&Entries::XS, &Entries::XT}) << "XT";
    QTest::newRow("apex-x-before-base-z") << spoil({&Entries::ZT, &Entries::XS}) << "XS";
    QTest::newRow("angle") << spoil({&Entries::Anglecone}) << "Anglecone";
    QTest::newRow("angle-before-line") << spoil({&Entries::Xptb, &Entries::Anglecone}) << "Anglecone";
    QTest::newRow("second-point-first") << spoil({&Entries::Xpta, &Entries::Xptb}) << "Xptb";
    QTest::newRow("line-x-before-line-y") << spoil({&Entries::Yptb, &Entries::Xpta}) << "Xpta";
    QTest::newRow("last-entry") << spoil({&Entries::Zpta}) << "Zpta";
    // Under the French locale the decimal separator is a comma, so 3.5 is not a number there. The
    // initialiser follows the order of the members, which puts that text in ZS.
    QTest::newRow("decimal-point-in-french")
        << Entries{good.XS,   good.YS,   "3.5",     good.XT,   good.YT,   good.ZT,  good.Anglecone,
                   good.Xpta, good.Ypta, good.Zpta, good.Xptb, good.Yptb, good.Zptb}
        << "ZS";
}

void TstExact::badEntryIsNamedAsByTheEquation()
{
    QFETCH(Entries, typed);
    QFETCH(QString, field);
    const QLocale french(QLocale::French, QLocale::France);
    // ComputeConeEquation takes no locale and so depends on the default one; the exact functions
    // get the same locale as an argument. If the two differed, the row with 3.5 would not compare
    // like with like.
    QLocale::setDefault(french);

    // Returns a copy of the CalcError, or nothing when the computation succeeds. Any other
    // exception passes through and is not mistaken for a rejected entry.
    auto failure = [](auto &&compute) -> std::optional<CalcError> {
        try {
            compute();
        } catch (const CalcError &error) {
            return error;
        }
        return std::nullopt;
    };
    CalcState state;
    const auto programError = failure([&] { ComputeConeEquation(typed, state); });
    const auto exactError = failure([&] { exactValues(typed, french); });
    const auto solutionError = failure([&] { exactSolution(typed, french); });
    // Must come before the errors are dereferenced: QVERIFY leaves the test when one of the three
    // computations did not fail.
    QVERIFY(programError && exactError && solutionError);
    // The double computation is held to the table as well, so the expected name cannot drift away
    // from what the program reports.
    QCOMPARE(QString::fromLatin1(programError->entry()->name), field);
    // Both exact entry points must report the same fault, computation, entry and text as the
    // double one, so that a user sees a single message whichever runs first.
    for (const auto &error : {*exactError, *solutionError}) {
        QCOMPARE(error.fault(), CalcError::Fault::NotANumber);
        QCOMPARE(error.computation(), CalcError::Computation::ConeEquation);
        QCOMPARE(QString::fromLatin1(error.entry()->name), field);
        QCOMPARE(error.text(), programError->text());
    }
}

void TstExact::splitSquare_data()
{
    QTest::addColumn<mpz_class>("n");
    QTest::addColumn<mpz_class>("root");
    QTest::addColumn<mpz_class>("radicand");
    // True when the radicand is known to have no square factor left, false when the search gave up
    // before proving it.
    QTest::addColumn<bool>("complete");

    auto power = [](const mpz_class &base, unsigned long exponent) {
        mpz_class p;
        mpz_pow_ui(p.get_mpz_t(), base.get_mpz_t(), exponent);
        return p;
    };
    // Primes just above the primes divided out, and primes the search finds.
    const mpz_class p = 1000003, q = 1000033, r = 1000000007, s = 2147483647;
    QTest::newRow("one") << mpz_class(1) << mpz_class(1) << mpz_class(1) << true;
    QTest::newRow("twelve") << mpz_class(12) << mpz_class(2) << mpz_class(3) << true;
    QTest::newRow("square") << mpz_class(144) << mpz_class(12) << mpz_class(1) << true;
    // 2^31 is (2^15)²·2: an odd exponent leaves one factor 2 under the root.
    QTest::newRow("power-of-two-odd") << mpz_class(1ul << 31) << mpz_class(1ul << 15) << mpz_class(2) << true;
    // 78750 = 2·3²·5⁴·7: the root takes 3·5² = 75 and the radicand keeps 2·7 = 14.
    QTest::newRow("mixed") << mpz_class(2 * 9 * 625 * 7) << mpz_class(75) << mpz_class(14) << true;
    // A product of mpz_class values is a GMP expression with a type of its own; wrapping it gives
    // the exact type that the column requires.
    QTest::newRow("large-prime-squared") << mpz_class(p * p) << p << mpz_class(1) << true;
    QTest::newRow("large-prime-squared-times-two") << mpz_class(2 * p * p) << p << mpz_class(2) << true;
    QTest::newRow("two-large-primes") << mpz_class(p * q) << mpz_class(1) << mpz_class(p * q) << true;
    QTest::newRow("small-square-of-large-cofactor") << mpz_class(9 * p * q) << mpz_class(3) << mpz_class(p * q) << true;
    QTest::newRow("large-prime-squared-times-large-prime") << mpz_class(p * p * q) << p << q << true;
    // The discriminant of a line at 90° that meets the cone at 2000006√3000000021.
    QTest::newRow("discriminant-with-a-large-square")
        << mpz_class("3000018021027126000189") << p << mpz_class(3 * r) << true;
    // p³ is p²·p, so the same prime ends up both in the root and under it.
    QTest::newRow("large-prime-cubed") << power(p, 3) << p << p << true;
    QTest::newRow("two-large-primes-squared")
        << mpz_class(p * p * r * r * 7) << mpz_class(p * r) << mpz_class(7) << true;
    QTest::newRow("two-larger-primes-squared-times-a-third")
        << mpz_class(r * r * s * s * q) << mpz_class(r * s) << q << true;
    // p³·q·r³ = (pr)²·pqr: two primes have to be divided between root and radicand at once.
    QTest::newRow("square-factor-shared-with-the-radicand")
        << mpz_class(p * p * p * q * r * r * r) << mpz_class(p * r) << mpz_class(p * q * r) << true;
    // Two primes of 40 digits are beyond the search: their product stays
    // under the root, said to be perhaps not reduced, and 7² comes out.
    const mpz_class big1("1000000000000000000000000000000000000321"), big2("1000000000000000000000000000000000000003");
    // Only the 7 can come out. The flag must be false here: nothing proves that the remaining
    // product has no square factor.
    QTest::newRow("beyond-the-search") << mpz_class(49 * big1 * big2) << mpz_class(7) << mpz_class(big1 * big2)
                                       << false;
    // A square of such a product is still found by the square test.
    QTest::newRow("square-beyond-the-search")
        << mpz_class(5 * big1 * big1 * big2 * big2) << mpz_class(big1 * big2) << mpz_class(5) << true;
}

void TstExact::splitSquare()
{
    QFETCH(mpz_class, n);
    QFETCH(mpz_class, root);
    QFETCH(mpz_class, radicand);
    QFETCH(bool, complete);

    // The leading :: is required: inside this class the plain name means the test slot, which
    // takes no argument.
    const SquareSplit split = ::splitSquare(n);
    // Checked first, so that a split that does not give n back is told apart from one that is
    // correct but not fully reduced.
    QCOMPARE(mpz_class(split.root * split.root * split.radicand), n);
    QCOMPARE(split.root, root);
    QCOMPARE(split.radicand, radicand);
    QCOMPARE(split.complete, complete);
}

void TstExact::splitSquareOfRandomProducts()
{
    // s²·f with f a product of distinct primes splits into s and f, the only
    // such split; the primes, up to 2^26, are within the search's reach.
    gmp_randclass random(gmp_randinit_mt);
    // A fixed seed gives the same forty products at each run.
    random.seed(20260101);
    // Uniform from 0 to n − 1, which is why the callers add 1 to get at least one bit and at least
    // one factor.
    auto below = [&](unsigned long n) { return mpz_class(random.get_z_range(n)).get_ui(); };
    // Takes the first prime strictly above a random number of that many bits, so the result can
    // reach or pass 2^bits: with 1 bit the number is 0 or 1 and the prime is 2.
    auto primeBelow = [&](unsigned long bits) {
        mpz_class x = random.get_z_bits(bits), prime;
        mpz_nextprime(prime.get_mpz_t(), x.get_mpz_t());
        return prime;
    };
    for (int i = 0; i < 40; ++i) {
        mpz_class s = 1, f = 1;
        // One to three primes, the count being drawn once when the loop starts. Repeats are
        // welcome here, as s may be any number, and s may share primes with f.
        for (unsigned long j = below(3) + 1; j > 0; --j)
            s *= primeBelow(below(26) + 1);
        for (unsigned long j = below(3) + 1; j > 0; --j) {
            const mpz_class prime = primeBelow(below(26) + 1);
            // A prime drawn twice is used once. With s = 1 and f = 3·3 the right split would be 3
            // and 1, not the expected 1 and 9, so the test would reject a correct answer.
            if (!mpz_divisible_p(f.get_mpz_t(), prime.get_mpz_t()))
                f *= prime;
        }
        const mpz_class n = s * s * f;
        const SquareSplit split = ::splitSquare(n);
        // The three conditions share one message, the number itself, which is enough to replay the
        // failing case by hand.
        QVERIFY2(split.complete && split.root == s && split.radicand == f, n.get_str().c_str());
    }
}

void TstExact::splitSquareOfHugeNumbersIsQuick_data()
{
    QTest::addColumn<mpz_class>("n");
    QTest::addColumn<mpz_class>("root");
    QTest::addColumn<bool>("complete");

    // Entries of thousands of digits give discriminants of ten thousand.
    mpz_class huge, big;
    // 10^10000 + 1 has 10001 digits. The expected roots in these rows count only the squares put
    // in on purpose.
    mpz_ui_pow_ui(huge.get_mpz_t(), 10, 10000);
    huge += 1;
    mpz_ui_pow_ui(big.get_mpz_t(), 10, 300);
    mpz_nextprime(big.get_mpz_t(), big.get_mpz_t());
    // The next prime is strictly above its starting point, so the two primes differ and their
    // product is not a square. Otherwise the square test could settle the row that is meant to
    // exhaust the search.
    mpz_class other = big + 2;
    mpz_nextprime(other.get_mpz_t(), other.get_mpz_t());
    QTest::newRow("ten-thousand-digits") << mpz_class(huge * 36) << mpz_class(6) << false;
    QTest::newRow("two-primes-of-300-digits") << mpz_class(big * other * 4) << mpz_class(2) << false;
    // Completes although its factors are out of reach: once the 3 is set apart, what remains is a
    // perfect square, which can be recognised without factoring.
    QTest::newRow("square-of-ten-thousand-digits") << mpz_class(huge * huge * 3) << huge << true;
}

void TstExact::splitSquareOfHugeNumbersIsQuick()
{
    QFETCH(mpz_class, n);
    QFETCH(mpz_class, root);
    QFETCH(bool, complete);

    QElapsedTimer clock;
    clock.start();
    const SquareSplit split = ::splitSquare(n);
    // Read before the checks, so that multiplying and comparing numbers of this size does not
    // count as time spent splitting.
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(mpz_class(split.root * split.root * split.radicand), n);
    // Divisibility rather than equality: the huge number may hold square factors of its own, and
    // finding one more must not fail the test.
    QVERIFY(mpz_divisible_p(split.root.get_mpz_t(), root.get_mpz_t()));
    QCOMPARE(split.complete, complete);
    // In milliseconds. The limit is what makes giving up a requirement: a search without a bound
    // on its effort would not end in time on these rows.
    QVERIFY2(elapsed < 2000, QByteArray::number(elapsed).constData());
}

void TstExact::decimalTexts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<mpq_class>("value");
    QTest::addColumn<QString>("text");

    const QLocale fr(QLocale::French, QLocale::France), en(QLocale::English, QLocale::UnitedStates);
    auto power = [](unsigned long exponent) {
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), 10, exponent);
        return p;
    };
    // The constructor stores numerator and denominator as given, and GMP's rational functions
    // expect lowest terms. Here −25/10⁹ becomes −1/40000000 before it is used.
    auto fraction = [](const mpz_class &numerator, const mpz_class &denominator) {
        mpq_class q(numerator, denominator);
        q.canonicalize();
        return q;
    };
    QTest::newRow("fr-half") << fr << mpq_class(65, 2) << QStringLiteral("32,5");
    QTest::newRow("en-half") << en << mpq_class(65, 2) << QStringLiteral("32.5");
    QTest::newRow("zero") << fr << mpq_class(0) << QStringLiteral("0");
    QTest::newRow("whole-with-zeros") << fr << mpq_class(1500) << QStringLiteral("1500");
    // The expected minus is the typographic sign U+2212, not the hyphen, in the mantissa and in
    // the exponent alike.
    QTest::newRow("negative-thousandth") << fr << mpq_class(-1, 1000) << QStringLiteral("−0,001");
    // One millionth is still written out, while the next row, 2,5E−08, takes an exponent of at
    // least two digits. The change on the large side is framed in the same way, between 10^20 and
    // 1,23E+22.
    QTest::newRow("small-positional") << fr << fraction(1, power(6)) << QStringLiteral("0,000001");
    QTest::newRow("small-exponent") << fr << fraction(-25, power(9)) << QStringLiteral("−2,5E−08");
    QTest::newRow("large-positional") << fr << mpq_class(power(20)) << QStringLiteral("100000000000000000000");
    QTest::newRow("large-exponent") << fr << mpq_class(123 * power(20)) << QStringLiteral("1,23E+22");
    QTest::newRow("huge-exponent") << fr << mpq_class(power(300)) << QStringLiteral("1E+300");
    // A third has no finite decimal expansion, so the text falls back to the fraction instead of a
    // rounded value.
    QTest::newRow("not-a-decimal") << fr << mpq_class(-1, 3) << QStringLiteral("−1/3");
}

void TstExact::decimalTexts()
{
    QFETCH(QLocale, locale);
    QFETCH(mpq_class, value);
    QFETCH(QString, text);
    QCOMPARE(decimalText(value, locale), text);
}

// The window's double coefficients against the exact ones on random cones.
//
// The window computes in doubles from the entries rounded to doubles, and
// with π taken as 3.14159265358979, so its cos²h differs from the exact one by
// up to |h|·1.03e-15 (absolutely, since |d(cos²h)/dh| ≤ 1), besides rounding.
// Each coefficient is a sum of products of a few rounded values: its error
// stays below a few dozen unit roundoffs of M, the coefficient's formula
// evaluated on magnitudes (entries as absolute values, subtractions turned
// into additions, cos² as 1), plus the error of K = |d|²cos²h times the
// factor K carries in that coefficient (1, 2|XS|, |S|²). A coefficient cut
// down by cancellation is then still held to the precision of its terms,
// which is all the doubles can give; a wrong term or scale is off by the
// size of the term.
void TstExact::coefficientsMatchTheProgram()
{
    QRandomGenerator random(20240611);
    for (int run = 0; run < 400; ++run) {
        const QLocale locale = testLocales()[run % 2];
        // Must be set before ComputeConeEquation, which has no locale argument and reads entries
        // written in this one.
        QLocale::setDefault(locale);
        const Entries typed = randomEntries(random, locale);
        // The seven texts go through a single call, which replaces the markers in one pass. The
        // line's points are left out because the equation does not depend on them.
        const QString where = QStringLiteral("run %1: %2 %3 %4 / %5 %6 %7 / %8")
                                  .arg(run)
                                  .arg(typed.XS, typed.YS, typed.ZS, typed.XT, typed.YT, typed.ZT, typed.Anglecone);

        CalcState state;
        ComputeConeEquation(typed, state);
        const std::optional<ExactSolution> exact = exactSolution(typed, locale);
        QVERIFY2(exact, qPrintable(where));

        // Whole, reduced, the first one positive.
        mpz_class divisor = 0;
        // Starting from 0 works because gcd(0, c) = |c|. The result stays 0 only if the ten
        // coefficients are all zero, the case of a base on the apex, and this is why 0 is accepted
        // below.
        for (const mpz_class &c : exact->coefficients)
            mpz_gcd(divisor.get_mpz_t(), divisor.get_mpz_t(), c.get_mpz_t());
        QVERIFY2(divisor == 1 || divisor == 0, qPrintable(where));
        // The sign needs a rule because an equation and its opposite describe the same surface.
        // When all coefficients are zero there is no first one and the check passes.
        const auto first = std::find_if(exact->coefficients.begin(), exact->coefficients.end(),
                                        [](const mpz_class &c) { return c != 0; });
        QVERIFY2(first == exact->coefficients.end() || *first > 0, qPrintable(where));

        const NumberFormat format(locale);
        // Reads the typed text back, as the window does, and keeps the magnitude only. The
        // dereference relies on randomEntries() having written a number in this same locale.
        auto number = [&](const QString &text) { return std::abs(*format.read(text)); };
        const double S[3] = {number(typed.XS), number(typed.YS), number(typed.ZS)};
        const double T[3] = {number(typed.XT), number(typed.YT), number(typed.ZT)};
        double d[3], axisNorm = 0, moinsSD = 0, normS = 0;
        // Each subtraction of the real formulas becomes an addition here, so that cancellation
        // cannot shrink the bound. With S = 2 and T = 3 on one axis, the true difference is 1 but
        // d is 5, and moinsSD, which bounds |S·d|, gets 6 + 4 = 10.
        for (int i = 0; i < 3; ++i) {
            d[i] = T[i] + S[i];
            axisNorm += d[i] * d[i];
            moinsSD += T[i] * S[i] + S[i] * S[i];
            normS += S[i] * S[i];
        }
        // The half angle in radians, unreduced: at 660° it is about 5.76, and the error from the
        // shortened π grows with it to about 5.9e-15.
        const double h = std::abs(number(typed.Anglecone)) / 2 * std::numbers::pi / 180;
        const double errorK = axisNorm * (h * 1.03e-15 + 12 * unitRoundoff);
        // The equation is (d·P − d·S)² − K|P − S|² = 0, and these are its ten coefficients once
        // expanded, with K replaced by its largest value |d|².
        const double magnitude[10] = {d[0] * d[0] + axisNorm,
                                      d[1] * d[1] + axisNorm,
                                      d[2] * d[2] + axisNorm,
                                      2 * d[0] * d[1],
                                      2 * d[0] * d[2],
                                      2 * d[1] * d[2],
                                      2 * moinsSD * d[0] + 2 * S[0] * axisNorm,
                                      2 * moinsSD * d[1] + 2 * S[1] * axisNorm,
                                      2 * moinsSD * d[2] + 2 * S[2] * axisNorm,
                                      moinsSD * moinsSD + normS * axisNorm};
        // How strongly an error in K reaches each coefficient. The mixed terms XY, XZ and YZ do
        // not contain K, hence the zeros.
        const double kFactor[10] = {1, 1, 1, 0, 0, 0, 2 * S[0], 2 * S[1], 2 * S[2], normS};
        // Same order as the two tables above and as the exact coefficients: squares, mixed
        // products, first-degree terms, constant. One entry out of place would compare unrelated
        // numbers.
        const Value *program[10] = {&state.CoefX2, &state.CoefY2, &state.CoefZ2, &state.CoefXY, &state.CoefXZ,
                                    &state.CoefYZ, &state.CoefX,  &state.CoefY,  &state.CoefZ,  &state.Cst};
        // Multiplying by scale undoes the reduction to small whole numbers, bringing the exact
        // coefficient to the size the window's has.
        for (int i = 0; i < 10; ++i) {
            // GMP truncates to a double: a unit in the last place at most,
            // far inside the bound.
            const double value = mpq_class(exact->coefficients[i] * exact->scale).get_d();
            // With the apex at the origin, the base at (1, 0, 0) and 90°, the X² term has
            // magnitude 2: the first part is 64 roundoffs, about 7.1e-15, and the error of K adds
            // about 2.1e-15.
            const double bound = 32 * unitRoundoff * magnitude[i] + kFactor[i] * errorK;
            const double error = std::abs(value - program[i]->number());
            QVERIFY2(error <= bound,
                     qPrintable(where
                                + QStringLiteral(": coefficient %1 is %2, the window's %3")
                                      .arg(i)
                                      .arg(value, 0, 'g', 17)
                                      .arg(program[i]->number(), 0, 'g', 17)));
        }
    }
}

// Every exact point satisfies the exact equation and lies on the line,
// exactly; where the window finds two points too, they come in the same order.
void TstExact::pointsLieOnTheSurfaceAndTheLine()
{
    QRandomGenerator random(7081);
    int compared = 0;
    for (int run = 0; run < 300; ++run) {
        const QLocale locale = testLocales()[run % 2];
        QLocale::setDefault(locale);
        const Entries typed = randomEntries(random, locale);
        const QString where = QStringLiteral("run %1").arg(run);
        const std::optional<ExactSolution> exact = exactSolution(typed, locale);
        QVERIFY(exact);

        // Read as rationals, not doubles, so that the checks below can demand equality without a
        // tolerance.
        const mpq_class A[3] = {*readExactDecimal(typed.Xpta, locale), *readExactDecimal(typed.Ypta, locale),
                                *readExactDecimal(typed.Zpta, locale)};
        const mpq_class B[3] = {*readExactDecimal(typed.Xptb, locale), *readExactDecimal(typed.Yptb, locale),
                                *readExactDecimal(typed.Zptb, locale)};
        for (const ExactPoint &point : exact->points) {
            // The coordinates of a point come from one root of one quadratic, so its irrational
            // ones share a radicand, and finding it on any of them is enough. It stays at 1 for a
            // point with rational coordinates.
            mpz_class k = 1;
            for (const QuadraticSurd &x : point)
                if (!x.isRational())
                    k = x.k;
            const InField P[3] = {{point[0].r, point[0].s}, {point[1].r, point[1].s}, {point[2].r, point[2].s}};
            // Listed in the order of the exact coefficients; the last entry, 1 + 0√k, stands for
            // the constant term.
            const InField monomials[10] = {times(P[0], P[0], k),
                                           times(P[1], P[1], k),
                                           times(P[2], P[2], k),
                                           times(P[0], P[1], k),
                                           times(P[0], P[2], k),
                                           times(P[1], P[2], k),
                                           P[0],
                                           P[1],
                                           P[2],
                                           {1, 0}};
            // For 3X² + 3Y² − Z² at (1 ; 0 ; √3), with k = 3, X² is {1, 0} and Z² is {3, 0}, so a
            // = 3 − 3 = 0 and b = 0. Asking for both parts to vanish avoids evaluating a root.
            InField surface{0, 0};
            for (int i = 0; i < 10; ++i) {
                surface.a += exact->coefficients[i] * monomials[i].a;
                surface.b += exact->coefficients[i] * monomials[i].b;
            }
            QVERIFY2(surface.a == 0 && surface.b == 0, qPrintable(where));
            for (int i = 0; i < 3; ++i) {
                // Takes the pairs XY, YZ and ZX in turn. Cross-multiplying, rather than dividing
                // by the direction, also covers lines that do not move along an axis.
                const int j = (i + 1) % 3;
                // (P − A)ᵢ·eⱼ = (P − A)ⱼ·eᵢ
                const mpq_class ei = B[i] - A[i], ej = B[j] - A[j];
                QVERIFY2((P[i].a - A[i]) * ej == (P[j].a - A[j]) * ei, qPrintable(where));
                // A is rational, so it plays no part in the factor of √k: that part must be
                // parallel to the line by itself.
                QVERIFY2(P[i].b * ej == P[j].b * ei, qPrintable(where));
            }
        }

        // An order needs two points; the exact checks above have already been made for the others.
        if (exact->points.size() != 2)
            continue;
        CalcState state;
        ComputeConeEquation(typed, state);
        // Must follow ComputeConeEquation on the same state, which is its only argument and its
        // only source for the cone and the line.
        ComputeIntersection(state);
        if (!state.IX2.isNumber() && !state.IY2.isNumber() && !state.IZ2.isNumber())
            continue; // the window found fewer than two points
        // A coordinate that holds no number in the state is replaced by the typed one of the
        // line's first point, right where the line does not move along that axis. The tolerance is
        // absolute near 0 and relative for large values: for 5 it is 6e-6.
        auto near = [](const QuadraticSurd &x, const Value &value, const QString &typedText, const QLocale &l) {
            const double shown = value.isNumber() ? value.number() : *NumberFormat(l).read(typedText);
            const double exactValue = approximate(x);
            return std::abs(shown - exactValue) <= 1e-6 * (1 + std::abs(exactValue));
        };
        const ExactPoint &p1 = exact->points[0], &p2 = exact->points[1];
        // Points too close to tell apart in doubles prove nothing about the order.
        double gap = 0;
        // The largest difference over the three coordinates, since two points of a line may well
        // agree on one or two of them.
        for (int i = 0; i < 3; ++i)
            gap = std::max(gap, std::abs(approximate(p1[i]) - approximate(p2[i])));
        if (gap < 1e-3)
            continue;
        // Pairs the first point with the first and, below, the second with the second: right
        // points in swapped order must fail.
        QVERIFY2(near(p1[0], state.IX1, typed.Xpta, locale) && near(p1[1], state.IY1, typed.Ypta, locale)
                     && near(p1[2], state.IZ1, typed.Zpta, locale),
                 qPrintable(where + QStringLiteral(": first point")));
        QVERIFY2(near(p2[0], state.IX2, typed.Xpta, locale) && near(p2[1], state.IY2, typed.Ypta, locale)
                     && near(p2[2], state.IZ2, typed.Zpta, locale),
                 qPrintable(where + QStringLiteral(": second point")));
        ++compared;
    }
    // The comparison must not have been skipped for want of two points.
    QVERIFY2(compared >= 50, qPrintable(QStringLiteral("only %1 cases compared").arg(compared)));
}

// Dot and cross products take a shortcut in machine integers for small
// rationals: against GMP's own arithmetic, on rationals either side of what
// the shortcut holds (32-bit numerators and denominators, a common
// denominator and a sum that fit 128 bits), with every sign.
void TstExact::sumsOfProductsAreExact()
{
    // Values on both sides of 2^31 and 2^32, then up to 2^63 − 1 and 2^128 + 1. The larger ones
    // are given as strings because the last fits no integer literal. Zero is included so that
    // whole terms can vanish.
    const mpz_class numerators[] = {0,
                                    1,
                                    7,
                                    123456,
                                    mpz_class("2147483647"),
                                    mpz_class("2147483648"),
                                    mpz_class("4294967299"),
                                    mpz_class("1000000000000000000"),
                                    mpz_class("9223372036854775807"),
                                    mpz_class("340282366920938463463374607431768211457")};
    // Must not contain 0, as pick() reduces each fraction and would divide by it.
    const mpz_class denominators[] = {1,
                                      10,
                                      100,
                                      3,
                                      mpz_class("2147483647"),
                                      mpz_class("4294967291"),
                                      mpz_class("4294967297"),
                                      mpz_class("1000000000000"),
                                      mpz_class("205891132094649")};
    QRandomGenerator random(20261215);
    const auto pick = [&] {
        mpq_class x(numerators[random.bounded(int(std::size(numerators)))],
                    denominators[random.bounded(int(std::size(denominators)))]);
        // Needed before any arithmetic or comparison: 123456/3, for instance, must be stored as
        // 41152.
        x.canonicalize();
        return random.bounded(2) ? mpq_class(-x) : x;
    };
    for (int i = 0; i < 20000; ++i) {
        const Exact3 a = {pick(), pick(), pick()}, b = {pick(), pick(), pick()};
        // GMP's own operators on rationals give the reference, independent of any shortcut inside
        // dot() and cross().
        const mpq_class expectedDot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        const Exact3 expectedCross = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        const mpq_class gotDot = dot(a, b);
        // The denominators are also compared on their own, so the result must come back in lowest
        // terms and not merely have the right value.
        QVERIFY2(gotDot == expectedDot && mpz_cmp(gotDot.get_den_mpz_t(), expectedDot.get_den_mpz_t()) == 0,
                 qPrintable(QString::fromStdString(gotDot.get_str() + " ≠ " + expectedDot.get_str())));
        const Exact3 gotCross = cross(a, b);
        for (std::size_t k = 0; k < 3; ++k) {
            QVERIFY2(gotCross[k] == expectedCross[k],
                     qPrintable(QString::fromStdString(gotCross[k].get_str() + " ≠ " + expectedCross[k].get_str())));
        }
    }
}

// No application object is created, as nothing here needs an event loop. The .moc file included
// below is required because a class with Q_OBJECT is defined in this source file rather than in a
// header.
QTEST_APPLESS_MAIN(TstExact)
#include "tst_exact.moc"
