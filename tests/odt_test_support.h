// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading an OpenDocument package back as a reader does: its zip entries in
// order (libzip), with how each is stored, and the text of its paragraphs.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <vector>

namespace testing {

struct ZipEntry
{
    QString name;
    bool stored = false;
    QByteArray bytes;
};

// Every entry in the archive's order; empty when it is no zip.
inline std::vector<ZipEntry> zipEntries(const QString &path)
{
    std::vector<ZipEntry> entries;
    int error = 0;
    zip_t *archive = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        return entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0)
            continue;
        ZipEntry entry;
        entry.name = QString::fromUtf8(stat.name);
        entry.stored = stat.comp_method == ZIP_CM_STORE;
        if (zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0)) {
            entry.bytes.resize(qsizetype(stat.size));
            const zip_int64_t read = zip_fread(file, entry.bytes.data(), stat.size);
            entry.bytes.resize(read < 0 ? 0 : qsizetype(read));
            zip_fclose(file);
        }
        entries.push_back(std::move(entry));
    }
    zip_discard(archive);
    return entries;
}

inline const ZipEntry *entryNamed(const std::vector<ZipEntry> &entries, const QString &name)
{
    for (const ZipEntry &entry : entries) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

// The text of each <text:p> of an XML part, in order, formulas and
// pictures left out; with `withoutFormulas`, only the paragraphs that hold
// none, whose text reads as printed.
inline QStringList paragraphTexts(const QByteArray &xml, bool withoutFormulas = false)
{
    QStringList paragraphs;
    QXmlStreamReader reader(xml);
    int depth = 0;
    bool formula = false;
    QString current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.qualifiedName() == u"text:p") {
            if (depth++ == 0)
                current.clear(), formula = false;
        } else if (reader.isStartElement() && reader.qualifiedName() == u"draw:frame") {
            formula = true;
        } else if (reader.isEndElement() && reader.qualifiedName() == u"text:p") {
            if (--depth == 0 && !(withoutFormulas && formula))
                paragraphs << current;
        } else if (reader.isCharacters() && depth > 0) {
            current += reader.text();
        } else if (reader.isStartElement() && reader.qualifiedName() == u"text:s") {
            current += u' ';
        }
    }
    return paragraphs;
}

// What a formula object says, sign after sign (its tokens' text, its
// StarMath annotation left out): "I1≈(4;−7;0)".
inline QString formulaSigns(const QByteArray &mathml)
{
    QString signs;
    QXmlStreamReader reader(mathml);
    bool annotation = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"annotation")
            annotation = true;
        else if (reader.isEndElement() && reader.name() == u"annotation")
            annotation = false;
        else if (reader.isCharacters() && !annotation)
            signs += reader.text();
    }
    return signs.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Every formula of a package, in the text's order, from the first place its
// text holds `from` on: the MathML of each formula object it refers to.
inline QStringList formulasOf(const std::vector<ZipEntry> &entries, const QString &from = QString())
{
    QStringList formulas;
    const ZipEntry *content = entryNamed(entries, QStringLiteral("content.xml"));
    if (!content)
        return formulas;
    const QString text = QString::fromUtf8(content->bytes);
    static const QRegularExpression object(QStringLiteral("<draw:object xlink:href=\"\\./(Object \\d+)\""));
    for (const QRegularExpressionMatch &m : object.globalMatch(text, std::max<qsizetype>(0, text.indexOf(from)))) {
        if (const ZipEntry *formula = entryNamed(entries, m.captured(1) + QStringLiteral("/content.xml")))
            formulas << QString::fromUtf8(formula->bytes);
    }
    return formulas;
}

} // namespace testing
