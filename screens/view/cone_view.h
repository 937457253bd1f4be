// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scene/cone_camera.h"
#include "scene/cone_scene.h"
#include "scene/cone_wireframe.h"

#include <QColor>
#include <QPolygonF>
#include <QWidget>

#include <array>
#include <vector>

// The cone, the line and their points in 3D, drawn with QPainter: both nappes
// as wireframes across the scene, the base circle stressed, the axis dashed,
// the line, the labelled points on top, and a trihedron in a corner. Farther
// lines are fainter. Drag to turn, wheel or + and − to zoom, arrow keys to
// turn by 5°, Home or a double click to go back to the first view.
class ConeView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConeView)

public:
    static constexpr double keyTurn = 5; // degrees per arrow key
    static constexpr double dragTurn = 0.5; // degrees per pixel dragged
    static constexpr double zoomStep = 1.25; // per key or wheel notch
    static constexpr double pointDiameter = 9; // pixels
    static constexpr int fadeLevels = 6; // steps of fading with depth

    explicit ConeView(QWidget *parent = nullptr);

    // A new scene is framed afresh; the user's turn and zoom stay.
    void setScene(const ConeScene &scene);
    const ConeScene &scene() const { return m_scene; }
    // Where the view puts a point of space, for the view's present size.
    const ConeCamera &camera() const;

    void rotate(double yawDegrees, double pitchDegrees);
    void zoomBy(double factor);
    void resetView();

    // The opaque colour a point of that role is drawn in.
    static QColor pointColour(ScenePoint::Role role);

    // Draws the view as it stands (its scene, turn and zoom) into `area` of
    // any painter, in lines and text: the widget's own paint, or a page,
    // where `scale` is the device's units per pixel of the screen, for the
    // widths of pens, marks and gaps.
    void paintView(QPainter &painter, const QRectF &area, double scale = 1) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    static constexpr int strokeCount = 7;

    void drawWireframe(QPainter &painter, double scale) const;
    void drawTrihedron(QPainter &painter, const QRectF &area, double scale) const;
    void drawPoints(QPainter &painter, double scale) const;
    void drawMessage(QPainter &painter, const QRectF &area) const;

    ConeScene m_scene;
    // Mutable for its viewport only, which follows the widget's size even
    // where a hidden widget has not received its resize event yet.
    mutable ConeCamera m_camera;
    std::vector<WirePiece> m_wireframe;
    // The projected pieces by stroke and depth, joined into polylines where
    // one piece goes on from the last, and kept between paints so that a
    // repaint allocates nothing.
    struct Batch
    {
        QPolygonF points;
        std::vector<qsizetype> runStarts;
    };
    mutable std::array<Batch, strokeCount * fadeLevels> m_batches;
    QPointF m_dragFrom;
    bool m_dragging = false;
};
