// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "odt/odt_package.h"

#include "files/output_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>


OdtSpool::OdtSpool()
{
    const int fd = unnamedTemporaryFile();
    m_good = fd >= 0 && m_file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle);
    if (m_good)
        m_name = QStringLiteral("/proc/self/fd/%1").arg(fd);
}

void OdtSpool::append(const QByteArray &bytes)
{
    if (!m_good || m_file.write(bytes) != bytes.size())
        m_good = false;
    m_size += bytes.size();
}

void OdtPackage::addPart(const QString &path, const QByteArray &bytes, const QString &mediaType)
{
    m_parts.push_back({path, m_partBytes.size(), bytes.size(), mediaType});
    m_partBytes.append(bytes);
}

QString OdtPackage::addFormula(const QString &mathml)
{
    const QString name = QStringLiteral("Object %1").arg(++m_formulas);
    m_parts.push_back({name + u'/', 0, 0, QStringLiteral("application/vnd.oasis.opendocument.formula")});
    addPart(name + QStringLiteral("/content.xml"),
            QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + mathml.toUtf8(),
            QStringLiteral("text/xml"));
    return name;
}

QString OdtPackage::addPicture(QByteArray svg)
{
    const QString path = QStringLiteral("Pictures/%1.svg").arg(++m_pictures);
    addPart(path, svg, QStringLiteral("image/svg+xml"));
    return path;
}

QByteArray OdtPackage::manifest() const
{
    QByteArray xml = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.3\">\n"
        " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" manifest:media-type=\"");
    xml += mimeType;
    xml += "\"/>\n";
    const auto entry = [&xml](const QString &path, const QString &type) {
        xml += QStringLiteral(" <manifest:file-entry manifest:full-path=\"%1\" manifest:media-type=\"%2\"%3/>\n")
                   .arg(path, type, path.endsWith(u'/') ? QStringLiteral(" manifest:version=\"1.3\"") : QString())
                   .toUtf8();
    };
    entry(QStringLiteral("content.xml"), QStringLiteral("text/xml"));
    entry(QStringLiteral("styles.xml"), QStringLiteral("text/xml"));
    entry(QStringLiteral("meta.xml"), QStringLiteral("text/xml"));
    for (const Part &part : m_parts)
        entry(part.path, part.mediaType);
    xml += "</manifest:manifest>\n";
    return xml;
}

namespace {

struct ZipCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};

QString zipError(zip_t *archive)
{
    zip_error_t *error = zip_get_error(archive);
    if (zip_error_system_type(error) == ZIP_ET_SYS)
        return fileErrorInFrench(zip_error_code_system(error));
    return QStringLiteral("erreur de l'archive zip (%1)").arg(QString::fromLocal8Bit(zip_error_strerror(error)));
}

} // namespace

void OdtPackage::save(const QString &path)
{
    const QString cannot
        = QStringLiteral("le document « %1 » ne peut pas être écrit").arg(QDir::toNativeSeparators(path));
    m_content.flush();
    m_partBytes.flush();
    if (!m_content.good() || !m_partBytes.good())
        throw OdtError{
            QStringLiteral("%1 : le disque des fichiers temporaires est plein ou inaccessible.").arg(cannot)};
    std::optional<OutputFile> output;
    try {
        output.emplace(path);
    } catch (const FileError &error) {
        throw OdtError{QStringLiteral("%1 : %2.").arg(cannot, error.message)};
    }
    const QString temporary = output->writingPath();

    const QByteArray native = QFile::encodeName(temporary);
    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(native.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive)
        throw OdtError{QStringLiteral("%1 : erreur de l'archive zip (%2).").arg(cannot).arg(code)};
    // The parts' bytes stay alive until zip_close reads them.
    const QByteArray manifestBytes = manifest();
    const QByteArray contentFile = QFile::encodeName(m_content.fileName());
    const QByteArray partsFile = QFile::encodeName(m_partBytes.fileName());
    // From memory (`bytes`), or `size` bytes of a spool file from `offset`.
    const auto add = [&](const QString &name, const QByteArray &bytes, bool stored, const QByteArray &file = {},
                         qint64 offset = 0, qint64 size = 0) {
        const QByteArray entry = name.toUtf8();
        // libzip reads a length of 0 as "to the end of the file".
        zip_source_t *source = file.isEmpty() || size == 0
            ? zip_source_buffer(archive.get(), bytes.constData(), zip_uint64_t(bytes.size()), 0)
            : zip_source_file(archive.get(), file.constData(), zip_uint64_t(offset), zip_int64_t(size));
        if (!source)
            throw OdtError{QStringLiteral("%1 : %2.").arg(cannot, zipError(archive.get()))};
        const zip_int64_t index = zip_file_add(archive.get(), entry.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            throw OdtError{QStringLiteral("%1 : %2.").arg(cannot, zipError(archive.get()))};
        }
        if (zip_set_file_compression(archive.get(), zip_uint64_t(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) < 0)
            throw OdtError{QStringLiteral("%1 : %2.").arg(cannot, zipError(archive.get()))};
    };
    static const QByteArray mimeBytes(mimeType);
    try {
        add(QStringLiteral("mimetype"), mimeBytes, true);
        add(QStringLiteral("content.xml"), QByteArray(), false, contentFile, 0, m_content.size());
        add(QStringLiteral("styles.xml"), m_styles, false);
        add(QStringLiteral("meta.xml"), m_meta, false);
        for (const Part &part : m_parts) {
            // A formula's folder is named in the manifest only, as
            // LibreOffice writes it: an entry of its own would be one more
            // for the archive to keep in memory until it is closed.
            if (part.path.endsWith(u'/'))
                continue;
            add(part.path, QByteArray(), false, partsFile, part.offset, part.size);
        }
        add(QStringLiteral("META-INF/manifest.xml"), manifestBytes, false);
    } catch (const OdtError &) {
        archive.reset();
        throw;
    }
    // zip_close writes the whole archive through a temporary file of its
    // own in the private folder, or discards it on failure.
    if (zip_close(archive.get()) < 0) {
        const QString why = zipError(archive.get());
        archive.reset();
        throw OdtError{QStringLiteral("%1 : %2.").arg(cannot, why)};
    }
    archive.release();
    try {
        output->commit();
    } catch (const FileError &error) {
        throw OdtError{QStringLiteral("%1 : %2.").arg(cannot, error.message)};
    }
}
