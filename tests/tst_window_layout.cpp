// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the windows look and take the keyboard: focus order, no default
// button, fonts and colours, and captions that fit their controls.

#include "screen_fixture.h"

#include "calculation/calc_state.h"
#include "screens/Form1.h"
#include "screens/Form2.h"
#include "screens/Form3.h"
#include "screens/Form4.h"
#include "screens/face_button.h"

#include <QLabel>
#include <QScopeGuard>
#include <QPainterPath>
#include <QTextLayout>

using namespace ScreenFixture;

namespace {

// Where the ink of a caption lands when QPainter draws it into `rect` with
// `flags`: lines broken at spaces within the width, stacked at the font's
// line height, each aligned in the rectangle.
QRectF captionInk(const QString &caption, const QFont &font, const QRectF &rect, int flags)
{
    // The text is laid out in one pass and measured in a second, because centring or bottom
    // alignment needs the total height of all lines before any of them can be placed.
    QTextLayout layout(caption, font);
    QTextOption option;
    // Without the wrap flag a caption that is too long is not broken at spaces: it runs on past
    // the rectangle, and the ink returned shows by how much.
    option.setWrapMode((flags & Qt::TextWordWrap) ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    // createLine() gives an invalid line once the text is used up, which ends the loop.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text this line takes, so it has to be set before the height
        // is read and before createLine() is asked for the next line.
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, height));
        // The running height is the y of the next line within the layout, and after the loop it is
        // the height of the whole block.
        height += line.height();
    }
    layout.endLayout();

    // Top alignment is the fallback. The offset may be negative: two lines of 15 centred in a
    // height of 20 give (20 − 30) / 2 = −5, so the text spills over both edges and the caller sees
    // it.
    qreal top = rect.top();
    if (flags & Qt::AlignVCenter)
        top += (rect.height() - height) / 2;
    else if (flags & Qt::AlignBottom)
        top += rect.height() - height;
    QRectF ink;
    // Each line is aligned on its own, by its natural width, since its set width is that of the
    // whole rectangle. A line of 60 centred in 100 starts 20 from the left.
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal left = rect.left();
        if (flags & Qt::AlignHCenter)
            left += (rect.width() - line.naturalTextWidth()) / 2;
        else if (flags & Qt::AlignRight)
            left += rect.width() - line.naturalTextWidth();
        // A line broken at a space still has that space in its range. It leaves no ink, so it is
        // dropped before the outline is built.
        QString text = caption.mid(line.textStart(), line.textLength());
        while (text.endsWith(u' '))
            text.chop(1);
        QPainterPath path;
        // addText() wants the baseline, not the top of the line, hence the ascent added to the y
        // stored in the first pass.
        path.addText(left, top + line.y() + line.ascent(), font, text);
        // The bounds are those of the glyph outlines, not of the advance widths, so a letter that
        // reaches beyond its own cell counts too. A line without ink adds nothing to the union.
        ink |= path.boundingRect();
    }
    return ink;
}

// The rectangle a label lays its text out in (QLabel's margin and indent).
QRect captionRect(const QLabel &label)
{
    const int margin = label.margin();
    // contentsRect() already leaves out the frame, so only the margin is still to be taken off, on
    // all four sides.
    QRect rect = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label.indent();
    // A negative indent asks for the automatic one, which applies only to a label with a frame:
    // with an "x" 10 wide and a margin of 1 it is 10 / 2 − 1 = 4. Without a frame it stays
    // negative and the step below is skipped.
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(u'x') / 2 - margin;
    // The indent moves only the edges the text is aligned to. Left and top aligned text with an
    // indent of 4 loses 4 at the left and 4 at the top; centred text loses nothing.
    if (indent > 0) {
        const Qt::Alignment align = label.alignment();
        rect.adjust(align & Qt::AlignLeft ? indent : 0, align & Qt::AlignTop ? indent : 0,
                    align & Qt::AlignRight ? -indent : 0, align & Qt::AlignBottom ? -indent : 0);
    }
    return rect;
}

QWidget *openWindow(App &app, const QString &name)
{
    // The casts give the branches of the conditional one common type, as the forms are different
    // classes. Any name other than the first three opens Form4, so a misspelt name in a data row
    // is not reported here.
    QWidget *window = name == "Form1" ? static_cast<QWidget *>(&app.window<Form1>())
        : name == "Form2"             ? static_cast<QWidget *>(&app.window<Form2>())
        : name == "Form3"             ? static_cast<QWidget *>(&app.window<Form3>())
                                      : static_cast<QWidget *>(&app.window<Form4>());
    app.show(*window);
    return window;
}

// Source of the rows of captionsFit; the other tests name their windows in their own tables.
const QStringList windowNames{"Form1", "Form2", "Form3", "Form4"};

} // namespace

// Each test slot runs once for each row of its _data partner, and Qt Test calls init() and
// cleanup() around every row, so that no row starts with windows or a state left by the one
// before.
class TstWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareScreenTests(); }
    void init();
    void cleanup();

    void focusOrder_data();
    void focusOrder();
    void enterAndEscapeTriggerNothing_data();
    void enterAndEscapeTriggerNothing();
    void windowFrame_data();
    void windowFrame();
    void appearance_data();
    void appearance();
    void captionsFit_data();
    void captionsFit();

private:
    // A member rather than a local of each test: a failed check returns from the test function at
    // once, and cleanup() still closes the shell.
    TestShell m_shell;
};

void TstWindowLayout::init()
{
    m_shell.renew();
}

void TstWindowLayout::cleanup()
{
    m_shell.close();
}

void TstWindowLayout::focusOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order"); // from the first focus on

    // The boxes are named "txt" plus the field name and keep the order of entryNames, so a change
    // of that list changes the expected focus order too.
    QStringList entryBoxes;
    for (const QString &field : entryNames)
        entryBoxes << "txt" + field;
    // + binds tighter than <<, so the three lists are joined first and go into the row as one
    // value.
    QTest::newRow("Form1") << "Form1"
                           << QStringList{"cmdEquation", "cmdAide"} + entryBoxes
            + QStringList{"cmdEffacer", "cmdQuitter1"};
    QTest::newRow("Form2") << "Form2" << QStringList{"TxtX2",        "TxtY2",           "TxtZ2",       "TxtXY",
                                                     "TxtXZ",        "TxtYZ",           "TxtX",        "TxtY",
                                                     "TxtZ",         "TxtCst",          "TxtNumX",     "TxtNumY",
                                                     "TxtNumZ",      "TxtDenomX",       "TxtDenomY",   "TxtDenomZ",
                                                     "CmdEquatCone", "CmdIntersection", "CmdQuitter2", "CmdVue3D2"};
    QTest::newRow("Form3") << "Form3" << QStringList{"TxtIntersectX1", "TxtIntersectY1", "TxtIntersectZ1",
                                                     "TxtIntersectX2", "TxtIntersectY2", "TxtIntersectZ2",
                                                     "CmdQuitter3",    "CmdNouvCalc",    "CmdVue3D3"};
    QTest::newRow("Form4") << "Form4" << QStringList{"TxtAide", "Command1", "CmdEntrainement"};
}

void TstWindowLayout::focusOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, order);

    QWidget *shown = openWindow(m_shell.app(), window);
    // QApplication::focusWidget() gives null as long as no window of the application is active, so
    // the walk must wait for this.
    QVERIFY(QTest::qWaitForWindowActive(shown));

    QStringList visited;
    for (qsizetype i = 0; i <= order.size(); ++i) { // once round and back to the start
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        // The name is noted before Tab is pressed, so the first entry is the control that had the
        // focus when the window opened.
        visited << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // The list holds one name more than the row. Form4 with its three controls gives four, the
    // last being "TxtAide" again, which shows that the order closes and that no further control
    // takes part in it.
    QCOMPARE(visited, order + QStringList{order.first()});
}

void TstWindowLayout::enterAndEscapeTriggerNothing_data()
{
    // One line edit per window takes the keys; the test looks it up as a QLineEdit, so a box of
    // another class would not do.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");

    QTest::newRow("Form1") << "Form1"
                           << "txtZptb";
    QTest::newRow("Form2") << "Form2"
                           << "TxtCst";
    QTest::newRow("Form3") << "Form3"
                           << "TxtIntersectX1";
    QTest::newRow("Form4") << "Form4"
                           << "TxtAide";
}

void TstWindowLayout::enterAndEscapeTriggerNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, box);

    m_shell.app().start();
    // With entries typed in, a button set off by mistake has something to work on, and its effect
    // can show in the checks at the end.
    typeEntries(rightCone);
    QWidget *shown = openWindow(m_shell.app(), window);
    QVERIFY(QTest::qWaitForWindowActive(shown));
    // Taken after the window is opened, so the list to compare with already includes it.
    const QStringList open = openWindows();

    auto *edit = control<QLineEdit>(window, box);
    edit->setFocus();
    // Return and the keypad's Enter are different keys to Qt, and a dialog would answer both with
    // its default button, so both are sent. Escape would close a dialog.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter);
    QTest::keyClick(edit, Qt::Key_Escape);

    QCOMPARE(openWindows(), open);
    QVERIFY(shown->isVisible());
    // No calculation may have run: the state still equals a default constructed one.
    QCOMPARE(m_shell.state(), CalcState());
}

void TstWindowLayout::windowFrame_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("background");

    // Form3 and Form4 take the system's button colours (see `systemColours`).
    QTest::newRow("Form1") << "Form1"
                           << "Form1" << QSize(457, 530) << QColor(Qt::black);
    QTest::newRow("Form2") << "Form2"
                           << "Form2" << QSize(568, 593) << QColor(Qt::black);
    // The backgrounds of Form3 and Form4 are the ButtonText and Button colours that windowFrame()
    // sets in the palette, so the values here and there must change together.
    QTest::newRow("Form3") << "Form3"
                           << " " << QSize(439, 339) << QColor("#102030");
    QTest::newRow("Form4") << "Form4"
                           << "Form4" << QSize(470, 136) << QColor("#C0D0E0");
}

void TstWindowLayout::windowFrame()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(QColor, background);

    // A colour scheme whose button colours are neither black nor grey shows
    // that the windows follow the system's, not fixed colours.
    const QPalette original = QApplication::palette();
    QPalette systemColours = original;
    systemColours.setColor(QPalette::ButtonText, QColor("#102030"));
    systemColours.setColor(QPalette::Button, QColor("#C0D0E0"));
    // Set before the window is opened, so that it is shown with these colours from the start.
    QApplication::setPalette(systemColours);
    // A failed comparison returns early. The guard puts the palette back even then, as it belongs
    // to the whole application and would otherwise reach the later tests.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });

    QWidget *shown = openWindow(m_shell.app(), window);
    QCOMPARE(shown->windowTitle(), title);
    QCOMPARE(shown->size(), size);
    // Equal minimum and maximum sizes keep the user from resizing the window.
    QCOMPARE(shown->minimumSize(), size);
    QCOMPARE(shown->maximumSize(), size);
    QCOMPARE(shown->parentWidget(), nullptr);
    const Qt::WindowFlags flags = shown->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // The colour is read from the rendered window, not from its palette, so it also shows that the
    // background is really painted.
    QCOMPARE(shown->grab().toImage().pixelColor(2, 2), background); // a corner free of controls
}

void TstWindowLayout::appearance_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("controls");
    // A size of zero or less, as in the rows for drawn lines, turns the font check off.
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QColor>("text"); // the foreground, or the face of a button
    // An invalid colour, QColor(), turns the background check off. Rows of buttons pass it as
    // well, since for them the test goes on to the next control before it looks at the background.
    QTest::addColumn<QColor>("background");

    const QColor black("#000000"), white("#FFFFFF"), grey("#E0E0E0"), blue("#0000FF"), darkBlue("#0000C0");
    const QColor green("#00FF00"), darkGreen("#00C000"), orange("#FFC080");
    QStringList entryBoxes, letters{"Label1", "Label2", "Label3",  "Label4",  "Label5",  "Label6", "Label7",
                                    "Label8", "Label9", "Label10", "Label11", "Label12", "Label13"};
    for (const QString &field : entryNames)
        entryBoxes << "txt" + field;

    QTest::newRow("Form1 entries") << "Form1" << entryBoxes << 14.25 << blue << grey;
    QTest::newRow("Form1 letters") << "Form1" << letters << 14.25 << white << black;
    QTest::newRow("Form1 sections") << "Form1"
                                    << QStringList{"lblSommet", "lblBase", "lblAngle", "lblPoint1", "lblPoint2"} << 9.75
                                    << white << black;
    QTest::newRow("Form1 lines") << "Form1" << QStringList{"Line1", "Line2", "Line3", "Line4"} << -1.0 << green
                                 << QColor();
    QTest::newRow("Form1 green buttons") << "Form1" << QStringList{"cmdEquation", "cmdAide"} << 11.25 << darkGreen
                                         << QColor();
    QTest::newRow("Form1 X") << "Form1" << QStringList{"cmdEffacer"} << 14.25 << orange << QColor();
    QTest::newRow("Form1 QUITTER") << "Form1" << QStringList{"cmdQuitter1"} << 11.25 << orange << QColor();

    QTest::newRow("Form2 coefficients") << "Form2" << QStringList{"TxtX2", "TxtY2", "TxtZ2", "TxtXY", "TxtXZ",
                                                                  "TxtYZ", "TxtX",  "TxtY",  "TxtZ",  "TxtCst"}
                                        << 14.25 << blue << grey;
    QTest::newRow("Form2 axis boxes") << "Form2" << QStringList{"TxtNumX",   "TxtNumY",   "TxtNumZ",
                                                                "TxtDenomX", "TxtDenomY", "TxtDenomZ"}
                                      << 14.25 << white << black;
    QTest::newRow("Form2 titles") << "Form2" << QStringList{"LblEquatCone", "LblEquatAxe"} << 12.0 << green << black;
    QTest::newRow("Form2 terms") << "Form2" << QStringList{"LblX2",   "LblY2",   "LblZ2",   "LblXY",     "LblXZ",
                                                           "LblYZ",   "LblX",    "LblY",    "LblZ",      "LblCst",
                                                           "LblXAxe", "LblYAxe", "LblZAxe", "LblEgalXY", "LblEgalYZ"}
                                 << 14.25 << white << black;
    QTest::newRow("Form2 fraction bars") << "Form2" << QStringList{"LblTraitX", "LabTraitY", "LbltraitZ"} << 11.25
                                         << white << black;
    QTest::newRow("Form2 green buttons") << "Form2" << QStringList{"CmdIntersection", "CmdEquatCone"} << 11.25 << green
                                         << QColor();
    QTest::newRow("Form2 QUITTER") << "Form2" << QStringList{"CmdQuitter2"} << 11.25 << orange << QColor();

    QTest::newRow("Form3 results") << "Form3" << QStringList{"TxtIntersectX1", "TxtIntersectY1", "TxtIntersectZ1",
                                                             "TxtIntersectX2", "TxtIntersectY2", "TxtIntersectZ2"}
                                   << 14.25 << darkBlue << grey;
    QTest::newRow("Form3 titles") << "Form3" << QStringList{"LblIntersection", "LblPtInters1", "LblPtInters2"} << 11.25
                                  << green << black;
    QTest::newRow("Form3 letters") << "Form3" << QStringList{"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"}
                                   << 14.25 << white << black;
    QTest::newRow("Form3 line") << "Form3" << QStringList{"Line1"} << -1.0 << green << QColor();
    QTest::newRow("Form3 NOUVEAUX CALCULS") << "Form3" << QStringList{"CmdNouvCalc"} << 11.25 << darkGreen << QColor();
    QTest::newRow("Form3 QUITTER") << "Form3" << QStringList{"CmdQuitter3"} << 11.25 << orange << QColor();

    QTest::newRow("Form4 help") << "Form4" << QStringList{"TxtAide"} << 9.0 << white << black;
    QTest::newRow("Form4 RETOUR") << "Form4" << QStringList{"Command1"} << 11.25 << darkGreen << QColor();
    QTest::newRow("Form4 ENTRAINEMENT") << "Form4" << QStringList{"CmdEntrainement"} << 11.25 << darkGreen << QColor();
}

void TstWindowLayout::appearance()
{
    QFETCH(QString, window);
    QFETCH(QStringList, controls);
    QFETCH(qreal, points);
    QFETCH(QColor, text);
    QFETCH(QColor, background);

    openWindow(m_shell.app(), window);
    for (const QString &name : controls) {
        QWidget *widget = control(window, name);
        QVERIFY2(widget, qPrintable(name));
        // Font and palette may take their final values from the style only when a widget is
        // polished, so this is forced before they are read.
        widget->ensurePolished();
        if (points > 0) {
            const QFont font = widget->font();
            // The sizes can be compared with == because quarters of a point, such as 14.25 or
            // 9.75, are exact in binary. A size like 9.1 might need a tolerance.
            QVERIFY2(font.family() == "Arial" && font.bold() && font.pointSizeF() == points,
                     qPrintable(name + ": " + font.toString()));
        }
        // For a button the row gives the colour of its face, while its caption must keep the
        // system's button text colour. The palette checks below would compare the wrong thing,
        // hence the continue.
        if (auto *button = qobject_cast<FaceButton *>(widget)) {
            QCOMPARE(button->faceColor(), text);
            QCOMPARE(button->palette().color(QPalette::ButtonText),
                     QApplication::palette().color(QPalette::ButtonText));
            continue;
        }
        // The widget is asked for its own roles, so the same check serves controls that take their
        // colours from different palette entries.
        QCOMPARE(widget->palette().color(widget->foregroundRole()), text);
        if (background.isValid())
            QCOMPARE(widget->palette().color(widget->backgroundRole()), background);
    }
}

void TstWindowLayout::captionsFit_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &name : windowNames)
        QTest::newRow(qPrintable(name)) << name;
}

void TstWindowLayout::captionsFit()
{
    QFETCH(QString, window);

    QWidget *shown = openWindow(m_shell.app(), window);
    // Being exposed is enough here, as no key is sent and the focus plays no part.
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // An edge less than half a pixel outside the control leaves no more than
    // a faint fringe of antialiasing behind; the fraction bars, drawn right
    // to the edge, need it.
    constexpr qreal tolerance = 0.5;
    // Counts the captions measured, so that a window in which no label or button is found fails
    // instead of passing without a check.
    qsizetype checked = 0;
    // The search goes through all levels, so captions inside nested containers are measured as
    // well.
    for (QWidget *widget : shown->findChildren<QWidget *>()) {
        QRectF inside;
        QRectF ink;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            inside = QRectF(captionRect(*label));
            ink = captionInk(label->text(), label->font(), inside, flags);
        } else if (auto *button = qobject_cast<FaceButton *>(widget)) {
            inside = QRectF(button->captionRect());
            // Rectangle and flags come from FaceButton itself instead of being repeated here, so a
            // change there is followed by the test.
            ink = captionInk(button->text(), button->font(), inside, FaceButton::captionFlags);
        } else {
            continue;
        }
        ++checked;
        // With a control from 0 to 100 the ink may reach from −0.5 to 100.5. A null rectangle is
        // not contained in any other, so a caption must leave some ink to pass.
        const QRectF allowed = inside.adjusted(-tolerance, -tolerance, tolerance, tolerance);
        QVERIFY2(allowed.contains(ink),
                 qPrintable(QStringLiteral("%1: caption drawn over (%2, %3)-(%4, %5) in (%6, %7)-(%8, %9)")
                                .arg(widget->objectName())
                                .arg(ink.left())
                                .arg(ink.top())
                                .arg(ink.right())
                                .arg(ink.bottom())
                                .arg(inside.left())
                                .arg(inside.top())
                                .arg(inside.right())
                                .arg(inside.bottom())));
    }
    QVERIFY(checked > 0);
}

QTEST_MAIN(TstWindowLayout)
#include "tst_window_layout.moc"
