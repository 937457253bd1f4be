// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/class_versions.h"

#include "calc/case_writer.h"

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

} // namespace

std::uint64_t versionSeed(std::uint64_t classSeed, std::uint64_t index)
{
    return mixed(mixed(classSeed) ^ index);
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
    QString shown;
    for (const char32_t c : name.toUcs4()) {
        if (typeset(c)) {
            shown += QString::fromUcs4(&c, 1);
            continue;
        }
        if (c < 0x20 || c == 0x7F)
            continue;
        // The typographic apostrophe and dashes of a typed name, as on a keyboard.
        if (c == 0x2019 || c == 0x2018) {
            shown += u'\'';
            continue;
        }
        if (c == 0x2010 || c == 0x2013 || c == 0x2014) {
            shown += u'-';
            continue;
        }
        // ễ is e with a circumflex and a tilde: its first letter stands for it.
        const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
        const QChar base = decomposed.isEmpty() ? QChar() : decomposed.front();
        shown
            += !decomposed.isEmpty() && typeset(base.unicode()) && !base.isMark() ? QString(base) : QStringLiteral("?");
    }
    // A name longer than the line may break anywhere after its twentieth
    // letter, rather than run into the margin.
    QString latex;
    qsizetype from = 0;
    int run = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        run = shown[i].isSpace() ? 0 : run + 1;
        if (run > 20) {
            latex += latexText(QStringView(shown).sliced(from, i - from)) + QStringLiteral("\\allowbreak{}");
            from = i;
        }
    }
    return latex + latexText(QStringView(shown).sliced(from));
}
