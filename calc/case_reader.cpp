// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/case_reader.h"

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

// Only for a count other than 13. With 10 fields, indexes 0 to 9 are filled, so entryFields[10]
// names the first missing value; with 15, the texts of the last two are quoted as extra.
QString wrongCount(const QList<QStringView> &fields)
{
    const qsizetype count = fields.size();
    QString problem = QStringLiteral("%1 au lieu de 13").arg(valueCount(count));
    if (count < 13) {
        problem += count == 12
            ? QStringLiteral(" : il manque %1.").arg(QString::fromUtf8(entryFields[12].words))
            : QStringLiteral(" : il manque les valeurs à partir %1.").arg(fromEntry(entryFields[std::size_t(count)]));
        problem += QStringLiteral(" Séparez les valeurs par « ; », des tabulations ou des espaces.");
    } else {
        QStringList extra;
        for (qsizetype i = 13; i < count; ++i)
            extra << QStringLiteral("« %1 »").arg(fields[i]);
        problem += count == 14 ? QStringLiteral(" : %1 est de trop.").arg(extra.front())
                               : QStringLiteral(" : %1 sont de trop.").arg(extra.join(QStringLiteral(", ")));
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
    // getline allocates this buffer with malloc, hence free; it is still null if nothing was read,
    // which free accepts.
    std::free(m_buffer);
}

std::optional<QString> LineSource::next()
{
    if (!m_file || !m_error.isEmpty())
        return std::nullopt;
    // getline returns -1 at the end of the file as well as on failure. ferror separates the two,
    // and clearing errno keeps an older error out of the message.
    errno = 0;
    ssize_t length = ::getline(&m_buffer, &m_capacity, m_file);
    if (length < 0) {
        if (std::ferror(m_file))
            m_error = cannotRead(m_path, errno);
        return std::nullopt;
    }
    // Counts blank and comment lines too, so messages give the line's real place in the input.
    ++m_lineNumber;
    // Takes off "\n" and "\r\n" alike; the last line may have neither.
    while (length > 0 && (m_buffer[length - 1] == '\n' || m_buffer[length - 1] == '\r'))
        --length;
    const char *start = m_buffer;
    // A byte order mark, as some editors put at the head of a UTF-8 file.
    if (m_lineNumber == 1 && length >= 3 && std::memcmp(start, "\xEF\xBB\xBF", 3) == 0)
        start += 3, length -= 3;
    // A copy, because the next getline overwrites the buffer.
    return QString::fromUtf8(start, length);
}

CaseLine readCaseLine(QStringView line)
{
    qsizetype first = 0, end = line.size();
    while (first < end && isBlank(line[first]))
        ++first;
    while (end > first && isBlank(line[end - 1]))
        --end;
    // "#" opens a comment only as the first character that isn't blank. A default CaseLine is of
    // kind Skip.
    if (first == end || line[first] == u'#')
        return {};

    QList<QStringView> fields;
    fields.reserve(13);
    bool fieldExpected = true; // at the start, and after each ";"
    // A ";" adds an empty field only when no value came since the previous ";" or the start.
    // "1;;2" gives "1", "" and "2", while "1 ; 2" gives two fields, since blanks leave
    // fieldExpected alone.
    for (qsizetype i = first; i < end;) {
        const QChar c = line[i];
        if (c == u';') {
            if (fieldExpected)
                fields.append(QStringView());
            fieldExpected = true;
            ++i;
        } else if (isBlank(c)) {
            ++i;
        } else {
            const qsizetype start = i;
            // A blank ends a value, so "1 / 2" counts as three values.
            while (i < end && line[i] != u';' && !isBlank(line[i]))
                ++i;
            fields.append(line.sliced(start, i - start));
            fieldExpected = false;
        }
    }
    if (fieldExpected) // the line ends with ";"
        fields.append(QStringView());

    CaseLine result;
    if (fields.size() != 13) {
        result.kind = CaseLine::Kind::Unreadable;
        result.problem = wrongCount(fields);
        return result;
    }
    result.kind = CaseLine::Kind::Case;
    // The i-th field goes to the member of Entries that entryFields[i] points to, so the order of
    // that table is the order of values in the line. toString() copies: the fields are views into
    // the caller's text.
    for (std::size_t i = 0; i < entryFields.size(); ++i)
        result.typed.*entryFields[i].typed = fields[qsizetype(i)].toString();
    return result;
}
