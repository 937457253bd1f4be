// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/case_writer.h"

#include "calc/latex_sheet.h"
#include "calc/output_buffer.h"
#include "verification/result_sheet.h"

namespace {

// Writes computed cases as text or CSV, and holds the quoting and escaping that CSV and LaTeX
// output need. makeCaseWriter chooses the writer for the format; the two defined here append to an
// OutputBuffer they only refer to, as they do the options, so both must outlive them. For CSV,
// begin() writes the column names and must come before the first write(), whose fields follow the
// same order under the same options. csvField, latexComment and latexText work on text alone and
// keep no state.
bool needsQuotes(QStringView text)
{
    for (const QChar c : text) {
        if (c == u';' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    }
    return false;
}

// Text that needs no quotes, such as "1,5" (the separator being ";"), is appended as it is,
// without building a QString for it.
void appendCsvField(OutputBuffer &out, QStringView text)
{
    if (needsQuotes(text))
        out.append(csvField(text.toString()));
    else
        out.append(text);
}

// The windows as text, in their own words, one block per case.
class TextWriter final : public CaseWriter
{
public:
    TextWriter(const Options &options, OutputBuffer &out)
        : m_options(options)
        , m_out(out)
    { }

    void write(const CaseResult &r) override
    {
        // The blank line goes before each case but the first, so the output does not end with one.
        if (r.number > 1)
            m_out.append('\n');
        m_out.append(QStringLiteral("Cas %1 (%2)\n").arg(r.number).arg(sourceInWords(r.input, r.line)));
        m_out.append(ResultSheet::entries(r.typed));
        m_out.append(ResultSheet::equation(r.equation));
        m_out.append(ResultSheet::intersection(r.intersection));
        m_out.append(furtherText(m_options, r.further));
    }

private:
    const Options &m_options;
    OutputBuffer &m_out;
};

// One line per case, the boxes' texts character for character.
class CsvWriter final : public CaseWriter
{
public:
    CsvWriter(const Options &options, OutputBuffer &out)
        : m_options(options)
        , m_out(out)
    { }

    void begin() override
    {
        // The fixed columns, then those the options add. write() reads the same options, which
        // keeps rows and header the same width.
        m_out.append(QStringList(csvHeader() + furtherCsvHeader(m_options)).join(u';'));
        m_out.append('\n');
    }

    void write(const CaseResult &r) override
    {
        bool first = true;
        // Puts the ";" before each field but the first, so a row has no separator at its end; an
        // empty text still takes its place between two of them.
        const auto field = [&](QStringView text) {
            if (!first)
                m_out.append(';');
            first = false;
            appendCsvField(m_out, text);
        };
        // The equation's texts, then the intersection's: the order of csvHeader. Changing one
        // means changing the other.
        for (const QString &text : r.equation)
            field(text);
        for (const QString &text : r.intersection)
            field(text);
        // These fields must match furtherCsvHeader for the same options.
        if (m_options.exact || m_options.verifier) {
            for (const QString &text : furtherCsvFields(m_options, r.further))
                field(text);
        }
        m_out.append('\n');
    }

private:
    const Options &m_options;
    OutputBuffer &m_out;
};

} // namespace

// Without an input name the place is the line alone: "ligne 12", as runCorrection asks for.
QString sourceInWords(const QString &input, qsizetype line)
{
    return input.isEmpty() ? QStringLiteral("ligne %1").arg(line) : QStringLiteral("%1, ligne %2").arg(input).arg(line);
}

std::unique_ptr<CaseWriter> makeCaseWriter(const Options &options, OutputBuffer &out)
{
    // No default label, so that a compiler can warn when a format is added and not handled here.
    switch (options.format) {
    case SheetFormat::Text:
        return std::make_unique<TextWriter>(options, out);
    case SheetFormat::Csv:
        return std::make_unique<CsvWriter>(options, out);
    case SheetFormat::Latex:
        return makeLatexWriter(options, out);
    case SheetFormat::Odt:
        // Written to a file of its own (makeOdtSheet), never to `out`.
    case SheetFormat::Amc:
        // A class's QCM, written by writeAmcSource.
        break;
    }
    // Null for Odt and Amc, which have no CaseWriter: the caller must turn to their own writers
    // before using the result.
    return nullptr;
}

// 22 names: 16 for the equation and what goes with it, then 6 for two points of three coordinates.
// They are joined without quoting, so none may hold a ";" or a quote.
QStringList csvHeader()
{
    return {QStringLiteral("TxtX2"),          QStringLiteral("TxtY2"),          QStringLiteral("TxtZ2"),
            QStringLiteral("TxtXY"),          QStringLiteral("TxtXZ"),          QStringLiteral("TxtYZ"),
            QStringLiteral("TxtX"),           QStringLiteral("TxtY"),           QStringLiteral("TxtZ"),
            QStringLiteral("TxtCst"),         QStringLiteral("TxtNumX"),        QStringLiteral("TxtNumY"),
            QStringLiteral("TxtNumZ"),        QStringLiteral("TxtDenomX"),      QStringLiteral("TxtDenomY"),
            QStringLiteral("TxtDenomZ"),      QStringLiteral("TxtIntersectX1"), QStringLiteral("TxtIntersectY1"),
            QStringLiteral("TxtIntersectZ1"), QStringLiteral("TxtIntersectX2"), QStringLiteral("TxtIntersectY2"),
            QStringLiteral("TxtIntersectZ2")};
}

// Doubles the quotes inside, then encloses the whole: a;"b becomes "a;""b". The copy is needed
// because replace() changes the string it is called on.
QString csvField(const QString &text)
{
    if (!needsQuotes(text))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Gives one whole comment line, "%" and line end included. The final line end matters: without it,
// whatever is appended next would be part of the comment.
QString latexComment(QStringView text)
{
    QString out = QStringLiteral("%");
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        // A line end inside the text would close the comment and have the rest typeset, so it is
        // written as \x0a; U+2028 becomes \x2028. LaTeX does not act on a backslash inside a
        // comment.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    out += u'\n';
    return out;
}

// Escapes in a single pass, since successive replacements would spoil one another: the braces of
// \textbackslash{} would be escaped in their turn. A handled character ends in `continue`; only
// those without a case reach the tests below the switch.
QString latexText(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'\\':
            // The empty braces end the command's name; without them LaTeX would swallow a space
            // that follows.
            out += QLatin1String("\\textbackslash{}");
            continue;
        case u'{':
            out += QLatin1String("\\{");
            continue;
        case u'}':
            out += QLatin1String("\\}");
            continue;
        case u'$':
            out += QLatin1String("\\$");
            continue;
        case u'&':
            out += QLatin1String("\\&");
            continue;
        case u'#':
            out += QLatin1String("\\#");
            continue;
        case u'%':
            out += QLatin1String("\\%");
            continue;
        case u'_':
            out += QLatin1String("\\_");
            continue;
        case u'^':
            out += QLatin1String("\\textasciicircum{}");
            continue;
        case u'~':
            out += QLatin1String("\\textasciitilde{}");
            continue;
        case u'<':
            // With T1 fonts, << and >> would also join, into French quotation marks.
            out += QLatin1String("\\textless{}");
            continue;
        case u'>':
            out += QLatin1String("\\textgreater{}");
            continue;
        case u'|':
            out += QLatin1String("\\textbar{}");
            continue;
        case u'"':
            // This command needs the T1 font encoding, so the document's preamble must select it.
            out += QLatin1String("\\textquotedbl{}");
            continue;
        // Each of these would join its neighbour into a ligature: -- is a
        // dash, ,, a low quote, !` an inverted mark.
        case u'-':
        case u',':
        case u'\'':
        case u'`':
        case u'!':
        case u'?':
            out += QChar(c);
            // The empty group keeps the neighbours apart: "--" comes out as -{}-{} and prints as
            // two hyphens.
            out += QLatin1String("{}");
            continue;
        // Signs of the verification's sentences and of some locales' numbers
        // (Swedish writes 1,5×10^−13): set from the mathematics fonts, which
        // carry them all and give them back as text.
        case 0x2212:
            out += QLatin1String("\\ensuremath{-}");
            continue;
        case 0x00D7:
            out += QLatin1String("\\ensuremath{\\times}");
            continue;
        case 0x03C0:
            out += QLatin1String("\\ensuremath{\\pi}");
            continue;
        case 0x03B8:
            out += QLatin1String("\\ensuremath{\\theta}");
            continue;
        case 0x2264:
            out += QLatin1String("\\ensuremath{\\leq}");
            continue;
        case 0x2265:
            out += QLatin1String("\\ensuremath{\\geq}");
            continue;
        case 0x2248:
            out += QLatin1String("\\ensuremath{\\approx}");
            continue;
        case 0x2032:
            out += QLatin1String("\\ensuremath{'}");
            continue;
        case 0x2026:
            out += QLatin1String("\\ldots{}");
            continue;
        case 0x2009:
        case 0x202F:
            // Both the thin space and the narrow no-break one, which some locales put between
            // groups of digits, become LaTeX's thin space, where a line cannot break.
            out += QLatin1String("\\,");
            continue;
        case 0x221A: {
            // √k: the root over the digits that follow.
            qsizetype end = i + 1;
            // isDigit() also accepts the digits of other scripts, hence the ASCII bound. In "√12x"
            // the root covers 12 and x follows it; with no digit after the sign the root is empty.
            while (end < text.size() && text[end].isDigit() && text[end].unicode() < 0x80)
                ++end;
            out += QLatin1String("\\ensuremath{\\sqrt{");
            out += text.sliced(i + 1, end - i - 1);
            out += QLatin1String("}}");
            // On the last digit taken, because the loop's own ++i then moves past it: for "√12" at
            // 0, `end` is 3 and i becomes 2.
            i = end - 1;
            continue;
        }
        default:
            break;
        }
        // Printable ASCII and Latin-1 go through: the UTF-8 input encoding
        // and T1 fonts know them all.
        if ((c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c <= 0xff)) {
            out += QChar(c);
            continue;
        }
        // Anything else is named by its code, visibly, rather than failing
        // the whole sheet.
        char32_t code = c;
        // A character beyond U+FFFF takes two units: D83D DE00 is read as one and shown as
        // [U+1F600], and ++i skips its second half. Half a pair on its own is shown by its own
        // code.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i].unicode());
        // At least four digits, as code points are usually written: a tab gives [U+0009].
        out += QLatin1String("\\texttt{[U+") + QString::number(uint(code), 16).toUpper().rightJustified(4, u'0')
            + QLatin1String("]}");
    }
    return out;
}
