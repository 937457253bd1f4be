// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculation/number_texts.h"

#include "calculation/calc_state.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

NumberFormat::NumberFormat(const QLocale &locale)
    : m_locale(locale)
{
    // Group separators are refused on reading, so that "1,5" can never read
    // as fifteen where the comma groups thousands, and never written.
    m_locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);

    // The direct reading and writing need ASCII digits, an ASCII minus and a
    // one-character decimal separator that no number text uses otherwise.
    const QString point = m_locale.decimalPoint();
    if (point.size() == 1 && m_locale.zeroDigit() == u"0" && m_locale.negativeSign() == u"-") {
        m_decimalPoint = point.front();
        m_plainDecimalReadable = !m_decimalPoint.isDigit() && m_decimalPoint != u'-' && m_decimalPoint != u'+'
            && m_decimalPoint != u' ' && m_decimalPoint.toUpper() != u'E';
        // QLocale reads the exponent symbol in either case, and writes it
        // with a capital E.
        const QString exponent = m_locale.exponential();
        m_plainExponentReadable
            = m_plainDecimalReadable && m_locale.positiveSign() == u"+" && (exponent == u"E" || exponent == u"e");
        m_plainDecimalWritable = m_plainExponentReadable;
    }
}

// Reads " *[-+]?digits(,digits)?(E[-+]?digits)? *" with the locale's
// separator, either case of E and at most three exponent digits: forms that
// QLocale accepts too. Anything else, and a number beyond the double range,
// is left to QLocale.
std::optional<double> NumberFormat::readPlainDecimal(QStringView text) const
{
    if (!m_plainDecimalReadable)
        return std::nullopt;
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    constexpr qsizetype maxLength = 40;
    if (text.isEmpty() || text.size() > maxLength)
        return std::nullopt;

    std::array<char, maxLength> ascii{};
    qsizetype length = 0, i = 0;
    if (text[0] == u'-')
        ascii[length++] = '-', ++i;
    else if (text[0] == u'+' && m_plainExponentReadable)
        ++i;
    qsizetype digitsBefore = 0, digitsAfter = 0, exponentDigits = 0;
    bool separatorSeen = false, exponentSeen = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            ascii[length++] = char(c.unicode());
            ++(exponentSeen ? exponentDigits : separatorSeen ? digitsAfter : digitsBefore);
        } else if (c == m_decimalPoint && !separatorSeen && !exponentSeen) {
            ascii[length++] = '.';
            separatorSeen = true;
        } else if ((c == u'E' || c == u'e') && m_plainExponentReadable && !exponentSeen) {
            ascii[length++] = 'e';
            exponentSeen = true;
            if (i + 1 < text.size() && (text[i + 1] == u'-' || text[i + 1] == u'+'))
                ascii[length++] = char(text[++i].unicode());
        } else {
            return std::nullopt;
        }
    }
    if (digitsBefore == 0 || (separatorSeen && digitsAfter == 0)
        || (exponentSeen && (exponentDigits == 0 || exponentDigits > 3)))
        return std::nullopt;

    double number = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + length, number);
    if (error != std::errc() || end != ascii.data() + length || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<double> NumberFormat::read(QStringView text) const
{
    if (const auto number = readPlainDecimal(text))
        return number;
    bool ok = false;
    const double number = m_locale.toDouble(text, &ok);
    // QLocale reads "inf" and "nan" as numbers; they name no point in space.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Writes what QLocale writes with 'G' and 15 significant digits, several times
// faster, for a locale that writes numbers with ASCII digits, "-", "+", "E"
// and a one-character decimal separator. Gives a null text where QLocale's
// could differ: a locale of another notation, or a double whose rounding to 15
// digits comes near a tie, which QLocale rounds away from zero and
// std::to_chars to even.
ReadFailure NumberFormat::readFailure(QStringView text) const
{
    bool ok = false;
    const double number = m_locale.toDouble(text, &ok);
    // A text QLocale reads and `read` refuses names no finite number: "inf".
    if (ok)
        return ReadFailure::NotANumber;
    // QLocale gives an infinity only for a number beyond the double range.
    if (std::isinf(number))
        return ReadFailure::TooLarge;
    // QLocale refuses a number that is not zero and rounds to zero just as it
    // refuses a text that is no number at all. Whether a digit is 0 or 1 does
    // not change the notation: the same text with every digit zeroed reads
    // as zero exactly when the text is a number in the locale's notation.
    // (A locale's own digits are consecutive code points, some of them
    // written as surrogate pairs that share their first half.)
    QString zeroed = text.toString();
    const QString zero = m_locale.zeroDigit();
    const qsizetype last = zero.size() - 1;
    for (qsizetype i = 0; i < zeroed.size(); ++i) {
        if (zeroed[i] >= u'1' && zeroed[i] <= u'9') {
            zeroed[i] = u'0';
        } else if (i + last < zeroed.size() && QStringView(zeroed).sliced(i, last) == QStringView(zero).first(last)
                   && zeroed[i + last].unicode() > zero[last].unicode()
                   && zeroed[i + last].unicode() <= zero[last].unicode() + 9) {
            zeroed[i + last] = zero[last];
            i += last;
        }
    }
    m_locale.toDouble(zeroed, &ok);
    return ok ? ReadFailure::TooSmall : ReadFailure::NotANumber;
}

QString NumberFormat::writePlainDecimal(double number) const
{
    if (!m_plainDecimalWritable || !std::isfinite(number) || number == 0)
        return QString();
    std::array<char, 32> buffer{};
    char *const first = buffer.data();
    char *const last = first + buffer.size();

    // An integer below 1E15 has at most 15 digits: written exactly.
    if (std::fabs(number) < 1e15 && number == std::trunc(number)) {
        const auto written = std::to_chars(first, last, static_cast<long long>(number));
        return QString::fromLatin1(first, written.ptr - first);
    }

    // "d.dddddddddddddddde±x", correctly rounded to 17 digits. Its 16th and
    // 17th digits read "50" whenever the 15-digit rounding could be a tie;
    // elsewhere rounding these 17 digits to 15 gives the correct rounding.
    const bool negative = number < 0;
    const auto written = std::to_chars(first, last, number, std::chars_format::scientific, 16);
    if (written.ec != std::errc())
        return QString();
    const char *mantissa = first + (negative ? 1 : 0);
    if (mantissa[16] == '5' && mantissa[17] == '0')
        return QString();
    const char *exponentSign = mantissa + 19; // after the "e"
    int exponent = 0;
    std::from_chars(exponentSign + 1, written.ptr, exponent);
    if (*exponentSign == '-')
        exponent = -exponent;

    std::array<char, 15> digits{};
    digits[0] = mantissa[0];
    std::copy(mantissa + 2, mantissa + 16, digits.begin() + 1);
    if (mantissa[16] >= '5') {
        qsizetype i = 14;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else { // 9.99…9 became 10.00…0
            digits[0] = '1';
            ++exponent;
        }
    }
    qsizetype count = 15;
    while (count > 1 && digits[count - 1] == '0')
        --count;

    QString text;
    text.reserve(24);
    if (negative)
        text += u'-';
    if (exponent < -4 || exponent >= 15) {
        text += QLatin1Char(digits[0]);
        if (count > 1) {
            text += m_decimalPoint;
            text += QLatin1String(digits.data() + 1, count - 1);
        }
        text += QLatin1String(exponent < 0 ? "E-" : "E+");
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            text += u'0';
        text += QString::number(magnitude);
    } else if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            text += QLatin1Char(i < count ? digits[i] : '0');
        if (count > exponent + 1) {
            text += m_decimalPoint;
            text += QLatin1String(digits.data() + exponent + 1, count - exponent - 1);
        }
    } else {
        text += u'0';
        text += m_decimalPoint;
        for (int i = -1; i > exponent; --i)
            text += u'0';
        text += QLatin1String(digits.data(), count);
    }
    return text;
}

QString NumberFormat::write(double number) const
{
    // A negative zero shows as "0", like every other zero.
    if (number == 0)
        return QStringLiteral("0");
    if (QString text = writePlainDecimal(number); !text.isNull())
        return text;
    return m_locale.toString(number, 'G', 15);
}

QString NumberFormat::display(const Value &value) const
{
    if (value.isText())
        return value.text();
    if (value.isNumber())
        return write(value.number());
    return QString();
}
