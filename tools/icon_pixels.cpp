// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: turns the window icon's PNG files into a C++ header of pixel
// arrays, so that the program draws its icon from memory at start-up instead
// of decoding PNG there.
//
// usage: icon_pixels <header to write> <square PNG>...

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <header to write> <square PNG>...\n", argv[0]);
        return 2;
    }
    QString arrays, table;
    for (int i = 2; i < argc; ++i) {
        QImageReader reader(QString::fromLocal8Bit(argv[i]), "png");
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "icon_pixels: %s is not a square PNG image: %s\n", argv[i],
                         qPrintable(reader.errorString()));
            return 1;
        }
        const int size = image.width();
        arrays += QStringLiteral("inline constexpr unsigned int icon%1[%1 * %1] = {").arg(size);
        for (int y = 0; y < size; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            arrays += QStringLiteral("\n   ");
            for (int x = 0; x < size; ++x)
                arrays += QStringLiteral(" 0x%1,").arg(line[x], 8, 16, QLatin1Char('0'));
        }
        arrays += QStringLiteral("\n};\n");
        table += QStringLiteral("    {%1, icon%1},\n").arg(size);
    }

    QFile header(QString::fromLocal8Bit(argv[1]));
    if (!header.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&header);
    out << "// Written by icon_pixels from the icon's PNG files: do not edit.\n"
           "#pragma once\n\n"
           "namespace IconPixels {\n\n"
           "// Premultiplied 0xAARRGGBB, row by row.\n"
        << arrays
        << "\nstruct Square\n{\n    int size;\n    const unsigned int *argb;\n};\n\n"
           "inline constexpr Square squares[] = {\n"
        << table << "};\n\n} // namespace IconPixels\n";
    return out.status() == QTextStream::Ok && header.flush() ? 0 : 1;
}
