// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// A QR code of `text` (UTF-8, libqrencode, error correction level M) as
// LaTeX: one \hbox of rules per row of modules, each run of dark modules one
// \vrule, with the four white modules of quiet zone a reader needs around
// it. It needs no package nor length of its own (the scratch \dimen0, in a
// group): a sheet prints it as any text. `module` is the
// side of one module, a TeX length ("0.6mm"). Empty when the text is too long
// for any QR code.
QString qrCodeLatex(const QString &text, const QString &module);

// The same QR code as an SVG picture, `module` millimetres a module, quiet
// zone included; empty when the text is too long for any QR code.
QByteArray qrCodeSvg(const QString &text, double module);
