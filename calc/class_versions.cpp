// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/class_versions.h"

#include "calc/case_writer.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

// SplitMix64's finaliser: every bit of the input moves every bit of the
// output, as neighbouring seeds need.
std::uint64_t mixed(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Letters that cannot be mistaken for digits or for each other on paper.
constexpr char letters[] = "ACDEFHJKLMNPRTUVWXY";

// What T1 fonts with inputenc's UTF-8 set, of what a sheet's text escaping
// passes through: Latin-1 and Latin Extended-A.
bool typeset(char32_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0x17F);
}

// TeX's accent for a combining mark a Latin letter may carry.
const char *accentCommand(char32_t mark)
{
    switch (mark) {
    case 0x0300:
        return "\\`";
    case 0x0301:
        return "\\'";
    case 0x0302:
        return "\\^";
    case 0x0303:
        return "\\~";
    case 0x0304:
        return "\\=";
    case 0x0306:
        return "\\u";
    case 0x0307:
        return "\\.";
    case 0x0308:
        return "\\\"";
    case 0x030A:
        return "\\r";
    case 0x030B:
        return "\\H";
    case 0x030C:
        return "\\v";
    case 0x0323:
        return "\\d";
    case 0x0327:
        return "\\c";
    case 0x0328:
        return "\\k";
    case 0x0331:
        return "\\b";
    default:
        return nullptr;
    }
}

// Marks set under the letter: an i keeps its dot under them.
bool below(char32_t mark)
{
    return mark == 0x0323 || mark == 0x0327 || mark == 0x0328 || mark == 0x0331;
}

// A Latin letter beyond Latin-1 as TeX composes it with T1 fonts: one of
// its own (œ is \oe), or its base letter under TeX's accents, innermost
// first (ễ, e with a circumflex and a tilde, is \~{\^{e}}); nothing for a
// letter that has no such form.
std::optional<QString> composedLetter(char32_t c)
{
    static const std::pair<char32_t, const char *> ownLetters[] = {
        {0x0153, "\\oe{}"}, {0x0152, "\\OE{}"}, {0x0142, "\\l{}"},  {0x0141, "\\L{}"}, {0x0111, "\\dj{}"},
        {0x0110, "\\DJ{}"}, {0x014B, "\\ng{}"}, {0x014A, "\\NG{}"}, {0x0131, "\\i{}"}, {0x0237, "\\j{}"},
    };
    for (const auto &[letter, latex] : ownLetters) {
        if (letter == c)
            return QString::fromLatin1(latex);
    }
    const QList<uint> parts = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D).toUcs4();
    if (parts.size() < 2 || parts.front() >= 0x80 || !QChar::isLetter(parts.front()))
        return std::nullopt;
    const bool dotless = (parts.front() == u'i' || parts.front() == u'j') && !below(parts[1]);
    QString latex = dotless ? (parts.front() == u'i' ? QStringLiteral("\\i") : QStringLiteral("\\j"))
                            : QString(QChar(parts.front()));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const char *accent = accentCommand(parts[i]);
        if (!accent)
            return std::nullopt;
        latex = QString::fromLatin1(accent) + u'{' + latex + u'}';
    }
    return latex;
}

// The character's UTF-16 code units in hexadecimal, as a PDF text string
// holds them.
QString utf16Hex(char32_t c)
{
    QString hex;
    for (const QChar unit : QString::fromUcs4(&c, 1))
        hex += QStringLiteral("%1").arg(unit.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return hex;
}

} // namespace

std::uint64_t versionSeed(std::uint64_t classSeed, std::uint64_t index)
{
    return mixed(mixed(classSeed) ^ index);
}

Generation versionGeneration(const Generation &classGeneration, std::uint64_t index)
{
    Generation generation = classGeneration;
    generation.seed = versionSeed(classGeneration.seed, index);
    generation.placesSeed = classGeneration.seed;
    return generation;
}

QString versionCode(std::uint64_t classSeed, std::uint64_t index, std::uint64_t count)
{
    std::uint64_t tag = mixed(~classSeed);
    QString code;
    for (int i = 0; i < 3; ++i, tag /= sizeof letters - 1)
        code += QLatin1Char(letters[tag % (sizeof letters - 1)]);
    const int width = int(QString::number(count).size());
    return code + u'-' + QStringLiteral("%1").arg(index, std::max(width, 2), 10, QLatin1Char('0'));
}

PupilNames::PupilNames(const QString &path)
    : m_path(path)
    // "-" is a file of that name here, not standard input, which could not
    // be read twice.
    , m_source(path == u"-" ? QStringLiteral("./-") : path)
{ }

std::optional<QString> PupilNames::next()
{
    if (!m_error.isEmpty())
        return std::nullopt;
    const auto refused = [&](const QString &length) {
        m_error = QStringLiteral("le fichier des élèves « %1 », ligne %2 : nom trop long (%3) : %4 caractères au plus.")
                      .arg(m_path, QString::number(m_source.lineNumber()), length, QString::number(longestPupilName));
        return std::nullopt;
    };
    while (const std::optional<QString> line = m_source.next()) {
        if (m_source.tooLong())
            return refused(QStringLiteral("plus de %1 octets").arg(longestLine));
        // A tab would be lost on paper: the sheets print a space.
        const QString name = line->simplified();
        if (name.isEmpty())
            continue;
        // Characters as the sheets print them: an accented letter typed as
        // a letter and its accent counts once.
        const qsizetype length = name.normalized(QString::NormalizationForm_C).toUcs4().size();
        if (length > longestPupilName)
            return refused(QStringLiteral("%1 caractères").arg(length));
        return name;
    }
    if (!m_source.error().isEmpty())
        m_error = QStringLiteral("le fichier des élèves « %1 » ne peut pas être lu.").arg(m_path);
    return std::nullopt;
}

std::optional<std::uint64_t> countPupils(const QString &path, QString &error)
{
    PupilNames names(path);
    std::uint64_t count = 0;
    while (names.next()) {
        if (++count > largestClass) {
            error = QStringLiteral("le fichier des élèves « %1 » donne plus de %2 noms : donnez-en de 1 à %2, un par "
                                   "ligne.")
                        .arg(path, QString::number(largestClass));
            return std::nullopt;
        }
    }
    if (!names.error().isEmpty()) {
        error = names.error();
        return std::nullopt;
    }
    if (count == 0) {
        error = QStringLiteral("le fichier des élèves « %1 » ne donne aucun nom : écrivez un nom par ligne.").arg(path);
        return std::nullopt;
    }
    return count;
}

QString pupilNameLatex(QStringView name)
{
    // Each character as LaTeX sets it, and whether it ends a word.
    std::vector<std::pair<QString, bool>> shown;
    for (const char32_t c : name.toUcs4()) {
        if (c < 0x20 || c == 0x7F)
            continue;
        if (c < 0x100) {
            shown.emplace_back(latexText(QString::fromUcs4(&c, 1)), c == u' ');
            continue;
        }
        // The typographic apostrophe and dashes of a typed name, as on a keyboard.
        if (c == 0x2019 || c == 0x2018) {
            shown.emplace_back(latexText(u"'"), false);
            continue;
        }
        if (c == 0x2010 || c == 0x2013 || c == 0x2014) {
            shown.emplace_back(latexText(u"-"), false);
            continue;
        }
        if (const std::optional<QString> letter = composedLetter(c)) {
            shown.emplace_back(QStringLiteral("\\glyphe{%1}{%2}").arg(utf16Hex(c), *letter), false);
            continue;
        }
        // A letter of a script the fonts lack: its base Latin letter, where
        // it has one.
        const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
        const QChar base = decomposed.isEmpty() ? QChar() : decomposed.front();
        shown.emplace_back(latexText(!decomposed.isEmpty() && typeset(base.unicode()) && !base.isMark()
                                         ? QString(base)
                                         : QStringLiteral("?")),
                           false);
    }
    // A name longer than the line may break anywhere after its twentieth
    // letter, rather than run into the margin.
    QString latex;
    int run = 0;
    for (const auto &[piece, space] : shown) {
        run = space ? 0 : run + 1;
        if (run > 20)
            latex += QStringLiteral("\\allowbreak{}");
        latex += piece;
    }
    return latex;
}

const char *const glyphMacro
    = "% A letter composed from TeX's accents, which a PDF reader copies as the one letter it is.\n"
      "\\providecommand{\\glyphe}[2]{\\ifdefined\\pdfliteral\\pdfliteral page{/Span<</ActualText<FEFF#1>>>BDC}#2"
      "\\pdfliteral page{EMC}\\else#2\\fi}\n";

SheetVersion classVersion(std::uint64_t classSeed, std::uint64_t index, std::uint64_t count, PupilNames *pupils)
{
    SheetVersion version;
    version.index = index;
    version.seed = versionSeed(classSeed, index);
    version.code = versionCode(classSeed, index, count);
    if (pupils)
        version.pupil = pupils->next().value_or(QString());
    return version;
}
