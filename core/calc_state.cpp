#include "calc_state.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

bool operator==(const Value &a, const Value &b)
{
    if (a.isNumber() && b.isNumber())
        return std::bit_cast<std::uint64_t>(a.number()) == std::bit_cast<std::uint64_t>(b.number());
    return a.m_data == b.m_data;
}

NumberFormat::NumberFormat(const QLocale &locale)
    : m_locale(locale)
{
    // Group separators are refused on reading, so that "1,5" can never read
    // as fifteen where the comma groups thousands, and never written.
    m_locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);

    // Most locales write a number with ASCII digits, an ASCII minus and a
    // one-character decimal separator; such texts are read here directly,
    // several times faster than QLocale does, with the same result.
    const QString point = m_locale.decimalPoint();
    if (point.size() == 1 && m_locale.zeroDigit() == u"0" && m_locale.negativeSign() == u"-") {
        m_decimalPoint = point.front();
        m_plainDecimalReadable = !m_decimalPoint.isDigit() && m_decimalPoint != u'-';
    }
}

// Reads "-?digits(,digits)?" with the locale's separator, the form QLocale
// always accepts; anything else is left to QLocale.
std::optional<double> NumberFormat::readPlainDecimal(QStringView text) const
{
    constexpr qsizetype maxLength = 40; // far below the double range: no overflow here
    if (!m_plainDecimalReadable || text.isEmpty() || text.size() > maxLength)
        return std::nullopt;

    std::array<char, maxLength> ascii{};
    qsizetype i = 0;
    if (text[0] == u'-')
        ascii[i++] = '-';
    qsizetype digitsBefore = 0, digitsAfter = 0;
    bool separatorSeen = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            ascii[i] = char(c.unicode());
            ++(separatorSeen ? digitsAfter : digitsBefore);
        } else if (c == m_decimalPoint && !separatorSeen) {
            ascii[i] = '.';
            separatorSeen = true;
        } else {
            return std::nullopt;
        }
    }
    if (digitsBefore == 0 || (separatorSeen && digitsAfter == 0))
        return std::nullopt;

    double number = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + text.size(), number);
    if (error != std::errc() || end != ascii.data() + text.size())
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

QString NumberFormat::write(double number) const
{
    // A negative zero shows as "0", like every other zero.
    if (number == 0)
        return QStringLiteral("0");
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

void CalcState::storeEntries(const Entries &entries)
{
    Anglecone = Value::text(entries.Anglecone);
    Xpta = Value::text(entries.Xpta);
    Xptb = Value::text(entries.Xptb);
    XS = Value::text(entries.XS);
    XT = Value::text(entries.XT);
    Ypta = Value::text(entries.Ypta);
    Yptb = Value::text(entries.Yptb);
    YS = Value::text(entries.YS);
    YT = Value::text(entries.YT);
    Zpta = Value::text(entries.Zpta);
    Zptb = Value::text(entries.Zptb);
    ZS = Value::text(entries.ZS);
    ZT = Value::text(entries.ZT);
}

CalcState &Module1::state()
{
    static CalcState theState;
    return theState;
}
