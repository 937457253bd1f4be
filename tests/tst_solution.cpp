// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked solution: the README's example word for word, each conclusion
// with its own steps, the equation window's equation term for term, exact
// values where cos²α is rational and certain decimals otherwise, and, over a
// table of cases and over random entries, the same meeting, points, order
// and nappes as the verification and the same points as the exact values.

#include "calculation/calc_error.h"
#include "calculation/cone_equation.h"
#include "calculation/number_texts.h"
#include "core_test_support.h"
#include "exact/exact.h"
#include "solution/solution.h"
#include "verification/verification.h"
#include "verification/verification_text.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <mpfr.h>

#include <cmath>

using namespace testing;
using namespace Solution;

// Registers the enum with Qt's metatype system, since addColumn<Meeting> and QFETCH pass the
// expected kind of meeting between a data function and its test through a generic container.
Q_DECLARE_METATYPE(Meeting)

class TstSolution : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and before each row of a table, so a default
    // locale changed by one row does not reach the next.
    void init();
    void readmeExample();
    void numbersInTheLocale();
    void conclusions_data();
    void conclusions();
    void asATextbookWritesIt_data();
    void asATextbookWritesIt();
    void axisOnASheet_data();
    void axisOnASheet();
    void agreesWithVerificationAndExactValues_data();
    void agreesWithVerificationAndExactValues();
    void agreesOnRandomEntries();
    void agreesNearEveryBoundary();
    void expandedIsTheWindowsEquation_data();
    void expandedIsTheWindowsEquation();
    void decimalsAreCertain();
    void latexIsMathematics();
    void unreadableEntryThrows();
};

namespace {

// Both locales serve twice: as an argument to the solution and its texts, and as the default
// locale for calls that take none. Rows are typed with a decimal point and go through localized()
// before being read in French.
const QLocale french(QLocale::French, QLocale::France);
const QLocale english(QLocale::English, QLocale::UnitedStates);

// Puts the apex at the origin and the base centre at (0 ; 0 ; 1), so ST⃗·u⃗ = 1 and the base plane
// is z = 1. At 90° the cone is then x² + y² = z², which lets the expected points of a row be
// checked by hand.
Entries onCone(const char *angle, const char *a, const char *b)
{
    return entries("0 0 0", "0 0 1", QString::fromLatin1(angle), QString::fromLatin1(a), QString::fromLatin1(b));
}

// The windows write "-1,5E-05" where the solution writes "−1,5E−05".
QString windowsMinus(QString text)
{
    // U+2212 is the typographic minus sign. Both sides of a comparison go through here, so two
    // texts that differ just by the kind of minus compare equal.
    return text.replace(QChar(0x2212), u'-');
}

// Turns a Number into a double. An approximate one is read back from its own written text, so the
// result carries no more digits than the text shows. An exact one is computed as r + s√k. Text
// that cannot be read gives NAN, and as comparisons with NAN are false, a tolerance check on it
// fails instead of passing unnoticed.
double valueOf(const Number &x, const QLocale &locale)
{
    if (x.isApproximate()) {
        const std::optional<double> read = NumberFormat(locale).read(windowsMinus(numberText(x, locale)));
        return read ? *read : NAN;
    }
    // 200 bits are far more than the 53 of a double, so the roundings of the intermediate steps
    // ordinarily vanish in the final one.
    mpfr_t r;
    mpfr_init2(r, 200);
    mpfr_t s;
    mpfr_init2(s, 200);
    // The irrational part comes first: √k, then times the rational s. For 1 − √3 this means r = 1,
    // s = −1 and k = 3, and the sum is about −0.732.
    mpfr_set_z(s, x.exactValue().k.get_mpz_t(), MPFR_RNDN);
    mpfr_sqrt(s, s, MPFR_RNDN);
    mpfr_mul_q(s, s, x.exactValue().s.get_mpq_t(), MPFR_RNDN);
    mpfr_set_q(r, x.exactValue().r.get_mpq_t(), MPFR_RNDN);
    mpfr_add(r, r, s, MPFR_RNDN);
    const double value = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(r);
    mpfr_clear(s);
    return value;
}

// Tells whether the solution's direction v⃗ is AB⃗ itself. For A(1 ; −1 ; 2) and B(1 ; 1 ; 2), AB⃗
// = 2 v⃗, so the scale is 2 and the answer is false: parameters along v⃗ are then twice those
// along AB⃗.
bool lineScaleIsOne(const WorkedSolution &s)
{
    for (const Step &step : s.steps) {
        if (const auto *line = std::get_if<LineStep>(&step))
            return line->scale == Number::fraction(1);
    }
    // A solution without a line step has no scale that could differ, so it counts as one.
    return true;
}

// Where the solution and the verification (and, where there are some, the
// exact values) do not say the same thing; empty when they do. Entries for
// which the cone equation fails have nothing to compare.
QString disagreement(const Entries &typed, const QLocale &locale)
{
    // ComputeConeEquation is given no locale, so the default one must match the language of the
    // typed text. The change outlives this call and lasts until the next init() or the next
    // change.
    QLocale::setDefault(locale);
    CalcState state;
    try {
        ComputeConeEquation(typed, state);
    } catch (const CalcError &) {
        return QString();
    }
    // Both sides start from the same typed text, but the verification also receives the state just
    // filled by ComputeConeEquation, so that call has to come first.
    const Verification v = verify(typed, state, locale);
    const WorkedSolution s = workedSolution(typed, locale);
    const QString text = solutionText(s, locale);
    const Wording::Writer writer(locale);
    // The broad properties are compared before the details, so that the message returned names the
    // first cause and not one of its consequences.
    if (s.degenerate != v.degenerate)
        return QStringLiteral("degenerate %1, verification %2").arg(int(s.degenerate)).arg(int(v.degenerate));
    if (s.meeting != v.meeting)
        return QStringLiteral("meeting %1, verification %2").arg(int(s.meeting)).arg(int(v.meeting));
    // This also protects the loop below, which runs over s.points and uses the same index in
    // v.points.
    if (s.points.size() != v.points.size())
        return QStringLiteral("%1 points, verification %2").arg(s.points.size()).arg(v.points.size());
    // The conclusion's own line, after "6. Conclusion. " where it stands alone.
    const QString conclusion = text.section(QStringLiteral("Conclusion. "), -1).section(u'\n', 0, 0).trimmed();
    // With points, the sentence closes the points step on a line of its own, indented by three
    // spaces. Without points it follows "Conclusion. ", where more words may come after it on the
    // same line, hence startsWith and not equality.
    if (!text.split(u'\n').contains(QStringLiteral("   ") + v.meetingSentence)
        && !conclusion.startsWith(v.meetingSentence))
        return QStringLiteral("does not conclude « %1 »").arg(v.meetingSentence);
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        const FinalPoint &p = s.points[i];
        // The same function words both points, so a difference here comes from the points or the
        // kind of meeting and not from the phrasing.
        const QString where = Wording::nappeWords(p.truePoint, s.meeting);
        if (where != Wording::nappeWords(v.points[i], v.meeting))
            return QStringLiteral("I%1 %2, verification %3")
                .arg(i + 1)
                .arg(where, Wording::nappeWords(v.points[i], v.meeting));
        // U+2080 is the subscript zero, so index 0 gives I₁ and index 1 gives I₂.
        const QString name = QStringLiteral("I") + QChar(0x2080 + int(i) + 1);
        // The text names the place in two ways: "I₁ : dans le plan du cône." for a flat cone, and
        // "I₁, nappe de la base, …" otherwise. The full stop is part of the search, so a
        // description that goes on with further words does not match.
        if (!text.contains(name + QStringLiteral(" : ") + where + u'.') && !text.contains(name + QStringLiteral(", ") + where + u'.'))
            return QStringLiteral("I%1's nappe is not in the text").arg(i + 1);
        // The verification's own digits, correctly rounded to 15: those the
        // solution writes where it writes decimals, and the decimals of its
        // exact values otherwise.
        for (int j = 0; j < 3; ++j) {
            // A coordinate such as −√3 is compared through the decimals written after it. A point
            // without decimals is compared through its own coordinates.
            const Number &digits = p.decimals ? (*p.decimals)[j] : p.at[j];
            // An exact number is written here from its rational part alone. A coordinate with a
            // root therefore has to come with decimals: for −√3 the rational part is 0, and the
            // comparison would fail.
            const QString written = digits.isApproximate() ? windowsMinus(numberText(digits, locale))
                                                           : writer.rational(digits.exactValue().r);
            if (windowsMinus(written) != windowsMinus(v.points[i].texts[j]))
                return QStringLiteral("I%1 writes %2, verification %3").arg(i + 1).arg(written, v.points[i].texts[j]);
            // The doubles must be equal bit for bit in value, with no tolerance: both sides are
            // expected to round the same true number. The message uses 17 digits, enough to tell
            // two neighbouring doubles apart.
            if (p.truePoint.at[j] != v.points[i].at[j])
                return QStringLiteral("I%1 at %2, verification %3")
                    .arg(i + 1)
                    .arg(p.truePoint.at[j], 0, 'g', 17)
                    .arg(v.points[i].at[j], 0, 'g', 17);
        }
        // The solution's t runs along the smallest whole direction, the
        // verification's along AB: the same only where the two are equal.
        if (p.t.isApproximate() && lineScaleIsOne(s) && windowsMinus(numberText(p.t, locale)) != windowsMinus(v.points[i].parameter))
            return QStringLiteral("t%1 = %2, verification %3")
                .arg(i + 1)
                .arg(numberText(p.t, locale), v.points[i].parameter);
    }
    // Without an axis the comparison ends with the verification, and the exact values are not
    // consulted.
    if (s.noAxis)
        return QString();
    const ExactValues exact = exactValues(typed, locale);
    // Both must agree on whether cos²α is rational: 90° gives 1/2, while 50° gives cos²(25°),
    // which is not. The rest of the function compares exact forms, so it stops here for the second
    // kind.
    if (exact.rationalAngle != s.exact)
        return QStringLiteral("exact %1, exact values %2").arg(s.exact).arg(exact.rationalAngle);
    if (!s.exact)
        return QString();
    // The exact values write the unknowns as X, Y and Z and the solution as x, y and z, so the
    // equation is lowered before it is searched for.
    if (!text.contains(exact.equation.toLower()))
        return QStringLiteral("the exact equation %1 is not in the text").arg(exact.equation);
    // The comparison is an equivalence: it fails if either side alone reports the line as lying on
    // the cone. An undefined line counts as not lying on it.
    if ((exact.meeting == LineMeeting::LineOnSurface) != (s.meeting == Meeting::LineOnCone && !s.noLine))
        return QStringLiteral("line on the cone: exact values %1").arg(int(exact.meeting));
    // Rebuilds each point in the form the exact values use, parentheses and " ; " included,
    // because the lists are then compared as strings, order included.
    QStringList points;
    for (const FinalPoint &p : s.points)
        points << QStringLiteral("(%1 ; %2 ; %3)")
                      .arg(numberText(p.at[0], locale), numberText(p.at[1], locale), numberText(p.at[2], locale));
    // The kind of meeting is tested before exact.points is dereferenced, so the list is read just
    // for results that are points.
    if (!s.noLine && exact.meeting == LineMeeting::Points && points != *exact.points)
        return QStringLiteral("points %1, exact values %2").arg(points.join(u' '), exact.points->join(u' '));
    return QString();
}

} // namespace

void TstSolution::init()
{
    // Rows that compare in English leave that locale as the default, and tests such as
    // expandedIsTheWindowsEquation() rely on finding French here.
    QLocale::setDefault(french);
}

void TstSolution::readmeExample()
{
    // Whole numbers read the same in French and English, so these entries need no localized().
    // Along the line, SM⃗·u⃗ = t and SM² = t² + 1, so t² = 1/2 (t² + 1) gives t = ±1.
    const WorkedSolution s = workedSolution(onCone("90", "1 0 0", "1 0 1"), french);
    QVERIFY(s.exact);
    // The whole text is compared, line breaks and the three-space indents included, and it ends
    // without a line break. A change of wording in the solution has to be made here and in the
    // README together.
    QCOMPARE(solutionText(s, french),
             QString::fromUtf8(
                 "1. Axe. L'axe passe par le sommet S(0 ; 0 ; 0) et par le centre de la base T(0 ; 0 ; 1) : il est dirigé par ST⃗(0 ; 0 ; 1), et l'on prend u⃗ = ST⃗.\n"
                 "   Une représentation paramétrique de l'axe est :\n"
                 "   ⎧ x = 0\n"
                 "   ⎪ y = 0\n"
                 "   ⎪ z = k\n"
                 "   ⎩ k ∈ ℝ.\n"
                 "   Sous forme symétrique, comme l'écrit la fenêtre de l'équation : x / 0 = y / 0 = z / 1, où un dénominateur nul veut dire que le numérateur est nul.\n"
                 "2. Demi-angle au sommet. Le demi-angle au sommet est α = 45°, moitié de l'angle total du cône, 90°.\n"
                 "   cos²α = 1/2.\n"
                 "3. Cône. Pour un point M(x ; y ; z) distinct de S, cos(SM⃗, u⃗) = SM⃗·u⃗ / (SM × ‖u⃗‖). Le point M est sur le cône si et seulement si ce cosinus vaut cos α ou −cos α (les deux nappes), ce qui, en élevant au carré, s'écrit (SM⃗·u⃗)² = cos²α × SM² × ‖u⃗‖² ; S vérifie aussi cette égalité (0 = 0), et le cône est l'ensemble des points qui la vérifient. Ici :\n"
                 "   SM⃗·u⃗ = z ; SM² = x² + y² + z² ; ‖u⃗‖² = 1.\n"
                 "   z² = 1/2 (x² + y² + z²),\n"
                 "   soit −1/2 x² − 1/2 y² + 1/2 z² = 0.\n"
                 "   C'est, terme à terme, l'équation que montre la fenêtre de l'équation, en X, Y et Z ; elle en écrit les coefficients à 15 chiffres, calculés en double précision avec π pris à 15 chiffres, si bien que ses derniers chiffres peuvent différer.\n"
                 "   Cette équation multipliée par −2 a des coefficients entiers : x² + y² − z² = 0.\n"
                 "4. Droite. La droite (AB) passe par A(1 ; 0 ; 0) et est dirigée par AB⃗(0 ; 0 ; 1), et l'on prend v⃗ = AB⃗.\n"
                 "   Un point M(x ; y ; z) est sur (AB) si et seulement s'il existe un réel t tel que AM⃗ = t v⃗, d'où une représentation paramétrique de (AB), dont on note M(t) le point de paramètre t :\n"
                 "   ⎧ x = 1\n"
                 "   ⎪ y = 0\n"
                 "   ⎪ z = t\n"
                 "   ⎩ t ∈ ℝ.\n"
                 "5. Équation en t. En remplaçant x, y et z par les coordonnées de M(t) dans la condition de l'étape 3 :\n"
                 "   SM⃗(t)·u⃗ = t ; SM(t)² = t² + 1,\n"
                 "   t² = 1/2 (t² + 1),\n"
                 "   soit 1/2 t² − 1/2 = 0, ou, multipliée par 2 : t² − 1 = 0.\n"
                 "   Δ = b² − 4ac = 0² − 4 × 1 × (−1) = 4 > 0 : deux solutions.\n"
                 "   t = (−b ± √Δ)/(2a) : t₁ = 1 et t₂ = −1.\n"
                 "6. Points. I₁ = M(1) = (1 ; 0 ; 1),\n"
                 "   I₂ = M(−1) = (1 ; 0 ; −1).\n"
                 "   Un point I du cône est sur la nappe de la base si SI⃗·u⃗ > 0, sur la nappe opposée si SI⃗·u⃗ < 0 ; il est sur le cône fini, entre le sommet et le plan de la base, si et seulement si 0 ≤ SI⃗·u⃗ ≤ ST⃗·u⃗.\n"
                 "   SI₁⃗·u⃗ = 1, 0 < SI₁⃗·u⃗ ≤ ST⃗·u⃗ = 1 : I₁, nappe de la base, sur le cône fini, entre le sommet et le plan de la base.\n"
                 "   SI₂⃗·u⃗ = −1 < 0 : I₂, nappe opposée, hors du cône fini, au-delà du sommet.\n"
                 "   Deux points d'intersection."));
    // The heading is written in capitals without an accent; the section's remaining lines are not
    // checked here.
    QCOMPARE(solutionSection(s, french).section(u'\n', 0, 0), "SOLUTION DETAILLEE");
}

void TstSolution::numbersInTheLocale()
{
    // The half-angle is 22.5°, whose squared cosine is (1 + √2/2)/2 ≈ 0.853553390593274. It is
    // irrational, so the text must write it in decimals and show the locale's decimal sign.
    const Entries typed = entries("0 0 0", "0 0 1", "45", "1.5 0 0", "1.5 0 1");
    QLocale::setDefault(english);
    const QString inEnglish = solutionText(workedSolution(typed, english), english);
    QVERIFY(inEnglish.contains(QString::fromUtf8("cos²α = cos²(22.5°) ≈ 0.853553390593274")));
    // The separator between coordinates stays " ; " in English, as in French: here the locale
    // changes the decimal sign, not the layout.
    QVERIFY(inEnglish.contains(QStringLiteral("S(0 ; 0 ; 0)")));
    QVERIFY(inEnglish.contains(QStringLiteral("x = 1.5\n")));
    QLocale::setDefault(french);
    const QString inFrench = solutionText(workedSolution(localized(typed, french), french), french);
    QVERIFY(inFrench.contains(QString::fromUtf8("cos²α = cos²(22,5°) ≈ 0,853553390593274")));
    QVERIFY(inFrench.contains(QStringLiteral("x = 1,5\n")));
    // Looks for an entry left in its typed form anywhere in the text, beyond the lines checked
    // above.
    QVERIFY(!inFrench.contains(QStringLiteral("1.5")));
}

// One case of each conclusion, with the steps it needs and its last words.
void TstSolution::conclusions_data()
{
    // The column names are the link to conclusions(), where QFETCH looks them up as variable
    // names; renaming one side alone breaks the test when it runs.
    QTest::addColumn<Entries>("typed");
    QTest::addColumn<Meeting>("meeting");
    QTest::addColumn<QStringList>("lines"); // each a line of the text, trimmed
    QTest::addColumn<QString>("last");

    const QString two = "Deux points d'intersection.";
    QTest::newRow("two-points") << onCone("90", "1 0 0", "1 0 1") << Meeting::TwoPoints
                                << QStringList{"t = (−b ± √Δ)/(2a) : t₁ = 1 et t₂ = −1.",
                                               "SI₂⃗·u⃗ = −1 < 0 : I₂, nappe opposée, hors du cône fini, au-delà du sommet."}
                                << two;
    // AB⃗(0 ; 2 ; 0) is shortened to v⃗(0 ; 1 ; 0). Then SM⃗·u⃗ = 2 and SM² = t² − 2t + 6, so 4 =
    // 1/2 (t² − 2t + 6) and t = 1 ± √3. With y = −1 + t, the coordinates are ∓√3, which must be
    // written exactly and then in decimals. Both points have z = 2, beyond the base plane z = 1.
    QTest::newRow("two-points-with-a-root")
        << onCone("90", "1 -1 2", "1 1 2") << Meeting::TwoPoints
        << QStringList{"on peut prendre v⃗(0 ; 1 ; 0), colinéaire à AB⃗ et de même sens (AB⃗ = 2 v⃗).",
                       "soit −1/2 t² + t + 1 = 0, ou, multipliée par −2 : t² − 2t − 2 = 0.",
                       "Δ = b² − 4ac = (−2)² − 4 × 1 × (−2) = 12 > 0 : deux solutions.",
                       "t = (−b ± √Δ)/(2a) avec √Δ = √12 = 2√3 : t₁ = 1 − √3 et t₂ = 1 + √3.",
                       "6. Points. I₁ = M(1 − √3) = (1 ; −√3 ; 2) ≈ (1 ; −1,73205080756888 ; 2),",
                       "SI₁⃗·u⃗ = 2 > ST⃗·u⃗ = 1 : I₁, nappe de la base, hors du cône fini, au-delà du plan de la base."}
        << two;
    // With v⃗(0 ; 1 ; 0), the condition 1 = 1/2 ((t − 1)² + 2) leaves (t − 1)² = 0. The double
    // root alone does not prove a tangent: the text must also show that SM⃗(t₁)·u⃗ = 1 is not
    // zero.
    QTest::newRow("tangent") << onCone("90", "1 -1 1", "1 1 1") << Meeting::Tangent
                             << QStringList{"Δ = b² − 4ac = (−2)² − 4 × 1 × 1 = 0 ; t² − 2t + 1 = (t − 1)² : une "
                                            "solution double, t₁ = −b/(2a) = 1 ; SM⃗(t₁)·u⃗ = 1 n'est pas nul : M(t₁) n'est "
                                            "pas le sommet S, et la droite est tangente au cône en ce point.",
                                            "6. Points. I₁ = M(1) = (1 ; 0 ; 1)."}
                             << "Un point d'intersection : la droite est tangente au cône.";
    // Here M(t) = (t − 1)(1 ; 0 ; 2), so the equation is 3/2 (t − 1)² = 0. It is a double root as
    // for a tangent, told apart by SM⃗·u⃗ = 2(t − 1) being zero at t = 1.
    QTest::newRow("apex") << onCone("90", "-1 0 -2", "1 0 2") << Meeting::Apex
                          << QStringList{"soit 3/2 t² − 3t + 3/2 = 0, ou, multipliée par 2/3 : t² − 2t + 1 = 0.",
                                         "Δ = b² − 4ac = (−2)² − 4 × 1 × 1 = 0 ; t² − 2t + 1 = (t − 1)² : une solution "
                                         "double, t₁ = −b/(2a) = 1 ; M(t₁) = S : la droite passe par le sommet.",
                                         "SI₁⃗·u⃗ = 0 : I₁, le sommet, sur le cône fini."}
                          << "Un point d'intersection : le sommet.";
    // For v⃗(1 ; 0 ; 1), (v⃗·u⃗)² = 1 and cos²α × ‖v⃗‖² × ‖u⃗‖² = 1/2 × 2 = 1, so the t² terms
    // cancel and t + 1/2 = 0 remains. The last line of this row is a remark on the window and not
    // the conclusion, which stands earlier in the text.
    QTest::newRow("parallel-to-a-generator")
        << onCone("90", "1 0 0", "2 0 1") << Meeting::ParallelToGenerator
        << QStringList{"Le coefficient de t² est (v⃗·u⃗)² − cos²α × ‖v⃗‖² × ‖u⃗‖². Il est nul si et seulement si "
                       "(v⃗·u⃗)² = cos²α × ‖v⃗‖² × ‖u⃗‖², c'est-à-dire si la direction de la droite fait avec l'axe "
                       "l'angle α (ou 180° − α) : la droite est parallèle à une génératrice du cône, et l'équation "
                       "est du premier degré.",
                       "t₁ = −c/b = −1/2.", "6. Points. I₁ = M(−1/2) = (1/2 ; 0 ; −1/2)."}
        << "La fenêtre d'intersection, qui calcule en décimaux, trouve souvent un coefficient de t² arrondi qui "
           "n'est pas exactement nul : elle montre alors en plus un point très lointain, qui n'existe pas.";
    // For v⃗(0 ; 1 ; 1) the condition is t² = 1/2 (2t² + 1): the terms in t² cancel, there is none
    // in t, and a nonzero constant is left. It is written as 1 = 0 once the fraction is cleared.
    QTest::newRow("parallel-without-a-point")
        << onCone("90", "1 0 0", "1 1 1") << Meeting::NoPoint
        << QStringList{"Le coefficient de t l'est aussi, et l'équation se réduit à 1 = 0, qui est fausse : aucune "
                       "solution.",
                       "6. Conclusion. Aucun point d'intersection."}
        << "6. Conclusion. Aucun point d'intersection.";
    // With M(t) = (t ; 0 ; t), t² = 1/2 × 2t² holds for each t. The text must also locate the
    // apex, at t₀ = 0, since that is where the line passes from one nappe to the other.
    QTest::newRow("line-on-the-cone")
        << onCone("90", "0 0 0", "1 0 1") << Meeting::LineOnCone
        << QStringList{"soit 0 = 0.",
                       "Les trois coefficients sont nuls : l'équation se réduit à 0 = 0, vraie pour "
                       "tout t.",
                       "6. Conclusion. Tout réel t convient : tout point M(t) de (AB) est sur le cône, qui contient "
                       "donc la droite. SM⃗(t)·u⃗ = t s'annule pour t₀ = 0 ; la condition du cône donne alors "
                       "cos²α × SM(t₀)² × ‖u⃗‖² = 0, d'où M(t₀) = S : la droite passe par le sommet, c'est une "
                       "génératrice du cône.",
                       "Pour t > t₀, SM⃗(t)·u⃗ > 0 : M(t) est sur la nappe de la base ; pour t < t₀, SM⃗(t)·u⃗ < 0 : "
                       "M(t) est sur la nappe opposée."}
        << "La droite est contenue dans le cône.";
    // With v⃗(0 ; 2 ; 1), t² = 1/2 (5t² + 9) reduces to t² + 3 = 0. The multiplier is negative, so
    // the leading coefficient becomes positive.
    QTest::newRow("no-point") << onCone("90", "3 0 0", "3 2 1") << Meeting::NoPoint
                              << QStringList{"soit −3/2 t² − 9/2 = 0, ou, multipliée par −2/3 : t² + 3 = 0.",
                                             "Δ = b² − 4ac = 0² − 4 × 1 × 3 = −12 < 0 : pas de solution réelle."}
                              << "6. Conclusion. Aucun point d'intersection.";
    // The axis u⃗(1 ; 2 ; 2) has ‖u⃗‖² = 9, and u⃗·S = 1 + 4 + 6 = 11, hence the 11 and the 9 in
    // the cone's equation. As cos²α is irrational, it stays a symbol there and the results carry
    // ≈.
    QTest::newRow("decimals-two-points")
        << entries("1 2 3", "2 4 5", "50", "1 0 0", "1 0 1") << Meeting::TwoPoints
        << QStringList{"2. Demi-angle au sommet. Le demi-angle au sommet est α = 25°, moitié de l'angle total du "
                       "cône, 50°.",
                       "cos²α = cos²(25°) ≈ 0,82139380484327.",
                       "(x + 2y + 2z − 11)² = 9 cos²α ((x − 1)² + (y − 2)² + (z − 3)²),",
                       "cos²α n'est pas rationnel : aucun facteur ne rend tous ces coefficients entiers.",
                       "Δ = b² − 4ac ≈ 71,8502968846119 > 0 : deux solutions.",
                       "6. Points. I₁ = M(t₁) ≈ (1 ; 0 ; −0,607389275716916),"}
        << two;
    // A line through the apex gives a multiple of (t − 1)² whatever cos²α is. So Δ is exactly 0,
    // and the root and the point are written with "=" even though the angle calls for decimals.
    QTest::newRow("decimals-apex") << onCone("45", "-1 0 -2", "1 0 2") << Meeting::Apex
                                   << QStringList{"Δ = b² − 4ac = 0 : une solution double",
                                                  "6. Points. I₁ = M(1) = (0 ; 0 ; 0)."}
                                   << "Un point d'intersection : le sommet.";
    // The empty list means that just the kind of meeting, the last line and the agreement with the
    // other calculations are checked.
    QTest::newRow("decimals-no-point") << onCone("45", "3 0 0", "3 2 1") << Meeting::NoPoint << QStringList{}
                                       << "6. Conclusion. Aucun point d'intersection.";
    QTest::newRow("angle-brought-back")
        << onCone("-90", "1 0 0", "1 0 1") << Meeting::TwoPoints
        << QStringList{"2. Demi-angle au sommet. L'angle tapé, −90°, donne le même double cône que 90° : les "
                       "angles se comptent à un tour près, et il vaut 270° ; un angle de plus de 180° donne le même "
                       "double cône que 360° moins lui : 360° − 270° = 90°.",
                       "Le demi-angle au sommet est α = 45°, moitié de l'angle total du cône, 90°.", "cos²α = 1/2."}
        << two;
    // 360° − 330° = 30°, so α = 15°. The equation is (1 − cos²α) t² − cos²α = 0, and Δ = 4 cos²α
    // sin²α = sin²(30°) = 0.25, a rational result from irrational coefficients.
    QTest::newRow("angle-beyond-a-flat-one")
        << onCone("330", "1 0 0", "1 0 1") << Meeting::TwoPoints
        << QStringList{"cos²α = cos²(15°) ≈ 0,933012701892219.",
                       // Rational although cos²α is not: written with « = ».
                       "Δ = b² − 4ac = 0,25 > 0 : deux solutions."}
        << two;
    // With ST⃗ zero there is no angle, cone or line step to write, so the conclusion is numbered
    // 2.
    QTest::newRow("apex-is-base-centre")
        << entries("0.7 1.7 0.7", "0.7 1.7 0.7", "90", "1 0 0", "1 0 1") << Meeting::NoPoint
        << QStringList{"1. Axe. Le sommet S(0,7 ; 1,7 ; 0,7) et le centre de la base T(0,7 ; 1,7 ; 0,7) sont "
                       "confondus : ST⃗(0 ; 0 ; 0) est nul, et le cône n'a pas d'axe."}
        << "2. Conclusion. Le sommet et le centre de la base sont confondus : le cône n'a pas d'axe.";
    // Both the axis and the line are undefined. The two sentences share the conclusion's line, the
    // axis first.
    QTest::newRow("no-axis-no-line") << entries("1 1 1", "1 1 1", "60", "2 0 0", "2 0 0") << Meeting::NoPoint
                                     << QStringList{}
                                     << "2. Conclusion. Le sommet et le centre de la base sont confondus : le cône "
                                        "n'a pas d'axe. Les deux points de la droite sont confondus : la droite "
                                        "n'est pas définie.";
    // The cone exists even though the line does not, so the text gives the cone's equation in full
    // and ends at step 5, in place of an equation in t.
    QTest::newRow("line-points-equal")
        << onCone("90", "1 0 2", "1 0 2") << Meeting::NoPoint
        << QStringList{"Cette équation multipliée par −2 a des coefficients entiers : x² + y² − z² = 0.",
                       "4. Droite. Les points A(1 ; 0 ; 2) et B(1 ; 0 ; 2) sont confondus : AB⃗(0 ; 0 ; 0) est "
                       "nul et ne dirige aucune droite. Les étapes suivantes, qui cherchent les points de la droite "
                       "sur le cône, ne s'appliquent pas."}
        << "5. Conclusion. Les deux points de la droite sont confondus : la droite n'est pas définie.";
    QTest::newRow("line-points-equal-in-decimals")
        << onCone("50", "1 0 2", "1 0 2") << Meeting::NoPoint << QStringList{"cos²α = cos²(25°) ≈ 0,82139380484327."}
        << "5. Conclusion. Les deux points de la droite sont confondus : la droite n'est pas définie.";
    const QString axisWords = "Les étapes habituelles (une équation du second degré en t) ne s'appliquent pas : on "
                              "cherche directement où la droite rencontre l'axe.";
    // At 0° the cone is reduced to its axis, met where SM⃗ ∧ u⃗ = 0⃗. With v⃗(2 ; 0 ; 1), the
    // vector is (0 ; 1 − 2t ; 0), zero at t = 1/2. The expected kind is Tangent: for these
    // flattened cones it stands for a single point other than the apex, and the closing sentence
    // differs.
    QTest::newRow("zero-angle-crossing")
        << onCone("0", "-1 0 0", "1 0 1") << Meeting::Tangent
        << QStringList{"SM⃗(t) ∧ u⃗ = SA⃗ ∧ u⃗ + t (v⃗ ∧ u⃗) = (0 ; 1 ; 0) + t (0 ; −2 ; 0).",
                       "Un seul t l'annule : t₁ = 1/2.", "6. Points. I₁ = M(1/2) = (0 ; 0 ; 1/2)."}
        << "Un point d'intersection : la droite coupe l'axe.";
    QTest::newRow("zero-angle-through-apex")
        << onCone("0", "-1 0 -1", "1 0 1") << Meeting::Apex << QStringList{} << "Un point d'intersection : le sommet.";
    QTest::newRow("zero-angle-the-axis")
        << onCone("0", "0 0 3", "0 0 5") << Meeting::LineOnCone
        << QStringList{"Les deux vecteurs sont nuls : la droite est l'axe lui-même, et tout t convient."}
        << "6. Conclusion. La droite est contenue dans le cône.";
    // Here v⃗ = u⃗, so v⃗ ∧ u⃗ = 0⃗, while SA⃗ ∧ u⃗ = (0 ; −1 ; 0) does not depend on t and stays
    // nonzero.
    QTest::newRow("zero-angle-parallel")
        << onCone("0", "1 0 0", "1 0 1") << Meeting::NoPoint
        << QStringList{"v⃗ ∧ u⃗ est nul, mais pas SA⃗ ∧ u⃗ : la droite est parallèle à l'axe, sans le rencontrer. "
                       "Aucune solution."}
        << "6. Conclusion. Aucun point d'intersection.";
    // SM⃗(t) ∧ u⃗ = (t ; −1 ; 0): the first coordinate can be zero, the second cannot, so no t
    // satisfies both.
    QTest::newRow("zero-angle-skew") << onCone("0", "1 0 0", "1 1 0") << Meeting::NoPoint
                                     << QStringList{"Aucun t n'annule ce vecteur : la droite ne rencontre pas l'axe."}
                                     << "6. Conclusion. Aucun point d'intersection.";
    // At 180°, α = 90° and cos²α = 0, which turns the cone's equation into (SM⃗·u⃗)² = 0, the
    // plane z = 0. The equation in t is then of the first degree, and the point is described as in
    // the plane, not on a nappe.
    QTest::newRow("flat-angle-crossing") << onCone("180", "1 0 -1", "1 0 1") << Meeting::Tangent
                                         << QStringList{"soit z = 0. Le « cône » s'est aplati en un plan",
                                                        "SM⃗(t)·u⃗ = t − 1 = 0.", "Soit t₁ = 1.",
                                                        "I₁ : dans le plan du cône."}
                                         << "Un point d'intersection : la droite coupe le plan.";
    QTest::newRow("flat-angle-in-the-plane")
        << onCone("180", "1 0 0", "0 1 0") << Meeting::LineOnCone
        << QStringList{"L'équation se réduit à 0 = 0 : la droite est dans le plan, et tout t convient."}
        << "6. Conclusion. La droite est contenue dans le cône.";
    // Both points have z = 1, so SM⃗(t)·u⃗ = 1 for each t and the equation has no solution.
    QTest::newRow("flat-angle-parallel")
        << onCone("180", "1 0 1", "0 1 1") << Meeting::NoPoint
        << QStringList{"Elle se réduit à 1 = 0, qui est fausse : la droite est parallèle au plan, sans le "
                       "rencontrer."}
        << "6. Conclusion. Aucun point d'intersection.";
}

void TstSolution::conclusions()
{
    QFETCH(Entries, typed);
    QFETCH(Meeting, meeting);
    QFETCH(QStringList, lines);
    QFETCH(QString, last);

    // The rows are written with decimal points; without this step, entries such as 0.7 would not
    // be in the form typed in French.
    const Entries frenchTyped = localized(typed, french);
    const WorkedSolution s = workedSolution(frenchTyped, french);
    QCOMPARE(s.meeting, meeting);
    const QString text = solutionText(s, french);
    QStringList trimmed;
    for (const QString &line : text.split(u'\n'))
        trimmed << line.trimmed();
    // A row may quote part of a line, but not a passage that runs over a line break, since each
    // line is searched on its own.
    for (const QString &line : lines)
        QVERIFY2(std::any_of(trimmed.begin(), trimmed.end(), [&](const QString &l) { return l.contains(line); }),
                 qPrintable(line + "\n---\n" + text));
    // Equality on the last line also shows that nothing, not even a line break, follows the
    // conclusion.
    QCOMPARE(trimmed.constLast(), last);
    // The agreement test runs on these rows too, so an expected text cannot be right here while
    // the points contradict the verification.
    const QString why = disagreement(frenchTyped, french);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

// Lighter numbers, the reasoning a pupil misses, and paper against the
// window: what each presentation says and never says.
void TstSolution::asATextbookWritesIt_data()
{
    // The columns onPaper and decimals become the Presentation passed to solutionText. The strings
    // in says and never are searched in the whole text, so they may hold line breaks with the
    // indents that follow them.
    QTest::addColumn<Entries>("typed");
    QTest::addColumn<bool>("onPaper");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QStringList>("never");

    // ST⃗(0 ; −13 ; 0) = 13 u⃗ and AB⃗(0 ; 16 ; 0) = 16 v⃗, so both directions get shortened. On
    // the line SM⃗·u⃗ = 12 − t, and the equation becomes (t − 12)² = 20: t = 12 ± 2√5, and y = −8
    // + t is about 8.472 or −0.472.
    const Entries readme = entries("9 4 -3", "9 -9 -3", "90", "5 -8 -5", "5 8 -5");
    // Words that speak of the program; the rows meant for paper forbid them.
    const QStringList software{"fenêtre", "π pris à 15 chiffres"};
    QTest::newRow("reduced-directions")
        << readme << true << 3
        << QStringList{"on peut prendre u⃗(0 ; −1 ; 0), colinéaire à ST⃗ et de même sens (ST⃗ = 13 u⃗)",
                       "on peut prendre v⃗(0 ; 1 ; 0), colinéaire à AB⃗ et de même sens (AB⃗ = 16 v⃗).",
                       "⎧ x = 5\n   ⎪ y = −8 + t\n   ⎪ z = −5\n   ⎩ t ∈ ℝ.",
                       "⎧ x = 9\n   ⎪ y = 4 − k\n   ⎪ z = −3\n   ⎩ k ∈ ℝ.",
                       "Sous forme symétrique : (x − 9) / 0 = (y − 4) / (−13) = (z + 3) / 0",
                       "soit 1/2 t² − 12t + 62 = 0, ou, multipliée par 2 : t² − 24t + 124 = 0.",
                       "Cette équation multipliée par −2 a des coefficients entiers : x² − y² + z² − 18x + 8y + 6z + 74 = 0.",
                       "≈ (5 ; 8,472 ; −5)", "SI₁⃗·u⃗ = −2√5 < 0 : I₁, nappe opposée",
                       "SI₂⃗·u⃗ = 2√5, 0 < SI₂⃗·u⃗ ≤ ST⃗·u⃗ = 13 : I₂, nappe de la base, sur le cône fini"}
        << software + QStringList{"21632", "8,47213595499958", "X"};
    // Δ = 5 has no square factor: its root is written once.
    QTest::newRow("root-written-once") << entries("-4 8 -3", "-4 8 1", "120", "-9 8 0", "-1 4 -4") << true << 3
                                       << QStringList{"avec √Δ = √5 : t₁ = "} << QStringList{"√5 = √5"};
    // The same entries as above with two decimals, where 8.472… must end at 8,47 and −0.472… at
    // −0,47.
    QTest::newRow("two-decimals") << readme << true << 2 << QStringList{"≈ (5 ; 8,47 ; −5)", "≈ (5 ; −0,47 ; −5)"}
                                  << QStringList{"8,472"};
    // For the window, the setting of 3 decimals leaves the 15 digits untouched. The factor is 169
    // = 13², as ST⃗ = 13 u⃗ enters the equation squared. The forbidden string ends with a space
    // because "8,472" alone is also the start of the expected 8,47213595499958.
    QTest::newRow("window-keeps-15-digits")
        << readme << false << 3
        << QStringList{"≈ (5 ; 8,47213595499958 ; −5)",
                       "La fenêtre de l'équation, qui part de ST⃗ et non de u⃗, montre cette équation multipliée par 169, "
                       "en X, Y et Z",
                       "Sous forme symétrique, comme l'écrit la fenêtre de l'équation : (x − 9) / 0"}
        << QStringList{"8,472 "};
    QTest::newRow("reasoning")
        << onCone("90", "1 0 0", "2 0 1") << true << 3
        << QStringList{"cos(SM⃗, u⃗) = SM⃗·u⃗ / (SM × ‖u⃗‖)",
                       "si et seulement si ce cosinus vaut cos α ou −cos α (les deux nappes)",
                       "S vérifie aussi cette égalité",
                       "Un point I du cône est sur la nappe de la base si SI⃗·u⃗ > 0, sur la nappe opposée si SI⃗·u⃗ < 0",
                       "si et seulement si 0 ≤ SI⃗·u⃗ ≤ ST⃗·u⃗.",
                       "Il est nul si et seulement si (v⃗·u⃗)² = cos²α × ‖v⃗‖² × ‖u⃗‖², c'est-à-dire si la direction de la "
                       "droite fait avec l'axe l'angle α"}
        << software;
    // The equation first comes out as −1/2 t² + t − 1/2 = 0. Multiplying by −2 rather than 2 gives
    // the form that reads directly as a square.
    QTest::newRow("double-root-as-a-square")
        << onCone("90", "1 -1 1", "1 1 1") << true << 3 << QStringList{"t² − 2t + 1 = (t − 1)²"}
        << QStringList{"−t² + 2t − 1 = 0"};
    // AB⃗(0 ; 1/2 ; 2) is replaced by the whole direction v⃗(0 ; 1 ; 4), so SM⃗·u⃗ = 4t and SM² =
    // 17t². That is a single term without parentheses, so a × must keep 1/2 and 17 from running
    // together.
    QTest::newRow("factor-apart-from-one-term")
        << onCone("90", "0 0 0", "0 0.5 2") << true << 3 << QStringList{"(4t)² = 1/2 × 17t²,"}
        << QStringList{"1/2 17"};
    // With u⃗(1 ; 0 ; 1), the coefficients of x² and z² are 1 − 1/2 × 2 = 0 exactly, yet the
    // window's rounded calculation shows such terms. The text has to explain them, so its usual
    // sentence must not lead straight to the line beginning "Cette".
    QTest::newRow("window-tiny-terms")
        << entries("4 -1 6", "5 -1 7", "90", "4 -7 -7", "4 1 9") << false << 3
        << QStringList{"Le terme en x² (", "et le terme en z² (", "de la fenêtre ont un coefficient exact nul"}
        << QStringList{"C'est, terme à terme, l'équation que montre la fenêtre de l'équation, en X, Y et Z ; elle en "
                       "écrit les coefficients à 15 chiffres, calculés en double précision avec π pris à 15 chiffres, "
                       "si bien que ses derniers chiffres peuvent différer.\n   Cette"};
    // Three decimals apply to each rounded value: Δ ≈ 71.8502968846119 gives 71.850, written 71,85
    // because the final zero is dropped.
    QTest::newRow("decimals-on-paper")
        << entries("1 2 3", "2 4 5", "50", "1 0 0", "1 0 1") << true << 3
        << QStringList{"cos²α = cos²(25°) ≈ 0,821.", "Δ = b² − 4ac ≈ 71,85 > 0", "I₁ = M(t₁) ≈ (1 ; 0 ; −0,607)"}
        << software + QStringList{"0,82139380484327"};
}

void TstSolution::asATextbookWritesIt()
{
    QFETCH(Entries, typed);
    QFETCH(bool, onPaper);
    QFETCH(int, decimals);
    QFETCH(QStringList, says);
    QFETCH(QStringList, never);
    // Each row is typed with decimal points and read in French; the two columns fill Presentation
    // in the order paper, then decimals.
    const QString text
        = solutionText(workedSolution(localized(typed, french), french), french, Presentation{onPaper, decimals});
    for (const QString &words : says)
        QVERIFY2(text.contains(words), qPrintable(words + "\n---\n" + text));
    for (const QString &words : never)
        QVERIFY2(!text.contains(words), qPrintable(words + "\n---\n" + text));
}

void TstSolution::axisOnASheet_data()
{
    QTest::addColumn<Entries>("typed");
    QTest::addColumn<QString>("symmetric"); // on a sheet; empty for none

    // ST along y: the symmetric form would divide x − 9 and z + 3 by 0.
    QTest::newRow("a zero denominator") << entries("9 4 -3", "9 -9 -3", "90", "5 -8 -5", "5 8 -5") << QString();
    // ST⃗(−4 ; 4 ; −2) gives the denominators as they stand, not shortened to (−2 ; 2 ; −1).
    // Negative ones are put in parentheses, and a zero coordinate of the apex leaves y alone in
    // its numerator.
    QTest::newRow("none zero") << entries("5 0 7", "1 4 5", "90", "6 1 9", "3 -2 3")
                               << QStringLiteral("Sous forme symétrique : (x − 5) / (−4) = y / 4 = (z − 7) / (−2).");
}

// A sheet gives the axis as a parametric representation, and a symmetric
// form only where no denominator is zero; the companion's text keeps it.
void TstSolution::axisOnASheet()
{
    QFETCH(Entries, typed);
    QFETCH(QString, symmetric);
    const WorkedSolution s = workedSolution(localized(typed, french), french);
    // The third member of Presentation asks for a sheet; the last check of this test leaves it
    // out, with the same solution and the same decimals.
    const QString sheet = solutionText(s, french, Presentation{true, 3, true});
    QVERIFY2(sheet.contains(QStringLiteral("Une représentation paramétrique de l'axe est :")), qPrintable(sheet));
    // Without a zero denominator in the form, the sentence explaining one has no place on a sheet.
    QVERIFY2(!sheet.contains(QStringLiteral("dénominateur nul")), qPrintable(sheet));
    if (symmetric.isEmpty())
        QVERIFY2(!sheet.contains(QStringLiteral("Sous forme symétrique")), qPrintable(sheet));
    else
        QVERIFY2(sheet.contains(symmetric), qPrintable(sheet));
    QVERIFY(solutionText(s, french, Presentation{true, 3}).contains(QStringLiteral("Sous forme symétrique : ")));
}

// The cases of the verification's own tests, and magnitudes and notations far
// from the usual.
void TstSolution::agreesWithVerificationAndExactValues_data()
{
    QTest::addColumn<Entries>("typed");
    // The rows mix angles that are negative, beyond a half turn or as large as 1E70, and
    // coordinates from 1E-30 to 1E300. Several differ from a special case by less than a double
    // can hold: 1.000000000000000000000000000001 reads as 1, which would make the line a tangent.
    const Entries cases[] = {
        onCone("90", "0 -1 0", "1 0 1"),
        onCone("90", "-0.1 0.7 0.5", "0.7 0.1 0.5"),
        onCone("90", "-1 0 0.5", "1 0 1"),
        onCone("90", "-3 1 2", "3 1 2"),
        onCone("60", "1 0 1", "1 0 0"),
        onCone("120", "1 2 0", "1.5 -1 3"),
        onCone("270", "2 1 0", "-1 1 3"),
        onCone("300", "0.25 0 0", "0.25 0 1"),
        onCone("37.5", "1.5 -1.5 2.0", "1.5 1.5 2.0"),
        onCone("1E70", "1 0 0", "1 0 1"),
        entries("1.25 -2.5 0.75", "1.25 -2.5 4.75", "37.5", "1.5 -1.5 2.0", "1.5 1.5 2.0"),
        entries("1 2 3", "2 4 5", "50", "1 0 0", "1 0 1"),
        entries("0 0 0", "0.9999999999999982 0 1", "90", "2 2 0", "2 2 1"),
        entries("1E10 0 0", "1E10 0 1", "90", "1E10 -5 3", "1E10 5 3"),
        entries("1E-10 0 0", "1E-10 0 1E-10", "60", "0 0 1E-9", "1E-9 1E-9 2E-9"),
        entries("1E300 0 0", "1E300 0 1", "45", "1E300 0 1E10", "1E300 1 1E10"),
        entries("-4 3 3", "0 3 7", "90", "-2 2 1", "-2 2 1"),
        entries("2.622 2.778 9.243", "2.622 2.748 9.213", "-90", "2.642 2.708 9.223", "2.602 2.728 9.263"),
        onCone("179.9999", "1 0 -1", "1 0 1"),
        onCone("0.0001", "-1 0 0", "1 0 1"),
        onCone("135", "1 2 3", "-2 1 0.5"),
        // The verification's hardest cases: a hair's breadth from a tangent,
        // a parallel, the base circle, an exact zero.
        onCone("90", "1 0 1", "1 1 1.000000000000000000000000000001"),
        onCone("90", "0 1E-30 0", "1 0 1"),
        onCone("90", "1E-20 0 0", "1 0 1"),
        onCone("90", "0 1E-20 0", "1 0 1"),
        onCone("30", "1 0 0", "1 0 0"),
        onCone("90", "1E-10 0 0", "1 0 1"),
        // The window reads B − A as (0 ; −2 ; 0) and orders its points by y.
        onCone("60", "0.5 1 1", "0.5 -1 1.00000000000000001"),
    };
    // The row number at the front keeps the names distinct and easy to find, and the typed entries
    // after it show the case without looking it up.
    int row = 0;
    for (const Entries &typed : cases)
        QTest::addRow("%d-%s", row++, qPrintable(typed.toList().join(u' '))) << typed;
    // Entries of a thousand digits, the most the exact values read, where the
    // decimals need thousands of bits: the solution raises its precision
    // until they are certain.
    const QString longDigits = "1." + QString(mostExactDigits - 1, u'7'),
                  nearlyOne = "1." + QString(mostExactDigits - 2, u'0') + "1";
    // Each long number has exactly mostExactDigits digits: 1 and n − 1 sevens, or 1, n − 2 zeros
    // and a final 1. The angle 60° gives the rational cos²(30°) = 3/4 and 50° an irrational value,
    // so both ways of writing results are tried.
    for (const char *angle : {"60", "50"})
        QTest::addRow("long-decimals-%s", angle)
            << entries("0 0 0", "0 0 " + longDigits, QString::fromLatin1(angle), "1 0 0", "1 0 " + nearlyOne);
    QTest::newRow("huge-exponents") << entries("1E300 0 0", "1E300 0 1", "45", "1E300 0 1E10", "1E300 1 1E10");
}

void TstSolution::agreesWithVerificationAndExactValues()
{
    QFETCH(Entries, typed);
    // The same entries are compared in both languages, each time typed, calculated and written in
    // one locale.
    for (const QLocale &locale : {french, english}) {
        const QString why = disagreement(localized(typed, locale), locale);
        QVERIFY2(why.isEmpty(), qPrintable(locale.name() + u' ' + why));
    }
}

void TstSolution::agreesOnRandomEntries()
{
    // Small whole numbers meet every kind of case often, decimals and the
    // angles of every degree of cos²α less often; the seed is fixed so that
    // a failure shows again.
    QRandomGenerator random(20261215);
    // Both kinds are present: 90°, 60°, 120°, 0°, 180°, −90° and 300° give a rational cos²α, the
    // others an irrational one. 0° and 180° also bring in the axis and the plane.
    const char *const angles[] = {"90", "60", "120", "0", "180", "-90", "300", "45", "30", "72", "50", "37.5", "135"};
    const auto coordinate = [&] {
        // The upper bound is excluded, so the whole part runs from −3 to 3. One coordinate in four
        // gets ".5" appended as text: −3 becomes −3.5 and 0 becomes 0.5.
        const int whole = random.bounded(-3, 4);
        return random.bounded(4) == 0 ? QString::number(whole) + ".5" : QString::number(whole);
    };
    // Elements between braces are evaluated from left to right, so the draws fall on x, y and z in
    // that order.
    const auto pointText = [&] { return QStringList{coordinate(), coordinate(), coordinate()}.join(u' '); };
    for (int i = 0; i < 1500; ++i) {
        const QString apex = pointText();
        // A line through the apex now and then, and an axis along Z often.
        const QString base = random.bounded(2) == 0 ? apex.section(u' ', 0, 1) + " " + coordinate() : pointText();
        // One draw in eight puts A on the apex. Nothing is filtered out afterwards: the base
        // centre may coincide with the apex, or B with A, so undefined axes and lines can come up
        // as well.
        const QString a = random.bounded(8) == 0 ? apex : pointText();
        const Entries typed
            = entries(apex, base, QString::fromLatin1(angles[random.bounded(int(std::size(angles)))]), a, pointText());
        const QString why = disagreement(localized(typed, french), french);
        // The message gives the entries as drawn, with decimal points, ready to be copied into a
        // row of a table.
        QVERIFY2(why.isEmpty(), qPrintable(typed.toList().join(u' ') + ": " + why));
    }
}

// Lines on a boundary (tangent, parallel to a generator, through the apex,
// on the cone, through the base circle) pushed off it by 10^−k either way:
// the kinds change exactly where the verification says they do.
void TstSolution::agreesNearEveryBoundary()
{
    // Each entry holds the full angle, then A and B as onCone() takes them. The z of B must be a
    // plain whole number, because the loop below reads it with toInt().
    const char *const boundaries[][3] = {
        {"90", "1 -1 1", "1 1 1"}, {"90", "1 0 0", "2 0 1"}, {"90", "-1 0 -2", "1 0 2"},
        {"90", "0 0 0", "1 0 1"},  {"90", "1 0 0", "1 0 1"}, {"45", "1 0 0", "1 0 1"},
        {"60", "1 -1 1", "1 1 1"}, {"0", "-1 0 0", "1 0 1"}, {"180", "1 0 -1", "1 0 1"},
    };
    for (const auto &[angle, a, b] : boundaries) {
        // An offset of 10^−3 or 10^−15 still shows in a double near 1; 10^−40 and 10^−100 do not,
        // so they need exact reading of the entries or a raised precision.
        for (const int k : {3, 15, 40, 100}) {
            for (const char *sign : {"", "-"}) {
                // Z of the second point, 1 or 2, plus or minus 10^−k.
                QStringList last = QString::fromLatin1(b).split(u' ');
                const int z = last[2].toInt();
                // The offset is built as text, since no double could carry it. For z = 2 and k =
                // 3, the minus side is "1.999" and the plus side "2.001", with k − 1 = 2 zeros
                // before the 1.
                last[2] = *sign ? QStringLiteral("%1.%2").arg(z - 1).arg(QString(k, u'9'))
                                : QStringLiteral("%1.%2").arg(z).arg(QString(k - 1, u'0') + u'1');
                const Entries typed = onCone(angle, a, last.join(u' ').toLatin1().constData());
                const QString why = disagreement(localized(typed, french), french);
                QVERIFY2(why.isEmpty(), qPrintable(typed.toList().join(u' ') + ": " + why));
            }
        }
    }
}

void TstSolution::expandedIsTheWindowsEquation_data()
{
    QTest::addColumn<Entries>("typed");
    QTest::newRow("readme") << onCone("90", "1 0 0", "1 0 1");
    QTest::newRow("apex-away") << entries("1 2 3", "2 4 5", "60", "1 0 0", "1 0 1");
    QTest::newRow("decimals") << entries("1 2 3", "2 4 5", "50", "1 0 0", "1 0 1");
    // ST⃗(0 ; 0 ; 4) = 4 u⃗, so the window's coefficients are 4² = 16 times the solution's. This
    // row shows that the factor is applied.
    QTest::newRow("decimal-entries") << entries("1.25 -2.5 0.75", "1.25 -2.5 4.75", "37.5", "1 0 0", "1 0 1");
    QTest::newRow("flat") << entries("1 -1 2", "3 0 1", "180", "1 0 0", "1 0 1");
}

// Term for term, to the rounding of the window's doubles and of its π.
void TstSolution::expandedIsTheWindowsEquation()
{
    QFETCH(Entries, typed);
    const Entries frenchTyped = localized(typed, french);
    CalcState state;
    // No locale is passed: the French entries are read with the default locale that init() has
    // set.
    ComputeConeEquation(frenchTyped, state);
    const WorkedSolution s = workedSolution(frenchTyped, french);
    // The pointer leads into s.steps, so it holds as long as s does. It stays null if no cone step
    // was written, which the check after the loop catches before any use.
    const ConeStep *cone = nullptr;
    for (const Step &step : s.steps)
        if (const auto *c = std::get_if<ConeStep>(&step))
            cone = c;
    QVERIFY(cone);
    // The order must be that of cone->expanded, as the two arrays are compared index by index:
    // squares, products xy, xz and yz, then x, y, z and the constant.
    const Value *window[] = {&state.CoefX2, &state.CoefY2, &state.CoefZ2, &state.CoefXY, &state.CoefXZ,
                             &state.CoefYZ, &state.CoefX,  &state.CoefY,  &state.CoefZ,  &state.Cst};
    // The tolerance is measured against the largest coefficient and not against each one. A
    // coefficient that is exactly zero in the solution may be a tiny rounding residue in the
    // window, and a tolerance relative to that residue would fail.
    double size = 0;
    for (const Value *c : window)
        size = std::max(size, std::fabs(c->number()));
    // The window starts from ST, the solution from the smallest whole vector
    // along it: the window's equation is the solution's times scale².
    const double factor = valueOf(cone->windowFactor, french);
    // A solution value that cannot be read back is NAN, which makes the comparison below false and
    // so fails the row.
    for (int i = 0; i < 10; ++i) {
        const double expanded = valueOf(cone->expanded[i], french) * factor;
        QVERIFY2(std::fabs(expanded - window[i]->number()) <= 1e-12 * size,
                 qPrintable(QStringLiteral("coefficient %1: %2 against %3")
                                .arg(i)
                                .arg(expanded, 0, 'g', 17)
                                .arg(window[i]->number(), 0, 'g', 17)));
    }
}

// Each decimal written is the true value rounded to 15 digits: here where
// the equation in t cancels much, against MPFR at 2000 bits.
void TstSolution::decimalsAreCertain()
{
    // a = p² − k·u²·v² nearly cancels: the line is within 10^−40 of a
    // direction parallel to a generator at 45°... which no rational line is,
    // so take it near one at 50° through the digits of tan 25°.
    const Entries typed = onCone("50", "1 0 0", "1.4663076581549986 0 1");
    const WorkedSolution s = workedSolution(localized(typed, french), french);
    const EquationStep *step = nullptr;
    for (const Step &x : s.steps)
        if (const auto *e = std::get_if<EquationStep>(&x))
            step = e;
    QVERIFY(step);
    // cos²(25°) is irrational, so the coefficient is held as rounded digits; the sign, digits and
    // exponent read further down are those of this form.
    QVERIFY(step->a.isApproximate());

    // Recomputes the coefficient apart from the solution's own code. 2000 bits are about 600
    // decimal digits, so losing some ten or twenty to cancellation leaves the 15 compared here
    // untouched.
    mpfr_t k, a, v2, p2;
    mpfr_inits2(2000, k, a, v2, p2, static_cast<mpfr_ptr>(nullptr));
    // Builds k = cos²(25°) in place: π, times 25, divided by 180 to get radians, then the cosine
    // and its square. The angle is half of the 50° typed.
    mpfr_const_pi(k, MPFR_RNDN);
    mpfr_mul_ui(k, k, 25, MPFR_RNDN);
    mpfr_div_ui(k, k, 180, MPFR_RNDN);
    mpfr_cos(k, k, MPFR_RNDN);
    mpfr_sqr(k, k, MPFR_RNDN);
    // a = p² − k·D·V along the whole direction v = (2331538290774993 ; 0 ;
    // 5·10^15), half of 10^16·AB: p = 5·10^15, D = 1, V = v².
    mpfr_set_str(v2, "2331538290774993", 10, MPFR_RNDN);
    // v2 first holds the x coordinate of v⃗, then its square, and finally ‖v⃗‖² once p² is added;
    // p2 holds 5·10^15 and then its square, and serves both that sum and the last subtraction.
    mpfr_sqr(v2, v2, MPFR_RNDN);
    mpfr_set_str(p2, "5e15", 10, MPFR_RNDN);
    mpfr_sqr(p2, p2, MPFR_RNDN);
    mpfr_add(v2, v2, p2, MPFR_RNDN);
    mpfr_mul(a, k, v2, MPFR_RNDN);
    // The two terms are both near 2.5·10^31, so the leading digits cancel in this subtraction.
    mpfr_sub(a, p2, a, MPFR_RNDN);
    mpfr_exp_t exponent = 0;
    // Asks for 15 significant digits. MPFR returns them without a decimal point, with a leading
    // minus if negative, and allocates the string itself, hence mpfr_free_str.
    char *digits = mpfr_get_str(nullptr, &exponent, 10, 15, a, MPFR_RNDN);
    QString expected = QString::fromLatin1(digits);
    mpfr_free_str(digits);
    // Everything is released before the comparisons, because a failing QCOMPARE returns from the
    // function at once.
    mpfr_clears(k, a, v2, p2, static_cast<mpfr_ptr>(nullptr));
    const bool negative = expected.startsWith(u'-');
    expected.remove(u'-');
    // MPFR pads to the 15 digits requested, while the solution's digits carry no final zeros, so
    // these are removed before comparing.
    while (expected.endsWith(u'0'))
        expected.chop(1);
    // The sign is compared on its own because it was taken off the expected digits.
    QCOMPARE(step->a.sign() < 0, negative);
    QCOMPARE(step->a.digits(), expected);
    // MPFR reads its digits as 0.ddd × 10^e and the solution as d.dd × 10^e, one less for the same
    // number: 0.123 × 10³ is 1.23 × 10².
    QCOMPARE(step->a.exponent(), long(exponent) - 1);
    // Guards the purpose of the test: if the entries changed so that less than about ten digits
    // cancelled, the digits above would match without proving much.
    QVERIFY(step->a.exponent() < 31 - 10); // it did cancel, against v² ≈ 3·10^31
}

void TstSolution::latexIsMathematics()
{
    // Between them, the cases bring roots and fractions, decimals for an irrational cos²α, and an
    // entry that itself has a decimal comma.
    const Entries cases[] = {onCone("90", "1 -1 2", "1 1 2"), entries("1 2 3", "2 4 5", "50", "1 0 0", "1 0 1"),
                             onCone("90", "1.5 0 0", "1.5 -1 1")};
    // The outputs are joined, so each expected fragment may come from any one of the cases, while
    // a forbidden one is excluded from them all.
    QString all;
    for (const Entries &typed : cases)
        all += solutionLatex(workedSolution(localized(typed, french), french), french);
    QCOMPARE(all.count("\\begin{align*}"), all.count("\\end{align*}"));
    // One align* a step at most, for all the step's formulas.
    for (const QString &step : all.split(QStringLiteral("\\paragraph{")))
        QVERIFY2(step.count("\\begin{align*}") <= 1, qPrintable(step));
    // The braces matter in TeX: in 0{,}821 they prevent the space normally set after a comma, and
    // in {-} they make the minus a sign, without the spacing of a subtraction.
    for (const char *part : {"\\frac{1}{2}", "\\sqrt{3}", "1 - \\sqrt{3}", "0{,}821", "1{,}5",
                             "\\overrightarrow{ST}", "\\Delta = b^2 - 4ac", "{-}\\frac{1}{2}\\,x^2", "\\begin{cases}", "t\\in\\mathbb{R}"})
        QVERIFY2(all.contains(QString::fromLatin1(part)), part);
    // A true minus in mathematics, no "+ −", no Unicode sign left for TeX.
    for (const char *never : {"+ -", "+ {-}", "\u2212", "\u221a", "\u00b2", "\u2248", "0,8"})
        QVERIFY2(!all.contains(QString::fromUtf8(never)), never);
}

void TstSolution::unreadableEntryThrows()
{
    Entries typed = onCone("90", "1 0 0", "1 0 1");
    // The other entries stay valid, so the error can come from the angle alone.
    typed.Anglecone = "abc";
    try {
        // The result is discarded, as the call is expected to throw. If it returns, QFAIL on the
        // next line ends the test as a failure.
        workedSolution(typed, french);
        QFAIL("no CalcError");
    } catch (const CalcError &error) {
        // The error must also name the entry at fault, which is looked up by the same name as the
        // field changed above.
        QCOMPARE(error.entry(), entryNamed(u"Anglecone"));
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included after
// the class because a class with Q_OBJECT defined in a .cpp file needs its generated code in the
// same file.
QTEST_GUILESS_MAIN(TstSolution)
#include "tst_solution.moc"
