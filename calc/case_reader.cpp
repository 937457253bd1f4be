// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/case_reader.h"

#include "calculation/failure_words.h"

#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Turns an input into lines, and a line into the texts of the thirteen entries. LineSource reads
// through one buffer that it reuses, hands out a decoded copy of each line, and keeps a failure as
// a French sentence, after which next() returns nothing more. readCaseLine keeps no state: it
// splits the line it is given and returns either the entries or a problem sentence, which
// wrongCount words with the names in entryFields.
QString cannotRead(const QString &path, int error)
{
    const QString name = path == u"-" ? QStringLiteral("l'entrée standard") : QStringLiteral("« %1 »").arg(path);
    switch (error) {
    case ENOENT:
        return QStringLiteral("%1 n'existe pas.").arg(name);
    case EACCES:
        return QStringLiteral("%1 ne peut pas être lu : droits insuffisants.").arg(name);
    case EISDIR:
        return QStringLiteral("%1 est un dossier, pas un fichier de cas.").arg(name);
    default:
        return QStringLiteral("%1 ne peut pas être lu (%2).").arg(name, QString::fromLocal8Bit(std::strerror(error)));
    }
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// "à partir de le X …" is written "à partir du X …" in French.
QString fromEntry(const EntryField &entry)
{
    const QString text = QString::fromUtf8(entry.words);
    return text.startsWith(u"le ") ? QStringLiteral("du ") + text.mid(3) : QStringLiteral("de ") + text;
}

QString valueCount(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 valeur") : QStringLiteral("%1 valeurs").arg(count);
}

// The values of a line with too many quoted in its message: the first few,
// each cut as an entry is, then how many more.
constexpr qsizetype quotedExtras = 3;

QString wrongCount(const QList<QStringView> &fields, qsizetype count)
{
    QString problem = QStringLiteral("%1 au lieu de 13").arg(valueCount(count));
    if (count < 13) {
        problem += count == 12
            ? QStringLiteral(" : il manque %1.").arg(QString::fromUtf8(entryFields[12].words))
            : QStringLiteral(" : il manque les valeurs à partir %1.").arg(fromEntry(entryFields[std::size_t(count)]));
        problem += QStringLiteral(" Séparez les valeurs par « ; », des tabulations ou des espaces.");
    } else {
        QStringList extra;
        for (qsizetype i = 13; i < fields.size(); ++i)
            extra << QStringLiteral("« %1 »").arg(shownEntry(fields[i].toString()));
        const qsizetype others = count - fields.size();
        if (count == 14)
            problem += QStringLiteral(" : %1 est de trop.").arg(extra.front());
        else if (others == 0)
            problem += QStringLiteral(" : %1 sont de trop.").arg(extra.join(QStringLiteral(", ")));
        else
            problem += QStringLiteral(" : %1 et %2 autres sont de trop.")
                           .arg(extra.join(QStringLiteral(", ")), QString::number(others));
    }
    return problem;
}

} // namespace

LineSource::LineSource(const QString &path)
    : m_path(path)
{
    if (path == u"-") {
        // m_ownsFile stays false, so the destructor leaves standard input open.
        m_file = stdin;
        return;
    }
    // fopen opens a directory for reading on Linux; only reading it fails.
    if (QFileInfo(path).isDir()) {
        m_error = cannotRead(path, EISDIR);
        return;
    }
    m_file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!m_file) {
        m_error = cannotRead(path, errno);
        return;
    }
    m_ownsFile = true;
}

LineSource::~LineSource()
{
    if (m_ownsFile)
        std::fclose(m_file);
}

std::optional<QString> LineSource::next()
{
    m_tooLong = false;
    if (!m_file || !m_error.isEmpty())
        return std::nullopt;
    // One byte more than a line may hold keeps the "\r" of a CR LF line of
    // exactly `longestLine` bytes; the rest of a longer line goes by unkept.
    if (m_line.isEmpty())
        m_line.resize(longestLine + 1);
    char *const line = m_line.data();
    qsizetype length = 0;
    bool overflow = false, any = false;
    errno = 0;
    for (int c; (c = getc_unlocked(m_file)) != EOF;) {
        any = true;
        if (c == '\n')
            break;
        if (length <= longestLine)
            line[length++] = char(c);
        else
            overflow = true;
    }
    if (std::ferror(m_file)) {
        m_error = cannotRead(m_path, errno);
        return std::nullopt;
    }
    if (!any)
        return std::nullopt;
    ++m_lineNumber;
    while (length > 0 && line[length - 1] == '\r')
        --length;
    if (overflow || length > longestLine) {
        m_tooLong = true;
        return QString();
    }
    const char *start = line;
    // A byte order mark, as some editors put at the head of a UTF-8 file.
    if (m_lineNumber == 1 && length >= 3 && std::memcmp(start, "\xEF\xBB\xBF", 3) == 0)
        start += 3, length -= 3;
    return QString::fromUtf8(start, length);
}

QString lineTooLong()
{
    return QStringLiteral("trop longue : une ligne tient en %1 octets (1 Mio) au plus.").arg(longestLine);
}

CaseLine readCaseLine(QStringView line)
{
    qsizetype first = 0, end = line.size();
    while (first < end && isBlank(line[first]))
        ++first;
    while (end > first && isBlank(line[end - 1]))
        --end;
    if (first == end || line[first] == u'#')
        return {};

    // Past the thirteen entries, only the few values a message quotes are
    // kept: the others are counted.
    QList<QStringView> fields;
    fields.reserve(13 + quotedExtras);
    qsizetype count = 0;
    const auto add = [&](QStringView field) {
        if (++count <= 13 + quotedExtras)
            fields.append(field);
    };
    bool fieldExpected = true; // at the start, and after each ";"
    for (qsizetype i = first; i < end;) {
        const QChar c = line[i];
        if (c == u';') {
            if (fieldExpected)
                add(QStringView());
            fieldExpected = true;
            ++i;
        } else if (isBlank(c)) {
            ++i;
        } else {
            const qsizetype start = i;
            while (i < end && line[i] != u';' && !isBlank(line[i]))
                ++i;
            add(line.sliced(start, i - start));
            fieldExpected = false;
        }
    }
    if (fieldExpected) // the line ends with ";"
        add(QStringView());

    CaseLine result;
    if (count != 13) {
        result.kind = CaseLine::Kind::Unreadable;
        result.problem = wrongCount(fields, count);
        return result;
    }
    result.kind = CaseLine::Kind::Case;
    for (std::size_t i = 0; i < entryFields.size(); ++i)
        result.typed.*entryFields[i].typed = fields[qsizetype(i)].toString();
    return result;
}
