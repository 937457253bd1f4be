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
// Column types of the data tables: QTest passes their values through QMetaType, so addColumn and
// QFETCH need these declarations.
Q_DECLARE_METATYPE(SharedParagraphs)
Q_DECLARE_METATYPE(const Solution::Node *)

class TstSolutionView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test function, and runs a slot ending in _data
    // ahead of the slot it is named after to fill its table.
    void initTestCase();
    void formulasAreDrawnAsOnPaper_data();
    void formulasAreDrawnAsOnPaper();
    void signsAreSet_data();
    void signsAreSet();
    void aSystemHasItsBraceOverItsRows();
    void wrapsToTheWidthAndReflows_data();
    void wrapsToTheWidthAndReflows();
    void typeFollowsTheFont();
    void titlesAreBold();
    void selectsAllAndCopiesThePlainText();
    void screenReadersReadThePlainText();
    void keysScrollThePage();

private:
    // Not a slot, so Qt Test does not run it as a test.
    static std::shared_ptr<const SolutionView::Paragraphs> readmeWords();
};

namespace {

// Shared by the typeset words and the plain text, so that what a test expects comes from the same
// entries as what the view shows.
const QStringList readmeExample = {"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "1", "0", "1"};

using namespace Solution::Nodes;
// These nodes live at namespace scope because formulas hold their addresses (&x_) and templates
// such as vector<bigS, bigM> take them as constant arguments. Local variables would leave dangling
// pointers in paragraphs that outlive the function building them.
constexpr Node x_ = identifier(u"x"), y_ = identifier(u"y"), z_ = identifier(u"z"), t_ = identifier(u"t");
constexpr Node a_ = identifier(u"a"), b_ = identifier(u"b"), c_ = identifier(u"c"), u_ = identifier(u"u");
constexpr Node bigS = identifier(u"S"), bigM = identifier(u"M"), bigX = identifier(u"X"), bigZ = identifier(u"Z");
constexpr Node alpha = identifier(u"α"), delta = identifier(u"Δ");
constexpr Node equalsSign = sign(u"=", SignClass::Relation), inSign = sign(u"∈", SignClass::Relation);
constexpr Node minusSign = sign(u"−", SignClass::Operator), plusMinus = sign(u"±", SignClass::Operator);
constexpr Node dotSign = sign(u"·", SignClass::Operator), timesSign = sign(u"×", SignClass::Operator);
constexpr Node one = digits(u"1"), two = digits(u"2"), cosine = function(u"cos");

// An integer goes through the same constructor as a fraction, with denominator 1. The "whole
// number" row relies on this: −37 must be set without a bar.
Number whole(long n)
{
    return Number::fraction(mpq_class(n));
}

// One display line holding `formula`, under a title.
std::shared_ptr<const SolutionView::Paragraphs> oneFormula(Formula formula)
{
    // The flag marks a display line; the formula is then moved in as its single piece.
    Line line{true, {}};
    line.pieces.emplace_back(std::move(formula));
    // The title takes up the top of the page, so tests that look at pixels must start below it.
    return std::make_shared<const SolutionView::Paragraphs>(
        SolutionView::Paragraphs{Paragraph{1, QStringLiteral("Essai"), {line}}});
}

// Ink is a grey level under 110 on the scale of 0 to 255, so the pale fringe of antialiased
// strokes does not count. It supposes dark type on a light ground, and x and y must lie inside the
// picture.
bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 110;
}

// Ink in the rectangle, clipped to the picture.
bool inkIn(const QImage &image, QRect area)
{
    // QImage::pixel() needs coordinates inside the picture. An area wholly outside it becomes
    // empty, the loops do not run and the answer is false.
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
    int y, left, right;
};
// Scans row by row and keeps the runs that are long enough, both ends included. With length 12,
// ink from x = 5 to 16 closes at x = 17, and 17 − 5 = 12 gives {y, 5, 16}. A stroke several pixels
// thick gives one Bar for each of its rows.
QList<Bar> bars(const QImage &image, int length)
{
    QList<Bar> found;
    for (int y = 0; y < image.height(); ++y) {
        int start = -1;
        // Goes one step past the last column: there ink is false, which closes a run touching the
        // right edge. Without that step such a run would be lost.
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
    return found;
}

// How many rows of the rectangle hold ink: a glyph's height, where a bar or
// an arrow head is only a few pixels.
int inkRows(const QImage &image, QRect area)
{
    // Callers ask for areas reaching past the edges, near the top of the picture for instance; the
    // part outside counts as blank.
    area &= image.rect();
    int rows = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (dark(image, x, y)) {
                ++rows;
                // One dark pixel is enough: a row counts once, however much ink it has.
                break;
            }
        }
    }
    return rows;
}

// A bar with something written above it and below it: a fraction's.
bool hasFractionBar(const QImage &image, int length, int em)
{
    // For em = 24 and a bar at y, looks at rows y − 24 to y − 3 and y + 3 to y + 24, within the
    // bar's own width, and wants more than 8 inked rows on both sides. The two rows next to the
    // bar on either side are left out so that its own thickness is not taken for writing.
    for (const Bar &bar : bars(image, length)) {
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
    // For em = 24, rows y − 12 to y − 4 must be blank and more than 8 of the rows y + 3 to y + 26
    // inked. The numerator keeps a fraction's bar from passing. A bar at the very top of the
    // picture passes the first condition, as the clipped area holds no rows.
    for (const Bar &bar : bars(image, length)) {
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
    // The widget has to be exposed before it is grabbed, so that its size and layout are those of
    // a window on screen. If that times out the result is a null image.
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return {};
    // RGB32 lets pixels be compared directly with a QRgb. The tests use widget coordinates as
    // pixel positions in this picture, which holds at a device pixel ratio of 1.
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void TstSolutionView::initTestCase()
{
    // The layouts built below take QLocale(), which is this default; otherwise their numbers would
    // follow the settings of the machine running the tests.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

std::shared_ptr<const SolutionView::Paragraphs> TstSolutionView::readmeWords()
{
    // Built afresh on each call, so no test shares its paragraphs with another.
    return std::make_shared<const SolutionView::Paragraphs>(
        solutionWords(workedSolution(Entries::fromList(readmeExample)), onScreen));
}

void TstSolutionView::formulasAreDrawnAsOnPaper_data()
{
    QTest::addColumn<SharedParagraphs>("paragraphs");
    // The two expectations are independent: a formula may show both kinds of bar, one of them or
    // neither.
    QTest::addColumn<bool>("fractionBar");
    QTest::addColumn<bool>("barOver");

    QTest::newRow("fraction") << oneFormula({&x_, &equalsSign, Number::fraction(mpq_class(-3, 7))}) << true << false;
    QTest::newRow("whole number") << oneFormula({&x_, &equalsSign, whole(-37)}) << false << false;
    // Both are expected: the fraction's bar has writing on its two sides, while the root's bar has
    // blank above it.
    QTest::newRow("root over a fraction")
        << oneFormula({Number::surd({mpq_class(1, 2), mpq_class(1, 2), 3})}) << true << true;
    QTest::newRow("root of a symbol") << oneFormula({&root<delta>}) << false << true;
    QTest::newRow("root of a number") << oneFormula({RootOf{whole(12)}}) << false << true;
    QTest::newRow("arrow over a vector") << oneFormula({&vector<bigS, bigM>}) << false << true;
    // (−b ± √Δ) over 2a: the long bar has ink above and below, and the root's bar over Δ, inside
    // the numerator, has nothing just above it.
    QTest::newRow("fraction in a symbol")
        << oneFormula({&row<t_, equalsSign, fraction<row<minusSign, b_, plusMinus, root<delta>>, row<two, a_>>>})
        << true << true;
    QTest::newRow("fraction coefficient of a sum")
        << oneFormula({Sum{{{Number::fraction(mpq_class(1, 2)), &power<bigX, two>}, {whole(-1), &power<bigZ, two>}}}})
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
    // A size in pixels, the same as em below, so the distances measured in the picture do not
    // depend on the screen's resolution or the default font.
    font.setPixelSize(24);
    view.setFont(font);
    view.resize(500, 300);
    view.setSolution(paragraphs, QStringLiteral("essai"));
    // Below the title.
    const int lineSpacing = QFontMetrics(font).lineSpacing();
    const QImage whole = shown(view);
    QVERIFY(!whole.isNull());
    // Skips the title's row, whose letters could otherwise pass for writing above a bar.
    const int top = 8 + lineSpacing + 4;
    // Trims two pixels at the left, right and bottom, which keeps the widget's edges out of the
    // search for long strokes.
    const QImage picture = whole.copy(2, top, whole.width() - 4, whole.height() - top - 2);
    const int em = 24;
    // With em = 24 a fraction's bar must run at least 12 pixels, and a root's or an arrow's at
    // least 24 × 7 / 10 = 16 in whole numbers.
    QCOMPARE(hasFractionBar(picture, em / 2, em), fractionBar);
    QCOMPARE(hasBarOver(picture, em * 7 / 10, em), barOver);
}

void TstSolutionView::signsAreSet_data()
{
    QTest::addColumn<const Node *>("node");
    QTest::addColumn<QString>("text");

    // The drawn text is the signs' own; a vector's arrow, a fraction's bar
    // and brackets are drawn, not written.
    QTest::newRow("vector over one letter") << &vector<u_> << "u";
    QTest::newRow("vector over a name") << &vector<bigS, bigM> << "SM";
    QTest::newRow("products") << &row<a_, dotSign, b_, timesSign, c_> << "a·b×c";
    // Exponents and indices follow their base in the text with no mark of their own, so cos² α
    // reads "cos2α".
    QTest::newRow("cosine squared") << &row<power<cosine, two>, alpha> << "cos2α";
    QTest::newRow("in R") << &row<t_, inSign, realNumbers> << "t∈ℝ";
    QTest::newRow("norm") << &norm<vector<u_>> << "‖u‖";
    // Around a fraction the brackets are drawn as shapes and leave only "12"; around a single
    // letter, in the next row, they are characters and stay in the text.
    QTest::newRow("fraction in brackets") << &fenced<fraction<one, two>> << "12";
    QTest::newRow("letter in brackets") << &fenced<x_> << "(x)";
    QTest::newRow("true minus") << &row<minusSign, b_, minusSign, c_> << "−b−c";
    // The index comes before the exponent: t with index 1, squared, gives "t12". Nodes:: is
    // spelled out because C library headers may declare a global index(), which would make the
    // bare name ambiguous.
    QTest::newRow("index and square")
        << &row<power<Nodes::index<t_, one>, two>, minusSign, Nodes::index<x_, two>> << "t12−x2";
}

void TstSolutionView::signsAreSet()
{
    QFETCH(const Node *, node);
    QFETCH(QString, text);

    SolutionView::Paragraphs paragraphs(1);
    paragraphs[0].lines.push_back(Line{true, {Formula{node}}});
    const Typeset::Fonts fonts(QApplication::font(), nullptr);
    // The width of 1000 leaves these short formulas on one row. If one were broken, the last row
    // would hold only its end and the comparison would fail.
    const Typeset::SolutionLayout layout(paragraphs, QLocale(), fonts, 1000);
    // The formula is the only line, so it is in the last row whether or not a title row comes
    // before it.
    QCOMPARE(layout.rows().back().box.text(), text);
}

void TstSolutionView::aSystemHasItsBraceOverItsRows()
{
    // Three equations of the form x = 2 − t, then the parameter's row t ∈ ℝ, which makes four rows
    // under the brace. The null symbol marks a term that is a number alone.
    System system;
    for (const Node *name : {&x_, &y_, &z_})
        system.rows.push_back({name, Sum{{{whole(2), nullptr}, {whole(-1), &t_}}}});
    system.parameter = &row<t_, inSign, realNumbers>;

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
    // Columns are tried from the left and the search ends after the first with ink. Still −1 means
    // a blank page and 0 means ink on the widget's very edge; the check after the loop refuses
    // both.
    int braceColumn = -1;
    for (int x = 0; x < picture.width() && braceColumn < 0; ++x)
        for (int y = titleBottom; y < picture.height() - 3; ++y)
            if (dark(picture, x, y))
                braceColumn = x;
    QVERIFY(braceColumn > 0);
    // Starts from the opposite extremes so that the first dark pixel sets both. Ten columns are
    // read, not one, because a brace is curved and its leftmost column holds only part of its
    // height.
    int top = picture.height(), bottom = 0;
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
        // With top 50 and bottom 140 the bands start at 50, 80 and 110, each 30 high. They begin
        // 14 pixels right of the brace's first column, beyond the ten columns measured as the
        // brace, so its own stroke there cannot stand in for the rows.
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
    QImage picture = shown(view);
    // Read before the resize, since pageHeight() then describes the narrower page.
    const int wideHeight = view.pageHeight();
    view.resize(narrow, 500);
    // Processes events until the viewport has taken its new width; the picture and height are read
    // only after that.
    QTRY_VERIFY(view.viewport()->width() < narrow);
    picture = shown(view);
    const int narrowHeight = view.pageHeight();
    QVERIFY2(narrowHeight > wideHeight, qPrintable(QStringLiteral("%1 then %2").arg(wideHeight).arg(narrowHeight)));
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
    QVERIFY(view.verticalScrollBar()->maximum() > 0);
    // The right margin of the page, left of the scroll bar, stays blank.
    const QRect page = view.viewport()->geometry();
    // Columns right − 4 to right − 1 of the viewport must be blank. The next check wants ink in
    // the rest, so an empty page cannot pass.
    QVERIFY(!inkIn(picture, QRect(page.right() - 4, page.top(), 4, page.height())));
    QVERIFY(inkIn(picture, QRect(page.left(), page.top(), page.width() - 4, page.height())));
    // Every row within the width it was laid out for.
    const Typeset::Fonts fonts(view.font(), view.viewport());
    // Lays the same words out without the widget, 40 pixels narrower than the window: 320 for a
    // window of 360. The half pixel below allows for rounding in fractional widths.
    const Typeset::SolutionLayout layout(*readmeWords(), QLocale(), fonts, narrow - 40);
    for (const auto &row : layout.rows())
        QVERIFY2(row.left + row.box.width <= narrow - 40 + 0.5, qPrintable(row.box.text()));
}

void TstSolutionView::typeFollowsTheFont()
{
    SolutionView view;
    view.resize(600, 400);
    view.setSolution(readmeWords(), QStringLiteral("essai"));
    // Shown for its effect on the layout; the picture is not used.
    shown(view);
    QFont font = view.font();
    font.setPixelSize(12);
    view.setFont(font);
    // Read straight after setFont(), with no wait for events, so the view has to bring its height
    // up to date by itself at that point.
    const int small = view.pageHeight();
    font.setPixelSize(18);
    view.setFont(font);
    const int large = view.pageHeight();
    // The type grows by 18 / 12 = 1.5. Asking for 1.3 leaves room for spacing and line breaks that
    // do not grow in proportion.
    QVERIFY2(large > small * 1.3, qPrintable(QStringLiteral("%1 then %2").arg(small).arg(large)));
}

void TstSolutionView::titlesAreBold()
{
    const auto words = readmeWords();
    const Typeset::Fonts fonts(QApplication::font(), nullptr);
    const Typeset::SolutionLayout layout(*words, QLocale(), fonts, 600);
    QStringList titles;
    // Gathers the rows flagged as titles, in page order. A title broken over two rows would add an
    // entry and fail the comparison.
    for (const auto &row : layout.rows()) {
        if (row.title)
            titles << row.box.text();
    }
    QStringList expected;
    // Number 1 with title "Axe" is expected as "1. Axe.", both full stops being added by the
    // layout.
    for (const Paragraph &p : *words)
        expected << QStringLiteral("%1. %2.").arg(p.number).arg(p.title);
    QCOMPARE(titles, expected);
    // value(0) gives an empty string for an empty list, where titles[0] would be out of range.
    QCOMPARE(titles.value(0), QStringLiteral("1. Axe."));
}

void TstSolutionView::selectsAllAndCopiesThePlainText()
{
    const WorkedSolution solution = workedSolution(Entries::fromList(readmeExample));
    const QString plain = solutionText(solution);
    SolutionView view;
    view.resize(500, 400);
    view.setSolution(readmeWords(), plain);
    // Taken before anything is selected, as the baseline for counting highlighted pixels.
    const QImage before = shown(view);
    // Keyboard focus takes effect in an active window, so this wait comes before setFocus() and
    // the key presses.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setFocus();

    // Emptied first so that text left from before cannot satisfy the comparison. Ctrl+C with
    // nothing selected must still copy the whole solution.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), plain);

    QVERIFY(!view.isAllSelected());
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(view.isAllSelected());
    // Selected, the rows stand on the highlight colour.
    const QImage selected = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb highlight = view.palette().color(QPalette::Highlight).rgb();
    int highlighted = 0;
    // Counts only pixels that turned to the highlight colour, leaving out those that had it
    // before. For a picture 500 wide the total must exceed 500 × 20 = 10000.
    for (int y = 0; y < selected.height(); ++y)
        for (int x = 0; x < selected.width(); ++x)
            highlighted += selected.pixel(x, y) == highlight && before.pixel(x, y) != highlight ? 1 : 0;
    QVERIFY2(highlighted > selected.width() * 20, qPrintable(QString::number(highlighted)));

    // Needed again: the first copy left the same text on the clipboard, and a second copy that did
    // nothing would go unnoticed.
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
    // Qt keeps ownership of the interface, so the test must not delete it.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(accessible);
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
    // start and end are filled by the call; they are used again for the selection's bounds below.
    const QString firstLine = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    QVERIFY2(firstLine.startsWith(QStringLiteral("1. Axe.")), qPrintable(firstLine));
    QCOMPARE(text->selectionCount(), 0);
    // Selecting the full range through accessibility must reach the same state as Ctrl+A. The end
    // offset is exclusive, so it equals the text's length.
    text->setSelection(0, 0, text->characterCount());
    QVERIFY(view.isAllSelected());
    text->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, int(plain.size()));
}

void TstSolutionView::keysScrollThePage()
{
    SolutionView view;
    view.resize(400, 200);
    view.setSolution(readmeWords(), QStringLiteral("essai"));
    shown(view);
    // Must hold first: with a maximum of 0 the End and Home checks would pass without any
    // scrolling.
    QVERIFY(view.verticalScrollBar()->maximum() > 0);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    // Starts from the top, where Ctrl+Home left the page, so the new value is one page step, or
    // the maximum if the page ends sooner.
    QTest::keyClick(&view, Qt::Key_PageDown);
    QCOMPARE(view.verticalScrollBar()->value(),
             std::min(view.verticalScrollBar()->pageStep(), view.verticalScrollBar()->maximum()));
}

// Creates a QApplication, which widgets, the clipboard and key events need, then runs the slots.
QTEST_MAIN(TstSolutionView)
#include "tst_solution_view.moc"
