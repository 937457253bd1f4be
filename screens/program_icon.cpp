// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/program_icon.h"

#include "program_icon_pixels.h"

#include <QImage>
#include <QPixmap>

QIcon programIcon()
{
    // The pixels are compiled in: decoding PNG files here would cost more
    // than a millisecond of start-up, a good part of it spent by Qt scanning
    // its image-format plugins.
    QIcon icon;
    for (const IconPixels::Square &square : IconPixels::squares) {
        const QImage image(reinterpret_cast<const uchar *>(square.argb), square.size, square.size,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
