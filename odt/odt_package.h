// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An OpenDocument text as a zip package: `mimetype` first and stored, so
// that a reader knows the file from its first bytes; the text
// (content.xml), its styles (styles.xml) and metadata; each formula an
// embedded LibreOffice Math object holding MathML; each picture an SVG file;
// and META-INF/manifest.xml listing every part with its media type.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <vector>

// Writing the package failed: `message` says why, in French.
struct OdtError
{
    QString message;
};

// Text kept aside in a temporary file until it is given back, in order: a
// class's sheet may be longer than memory should hold. The file has no name
// in the temporary folder, so that nothing of it stays there when the
// program is interrupted; libzip reads it by the process's own name for it.
class OdtSpool final
{
public:
    OdtSpool();
    Q_DISABLE_COPY_MOVE(OdtSpool)

    void append(const QString &text) { append(text.toUtf8()); }
    void append(const QByteArray &bytes);
    // Where the spool's bytes start and how many there are.
    qint64 size() const { return m_size; }
    QString fileName() const { return m_name; }
    // Everything appended, block after block, into `sink`; empty afterwards.
    template <typename Sink> void giveTo(Sink &&sink)
    {
        m_file.flush();
        m_file.seek(0);
        while (!m_file.atEnd()) {
            const QByteArray block = m_file.read(64 * 1024);
            if (block.isEmpty())
                break;
            sink(block);
        }
        m_file.resize(0);
        m_file.seek(0);
        m_size = 0;
    }
    // False once a write has failed (the disk is full).
    bool good() const { return m_good; }
    void flush() { m_file.flush(); }

private:
    QFile m_file;
    QString m_name;
    qint64 m_size = 0;
    bool m_good = true;
};

// The package's parts wait in temporary files, not in memory: its memory
// stays the same however long the document.
class OdtPackage final
{
public:
    OdtPackage() = default;
    Q_DISABLE_COPY_MOVE(OdtPackage)

    // content.xml, as it comes.
    void appendContent(const QString &xml) { m_content.append(xml); }
    void appendContent(const QByteArray &xml) { m_content.append(xml); }
    void setStyles(QByteArray xml) { m_styles = std::move(xml); }
    void setMeta(QByteArray xml) { m_meta = std::move(xml); }
    // A formula object for a MathML <math> element; gives the name the
    // text's <draw:object xlink:href="./NAME"/> refers to ("Object 3").
    QString addFormula(const QString &mathml);
    // An SVG picture; gives its path in the package ("Pictures/3.svg").
    QString addPicture(QByteArray svg);

    // Writes the package to `path` whole, as files/output_file.h replaces a
    // file: only a regular file or nothing, its permissions kept, nothing
    // left behind. Throws OdtError, the target as it was, when it cannot.
    void save(const QString &path);

    static constexpr const char *mimeType = "application/vnd.oasis.opendocument.text";

private:
    // A part's bytes in m_parts' spool, from `offset`; a folder has none.
    struct Part
    {
        QString path;
        qint64 offset = 0;
        qint64 size = 0;
        QString mediaType;
    };
    QByteArray manifest() const;
    void addPart(const QString &path, const QByteArray &bytes, const QString &mediaType);

    OdtSpool m_content;
    OdtSpool m_partBytes;
    QByteArray m_styles, m_meta;
    std::vector<Part> m_parts;
    int m_formulas = 0;
    int m_pictures = 0;
};
