// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculation/cone_equation.h"
#include "calculation/number_texts.h"
#include "exact/exact.h"
#include "verification/verification.h"
#include "core_test_support.h"

#include <QRegularExpression>
#include <QTest>

using namespace testing;

Q_DECLARE_METATYPE(Degenerate)
Q_DECLARE_METATYPE(Meeting)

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
    const char *nappe = p.nappe == Nappe::Base ? "base"
        : p.nappe == Nappe::Opposite           ? "opposite"
        : p.nappe == Nappe::Apex               ? "apex"
                                               : "plane";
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
    QStringList shown; // "right", "approximate" or "parasite", in the window's order
    bool windowSays; // a sentence on the intersection window
    const char *angleLine;
    QStringList says = {}; // more that the text must hold, in French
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
    QTest::addColumn<QStringList>("says");

    using D = Degenerate;
    const char *two = "Deux points d'intersection.";
    const char *tangent = "Un point d'intersection : la droite est tangente au cône.";
    const char *parallel = "Un point d'intersection : la droite est parallèle à une génératrice.";
    const char *apex = "Un point d'intersection : le sommet.";
    const char *none = "Aucun point d'intersection.";
    const char *contained = "La droite est contenue dans le cône.";

    const QStringList right1 = {"right"}, right2 = {"right", "right"};
    const char *const angle0 = "Angle total : 0°, demi-angle au sommet : 0°";
    const char *const angle180 = "Angle total : 180°, demi-angle au sommet : 90°";

    const Case cases[] = {
        // The window shows one point, "Sol2a rare", for a line that lies on the cone.
        {"line-on-cone", onCone90("0 0 0", "1 0 1"), D::None, contained, {}, right1, true, angle90},
        // Its first point, 10^15 away, does not exist; the second is the intersection.
        {"parallel-to-generator",
         onCone90("1 0 0", "2 0 1"),
         D::None,
         parallel,
         {"(0,5 ; 0 ; -0,5) opposite outside"},
         {"parasite", "right"},
         true,
         angle90,
         {"point parasite : le vrai point le plus proche, (0,5 ; 0 ; −0,5), en est à un écart relatif de "}},
        {"readme-both-nappes", onCone90("1 0 0", "1 0 1"), D::None, two, readmePoints, right2, false, angle90},
        // The window's last digits are off.
        {"two-points-base-nappe",
         onCone90("-1 0 0.5", "1 0 1"),
         D::None,
         two,
         {"(-0,6 ; 0 ; 0,6) base finite", "(1 ; 0 ; 1) base finite"},
         {"approximate", "approximate"},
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
         angle90,
         {"ce cas tient à une égalité exacte"}},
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
         right1,
         false,
         angle90},
        {"through-apex-case-x",
         onCone90("0 0 0", "1 0 0"),
         D::None,
         apex,
         {"(0 ; 0 ; 0) apex finite"},
         right1,
         false,
         angle90},
        {"no-point", onCone90("3 0 0", "3 2 1"), D::None, none, {}, {}, false, angle90},
        // The window writes −1,73205080756887 for −√3 = −1,7320508075688772…
        {"case-y",
         onCone90("1 -1 2", "1 1 2"),
         D::None,
         two,
         {"(1 ; -1,73205080756888 ; 2) base outside", "(1 ; 1,73205080756888 ; 2) base outside"},
         {"approximate", "approximate"},
         false,
         angle90,
         {"approché : écart relatif de 2,6E−15 au vrai point (1 ; −1,73205080756888 ; 2)"}},
        {"case-x",
         onCone90("-3 1 2", "3 1 2"),
         D::None,
         two,
         {"(-1,73205080756888 ; 1 ; 2) base outside", "(1,73205080756888 ; 1 ; 2) base outside"},
         {"approximate", "approximate"},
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
        // The window takes the parallel to the X axis: the cone's own
        // x² = z² − 4 at y = 0, z = 2 meets it twice.
        {"line-points-equal",
         onCone90("1 0 2", "1 0 2"),
         D::LinePointsEqual,
         "Les deux points de la droite sont confondus : la droite n'est pas définie.",
         {},
         right2,
         true,
         angle90,
         {"La fenêtre d'intersection calcule pourtant avec la parallèle à l'axe X passant par (1 ; 0 ; 2), qui "
          "rencontre le cône en (−2 ; 0 ; 2) et en (2 ; 0 ; 2) : ses points sont jugés sur cette droite."}},
        // No cone and no line: the window's line is named, not "this point".
        {"apex-is-base-centre-and-line-points-equal",
         entries("1 1 1", "1 1 1", "90", "1 0 2", "1 0 2"),
         D::ApexIsBaseCentre,
         "Le sommet et le centre de la base sont confondus : le cône n'a pas d'axe.",
         {},
         {},
         true,
         angle90,
         {"Les deux points de la droite sont confondus : la droite n'est pas définie.",
          "La fenêtre d'intersection calcule pourtant avec la parallèle à l'axe X passant par (1 ; 0 ; 2)."}},
        // Two equal points and a flat angle: both are said.
        {"line-points-equal-flat-angle",
         withAngle("180", "1 0 2", "1 0 2"),
         D::LinePointsEqual,
         "Les deux points de la droite sont confondus : la droite n'est pas définie.",
         {},
         {"parasite", "parasite"},
         true,
         angle180,
         {"Angle de 180° : le cône se réduit à un plan.", "qui ne rencontre pas le cône",
          "point parasite : aucun vrai point ne lui correspond"}},
        {"line-points-equal-zero-angle",
         withAngle("0", "0 0 2", "0 0 2"),
         D::LinePointsEqual,
         "Les deux points de la droite sont confondus : la droite n'est pas définie.",
         {},
         right1,
         true,
         angle0,
         {"Angle nul : le cône se réduit à son axe.", "qui ne rencontre le cône qu'en (0 ; 0 ; 2)"}},
        {"zero-angle-crossing-axis",
         withAngle("0", "-1 0 0", "1 0 1"),
         D::ZeroAngle,
         "Un point d'intersection : la droite coupe l'axe.",
         {"(0 ; 0 ; 0,5) base finite"},
         right1,
         false,
         angle0},
        // The window has no equation in z (« Solaaa »): it says why.
        {"zero-angle-beside-axis",
         withAngle("0", "1 0 0", "1 0 1"),
         D::ZeroAngle,
         none,
         {},
         {},
         true,
         angle0,
         {"il reste une constante non nulle"}},
        {"zero-angle-line-on-axis",
         withAngle("0", "0 0 0", "0 0 1"),
         D::ZeroAngle,
         contained,
         {},
         {},
         true,
         angle0,
         {"La fenêtre d'intersection indique « Solaaa impos pas équat en z » : chaque point de la droite est sur le "
          "cône"}},
        // The window's cos² of 90° is 2.6E-30, not 0: two points 1.6E-15
        // either side of the plane.
        {"flat-angle-crossing-plane",
         withAngle("180", "1 0 -1", "1 0 1"),
         D::FlatAngle,
         "Un point d'intersection : la droite coupe le plan.",
         {"(1 ; 0 ; 0) plane finite"},
         {"approximate", "approximate"},
         true,
         angle180},
        // The apex is the apex at every angle, a flat one too.
        {"flat-angle-through-apex",
         withAngle("180", "-1 -1 -1", "1 1 1"),
         D::FlatAngle,
         apex,
         {"(0 ; 0 ; 0) apex finite"},
         right1,
         false,
         angle180,
         {"I1 : (0 ; 0 ; 0), le sommet, sur le cône fini."}},
        // B − A is (0 ; −2 ; 1E-17), whose z the window reads as 0: it solves
        // for y, whose sense orders its two points.
        {"z-difference-rounds-to-zero",
         withAngle("60", "0.5 1 1", "0.5 -1 1.00000000000000001"),
         D::None,
         two,
         {"(0,5 ; -0,288675134594813 ; 1) base outside", "(0,5 ; 0,288675134594813 ; 1) base outside"},
         {"approximate", "approximate"},
         false,
         "Angle total : 60°, demi-angle au sommet : 30°"},
        {"y-difference-rounds-to-zero",
         withAngle("60", "1 0.5 1", "-1 0.50000000000000001 1"),
         D::None,
         two,
         {"(-0,288675134594813 ; 0,5 ; 1) base finite", "(0,288675134594813 ; 0,5 ; 1) base finite"},
         {"approximate", "approximate"},
         false,
         "Angle total : 60°, demi-angle au sommet : 30°"},
        {"flat-angle-line-in-plane",
         withAngle("180", "1 0 0", "2 1 0"),
         D::FlatAngle,
         contained,
         {},
         {},
         true,
         angle180},
        {"angle-minus-90", withAngle("-90", "1 0 0", "1 0 1"), D::None, two, readmePoints, right2, false, angle90},
        {"angle-270",
         withAngle("270", "1 0 0", "1 0 1"),
         D::None,
         two,
         readmePoints,
         {"approximate", "approximate"},
         false,
         angle90},
        {"angle-360", withAngle("360", "1 0 0", "1 0 1"), D::ZeroAngle, none, {}, {}, true, angle0},
        // 10^70 is 280 modulo 360; the window's cosine of 10^70 degrees is noise.
        {"angle-1E70",
         withAngle("1E70", "1 0 0", "1 0 1"),
         D::None,
         two,
         {"(1 ; 0 ; 1,19175359259421) base outside", "(1 ; 0 ; -1,19175359259421) opposite outside"},
         {"parasite", "parasite"},
         false,
         "Angle total : 80°, demi-angle au sommet : 40°"},
        // The window overflows; the true points are there.
        {"magnitude-1E200-line",
         onCone90("1E200 0 0", "1E200 0 1E200"),
         D::None,
         two,
         {"(1E+200 ; 0 ; 1E+200) base outside", "(1E+200 ; 0 ; -1E+200) opposite outside"},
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
         {"(1E-200 ; 0 ; 1E-200) base finite", "(1E-200 ; 0 ; -1E-200) opposite outside"},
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

        // Each fault once found in the verification when it compared 256-bit
        // numbers with thresholds, with the true answer.
        // A discriminant of 4·10^−60: two points, not a tangent.
        {"fault-tiny-discriminant",
         onCone90("1 0 1", "1 1 1.000000000000000000000000000001"),
         D::None,
         two,
         {"(1 ; 0 ; 1) base finite", "(1 ; 2E-30 ; 1) base outside"},
         {},
         true,
         angle90,
         {"s'écarte trop de la vraie géométrie"}},
        // A t² coefficient of 10^−60: a tangent, not parallel to a generator.
        {"fault-tiny-square-term",
         onCone90("0 1E-30 0", "1 0 1"),
         D::None,
         tangent,
         {"(1 ; 0 ; 1) base finite"},
         {},
         true,
         angle90},
        // (1 ; 0 ; 1) lies exactly on the base circle.
        {"fault-on-the-base-circle",
         onCone90("1E-20 0 0", "1 0 1"),
         D::None,
         two,
         {"(1 ; 0 ; 1) base finite", "(5E-21 ; 0 ; -5E-21) opposite outside"},
         {"parasite", "approximate"},
         false,
         angle90},
        // Y is exactly 0 at the point of contact.
        {"fault-exact-zero-coordinate",
         onCone90("0 1E-20 0", "1 0 1"),
         D::None,
         tangent,
         {"(1 ; 0 ; 1) base finite"},
         {},
         true,
         angle90,
         {"I1 : (1 ; 0 ; 1), nappe de la base"}},
        // Angle 30: no line, whatever the exact values can write.
        {"fault-line-points-equal-angle-30",
         withAngle("30", "1 0 0", "1 0 0"),
         D::LinePointsEqual,
         "Les deux points de la droite sont confondus : la droite n'est pas définie.",
         {},
         right1,
         true,
         "Angle total : 30°, demi-angle au sommet : 15°",
         {"qui ne rencontre le cône qu'en (0 ; 0 ; 0)"}},
        // Both of the window's points are off, by one rule.
        {"fault-one-rule-for-both",
         onCone90("1E-10 0 0", "1 0 1"),
         D::None,
         two,
         {"(1 ; 0 ; 1) base finite", "(5,00000000025E-11 ; 0 ; -5,00000000025E-11) opposite outside"},
         {"approximate", "approximate"},
         false,
         angle90,
         {"approché : écart relatif de 1,8E−05 au vrai point (1 ; 0 ; 1).",
          "approché : écart relatif de 2E−07 au vrai point (5,00000000025E−11 ; 0 ; −5,00000000025E−11)."}},
        {"fault-say-how-far",
         entries("2.622 2.778 9.243", "2.622 2.748 9.213", "-90", "2.642 2.708 9.223", "2.602 2.728 9.263"),
         D::None,
         parallel,
         {"(2,622 ; 2,718 ; 9,243) base finite"},
         {"parasite", "approximate"},
         true,
         angle90,
         {"approché : écart relatif de 4,4E−05 au vrai point (2,622 ; 2,718 ; 9,243)."}},
        // The window's parallel to X through (−2 ; 2 ; 1) meets the cone at
        // (−17/4 ; 2 ; 1) only; its far point is a parasite.
        {"fault-equal-points-judged-on-the-window-line",
         entries("-4 3 3", "0 3 7", "90", "-2 2 1", "-2 2 1"),
         D::LinePointsEqual,
         "Les deux points de la droite sont confondus : la droite n'est pas définie.",
         {},
         {"parasite", "right"},
         true,
         angle90,
         {"qui ne rencontre le cône qu'en (−4,25 ; 2 ; 1) : ses points sont jugés sur cette droite."}},
    };
    for (const Case &c : cases)
        QTest::newRow(c.name) << localized(c.typed, french) << c.degenerate << QString::fromUtf8(c.sentence) << c.points
                              << c.shown << c.windowSays << QString::fromUtf8(c.angleLine) << c.says;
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
    QFETCH(QStringList, says);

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
        judged << (p.judgement == Judgement::Right             ? "right"
                       : p.judgement == Judgement::Approximate ? "approximate"
                                                               : "parasite");
    QCOMPARE(judged, shown);
    QCOMPARE(!v.windowSentence.isEmpty(), windowSays);
    QCOMPARE(v.windowFailed, v.windowSentence.startsWith("La fenêtre d'intersection ne peut pas"));

    // The text says it all, one statement a line.
    const QStringList lines = v.text.split(u'\n');
    QCOMPARE(lines.first(), angleLine);
    QCOMPARE(v.angleReduced, lines.value(1).startsWith("L'angle tapé"));
    QVERIFY(lines.contains(v.meetingSentence));
    if (degenerate != Degenerate::None)
        QCOMPARE(v.degenerateSentences.value(0), v.degenerateSentence);
    for (const QString &sentence : v.degenerateSentences)
        QVERIFY(lines.contains(sentence));
    QCOMPARE(std::size_t(lines.filter(QRegularExpression("^I\\d : ")).size()), v.points.size());
    QCOMPARE(std::size_t(lines.filter("de la fenêtre d'intersection :").size()), v.shown.size());
    QCOMPARE(lines.filter("point parasite").size(), shown.count("parasite"));
    if (windowSays)
        QCOMPARE(lines.last(), v.windowSentence);
    for (const QString &part : says)
        QVERIFY2(v.text.contains(part), qPrintable(v.text));
    // One minus sign, U+2212, as in the exact values: a hyphen before a digit
    // would be the windows' minus.
    QVERIFY2(!v.text.contains(QRegularExpression("-\\d")), qPrintable(v.text));

    // Two true points come in the window's order: a shown point that stands
    // for one stands for the one of its rank.
    if (v.meeting == Meeting::TwoPoints && v.shown.size() == 2)
        for (std::size_t i = 0; i < 2; ++i)
            if (v.shown[i].judgement != Judgement::Parasite)
                QCOMPARE(*v.shown[i].truePoint, v.points[i].at);

    // Where the angle gives exact values, they are the same points.
    if (const std::optional<ExactSolution> exact = exactSolution(typed)) {
        QCOMPARE(exact->points.size(), v.points.size());
        QCOMPARE(exact->meeting == LineMeeting::LineOnSurface, v.meeting == Meeting::LineOnCone);
    }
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
                            "affichée : −2E−15, juste aux chiffres affichés."));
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
    QVERIFY(v.text.contains("I1 : (0.5 ; 0 ; −0.5), nappe opposée"));
    // The window's digits keep their own sign in the data, and take the
    // verification's in its text.
    QVERIFY(v.text.contains("Point 2 de la fenêtre d'intersection : (0.5 ; 0 ; −0.5)"));
    QVERIFY(!v.text.contains(QRegularExpression("-\\d")));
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
