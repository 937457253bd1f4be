#include "face_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

FaceButton::FaceButton(QWidget *parent)
    : QPushButton(parent)
{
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
        option.palette.setColor(QPalette::Button, m_faceColor);

    // The style draws the bevel, the pressed state and the focus frame; the
    // caption is left out because the style would not wrap it.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.drawItemText(captionRect(), captionFlags, palette(), isEnabled(), text(), QPalette::ButtonText);
}
