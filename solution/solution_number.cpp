// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solution/solution_number.h"

#include "exact/exact_format.h"

#include <climits>
#include <optional>

namespace Solution {

namespace {

// The true minus U+2212. It is both what the plain texts are written with and what latexOfText
// looks for, so the two have to agree.
const QChar minusSign(0x2212);

// A decimal or fraction as the exact values write it, put into LaTeX: the
// minus, the decimal point and the exponent form are the only signs it holds.
QString latexOfText(const QString &text, const QLocale &locale)
{
    QString out;
    const QString exponential = locale.exponential();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == minusSign) {
            out += u'-';
        } else if (c == locale.decimalPoint()) {
            out += latexDecimalPoint(locale);
        } else if (text.mid(i, exponential.size()) == exponential) {
            // Skips the exponent sign, which may be longer than one character, then reads an
            // optional sign and takes all the rest as the power. With a decimal comma, 1,5E−07
            // becomes 1{,}5\cdot 10^{-7}; a plus is dropped.
            i += exponential.size();
            const bool negative = i < text.size() && text[i] == minusSign;
            if (i < text.size() && (text[i] == minusSign || text[i] == u'+'))
                ++i;
            QString power = text.mid(i);
            // Strips the padding zeros but leaves at least one digit, so a power of 00 would still
            // read 0.
            while (power.size() > 1 && power.startsWith(u'0'))
                power.remove(0, 1);
            out += QStringLiteral("\\cdot 10^{%1%2}").arg(negative ? QStringLiteral("-") : QString(), power);
            // The power was the rest of the text, so nothing is left to copy.
            break;
        } else {
            out += c;
        }
    }
    return out;
}

// The decimal digits of n.
void appendDigits(QString &out, unsigned long n)
{
    // Twenty places hold the largest 64-bit value, 18446744073709551615. The digits come out last
    // one first, so the buffer is filled from its end.
    char16_t digits[20];
    int first = 20;
    // The body runs once even for n = 0, which is thus written as 0 and not as nothing.
    do {
        digits[--first] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n != 0);
    out.append(reinterpret_cast<const QChar *>(digits + first), 20 - first);
}

// A count of zero or less appends nothing.
void appendZeros(QString &out, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        out += u'0';
}

unsigned long magnitudeOf(long n)
{
    // Subtracting in unsigned arithmetic also covers LONG_MIN, whose negation would overflow a
    // long.
    return n < 0 ? 0UL - (unsigned long)n : (unsigned long)n;
}

// decimalText's own result for a rational of machine-sized numerator and
// denominator, with a denominator 2^a·5^b that leaves fewer than twenty
// places: the entries as users type them, and the vectors and products made
// from them. It spares the general case's big-number work on each. False,
// with nothing written, for any other.
bool appendSmallDecimal(QString &out, long numerator, unsigned long denominator, QStringView point, bool withSign)
{
    // q = numerator·scale / 10^places with scale = 10^places / denominator.
    int places = 0;
    unsigned long scale = 1;
    // Each factor of ten is a decimal place that costs no scaling. The denominator must not be 0,
    // for which this loop would not end; write() asks isSmall() first.
    while (denominator % 10 == 0) {
        denominator /= 10;
        ++places;
    }
    while (denominator != 1) {
        // With the tens gone, 2 and 5 cannot both divide what remains. Each 2 is completed to a
        // ten by a 5, and each 5 by a 2. For 3/40: 40 gives 4 and one place, then two steps give
        // scale 25 and three places, so the digits are 3·25 = 75.
        const unsigned long factor = denominator % 2 == 0 ? 5 : denominator % 5 == 0 ? 2 : 0;
        if (factor == 0 || places >= 18)
            return false; // not a terminating decimal, or a long one
        denominator /= factor == 5 ? 2 : 5;
        scale *= factor;
        ++places;
    }
    unsigned long digits = 0;
    // A product too large for a machine word is left to the general path.
    if (__builtin_mul_overflow(magnitudeOf(numerator), scale, &digits))
        return false;
    QString text;
    appendDigits(text, digits);
    // The size less 1 less the places is the power of ten of the first digit. 1/10⁶ gives −6 and
    // is written out here; 1/10⁷ gives −7 and is refused.
    if (text.size() - 1 - places < -6)
        return false; // decimalText's exponent form
    // All the refusals lie above this line, so out is still untouched whenever false is returned.
    if (withSign && numerator < 0)
        out += minusSign;
    if (places == 0) {
        out += text;
    } else if (text.size() <= places) {
        // There are no more digits than places, so the whole part is 0: 75 with three places gets
        // one zero and reads 0,075.
        out += u'0';
        out += point;
        appendZeros(out, places - text.size()); // leading zeros of the fraction
        out += text;
    } else {
        // The last digits, as many as there are places, form the fraction: 5/4 has digits 125 and
        // two places, hence 1,25.
        out += QStringView(text).first(text.size() - places);
        out += point;
        out += QStringView(text).last(places);
    }
    return true;
}

// ±0,000ddd, ±ddd,ddd or ±d,ddE±XX, as the windows write numbers; in LaTeX
// d,dd\cdot 10^{-XX}.
void appendApproximate(QString &out, const Number &x, QStringView point, QStringView exponential, bool forLatex,
                       bool withSign)
{
    const QString &digits = x.digits();
    // No digits means zero, written without a sign, a point or an exponent.
    if (digits.isEmpty()) {
        out += u'0';
        return;
    }
    if (withSign && x.sign() < 0) {
        if (forLatex)
            out += u'-';
        else
            out += minusSign;
    }
    const long e = x.exponent();
    const qsizetype count = digits.size();
    // From 1E−4 up to, but not including, 1E+15 the number is written out in full; outside this
    // range it takes an exponent.
    if (e >= -4 && e < 15) {
        if (e < 0) {
            out += u'0';
            out += point;
            // The exponent is that of the first digit, so −3 leaves two zeros after the point:
            // digits 25 read 0,0025. At −1 there are none.
            appendZeros(out, qsizetype(-e - 1));
            out += digits;
        } else if (count <= e + 1) {
            out += digits;
            // The digits end before the units place and are filled up with zeros: 12 with exponent
            // 3 is 1200.
            appendZeros(out, qsizetype(e + 1 - count));
        } else {
            // The whole part takes e + 1 digits: 1234 with exponent 1 is 12,34.
            out += QStringView(digits).first(e + 1);
            out += point;
            out += QStringView(digits).sliced(e + 1);
        }
        return;
    }
    out += digits.front();
    // A single digit takes no point: 2E+20, not 2,E+20.
    if (count > 1) {
        out += point;
        out += QStringView(digits).sliced(1);
    }
    const unsigned long magnitude = magnitudeOf(e);
    if (forLatex) {
        out += QLatin1String("\\cdot 10^{");
        if (e < 0)
            out += u'-';
        appendDigits(out, magnitude);
        out += u'}';
    } else {
        out += exponential;
        if (e < 0)
            out += minusSign;
        else
            out += u'+';
        // The plain text pads the exponent to two digits, E−05; the LaTeX form above does not.
        if (magnitude < 10)
            out += u'0';
        appendDigits(out, magnitude);
    }
}

} // namespace

void Number::setRational(const mpq_class &q)
{
    // Both parts have to fit, or the whole value goes to m_exact, with m_den = 0 as the mark that
    // isSmall() reads.
    if (mpz_fits_slong_p(q.get_num_mpz_t()) && mpz_fits_ulong_p(q.get_den_mpz_t())) {
        m_num = mpz_get_si(q.get_num_mpz_t());
        m_den = mpz_get_ui(q.get_den_mpz_t());
        m_exact.reset();
    } else {
        m_num = 0;
        m_den = 0;
        m_exact = std::make_shared<const QuadraticSurd>(QuadraticSurd{q, 0, 1});
    }
}

QuadraticSurd Number::exactValue() const
{
    // GMP does not reduce an mpq_class built from two integers, so m_num and m_den have to be in
    // lowest terms already.
    if (isSmall())
        return {mpq_class(mpz_class(m_num), mpz_class(m_den)), 0, 1};
    // Holds for the exact kinds: an approximation has m_den = 0 too, but may have no m_exact to
    // read.
    return *m_exact;
}

Number Number::fraction(const mpq_class &q)
{
    Number x;
    x.m_kind = Kind::Fraction;
    x.setRational(q);
    return x;
}

Number Number::decimal(const mpq_class &q)
{
    Number x = fraction(q);
    // The value is stored just as for a fraction; the kind decides how it is written, and it also
    // counts in operator==, where a decimal 1/2 differs from a fraction 1/2.
    x.m_kind = Kind::Decimal;
    return x;
}

Number Number::surd(const QuadraticSurd &s)
{
    // A value without a root part becomes a Fraction, so it is written and compared as one.
    if (s.isRational())
        return fraction(s.r);
    Number x;
    x.m_kind = Kind::Surd;
    x.m_den = 0;
    x.m_exact = std::make_shared<const QuadraticSurd>(s);
    return x;
}

Number Number::approximate(bool negative, const QString &digits, long exponent, TrueSide side)
{
    Number x;
    // A zero is normalised here and below: no sign, exponent 0, side On. So there is no −0, and
    // any two approximate zeros compare equal.
    x.m_side = digits.isEmpty() ? TrueSide::On : side;
    x.m_kind = Kind::Approximate;
    x.m_den = 0;
    x.m_negative = negative && !digits.isEmpty();
    x.m_digits = digits;
    x.m_exponent = digits.isEmpty() ? 0 : exponent;
    return x;
}

TrueSide Number::trueSide() const
{
    // Its digits without trailing zeros: a tie asks for the side only when
    // they end on a 5.
    if (m_side != TrueSide::Unknown || !m_exact || !m_digits.endsWith(u'5'))
        return m_side;
    // Subtracts the written digits from the exact value and takes the sign of what is left,
    // without floating point, which could not resolve a difference beyond the fifteenth digit. The
    // :: is needed since members of the class hide both names.
    const Decimal digits = approximateDecimal(*this);
    return ::trueSide(::sign(QuadraticSurd{m_exact->r - digits.value(), m_exact->s, m_exact->k}));
}

Number Number::of(const Number &exact) const
{
    Number x = *this;
    // Just an approximation of a surd keeps the value; in any other case the result is a plain
    // copy. It is shared, not copied.
    if (m_kind == Kind::Approximate && exact.m_kind == Kind::Surd)
        x.m_exact = exact.m_exact;
    return x;
}

Decimal approximateDecimal(const Number &x)
{
    // Zero has an empty digit string, which GMP could not parse as a number.
    if (x.digits().isEmpty())
        return {};
    // Moves the exponent from the first digit to the last: digits 25 with exponent −3 become
    // mantissa 25 and exponent −4, both 0,0025.
    Decimal d{mpz_class(x.digits().toStdString()), x.exponent() - long(x.digits().size()) + 1};
    if (x.sign() < 0)
        d.mantissa = -d.mantissa;
    return d;
}

Number approximateNumber(const Decimal &d)
{
    if (sgn(d.mantissa) == 0)
        return Number::approximate(false, QString(), 0);
    QString digits = QString::fromStdString(mpz_class(abs(d.mantissa)).get_str());
    // Taken before the zeros are dropped, as they do not move the first digit: 1200 with exponent
    // −2 gives −2 + 4 − 1 = 1, then digits 12, which is 12.
    long exponent = d.exponent + long(digits.size()) - 1;
    while (digits.endsWith(u'0'))
        digits.chop(1);
    return Number::approximate(sgn(d.mantissa) < 0, digits, exponent);
}

int Number::sign() const
{
    if (m_kind == Kind::Approximate)
        return m_digits.isEmpty() ? 0 : m_negative ? -1 : 1;
    if (isSmall())
        return m_num < 0 ? -1 : m_num > 0 ? 1 : 0;
    const QuadraticSurd &x = *m_exact;
    if (x.s == 0)
        return sgn(x.r);
    // r + s√k: the sign of the larger of |r| and |s|√k, which never tie for a
    // k free of squares above 1.
    const int r = sgn(x.r), s = sgn(x.s);
    // With no rational part, or with both parts of one sign, the root's sign decides.
    if (r == 0 || r == s)
        return s;
    // The signs differ, so the squares are compared, which keeps the test exact. For 1 − √3 they
    // are 1 and 3: the root wins and the value is negative.
    const mpq_class rr = x.r * x.r, ss = x.s * x.s * x.k;
    return rr > ss ? r : s;
}

bool Number::isUnitMagnitude() const
{
    // An approximation that reads 1 may stand for a value beside 1, so it is not taken as exactly
    // one.
    if (m_kind == Kind::Approximate)
        return false;
    if (isSmall())
        return m_den == 1 && (m_num == 1 || m_num == -1);
    return sgn(m_exact->s) == 0 && (m_exact->r == 1 || m_exact->r == -1);
}

bool Number::isWhole() const
{
    if (m_kind == Kind::Approximate)
        return false;
    if (isSmall())
        return m_den == 1;
    return sgn(m_exact->s) == 0 && m_exact->r.get_den() == 1;
}

Number Number::magnitude() const
{
    // Zero and positive values come back as a plain copy.
    return sign() < 0 ? negated() : *this;
}

Number Number::negated() const
{
    Number x = *this;
    if (m_kind == Kind::Approximate) {
        // A zero stays without a sign.
        x.m_negative = !m_negative && !m_digits.isEmpty();
        // Negation mirrors the number line: a value just below 0,5 turns into one just above −0,5.
        if (m_side == TrueSide::Below || m_side == TrueSide::Above)
            x.m_side = m_side == TrueSide::Below ? TrueSide::Above : TrueSide::Below;
        // The kept exact value is turned along with the digits, or trueSide() would compare
        // numbers of opposite signs.
        if (m_exact)
            x.m_exact = std::make_shared<const QuadraticSurd>(QuadraticSurd{-m_exact->r, -m_exact->s, m_exact->k});
    } else if (isSmall() && m_num != LONG_MIN) {
        x.m_num = -m_num;
    } else {
        // Reached by values held in m_exact and by LONG_MIN, whose opposite does not fit a long
        // and so moves to m_exact.
        const QuadraticSurd v = exactValue();
        x.m_den = 0;
        x.m_exact = std::make_shared<const QuadraticSurd>(QuadraticSurd{-v.r, -v.s, v.k});
    }
    return x;
}

bool operator==(const Number &x, const Number &y)
{
    if (x.m_kind != y.m_kind)
        return false;
    // Approximations are equal when they are written alike; the side and the kept exact value do
    // not count.
    if (x.m_kind == Number::Kind::Approximate)
        return x.m_negative == y.m_negative && x.m_digits == y.m_digits && x.m_exponent == y.m_exponent;
    if (x.isSmall() && y.isSmall())
        return x.m_num == y.m_num && x.m_den == y.m_den;
    // One rational can be held in either form: with a 64-bit long, negating 2⁶³ leaves the result
    // in m_exact, while fraction(−2⁶³) is small. Comparing full values makes them equal.
    const QuadraticSurd a = x.exactValue(), b = y.exactValue();
    return a.r == b.r && a.s == b.s && a.k == b.k;
}

NumberWriter::NumberWriter(const QLocale &locale)
    : m_locale(locale)
{ }

const QString &NumberWriter::point() const
{
    // A null string means not looked up yet; the member is mutable so that a const writer can fill
    // it.
    if (m_point.isNull())
        m_point = m_locale.decimalPoint();
    return m_point;
}

const QString &NumberWriter::exponential() const
{
    if (m_exponential.isNull())
        m_exponential = m_locale.exponential();
    return m_exponential;
}

void NumberWriter::write(QString &out, const Number &x, bool withSign) const
{
    const bool rational = x.kind() == Number::Kind::Fraction || x.kind() == Number::Kind::Decimal;
    // Small fractions, and decimals that are whole, are written digit by digit, without the locale
    // and without a temporary text.
    if (rational && x.isSmall() && (x.kind() == Number::Kind::Fraction || x.m_den == 1)) {
        if (withSign && x.m_num < 0)
            out += minusSign;
        appendDigits(out, magnitudeOf(x.m_num));
        if (x.m_den != 1) {
            out += u'/';
            appendDigits(out, x.m_den);
        }
        return;
    }
    // Small fractions have returned above, so what arrives here is a decimal with places. If it is
    // refused, out is unchanged and the general path below takes over.
    if (rational && x.isSmall() && appendSmallDecimal(out, x.m_num, x.m_den, point(), withSign))
        return;
    if (x.kind() == Number::Kind::Approximate) {
        appendApproximate(out, x, point(), exponential(), false, withSign);
        return;
    }
    // The texts below carry their own sign, so a negative number is turned first when the sign is
    // not wanted. The reference keeps the temporary alive to the end of the function.
    const Number &shown = withSign || x.sign() >= 0 ? x : x.negated();
    switch (shown.kind()) {
    case Number::Kind::Fraction:
        out += rationalText(shown.exactValue().r);
        break;
    case Number::Kind::Decimal:
        out += decimalText(shown.exactValue().r, m_locale);
        break;
    case Number::Kind::Surd:
        out += surdText(*shown.m_exact);
        break;
    // Already written above; the case completes the list of kinds.
    case Number::Kind::Approximate:
        break;
    }
}

QString numberText(const Number &x, const QLocale &locale)
{
    QString text;
    // Builds a writer for a single number; setting many is cheaper with one NumberWriter kept for
    // all of them.
    NumberWriter(locale).appendNumber(text, x);
    return text;
}

QString numberLatex(const Number &x, const QLocale &locale)
{
    switch (x.kind()) {
    case Number::Kind::Fraction:
    case Number::Kind::Decimal: {
        const QString text = numberText(x, locale);
        // A slash means two levels, so the LaTeX is built from the value and not translated from
        // the text.
        if (text.contains(u'/')) // a fraction, or no terminating decimal
            return rationalLatex(x.exactValue().r);
        return latexOfText(text, locale);
    }
    case Number::Kind::Surd:
        return surdLatex(*x.m_exact);
    case Number::Kind::Approximate:
        break;
    }
    QString text;
    // Approximations skip the plain text: the same routine writes them for LaTeX directly, with
    // the point and the exponent in that form.
    appendApproximate(text, x, latexDecimalPoint(locale), locale.exponential(), true, true);
    return text;
}

} // namespace Solution
