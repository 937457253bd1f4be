// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/face_button.h"

#include <QApplication>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Dark enough to read on a disabled face, light enough to look out of use;
// some palettes' own disabled text is as light as the face.
const QColor disabledCaption(0x70, 0x70, 0x70);

// One classic style for every button, living as long as the application.
// It is built into Qt Widgets: making it loads no style plugin.
QStyle *classicStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("windows"));
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

FaceButton::FaceButton(QWidget *parent)
    : QPushButton(parent)
{
    // The bevel, the pressed state, the focus frame and the caption's place
    // all come from this one style.
    setStyle(classicStyle());
}

void FaceButton::setFaceColor(const QColor &colour)
{
    m_faceColor = colour;
    update();
}

QRect FaceButton::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QRect rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (isDown())
        rect.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    return rect;
}

void FaceButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (m_faceColor.isValid())
        option.palette.setColor(QPalette::Button, isEnabled() ? m_faceColor : disabledFace(m_faceColor));

    // The style draws the face, the bevel and the focus frame; the caption is
    // left out because the style would not wrap it.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    // A disabled caption in a mid grey, flat: the classic style's
    // etched white copy under it reads as a raised white caption on a
    // coloured face.
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : disabledCaption);
    painter.drawText(captionRect(), captionFlags, text());
}

QColor FaceButton::disabledFace(const QColor &face)
{
    // Most of the window's grey, a little of the colour: the button is still
    // told apart from its neighbours, and plainly out of use.
    const QColor grey(0xD8, 0xD8, 0xD8);
    constexpr double own = 0.2;
    return QColor::fromRgbF(float(grey.redF() * (1 - own) + face.redF() * own),
                            float(grey.greenF() * (1 - own) + face.greenF() * own),
                            float(grey.blueF() * (1 - own) + face.blueF() * own));
}
