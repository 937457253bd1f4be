// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The ten push buttons as they are drawn: a flat face in exactly the button's
// own colour inside a classic bevel, whatever style the application runs
// with, at the scale factor the test runs at.

#include "screen_fixture.h"

#include "screens/Form1.h"
#include "screens/Form2.h"
#include "screens/Form3.h"
#include "screens/Form4.h"
#include "screens/face_button.h"

#include <QStyle>
#include <QStyleFactory>

using namespace ScreenFixture;

namespace {

// Every button of the four windows and its face colour.
struct Button
{
    const char *window;
    const char *name;
    QRgb face;
};
constexpr Button buttons[] = {
    {"Form1", "cmdEquation", 0x00C000}, {"Form1", "cmdAide", 0x00C000},         {"Form1", "cmdEffacer", 0xFFC080},
    {"Form1", "cmdQuitter1", 0xFFC080}, {"Form2", "CmdIntersection", 0x00FF00}, {"Form2", "CmdEquatCone", 0x00FF00},
    {"Form2", "CmdQuitter2", 0xFFC080}, {"Form3", "CmdNouvCalc", 0x00C000},     {"Form3", "CmdQuitter3", 0xFFC080},
    {"Form4", "Command1", 0x00C000},
};

// The width of the bevel around the face, in the button's own pixels.
constexpr int bevel = 2;

QWidget *createWindow(App &app, const QString &name)
{
    if (name == "Form1")
        return &app.window<Form1>();
    if (name == "Form2")
        return &app.window<Form2>();
    if (name == "Form3")
        return &app.window<Form3>();
    return &app.window<Form4>();
}

// The button drawn as it is on screen, in device pixels.
QImage drawn(FaceButton &button)
{
    return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A rectangle of the button's own pixels in the image's device pixels.
QRect inDevicePixels(const QRect &rect, qreal ratio)
{
    return QRect(QPoint(qFloor(rect.left() * ratio), qFloor(rect.top() * ratio)),
                 QPoint(qCeil((rect.right() + 1) * ratio) - 1, qCeil((rect.bottom() + 1) * ratio) - 1));
}

// Where the caption may leave ink: the lines it is laid out in, one pixel
// wider all round for the antialiasing.
QRect captionBox(const FaceButton &button)
{
    return button.fontMetrics()
        .boundingRect(button.captionRect(), FaceButton::captionFlags, button.text())
        .adjusted(-1, -1, 1, 1);
}

// The pixels of the face that are not the caption's and differ from the
// face colour, as "(x, y) #rrggbb" in device pixels, at most a few.
QStringList wrongFacePixels(const QImage &image, const QRect &face, const QRect &caption, QRgb colour)
{
    QStringList wrong;
    for (int y = face.top(); y <= face.bottom(); ++y) {
        for (int x = face.left(); x <= face.right(); ++x) {
            if (caption.contains(x, y) || (image.pixel(x, y) & 0xFFFFFF) == colour)
                continue;
            if (wrong.size() < 5)
                wrong << QStringLiteral("(%1, %2) %3").arg(x).arg(y).arg(QColor(image.pixel(x, y)).name());
            else
                return wrong << QStringLiteral("…");
        }
    }
    return wrong;
}

// The smallest rectangle holding every pixel of `area` that is not `colour`.
QRect inkBounds(const QImage &image, const QRect &area, QRgb colour)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != colour)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

int lightness(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y)).lightness();
}

} // namespace

class TstButtonFaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void faceIsFlatInItsOwnColour_data();
    void faceIsFlatInItsOwnColour();
    void focusFrameLiesInsideTheFace_data();
    void focusFrameLiesInsideTheFace();

private:
    // Sets the application's style by name ("" for the one the program
    // started with) and finds the button in a new window.
    FaceButton *button(const QString &style, const QString &window, const QString &name);

    TestShell m_shell;
    QString m_startingStyle;
};

void TstButtonFaces::initTestCase()
{
    prepareScreenTests();
    m_startingStyle = QApplication::style()->name();
}

void TstButtonFaces::init()
{
    m_shell.renew();
}

void TstButtonFaces::cleanup()
{
    m_shell.close();
    QApplication::setStyle(QStyleFactory::create(m_startingStyle));
}

FaceButton *TstButtonFaces::button(const QString &style, const QString &window, const QString &name)
{
    if (!style.isEmpty())
        QApplication::setStyle(QStyleFactory::create(style));
    createWindow(m_shell.app(), window);
    return control<FaceButton>(window, name);
}

void TstButtonFaces::faceIsFlatInItsOwnColour_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("face");

    // The style Qt picks by itself (Fusion on a bare X server), and the two
    // built into Qt that a user may ask for with QT_STYLE_OVERRIDE.
    for (const char *style : {"", "fusion", "windows"}) {
        for (const Button &b : buttons) {
            QTest::addRow("%s/%s/%s", *style ? style : "default", b.window, b.name)
                << QString::fromLatin1(style) << QString::fromLatin1(b.window) << QString::fromLatin1(b.name)
                << QColor::fromRgb(b.face);
        }
    }
}

// Normal and pressed: the face inside the bevel is exactly the button's
// colour wherever the caption leaves no ink; the bevel is raised (light at
// the top, dark at the bottom), pressed it is sunken, and the caption moves
// one pixel to the right and down.
void TstButtonFaces::faceIsFlatInItsOwnColour()
{
    QFETCH(QString, style);
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QColor, face);

    FaceButton *shown = button(style, window, name);
    QVERIFY(shown);
    QVERIFY(!shown->hasFocus());
    const QRgb colour = face.rgb() & 0xFFFFFF;

    const QImage normal = drawn(*shown);
    shown->setDown(true);
    const QImage pressed = drawn(*shown);
    const QRect pressedCaption = captionBox(*shown);
    shown->setDown(false);
    const QRect normalCaption = captionBox(*shown);

    const qreal ratio = normal.devicePixelRatio();
    QCOMPARE(normal.size(), shown->size() * ratio);
    const QRect inside = inDevicePixels(shown->rect().adjusted(bevel, bevel, -bevel, -bevel), ratio);
    for (const auto &[image, caption, state] :
         {std::tuple(&normal, normalCaption, "normal"), std::tuple(&pressed, pressedCaption, "pressed")}) {
        const QStringList wrong = wrongFacePixels(*image, inside, inDevicePixels(caption, ratio), colour);
        QVERIFY2(
            wrong.isEmpty(),
            qPrintable(QStringLiteral("%1, face %2: %3").arg(state, face.name(), wrong.join(QStringLiteral(", ")))));
    }

    // The bevel, along the middle of the top and the bottom edge.
    const int middle = normal.width() / 2, bottom = normal.height() - 1;
    QVERIFY2(lightness(normal, middle, 0) > lightness(normal, middle, bottom), "raised: light above, dark below");
    QVERIFY2(lightness(pressed, middle, 0) < lightness(pressed, middle, bottom), "pressed: dark above");

    const QRect normalInk = inkBounds(normal, inside, colour);
    const QRect pressedInk = inkBounds(pressed, inside, colour);
    QVERIFY(!normalInk.isEmpty());
    const int shift = qRound(ratio);
    QCOMPARE(pressedInk, normalInk.translated(shift, shift));
}

void TstButtonFaces::focusFrameLiesInsideTheFace_data()
{
    QTest::addColumn<QString>("style");
    for (const char *style : {"", "fusion", "windows"})
        QTest::newRow(*style ? style : "default") << QString::fromLatin1(style);
}

// With the keyboard focus a dotted frame is drawn on the face, inside the
// bevel and around the caption; the face elsewhere keeps its colour.
void TstButtonFaces::focusFrameLiesInsideTheFace()
{
    QFETCH(QString, style);

    FaceButton *equation = button(style, "Form1", "cmdEquation");
    QWidget *form1 = equation->window();
    m_shell.app().show(*form1);
    QVERIFY(QTest::qWaitForWindowActive(form1));
    QVERIFY(equation->hasFocus());

    const QImage focused = drawn(*equation);
    const qreal ratio = focused.devicePixelRatio();
    const QRgb colour = 0x00C000;
    const QRect face = inDevicePixels(equation->rect().adjusted(bevel, bevel, -bevel, -bevel), ratio);
    const QRect caption = inDevicePixels(captionBox(*equation), ratio);

    // The frame: pixels of neither the face nor the caption, all inside the
    // face, none on the bevel's inner line.
    QRect frame;
    for (int y = face.top(); y <= face.bottom(); ++y) {
        for (int x = face.left(); x <= face.right(); ++x) {
            if (!caption.contains(x, y) && (focused.pixel(x, y) & 0xFFFFFF) != colour)
                frame |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(!frame.isEmpty(), "no focus frame");
    QVERIFY2(face.adjusted(1, 1, -1, -1).contains(frame), "the focus frame touches the bevel");
    // Between the frame and the bevel the face is untouched.
    const QStringList wrong = wrongFacePixels(focused, face, frame, colour);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

QTEST_MAIN(TstButtonFaces)
#include "tst_button_faces.moc"
