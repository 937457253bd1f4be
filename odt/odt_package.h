// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An OpenDocument text as a zip package: `mimetype` first and stored, so
// that a reader knows the file from its first bytes; the text
// (content.xml), its styles (styles.xml) and metadata; each formula an
// embedded LibreOffice Math object holding MathML; each picture an SVG file;
// and META-INF/manifest.xml listing every part with its media type.
// Zipped as it is written (zip_writer.h), its memory the same however many
// parts it holds.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

class OutputFile;
class ZipWriter;

// Writing the package failed: `message` says why, in French.
struct OdtError
{
    QString message;
};

// Text kept aside in a temporary file until it is given back, in order: a
// class's sheet may be longer than memory should hold. The file has no name
// in the temporary folder, so that nothing of it stays there when the
// program is interrupted.
class OdtSpool final
{
public:
    OdtSpool();
    Q_DISABLE_COPY_MOVE(OdtSpool)

    void append(const QString &text) { append(text.toUtf8()); }
    void append(const QByteArray &bytes);
    qint64 size() const { return m_size; }
    // Everything appended, block after block, into `sink`; empty afterwards.
    template <typename Sink> void giveTo(Sink &&sink)
    {
        rewind();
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
    // Reading from the start, `size` bytes at a time.
    void rewind()
    {
        m_file.flush();
        m_file.seek(0);
    }
    QByteArray read(qint64 size) { return m_file.read(size); }
    QByteArray readLine() { return m_file.readLine(); }
    // False once a write has failed (the disk is full).
    bool good() const { return m_good; }
    void flush() { m_file.flush(); }

private:
    QFile m_file;
    qint64 m_size = 0;
    bool m_good = true;
};

// The package's parts wait in temporary files, not in memory, and are
// zipped one after the other: its memory stays the same however long the
// document.
class OdtPackage final
{
public:
    OdtPackage();
    ~OdtPackage();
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
    QString addPicture(const QByteArray &svg);

    // Checks that `path` may be replaced, as files/output_file.h replaces a
    // file: only a regular file or nothing, its permissions kept, nothing
    // left behind. Throws OdtError when it may not.
    void reserve(const QString &path);
    // Writes the package to the reserved file whole. Throws OdtError, the
    // target as it was, when it cannot.
    void save();

    static constexpr const char *mimeType = "application/vnd.oasis.opendocument.text";

private:
    void addPart(const QString &path, const QByteArray &bytes);
    void zipParts(ZipWriter &zip);
    void zipManifest(ZipWriter &zip);

    OdtSpool m_content;
    // Each part's name and size, then its bytes, one part after the other.
    OdtSpool m_parts;
    // The manifest's line for each part, in the same order.
    OdtSpool m_manifestEntries;
    QByteArray m_styles, m_meta;
    std::unique_ptr<OutputFile> m_output;
    QString m_cannot; // « le document « … » ne peut pas être écrit »
    int m_formulas = 0;
    int m_pictures = 0;
};
