// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculation/calc_state.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What the fuzz targets share: the two locales every input runs in, and a
// failure that stops the fuzzer with the text at fault.
namespace fuzzing {

inline const QLocale &french()
{
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

inline const QLocale &english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// The fuzzer sees an abort as a crash and saves the input that caused it.
[[noreturn]] inline void fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "PROPERTY VIOLATED: %s [%s]\n", what, detail.toUtf8().constData());
    std::abort();
}

inline void require(bool holds, const char *what, const QString &detail = QString())
{
    if (!holds)
        fail(what, detail);
}

// The text of `bytes`, which must be UTF-8 (`what` says whose).
inline QString validUtf8(const QByteArray &bytes, const char *what)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    require(!decoder.hasError(), what, QString::fromLatin1(bytes.left(200).toHex()));
    return text;
}

inline bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline QString describe(double number)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a (%.17g)", number, number);
    return QString::fromLatin1(text);
}

} // namespace fuzzing
