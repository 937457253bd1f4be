// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scene/sheet_figure.h"

#include <QWidget>

// An exercise's figure as the sheets print it (scene/sheet_figure), painted
// on white paper and scaled to the widget, its proportions kept: the cone in
// wireframe, its axis, the line and the points named on it.
class FigureView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FigureView)

public:
    explicit FigureView(QWidget *parent = nullptr);
    ~FigureView() override;

    void setFigure(SheetFigure figure);
    const SheetFigure &figure() const { return m_figure; }

    // Where a point of the figure, in millimetres, is painted in the widget.
    QPointF toWidget(QPointF millimetres) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double scale() const;
    QPointF offset() const;

    SheetFigure m_figure;
};
