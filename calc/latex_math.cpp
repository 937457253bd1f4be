// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/latex_math.h"

#include "calc/case_writer.h"
#include "exact/decimal_rounding.h"
#include "exact/exact_decimal.h"
#include "exact/exact_format.h"
#include "solution/solution_number.h"

namespace LatexMath {

namespace {

// Converts numbers written in a locale's notation into LaTeX mathematics. numberText() reads a
// whole text as one number, and prose() finds the numbers inside a sentence, passes each to
// numberText() and escapes what lies between. decimal() and approximation() start from a value or
// its digits, and point() assembles coordinates already set. Two locales run through the code:
// `written` says how to read the text, `sheet` how to print it.
bool isMinus(QChar c)
{
    return c == u'-' || c == u'\u2212';
}

bool isAsciiDigitOrLocaleDigit(QChar c)
{
    // Accepts decimal digits of any script, whatever the locale; numberText() turns them into
    // ASCII through digitValue().
    return c.isDigit();
}

// Where a number starts at `i` in prose: a digit, or a minus sign glued to a
// digit after a blank, an opening bracket or the start.
bool numberStartsAt(QStringView text, qsizetype i)
{
    // A digit glued to a letter or another digit belongs to a name or to a number already begun,
    // as in « I1 ».
    if (text[i].isDigit())
        return i == 0 || !text[i - 1].isLetterOrNumber();
    if (!isMinus(text[i]) || i + 1 >= text.size() || !text[i + 1].isDigit())
        return false;
    // A minus sign after anything else is left as text, so in « 3-2 » the 3 and the 2 are two
    // numbers with a plain hyphen between them.
    return i == 0 || text[i - 1].isSpace() || text[i - 1] == u'(' || text[i - 1] == u'[';
}

} // namespace

QString numberText(QStringView text, const QLocale &locale)
{
    return numberText(text, locale, locale);
}

// Scans from left to right, collecting digits in the mantissa until the exponent mark, then in the
// power. Signs are kept as flags and written at the end. A blank text gives an empty string.
QString numberText(QStringView text, const QLocale &written, const QLocale &sheet)
{
    const QString point = written.decimalPoint();
    const QString exponent = written.exponential();
    const QString minus = written.negativeSign();
    const QString plus = written.positiveSign();
    QString mantissa, power;
    bool negative = false, inExponent = false, exponentNegative = false;
    text = text.trimmed();
    for (qsizetype i = 0; i < text.size();) {
        const QStringView rest = text.sliced(i);
        const QChar c = text[i];
        if (isAsciiDigitOrLocaleDigit(c)) {
            (inExponent ? power : mantissa) += QChar(u'0' + c.digitValue());
            ++i;
        } else if (!inExponent && !point.isEmpty() && rest.startsWith(point)) {
            mantissa += latexDecimalPoint(sheet);
            i += point.size();
        } else if (!inExponent && !exponent.isEmpty() && !mantissa.isEmpty()
                   && rest.startsWith(exponent, Qt::CaseInsensitive)) {
            // A second exponent mark no longer matches this branch, and the whole text is then
            // shown as text.
            inExponent = true;
            i += exponent.size();
        } else if ((!minus.isEmpty() && rest.startsWith(minus)) || isMinus(c)) {
            (inExponent ? exponentNegative : negative) = true;
            // The locale's sign can be longer than one character, so its full length is skipped; a
            // plain minus sign counts for one.
            i += !minus.isEmpty() && rest.startsWith(minus) ? minus.size() : 1;
        } else if ((!plus.isEmpty() && rest.startsWith(plus)) || c == u'+') {
            i += !plus.isEmpty() && rest.startsWith(plus) ? plus.size() : 1;
        } else {
            // Not a number after all: shown as it is.
            return QStringLiteral("\\text{%1}").arg(latexText(text));
        }
    }
    // Drops leading zeros but keeps the last digit, so a power of « 00 » still reads 0.
    while (power.size() > 1 && power.startsWith(u'0'))
        power.remove(0, 1);
    QString out = negative ? QStringLiteral("-") : QString();
    if (!inExponent || power.isEmpty())
        return out + mantissa;
    const QString tenTo = QStringLiteral("10^{%1%2}").arg(exponentNegative ? QStringLiteral("-") : QString(), power);
    // A mantissa of exactly 1 is left out: « 1E+05 » gives 10^{5}, and « -1E+05 » gives -10^{5}.
    return out + (mantissa == u"1" ? tenTo : mantissa + QStringLiteral(" \\times ") + tenTo);
}

QString decimal(const mpq_class &q, const QLocale &locale)
{
    const QString text = decimalText(q, locale);
    // A slash marks a value without a finite decimal, such as 1/3. numberText() would not read it
    // as a number and would set it as text.
    if (text.contains(u'/'))
        return rationalLatex(q);
    return numberText(text, locale);
}

QString point(const QString &name, const std::array<QString, 3> &c)
{
    // Fractions need the taller brackets.
    const bool tall = c[0].contains(QLatin1String("\\frac")) || c[1].contains(QLatin1String("\\frac"))
        || c[2].contains(QLatin1String("\\frac"));
    const QString open = tall ? QStringLiteral("\\left(") : QStringLiteral("(");
    const QString close = tall ? QStringLiteral("\\right)") : QStringLiteral(")");
    return name + open + c[0] + QStringLiteral("\\,;\\,") + c[1] + QStringLiteral("\\,;\\,") + c[2] + close;
}

QString prose(QStringView text, const QLocale &locale)
{
    return prose(text, locale, locale);
}

// Everything before `plain` is already in `out`. With French notation, « à 2,5 cm » finds a number
// from index 2 to before 5, writes « à », then $2{,}5$, and goes on with `plain` at 5.
QString prose(QStringView text, const QLocale &written, const QLocale &sheet)
{
    const QString point = written.decimalPoint();
    const QString exponent = written.exponential();
    QString out;
    qsizetype plain = 0; // where the text not yet written starts
    for (qsizetype i = 0; i < text.size();) {
        if (!numberStartsAt(text, i)) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        const auto digitAt = [&](qsizetype at) { return at < text.size() && text[at].isDigit(); };
        while (digitAt(end))
            ++end;
        // The separator joins the number only when a digit follows, so the comma of « t = 3, puis
        // » stays punctuation.
        if (!point.isEmpty() && text.sliced(end).startsWith(point) && digitAt(end + point.size())) {
            end += point.size();
            while (digitAt(end))
                ++end;
        }
        if (!exponent.isEmpty() && text.sliced(end).startsWith(exponent, Qt::CaseInsensitive)) {
            // Looks ahead without moving `end`: in « 2e point » the e could be an exponent mark,
            // but no digit follows and it stays in the text.
            qsizetype after = end + exponent.size();
            if (after < text.size() && (isMinus(text[after]) || text[after] == u'+'))
                ++after;
            if (digitAt(after)) {
                end = after;
                while (digitAt(end))
                    ++end;
            }
        }
        out += latexText(text.sliced(plain, i - plain));
        out += QStringLiteral("$%1$").arg(numberText(text.sliced(i, end - i), written, sheet));
        plain = i = end;
    }
    out += latexText(text.sliced(plain));
    return out;
}

Approximation approximation(QStringView text, const QLocale &written, int places, TrueSide side, double nearly)
{
    const std::optional<mpq_class> value = readExactDecimal(text, written);
    // `nearly` goes through GMP, which has no infinity or NaN, so it must be finite.
    if (!value)
        return {Solution::approximateNumber(roundedDecimal(mpq_class(nearly), 15)), false};
    if (sgn(*value) == 0) // written only for an exact 0
        return {Solution::Number(), true};
    // The text holds the true value's 15 digits; rounded and written as the
    // worked solution rounds and writes its own.
    const PaperDecimal paper = roundedForPaper(roundedDecimal(*value, 15), places, side);
    return {Solution::approximateNumber(paper.value), paper.rounded};
}

} // namespace LatexMath
