// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/view/cone_view.h"

#include "scene/vec3.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using Stroke = WirePiece::Stroke;

namespace {

const QColor background = QColor::fromRgb(0xFFFFFF);
const QColor messageColour = QColor::fromRgb(0x404040);

struct StrokeLook
{
    QColor colour;
    double width; // 0: one device pixel at any scale
    double strength; // at the front of the scene; the back gets a third of it
    bool dashed;
};

// In drawing order: the faint wireframes first, the line last.
constexpr Stroke drawingOrder[] = {Stroke::Plane,     Stroke::OppositeNappe, Stroke::BaseNappe, Stroke::Axis,
                                   Stroke::AxisAlone, Stroke::BaseCircle,    Stroke::Line};

StrokeLook look(Stroke stroke)
{
    switch (stroke) {
    // The wireframes are most of the pieces. Qt's raster engine draws lines
    // of one device pixel on a fast path, and any wider one (a one-pixel pen
    // at scale 2 included) as a filled outline, five times slower: so the
    // wireframes stay one device pixel thin at every scale.
    case Stroke::BaseNappe:
        return {QColor::fromRgb(0x2F6FD0), 0, 0.8, false};
    case Stroke::OppositeNappe:
        return {QColor::fromRgb(0xD9822B), 0, 0.8, false};
    case Stroke::BaseCircle:
        return {QColor::fromRgb(0x0B3C8C), 2.5, 1, false};
    case Stroke::Axis:
        return {QColor::fromRgb(0x404040), 1.5, 1, true};
    case Stroke::AxisAlone:
        return {QColor::fromRgb(0x0B3C8C), 2.5, 1, false};
    case Stroke::Plane:
        return {QColor::fromRgb(0x7B4FC0), 0, 0.8, false};
    case Stroke::Line:
        return {QColor::fromRgb(0xC00000), 2, 1, false};
    }
    return {Qt::black, 1, 1, false};
}

// A colour mixed with the background: `strength` 1 is the colour itself, 0
// the background. Fading so rather than by transparency keeps every pen
// opaque, which Qt's raster engine strokes several times faster when it is
// wider than a pixel (the base circle at scale 2 took 3 ms translucent).
QColor faded(const QColor &colour, double strength)
{
    auto mix = [strength](int ink, int paper) { return qRound(paper + (ink - paper) * strength); };
    return QColor(mix(colour.red(), background.red()), mix(colour.green(), background.green()),
                  mix(colour.blue(), background.blue()));
}

// The trihedron's axes: X red, Y green, Z blue, as in most 3D programs.
struct TrihedronAxis
{
    Vec3 direction;
    const char *label;
    QRgb colour;
};
constexpr TrihedronAxis trihedron[] = {
    {{1, 0, 0}, "X", 0xD02020},
    {{0, 1, 0}, "Y", 0x1E9E1E},
    {{0, 0, 1}, "Z", 0x2040D0},
};

} // namespace

ConeView::ConeView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Vue en 3D du cône et de la droite"));
    setAccessibleDescription(
        QStringLiteral("Le cône, la droite et leurs points d'intersection en 3D. Faites glisser pour tourner "
                       "la vue, molette ou touches + et − pour zoomer, flèches pour tourner de 5°, touche Début ou "
                       "double clic pour revenir à la vue de départ."));
    m_camera.setViewport(rect());
}

void ConeView::setScene(const ConeScene &scene)
{
    m_scene = scene;
    m_camera.frame(m_scene);
    m_wireframe = ConeWireframe::build(m_scene, m_camera);
    update();
}

const ConeCamera &ConeView::camera() const
{
    m_camera.setViewport(rect());
    return m_camera;
}

void ConeView::rotate(double yawDegrees, double pitchDegrees)
{
    m_camera.rotate(yawDegrees, pitchDegrees);
    update();
}

void ConeView::zoomBy(double factor)
{
    m_camera.zoomBy(factor);
    update();
}

void ConeView::resetView()
{
    m_camera.reset();
    update();
}

QColor ConeView::pointColour(ScenePoint::Role role)
{
    switch (role) {
    case ScenePoint::Role::Apex:
        return QColor::fromRgb(0x000000);
    case ScenePoint::Role::BaseCentre:
        return QColor::fromRgb(0x00803C);
    case ScenePoint::Role::LinePoint:
        return QColor::fromRgb(0xC00000);
    case ScenePoint::Role::BaseNappe:
        return QColor::fromRgb(0x0050E6);
    case ScenePoint::Role::OppositeNappe:
        return QColor::fromRgb(0xE06A00);
    }
    return Qt::black;
}

QSize ConeView::sizeHint() const
{
    return {560, 560};
}

QSize ConeView::minimumSizeHint() const
{
    return {200, 200};
}

void ConeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintView(painter, rect());
}

void ConeView::paintView(QPainter &painter, const QRectF &area, double scale) const
{
    // The camera turned and zoomed as on the screen, framing `area` for
    // this drawing only.
    m_camera.setViewport(area);
    painter.save();
    // A page holds more than the view; the widget is the view.
    if (area != QRectF(rect()))
        painter.setClipRect(area);
    painter.fillRect(area, background);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_scene.shape == ConeScene::Shape::None || m_wireframe.empty()) {
        drawMessage(painter, area);
    } else {
        drawWireframe(painter, scale);
        drawTrihedron(painter, area, scale);
        drawPoints(painter, scale);
    }
    painter.restore();
    m_camera.setViewport(rect());
}

void ConeView::drawWireframe(QPainter &painter, double scale) const
{
    for (Batch &batch : m_batches) {
        batch.points.clear();
        batch.runStarts.clear();
    }
    for (const WirePiece &piece : m_wireframe) {
        // The ball's depth runs from −1 (front) to 1 (back).
        const double depth = m_camera.depthScene(Vec::scale(Vec::add(piece.from, piece.to), 0.5));
        const int level = std::clamp(static_cast<int>((depth + 1) / 2 * fadeLevels), 0, fadeLevels - 1);
        Batch &batch = m_batches[static_cast<int>(piece.stroke) * fadeLevels + level];
        const QPointF from = m_camera.projectScene(piece.from);
        if (batch.points.isEmpty() || batch.points.constLast() != from) {
            batch.runStarts.push_back(batch.points.size());
            batch.points.append(from);
        }
        batch.points.append(m_camera.projectScene(piece.to));
    }
    for (const Stroke stroke : drawingOrder) {
        const StrokeLook strokeLook = look(stroke);
        for (int level = fadeLevels - 1; level >= 0; --level) {
            const Batch &batch = m_batches[static_cast<int>(stroke) * fadeLevels + level];
            const QColor colour
                = faded(strokeLook.colour, strokeLook.strength * (1 - 2.0 / 3 * level / (fadeLevels - 1)));
            // Polylines, not separate segments: a wide pen strokes a whole
            // polyline in about the time it takes for one of its segments.
            // On the screen a width of 0 is one device pixel, the fast path;
            // on a page, a hairline is too thin to print: a screen pixel.
            const double width = strokeLook.width == 0 && scale != 1 ? 1 : strokeLook.width;
            QPen pen(colour, width * scale, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
            if (strokeLook.dashed)
                pen.setDashPattern({5, 3});
            painter.setPen(pen);
            for (std::size_t run = 0; run < batch.runStarts.size(); ++run) {
                const qsizetype start = batch.runStarts[run];
                const qsizetype end = run + 1 < batch.runStarts.size() ? batch.runStarts[run + 1] : batch.points.size();
                painter.drawPolyline(batch.points.constData() + start, static_cast<int>(end - start));
            }
        }
    }
}

void ConeView::drawTrihedron(QPainter &painter, const QRectF &area, double scale) const
{
    const double length = 28 * scale;
    const QPointF origin(area.left() + 44 * scale, area.bottom() - 44 * scale);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    for (const TrihedronAxis &axis : trihedron) {
        const QPointF tip = origin + length * m_camera.screenDirection(axis.direction);
        const QColor colour = QColor::fromRgb(axis.colour);
        painter.setPen(QPen(colour, 2 * scale, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(origin, tip);
        // The label a little beyond the tip, centred on the axis's direction.
        const QPointF labelCentre = origin + (length + 9 * scale) * m_camera.screenDirection(axis.direction);
        painter.drawText(QRectF(labelCentre - QPointF(8, 8) * scale, QSizeF(16, 16) * scale), Qt::AlignCenter,
                         QString::fromLatin1(axis.label));
    }
}

void ConeView::drawPoints(QPainter &painter, double scale) const
{
    const double diameter = pointDiameter * scale;
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());

    // Labels first, to the upper right of their point, moved down past the
    // labels already placed (an intersection at the apex, a typed point on the
    // cone); then the marks, which no label may hide.
    std::vector<QRectF> placed;
    for (const ScenePoint &point : m_scene.points) {
        if (point.label.isEmpty())
            continue;
        const QPointF at = m_camera.project(point.at);
        QRectF box(at + QPointF(diameter / 2 + 3 * scale, -metrics.height() - 2 * scale),
                   QSizeF(metrics.horizontalAdvance(point.label) + 2 * scale, metrics.height()));
        while (std::any_of(placed.begin(), placed.end(), [&](const QRectF &other) { return other.intersects(box); }))
            box.translate(0, metrics.height());
        placed.push_back(box);
        painter.setPen(pointColour(point.role));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, point.label);
    }
    painter.setPen(Qt::NoPen);
    for (const ScenePoint &point : m_scene.points) {
        const QPointF at = m_camera.project(point.at);
        // A white rim keeps the mark apart from the lines it sits on.
        painter.setBrush(background);
        painter.drawEllipse(at, diameter / 2 + 1.5 * scale, diameter / 2 + 1.5 * scale);
        painter.setBrush(pointColour(point.role));
        painter.drawEllipse(at, diameter / 2, diameter / 2);
    }
}

void ConeView::drawMessage(QPainter &painter, const QRectF &area) const
{
    painter.setPen(messageColour);
    painter.drawText(area.adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap, m_scene.message);
}

void ConeView::resizeEvent(QResizeEvent *)
{
    m_camera.setViewport(rect());
}

void ConeView::keyPressEvent(QKeyEvent *event)
{
    // The keys do what dragging does: Left as a drag to the left, Up as a
    // drag upwards.
    switch (event->key()) {
    case Qt::Key_Left:
        rotate(keyTurn, 0);
        break;
    case Qt::Key_Right:
        rotate(-keyTurn, 0);
        break;
    case Qt::Key_Up:
        rotate(0, -keyTurn);
        break;
    case Qt::Key_Down:
        rotate(0, keyTurn);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without Shift on most keyboards
        zoomBy(zoomStep);
        break;
    case Qt::Key_Minus:
        zoomBy(1 / zoomStep);
        break;
    case Qt::Key_Home:
        resetView();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ConeView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragFrom = event->position();
    m_dragging = true;
}

void ConeView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    const QPointF moved = event->position() - m_dragFrom;
    m_dragFrom = event->position();
    // Grabbing the scene: a drag to the right brings its front to the right,
    // a drag downwards brings its top towards the eye.
    rotate(-dragTurn * moved.x(), dragTurn * moved.y());
}

void ConeView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void ConeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    resetView();
}

void ConeView::wheelEvent(QWheelEvent *event)
{
    // 120 is one notch of an ordinary wheel; touchpads send fractions of it.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0)
        return QWidget::wheelEvent(event);
    zoomBy(std::pow(zoomStep, notches));
    event->accept();
}
