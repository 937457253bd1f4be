#pragma once

#include "calc_state.h"

#include <QLocale>
#include <QString>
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

// The sixteen texts of the equation window: the ten coefficients, the apex as
// typed, the axis vector.
inline QStringList equationTexts(const CalcState &s)
{
    const NumberFormat f;
    return {f.display(s.CoefX2), f.display(s.CoefY2), f.display(s.CoefZ2), f.display(s.CoefXY),
            f.display(s.CoefXZ), f.display(s.CoefYZ), f.display(s.CoefX),  f.display(s.CoefY),
            f.display(s.CoefZ),  f.display(s.Cst),    f.display(s.XS),     f.display(s.YS),
            f.display(s.ZS),     f.display(s.DenomX), f.display(s.DenomY), f.display(s.DenomZ)};
}

} // namespace fuzzing
