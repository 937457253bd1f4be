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
