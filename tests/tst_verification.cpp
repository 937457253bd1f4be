// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculation/cone_equation.h"
#include "calculation/number_texts.h"
#include "verification/verification.h"
#include "core_test_support.h"

#include <QRegularExpression>
#include <QTest>

using namespace testing;

Q_DECLARE_METATYPE(Degenerate)

class TstVerification : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cases_data();
    void cases();
    void residualReadsTheShownTextsExactly();
    void numbersInTheGivenLocale();
    void unreadableEntryThrows();
};

namespace {

const QLocale french(QLocale::French, QLocale::France);

// A true point as "(x ; y ; z) nappe finite", the coordinates as the French
// windows write them.
QString describe(const TruePoint &p)
{
    const NumberFormat format(french);
    const char *nappe = p.nappe == Nappe::Base ? "base" : p.nappe == Nappe::Opposite ? "opposite" : "apex";
    return QStringLiteral("(%1 ; %2 ; %3) %4 %5")
        .arg(format.write(p.at[0]), format.write(p.at[1]), format.write(p.at[2]), QString::fromLatin1(nappe),
             p.onFiniteCone ? QStringLiteral("finite") : QStringLiteral("outside"));
}

struct Case
{
    const char *name;
    Entries typed; // written with a point
    Degenerate degenerate;
    const char *sentence;
    QStringList points; // as `describe` writes them
    QStringList shown; // "parasite" or "real", in the window's order
    bool windowSays; // a sentence on the intersection window
    const char *angleLine;
};

const char *const angle90 = "Angle total : 90°, demi-angle au sommet : 45°";
const QString cone90[] = {QStringLiteral("0 0 0"), QStringLiteral("0 0 1"), QStringLiteral("90")};

Entries onCone90(const char *a, const char *b)
{
    return entries(cone90[0], cone90[1], cone90[2], QString::fromLatin1(a), QString::fromLatin1(b));
}

Entries withAngle(const char *angle, const char *a, const char *b)
{
    return entries(cone90[0], cone90[1], QString::fromLatin1(angle), QString::fromLatin1(a), QString::fromLatin1(b));
}

// Numbered as the intersection window numbers them: its first point is (1; 0; 1).
const QStringList readmePoints = {"(1 ; 0 ; 1) base finite", "(1 ; 0 ; -1) opposite outside"};

} // namespace

void TstVerification::init()
{
    QLocale::setDefault(french);
}

// Apex (0;0;0), base (0;0;1), angle 90 unless the row says otherwise: the
// window's own measured cases, each kind of meeting, the line cases of the
// intersection, each degenerate input, angles outside ]0; 180[, and
// magnitudes far from 1.
void TstVerification::cases_data()
{
    QTest::addColumn<Entries>("typed");
    QTest::addColumn<Degenerate>("degenerate");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("points");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("windowSays");
    QTest::addColumn<QString>("angleLine");

    using D = Degenerate;
    const char *two = "Deux points d'intersection.";
    const char *tangent = "Un point d'intersection : la droite est tangente au cône.";
    const char *parallel = "Un point d'intersection : la droite est parallèle à une génératrice.";
    const char *apex = "Un point d'intersection : le sommet.";
    const char *none = "Aucun point d'intersection.";
    const char *contained = "La droite est contenue dans le cône.";
    const QStringList real1 = {"real"}, real2 = {"real", "real"};

    const Case cases[] = {
        // The window shows one point, "Sol2a rare", for a line that lies on the cone.
        {"line-on-cone", onCone90("0 0 0", "1 0 1"), D::None, contained, {}, real1, true, angle90},
        // Its first point, 10^15 away, does not exist; the second is the intersection.
        {"parallel-to-generator",
         onCone90("1 0 0", "2 0 1"),
         D::None,
         parallel,
         {"(0,5 ; 0 ; -0,5) opposite outside"},
         {"parasite", "real"},
         true,
         angle90},
        {"readme-both-nappes", onCone90("1 0 0", "1 0 1"), D::None, two, readmePoints, real2, false, angle90},
        {"two-points-base-nappe",
         onCone90("-1 0 0.5", "1 0 1"),
         D::None,
         two,
         {"(-0,6 ; 0 ; 0,6) base finite", "(1 ; 0 ; 1) base finite"},
         real2,
         false,
         angle90},
        // Exactly tangent; the window's rounded equation misses the cone.
        {"tangent-case-z",
         onCone90("0 -1 0", "1 0 1"),
         D::None,
         tangent,
         {"(1 ; 0 ; 1) base finite"},
         {},
         true,
         angle90},
        {"tangent-case-y",
         onCone90("1 -1 1", "1 1 1"),
         D::None,
         tangent,
         {"(1 ; 0 ; 1) base finite"},
         {},
         true,
         angle90},
        // Tenths are no doubles: only the exact reading keeps this line tangent.
        {"tangent-in-tenths",
         onCone90("-0.1 0.7 0.5", "0.7 0.1 0.5"),
         D::None,
         tangent,
         {"(0,3 ; 0,4 ; 0,5) base finite"},
         {},
         true,
         angle90},
        {"through-apex",
         onCone90("-1 0 -2", "1 0 2"),
         D::None,
         apex,
         {"(0 ; 0 ; 0) apex finite"},
         real1,
         false,
         angle90},
        {"through-apex-case-x",
         onCone90("0 0 0", "1 0 0"),
         D::None,
         apex,
         {"(0 ; 0 ; 0) apex finite"},
         real1,
         false,
         angle90},
        {"no-point", onCone90("3 0 0", "3 2 1"), D::None, none, {}, {}, false, angle90},
        {"case-y",
         onCone90("1 -1 2", "1 1 2"),
         D::None,
         two,
         {"(1 ; -1,73205080756888 ; 2) base outside", "(1 ; 1,73205080756888 ; 2) base outside"},
         real2,
         false,
         angle90},
        {"case-x",
         onCone90("-3 1 2", "3 1 2"),
         D::None,
         two,
         {"(-1,73205080756888 ; 1 ; 2) base outside", "(1,73205080756888 ; 1 ; 2) base outside"},
         real2,
         false,
         angle90},
        {"apex-is-base-centre",
         entries("0.7 1.7 0.7", "0.7 1.7 0.7", "90", "1 0 0", "1 0 1"),
         D::ApexIsBaseCentre,
         "Le sommet et le centre de la base sont confondus : le cône n'a pas d'axe.",
         {},
         {},
         false,
         angle90},
        // The window takes the parallel to the X axis; nothing is judged.
        {"line-points-equal",
         onCone90("1 0 2", "1 0 2"),
         D::LinePointsEqual,
         "Les deux points de la droite sont confondus : la droite n'est pas définie.",
         {},
         real2,
         true,
         angle90},
        {"zero-angle-crossing-axis",
         withAngle("0", "-1 0 0", "1 0 1"),
         D::ZeroAngle,
         "Un point d'intersection : la droite coupe l'axe.",
         {"(0 ; 0 ; 0,5) base finite"},
         real1,
         false,
         "Angle total : 0°, demi-angle au sommet : 0°"},
        {"zero-angle-beside-axis",
         withAngle("0", "1 0 0", "1 0 1"),
         D::ZeroAngle,
         none,
         {},
         {},
         false,
         "Angle total : 0°, demi-angle au sommet : 0°"},
        // The window's cos² of 90° is 2.6E-30, not 0: two points 1.6E-15
        // either side of the plane, both the true point as near as rounding allows.
        {"flat-angle-crossing-plane",
         withAngle("180", "1 0 -1", "1 0 1"),
         D::FlatAngle,
         "Un point d'intersection : la droite coupe le plan.",
         {"(1 ; 0 ; 0) apex finite"},
         real2,
         true,
         "Angle total : 180°, demi-angle au sommet : 90°"},
        {"flat-angle-line-in-plane",
         withAngle("180", "1 0 0", "2 1 0"),
         D::FlatAngle,
         contained,
         {},
         {},
         true,
         "Angle total : 180°, demi-angle au sommet : 90°"},
        {"angle-minus-90", withAngle("-90", "1 0 0", "1 0 1"), D::None, two, readmePoints, real2, false, angle90},
        {"angle-270", withAngle("270", "1 0 0", "1 0 1"), D::None, two, readmePoints, real2, false, angle90},
        {"angle-360",
         withAngle("360", "1 0 0", "1 0 1"),
         D::ZeroAngle,
         none,
         {},
         {},
         false,
         "Angle total : 0°, demi-angle au sommet : 0°"},
        // 10^70 is 280 modulo 360; the window's cosine of 10^70 degrees is noise.
        {"angle-1E70",
         withAngle("1E70", "1 0 0", "1 0 1"),
         D::None,
         two,
         {"(1 ; 0 ; -1,19175359259421) opposite outside", "(1 ; 0 ; 1,19175359259421) base outside"},
         {"parasite", "parasite"},
         false,
         "Angle total : 80°, demi-angle au sommet : 40°"},
        // The window overflows; the true points are there.
        {"magnitude-1E200-line",
         onCone90("1E200 0 0", "1E200 0 1E200"),
         D::None,
         two,
         {"(1E+200 ; 0 ; -1E+200) opposite outside", "(1E+200 ; 0 ; 1E+200) base outside"},
         {},
         true,
         angle90},
        {"tangent-at-1E100",
         entries("0 0 0", "0 0 1E100", "90", "0 -1E100 0", "1E100 0 1E100"),
         D::None,
         tangent,
         {"(1E+100 ; 0 ; 1E+100) base finite"},
         {},
         true,
         angle90},
        // The window's squares underflow to 0: one double root for two points.
        {"magnitude-1E-200-line",
         onCone90("1E-200 0 0", "1E-200 0 1"),
         D::None,
         two,
         {"(1E-200 ; 0 ; -1E-200) opposite outside", "(1E-200 ; 0 ; 1E-200) base finite"},
         {"parasite"},
         true,
         angle90},
        // Zeros are relative: at 10^-200 a tangent is still a tangent.
        {"tangent-at-1E-200",
         entries("0 0 0", "0 0 1E-200", "90", "0 -1E-200 0", "1E-200 0 1E-200"),
         D::None,
         tangent,
         {"(1E-200 ; 0 ; 1E-200) base finite"},
         {},
         true,
         angle90},
    };
    for (const Case &c : cases)
        QTest::newRow(c.name) << localized(c.typed, french) << c.degenerate << QString::fromUtf8(c.sentence) << c.points
                              << c.shown << c.windowSays << QString::fromUtf8(c.angleLine);
}

void TstVerification::cases()
{
    QFETCH(Entries, typed);
    QFETCH(Degenerate, degenerate);
    QFETCH(QString, sentence);
    QFETCH(QStringList, points);
    QFETCH(QStringList, shown);
    QFETCH(bool, windowSays);
    QFETCH(QString, angleLine);

    CalcState state;
    ComputeConeEquation(typed, state);
    const Verification v = verify(typed, state);

    QCOMPARE(v.degenerate, degenerate);
    QCOMPARE(v.meetingSentence, sentence);
    QStringList found;
    for (const TruePoint &p : v.points)
        found << describe(p);
    QCOMPARE(found, points);
    QStringList judged;
    for (const ShownPoint &p : v.shown)
        judged << (p.parasite ? "parasite" : "real");
    QCOMPARE(judged, shown);
    QCOMPARE(!v.windowSentence.isEmpty(), windowSays);
    QCOMPARE(v.windowFailed, v.windowSentence.startsWith("La fenêtre d'intersection ne peut pas"));

    // The text says it all, one statement a line.
    const QStringList lines = v.text.split(u'\n');
    QCOMPARE(lines.first(), angleLine);
    QCOMPARE(v.angleReduced, lines.value(1).startsWith("L'angle tapé"));
    QVERIFY(lines.contains(v.meetingSentence));
    if (degenerate != Degenerate::None)
        QVERIFY(lines.contains(v.degenerateSentence));
    QCOMPARE(std::size_t(lines.filter(QRegularExpression("^I\\d : ")).size()), v.points.size());
    QCOMPARE(std::size_t(lines.filter("de la fenêtre d'intersection :").size()), v.shown.size());
    QCOMPARE(lines.filter("point parasite").size(), shown.count("parasite"));
    if (windowSays)
        QCOMPARE(lines.last(), v.windowSentence);
}

// The residual is the shown equation at the shown point, both as their texts
// read: at (1 ; 0 ; 1), -0,500000000000001 + 0,499999999999999 is exactly
// -2E-15, where the doubles behind the texts give -1,9984E-15.
void TstVerification::residualReadsTheShownTextsExactly()
{
    const Entries typed = onCone90("1 0 0", "1 0 1");
    CalcState state;
    ComputeConeEquation(typed, state);
    const Verification v = verify(typed, state);
    QCOMPARE(v.shown.size(), std::size_t(2));
    QCOMPARE(v.shown[0].texts, (std::array<QString, 3>{"1", "0", "1"}));
    QCOMPARE(v.shown[0].residual, -2e-15);
    QVERIFY(v.text.contains("Point 1 de la fenêtre d'intersection : (1 ; 0 ; 1), résidu dans l'équation "
                            "affichée : -2E-15."));
}

void TstVerification::numbersInTheGivenLocale()
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(english);
    const Entries typed = onCone90("1 0 0", "2 0 1");
    CalcState state;
    ComputeConeEquation(typed, state);
    const Verification v = verify(typed, state, english);
    QCOMPARE(v.shown.at(1).texts, (std::array<QString, 3>{"0.5", "0", "-0.5"}));
    QVERIFY(v.text.contains("I1 : (0.5 ; 0 ; -0.5), nappe opposée"));
}

void TstVerification::unreadableEntryThrows()
{
    const Entries typed = onCone90("1 0 0", "1 0 1");
    CalcState state;
    ComputeConeEquation(typed, state);
    Entries bad = typed;
    bad.Zptb = QStringLiteral("1.5"); // a point in a French locale
    try {
        verify(bad, state);
        QFAIL("an unreadable entry was accepted");
    } catch (const CalcError &error) {
        QCOMPARE(error.fault(), CalcError::Fault::NotANumber);
        QCOMPARE(QString::fromLatin1(error.entry()->name), QStringLiteral("Zptb"));
    }
}

QTEST_APPLESS_MAIN(TstVerification)
#include "tst_verification.moc"
