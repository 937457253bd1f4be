// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked solution typeset as on paper: what is drawn for each kind of
// formula (a fraction's two levels and bar, a root's bar, a vector's arrow,
// a system's brace), the page wrapped to the widget's width and reflowed
// when it changes, its type following the widget's font, and the widget
// read as text: Ctrl+A, Ctrl+C and the accessibility interface give the
// plain solution.

#include "calculation/calc_state.h"
#include "screens/view/math_builder.h"
#include "screens/view/solution_layout.h"
#include "screens/view/solution_view.h"
#include "solution/solution.h"
#include "solution/solution_words.h"
#include "offscreen_platform.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

using namespace Solution;

using SharedParagraphs = std::shared_ptr<const SolutionView::Paragraphs>;
// Tests the solution page at three levels: the pixels of a grabbed widget, the rows and text of
// Typeset boxes built without a widget, and the answers to keys, clipboard and accessibility
// calls. The pixel tests of single formulas put one on a page with oneFormula, grab it with shown,
// and search it with helpers that all rest on dark. Tests of a full page start from readmeWords.
// Each widget test makes its own view, but the clipboard and the default locale belong to the
// whole process. The metatype declaration lets test tables carry whole pages.
Q_DECLARE_METATYPE(SharedParagraphs)

class TstSolutionView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formulasAreDrawnAsOnPaper_data();
    void formulasAreDrawnAsOnPaper();
    void latexSignsAreSet_data();
    void latexSignsAreSet();
    void aSystemHasItsBraceOverItsRows();
    void wrapsToTheWidthAndReflows_data();
    void wrapsToTheWidthAndReflows();
    void typeFollowsTheFont();
    void titlesAreBold();
    void selectsAllAndCopiesThePlainText();
    void screenReadersReadThePlainText();
    void keysScrollThePage();

private:
    static std::shared_ptr<const SolutionView::Paragraphs> readmeWords();
};

namespace {

// In the order Entries::fromList takes them: apex (0, 0, 0), base centre (0, 0, 1), angle 90°,
// then the line's two points (1, 0, 0) and (1, 0, 1).
const QStringList readmeExample = {"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "1", "0", "1"};

Number whole(long n)
{
    return Number::fraction(mpq_class(n));
}

// One display line holding `formula`, under a title.
std::shared_ptr<const SolutionView::Paragraphs> oneFormula(Formula formula)
{
    Line line{true, {}};
    line.pieces.emplace_back(std::move(formula));
    return std::make_shared<const SolutionView::Paragraphs>(
        SolutionView::Paragraphs{Paragraph{1, QStringLiteral("Essai"), {line}}});
}

// Grey runs from 0 to 255, so 110 keeps the strokes and the darker part of their smoothed edges,
// and drops the paper. It expects dark type on a light page.
bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 110;
}

// Ink in the rectangle, clipped to the picture.
bool inkIn(const QImage &image, QRect area)
{
    // The intersection keeps pixel() inside the picture. A rectangle wholly outside becomes empty,
    // the loops do not run and the answer is false.
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (dark(image, x, y))
                return true;
    return false;
}

// Horizontal strokes: runs of at least `length` dark pixels in a row.
struct Bar
{
    // Both ends are inclusive, so a bar is right - left + 1 pixels long.
    int y, left, right;
};
QList<Bar> bars(const QImage &image, int length)
{
    QList<Bar> found;
    for (int y = 0; y < image.height(); ++y) {
        int start = -1;
        // x goes one past the last column, where ink is false, so that a run touching the right
        // edge is closed too: in a picture 500 wide, a run from 490 closes at x = 500 with right =
        // 499 and length 10.
        for (int x = 0; x <= image.width(); ++x) {
            const bool ink = x < image.width() && dark(image, x, y);
            if (ink && start < 0)
                start = x;
            if (!ink && start >= 0) {
                if (x - start >= length)
                    found.push_back({y, start, x - 1});
                start = -1;
            }
        }
    }
    // A stroke two pixels thick is found twice, once per pixel row. The callers need just one of
    // the bars to fit, so duplicates do no harm.
    return found;
}

// How many rows of the rectangle hold ink: a glyph's height, where a bar or
// an arrow head is only a few pixels.
int inkRows(const QImage &image, QRect area)
{
    area &= image.rect();
    int rows = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (dark(image, x, y)) {
                ++rows;
                // One dark pixel is enough for the row, which must be counted once however much
                // ink it holds.
                break;
            }
        }
    }
    return rows;
}

// A bar with something written above it and below it: a fraction's.
bool hasFractionBar(const QImage &image, int length, int em)
{
    for (const Bar &bar : bars(image, length)) {
        // The two rows next to the bar on either side are skipped, as they may belong to its own
        // thickness. With em = 24, above covers y - 24 to y - 3 and below y + 3 to y + 24, and
        // both need more than 8 rows of ink.
        const QRect above(bar.left, bar.y - em, bar.right - bar.left + 1, em - 2);
        const QRect below(bar.left, bar.y + 3, bar.right - bar.left + 1, em - 2);
        if (inkRows(image, above) > em / 3 && inkRows(image, below) > em / 3)
            return true;
    }
    return false;
}

// A bar with nothing above and something written under it: a root's, or an
// arrow's.
bool hasBarOver(const QImage &image, int length, int em)
{
    for (const Bar &bar : bars(image, length)) {
        // The three rows just above the bar are not looked at, which leaves room for its thickness
        // and for an arrow head standing out of the shaft. With em = 24, rows y - 12 to y - 4 must
        // be blank.
        const QRect above(bar.left, bar.y - em / 2, bar.right - bar.left + 1, em / 2 - 3);
        const QRect below(bar.left, bar.y + 3, bar.right - bar.left + 1, em);
        if (inkRows(image, above) == 0 && inkRows(image, below) > em / 3)
            return true;
    }
    return false;
}

// The solution view's page as the widget shows it.
QImage shown(SolutionView &view)
{
    // A grab before the window is exposed could miss the final size, hence the wait. If it times
    // out the image is null, which callers can test with isNull().
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return {};
    // RGB32 makes the pixels opaque, so they can be compared directly with a palette colour's
    // rgb().
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void TstSolutionView::initTestCase()
{
    // The layouts built below are given QLocale(), which takes this default, so it has to be set
    // before the other tests run.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

// Goes through the whole chain at each call: entries, worked solution, then its words in the
// onScreen form. The result is shared and const, so a view can keep it while the test reads it.
std::shared_ptr<const SolutionView::Paragraphs> TstSolutionView::readmeWords()
{
    return std::make_shared<const SolutionView::Paragraphs>(
        solutionWords(workedSolution(Entries::fromList(readmeExample)), onScreen));
}

void TstSolutionView::formulasAreDrawnAsOnPaper_data()
{
    QTest::addColumn<SharedParagraphs>("paragraphs");
    QTest::addColumn<bool>("fractionBar");
    QTest::addColumn<bool>("barOver");

    QTest::newRow("fraction") << oneFormula(
        {Symbol{u"x", QLatin1String("x")}, Symbol{u" = ", QLatin1String("=")}, Number::fraction(mpq_class(-3, 7))})
                              << true << false;
    // The control case: the strokes of the equals and minus signs must pass for neither a
    // fraction's bar nor a root's.
    QTest::newRow("whole number") << oneFormula(
        {Symbol{u"x", QLatin1String("x")}, Symbol{u" = ", QLatin1String("=")}, whole(-37)})
                                  << false << false;
    QTest::newRow("root over a fraction")
        << oneFormula({Number::surd({mpq_class(1, 2), mpq_class(1, 2), 3})}) << true << true;
    QTest::newRow("root of a symbol") << oneFormula({Symbol{u"√Δ", QLatin1String("\\sqrt{\\Delta}")}}) << false << true;
    // The root is opened by one piece and closed by another, so the group has to stay open while
    // the number between them is set.
    QTest::newRow("root opened and closed around a number")
        << oneFormula({Symbol{u"√", QLatin1String("\\sqrt{")}, whole(12), Symbol{u"", QLatin1String("}")}}) << false
        << true;
    QTest::newRow("arrow over a vector") << oneFormula({Symbol{u"SM", QLatin1String("\\overrightarrow{SM}")}}) << false
                                         << true;
    // The plain text has neither bar; both must come from the LaTeX. The root stands inside the
    // numerator, so the two searches have to succeed on the same picture.
    QTest::newRow("fraction in a symbol")
        << oneFormula({Symbol{u"t = (−b ± √Δ)/(2a)", QLatin1String("t = \\frac{-b\\pm\\sqrt{\\Delta}}{2a}")}}) << true
        << true;
    QTest::newRow("fraction coefficient of a sum")
        << oneFormula({Sum{{{Number::fraction(mpq_class(1, 2)), Symbol{u"X²", QLatin1String("X^2")}},
                            {whole(-1), Symbol{u"Z²", QLatin1String("Z^2")}}}}})
        << true << false;
    QTest::newRow("tuple of fractions") << oneFormula(
        {Tuple{{Number::fraction(mpq_class(1, 3)), whole(0), Number::fraction(mpq_class(-5, 2))}}})
                                        << true << false;
}

// Each kind of formula on a widget, looked for in the pixels it shows.
void TstSolutionView::formulasAreDrawnAsOnPaper()
{
    QFETCH(SharedParagraphs, paragraphs);
    QFETCH(bool, fractionBar);
    QFETCH(bool, barOver);

    SolutionView view;
    QFont font = view.font();
    // A size in pixels fixes the em at 24 whatever the screen's resolution, and the thresholds
    // below are counted from it.
    font.setPixelSize(24);
    view.setFont(font);
    view.resize(500, 300);
    view.setSolution(paragraphs, QStringLiteral("essai"));
    // Below the title.
    const int lineSpacing = QFontMetrics(font).lineSpacing();
    const QImage whole = shown(view);
    QVERIFY(!whole.isNull());
    // Leaves out the title's row, whose ink could otherwise lie in the space a root's bar needs
    // blank above it. The copy also drops two pixels at the other edges, so that a stroke along
    // the border is not taken for a bar.
    const int top = 8 + lineSpacing + 4;
    const QImage picture = whole.copy(2, top, whole.width() - 4, whole.height() - top - 2);
    const int em = 24;
    QCOMPARE(hasFractionBar(picture, em / 2, em), fractionBar);
    // In whole numbers, 24 * 7 / 10 asks for at least 16 dark pixels in a row, against 12 for a
    // fraction's bar.
    QCOMPARE(hasBarOver(picture, em * 7 / 10, em), barOver);
}

void TstSolutionView::latexSignsAreSet_data()
{
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("text");

    // Every command the French writer spells its signs with, and the few
    // around them; the drawn text is the signs' own, never a command's name.
    QTest::newRow("vec") << "\\vec{u}"
                         << "u";
    QTest::newRow("overrightarrow") << "\\overrightarrow{SM}"
                                    << "SM";
    QTest::newRow("cdot times") << "a\\cdot b\\times c"
                                << "a·b×c";
    QTest::newRow("approx pm mp") << "\\approx\\pm\\mp"
                                  << "≈±∓";
    QTest::newRow("greek") << "\\Delta\\alpha\\pi"
                           << "Δαπ";
    // Scripts are read inline, without any mark: the exponent 2 comes between cos and α.
    QTest::newRow("cos sin") << "\\cos^2\\alpha+\\sin x"
                             << "cos2α+sinx";
    QTest::newRow("in R") << "t\\in\\mathbb{R}"
                          << "t∈ℝ";
    QTest::newRow("wedge") << "u\\wedge v"
                           << "u∧v";
    QTest::newRow("degree") << "90^\\circ"
                            << "90°";
    // The same command as in the row above, but not raised: here it is the ring of composition,
    // not the degree sign.
    QTest::newRow("circ") << "f\\circ g"
                          << "f∘g";
    // Spacing commands add no character, and the blank that ends a command's name is not text
    // either.
    QTest::newRow("spaces") << "a\\quad b\\qquad c\\,d\\;e\\:f\\!g"
                            << "abcdefg";
    QTest::newRow("relations") << "\\le\\ge\\neq\\leq\\geq"
                               << "≤≥≠≤≥";
    // Inside \text blanks do count: the one before the last t comes from within the braces.
    QTest::newRow("text") << "\\text{pour tout } t"
                          << "pour tout t";
    QTest::newRow("left right") << "\\left(\\frac{1}{2}\\right)"
                                << "12"; // drawn brackets, no glyphs
    // Around a mere letter the brackets are ordinary characters and so show up in the text, unlike
    // those around the fraction above.
    QTest::newRow("brackets around text") << "\\left(x\\right)"
                                          << "(x)";
    QTest::newRow("decimal comma") << "1{,}5"
                                   << "1,5";
    // Both hyphens, the leading one and the one between terms, must become the true minus sign.
    QTest::newRow("true minus") << "-b-4ac"
                                << "−b−4ac";
    // The two terms read alike as text, though one has index 1 and exponent 2 and the other index
    // 12: the index comes before the exponent.
    QTest::newRow("scripts") << "t_1^{\\,2}+x_{12}"
                             << "t12+x12";
    QTest::newRow("unknown command as its name") << "\\frobnicate{x}"
                                                 << "frobnicatex";
    // Two closers with no opener, a group never closed and a fraction without its denominator: the
    // 1 must survive them all.
    QTest::newRow("unbalanced braces") << "}}{\\frac{1}"
                                       << "1";
    QTest::newRow("command at the end") << "x^"
                                        << "x";
    // Nothing is left to draw, and the empty box must still pass the check on its sizes.
    QTest::newRow("lone backslash") << "\\"
                                    << "";
}

void TstSolutionView::latexSignsAreSet()
{
    QFETCH(QString, latex);
    QFETCH(QString, text);

    // No widget is involved, so the fonts get a null device; the boxes are only measured and read,
    // not painted.
    const Typeset::Fonts fonts(QApplication::font(), nullptr);
    Typeset::MathBuilder builder(fonts);
    builder.latex(latex);
    const Typeset::Box box = builder.finish();
    QCOMPARE(box.text(), text);
    QVERIFY(box.width >= 0 && box.ascent >= 0 && box.descent >= 0);
}

void TstSolutionView::aSystemHasItsBraceOverItsRows()
{
    const Symbol t{u"t", QLatin1String("t")};
    const Symbol constant{u"", QLatin1String("")};
    System system;
    // The three coordinates share the sum 2 - t; with the parameter added below, the brace has
    // four rows to span.
    for (const Symbol &name :
         {Symbol{u"x", QLatin1String("x")}, Symbol{u"y", QLatin1String("y")}, Symbol{u"z", QLatin1String("z")}})
        system.rows.push_back({name, Sum{{{whole(2), constant}, {whole(-1), t}}}});
    system.parameter = Symbol{u"t ∈ ℝ", QLatin1String("t\\in\\mathbb{R}")};

    SolutionView view;
    QFont font = view.font();
    font.setPixelSize(20);
    view.setFont(font);
    view.resize(500, 400);
    view.setSolution(oneFormula({system}), QStringLiteral("essai"));
    const QImage picture = shown(view);
    QVERIFY(!picture.isNull());
    // The brace is the leftmost ink below the title: a column of ink taller
    // than the four rows but the last's depth.
    const int titleBottom = 40;
    int braceColumn = -1;
    // The inner loop does not stop at the first dark pixel, but the outer one ends after that
    // column, so braceColumn is the leftmost column with ink.
    for (int x = 0; x < picture.width() && braceColumn < 0; ++x)
        for (int y = titleBottom; y < picture.height() - 3; ++y)
            if (dark(picture, x, y))
                braceColumn = x;
    QVERIFY(braceColumn > 0);
    // The bounds start inside out, so the first dark pixel sets both of them.
    int top = picture.height(), bottom = 0;
    // The leftmost column holds the brace's point, not its ends, which curve to the right; ten
    // columns are searched to find its full height.
    for (int x = braceColumn; x < braceColumn + 10; ++x)
        for (int y = titleBottom; y < picture.height() - 3; ++y)
            if (dark(picture, x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    const int lineSpacing = QFontMetrics(font).lineSpacing();
    QVERIFY2(bottom - top >= 3 * lineSpacing, qPrintable(QStringLiteral("%1 to %2").arg(top).arg(bottom)));
    // The rows stand right of it: ink beside each third of the brace.
    for (int third = 0; third < 3; ++third) {
        // For a brace from 50 to 140 the bands start at 50, 80 and 110, each 30 high. They begin
        // 14 columns to the right, beyond the ten searched for the brace, so its own ink is less
        // likely to count.
        const int y = top + (bottom - top) * third / 3;
        QVERIFY(inkIn(picture, QRect(braceColumn + 14, y, 200, (bottom - top) / 3)));
    }
}

void TstSolutionView::wrapsToTheWidthAndReflows_data()
{
    QTest::addColumn<int>("wide");
    QTest::addColumn<int>("narrow");
    QTest::newRow("as in the window") << 540 << 360;
    QTest::newRow("wide and narrow") << 900 << 380;
}

// Narrower, the page is taller; its ink keeps within the widget's width,
// between its margins, and no sideways scrolling is needed.
void TstSolutionView::wrapsToTheWidthAndReflows()
{
    QFETCH(int, wide);
    QFETCH(int, narrow);

    SolutionView view;
    view.resize(wide, 500);
    view.setSolution(readmeWords(), QStringLiteral("essai"));
    // This first showing matters for its effect: the page is laid out at the wide size before its
    // height is read.
    QImage picture = shown(view);
    const int wideHeight = view.pageHeight();
    view.resize(narrow, 500);
    // Strictly less than the widget's width: the viewport must have been resized and have given up
    // some room, as to the scroll bar, before the second measure is taken.
    QTRY_VERIFY(view.viewport()->width() < narrow);
    picture = shown(view);
    const int narrowHeight = view.pageHeight();
    QVERIFY2(narrowHeight > wideHeight, qPrintable(QStringLiteral("%1 then %2").arg(wideHeight).arg(narrowHeight)));
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
    // The page has to overflow downwards, or the margin check below would not be made beside a
    // scroll bar.
    QVERIFY(view.verticalScrollBar()->maximum() > 0);
    // The right margin of the page, left of the scroll bar, stays blank.
    const QRect page = view.viewport()->geometry();
    QVERIFY(!inkIn(picture, QRect(page.right() - 4, page.top(), 4, page.height())));
    // The counterpart of the blank margin: without it an empty picture would pass.
    QVERIFY(inkIn(picture, QRect(page.left(), page.top(), page.width() - 4, page.height())));
    // Every row within the width it was laid out for.
    const Typeset::Fonts fonts(view.font(), view.viewport());
    // The view does not hand out its rows, so the same words are laid out again apart from it, 40
    // pixels narrower than the widget: 320 for 360. The half pixel below absorbs rounding in
    // fractional widths.
    const Typeset::SolutionLayout layout(*readmeWords(), QLocale(), fonts, narrow - 40);
    for (const auto &row : layout.rows())
        QVERIFY2(row.left + row.box.width <= narrow - 40 + 0.5, qPrintable(row.box.text()));
}

void TstSolutionView::typeFollowsTheFont()
{
    SolutionView view;
    view.resize(600, 400);
    view.setSolution(readmeWords(), QStringLiteral("essai"));
    shown(view);
    QFont font = view.font();
    font.setPixelSize(12);
    view.setFont(font);
    // The height is read straight after setFont, with no wait for events, so pageHeight() must
    // already answer for the new font.
    const int small = view.pageHeight();
    font.setPixelSize(18);
    view.setFont(font);
    const int large = view.pageHeight();
    // The type grows 1.5 times, from 12 to 18 pixels. Asking for 1.3 leaves room for spacing that
    // does not grow with it.
    QVERIFY2(large > small * 1.3, qPrintable(QStringLiteral("%1 then %2").arg(small).arg(large)));
}

// Gathers the text of the rows flagged as titles and compares it, in order, with the number and
// title of the paragraphs. A title missing, added or split over two rows makes the lists differ.
void TstSolutionView::titlesAreBold()
{
    const auto words = readmeWords();
    const Typeset::Fonts fonts(QApplication::font(), nullptr);
    const Typeset::SolutionLayout layout(*words, QLocale(), fonts, 600);
    QStringList titles;
    for (const auto &row : layout.rows()) {
        if (row.title)
            titles << row.box.text();
    }
    QStringList expected;
    for (const Paragraph &p : *words)
        expected << QStringLiteral("%1. %2.").arg(p.number).arg(p.title);
    QCOMPARE(titles, expected);
    // Pins the exact wording once, since the expected list is built from the same words as the
    // layout. value(0) gives an empty string rather than failing on an empty list.
    QCOMPARE(titles.value(0), QStringLiteral("1. Axe."));
}

void TstSolutionView::selectsAllAndCopiesThePlainText()
{
    const WorkedSolution solution = workedSolution(Entries::fromList(readmeExample));
    const QString plain = solutionText(solution);
    SolutionView view;
    view.resize(500, 400);
    // The plain text is handed over beside the paragraphs, and it is this string that copying must
    // give back.
    view.setSolution(readmeWords(), plain);
    const QImage before = shown(view);
    // Keyboard focus takes effect only in an active window, so this wait has to come before
    // setFocus().
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setFocus();

    // Emptied first, so that the text found afterwards can only come from the key press; the same
    // is done before the second copy.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    // With nothing selected, Ctrl+C already copies the whole solution.
    QCOMPARE(QGuiApplication::clipboard()->text(), plain);

    QVERIFY(!view.isAllSelected());
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(view.isAllSelected());
    // Selected, the rows stand on the highlight colour.
    const QImage selected = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb highlight = view.palette().color(QPalette::Highlight).rgb();
    int highlighted = 0;
    for (int y = 0; y < selected.height(); ++y)
        for (int x = 0; x < selected.width(); ++x)
            highlighted += selected.pixel(x, y) == highlight && before.pixel(x, y) != highlight ? 1 : 0;
    // At a width of 500 this asks for more than 10000 pixels, the area of twenty full pixel rows,
    // so a stray mark is not enough.
    QVERIFY2(highlighted > selected.width() * 20, qPrintable(QString::number(highlighted)));

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), plain);

    QTest::keyClick(&view, Qt::Key_Escape);
    QVERIFY(!view.isAllSelected());
}

void TstSolutionView::screenReadersReadThePlainText()
{
    const QString plain = solutionText(workedSolution(Entries::fromList(readmeExample)));
    SolutionView view;
    view.setAccessibleName(QStringLiteral("Solution détaillée"));
    view.setSolution(readmeWords(), plain);
    shown(view);
    // Qt keeps and frees this interface itself, so the test must not delete it.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(accessible);
    // A read-only text still has the editable role; the readOnly state next to it is what tells
    // the two apart.
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().readOnly);
    QVERIFY(accessible->state().focusable);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Solution détaillée"));
    QCOMPARE(accessible->text(QAccessible::Value), plain);
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), int(plain.size()));
    QCOMPARE(text->text(0, text->characterCount()), plain);
    int start = -1, end = -1;
    // start and end are filled in by the call; the line itself is what is checked here.
    const QString firstLine = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    QVERIFY2(firstLine.startsWith(QStringLiteral("1. Axe.")), qPrintable(firstLine));
    QCOMPARE(text->selectionCount(), 0);
    // The first 0 is the index of the selection, the rest its range. Selecting through
    // accessibility must set the same state as Ctrl+A, which isAllSelected() then shows.
    text->setSelection(0, 0, text->characterCount());
    QVERIFY(view.isAllSelected());
    text->selection(0, &start, &end);
    QCOMPARE(start, 0);
    // The end offset is one past the last character, hence the full length.
    QCOMPARE(end, int(plain.size()));
}

void TstSolutionView::keysScrollThePage()
{
    SolutionView view;
    view.resize(400, 200);
    view.setSolution(readmeWords(), QStringLiteral("essai"));
    shown(view);
    // Without something to scroll, the maximum would be 0 and the checks on End and Home would
    // pass with no movement at all.
    QVERIFY(view.verticalScrollBar()->maximum() > 0);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    // Comes after End, so that the page really has to travel back to reach 0.
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    QTest::keyClick(&view, Qt::Key_PageDown);
    // One step down from the top, or the bottom if that is nearer: with a step of 180 and a
    // maximum of 100, the value is 100.
    QCOMPARE(view.verticalScrollBar()->value(),
             std::min(view.verticalScrollBar()->pageStep(), view.verticalScrollBar()->maximum()));
}

// Widgets, fonts and the clipboard need a full QApplication, which this macro creates before the
// tests run.
QTEST_MAIN(TstSolutionView)
#include "tst_solution_view.moc"
