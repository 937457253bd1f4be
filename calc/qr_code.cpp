// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/qr_code.h"

#include <qrencode.h>

#include <memory>

namespace {

struct FreeCode
{
    void operator()(QRcode *code) const { QRcode_free(code); }
};

constexpr int quietZone = 4;

} // namespace

QString qrCodeLatex(const QString &text, const QString &module)
{
    const QByteArray bytes = text.toUtf8();
    // Version 0: the smallest symbol that holds the text; case-sensitive, so
    // that a command comes back as it was written.
    const std::unique_ptr<QRcode, FreeCode> code(QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
    if (!code)
        return QString();
    const int width = code->width;
    const int side = width + 2 * quietZone;
    QString latex = QStringLiteral("{\\dimen0=%1\\relax \\offinterlineskip\\vbox{"
                                   "\\kern%2\\dimen0 \n")
                        .arg(module)
                        .arg(quietZone);
    latex.reserve(latex.size() + width * width * 2);
    for (int y = 0; y < width; ++y) {
        // A row of light modules keeps its height through an invisible rule.
        latex += QStringLiteral("\\hbox to %1\\dimen0 {\\vrule width 0pt height \\dimen0  depth 0pt").arg(side);
        int blank = quietZone;
        for (int x = 0; x < width;) {
            // Bit 0 of each module's byte is dark or light.
            if ((code->data[y * width + x] & 1) == 0) {
                ++blank, ++x;
                continue;
            }
            int run = 0;
            while (x < width && (code->data[y * width + x] & 1) != 0)
                ++run, ++x;
            latex += QStringLiteral("\\kern%1\\dimen0 \\vrule width %2\\dimen0  height \\dimen0  depth 0pt")
                         .arg(blank)
                         .arg(run);
            blank = 0;
        }
        latex += QStringLiteral("\\hfil}\n");
    }
    latex += QStringLiteral("\\kern%1\\dimen0 }}").arg(quietZone);
    return latex;
}

QByteArray qrCodeSvg(const QString &text, double module)
{
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, FreeCode> code(QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
    if (!code)
        return QByteArray();
    const int width = code->width;
    const int side = width + 2 * quietZone;
    // In modules, scaled to millimetres by the picture's size; one path of
    // a rectangle per run of dark modules.
    QByteArray path;
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width;) {
            if ((code->data[y * width + x] & 1) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && (code->data[y * width + x] & 1) != 0)
                ++x;
            path += QStringLiteral("M%1 %2h%3v1h-%3z")
                        .arg(start + quietZone)
                        .arg(y + quietZone)
                        .arg(x - start)
                        .toLatin1();
        }
    }
    const QString size = QString::number(side * module, 'f', 2);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1mm\" height=\"%1mm\" "
                          "viewBox=\"0 0 %2 %2\" shape-rendering=\"crispEdges\">\n"
                          "<rect width=\"%2\" height=\"%2\" fill=\"#FFFFFF\"/>\n<path fill=\"#000000\" d=\"")
               .arg(size)
               .arg(side)
               .toUtf8()
        + path + "\"/>\n</svg>\n";
}
