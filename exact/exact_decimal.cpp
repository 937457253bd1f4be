// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/exact_decimal.h"

#include "calculation/calc_error.h"
#include "calculation/calc_state.h"
#include "calculation/number_texts.h"

#include <algorithm>
#include <string>
#include <variant>

namespace {

// A locale's signs for numbers, looked up once for all the entries read.
struct Notation
{
    explicit Notation(const QLocale &locale)
        : format(locale)
        , point(locale.decimalPoint())
        , minus(locale.negativeSign())
        , plus(locale.positiveSign())
        , exponent(locale.exponential())
    { }

    NumberFormat format;
    QString point, minus, plus, exponent;
};

// The text in the ASCII notation "[-+]?digits[.digits][e[-+]?digits]", with
// the locale's digits, signs, decimal separator and exponent symbol mapped to
// it; an empty string for any character the mapping does not know.
std::string asciiNotation(QStringView text, const Notation &notation)
{
    const QString &point = notation.point;
    const QString &minus = notation.minus;
    const QString &plus = notation.plus;
    const QString &exponent = notation.exponent;

    std::string ascii;
    ascii.reserve(std::size_t(text.size()));
    text = text.trimmed();
    for (qsizetype i = 0; i < text.size();) {
        const QStringView rest = text.sliced(i);
        const QChar c = text[i];
        if (c.isDigit()) {
            ascii += char('0' + c.digitValue());
            ++i;
        } else if (!point.isEmpty() && rest.startsWith(point)) {
            ascii += '.';
            i += point.size();
        } else if (!minus.isEmpty() && rest.startsWith(minus)) {
            ascii += '-';
            i += minus.size();
        } else if (!plus.isEmpty() && rest.startsWith(plus)) {
            ascii += '+';
            i += plus.size();
        } else if (c == u'-' || c == u'\u2212' || c == u'+') {
            ascii += c == u'+' ? '+' : '-';
            ++i;
        } else if (!exponent.isEmpty() && rest.startsWith(exponent, Qt::CaseInsensitive)) {
            ascii += 'e';
            i += exponent.size();
        } else if (c == u'e' || c == u'E') {
            ascii += 'e';
            ++i;
        } else {
            return {};
        }
    }
    return ascii;
}

// Reads "[-+]?digits[.digits][e[-+]?digits]" exactly.
std::optional<mpq_class> parseAscii(const std::string &ascii)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < ascii.size() && (ascii[i] == '-' || ascii[i] == '+'))
        negative = ascii[i++] == '-';
    std::string digits;
    long fractionDigits = 0;
    bool point = false;
    for (; i < ascii.size() && ascii[i] != 'e'; ++i) {
        if (ascii[i] == '.') {
            if (point)
                return std::nullopt;
            point = true;
        } else if (ascii[i] >= '0' && ascii[i] <= '9') {
            digits += ascii[i];
            fractionDigits += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty())
        return std::nullopt;
    long exponent = 0;
    if (i < ascii.size()) {
        ++i; // the 'e'
        bool negativeExponent = false;
        if (i < ascii.size() && (ascii[i] == '-' || ascii[i] == '+'))
            negativeExponent = ascii[i++] == '-';
        if (i == ascii.size())
            return std::nullopt;
        for (; i < ascii.size(); ++i) {
            if (ascii[i] < '0' || ascii[i] > '9')
                return std::nullopt;
            // A double never needs more; the caller falls back on the double.
            if (exponent > 100000)
                return std::nullopt;
            exponent = exponent * 10 + (ascii[i] - '0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }

    const long scale = exponent - fractionDigits;
    // Entries as users type them fit machine words: ten to the eighteenth
    // does, and so does any mantissa of eighteen digits.
    if (digits.size() <= 18 && scale >= -18 && scale <= 0) {
        unsigned long mantissa = 0, power = 1;
        for (const char digit : digits)
            mantissa = mantissa * 10 + static_cast<unsigned long>(digit - '0');
        for (long i = 0; i < -scale; ++i)
            power *= 10;
        mpq_class value;
        mpq_set_ui(value.get_mpq_t(), mantissa, power);
        value.canonicalize();
        if (negative)
            mpq_neg(value.get_mpq_t(), value.get_mpq_t());
        return value;
    }

    const std::size_t first = digits.find_first_not_of('0');
    mpz_class mantissa(first == std::string::npos ? std::string("0") : digits.substr(first), 10);
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(scale < 0 ? -scale : scale));
    mpq_class value = scale < 0 ? mpq_class(mantissa, power) : mpq_class(mantissa * power);
    value.canonicalize();
    return negative ? mpq_class(-value) : value;
}

// Why an entry gives no exact value.
enum class Unread { NotANumber, TooManyDigits };

std::variant<mpq_class, Unread> readExact(QStringView text, const Notation &notation)
{
    const std::optional<double> number = notation.format.read(text);
    if (!number)
        return Unread::NotANumber;
    const std::string ascii = asciiNotation(text, notation);
    if (std::count_if(ascii.begin(), ascii.end(), [](char c) { return c >= '0' && c <= '9'; }) > mostExactDigits)
        return Unread::TooManyDigits;
    // The texts the calculation accepts are decimal notations; should a
    // locale's notation ever escape the mapping, the double the calculation
    // itself uses is still an exact rational.
    if (std::optional<mpq_class> exact = parseAscii(ascii))
        return std::move(*exact);
    return mpq_class(*number);
}

} // namespace

std::optional<mpq_class> readExactDecimal(QStringView text, const QLocale &locale)
{
    std::variant<mpq_class, Unread> value = readExact(text, Notation(locale));
    if (mpq_class *exact = std::get_if<mpq_class>(&value))
        return std::move(*exact);
    return std::nullopt;
}

ExactEntries readExactEntries(const Entries &typed, const QLocale &locale)
{
    const Notation notation(locale);
    // An entry that is no number is named first, as the cone equation names
    // it; then the first one too long to read exactly.
    const EntryField *tooLong = nullptr;
    auto read = [&](QString Entries::*member) {
        const QString &text = typed.*member;
        std::variant<mpq_class, Unread> value = readExact(text, notation);
        if (mpq_class *exact = std::get_if<mpq_class>(&value))
            return std::move(*exact);
        const EntryField *entry = nullptr;
        for (const EntryField &field : entryFields)
            entry = field.typed == member ? &field : entry;
        if (std::get<Unread>(value) == Unread::NotANumber)
            throw CalcError::notANumber(CalcError::Computation::ConeEquation, *entry, text);
        if (!tooLong)
            tooLong = entry;
        return mpq_class();
    };
    // The order in which the cone equation first uses each entry.
    ExactEntries e;
    e.T[0] = read(&Entries::XT), e.S[0] = read(&Entries::XS);
    e.T[1] = read(&Entries::YT), e.S[1] = read(&Entries::YS);
    e.T[2] = read(&Entries::ZT), e.S[2] = read(&Entries::ZS);
    e.angle = read(&Entries::Anglecone);
    e.B[0] = read(&Entries::Xptb), e.A[0] = read(&Entries::Xpta);
    e.B[1] = read(&Entries::Yptb), e.A[1] = read(&Entries::Ypta);
    e.B[2] = read(&Entries::Zptb), e.A[2] = read(&Entries::Zpta);
    if (tooLong)
        throw CalcError::tooManyDigits(CalcError::Computation::ConeEquation, *tooLong, typed.*tooLong->typed);
    return e;
}
