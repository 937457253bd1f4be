// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "odt/odt_package.h"

#include "files/output_file.h"
#include "odt/zip_writer.h"

#include <QDir>

#include <memory>

// Gathers an OpenDocument text in temporary spools, then zips it into the reserved file. Content
// goes to its own spool; each formula or picture goes to the parts' spool, and its manifest lines
// to a third, so that save() can copy all three in order. reserve() must come before save(), which
// throws when no output is held. A spool whose temporary file can't be opened doesn't throw: it is
// only marked as not good, and save() turns that into an OdtError. FileError from the output or
// the zip leaves here as OdtError too.
OdtSpool::OdtSpool()
{
    const int fd = unnamedTemporaryFile();
    m_good = fd >= 0 && m_file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle);
}

void OdtSpool::append(const QByteArray &bytes)
{
    // A failure sticks: after one short write nothing more is written, so a spool with a gap in it
    // can't pass for a good one.
    if (!m_good || m_file.write(bytes) != bytes.size())
        m_good = false;
    m_size += bytes.size();
}

namespace {

QByteArray manifestEntry(const QString &path, const char *mediaType)
{
    // Only a path ending in '/' gets the version attribute: "Object 1/" has it, "Object
    // 1/content.xml" hasn't.
    return QStringLiteral(" <manifest:file-entry manifest:full-path=\"%1\" manifest:media-type=\"%2\"%3/>\n")
        .arg(path, QLatin1String(mediaType),
             path.endsWith(u'/') ? QStringLiteral(" manifest:version=\"1.3\"") : QString())
        .toUtf8();
}

// A part's name, its length in bytes and a line end before its bytes in the
// parts' spool: "Pictures/3.svg 10934\n".
QByteArray partHeader(const QString &path, qsizetype size)
{
    return path.toUtf8() + ' ' + QByteArray::number(size) + '\n';
}

} // namespace

void OdtPackage::addPart(const QString &path, const QByteArray &bytes)
{
    // The length is what separates the parts, so their bytes may hold line ends and spaces of
    // their own.
    m_parts.append(partHeader(path, bytes.size()));
    m_parts.append(bytes);
}

QString OdtPackage::addFormula(const QString &mathml)
{
    // Counted before use, so the first formula is "Object 1"; the number is never reused within a
    // package.
    const QString name = QStringLiteral("Object %1").arg(++m_formulas);
    // A formula's folder is named in the manifest only, as LibreOffice
    // writes it.
    m_manifestEntries.append(manifestEntry(name + u'/', "application/vnd.oasis.opendocument.formula"));
    m_manifestEntries.append(manifestEntry(name + QStringLiteral("/content.xml"), "text/xml"));
    addPart(name + QStringLiteral("/content.xml"),
            QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + mathml.toUtf8());
    return name;
}

QString OdtPackage::addPicture(const QByteArray &svg)
{
    const QString path = QStringLiteral("Pictures/%1.svg").arg(++m_pictures);
    m_manifestEntries.append(manifestEntry(path, "image/svg+xml"));
    addPart(path, svg);
    return path;
}

OdtPackage::OdtPackage() = default;
OdtPackage::~OdtPackage() = default;

void OdtPackage::reserve(const QString &path)
{
    // Set before the attempt, since the message below and those of save() begin with it.
    m_cannot = QStringLiteral("le document « %1 » ne peut pas être écrit").arg(QDir::toNativeSeparators(path));
    try {
        m_output = std::make_unique<OutputFile>(path);
    } catch (const FileError &error) {
        throw OdtError{QStringLiteral("%1 : %2.").arg(m_cannot, error.message)};
    }
}

void OdtPackage::save()
{
    if (!m_output)
        throw OdtError{QStringLiteral("le document n'a pas de nom.")};
    m_content.flush();
    m_parts.flush();
    m_manifestEntries.flush();
    if (!m_content.good() || !m_parts.good() || !m_manifestEntries.good())
        throw OdtError{
            QStringLiteral("%1 : le disque des fichiers temporaires est plein ou inaccessible.").arg(m_cannot)};
    try {
        {
            // The inner block ends the writer's life before commit(), so the file is closed and
            // complete when it takes the target's place.
            ZipWriter zip(m_output->writingPath());
            // First and stored: its bytes are the file's 38th onwards,
            // where a reader looks for them.
            zip.add("mimetype", mimeType, true);
            zip.begin("content.xml", false);
            // giveTo() empties the spool as it ends: the content can be given only once.
            m_content.giveTo([&zip](const QByteArray &block) { zip.write(block); });
            zip.end();
            zip.add("styles.xml", m_styles);
            zip.add("meta.xml", m_meta);
            zipParts(zip);
            zipManifest(zip);
            zip.finish();
        }
        m_output->commit();
        // With the output gone, a second save() throws instead of zipping spools already emptied.
        m_output.reset();
    } catch (const FileError &error) {
        throw OdtError{QStringLiteral("%1 : %2.").arg(m_cannot, error.message)};
    }
}

void OdtPackage::zipParts(ZipWriter &zip)
{
    static constexpr qsizetype storedBelow = 1024;
    const QString unreadable = QStringLiteral("le fichier temporaire des parties ne se relit pas");
    m_parts.rewind();
    for (;;) {
        // The part's header line, then that many bytes.
        const QByteArray header = m_parts.readLine();
        if (header.isEmpty())
            break;
        // The last space, because a name may hold one: "Object 3/content.xml 812" splits into
        // "Object 3/content.xml" and 812.
        const qsizetype space = header.lastIndexOf(' ');
        bool ok = false;
        const qint64 size = header.mid(space + 1).trimmed().toLongLong(&ok);
        if (space < 0 || !ok || !header.endsWith('\n'))
            throw FileError{unreadable};
        // Reading exactly the announced size leaves the file at the next part's header; a short
        // read would put every later header out of step.
        const QByteArray bytes = m_parts.read(size);
        if (bytes.size() != size)
            throw FileError{unreadable};
        // A formula's few hundred bytes are stored: deflating each of a
        // class's thousands of them took a fifth of the run, for a tenth of
        // the file.
        zip.add(header.left(space), bytes, bytes.size() < storedBelow);
    }
}

void OdtPackage::zipManifest(ZipWriter &zip)
{
    // The manifest's own fixed lines come first, then those gathered by addFormula() and
    // addPicture().
    zip.begin("META-INF/manifest.xml", false);
    QByteArray head = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.3\">\n"
        " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" manifest:media-type=\"");
    head += mimeType;
    head += "\"/>\n";
    head += manifestEntry(QStringLiteral("content.xml"), "text/xml");
    head += manifestEntry(QStringLiteral("styles.xml"), "text/xml");
    head += manifestEntry(QStringLiteral("meta.xml"), "text/xml");
    zip.write(head);
    m_manifestEntries.giveTo([&zip](const QByteArray &block) { zip.write(block); });
    zip.write("</manifest:manifest>\n");
    zip.end();
}
