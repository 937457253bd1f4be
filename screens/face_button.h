#pragma once

#include <QColor>
#include <QPushButton>

// A push button drawn in a face colour of its own, with its caption in the
// system's button-text colour and wrapped onto a second line when it is too
// wide for one. A style-sheet background would flatten the button, so the
// colour goes into the palette the style draws the bevel with; the window's
// form class sets it (`faceColor`).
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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_faceColor;
};
