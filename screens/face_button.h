// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPushButton>

// A push button drawn in a face colour of its own, with its caption in the
// system's button-text colour and wrapped onto a second line when it is too
// wide for one. Whatever the application's style, it is drawn by Qt's
// classic "windows" style: a flat face in exactly its colour, a raised bevel
// that sinks when pressed, a dotted frame for the keyboard focus. (Fusion,
// the style Qt picks on a bare X server, paints a lighter gradient instead.)
// The window's form class sets the colour (`faceColor`).
class FaceButton final : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FaceButton)
    Q_PROPERTY(QColor faceColor READ faceColor WRITE setFaceColor)

public:
    explicit FaceButton(QWidget *parent = nullptr);

    QColor faceColor() const { return m_faceColor; }
    void setFaceColor(const QColor &colour);

    // Where the caption goes and how: both the painting and the check that
    // every caption fits read these.
    QRect captionRect() const;
    static constexpr int captionFlags = Qt::AlignCenter | Qt::TextWordWrap;
    // The face of a disabled button whose own colour is `face`.
    static QColor disabledFace(const QColor &face);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_faceColor;
};
