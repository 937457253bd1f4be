// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answers/answer_check.h"
#include "answers/answer_error.h"
#include "answers/answer_reader.h"
#include "answers/certain_real.h"
#include "calculation/calc_error.h"
#include "calculation/cone_equation.h"
#include "calculation/intersection.h"
#include "exact/decimal_rounding.h"
#include "exact/exact.h"
#include "exact/exact_decimal.h"
#include "solution/solution.h"
#include "tests/calc_test_support.h"
#include "verification/verification.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Tests how a pupil's answers about a cone and a line are judged: the cone's equation, the number
// of common points and the points themselves. A case is thirteen numbers in one string, apex S,
// axis point T, full angle, then the line's A and B; this helper makes them the Entries an
// AnswerChecker is built from. Table-driven slots compare verdict, places and mistake code with
// literals, while the sweeps give computed exact or verified values back to the checker. The last
// slots run the program itself with --corriger and check its output, messages and exit status.
Entries entries(const char *line)
{
    // Skipping empty parts lets the strings below set off S, T, the angle, A and B with double
    // spaces. "-3 -8 0  -3 -8 1  90  1 0 0  1 0 1" still gives 13 texts; an empty one kept between
    // them would push the angle away from index 6.
    return Entries::fromList(QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts));
}

// Apex (−3 ; −8 ; 0), axis along z, 90°: (x + 3)² + (y + 8)² = z²; the line
// x = 1, y = 0 meets it at z = ±4√5.
const char *const vertical90 = "-3 -8 0  -3 -8 1  90  1 0 0  1 0 1";
// Apex O, u = (0 ; 0 ; 2), 60°: 3x² + 3y² − z² = 0.
const char *const upright60 = "0 0 0  0 0 2  60  1 0 0  1 0 1";
// Apex O, u = (0 ; 0 ; 1), 120°: x² + y² − 3z² = 0.
const char *const wide120 = "0 0 0  0 0 1  120  1 0 0  1 0 1";
// The first cone and x = 1, z = 2y: two points whose coordinates hold √19.
const char *const slanted = "-3 -8 0  -3 -8 1  90  1 0 0  1 1 2";
// Tangent in the plane z = 5.
const char *const tangent = "-3 -8 0  -3 -8 1  90  2 0 5  2 1 5";
// Parallel to the generator of direction (1 ; 0 ; 1).
const char *const parallel = "-3 -8 0  -3 -8 1  90  0 0 0  1 0 1";
// A generator: the whole line is on the cone.
const char *const generator = "-3 -8 0  -3 -8 1  90  -3 -8 0  -2 -8 1";
// Through no point of the cone.
const char *const missing = "-3 -8 0  -3 -8 1  90  0 0 0  0 1 0";

// Angles whose cos² is irrational. Apex O, axis z, 50°: k = cos²25° =
// 0,821393804843270, z² = k(x² + y² + z²); x = 1, y = 0 meets it at
// z = ±cot 25° = ±2,14450692050956.
const char *const upright50 = "0 0 0  0 0 1  50  1 0 0  1 0 1";
// Apex (1 ; 2 ; 3), u = (0 ; 0 ; 2), 50°: 4(z − 3)² = 4k|P − S|²; the line
// (2 ; 2 + t ; t) meets it at t = 0,551246557808147 and
// t = −2,21841803838938.
const char *const shifted50 = "1 2 3  1 2 5  50  2 2 0  2 3 1";
// Through the apex: the one point is S, exactly, at any angle.
const char *const apex50 = "0 0 0  0 0 1  50  0 0 0  1 1 1";
// 45°: k = (2 + √2)/4 lies in Q(√2), and so do the points
// (1 ; 0 ; ±(1 + √2)).
const char *const upright45 = "0 0 0  0 0 1  45  1 0 0  1 0 1";

} // namespace

// Qt Test runs the private slots in declaration order. A slot X with a companion X_data runs once
// per row of the table that companion fills, so the two names must stay in step. No member carries
// state from one slot to the next: the checkers are locals.
class TstAnswers : public QObject
{
    Q_OBJECT

private slots:
    void equation_data();
    void equation();
    void count_data();
    void count();
    void points_data();
    void points();
    void exactTextsAreRight_data();
    void exactTextsAreRight();
    void rightAnswersSweep();
    void unreadable_data();
    void unreadable();
    void uncheckableCase();
    void digitsNearBoundary_data();
    void digitsNearBoundary();
    void irrationalAnglesSweep();
    void decimalsOnlyWhenTrue_data();
    void decimalsOnlyWhenTrue();
    void sentencesHoldNoAnswer();
    void pupilsOwnChoices_data();
    void pupilsOwnChoices();
    void teachersAnswer_data();
    void teachersAnswer();
    void program_data();
    void program();
    void programBadLines();
};

void TstAnswers::equation_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("mistake");
    QTest::addColumn<QString>("sentenceHas");

    // The literals are decoded as UTF-8 because answers and sentences hold ², √, − and accented
    // letters. An empty mistake is compared as such and means no code is expected, whereas an
    // empty sentence accepts whatever comes, since a string contains the empty one.
    const auto row = [](const char *name, const char *entries, const char *typed, const char *verdict,
                        const char *mistake = "", const char *sentence = "") {
        QTest::newRow(name) << QString::fromUtf8(entries) << QString::fromUtf8(typed) << QString::fromUtf8(verdict)
                            << QString::fromUtf8(mistake) << QString::fromUtf8(sentence);
    };
    // The same equation in every notation.
    row("squares", vertical90, "(x+3)²+(y+8)²=z²", "juste");
    row("double-star", vertical90, "(x+3)**2 + (y+8) ** 2 = z**(2)", "juste");
    // Expanding gives 6x from (x + 3)², 16y from (y + 8)² and the constant 9 + 64 = 73.
    row("expanded-caret", vertical90, "x^2 + y^2 - z^2 + 6x + 16y + 73 = 0", "juste");
    row("capitals-minus-sign", vertical90, "X² + Y² − Z² + 6X + 16Y + 73 = 0", "juste");
    row("sides-swapped", vertical90, "z^2 = (x + 3)(x + 3) + (y+8)^2", "juste");
    // With cos²45° = 1/2, doubling gives 2z² = (x+3)² + (y+8)² + z², which is the cone again once
    // one z² is taken from both sides.
    row("textbook", vertical90, "z² = 1/2 × ((x+3)² + (y+8)² + z²)", "juste");
    row("decimal-comma", vertical90, "0,5(x+3)² + 0,5(y+8)² − 0,5z² = 0", "juste");
    // The degree that counts is the one left after like terms cancel: (x+3)³ = x³ + 9x² + 27x +
    // 27, and taking away x³ + 8x² + 21x + 18 leaves x² + 6x + 9 = (x+3)².
    row("cubes-cancel", vertical90, "(x+3)^3 - x^3 - 8x^2 - 21x - 18 + (y+8)^2 = z^2", "juste");
    row("no-right-side", vertical90, "(x+3)²+(y+8)²-z²", "juste");
    // Here u² = 4, and dividing by it is a legitimate way to write the equation: (2z)²/4 = z²,
    // then z² = 3/4 (x² + y² + z²) gives z² = 3x² + 3y². The next row keeps the 4 on the right
    // instead, and both must be accepted.
    row("divided-by-u2", upright60, "(2z)²/4 = 3/4 (x² + y² + z²)", "juste");
    row("textbook-60", upright60, "(2z)² = 3/4 × (x² + y² + z²) × 4", "juste");
    // A proportional equation is juste when its factor comes from a usual way of writing this
    // cone, such as the 1/2 of cos²45° in the textbook row. The factors 2, 1.5, √2 and −3 of these
    // rows do not, so they expect facteur; the sentence names the factor with its sign.
    row("multiple", vertical90, "2x²+2y²−2z²+12x+32y+146=0", "facteur", "", "multipliée par 2 :");
    row("multiple-decimal-point", vertical90, "1.5(x+3)²+1.5(y+8)²=1.5z²", "facteur");
    row("multiple-sqrt", vertical90, "sqrt(2)(x+3)²+√2(y+8)²=√2 z²", "facteur", "", "multipliée par √2 :");
    row("multiple-negative", vertical90, "3z² = 3(x+3)²+3(y+8)²", "facteur", "", "multipliée par −3 :");
    row("empty", vertical90, "  ", "vide");
    // Each mistake, recognised exactly.
    row("angle-total", vertical90, "z^2 = 0", "faux", "angle-total", "α = 45°, pas 90°");
    // cos²60° = 1/4 taken for cos²30° = 3/4: z² = 1/4 (x² + y² + z²) becomes 3z² = x² + y².
    row("angle-total-60", upright60, "x²+y²=3z²", "faux", "angle-total", "α = 30°, pas 60°");
    row("cos-non-carre-90", vertical90, "z² = (√2/2)((x+3)²+(y+8)²+z²)", "faux", "cos-non-carre");
    row("cos-non-carre-60", upright60, "2z² = √3(x²+y²+z²)", "faux", "cos-non-carre");
    // At 120° α is 60°, so cos²α = 1/4, cos α = 1/2, sin²α = 3/4 and tan²α = 3 are four different
    // factors. At 90° sin²α equals cos²α, and the sin-carre mistake would produce the true
    // equation. For cos α, z² = 1/2 (x² + y² + z²) gives x² + y² = z².
    row("cos-non-carre-120", wide120, "x²+y²=z²", "faux", "cos-non-carre", "1/4");
    row("sin-carre", wide120, "3x²+3y²=z²", "faux", "sin-carre");
    row("tan-carre", wide120, "3x²+3y²+2z²=0", "faux", "tan-carre");
    row("signe-sommet", vertical90, "(x−3)²+(y−8)²=z²", "faux", "signe-sommet", "au lieu de les retrancher");
    // Leaving out u² = 4 gives (2z)² = 3/4 (x² + y² + z²), so 16z² = 3x² + 3y² + 3z² and 13z² =
    // 3x² + 3y².
    row("u2-oublie", upright60, "3x²+3y²=13z²", "faux", "u2-oublie", "u² = 4");
    // ‖u‖ = 2 in place of u² = 4: 4z² = 3/2 (x² + y² + z²), so 8z² = 3x² + 3y² + 3z² and 5z² = 3x²
    // + 3y².
    row("norme-u", upright60, "3x²+3y²=5z²", "faux", "norme-u");
    row("base-pour-sommet", vertical90, "(x+3)²+(y+8)²=(z−1)²", "faux", "base-pour-sommet");
    row("coefficient-xz", vertical90, "x²+y²−z²+6x+16y+2xz+73=0", "faux", "coefficient:xz", "celui du terme en xz");
    row("coefficient-constant", vertical90, "x²+y²−z²+6x+16y+72=0", "faux", "coefficient:constante");
    // The other coefficients agree on a factor 2, under which y should have 32 and not 30. The odd
    // one must be named even though the equation as a whole is a multiple.
    row("coefficient-scaled", vertical90, "2x²+2y²−2z²+12x+30y+146=0", "faux", "coefficient:y",
        "celui du terme en y :");
    // S = (−3 ; −8 ; 0) gives −3 − 8 + 0 = −11, not 0. An equation that no listed mistake explains
    // still gets a remark the pupil can verify.
    row("wrong-plane", vertical90, "x + y + z = 0", "faux", "", "pas vérifiée par le sommet S");
    row("zero", vertical90, "0 = 0", "faux", "");
    // At 50°: cos²α rounded first, then the equation exact with it.
    row("rounded-k-4", upright50, "0,8214x²+0,8214y²-0,1786z²=0", "arrondi:4", "", "Seul cos²α est approché");
    // cos²25° = 0,8213938… gives 0,82 at two places and 0,821 at three, whether rounded or cut.
    // The two ways part at six places, 0,821394 against 0,821393, and both are accepted.
    row("rounded-k-2", upright50, "z² = 0,82(x²+y²+z²)", "arrondi:2", "", "Seul cos²α");
    row("cut-k-3", upright50, "z² = 0,821(x²+y²+z²)", "arrondi:3", "", "Seul cos²α");
    row("rounded-k-6", upright50, "z² = 0,821394(x²+y²+z²)", "arrondi:6", "", "Seul cos²α");
    row("cut-k-6", upright50, "z² = 0,821393(x²+y²+z²)", "arrondi:6", "", "Seul cos²α");
    // u² multiplies the shortened value: 4 × 0,8214 = 3,2856.
    row("rounded-k-times-u2", shifted50, "4(z-3)^2 = 3,2856((x-1)^2+(y-2)^2+(z-3)^2)", "arrondi:4", "",
        "Seul cos²α est approché");
    row("divided-by-u2-50", shifted50, "(z-3)^2 = 0,8214((x-1)^2+(y-2)^2+(z-3)^2)", "arrondi:4", "",
        "Seul cos²α est approché");
    // The worked solution's expanded equation, 9cos²α rounded in it.
    row("worked-solution-u2-9", "0 0 0  1 2 2  50  1 0 0  1 0 1",
        "−6,393 x² − 3,393 y² − 3,393 z² + 4xy + 4xz + 8yz = 0", "arrondi:3", "",
        "Seul cos²α × u² est approché, dans une équation exacte ; u² = 9");
    // Cutting comes before multiplying: 4 × 0,8213 = 3,2852. Cutting the product 4cos²α = 3,28557…
    // would give 3,2855, so this row needs the checker to try cos²α shortened on its own.
    row("cut-k-times-u2", shifted50, "4(z-3)^2 = 3,2852((x-1)^2+(y-2)^2+(z-3)^2)", "arrondi:4", "",
        "Seul cos²α est approché");
    // Each coefficient rounded, whatever the factor: x² made 1.
    row("normalised", upright50, "x²+y²-0,2174z²=0", "arrondi:4", "", "Seul tan²α est approché");
    // With 4cos²α = 3,285575: z² has 4 − 3,285575 = 0,714425, x has 2 × 3,285575, y has 4 ×
    // 3,285575, z has −24 + 6 × 3,285575 = −4,286549, and the constant is 36 − 14 × 3,285575 =
    // −9,998053. The decimals come from the true coefficients, hence the last digits of x and y.
    row("expanded-digits", shifted50, "-3,285575x²-3,285575y²+0,714425z²+6,571150x+13,142301y-4,286549z-9,998053=0",
        "arrondi:6", "", "Chaque coefficient est approché de la même façon");
    // A wrong last digit of cos²α: no written form of the equation has the
    // typed coefficients, whatever factor would make x² and y² fit.
    row("wrong-digit-k", upright50, "z² = 0,8215(x²+y²+z²)", "faux", "", "≈ 0.82139380484327");
    row("two-wrong-50", upright50, "x²+2y²-0,9z²=0", "faux", "", "cos²α ≈ 0.8213938");
    // With x² made 1 the right figure is 0,2174. The x² and y² terms agree and z² alone does not,
    // so that coefficient is named.
    row("wrong-digit-normalised", upright50, "x²+y²-0,2184z²=0", "faux", "coefficient:z2");
    row("wrong-everywhere-50", upright50, "x²+y²+z²=1", "faux", "", "≈ 0.82139380484327");
    row("exact-at-50", upright50, "x²+y²=z²", "faux", "");
    row("coefficient-constant-50", shifted50, "-3,285575x²-3,285575y²+0,714425z²+6,571150x+13,142301y-4,286549z-9,5=0",
        "faux", "coefficient:constante");
    // Each mistake at 50°, by its rounded factor or its rounded coefficients.
    row("angle-total-50", upright50, "z² = 0,4132(x²+y²+z²)", "faux", "angle-total", "α = 25°, pas 50°");
    // The factors of this row and the next two are cos 25° = 0,9063, sin²25° = 0,1786 and tan²25°
    // = 0,2174, each used where cos²25° = 0,8214 belongs. A mistake must be recognised by its
    // rounded value too.
    row("cos-non-carre-50", upright50, "z² = 0,9063(x²+y²+z²)", "faux", "cos-non-carre", "cos²α ≈ 0.8213938");
    row("sin-carre-50", upright50, "z² = 0,1786(x²+y²+z²)", "faux", "sin-carre");
    row("tan-carre-50", upright50, "z² = 0,2174(x²+y²+z²)", "faux", "tan-carre");
    row("signe-sommet-50", shifted50, "-3,285575x²-3,285575y²+0,714425z²-6,571150x-13,142301y+4,286549z-9,998053=0",
        "faux", "signe-sommet");
    row("u2-oublie-50", shifted50, "4(z-3)^2 = 0,8214((x-1)^2+(y-2)^2+(z-3)^2)", "faux", "u2-oublie", "u² = 4");
    // ‖u‖ = 2 for u² = 4 turns 4cos²α into 2cos²α = 1,642788, so z² has 4 − 1,642788 = 2,357212.
    row("norme-u-50", shifted50, "-1,642788x²-1,642788y²+2,357212z²+3,285575x+6,571150y-14,143274z+13,000973=0", "faux",
        "norme-u");
    row("base-pour-sommet-50", shifted50, "4(z-5)^2 = 3,2856((x-1)^2+(y-2)^2+(z-5)^2)", "faux", "base-pour-sommet");
    // 45°: exact in Q(√2), and rational where a mistake makes it so.
    row("exact-45", upright45, "(2+√2)x²+(2+√2)y²=(2−√2)z²", "juste");
    // Same shape as the row above with √3 for √2. An answer with roots is compared exactly, so a
    // likeness in form earns nothing.
    row("exact-45-wrong-root", upright45, "(2+√3)x²+(2+√3)y²=(2−√3)z²", "faux");
    row("angle-total-45", upright45, "z² = 1/2(x²+y²+z²)", "faux", "angle-total");
    // cos²22,5° = 0,85355…, which rounds to 0,854. A root in the exact value does not prevent a
    // decimal answer from being accepted as rounded.
    row("rounded-45", upright45, "z² = 0,854(x²+y²+z²)", "arrondi:3", "", "cos²α = (2 + √2)/4");
}

void TstAnswers::equation()
{
    QFETCH(QString, entries);
    QFETCH(QString, typed);
    // The leading :: is needed because the local QString entries hides the function of the same
    // name.
    const AnswerChecker checker(::entries(entries.toUtf8().constData()), QLocale::c());
    const AnswerJudgement j = checker.equation(typed);
    // The places are joined to a rounded verdict alone, so rows read arrondi:4 but plain juste or
    // faux. QTEST compares with the current row's column named by its second argument, and a
    // mismatch ends the slot for that row.
    QTEST(verdictCode(j.verdict) + (j.verdict == Verdict::Rounded ? u':' + QString::number(j.places) : QString()),
          "verdict");
    QTEST(mistakeCode(j), "mistake");
    QFETCH(QString, sentenceHas);
    QVERIFY2(j.sentence.contains(sentenceHas), qPrintable(j.sentence));
    // Rows with an empty sentenceHas would pass with no sentence at all, so a wrong verdict is
    // separately required to explain itself.
    if (j.verdict == Verdict::Wrong)
        QVERIFY(!j.sentence.isEmpty());
}

void TstAnswers::count_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("sentenceHas");
    const auto row
        = [](const char *name, const char *entries, const char *typed, const char *verdict, const char *sentence = "") {
              QTest::newRow(name) << QString::fromUtf8(entries) << QString::fromUtf8(typed)
                                  << QString::fromUtf8(verdict) << QString::fromUtf8(sentence);
          };
    row("two", vertical90, "2", "juste");
    row("two-as-one", vertical90, "1", "faux", "regardez son degré");
    // x = 2 and z = 5 give 25 + (y + 8)² = 25, so y = −8 twice. A double root counts as one point.
    row("tangent", tangent, "1", "juste");
    row("tangent-as-two", tangent, "2", "faux", "regardez son degré");
    // On (t ; 0 ; t) the t² terms cancel: (t + 3)² + 64 = t² leaves 6t + 73 = 0, of the first
    // degree, hence one point.
    row("parallel", parallel, "1", "juste");
    row("parallel-as-two", parallel, "2", "faux", "regardez son degré");
    // On x = 0, z = 0 the equation reads 9 + (y + 8)² = 0, which has no real solution. The next
    // row also shows that spaces around the number are ignored.
    row("none", missing, "0", "juste");
    row("none-as-two", missing, " 2 ", "faux", "regardez son degré");
    row("whole-line", generator, "infini", "juste");
    row("whole-line-words", generator, "une infinité", "juste");
    row("whole-line-as-two", generator, "2", "faux", "regardez son degré");
    // Claiming infinitely many points gets a remark of its own, about the equation becoming 0 = 0,
    // where the other wrong counts are sent back to its degree. The capital shows that case does
    // not matter.
    row("infinite-as-wrong", vertical90, "Infini", "faux", "0 = 0");
    row("empty", vertical90, "", "vide");
    row("two-50", upright50, "2", "juste");
    row("apex-50", apex50, "1", "juste");
    row("apex-50-as-two", apex50, "2", "faux", "regardez son degré");
    row("infinite-50", upright50, "infini", "faux", "0 = 0 : reprenez");
}

void TstAnswers::count()
{
    QFETCH(QString, entries);
    QFETCH(QString, typed);
    const AnswerChecker checker(::entries(entries.toUtf8().constData()), QLocale::c());
    const AnswerJudgement j = checker.count(typed);
    QTEST(verdictCode(j.verdict), "verdict");
    // compte is the one code a count can carry, and it comes exactly with a wrong verdict. It can
    // therefore be derived here instead of taking a column in the table.
    QCOMPARE(mistakeCode(j), j.verdict == Verdict::Wrong ? QStringLiteral("compte") : QString());
    QFETCH(QString, sentenceHas);
    QVERIFY2(j.sentence.contains(sentenceHas), qPrintable(j.sentence));
}

void TstAnswers::points_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // verdict/mistake/places of each point: "juste", "faux:hors-droite", "arrondi:3"
    QTest::addColumn<QString>("firstJudged");
    QTest::addColumn<QString>("secondJudged");
    const auto row = [](const char *name, const char *entries, const char *first, const char *second,
                        const char *firstJudged, const char *secondJudged) {
        QTest::newRow(name) << QString::fromUtf8(entries) << QString::fromUtf8(first) << QString::fromUtf8(second)
                            << QString::fromUtf8(firstJudged) << QString::fromUtf8(secondJudged);
    };
    // At x = 1, y = 0 the cone gives z² = 16 + 64 = 80, so z = ±4√5 ≈ ±8,94427. Neither root has a
    // fixed slot: the next row types them the other way round.
    row("exact", vertical90, "(1 ; 0 ; 4√5)", "(1 ; 0 ; −4√5)", "juste", "juste");
    row("any-order", vertical90, "(1;0;-4√5)", "(1;0;4√5)", "juste", "juste");
    row("sqrt-and-unreduced", vertical90, "1 ; 0 ; 4sqrt(5)", "(1 ; 0 ; -√80)", "juste", "juste");
    // x = 1 and z = 2y give 16 + (y + 8)² = 4y², so 3y² − 16y − 80 = 0 and y = (8 ± 4√19)/3. The
    // second answer writes the same kind of number undivided, to show that the value is compared
    // and not the spelling.
    row("fraction-root", slanted, "(1 ; (8+4√19)/3 ; (16+8√19)/3)", "(1 ; 8/3 - 4/3 √19 ; 2(8−4√19)/3)", "juste",
        "juste");
    // The places reported are those of the coordinate that is truly shortened: −8,9443 gives 4,
    // although 1,0 has one place and is exact.
    row("rounded", vertical90, "(1 ; 0 ; 8,944)", "(1,0 ; 0 ; -8,9443)", "arrondi:3", "arrondi:4");
    row("cut", vertical90, "(1 ; 0 ; 8,9)", "(1 ; 0 ; -8,94427)", "arrondi:1", "arrondi:5");
    row("decimal-point", vertical90, "(1 ; 0 ; 8.94)", "", "arrondi:2", "vide:point-manquant");
    // At three places 8,94427… gives 8,944 and at two 8,94, rounded or cut alike. So 8,945 and
    // 8,95 are wrong, however close they are.
    row("wrong-last-digit", vertical90, "(1 ; 0 ; 8,945)", "(1 ; 0 ; -8,95)", "faux", "faux");
    // From A = (1 ; 0 ; 0) along (0 ; 0 ; 1) the parameter t equals z, so a lone 4√5 or −8,944 is
    // the right t given where a point was asked for.
    row("valeurs-de-t", vertical90, "4√5", "-8,944", "faux:valeurs-de-t", "faux:valeurs-de-t");
    // An empty answer is a missing point when the other one is given and the line has a second
    // point. With both empty, or where one point or none exists, it is plain vide, as the
    // unanswered, tangent-once and none rows show.
    row("point-manquant", vertical90, "", "(1 ; 0 ; 4√5)", "vide:point-manquant", "juste");
    row("unanswered", vertical90, "", "", "vide", "vide");
    row("hors-droite", vertical90, "(0 ; 0 ; 4√5)", "(1 ; 0 ; -4√5)", "faux:hors-droite", "juste");
    row("hors-cone", vertical90, "(1 ; 0 ; 3)", "(1 ; 0 ; -4√5)", "faux:hors-cone", "juste");
    // y takes +√19 and z takes −√19. Both coordinates exist in the answers, but not in the same
    // point, since z = 2y.
    row("signe-racine-mixed", slanted, "(1 ; (8+4√19)/3 ; (16−8√19)/3)", "(1 ; (8−4√19)/3 ; (16−8√19)/3)",
        "faux:signe-racine", "juste");
    row("signe-racine-opposite-t", vertical90 /* t ↦ −t is the other point here */, "(1 ; 0 ; 4√5)", "", "juste",
        "vide:point-manquant");
    // Here t equals y, and this is the point at −t for t = (8 + 4√19)/3, which comes from a wrong
    // sign on b as well as on the root.
    row("signe-racine-b", slanted, "(1 ; (−8−4√19)/3 ; (−16−8√19)/3)", "", "faux:signe-racine", "vide:point-manquant");
    // The first copy is right; the second repeats a point already counted and is judged as an
    // error of count.
    row("tangent-twice", tangent, "(2 ; -8 ; 5)", "(2 ; -8 ; 5)", "juste", "faux:compte");
    row("tangent-once", tangent, "(2 ; −8 ; 5)", "", "juste", "vide");
    // 6t + 73 = 0 gives t = −73/6, and the point is (t ; 0 ; t).
    row("parallel-point", parallel, "(-73/6 ; 0 ; -73/6)", "", "juste", "vide");
    // (1 ; 0 ; 0) is on the line and satisfies z² = 0, the equation that cos²90° would give. A
    // point found correctly from a mistaken cone is traced back to that mistake before being
    // called off the cone.
    row("on-mistaken-cone", vertical90, "(1 ; 0 ; 0)", "", "faux:angle-total", "vide:point-manquant");
    row("whole-line", generator, "(-1 ; -8 ; 2)", "(-3 ; -8 ; 0)", "juste", "juste");
    row("whole-line-off", generator, "(-1 ; -7 ; 2)", "", "faux:hors-droite", "vide");
    row("none", missing, "(0 ; 0 ; 0)", "", "faux:hors-cone", "vide");
    // At 50°: the digits typed, rounded or cut, decided with certainty.
    row("rounded-50", upright50, "(1 ; 0 ; 2,14)", "(1 ; 0 ; −2,145)", "arrondi:2", "arrondi:3");
    // cot 25° = 2,14450692… gives 2,144506 when cut and 2,144507 when rounded. The two points may
    // differ in method, since the rule of one method holds within a point. The exact 1,000000 does
    // not matter.
    row("cut-and-rounded-6", upright50, "(1 ; 0 ; 2,144506)", "(1,000000 ; 0 ; -2,144507)", "arrondi:6", "arrondi:6");
    row("fifteen-places", shifted50, "(2 ; 2,551246557808147 ; 0,551246557808147)",
        "(2 ; −0,218418038389384 ; −2,218418038389384)", "arrondi:15", "arrondi:15");
    row("wrong-digit-50", upright50, "(1 ; 0 ; 2,15)", "(1 ; 0 ; -2,1446)", "faux", "faux");
    // 2 is typed without decimals, so it claims to be exact and is off the cone; it is not read as
    // cot 25° to no places.
    row("exact-50", upright50, "(1 ; 0 ; 2)", "(1 ; 0 ; -2,1445)", "faux:hors-cone", "arrondi:4");
    row("hors-droite-50", upright50, "(0 ; 0 ; 2)", "", "faux:hors-droite", "vide:point-manquant");
    row("valeurs-de-t-50", shifted50, "0,5512", "-2,218", "faux:valeurs-de-t", "faux:valeurs-de-t");
    // The first answer is the point at −t for t ≈ 0,5512: (2 ; 2 − 0,5512 ; −0,5512). The second
    // pairs the y of one true point with the z of the other.
    row("signe-racine-50", shifted50, "(2 ; 1,4488 ; −0,5512)", "(2 ; 2,551 ; −2,218)", "faux:signe-racine",
        "faux:signe-racine");
    // The two texts differ, 0,55 and 0,551, yet both shorten the same true point t = 0,55124…, so
    // the second is a repeat and not a second solution.
    row("twice-50", shifted50, "(2 ; 2,55 ; 0,55)", "(2 ; 2,551 ; 0,551)", "arrondi:2", "faux:compte");
    // z = 1,4925 is where the line meets the cone built with cos²50°, and z = 1,9059 where it
    // meets the one built without u² = 4.
    row("on-mistaken-cone-50", shifted50, "(2,0000 ; 3,4925 ; 1,4925)", "(2 ; 3,9059 ; 1,9059)", "faux:angle-total",
        "faux:u2-oublie");
    row("apex-50", apex50, "(0 ; 0 ; 0)", "", "juste", "vide");
    row("exact-45", upright45, "(1 ; 0 ; 1+√2)", "(1 ; 0 ; −1−√2)", "juste", "juste");
    row("rounded-45", upright45, "(1 ; 0 ; 2,414)", "(1 ; 0 ; 1+√3)", "arrondi:3", "faux:hors-cone");
    // The angle itself may have decimals: half of 35,5° is 17,75°, and cot 17,75° ≈ 3,1240.
    row("decimal-angle", "0 0 0  0 0 1  35.5  1 0 0  1 0 1", "(1 ; 0 ; 3,1)", "(1 ; 0 ; -3,124)", "arrondi:1",
        "arrondi:3");
}

void TstAnswers::points()
{
    QFETCH(QString, entries);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const AnswerChecker checker(::entries(entries.toUtf8().constData()), QLocale::c());
    const std::array<AnswerJudgement, 2> judged = checker.points(first, second);
    // Joins verdict, places and mistake into the form of the expected columns. The mistake is
    // added whatever the verdict, because an empty answer may carry one too, as in
    // vide:point-manquant.
    const auto words = [](const AnswerJudgement &j) {
        QString text = verdictCode(j.verdict);
        if (j.verdict == Verdict::Rounded)
            text += u':' + QString::number(j.places);
        if (!mistakeCode(j).isEmpty())
            text += u':' + mistakeCode(j);
        return text;
    };
    QTEST(words(judged[0]), "firstJudged");
    QTEST(words(judged[1]), "secondJudged");
    for (const AnswerJudgement &j : judged) {
        // A right point must come with neither code nor remark, which the joined words alone would
        // not show for the sentence.
        if (j.verdict == Verdict::Right)
            QVERIFY(mistakeCode(j).isEmpty() && j.sentence.isEmpty());
        if (j.verdict == Verdict::Wrong)
            QVERIFY(!j.sentence.isEmpty());
    }
}

// The exact values' own texts, as the equation window and a corrigé print
// them, are right answers: the checker's truth and the exact values agree.
void TstAnswers::exactTextsAreRight_data()
{
    QTest::addColumn<QString>("entries");
    QTest::newRow("vertical90") << QString::fromUtf8(vertical90);
    QTest::newRow("upright60") << QString::fromUtf8(upright60);
    QTest::newRow("wide120") << QString::fromUtf8(wide120);
    QTest::newRow("slanted") << QString::fromUtf8(slanted);
    QTest::newRow("tangent") << QString::fromUtf8(tangent);
    QTest::newRow("parallel") << QString::fromUtf8(parallel);
    QTest::newRow("oblique-axis") << QStringLiteral("1 2 -1  2 4 -3  90  0 1 1  3 -1 2");
    QTest::newRow("oblique-120-fractions") << QStringLiteral("0,5 2 -1  2 1,5 -3  120  0 1 1  3 -1 2,25");
    QTest::newRow("oblique-60") << QStringLiteral("1 1 1  2 3 4  60  0 0 0  1 2 2");
    // Angles beyond 180° must give the same cone: 420° halves to 210°, whose cos² is 3/4 as for
    // 60°, and 270° halves to 135°, whose cos² is 1/2 as for 90°.
    QTest::newRow("angle-420") << QStringLiteral("1 1 1  2 3 4  420  0 0 0  1 2 2");
    QTest::newRow("angle-270") << QStringLiteral("1 1 1  2 3 4  270  0 0 5  1 2 -2");
}

void TstAnswers::exactTextsAreRight()
{
    QFETCH(QString, entries);
    const QLocale fr(QLocale::French, QLocale::France);
    const Entries typed = ::entries(entries.toUtf8().constData());
    // Exact values and checker share one Entries and one locale. The texts are written with the
    // French decimal comma and must be read back under the same conventions.
    const ExactValues values = exactValues(typed, fr);
    const AnswerChecker checker(typed, fr);
    // The program's own text goes through the reader as if a pupil had typed it, so a change in
    // how equations are printed that the reader does not follow fails here.
    const AnswerJudgement equation = checker.equation(values.equation);
    QCOMPARE(verdictCode(equation.verdict), QStringLiteral("juste"));
    QVERIFY(values.points);
    const QStringList &points = *values.points;
    QCOMPARE(verdictCode(checker.count(QString::number(points.size())).verdict), QStringLiteral("juste"));
    // A tangent or parallel line yields one point; the second answer is then empty, and the loop
    // below looks at as many judgements as there are points.
    const std::array<AnswerJudgement, 2> judged
        = checker.points(points.value(0), points.size() > 1 ? points.value(1) : QString());
    for (int i = 0; i < points.size(); ++i)
        QCOMPARE(verdictCode(judged[std::size_t(i)].verdict), QStringLiteral("juste"));
}

// Many cases of small whole entries: the exact values' answers are always
// right, and so never taken for a mistake.
void TstAnswers::rightAnswersSweep()
{
    const QLocale fr(QLocale::French, QLocale::France);
    // A fixed seed gives the same 300 cases at each run, so a failure can be reproduced.
    std::uint32_t state = 12345;
    const auto next = [&state](int n) {
        // A linear congruential step that wraps modulo 2³² by unsigned arithmetic. The result is
        // taken from the upper 16 bits because the low bits of such a generator repeat with short
        // periods.
        state = state * 1664525u + 1013904223u;
        return int((state >> 16) % std::uint32_t(n));
    };
    const char *const angles[] = {"60", "90", "120", "240", "300", "420"};
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        QStringList texts;
        // Entry 6 is the angle, drawn from a list whose half-angles have a rational cos²; the
        // twelve others are whole numbers from −3 to 3, since next(7) gives 0 to 6. The small
        // range makes special cases such as apex or tangent lines likely.
        for (int j = 0; j < 13; ++j)
            texts << (j == 6 ? QString::fromLatin1(angles[next(6)]) : QString::number(next(7) - 3));
        const Entries typed = Entries::fromList(texts);
        const ExactValues values = exactValues(typed, fr);
        // Small random entries may make S = T or A = B, or leave no common point. Such cases are
        // left out instead of being counted as failures.
        if (values.meeting != LineMeeting::Points && values.meeting != LineMeeting::LineOnSurface)
            continue;
        const AnswerChecker checker(typed, fr);
        QCOMPARE(verdictCode(checker.equation(values.equation).verdict), QStringLiteral("juste"));
        const QStringList points = values.points.value_or(QStringList());
        const QString count
            = values.meeting == LineMeeting::LineOnSurface ? QStringLiteral("infini") : QString::number(points.size());
        QCOMPARE(verdictCode(checker.count(count).verdict), QStringLiteral("juste"));
        // value() gives an empty string past the end of the list, so one point or none needs no
        // special case here.
        const std::array<AnswerJudgement, 2> judged = checker.points(points.value(0), points.value(1));
        for (qsizetype p = 0; p < points.size(); ++p) {
            QVERIFY2(judged[std::size_t(p)].verdict == Verdict::Right, qPrintable(texts.join(u' ') + u' ' + points[p]));
            QVERIFY(mistakeCode(judged[std::size_t(p)]).isEmpty());
        }
        ++checked;
    }
    // Without this floor, a change that made most cases be skipped would let the sweep pass while
    // testing next to nothing.
    QVERIFY(checked > 200);
}

void TstAnswers::unreadable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const auto row = [](const char *name, const char *kind, const char *typed, const char *message) {
        QTest::newRow(name) << QString::fromUtf8(kind) << QString::fromUtf8(typed) << QString::fromUtf8(message);
    };
    // Positions in the messages count characters from 1 in the text as typed, spaces included: in
    // x+3)²=z the stray ) is the fourth. Editing a typed text here means recounting its expected
    // position.
    row("close-alone", "equation", "x+3)²=z", "caractère 4 : « ) » sans « ( »");
    row("open-alone", "equation", "x^2 + y^2 = (z", "caractère 13 : « ( » n'est pas refermée");
    row("two-equals", "equation", "x = y = z", "caractère 7 : un deuxième « = »");
    row("cube", "equation", "x³ = y", "degré 3");
    row("star-star-cube", "equation", "x**3 = y", "degré 3");
    // The two stars make a power only when they touch, so the second star, at character 4, is
    // reported. Compare the double-star row of the equations, where the spaces stand around ** and
    // not inside it.
    row("star-space-star", "equation", "x* *2 = y", "caractère 4");
    row("fifth-power", "equation", "(x+1)^5 = 0", "degré 5");
    row("unknown-letter", "equation", "x² + w = 0", "caractère 6 : « w » n'est pas une inconnue");
    row("division-by-x", "equation", "1/x = 2", "caractère 2 : division par une expression");
    row("division-by-zero", "equation", "x/(3-3) = 1", "caractère 2 : division par zéro");
    row("dangling-plus", "equation", "x² +", "il manque un nombre");
    row("number-after", "equation", "x2 + y2", "caractère 2 : un nombre juste après");
    row("lone-comma", "equation", "x + , = 0", "caractère 5");
    // Factors set side by side multiply: 10^2560 three times is 10^7680. The size of the numbers
    // is bounded, so a short text cannot demand unlimited work.
    row("huge-power", "equation", "(10^40)^64 (10^40)^64 (10^40)^64 = x", "nombres trop grands");
    row("huge-exponent", "equation", "2^999 = x", "caractère 3 : exposant trop grand");
    // Nesting has a limit as well, reported as an ordinary reading error instead of exhausting the
    // stack.
    row("deep", "equation",
        "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
        "(((((((((((((((((((((((((((((x",
        "trop de parenthèses");
    row("control", "equation", "x\x01", "caractère 2 : U+0001");
    // An exact number here may hold one kind of square root; √2 + √3 would need two and is
    // refused, not approximated.
    row("two-roots", "equation", "(√2 + √3)x² = 0", "deux racines différentes");
    row("negative-root", "point", "(√-2 ; 0 ; 0)", "caractère 2 : racine d'un nombre négatif");
    // A comma is the decimal sign even under the C locale used by this test, so coordinates must
    // be separated by semicolons. The message points at the first comma, character 3.
    row("comma-separator", "point", "(1, 2, 3)", "caractère 3 : « , » est la virgule décimale");
    row("two-coordinates", "point", "(1 ; 2)", "troisième coordonnée");
    row("four-coordinates", "point", "(1 ; 2 ; 3 ; 4)", "caractère 12 : un point a trois coordonnées");
    row("unclosed-point", "point", "(1 ; 2 ; 3", "caractère 1");
    row("variable-in-point", "point", "(x ; 2 ; 3)", "caractère 2 : une coordonnée est un nombre");
    row("count-words", "count", "deux", "« deux » n'est pas un nombre de points");
}

void TstAnswers::unreadable()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const AnswerChecker checker(entries(vertical90), QLocale::c());
    try {
        if (kind == u"equation")
            checker.equation(typed);
        else if (kind == u"point")
            checker.points(typed, QString());
        else
            checker.count(typed);
        // Reached when the text was accepted without an exception, which is the failure this test
        // looks for.
        QFAIL("read");
    } catch (const AnswerError &error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

void TstAnswers::uncheckableCase()
{
    // The constructor itself refuses a case with no certain answer, so no method needs to handle
    // one. In turn: A = B, which defines no line; S = T, which defines no axis; and an entry that
    // is not a number.
    QVERIFY_THROWS_EXCEPTION(AnswerError, AnswerChecker(entries("0 0 0 0 0 1 90 1 0 0 1 0 0"), QLocale::c()));
    QVERIFY_THROWS_EXCEPTION(AnswerError, AnswerChecker(entries("0 0 0 0 0 0 90 1 0 0 1 0 1"), QLocale::c()));
    QVERIFY_THROWS_EXCEPTION(AnswerError, AnswerChecker(entries("0 0 0 0 0 a 90 1 0 0 1 0 1"), QLocale::c()));
}

// A true value a hair's breadth above the boundary 0,125 between 0,12 and
// 0,13: decided at a generous precision, honestly undecided below it, and
// an exact one decided exactly.
void TstAnswers::digitsNearBoundary_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("extraBits");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<int>("expected"); // Certainty
    const auto row = [](const char *name, const char *typed, int places, int extraBits, bool exact, Certainty c) {
        QTest::newRow(name) << QString::fromUtf8(typed) << places << extraBits << exact << int(c);
    };
    // The value rounds to 0,13 because it lies above 0,125, by about 1,4·10⁻⁴⁰. Cut to two places
    // it is 0,12, and 0,11 is neither. At three places both ways give 0,125.
    row("rounded-up", "13/100", 2, int(generousBits), false, Certainty::Yes);
    row("cut", "12/100", 2, int(generousBits), false, Certainty::Yes);
    row("wrong", "11/100", 2, int(generousBits), false, Certainty::No);
    row("three-places", "125/1000", 3, int(generousBits), false, Certainty::Yes);
    row("three-places-below", "124/1000", 3, int(generousBits), false, Certainty::No);
    // The gap to the boundary is about 2⁻¹³², far too small to see with 16 extra bits, so rounding
    // up to 0,13 can be neither confirmed nor denied. The next row stays certain at the same
    // precision, because 0,12 is the cut value on either side of 0,125.
    row("undecided", "13/100", 2, 16, false, Certainty::Unknown);
    row("cut-decided-low", "12/100", 2, 16, false, Certainty::Yes);
    // An exact 1/8 sits on the tie, and half rounds away from zero: 0,13 is accepted. Exact
    // arithmetic settles this whatever the precision asked for.
    row("exact-tie", "13/100", 2, 16, true, Certainty::Yes);
    row("exact-cut", "12/100", 2, 16, true, Certainty::Yes);
    // Zero places means a number typed without decimals, which has to equal the value. 1/8 matches
    // the exact 1/8 here, and in the next row is refused against 1/8 + √2·10⁻⁴⁰.
    row("exact-whole", "1/8", 0, 16, true, Certainty::Yes);
    row("inexact-whole", "1/8", 0, int(generousBits), false, Certainty::No);
}

void TstAnswers::digitsNearBoundary()
{
    QFETCH(QString, typed);
    QFETCH(int, places);
    QFETCH(int, extraBits);
    QFETCH(bool, exact);
    // 1/8 + √2·10⁻⁴⁰.
    const Real value = exact ? Real(QuadraticSurd{mpq_class(1, 8), 0, 1}) : Real([](mpfr_prec_t bits) {
        // The inexact value is a function of the precision, evaluated in ball arithmetic, so more
        // bits shrink the enclosure. Each ball is built at the requested bits; a coarser one would
        // widen the sum and keep the near tie undecided.
        return Ball(mpq_class(1, 8), bits) + Ball(powerOfTen(-40), bits) * sqrt(Ball(mpq_class(2), bits));
    });
    const TypedCoordinate coordinate{QuadraticSurd{mpq_class(typed.toStdString()), 0, 1}, places};
    QFETCH(int, expected);
    QCOMPARE(int(digitsRight(coordinate, value, mpfr_prec_t(extraBits))), expected);
}

namespace {

// A decimal text of the verification rounded to nearest, or cut, to
// `places`, in the C locale.
QString shortened(const QString &text, int places, bool cut)
{
    QString c = text;
    // The texts may carry the typographic minus U+2212 and a decimal comma, which must become -
    // and . before a reader using the C locale can take them.
    c.replace(QChar(0x2212), u'-').replace(u',', u'.');
    const std::optional<mpq_class> x = readExactDecimal(c, QLocale::c());
    // A text that does not read as a decimal is returned unshortened, with its signs already
    // normalised.
    if (!x)
        return c;
    // Dividing by 10^−places moves the digits to keep in front of the point, exactly in rationals:
    // −2.14450692… at 3 places becomes −2144.50692….
    const mpq_class scaled = *x / powerOfTen(-places);
    mpz_class whole;
    // Truncation goes toward zero, as a pupil drops digits: −2144.50692… gives −2144, whereas a
    // floor would give −2145.
    if (cut)
        mpz_tdiv_q(whole.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    else {
        // Rounding works on the absolute value, 2144.50692… + 1/2 floored to 2145, and the sign is
        // put back afterwards. Ties thus go away from zero on both sides.
        const mpq_class shifted = abs(scaled) + mpq_class(1, 2);
        mpz_fdiv_q(whole.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
        if (sgn(scaled) < 0)
            whole = -whole;
    }
    // Padding to places + 1 digits guarantees a digit before the point: at 2 places, 4 becomes 004
    // and then 0.04. Without it the insertion position below could be negative.
    QString digits = QString::fromStdString(mpz_class(abs(whole)).get_str()).rightJustified(places + 1, u'0');
    digits.insert(digits.size() - places, u'.');
    // A negative number rounded to zero keeps its sign, −0.004 giving -0.00 at 2 places, while the
    // cut form is written 0.00. Both spellings are thereby put before the checker.
    return (sgn(whole) < 0 || (sgn(whole) == 0 && sgn(*x) < 0 && !cut) ? QStringLiteral("-") : QString()) + digits;
}

} // namespace

// Many cases at angles whose cos² is irrational: the verification's true
// points, to 15 digits or shortened to 2, 3 and 6 places by rounding or
// cutting, are never called wrong nor taken for a mistake.
void TstAnswers::irrationalAnglesSweep()
{
    std::uint32_t state = 777;
    const auto next = [&state](int n) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 16) % std::uint32_t(n));
    };
    const char *const angles[] = {"50", "35.5", "45", "72", "100", "137.5", "200", "10"};
    int checked = 0;
    for (int i = 0; i < 120; ++i) {
        QStringList texts;
        for (int j = 0; j < 13; ++j)
            texts << (j == 6 ? QString::fromLatin1(angles[next(8)]) : QString::number(next(7) - 3));
        const Entries typed = Entries::fromList(texts);
        CalcState calc;
        // The intersection works on the state the cone equation has filled, so the two calls must
        // stay in this order. Entries that the calculation refuses throw and are skipped.
        try {
            ComputeConeEquation(typed, calc);
            ComputeIntersection(calc);
        } catch (const CalcError &) {
            continue;
        }
        const Verification v = verify(typed, calc, QLocale::c());
        if (v.degenerate != Degenerate::None)
            continue;
        const AnswerChecker checker(typed, QLocale::c());
        // At these angles the number of points comes from the verification, a source independent
        // of the checker's own judgement.
        QCOMPARE(verdictCode(checker.count(QString::number(v.points.size())).verdict), QStringLiteral("juste"));
        // 15 stands for the verification's text as it is, with only its minus sign changed; the
        // other values go through shortened(). One pass shortens the coordinates of a point in the
        // same manner, as the checker requires.
        for (const int places : {15, 2, 3, 6}) {
            for (const bool cut : {false, true}) {
                QStringList points;
                for (const TruePoint &p : v.points) {
                    QStringList coordinates;
                    for (const QString &t : p.texts)
                        coordinates << (places == 15 ? QString(t).replace(QChar(0x2212), u'-')
                                                     : shortened(t, places, cut));
                    points << u'(' + coordinates.join(QStringLiteral(" ; ")) + u')';
                }
                const std::array<AnswerJudgement, 2> judged = checker.points(points.value(0), points.value(1));
                for (qsizetype p = 0; p < points.size(); ++p) {
                    const AnswerJudgement &j = judged[std::size_t(p)];
                    // Right is allowed beside Rounded because some shortened coordinates are
                    // exactly true, for example when the point is the apex with whole coordinates.
                    QVERIFY2(j.verdict == Verdict::Right || j.verdict == Verdict::Rounded,
                             qPrintable(texts.join(u' ') + u' ' + points[p] + u' ' + j.sentence));
                    QVERIFY(mistakeCode(j).isEmpty());
                }
            }
        }
        ++checked;
    }
    // Keeps the sweep from passing on a handful of cases if the skips above become too frequent.
    QVERIFY(checked > 60);
}

// Whole lines as --corriger reads them, each answer's verdict written
// "verdict[:places][:mistake]": a decimal answer is arrondi only as a
// written form of the true equation or a true point shortened to the places
// typed, all its numbers the same way; an answer with no decimal only when
// exact; a decimal exactly true is juste; the usual mistakes named with
// rounded numbers as with exact ones.
void TstAnswers::decimalsOnlyWhenTrue_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected"); // equation / count / point 1 / point 2
    const auto row = [](const char *name, const char *line, const char *expected) {
        QTest::newRow(name) << QString::fromUtf8(line) << QString::fromUtf8(expected);
    };
    // A factor small enough to make digits vanish is no form of the equation.
    row("axis-0,1-at-50", "0;0;0 0;0;1 50 1;0;0 1;0;1 | 0,1x² + 0,1y² = 0 | 2 | |", "faux / juste / vide / vide");
    row("axis-0,01-at-50", "0;0;0 0;0;1 50 1;0;0 1;0;1 | 0,01x² + 0,01y² = 0 | | |", "faux / vide / vide / vide");
    // tan²25° = 0,2174… shortens to 0,2 at one place. In the rows above, the x² coefficient 0,1
    // leaves about 0,02 for z², which one place would show as nothing, and that must not excuse a
    // missing term.
    row("normalised-1-place-50", "0;0;0 0;0;1 50 1;0;0 1;0;1 | x² + y² − 0,2z² = 0 | | |",
        "arrondi:1 / vide / vide / vide");
    row("constant-at-30", "1;-1;-2 -1;-3;0 30 -1;-5;-6 -2;-7;-8 | -0,001 = 0 | 1 | |", "faux / juste / vide / vide");
    // No decimal typed: exact or wrong.
    row("exact-90-cone-at-80", "0;0;0 0;0;1 80 1;0;0 1;0;1 | x²+y²−z²=0 | 2 | |", "faux / juste / vide / vide");
    // The same equation as the row above, exact at 90° and wrong at 80°, where cos²40° = 0,5868….
    // With no decimal typed, it is not taken as cos²α cut to 0,5.
    row("exact-at-90", "0;0;0 0;0;1 90 1;0;0 1;0;1 | x²+y²−z²=0 | 2 | |", "juste / juste / vide / vide");
    // 0,5868… gives 0,5 cut and 0,6 rounded, both accepted at one place. Typed as 0,50 it claims
    // two places, where 0,58 or 0,59 would be needed.
    row("cut-1-place-at-80", "0;0;0 0;0;1 80 1;0;0 1;0;1 | z² = 0,5(x²+y²+z²) | | |", "arrondi:1 / vide / vide / vide");
    row("rounded-1-place-at-80", "0;0;0 0;0;1 80 1;0;0 1;0;1 | z² = 0,6(x²+y²+z²) | | |",
        "arrondi:1 / vide / vide / vide");
    row("wrong-2-places-at-80", "0;0;0 0;0;1 80 1;0;0 1;0;1 | z² = 0,50(x²+y²+z²) | | |", "faux / vide / vide / vide");
    // The exact value typed as a decimal, at rational cos².
    row("decimal-exact-60", "0;0;0 0;0;1 60 1;0;0 1;0;1 | z² = 0,75(x²+y²+z²) | | |", "juste / vide / vide / vide");
    row("decimal-exact-120", "0;0;0 0;0;1 120 1;0;0 1;0;1 | z² = 0,25(x²+y²+z²) | | |", "juste / vide / vide / vide");
    // At 60° cos²α = 0,75 is itself a short decimal, so 0,7 is judged wrong and not rounded.
    row("decimal-inexact-60", "0;0;0 0;0;1 60 1;0;0 1;0;1 | z² = 0,7(x²+y²+z²) | | |",
        "faux:coefficient:z2 / vide / vide / vide");
    // cos α for cos²α, with rounded numbers and a small u.
    row("cos-unsquared-small-u", "0;0;0 0;0;0,5 30 1;0;0 1;0;1 | (0,5z)² = 0,97*0,25*(x²+y²+z²) | 2 | |",
        "faux:cos-non-carre / juste / vide / vide");
    row("cos-unsquared-unit-u", "0;0;0 0;0;1 30 1;0;0 1;0;1 | z² = 0,97*(x²+y²+z²) | | |",
        "faux:cos-non-carre / vide / vide / vide");
    // cos 15° = 0,9659… rounds to 0,97 and cos²15° = 0,9330… to 0,93. Here u² = 0,25, and the next
    // row rounds the product instead: 0,2332… to 0,23.
    row("cos2-small-u", "0;0;0 0;0;0,5 30 1;0;0 1;0;1 | (0,5z)² = 0,93*0,25*(x²+y²+z²) | | |",
        "arrondi:2 / vide / vide / vide");
    row("cos2-times-u2-small-u", "0;0;0 0;0;0,5 30 1;0;0 1;0;1 | 0,25z² = 0,23(x²+y²+z²) | | |",
        "arrondi:2 / vide / vide / vide");
    // cos²α rounded to 1,0: its digits are right to the place typed.
    row("k-1,0-at-20", "0;0;0 1;2;2 20 1;0;0 1;0;1 | (x+2y+2z)² = 1,0*9*(x²+y²+z²) | | |",
        "arrondi:1 / vide / vide / vide");
    // cos²10° = 0,9698… rounds to 1,0 at one place but to 0,97 at two, so the added zero makes
    // 1,00 wrong. The trailing zeros typed are part of the answer.
    row("k-1,00-at-20", "0;0;0 1;2;2 20 1;0;0 1;0;1 | (x+2y+2z)² = 1,00*9*(x²+y²+z²) | | |",
        "faux / vide / vide / vide");
    row("k-0,97-at-20", "0;0;0 1;2;2 20 1;0;0 1;0;1 | (x+2y+2z)² = 0,97*9*(x²+y²+z²) | | |",
        "arrondi:2 / vide / vide / vide");
    // Without a decimal the factor 1 is an exact claim, cos²α = 1, and the tolerance given to 1,0
    // does not apply.
    row("k-whole-at-20", "0;0;0 1;2;2 20 1;0;0 1;0;1 | (x+2y+2z)² = 9*(x²+y²+z²) | | |", "faux / vide / vide / vide");
    // ‖u‖ for u², and cos α, with a rounded cos²α.
    row("norm-for-u2-rounded", "0;0;0 1;1;0 50 1;0;0 1;0;1 | (x+y)² = 0,82*√2*(x²+y²+z²) | | |",
        "faux:norme-u / vide / vide / vide");
    // u = (1 ; 1 ; 0) gives u² = 2. The row above differs by √2 alone and must be named norme-u
    // even though its cos²α is rounded.
    row("u2-rounded", "0;0;0 1;1;0 50 1;0;0 1;0;1 | (x+y)² = 0,82*2*(x²+y²+z²) | | |",
        "arrondi:2 / vide / vide / vide");
    row("cos-unsquared-u2", "0;0;0 1;1;0 50 1;0;0 1;0;1 | (x+y)² = 0,91*2*(x²+y²+z²) | | |",
        "faux:cos-non-carre / vide / vide / vide");
    // Every coefficient the same way: rounded, cut, or one of each.
    row("all-rounded-50", "0;0;0 0;0;1 50 1;0;0 1;0;1 | -0,8214x² - 0,8214y² + 0,1786z² = 0 | | |",
        "arrondi:4 / vide / vide / vide");
    row("all-cut-50", "0;0;0 0;0;1 50 1;0;0 1;0;1 | -0,8213x² - 0,8213y² + 0,1786z² = 0 | | |",
        "arrondi:4 / vide / vide / vide");
    row("cut-and-rounded-50", "0;0;0 0;0;1 50 1;0;0 1;0;1 | -0,8213x² - 0,8214y² + 0,1786z² = 0 | | |",
        "faux:coefficient:x2 / vide / vide / vide");
    row("places-1-50", "0;0;0 0;0;1 50 1;0;0 1;0;1 | z² = 0,8(x²+y²+z²) | | |", "arrondi:1 / vide / vide / vide");
    row("places-2-50", "0;0;0 0;0;1 50 1;0;0 1;0;1 | z² = 0,80(x²+y²+z²) | | |", "faux / vide / vide / vide");
    // One coefficient wrong where cos²α lies in Q(√5).
    row("one-wrong-at-72", "0;0;0 0;0;1 72 1;0;0 1;0;1 | x² + y² = 0 | 2 | |",
        "faux:coefficient:z2 / juste / vide / vide");
    // cos²36° = (3 + √5)/8 and 1 − cos²36° = (5 − √5)/8, so multiplying by 8 gives this equation.
    // The row above lacks its z² term, which is the coefficient named.
    row("exact-at-72", "0;0;0 0;0;1 72 1;0;0 1;0;1 | (3+√5)x² + (3+√5)y² = (5−√5)z² | | |",
        "juste / vide / vide / vide");
    // Points: a decimal exactly on a line lying on the cone, a t value and
    // a slipped root sign at 45°, coordinates shortened the same way.
    row("decimal-on-generator", "0;0;0 0;0;1 90 0;0;0 1;0;1 | | infini | (0,5;0;0,5) |",
        "vide / juste / juste / vide");
    // On a generator the count is infini and each point of the line is right, so a point is judged
    // by finding a parameter that fits its coordinates.
    row("fraction-on-generator", "0;0;0 0;0;1 90 0;0;0 1;0;1 | | infini | (1/2;0;1/2) |", "vide / juste / juste / vide");
    // M(1/7) of the generator (3t ; 4t ; 5t), rounded, cut, one of each.
    row("rounded-on-generator", "0;0;0 0;0;1 90 0;0;0 3;4;5 | | | (0,429 ; 0,571 ; 0,714) |",
        "vide / vide / arrondi:3 / vide");
    row("cut-on-generator", "0;0;0 0;0;1 90 0;0;0 3;4;5 | | | (0,428 ; 0,571 ; 0,714) |",
        "vide / vide / arrondi:3 / vide");
    // 1/7 gives 0,428571…, 0,571428… and 0,714285…. Rounding to 0,428 and 0,572 would need t below
    // 0,14284 and at least 0,142875; cutting would need t below 0,143 and at least 0,143. No
    // single point fits.
    row("cut-and-rounded-on-generator", "0;0;0 0;0;1 90 0;0;0 3;4;5 | | | (0,428 ; 0,572 ; 0,714) |",
        "vide / vide / faux / vide");
    // √2/2 is exact and fixes the parameter, so the decimal must shorten that very value,
    // 0,70710…. The next row's 0,708 does not, although some other point of the line has it.
    row("root-and-rounded-on-generator", "0;0;0 0;0;1 90 0;0;0 1;0;1 | | | (√2/2 ; 0 ; 0,707) |",
        "vide / vide / arrondi:3 / vide");
    row("root-and-wrong-on-generator", "0;0;0 0;0;1 90 0;0;0 1;0;1 | | | (√2/2 ; 0 ; 0,708) |", "vide / vide / faux / vide");
    // M(0,35) is (0,4 ; 0 ; 0,4) rounded: (0,3 ; 0 ; 0,4) takes its ties two ways.
    row("tie-both-ways-on-generator", "0;0;0 0;0;1 90 0;0;0 1;0;1 | | | (0,3;0;0,4) |", "vide / vide / faux / vide");
    // At z = 1 the cone gives x = ±(√2 − 1), and x = 1 + t, so √2 − 2 is a true t. Its opposite
    // leads to x = 1 + 2 − √2 = 3 − √2, the slip in the second answer.
    row("t-and-sign-at-45", "0;0;0 0;0;1 45 1;0;1 2;0;1 | | 2 | √2 − 2 | (3 − √2 ; 0 ; 1)",
        "vide / juste / faux:valeurs-de-t / faux:signe-racine");
    row("exact-points-at-45", "0;0;0 0;0;1 45 1;0;1 2;0;1 | | 2 | (√2 − 1 ; 0 ; 1) | (1 − √2 ; 0 ; 1)",
        "vide / juste / juste / juste");
    row("rounded-point-at-45", "0;0;0 0;0;1 45 1;0;1 2;0;1 | | | (0,414 ; 0 ; 1) | (-0,41 ; 0 ; 1,0)",
        "vide / vide / arrondi:3 / arrondi:2");
    row("point-rounded-50", "1;2;3 1;2;5 50 2;2;0 2;3;1 | | | (2 ; 2,55125 ; 0,55125) | (2 ; −0,21842 ; −2,21842)",
        "vide / vide / arrondi:5 / arrondi:5");
    row("point-cut-50", "1;2;3 1;2;5 50 2;2;0 2;3;1 | | | (2 ; 2,55124 ; 0,55124) | (2 ; −0,21841 ; −2,21841)",
        "vide / vide / arrondi:5 / arrondi:5");
    // The true coordinates are 2,551246… and 0,551246…. Rounding gives 2,55125 and 0,55125,
    // cutting gives 2,55124 and 0,55124; one of each belongs to no single method.
    row("point-cut-and-rounded-50", "1;2;3 1;2;5 50 2;2;0 2;3;1 | | | (2 ; 2,55125 ; 0,55124) |",
        "vide / vide / faux / vide:point-manquant");
    // Zeros typed with decimals are exactly the apex, so the verdict is juste and not arrondi.
    row("apex-typed-decimal-50", "0;0;0 0;0;1 50 0;0;0 1;1;1 | | 1 | (0,0 ; 0 ; 0,00) |", "vide / juste / juste / vide");
}

void TstAnswers::decimalsOnlyWhenTrue()
{
    QFETCH(QString, line);
    const QStringList fields = line.split(u'|');
    // A row needs its four bars even when answers are empty; a row with fewer would otherwise be
    // read past the end of the list.
    QCOMPARE(fields.size(), 5);
    const QLocale fr(QLocale::French, QLocale::France);
    // Semicolons and spaces both separate entries here, so 0;0;0 0;0;1 50 1;0;0 1;0;1 gives the
    // thirteen texts. A decimal comma stays inside its number and is read under the French locale.
    const AnswerChecker checker(
        Entries::fromList(fields[0].split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)), fr);
    // The four answers are judged in one call, as for a line of a file, instead of through the
    // separate methods the other tests use.
    const Correction c
        = checker.check({fields[1].trimmed(), fields[2].trimmed(), {fields[3].trimmed(), fields[4].trimmed()}});
    const auto words = [](const AnswerJudgement &j) {
        QString text = verdictCode(j.verdict);
        if (j.verdict == Verdict::Rounded)
            text += u':' + QString::number(j.places);
        // compte is left out because a wrong count carries it anyway; the expected strings write
        // such an answer as plain faux.
        if (!mistakeCode(j).isEmpty() && mistakeCode(j) != u"compte")
            text += u':' + mistakeCode(j);
        return text;
    };
    const QString judged = QStringList{words(c.equation), words(c.count), words(c.points[0]), words(c.points[1])}.join(
        QStringLiteral(" / "));
    QFETCH(QString, expected);
    QCOMPARE(judged, expected);
}

namespace {

// The texts of a case's answers that no sentence a pupil reads may hold.
struct Hidden
{
    QStringList texts;
    QStringList countPhrases;
};

// Runs the numerical calculation and its verification in the order they depend on each other.
// Unlike the sweep it catches nothing, so it is for cases known to be computable.
Verification verified(const Entries &typed, const QLocale &locale)
{
    CalcState calc;
    ComputeConeEquation(typed, calc);
    ComputeIntersection(calc);
    return verify(typed, calc, locale);
}

// Gathers the solution from four sources, exact values, the checker's answers, the worked solution
// and the verification, because a sentence could leak it in the spelling of one of them: 4√5,
// 8,944… or a value of t.
Hidden hiddenOf(const Entries &typed, const AnswerChecker &checker, const QLocale &locale)
{
    Hidden h;
    const ExactValues values = exactValues(typed, locale);
    // The equation goes in first, as printed and then in lower case. The order matters:
    // sentencesHoldNoAnswer reads texts[1] as the lower-case equation.
    h.texts << values.equation << QString(values.equation).replace(u'X', u'x').replace(u'Y', u'y').replace(u'Z', u'z');
    QStringList points = values.points.value_or(QStringList());
    // The checker's own texts of the points, as the teacher reads them.
    for (const AnswerJudgement &j : checker.points(QString(), QString()))
        if (j.answer.startsWith(u'('))
            points << j.answer;
    const Solution::WorkedSolution solution = Solution::workedSolution(typed, locale);
    for (const Solution::FinalPoint &p : solution.points) {
        h.texts << Solution::numberText(p.t, locale);
        QStringList coordinates;
        for (const Solution::Number &x : p.decimals ? *p.decimals : p.at)
            coordinates << Solution::numberText(x, locale);
        points << u'(' + coordinates.join(QStringLiteral(" ; ")) + u')';
    }
    for (const TruePoint &p : verified(typed, locale).points) {
        h.texts << p.parameter;
        points << u'(' + QStringList(p.texts.begin(), p.texts.end()).join(QStringLiteral(" ; ")) + u')';
    }
    h.texts << points;
    // Each point is also split into its coordinates, since a single one can give the answer away.
    // mid() drops the two parentheses: (1 ; 0 ; 4√5) yields 1, 0 and 4√5, of which the filter
    // below keeps 4√5.
    for (const QString &point : points)
        for (const QString &c : point.mid(1, point.size() - 2).split(QStringLiteral(" ; ")))
            h.texts << c;
    // A whole coordinate says nothing: every sentence has small numbers.
    h.texts.removeIf([](const QString &t) {
        static const QRegularExpression whole(QStringLiteral("^[−-]?\\d{1,2}$"));
        return t.isEmpty() || whole.match(t).hasMatch();
    });
    // Phrases that would reveal the kind of meeting, and so the count. The three kinds with a
    // single point share one list. A Meeting value without a case here would leave the list empty
    // and its sentences unchecked for this.
    switch (solution.meeting) {
    case Meeting::TwoPoints:
        h.countPhrases = {"deux points", "2 points", "deux racines", "deux solutions"};
        break;
    case Meeting::Tangent:
    case Meeting::Apex:
    case Meeting::ParallelToGenerator:
        h.countPhrases = {"qu'un point",   "un seul point",       "1 point",   "tangente",
                          "racine double", "passe par le sommet", "parallèle", "premier degré"};
        break;
    case Meeting::NoPoint:
        h.countPhrases = {"aucun point", "ne rencontre pas", "pas de point", "Δ < 0"};
        break;
    case Meeting::LineOnCone:
        h.countPhrases = {"infinité", "tout entière", "0 = 0", "sur le cône :"};
        break;
    }
    return h;
}

// cos²α, cos²θ, cos α, sin²α and tan²α written as a pupil would, and the
// angle's mistakes as equations of the catalogue's shapes.
QStringList mistakenEquations(const QStringList &entries, const QString &k, const QString &total, const QString &cos,
                              const QString &sin2, const QString &tan2)
{
    // The parentheses keep negative entries readable inside a formula: for −3 the first factor
    // becomes (x-(-3)).
    const auto at = [&](int i) { return QStringLiteral("(%1)").arg(entries[i]); };
    // Builds (SM·u)² = factor × w × |SM|² as text, with u = T − S. The index apex selects the
    // point subtracted from x, y, z, 0 for S and 3 for T, and a negative sign adds its coordinates
    // instead. Varying one argument at a time produces one mistake at a time.
    const auto cone = [&](const QString &factor, const QString &w, int apex, int sign) {
        const QString s = sign > 0 ? QStringLiteral("-") : QStringLiteral("+");
        QStringList m;
        for (int i = 0; i < 3; ++i)
            m << QStringLiteral("(%1%2%3)").arg(QString(QChar(u'x' + i)), s, at(apex + i));
        const QString u = QStringLiteral("(%1*(%2-%3)+%4*(%5-%6)+%7*(%8-%9))")
                              .arg(m[0], at(3), at(0), m[1], at(4), at(1), m[2], at(5), at(2));
        const QString sm = QStringLiteral("(%1^2+%2^2+%3^2)").arg(m[0], m[1], m[2]);
        return QStringLiteral("%1^2 = %2*%3*%4").arg(u, factor, w, sm);
    };
    const QString u2 = QStringLiteral("((%1-%2)^2+(%3-%4)^2+(%5-%6)^2)").arg(at(3), at(0), at(4), at(1), at(5), at(2));
    // In order: whole angle, cos α, sin²α, tan²α, apex signs, u² left out, its norm, T as apex.
    // The last two spoil the true equation by a constant and by an xy term, for a single wrong
    // coefficient.
    return {cone(total, u2, 0, 1),
            cone(cos, u2, 0, 1),
            cone(sin2, u2, 0, 1),
            cone(tan2, u2, 0, 1),
            cone(k, u2, 0, -1),
            cone(k, QStringLiteral("1"), 0, 1),
            cone(k, QStringLiteral("sqrt") + u2, 0, 1),
            cone(k, u2, 3, 1),
            cone(k, u2, 0, 1) + QStringLiteral(" + 1"),
            cone(k, u2, 0, 1) + QStringLiteral(" + x*y")};
}

} // namespace

// What a pupil reads before the solution: over every mistake of the
// catalogue and over random wrong answers, no sentence holds the true
// equation, a true point, the true number of points or a true value of t;
// the teacher's answer holds them.
void TstAnswers::sentencesHoldNoAnswer()
{
    struct Case
    {
        const char *entries;
        const char *k, *total, *cos, *sin2, *tan2;
    };
    const Case cases[] = {
        {"-3 -8 0  -3 -8 1  90  1 0 0  1 0 1", "1/2", "0", "sqrt(2)/2", "1/2", "1"},
        {"-3 -8 0  -3 -8 1  90  1 0 0  1 1 2", "1/2", "0", "sqrt(2)/2", "1/2", "1"},
        {"-3 -8 0  -3 -8 1  90  2 0 5  2 1 5", "1/2", "0", "sqrt(2)/2", "1/2", "1"},
        {"-3 -8 0  -3 -8 1  90  0 0 0  1 0 1", "1/2", "0", "sqrt(2)/2", "1/2", "1"},
        {"-3 -8 0  -3 -8 1  90  -3 -8 0  -2 -8 1", "1/2", "0", "sqrt(2)/2", "1/2", "1"},
        {"-3 -8 0  -3 -8 1  90  0 0 0  0 1 0", "1/2", "0", "sqrt(2)/2", "1/2", "1"},
        {"4 2 2  4 -5 2  120  7 1 8  -8 -4 3", "1/4", "1/4", "1/2", "3/4", "3"},
        {"-2 -9 4  -2 -6 1  90  0 0 0  2 4 6", "1/2", "0", "sqrt(2)/2", "1/2", "1"},
        {"1 2 3  1 2 7  60  0 0 0  2 4 6", "3/4", "1/4", "sqrt(3)/2", "1/4", "1/3"},
        {"0 0 0  0 0 2  60  1 0 0  1 0 1", "3/4", "1/4", "sqrt(3)/2", "1/4", "1/3"},
        {"0 0 0  0 0 1  50  1 0 0  1 0 1", "0,8214", "0,4132", "0,9063", "0,1786", "0,2174"},
        {"1 2 3  1 2 5  50  2 2 0  2 3 1", "0,8214", "0,4132", "0,9063", "0,1786", "0,2174"},
        {"0 0 0  0 0 1  50  0 0 0  3 3 3", "0,8214", "0,4132", "0,9063", "0,1786", "0,2174"},
        {"0 0 0  0 0 1  45  1 0 0  1 0 1", "(2+sqrt(2))/4", "1/2", "0,9239", "(2-sqrt(2))/4", "3-2sqrt(2)"},
    };
    const QLocale fr(QLocale::French, QLocale::France);
    // Catches a value given for t, as in t = 4√5 or t ≈ −2,2. A sentence may still say M(t) = A +
    // t·v⃗, because the parenthesis after t and the letter after the sign do not match.
    static const QRegularExpression tValue(QStringLiteral("t [=≈] [−-]?[\\d(√]"));
    std::uint32_t state = 2027;
    const auto next = [&state](int n) {
        state = state * 1664525u + 1013904223u;
        // Centred on zero: next(7) gives −3 to 3 and next(9) gives −4 to 4.
        return int((state >> 16) % std::uint32_t(n)) - n / 2;
    };
    // Collects the codes met on the way, so that the end of the test can prove the catalogue was
    // exercised.
    QSet<QString> named;
    for (const Case &c : cases) {
        const QStringList entries = QString::fromUtf8(c.entries).split(u' ', Qt::SkipEmptyParts);
        const Entries typed = Entries::fromList(entries);
        const AnswerChecker checker(typed, fr);
        const Hidden hidden = hiddenOf(typed, checker, fr);
        // Checks one judgement against the hidden texts, the phrases and the t pattern. A failing
        // QVERIFY2 returns from this lambda and not from the slot; the failure is recorded and the
        // loops go on.
        const auto silent = [&](const AnswerJudgement &j, const QString &what) {
            const QString where = QStringLiteral("%1 | %2 : %3").arg(QString::fromUtf8(c.entries), what, j.sentence);
            for (const QString &text : hidden.texts)
                QVERIFY2(!j.sentence.contains(text), qPrintable(where + QStringLiteral(" ⊃ ") + text));
            for (const QString &phrase : hidden.countPhrases)
                QVERIFY2(!j.sentence.contains(phrase), qPrintable(where + QStringLiteral(" ⊃ ") + phrase));
            QVERIFY2(!tValue.match(j.sentence).hasMatch(), qPrintable(where));
            // What is kept from the pupil must still reach the teacher, so a wrong answer needs a
            // non-empty answer text.
            if (j.verdict == Verdict::Wrong)
                QVERIFY2(!j.answer.isEmpty(), qPrintable(where));
            // The part before the colon is kept, so that coefficient:xz and coefficient:y both
            // count as coefficient.
            if (!mistakeCode(j).isEmpty())
                named.insert(mistakeCode(j).section(u':', 0, 0));
        };
        QStringList equations
            = mistakenEquations(entries, QString::fromUtf8(c.k), QString::fromUtf8(c.total), QString::fromUtf8(c.cos),
                                QString::fromUtf8(c.sin2), QString::fromUtf8(c.tan2));
        // Random equations reach the remarks given when no mistake is recognised. Joining with +
        // leaves sequences such as 2*x^2+-3*y^2, which the reader has to accept.
        for (int i = 0; i < 30; ++i) {
            QStringList terms;
            for (const char *term : {"x^2", "y^2", "z^2", "x*y", "x*z", "y*z", "x", "y", "z", "1"})
                terms << QStringLiteral("%1*%2").arg(next(7)).arg(QLatin1String(term));
            equations << terms.join(u'+') + QStringLiteral(" = 0");
        }
        for (const QString &equation : equations) {
            AnswerJudgement j;
            try {
                j = checker.equation(equation);
            } catch (const AnswerError &error) {
                QFAIL(qPrintable(equation + QStringLiteral(" : ") + error.message()));
            }
            // Some of the supposed mistakes come out true: at 120° the whole angle gives cos²120°
            // = 1/4 = cos²60°, and at 90° sin²α = cos²α = 1/2. Such answers are right and are
            // passed over.
            if (j.verdict != Verdict::Right)
                silent(j, equation);
        }
        for (const char *count : {"0", "1", "2", "infini", ""})
            silent(checker.count(QString::fromLatin1(count)), QString::fromLatin1(count));
        // Points: t values, the true ones spoiled, random ones.
        QStringList points{QString(), QStringLiteral("(0 ; 0 ; 0)"), QStringLiteral("(1,5 ; 2,25 ; -3)")};
        const Solution::WorkedSolution solution = Solution::workedSolution(typed, fr);
        for (const Solution::FinalPoint &p : solution.points)
            points << Solution::numberText(p.t, fr);
        for (const TruePoint &p : verified(typed, fr).points) {
            points << QString(p.parameter).replace(QChar(0x2212), u'-');
            QStringList spoiled, swapped;
            for (const QString &t : p.texts) {
                // Adds 0.01 to each coordinate and writes three places with a comma: 8,94427…
                // becomes 8,954 and 1 becomes 1,010. The result is near the true point without
                // being one of its shortenings.
                spoiled << QString::number(
                               QLocale::c().toDouble(QString(t).replace(u',', u'.').replace(QChar(0x2212), u'-'))
                                   + 0.01,
                               'f', 3)
                               .replace(u'.', u',');
                // Prepending reverses the coordinates, (x ; y ; z) becoming (z ; y ; x): true
                // numbers in a wrong place, a tempting case for a remark that quotes too much.
                swapped.prepend(t);
            }
            points << u'(' + spoiled.join(QStringLiteral(" ; ")) + u')'
                   << u'(' + swapped.join(QStringLiteral(" ; ")) + u')';
            // One coordinate alone reads as an attempt at t, which leads to the remarks on
            // parameters.
            points << QString(p.texts[0]).replace(QChar(0x2212), u'-');
        }
        for (int i = 0; i < 10; ++i)
            points << QStringLiteral("(%1 ; %2 ; %3)").arg(next(9)).arg(next(9)).arg(next(9));
        // Each answer is tried with an empty second one, with (0 ; 0 ; 0), which is
        // points.value(1), and with itself. The last brings out the remark on a repeated point.
        for (const QString &first : points)
            for (const QString &second : {QString(), points.value(1), first})
                try {
                    for (const AnswerJudgement &j : checker.points(first, second))
                        silent(j, first + QStringLiteral(" / ") + second);
                } catch (const AnswerError &error) {
                    QFAIL(qPrintable(first + QStringLiteral(" / ") + second + QStringLiteral(" : ") + error.message()));
                }
        // The teacher keeps the answer.
        const AnswerJudgement wrong = checker.equation(QStringLiteral("x + y + z = 0"));
        // The answer for the teacher must begin with the lower-case equation stored at index 1,
        // which also confirms that the hidden texts are the ones the checker uses.
        QVERIFY2(wrong.answer.startsWith(hidden.texts[1]), qPrintable(wrong.answer));
    }
    // Silence proves nothing about a remark that was not produced, so these codes must each have
    // occurred at least once over the cases.
    for (const char *code :
         {"angle-total", "cos-non-carre", "sin-carre", "tan-carre", "signe-sommet", "u2-oublie", "norme-u",
          "base-pour-sommet", "coefficient", "valeurs-de-t", "compte", "hors-droite", "hors-cone"})
        QVERIFY2(named.contains(QString::fromLatin1(code)), code);
}

// The worked solution's u, v and t, and the other vectors and origins a
// pupil may take, each named when a mistake is made with it.
void TstAnswers::pupilsOwnChoices_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("kind"); // equation or point
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("verdict"); // verdict[:places][:mistake]
    QTest::addColumn<QString>("sentenceHas");
    const auto row = [](const char *name, const char *entries, const char *kind, const char *typed, const char *verdict,
                        const char *sentence = "") {
        QTest::newRow(name) << QString::fromUtf8(entries) << QString::fromUtf8(kind) << QString::fromUtf8(typed)
                            << QString::fromUtf8(verdict) << QString::fromUtf8(sentence);
    };
    // ST = 3u, u = (0 ; 1 ; −1).
    const char *const axis3 = "-2 -9 4  -2 -6 1  90  0 0 0  1 0 0";
    // u = ST⃗/3 has u² = 2 and cos²α = 1/2, so the true equation is (y − z + 13)² = |SM|².
    // Forgetting u² doubles the left side. With ST⃗ itself, 9(y − z + 13)² = 1/2 |SM|² gives 18,
    // and the sentence must name the vector really used.
    row("u2-forgotten-with-u", axis3, "equation", "2(y-z+13)²=(x+2)²+(y+9)²+(z-4)²", "faux:u2-oublie",
        "avec u⃗ = ST⃗/3 et u² = 2.");
    row("u2-forgotten-with-ST", axis3, "equation", "18(y-z+13)²=(x+2)²+(y+9)²+(z-4)²", "faux:u2-oublie",
        "avec u⃗ = ST⃗ et u² = 18.");
    row("norm-with-u", axis3, "equation", "(y-z+13)²=1/2×√2×((x+2)²+(y+9)²+(z-4)²)", "faux:norme-u", "u⃗ = ST⃗/3");
    row("expanded-with-u", axis3, "equation", "(y-z+13)²=(x+2)²+(y+9)²+(z-4)²", "juste");
    // The factor 9 comes from using ST⃗ for u and is right, whereas the factor 2 of the next row
    // matches neither vector and is reported.
    row("expanded-with-ST", axis3, "equation", "9(y-z+13)²=9((x+2)²+(y+9)²+(z-4)²)", "juste");
    row("twice-u", axis3, "equation", "2(y-z+13)²=2((x+2)²+(y+9)²+(z-4)²)", "facteur");
    // AB = 2v: t of A + t·v, of A + t·AB, from B.
    const char *const line2 = "-3 -8 0  -3 -8 1  90  1 0 0  1 0 2";
    // z = ±4√5 is reached from A at t = 4√5 along v⃗ = (0 ; 0 ; 1) and at 2√5 along AB⃗ = (0 ; 0 ;
    // 2). From B, where z = 2, the values are −4√5 − 2 along v⃗ and 2√5 − 1 along AB⃗.
    row("t-along-v", line2, "point", "4√5", "faux:valeurs-de-t", "M(t) = A + t·v⃗, v⃗ = AB⃗/2,");
    row("t-along-AB", line2, "point", "2√5", "faux:valeurs-de-t", "M(t) = A + t·AB⃗,");
    row("t-from-B-along-v", line2, "point", "-4√5 - 2", "faux:valeurs-de-t", "M(t) = B + t·v⃗, v⃗ = AB⃗/2,");
    row("t-from-B-along-AB", line2, "point", "2√5 - 1", "faux:valeurs-de-t", "M(t) = B + t·AB⃗,");
    row("t-rounded-along-v", line2, "point", "8,944", "faux:valeurs-de-t", "A + t·v⃗");
    row("opposite-from-A", "-3 -8 0  -3 -8 1  90  1 0 0  1 1 2", "point", "(1 ; (−8−4√19)/3 ; (−16−8√19)/3)",
        "faux:signe-racine", "M(t) = A + t·AB⃗.");
    // From B the true t is 4√5 − 2; its opposite gives z = 2 − (4√5 − 2) = 4 − 4√5.
    row("opposite-from-B", line2, "point", "(1 ; 0 ; 4 − 4√5)", "faux:signe-racine", "M(t) = B + t·v⃗");
    // 3 is a t for none of these descriptions, so no mistake is named and the remark recalls that
    // a point has three coordinates.
    row("not-a-t", line2, "point", "3", "faux", "trois coordonnées");
    // At 50°, AB = 2v.
    const char *const line50 = "0 0 0  0 0 1  50  1 0 0  1 0 2";
    row("t-along-v-50", line50, "point", "2,1445", "faux:valeurs-de-t", "A + t·v⃗");
    row("t-along-AB-50", line50, "point", "1,0723", "faux:valeurs-de-t", "A + t·AB⃗");
    // From B the true t is −2,1445 − 2 = −4,1445, and its opposite gives z = 2 + 4,1445 = 6,1445.
    row("opposite-from-B-50", line50, "point", "(1 ; 0 ; 6,1445)", "faux:signe-racine", "B + t·v⃗");
    // ST = 2u at 50°: cos²α × u² with either.
    const char *const axis50 = "1 2 3  1 2 5  50  2 2 0  2 3 1";
    row("k-times-u2-with-u-50", axis50, "equation", "(z-3)^2 = 0,8214((x-1)^2+(y-2)^2+(z-3)^2)", "arrondi:4",
        "Seul cos²α est approché");
    row("k-times-ST2-50", axis50, "equation", "4(z-3)^2 = 3,2856((x-1)^2+(y-2)^2+(z-3)^2)", "arrondi:4");
    row("u2-forgotten-with-ST-50", axis50, "equation", "4(z-3)^2 = 0,8214((x-1)^2+(y-2)^2+(z-3)^2)", "faux:u2-oublie",
        "u⃗ = ST⃗ et u² = 4");
    // The tan²α form, rounded or cut as the cos²α form is.
    const char *const tan50 = "0.5 -1.5 2  0.5 -1.5 4  50  1 0 0  1 0 1";
    row("tan2-rounded-4", tan50, "equation", "(x-0,5)²+(y+1,5)²-0,2174(z-2)²=0", "arrondi:4",
        "Seul tan²α est approché");
    row("cos2-rounded-4", tan50, "equation", "(z-2)² = 0,8214((x-0,5)²+(y+1,5)²+(z-2)²)", "arrondi:4",
        "Seul cos²α est approché");
    // tan²25° = 0,21744… gives 0,217 at three places either way, but 0,22 rounded and 0,21 cut at
    // two. Both of the latter are accepted, and 0,23 is not.
    row("tan2-cut-3", tan50, "equation", "(x-0,5)²+(y+1,5)²-0,217(z-2)²=0", "arrondi:3");
    row("tan2-rounded-2", tan50, "equation", "(x-0,5)²+(y+1,5)²=0,22(z-2)²", "arrondi:2");
    row("tan2-cut-2", tan50, "equation", "(x-0,5)²+(y+1,5)²=0,21(z-2)²", "arrondi:2");
    row("tan2-wrong-digit", tan50, "equation", "(x-0,5)²+(y+1,5)²-0,2175(z-2)²=0", "faux");
    row("tan2-wrong-2", tan50, "equation", "(x-0,5)²+(y+1,5)²=0,23(z-2)²", "faux");
    row("tan2-extra-zero", tan50, "equation", "(x-0,5)²+(y+1,5)²=0,20(z-2)²", "faux");
    // As with cos²α, a whole factor applies to the shortened value: 2 × 0,2174 = 0,4348.
    row("tan2-times-2", tan50, "equation", "2(x-0,5)²+2(y+1,5)²=0,4348(z-2)²", "arrondi:4");
    // The same 0,2174 placed where cos²α belongs is the tan-carre mistake. What decides is the
    // form of the equation around the number.
    row("tan2-for-cos2", tan50, "equation", "(z-2)² = 0,2174((x-0,5)²+(y+1,5)²+(z-2)²)", "faux:tan-carre");
    // An oblique axis: the form |SM × u|² = tan²α (SM·u)².
    row("tan2-oblique-45", "0 0 0  1 1 0  45  1 0 0  1 0 1", "equation", "2(x²+y²+z²)-(x+y)² = 0,1716(x+y)²",
        "arrondi:4", "Seul tan²α est approché");
}

void TstAnswers::pupilsOwnChoices()
{
    QFETCH(QString, entries);
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    const AnswerChecker checker(::entries(entries.toUtf8().constData()), QLocale::c());
    // A point is typed as the first answer with the second left empty, and its judgement is the
    // first of the pair.
    const AnswerJudgement j = kind == u"equation" ? checker.equation(typed) : checker.points(typed, QString())[0];
    QString judged = verdictCode(j.verdict);
    if (j.verdict == Verdict::Rounded)
        judged += u':' + QString::number(j.places);
    if (!mistakeCode(j).isEmpty())
        judged += u':' + mistakeCode(j);
    QTEST(judged, "verdict");
    QFETCH(QString, sentenceHas);
    QVERIFY2(j.sentence.contains(sentenceHas), qPrintable(j.sentence));
}

// The teacher's answer: how the line meets the cone as the worked solution
// decides it (through the apex is no tangent, at any angle), the equation in
// lower case, the true points.
void TstAnswers::teachersAnswer_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer");
    const auto row
        = [](const char *name, const char *entries, const char *kind, const char *typed, const char *answer) {
              QTest::newRow(name) << QString::fromUtf8(entries) << QString::fromUtf8(kind) << QString::fromUtf8(typed)
                                  << QString::fromUtf8(answer);
          };
    // The line from O along (2 ; 4 ; 6) reaches (1 ; 2 ; 3) = S at t = 1/2. The equation has a
    // double root there, as for a tangent, but the reason given must be the apex.
    const char *const apex60 = "1 2 3  1 2 7  60  0 0 0  2 4 6";
    row("apex-60-as-two", apex60, "count", "2", "1 : la droite passe par le sommet");
    row("apex-60-as-none", apex60, "count", "0", "1 : la droite passe par le sommet");
    row("apex-50-as-two", apex50, "count", "2", "1 : la droite passe par le sommet");
    row("tangent-as-two", tangent, "count", "2", "1 : la droite est tangente au cône (racine double)");
    row("parallel-as-two", parallel, "count", "2",
        "1 : la droite est parallèle à une génératrice (équation du premier degré)");
    row("none-as-two", missing, "count", "2", "0 : la droite ne rencontre le cône en aucun point");
    row("whole-line-as-two", generator, "count", "2", "infini : la droite est sur le cône");
    // An empty answer still carries the teacher's text, and so does one judged a mere multiple or
    // rounded in the rows below. The text depends on the case, not on the mistake.
    row("two-as-empty", vertical90, "count", "", "2");
    row("two-as-infinite", vertical90, "count", "infini", "2");
    row("equation-wrong", vertical90, "equation", "x^2=0", "x² + y² − z² + 6x + 16y + 73 = 0");
    row("equation-multiple", vertical90, "equation", "2x²+2y²−2z²+12x+32y+146=0", "x² + y² − z² + 6x + 16y + 73 = 0");
    row("equation-rounded-50", upright50, "equation", "z² = 0,82(x²+y²+z²)",
        "z² = cos²(25°) (x² + y² + z²), avec cos²α ≈ 0.82139380484327");
    row("point-rounded", vertical90, "point", "(1 ; 0 ; 8,944)", "(1 ; 0 ; 4√5)");
    row("point-wrong", vertical90, "point", "(1 ; 0 ; 8)", "(1 ; 0 ; −4√5)");
    row("point-on-none", missing, "point", "(0 ; 0 ; 0)", "aucun : la droite ne rencontre le cône en aucun point");
}

void TstAnswers::teachersAnswer()
{
    QFETCH(QString, entries);
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    const AnswerChecker checker(::entries(entries.toUtf8().constData()), QLocale::c());
    const AnswerJudgement j = kind == u"count" ? checker.count(typed)
        : kind == u"equation"                  ? checker.equation(typed)
                                               : checker.points(typed, QString())[0];
    // Verdict and sentence are left to the other tests; this compares the whole answer text, so a
    // change of wording or spacing shows here.
    QTEST(j.answer, "answer");
}

void TstAnswers::program_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    // FIXTURE_DIR has to be a string literal supplied by the build, since it is joined to the path
    // at compile time.
    const QString fixture = QStringLiteral(FIXTURE_DIR "/answers-fixture.txt");
    QTest::newRow("text") << QStringList{QStringLiteral("--locale"), QStringLiteral("fr_FR"),
                                         QStringLiteral("--corriger"), fixture}
                          << QStringLiteral(FIXTURE_DIR "/answers-fixture.out.txt");
    QTest::newRow("csv") << QStringList{QStringLiteral("--locale"),   QStringLiteral("fr_FR"),
                                        QStringLiteral("--corriger"), fixture,
                                        QStringLiteral("--format"),   QStringLiteral("csv")}
                         << QStringLiteral(FIXTURE_DIR "/answers-fixture.out.csv");
}

void TstAnswers::program()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    const testing::Run run = testing::run(arguments);
    QFile file(expected);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The output is compared in full with the stored file, so an intended change of wording or
    // layout means updating both expected files.
    QCOMPARE(run.out, QString::fromUtf8(file.readAll()));
    // The fixture's one bad line is reported, the others written.
    QCOMPARE(run.status, 1);
    // The message quotes the line's number in the fixture; inserting a line above it there changes
    // this expectation too. It is the same for the text and CSV formats, as errors go to the error
    // stream.
    QCOMPARE(run.err, QStringLiteral("ligne 9 : équation : caractère 4 : « ) » sans « ( ».\n"));
}

void TstAnswers::programBadLines()
{
    // Four lines through standard input: one field too many, a correct line, an entry that is not
    // a number, and no entries. The bad ones surround the good one, to show that reading goes on
    // after an error.
    const QByteArray input = "0;0;0;0;0;1;90;1;0;0;1;0;1 | x^2+y^2=z^2 | 2 | (1;0;1) | (1;0;-1) | 3\n"
                             "0;0;0;0;0;1;90;1;0;0;1;0;1 | x^2+y^2=z^2 | 2 | (1;0;1) | (1;0;-1)\n"
                             "0;0;0;0;0;1;a;1;0;0;1;0;1 | x^2+y^2=z^2\n"
                             "| x^2+y^2=z^2\n";
    const testing::Run run = testing::run({QStringLiteral("--corriger"), QStringLiteral("-")}, input);
    QCOMPARE(run.status, 1);
    const QStringList errors = run.err.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 3);
    QVERIFY2(errors[0].startsWith(QStringLiteral("ligne 1 : ")), qPrintable(errors[0]));
    QVERIFY2(errors[1].startsWith(QStringLiteral("ligne 3 : ")), qPrintable(errors[1]));
    QVERIFY2(errors[2].startsWith(QStringLiteral("ligne 4 : ")), qPrintable(errors[2]));
    QVERIFY2(run.out.contains(QStringLiteral("Ligne 2")), qPrintable(run.out));
    // Status 2 marks a run that could not be done, for an unreadable file or a format not offered
    // with --corriger, as against 1 for a run that finished with some lines refused.
    const testing::Run absent
        = testing::run({QStringLiteral("--corriger"), QStringLiteral("/nonexistent/answers.txt")});
    QCOMPARE(absent.status, 2);
    const testing::Run latex = testing::run(
        {QStringLiteral("--corriger"), QStringLiteral("-"), QStringLiteral("--format"), QStringLiteral("latex")});
    QCOMPARE(latex.status, 2);
}

// Generates a main without a graphical application. The moc file included after it is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstAnswers)
#include "tst_answers.moc"
