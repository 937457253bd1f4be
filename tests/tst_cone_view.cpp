// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The 3D view: what it draws where its camera says (each point's mark in its
// own colour), the same picture every time, the keys and the mouse that turn
// and zoom it, scenes that leave nothing sane to divide by, and the
// wireframe's geometry against the cone's.

#include "scene/cone_wireframe.h"
#include "scene/vec3.h"
#include "screens/view/cone_view.h"
#include "offscreen_platform.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <limits>
#include <numbers>

// Builds cone scenes by hand, draws them in a ConeView and reads the picture back through the
// view's own camera: a scene point is projected to a position in the widget, and the pixel there
// is compared with the colour of the point's role. Tests size the view and give it a scene before
// they grab it, then turn or zoom it and grab again. The wireframe is also checked without a
// widget, in the camera's own coordinates, where the scene fits a ball of radius 1. Whole scenes
// travel in the test data columns, which is why the type is declared to Qt's meta-type system.
Q_DECLARE_METATYPE(ConeScene)

namespace {

using Role = ScenePoint::Role;
using Shape = ConeScene::Shape;

// One degree in radians. The rows give half angles in degrees, and scene() converts them: 45
// becomes 0.7854.
constexpr double degree = std::numbers::pi / 180;
// Built as an RGB colour because QColor's equality also compares the colour model, and pixels read
// from an image come back as RGB.
const QColor background = QColor::fromRgb(0xFFFFFF);
const QSize wholeWindow(900, 560);

// S, T, A, B and the crossings, as the window lists them.
ConeScene scene(Shape shape, const Vec3 &apex, const Vec3 &base, double halfDegrees, const Vec3 &a, const Vec3 &b,
                const std::vector<ScenePoint> &crossings = {})
{
    ConeScene s;
    s.shape = shape;
    s.apex = apex;
    s.baseCentre = base;
    s.halfAngle = halfDegrees * degree;
    s.hasLine = true;
    s.lineA = a;
    s.lineB = b;
    // The order is relied on elsewhere: the crossings start at index 4, and a list of four points
    // or fewer has none. It also decides which mark lies on top where two overlap.
    s.points = {
        {apex, "S", Role::Apex}, {base, "T", Role::BaseCentre}, {a, "A", Role::LinePoint}, {b, "B", Role::LinePoint}};
    s.points.insert(s.points.end(), crossings.begin(), crossings.end());
    // Set whatever the shape; the rows that look for it in the picture are those with Shape::None.
    s.message = QStringLiteral("Le sommet et le centre de la base sont confondus : le cône n'a pas d'axe.");
    return s;
}

// Apex at the origin, axis up, 90° in all: the vertical line x = 1 meets the
// base's nappe at (1; 0; 1) and the opposite nappe at (1; 0; −1).
ConeScene twoNappes()
{
    // At 45° from a vertical axis the cone is x² + y² = z², so x = 1 and y = 0 give z = 1 and z =
    // −1.
    return scene(Shape::Cone, {0, 0, 0}, {0, 0, 1}, 45, {1, 0, -2}, {1, 0, 2},
                 {{{1, 0, 1}, "I1", Role::BaseNappe}, {{1, 0, -1}, "I2", Role::OppositeNappe}});
}

// Every coordinate c becomes c·k + offset.
ConeScene mapped(ConeScene s, double k, double offset = 0)
{
    // Changes the point in place. The half angle is left alone, since scaling all the axes alike
    // and shifting them keeps angles.
    auto map = [&](Vec3 &p) {
        for (double &c : p)
            c = c * k + offset;
    };
    map(s.apex);
    map(s.baseCentre);
    map(s.lineA);
    map(s.lineB);
    // The list holds its own copies of the apex, the base centre and the line's points, so they
    // have to move along with the fields above.
    for (ScenePoint &point : s.points)
        map(point.at);
    return s;
}

QColor pixelAt(const QImage &image, const QPointF &at)
{
    // Projected positions are in the widget's units and the image in device pixels: at a ratio of
    // 2, x = 100.6 is pixel column 201. Rounding down, not towards zero, keeps −0.3 outside the
    // image instead of turning it into column 0.
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(std::floor(at.x() * ratio)), static_cast<int>(std::floor(at.y() * ratio)));
}

// Checks the mark of each point that no later mark covers, and gives their labels.
QStringList checkPointMarks(const ConeView &view, const QImage &image)
{
    // A covered mark is left out of the list without being an error, while a wrong colour gives an
    // empty list. Callers therefore have to ask for the labels they need.
    QStringList shown;
    const std::vector<ScenePoint> &points = view.scene().points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF at = view.camera().project(points[i].at);
        bool covered = false;
        // Marks later in the list lie over earlier ones, so only those can hide this one.
        for (std::size_t later = i + 1; later < points.size(); ++later) {
            const QPointF other = view.camera().project(points[later].at);
            // Two marks touch when their centres are one diameter apart; the 4 more pixels are a
            // margin.
            covered = covered || QLineF(at, other).length() < ConeView::pointDiameter + 4;
        }
        if (covered)
            continue;
        const QColor expected = ConeView::pointColour(points[i].role);
        if (pixelAt(image, at) != expected) {
            qWarning() << points[i].label << "at" << at << "is" << pixelAt(image, at) << "not" << expected;
            return {};
        }
        shown << points[i].label;
    }
    return shown;
}

bool isFinite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// A drag by `moved` with the left button, as the mouse sends it.
void drag(QWidget &widget, const QPointF &from, const QPointF &moved)
{
    // Qt's convention for mouse events: the first button is the one that caused the event, the
    // second the set held after it. So the move has no cause but the left button held, and the
    // release has nothing held.
    QMouseEvent press(QEvent::MouseButtonPress, from, widget.mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, from + moved, widget.mapToGlobal(from + moved), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, from + moved, widget.mapToGlobal(from + moved), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent returns once the event is handled, so the camera can be read straight after the
    // drag.
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &move);
    QApplication::sendEvent(&widget, &release);
}

void wheel(QWidget &widget, int delta)
{
    const QPointF at(50, 50);
    // The delta is in eighths of a degree, as Qt counts it: 120 is one notch of an ordinary wheel.
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

// Qt Test runs initTestCase first and calls each slot ending in _data to fill the rows of the slot
// it is named after.
class TstConeView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pointsHaveTheirColour_data();
    void pointsHaveTheirColour();
    void rendersAreIdentical();
    void keysTurnAndZoom_data();
    void keysTurnAndZoom();
    void mouseTurnsAndZooms();
    void clickGivesTheKeyboard();
    void degenerateScenesDrawSafely_data();
    void degenerateScenesDrawSafely();
    void wireframeLiesOnTheCone_data();
    void wireframeLiesOnTheCone();
};

void TstConeView::initTestCase()
{
    // The offscreen platform warns at every window shown, about nothing the
    // view does.
    static QtMessageHandler next = nullptr;
    // Other messages go on to the previous handler, so real warnings still show. That handler is
    // kept in a static variable because a lambda with captures could not be passed as a plain
    // function pointer.
    next = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (!message.startsWith(QLatin1String("This plugin does not support ")))
            next(type, context, message);
    });
}

void TstConeView::pointsHaveTheirColour_data()
{
    QTest::addColumn<ConeScene>("scene");
    QTest::addColumn<QSize>("size");
    // Turns added to the first view through rotate, not absolute camera angles.
    QTest::addColumn<double>("yaw");
    QTest::addColumn<double>("pitch");

    QTest::newRow("two nappes, whole window") << twoNappes() << wholeWindow << 0.0 << 0.0;
    QTest::newRow("two nappes, beside the text") << twoNappes() << QSize(560, 560) << 0.0 << 0.0;
    QTest::newRow("two nappes, smallest window") << twoNappes() << QSize(400, 420) << 0.0 << 0.0;
    QTest::newRow("two nappes, turned") << twoNappes() << wholeWindow << 100.0 << -55.0;
    QTest::newRow("two nappes, from below") << twoNappes() << wholeWindow << -70.0 << -85.0;
    // A squared length here would be near 1E600, beyond a double, and in the next row near 1E-400,
    // which rounds to zero. Both scenes must still be framed like the small one.
    QTest::newRow("magnitude 1E300") << mapped(twoNappes(), 1e300) << wholeWindow << 0.0 << 0.0;
    QTest::newRow("magnitude 1E-200") << mapped(twoNappes(), 1e-200) << wholeWindow << 0.0 << 0.0;
    // Doubles near 1E12 are about 0.00012 apart, so a scene a few units wide keeps its shape.
    QTest::newRow("far from the origin") << mapped(twoNappes(), 1, 1e12) << wholeWindow << 0.0 << 0.0;
    // At height 2 the 45° cone has radius 2, and the line runs at y = 0.5: x² = 4 − 0.25 = 3.75,
    // so the crossings are at about ±1.936.
    const double x = std::sqrt(3.75);
    QTest::newRow("both on the base's nappe")
        << scene(Shape::Cone, {0, 0, 0}, {0, 0, 1}, 45, {-3, 0.5, 2}, {3, 0.5, 2},
                 {{{-x, 0.5, 2}, "I1", Role::BaseNappe}, {{x, 0.5, 2}, "I2", Role::BaseNappe}})
        << wholeWindow << 0.0 << 0.0;
    // The height at which a cone of half angle 5° reaches radius 0.05: about 0.57.
    const double z = 0.05 / std::tan(5 * degree);
    QTest::newRow("narrow cone") << scene(
        Shape::Cone, {0, 0, 0}, {0, 0, 1}, 5, {0.05, 0, -2}, {0.05, 0, 2},
        {{{0.05, 0, z}, "I1", Role::BaseNappe}, {{0.05, 0, -z}, "I2", Role::OppositeNappe}})
                                 << wholeWindow << 0.0 << 0.0;
    QTest::newRow("oblique axis") << scene(
        Shape::Cone, {1, 2, 3}, {3, 1, 5}, 30, {0, 0, 0}, {4, 4, 6},
        {{{0.5, 0.5, 0.75}, "I1", Role::BaseNappe}, {{3.5, 3.5, 5.25}, "I2", Role::OppositeNappe}})
                                  << wholeWindow << 0.0 << 0.0;
}

void TstConeView::pointsHaveTheirColour()
{
    QFETCH(ConeScene, scene);
    QFETCH(QSize, size);
    QFETCH(double, yaw);
    QFETCH(double, pitch);

    ConeView view;
    view.resize(size);
    view.setScene(scene);
    view.rotate(yaw, pitch);
    const QImage image = view.grab().toImage();
    // The picture is in device pixels, so the widget's size is multiplied by the screen's ratio.
    QCOMPARE(image.size(), size * image.devicePixelRatio());

    // The scene's box is in view, whatever the angle.
    for (const ScenePoint &point : scene.points)
        QVERIFY2(view.rect().contains(view.camera().project(point.at).toPoint()), qPrintable(point.label));
    // The apex and both crossings have to be uncovered in each row. T, A and B may be hidden by
    // another mark, but where they are not, their colour is checked as well.
    const QStringList shown = checkPointMarks(view, image);
    for (const char *label : {"S", "I1", "I2"})
        QVERIFY2(shown.contains(QLatin1String(label)), label);
}

void TstConeView::rendersAreIdentical()
{
    ConeView view;
    view.resize(wholeWindow);
    view.setScene(twoNappes());
    const QImage first = view.grab().toImage();
    QCOMPARE(view.grab().toImage(), first);

    // A second view, which drew another scene before, draws the same.
    ConeView other;
    other.resize(wholeWindow);
    other.setScene(scene(Shape::Plane, {5, 5, 5}, {6, 5, 5}, 90, {0, 0, 0}, {1, 1, 1}));
    // Makes the view really draw the first scene, so that anything it kept from that drawing would
    // spoil the comparison below.
    other.grab();
    other.setScene(twoNappes());
    QCOMPARE(other.grab().toImage(), first);

    // Turned and zoomed, then back to the first view.
    view.rotate(37, -12);
    view.zoomBy(2);
    // Without this, a view that ignored turning and zooming would pass the comparison after the
    // reset.
    QVERIFY(view.grab().toImage() != first);
    view.resetView();
    QCOMPARE(view.grab().toImage(), first);
}

void TstConeView::keysTurnAndZoom_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("yawChange");
    QTest::addColumn<double>("pitchChange");
    QTest::addColumn<double>("zoomChange");

    // The steps are written as numbers, not taken from ConeView: together with
    // clickGivesTheKeyboard, which expects keyTurn for the same key, this row holds keyTurn at 5.
    QTest::newRow("Left") << int(Qt::Key_Left) << 5.0 << 0.0 << 1.0;
    QTest::newRow("Right") << int(Qt::Key_Right) << -5.0 << 0.0 << 1.0;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0.0 << -5.0 << 1.0;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0.0 << 5.0 << 1.0;
    QTest::newRow("+") << int(Qt::Key_Plus) << 0.0 << 0.0 << 1.25;
    QTest::newRow("= (+ without Shift)") << int(Qt::Key_Equal) << 0.0 << 0.0 << 1.25;
    // 0.8 is 1 / 1.25, so one press of each zoom key cancels the other.
    QTest::newRow("-") << int(Qt::Key_Minus) << 0.0 << 0.0 << 0.8;
}

void TstConeView::keysTurnAndZoom()
{
    QFETCH(int, key);
    QFETCH(double, yawChange);
    QFETCH(double, pitchChange);
    QFETCH(double, zoomChange);

    ConeView view;
    view.resize(wholeWindow);
    view.setScene(twoNappes());
    const QImage before = view.grab().toImage();
    // I1, the first crossing, after S, T, A and B.
    const Vec3 crossing = view.scene().points.at(4).at;
    const QPointF centre = view.camera().viewport().center();
    const QPointF crossingBefore = view.camera().project(crossing);

    QTest::keyClick(&view, static_cast<Qt::Key>(key));
    QCOMPARE(view.camera().yaw(), ConeCamera::defaultYaw + yawChange);
    QCOMPARE(view.camera().pitch(), ConeCamera::defaultPitch + pitchChange);
    QCOMPARE(view.camera().zoom(), zoomChange);
    const QPointF crossingAfter = view.camera().project(crossing);
    // The camera's numbers could change without any effect on the projection, so the crossing must
    // move by more than a pixel.
    QVERIFY(QLineF(crossingBefore, crossingAfter).length() > 1);
    if (zoomChange != 1) {
        // Zoom about the view's centre: distances from it scale.
        QCOMPARE(QLineF(centre, crossingAfter).length() / QLineF(centre, crossingBefore).length(), zoomChange);
    }
    // The picture follows the camera.
    const QImage after = view.grab().toImage();
    QCOMPARE(pixelAt(after, crossingAfter), ConeView::pointColour(Role::BaseNappe));

    // Home has to undo the turn or the zoom completely, down to an identical picture.
    QTest::keyClick(&view, Qt::Key_Home);
    QCOMPARE(view.camera().project(crossing), crossingBefore);
    QCOMPARE(view.grab().toImage(), before);
}

void TstConeView::mouseTurnsAndZooms()
{
    ConeView view;
    view.resize(wholeWindow);
    view.setScene(twoNappes());
    const QImage before = view.grab().toImage();

    // A drag to the right and up turns the eye left and down.
    drag(view, QPointF(300, 300), QPointF(40, -10));
    // Moving right lowers the yaw and moving up, a negative y, lowers the pitch: (40; −10) gives
    // −40 and −10 times dragTurn.
    QCOMPARE(view.camera().yaw(), ConeCamera::defaultYaw - 40 * ConeView::dragTurn);
    QCOMPARE(view.camera().pitch(), ConeCamera::defaultPitch - 10 * ConeView::dragTurn);

    // Moving without a button turns nothing.
    QMouseEvent hover(QEvent::MouseMove, QPointF(10, 10), view.mapToGlobal(QPointF(10, 10)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&view, &hover);
    QCOMPARE(view.camera().yaw(), ConeCamera::defaultYaw - 40 * ConeView::dragTurn);

    wheel(view, 120);
    QCOMPARE(view.camera().zoom(), ConeView::zoomStep);
    // Two notches back after one forward: zoomStep divided twice by itself leaves 1 / zoomStep.
    // Zoom steps multiply, they do not add.
    wheel(view, -240);
    QCOMPARE(view.camera().zoom(), 1 / ConeView::zoomStep);

    const QPointF at(200, 200);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, view.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    // The double click acts as a reset of both the turn and the zoom made above, so the first
    // picture must come back.
    QApplication::sendEvent(&view, &doubleClick);
    QCOMPARE(view.grab().toImage(), before);
}

void TstConeView::clickGivesTheKeyboard()
{
    // Beside a text box that has the focus, as in its window: a click on the
    // view lets the arrow keys turn it.
    QWidget window;
    // The layout, the text box and the view belong to the window, which deletes them when it goes
    // out of scope.
    auto *layout = new QVBoxLayout(&window);
    auto *text = new QLineEdit(&window);
    auto *view = new ConeView(&window);
    layout->addWidget(text);
    layout->addWidget(view);
    view->setScene(twoNappes());
    window.resize(wholeWindow);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus counts only in the active window: before that, focusWidget could not return the view.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    text->setFocus();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(QApplication::focusWidget(), view);
    // Sent to the window, not to the view, so that Qt passes it to the widget with the focus. Sent
    // to the view directly it would arrive even if the click had not moved the focus.
    QTest::keyClick(window.windowHandle(), Qt::Key_Left);
    QCOMPARE(view->camera().yaw(), ConeCamera::defaultYaw + ConeView::keyTurn);
}

void TstConeView::degenerateScenesDrawSafely_data()
{
    QTest::addColumn<ConeScene>("scene");
    // marks checks the points' colours, axis the line from apex to base centre, message the text
    // alone. drawn asks for no particular pixels, only the checks made on all rows: finite
    // positions, framing and wireframe bounds.
    QTest::addColumn<QString>("shows"); // what to find in the picture

    QTest::newRow("plane (180°)") << scene(Shape::Plane, {0, 0, 0}, {0, 0, 1}, 90, {1, 0, -2}, {1, 0, 2},
                                           {{{1, 0, 0}, "I1", Role::BaseNappe}})
                                  << "marks";
    QTest::newRow("axis (0°)") << scene(Shape::Axis, {0, 0, 0}, {0, 0, 1}, 0, {1, 0, -2}, {1, 0, 2}) << "axis";
    QTest::newRow("apex at the base centre")
        << scene(Shape::None, {1, 2, 3}, {1, 2, 3}, 45, {1, 0, -2}, {1, 0, 2}) << "message";
    QTest::newRow("nothing at all") << scene(Shape::None, {0, 0, 0}, {0, 0, 0}, 0, {0, 0, 0}, {0, 0, 0}) << "message";
    QTest::newRow("1E300 apart") << scene(Shape::Cone, {1e300, 1e300, 1e300}, {-1e300, -1e300, -1e300}, 45,
                                          {1e300, -1e300, 0}, {-1e300, 1e300, 0})
                                 << "marks";
    // Each coordinate fits a double, but the distance between two of them, 3.4E308, does not: a
    // plain subtraction gives infinity.
    const double huge = 1.7e308;
    QTest::newRow("largest doubles") << scene(Shape::Cone, {huge, 0, -huge}, {-huge, 0, huge}, 60, {0, huge, huge},
                                              {0, -huge, -huge})
                                     << "marks";
    QTest::newRow("magnitude 1E-200 plane")
        << mapped(scene(Shape::Plane, {0, 0, 0}, {0, 1, 1}, 90, {1, 0, -2}, {1, 0, 2}), 1e-200) << "marks";
    // The smallest positive double. Half of it rounds to zero, so a midpoint or a scale computed
    // directly would be lost.
    const double tiny = 5e-324;
    QTest::newRow("smallest doubles") << scene(Shape::Cone, {0, 0, 0}, {0, 0, tiny}, 45, {tiny, 0, 0},
                                               {tiny, tiny, tiny})
                                      << "marks";
    // The line is 1E500 times larger than the cone, a ratio no double can hold.
    QTest::newRow("1E-200 cone, 1E300 line")
        << scene(Shape::Cone, {0, 0, 0}, {0, 0, 1e-200}, 45, {1e300, 0, 0}, {1e300, 0, 1}) << "drawn";
    // I1 lies exactly on S and comes later in the list, so its colour is the one expected there.
    QTest::newRow("crossing at the apex")
        << scene(Shape::Cone, {0, 0, 0}, {0, 0, 1}, 45, {-1, 0, 0}, {1, 0, 0}, {{{0, 0, 0}, "I1", Role::BaseNappe}})
        << "marks";
    // The tangent of the double nearest 90° is finite but about 1.6E16, and so is the base radius
    // for an axis of length 1.
    QTest::newRow("90° drawn as a cone") << scene(Shape::Cone, {0, 0, 0}, {0, 0, 1}, 90, {1, 0, -2}, {1, 0, 2})
                                         << "drawn";
    QTest::newRow("89.9999999° cone") << scene(Shape::Cone, {0, 0, 0}, {0, 0, 1}, 89.9999999, {1, 0, -2}, {1, 0, 2})
                                      << "drawn";
    QTest::newRow("0° drawn as a cone") << scene(Shape::Cone, {0, 0, 0}, {0, 0, 1}, 0, {1, 0, -2}, {1, 0, 2})
                                        << "marks";
    QTest::newRow("angle out of range") << scene(Shape::Cone, {0, 0, 0}, {0, 0, 1}, 400, {1, 0, -2}, {1, 0, 2})
                                        << "drawn";
    // Both points are the same, so the line has no direction.
    QTest::newRow("line of one point") << scene(Shape::Cone, {0, 0, 0}, {0, 0, 1}, 45, {1, 0, 0}, {1, 0, 0}) << "marks";
    ConeScene noLine = twoNappes();
    noLine.hasLine = false;
    // Keeps S and T and drops A, B and the crossings, which make no sense without a line.
    noLine.points.resize(2);
    QTest::newRow("no line") << noLine << "marks";
}

void TstConeView::degenerateScenesDrawSafely()
{
    QFETCH(ConeScene, scene);
    QFETCH(QString, shows);

    ConeView view;
    view.resize(wholeWindow);
    view.setScene(scene);
    // The positions the camera has to bring into view. The line's ends count only if the scene has
    // a line, whatever its fields hold.
    std::vector<Vec3> framed{scene.apex, scene.baseCentre};
    if (scene.hasLine)
        framed.insert(framed.end(), {scene.lineA, scene.lineB});
    for (const ScenePoint &point : scene.points)
        framed.push_back(point.at);

    // At the first view, then turned past the pole and zoomed to the limits.
    for (int pose = 0; pose < 3; ++pose) {
        if (pose == 1) {
            view.rotate(123, 400);
            view.zoomBy(1e9);
        } else if (pose == 2) {
            // Starts from the second pose, not from the first view, so it also checks the way back
            // from the extreme turn and zoom.
            view.rotate(-1e9, -400);
            view.zoomBy(1e-30);
        }
        const QImage image = view.grab().toImage();
        QCOMPARE(image.size(), wholeWindow * image.devicePixelRatio());
        for (const Vec3 &p : framed) {
            const QPointF at = view.camera().project(p);
            QVERIFY(isFinite(at));
            QVERIFY(std::isfinite(view.camera().depth(p)));
            // Zoomed in as far as it goes, the view may leave points outside; at the other two
            // poses they all have to be inside.
            if (pose != 1)
                QVERIFY(view.rect().contains(at.toPoint()));
        }
        // The scene fills the view, not a dot in its middle.
        if (pose == 0 && (shows == "marks" || shows == "axis")) {
            QRectF spread;
            for (const Vec3 &p : framed)
                spread |= QRectF(view.camera().project(p), QSizeF(1, 1));
            // 560 / 8 = 70 pixels in at least one direction.
            QVERIFY(std::max(spread.width(), spread.height()) > wholeWindow.height() / 8);
        }
        // Points far outside the scene land far outside the view, but finite.
        const double most = std::numeric_limits<double>::max();
        for (const Vec3 &p : {Vec3{most, -most, most}, Vec3{-most, 0, 5e-324}, Vec3{1e-300, -1e300, 0}}) {
            QVERIFY(isFinite(view.camera().project(p)));
            QVERIFY(std::isfinite(view.camera().depth(p)));
        }
    }
    view.resetView();
    for (const WirePiece &piece : ConeWireframe::build(scene, view.camera()))
        for (const Vec3 &p : {piece.from, piece.to}) {
            QVERIFY(Vec::isFinite(p));
            // The camera's coordinates put the scene in a ball of radius 1; the 1E-9 allows for
            // rounding.
            QVERIFY(Vec::norm(p) <= 1 + 1e-9);
        }

    const QImage image = view.grab().toImage();
    const QPointF apex = view.camera().project(scene.apex);
    if (shows == "marks") {
        // A scene with four points or fewer has no crossing, so I1 is asked for only when there
        // are more. The next check still requires at least one visible mark and no wrong colour.
        QVERIFY(checkPointMarks(view, image).contains("I1") || scene.points.size() <= 4);
        QVERIFY(!checkPointMarks(view, image).isEmpty());
    } else if (shows == "axis") {
        // The solid axis between the apex and the base centre.
        const QPointF base = view.camera().project(scene.baseCentre);
        // Stays away from both ends, where the marks of S and T would hide a missing axis.
        for (const double t : {0.25, 0.5, 0.75})
            QVERIFY(pixelAt(image, apex + t * (base - apex)) != background);
    } else if (shows == "message") {
        // The message alone, in grey: no coloured line, no black mark, but ink
        // in the middle.
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                QVERIFY(colour.red() == colour.green() && colour.green() == colour.blue());
                QVERIFY(colour != ConeView::pointColour(Role::Apex));
                // Counts pixels that differ from the background within a tenth of the height on
                // either side of the middle: for 560 rows, fewer than 56 rows from row 280.
                inked += colour != background && std::abs(y - image.height() / 2) < image.height() / 10;
            }
        QVERIFY(inked > 100);
    }
}

void TstConeView::wireframeLiesOnTheCone_data()
{
    QTest::addColumn<ConeScene>("scene");

    QTest::newRow("45°, axis up") << twoNappes();
    QTest::newRow("10°, oblique axis") << scene(Shape::Cone, {1, 2, 3}, {3, 1, 5}, 10, {0, 0, 0}, {4, 4, 6});
    QTest::newRow("80°, oblique axis") << scene(Shape::Cone, {1, 2, 3}, {-3, 1, 2}, 80, {0, 0, 0}, {4, 4, 6});
    QTest::newRow("magnitude 1E300") << mapped(scene(Shape::Cone, {1, 2, 3}, {3, 1, 5}, 30, {0, 0, 0}, {4, 4, 6}),
                                               1e300);
    QTest::newRow("magnitude 1E-200") << mapped(scene(Shape::Cone, {1, 2, 3}, {3, 1, 5}, 30, {0, 0, 0}, {4, 4, 6}),
                                                1e-200);
    // Doubles near 1E9 are about 1.2E-7 apart, more than the tolerance, but the scene's whole
    // numbers are still exact there.
    QTest::newRow("far from the origin") << mapped(twoNappes(), 1, 1e9);
}

void TstConeView::wireframeLiesOnTheCone()
{
    QFETCH(ConeScene, scene);

    ConeCamera camera;
    // Sets the scale and centre that toScene uses below; build needs the same camera, or its
    // pieces would be in other coordinates.
    camera.frame(scene);
    const std::vector<WirePiece> pieces = ConeWireframe::build(scene, camera);
    const Vec3 apex = camera.toScene(scene.apex);
    const Vec3 base = camera.toScene(scene.baseCentre);
    // Taken from the original coordinates, since shifting and even scaling do not turn a
    // direction. The result is used without testing that there is one, so each row needs a base
    // centre apart from the apex and two distinct line points.
    const Vec3 axis = *Vec::direction(scene.apex, scene.baseCentre);
    const Vec3 lineA = camera.toScene(scene.lineA);
    const Vec3 along = *Vec::direction(scene.lineA, scene.lineB);
    // Axis length times the tangent of the half angle: at 45° the radius equals the axis length.
    const double radius = Vec::norm(Vec::sub(base, apex)) * std::tan(scene.halfAngle);
    constexpr double tolerance = 1e-9;

    // Indexed by the stroke's number, so the array has to have room for the highest one.
    int counts[7] = {};
    for (const WirePiece &piece : pieces) {
        ++counts[static_cast<int>(piece.stroke)];
        for (const Vec3 &p : {piece.from, piece.to}) {
            // The ball holds everything, the base circle included.
            QVERIFY(Vec::norm(p) <= 1 + tolerance);
            const Vec3 fromApex = Vec::sub(p, apex);
            const double length = Vec::norm(fromApex);
            switch (piece.stroke) {
            case WirePiece::Stroke::BaseNappe:
            case WirePiece::Stroke::OppositeNappe:
                // At the apex the vector has no length and so no angle to the axis.
                if (length > tolerance) {
                    // The cosine of the angle to the axis is positive on the base's side and
                    // negative on the other: at 45°, 0.7071 and −0.7071.
                    const double side = piece.stroke == WirePiece::Stroke::BaseNappe ? 1 : -1;
                    QCOMPARE_LT(std::fabs(Vec::dot(fromApex, axis) / length - side * std::cos(scene.halfAngle)),
                                tolerance);
                }
                break;
            case WirePiece::Stroke::BaseCircle: {
                const Vec3 fromCentre = Vec::sub(p, base);
                QCOMPARE_LT(std::fabs(Vec::norm(fromCentre) - radius), tolerance);
                // The right distance alone would accept any point of a sphere; this one keeps the
                // point in the plane of the base.
                QCOMPARE_LT(std::fabs(Vec::dot(fromCentre, axis)), tolerance);
                break;
            }
            case WirePiece::Stroke::Axis:
                // The axis has length 1, so the cross product's length is the distance from the
                // point to the axis. The line is checked the same way.
                QCOMPARE_LT(Vec::norm(Vec::cross(fromApex, axis)), tolerance);
                break;
            case WirePiece::Stroke::Line:
                QCOMPARE_LT(Vec::norm(Vec::cross(Vec::sub(p, lineA), along)), tolerance);
                break;
            default:
                QFAIL("a stroke a cone does not have");
            }
        }
    }
    QCOMPARE(counts[int(WirePiece::Stroke::BaseCircle)], ConeWireframe::segmentsPerCircle);
    // Only a lower bound for the generators, whereas the circle, the axis and the line must have
    // their exact numbers of pieces.
    QVERIFY(counts[int(WirePiece::Stroke::BaseNappe)] >= ConeWireframe::generatorsPerNappe);
    QVERIFY(counts[int(WirePiece::Stroke::OppositeNappe)] >= ConeWireframe::generatorsPerNappe);
    QCOMPARE(counts[int(WirePiece::Stroke::Axis)], ConeWireframe::piecesPerLine);
    QCOMPARE(counts[int(WirePiece::Stroke::Line)], ConeWireframe::piecesPerLine);

    // The line and the axis go across the whole scene: they end on the ball.
    for (const WirePiece::Stroke stroke : {WirePiece::Stroke::Line, WirePiece::Stroke::Axis}) {
        // Relies on the pieces of a stroke being listed from one end to the other. The counts
        // checked above make sure that there is one to find.
        const auto first = std::find_if(pieces.begin(), pieces.end(), [&](auto &p) { return p.stroke == stroke; });
        const auto last = std::find_if(pieces.rbegin(), pieces.rend(), [&](auto &p) { return p.stroke == stroke; });
        QCOMPARE_LT(std::fabs(Vec::norm(first->from) - 1), tolerance);
        QCOMPARE_LT(std::fabs(Vec::norm(last->to) - 1), tolerance);
    }
}

// Unlike a test without widgets, this one needs the full QApplication that QTEST_MAIN creates.
QTEST_MAIN(TstConeView)
#include "tst_cone_view.moc"
