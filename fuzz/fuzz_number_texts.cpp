// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes reading and writing number texts, in a French and an English locale.
//
// Properties, for any input:
// - reading never crashes, and a text that reads gives a finite double, the
//   same, bit for bit, as QLocale's own reading (which the plain-decimal fast
//   path must not change); a text that does not read and is told too large
//   is one QLocale reads as an infinity, one told too small one QLocale
//   refuses as zero;
// - writing a finite double gives the text QLocale writes ('G', 15 digits,
//   no group separators: the plain-decimal fast path must not change it), in
//   the locale's notation with at most 15 significant digits, and reading that text back gives the double rounded
//   to 15 significant digits (zero of either sign is written "0"), except
//   for the largest doubles, whose rounding leaves the double range.
//
// The input is taken as a text twice, as UTF-8 and as raw UTF-16 (which
// reaches lone surrogates and any other code unit); its first eight bytes and
// the number it reads as, if any, are the doubles written.

#include "calculation/calc_state.h"
#include "calculation/number_texts.h"
#include "fuzz_support.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace fuzzing;

namespace {

// The double rounded to 15 significant digits, to nearest, an exact tie away
// from zero as QLocale rounds it (the C library's printf rounds such a tie to
// even: 131072.0244140625 is 131072.024414063 here, 131072.024414062 there).
// glibc prints the exact decimal expansion of a double at any precision, in
// the current rounding direction, so both the tie test and the rounding are
// exact.
double roundedTo15Digits(double number)
{
    if (number == 0)
        return 0.0;
    char exact[800];
    std::snprintf(exact, sizeof exact, "%.760e", std::fabs(number));
    // d.dddddddddddddd|ddd…e±x: exact[16] is the 16th significant digit.
    const char *rest = exact + 16;
    const std::size_t restLength = std::size_t(std::strchr(rest, 'e') - rest);
    const bool tie = rest[0] == '5' && std::strspn(rest + 1, "0") == restLength - 1;

    char text[64];
    if (tie)
        std::fesetround(number > 0 ? FE_UPWARD : FE_DOWNWARD);
    std::snprintf(text, sizeof text, "%.14e", number);
    std::fesetround(FE_TONEAREST);
    return std::strtod(text, nullptr);
}

void checkWrite(const NumberFormat &format, const QLocale &locale, double number)
{
    if (!std::isfinite(number))
        return;
    const QString text = format.write(number);
    require(!text.isEmpty(), "a written number is not empty", describe(number));
    if (number != 0)
        require(text == locale.toString(number, 'G', 15), "a number is written as QLocale writes it",
                text + QStringLiteral(" for ") + describe(number));

    const QChar point = locale.decimalPoint().front();
    qsizetype significant = 0;
    bool leading = true, inExponent = false;
    for (QChar c : text) {
        if (c == u'E') {
            inExponent = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            if (!inExponent && !(leading && c == u'0')) {
                leading = false;
                ++significant;
            }
        } else {
            require(c == u'-' || c == point || (inExponent && c == u'+'),
                    "a written number holds only digits, a sign, the decimal separator and E", text);
        }
    }
    require(significant <= 15, "a written number has at most 15 significant digits", text);

    const std::optional<double> back = format.read(text);
    const double expected = roundedTo15Digits(number);
    if (!std::isfinite(expected)) {
        // The largest doubles round to ±1.79769313486232E+308, beyond the
        // double range: that text names no double, and must not read.
        require(!back.has_value(), "a number beyond the double range does not read", text);
        return;
    }
    require(back.has_value(), "a written number reads back", text);
    require(sameBits(*back, expected), "a written number reads back as the double rounded to 15 significant digits",
            text + QStringLiteral(" from ") + describe(number) + QStringLiteral(" read as ") + describe(*back));
}

void checkRead(const NumberFormat &format, const QLocale &reference, const QString &text)
{
    const std::optional<double> number = format.read(text);
    bool ok = false;
    const double expected = reference.toDouble(text, &ok);
    const bool referenceReads = ok && std::isfinite(expected);
    require(number.has_value() == referenceReads, "a text reads exactly when QLocale reads it as a finite number",
            text);
    if (!number) {
        const ReadFailure why = format.readFailure(text);
        if (why == ReadFailure::TooLarge)
            require(!ok && std::isinf(expected), "a number told too large is beyond the double range", text);
        if (why == ReadFailure::TooSmall)
            require(!ok && expected == 0, "a number told too small rounds to zero", text);
        return;
    }
    require(std::isfinite(*number), "a text that reads gives a finite double", text);
    require(sameBits(*number, expected), "a text reads as QLocale reads it, bit for bit", text);
    checkWrite(format, reference, *number);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const NumberFormat frenchFormat(french()), englishFormat(english());
    static const QLocale frenchReference = [] {
        QLocale l = french();
        l.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
        return l;
    }();
    static const QLocale englishReference = [] {
        QLocale l = english();
        l.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
        return l;
    }();

    const QString utf8 = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    std::vector<char16_t> units(size / 2);
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    const QString utf16 = QString::fromUtf16(units.data(), qsizetype(units.size()));

    for (const QString *text : {&utf8, &utf16}) {
        checkRead(frenchFormat, frenchReference, *text);
        checkRead(englishFormat, englishReference, *text);
    }

    if (size >= sizeof(double)) {
        double number;
        std::memcpy(&number, data, sizeof number);
        checkWrite(frenchFormat, frenchReference, number);
        checkWrite(englishFormat, englishReference, number);
    }
    return 0;
}
