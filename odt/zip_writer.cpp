// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "odt/zip_writer.h"

#include "files/output_file.h"

#include <QDateTime>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Writes a zip archive in one pass to a new file, with memory that doesn't grow with the archive.
// Each entry goes through begin(), any number of write() calls and end(); finish() then closes the
// archive, and must come last. Since an entry's CRC and sizes are known only at its end, begin()
// leaves zeros in the local header and end() mends them through putAt(). Meanwhile the central
// directory's records wait in a temporary file, which finish() copies after the last entry. Output
// passes through one buffer: m_offset is the archive's length so far, m_bufferAt the file offset
// of the buffer's first byte.
constexpr std::uint32_t localHeaderSignature = 0x04034b50;
constexpr std::uint32_t centralHeaderSignature = 0x02014b50;
constexpr std::uint32_t endSignature = 0x06054b50;
constexpr std::uint32_t zip64EndSignature = 0x06064b50;
constexpr std::uint32_t zip64LocatorSignature = 0x07064b50;
constexpr std::uint16_t utf8Names = 0x0800;
constexpr std::uint16_t deflated = 8;
constexpr std::uint16_t plainVersion = 20, zip64Version = 45;
// Made on Unix (3), read and written as a regular file of mode 644.
constexpr std::uint16_t madeBy = (3 << 8) | zip64Version;
// Zip keeps the Unix mode in the upper half of the 32-bit external attributes, hence the shift.
constexpr std::uint32_t regularFile644 = 0100644u << 16;
// The largest values of 32-bit and 16-bit fields; in a zip record they also tell the reader to
// look for the real value in the Zip64 fields.
constexpr std::uint32_t most32 = 0xFFFFFFFFu;
constexpr std::uint64_t most16 = 0xFFFFu;
constexpr qsizetype blockSize = 64 * 1024;

// Little-endian fields, as zip writes every number.
void add16(QByteArray &out, std::uint64_t value)
{
    // Higher bits are dropped without notice, so callers cap what may not fit. Through add32,
    // 0x04034b50 comes out as the bytes 50 4b 03 04.
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void add32(QByteArray &out, std::uint64_t value)
{
    add16(out, value & 0xFFFF);
    add16(out, (value >> 16) & 0xFFFF);
}

void add64(QByteArray &out, std::uint64_t value)
{
    add32(out, value & most32);
    add32(out, value >> 32);
}

[[noreturn]] void failWith(int error)
{
    throw FileError{fileErrorInFrench(error)};
}

} // namespace

ZipWriter::ZipWriter(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL makes an existing file an error, so the writer only ever fills a file it has created.
    m_fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_fd < 0)
        failWith(errno);
    const int directory = unnamedTemporaryFile();
    if (directory < 0 || !m_directory.open(directory, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle))
        throw FileError{QStringLiteral("le disque des fichiers temporaires est plein ou inaccessible")};
    // The fastest level: measured on a class corrigé of 35 versions, a
    // tenth of a second less for a file 3 % larger.
    if (deflateInit2(&m_zlib, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw FileError{QStringLiteral("zlib ne s'initialise pas")};
    m_zlibReady = true;
    // The time of writing, in the DOS form zip keeps, to the two seconds.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    // Hours take the top five bits, minutes six, half seconds five: 14:35:20 gives 28672 + 1120 +
    // 10 = 29802.
    m_time = std::uint16_t((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
    // Years count from 1980 and can't be negative, so an earlier clock is taken as 1980. 15 March
    // 2026 gives 23552 + 96 + 15 = 23663.
    m_date = std::uint16_t(((std::max(date.year(), 1980) - 1980) << 9) | (date.month() << 5) | date.day());
}

ZipWriter::~ZipWriter()
{
    if (m_zlibReady)
        deflateEnd(&m_zlib);
    if (m_fd >= 0)
        ::close(m_fd);
}

void ZipWriter::put(const char *data, qsizetype size)
{
    m_buffer.append(data, size);
    // Counts buffered bytes too, so it is the offset the next byte will have in the file, flushed
    // or not.
    m_offset += std::uint64_t(size);
    if (m_buffer.size() >= blockSize)
        flushBuffer();
}

void ZipWriter::flushBuffer()
{
    qsizetype done = 0;
    while (done < m_buffer.size()) {
        // One write may take only part of the buffer; the loop goes on from where it stopped, and
        // a signal's interruption is simply tried again.
        const ssize_t written = ::write(m_fd, m_buffer.constData() + done, std::size_t(m_buffer.size() - done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failWith(errno);
        }
        done += written;
    }
    m_bufferAt += std::uint64_t(m_buffer.size());
    m_buffer.clear();
}

void ZipWriter::putAt(std::uint64_t offset, const QByteArray &bytes)
{
    // A header still in the buffer is mended there; an older one on the
    // disk.
    if (offset >= m_bufferAt) {
        // The same number of bytes is replaced, so no offset moves. begin() puts a header in one
        // piece and a flush empties the whole buffer, so a header is never half in the buffer and
        // half on the disk.
        m_buffer.replace(qsizetype(offset - m_bufferAt), bytes.size(), bytes);
        return;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        // pwrite leaves the file position alone: the next flush still writes at the end.
        const ssize_t written = ::pwrite(m_fd, bytes.constData() + done, std::size_t(bytes.size() - done),
                                         off_t(offset + std::uint64_t(done)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failWith(errno);
        }
        done += written;
    }
}

void ZipWriter::begin(const QByteArray &name, bool stored)
{
    m_name = name;
    m_stored = stored;
    // Kept for end(), which mends this header and records its offset in the central directory.
    m_headerAt = m_offset;
    m_size = 0;
    m_written = 0;
    m_crc = std::uint32_t(crc32(0, nullptr, 0));
    QByteArray header;
    add32(header, localHeaderSignature);
    add16(header, plainVersion);
    add16(header, utf8Names);
    add16(header, stored ? 0 : deflated);
    add16(header, m_time);
    add16(header, m_date);
    add32(header, 0); // the CRC and both sizes, once known
    add32(header, 0);
    add32(header, 0);
    add16(header, std::uint64_t(name.size()));
    add16(header, 0);
    header += name;
    put(header.constData(), header.size());
    // One zlib stream serves all the entries; resetting it keeps its memory and settings but
    // forgets the previous entry's data.
    if (!stored)
        deflateReset(&m_zlib);
}

void ZipWriter::write(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // The CRC and m_size cover the bytes as given, before compression; m_written counts what the
    // entry takes in the archive.
    m_crc = std::uint32_t(crc32(m_crc, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
    m_size += std::uint64_t(bytes.size());
    if (m_stored) {
        put(bytes.constData(), bytes.size());
        m_written += std::uint64_t(bytes.size());
        return;
    }
    m_zlib.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    m_zlib.avail_in = uInt(bytes.size());
    deflateOut(Z_NO_FLUSH);
}

void ZipWriter::deflateOut(int flush)
{
    char out[blockSize];
    for (;;) {
        m_zlib.next_out = reinterpret_cast<Bytef *>(out);
        m_zlib.avail_out = uInt(sizeof out);
        const int result = deflate(&m_zlib, flush);
        if (result == Z_STREAM_ERROR)
            throw FileError{QStringLiteral("erreur de compression (zlib)")};
        const qsizetype produced = qsizetype(sizeof out - m_zlib.avail_out);
        put(out, produced);
        m_written += std::uint64_t(produced);
        // Without a finish, room left in the output means zlib has taken all its input, so the
        // caller's bytes are no longer needed. With Z_FINISH only Z_STREAM_END will do, as zlib
        // may still hold data. An output filled exactly costs one more turn, which may produce
        // nothing.
        if (flush == Z_FINISH ? result == Z_STREAM_END : m_zlib.avail_out != 0)
            break;
    }
}

void ZipWriter::end()
{
    if (!m_stored)
        deflateOut(Z_FINISH);
    // Each entry's sizes fit the plain header: a part of 4 GiB is no
    // document a word processor opens.
    if (m_size >= most32 || m_written >= most32)
        throw FileError{QStringLiteral("une partie du document dépasse 4 Gio")};
    // CRC, compressed size, then original size: the order is the same in both headers, so these 12
    // bytes serve twice.
    QByteArray sizes;
    add32(sizes, m_crc);
    add32(sizes, m_written);
    add32(sizes, m_size);
    // The signature takes 4 bytes and the five 16-bit fields after it 10, so the CRC starts at 14.
    putAt(m_headerAt + 14, sizes);

    const bool farOffset = m_headerAt >= most32;
    QByteArray record;
    add32(record, centralHeaderSignature);
    add16(record, madeBy);
    add16(record, farOffset ? zip64Version : plainVersion);
    add16(record, utf8Names);
    add16(record, m_stored ? 0 : deflated);
    add16(record, m_time);
    add16(record, m_date);
    record += sizes;
    add16(record, std::uint64_t(m_name.size()));
    // Two bytes of tag, two of length and eight of offset make the extra field's 12.
    add16(record, farOffset ? 12 : 0);
    add16(record, 0); // no comment
    add16(record, 0); // the first disk
    add16(record, 0);
    add32(record, regularFile644);
    add32(record, farOffset ? most32 : m_headerAt);
    record += m_name;
    if (farOffset) {
        add16(record, 0x0001); // the Zip64 extra field: the header's offset
        add16(record, 8);
        add64(record, m_headerAt);
    }
    if (m_directory.write(record) != record.size())
        throw FileError{QStringLiteral("le disque des fichiers temporaires est plein ou inaccessible")};
    ++m_entries;
}

void ZipWriter::finish()
{
    // Taken before the loop below, whose put() calls move m_offset past the directory.
    const std::uint64_t directoryAt = m_offset;
    const std::uint64_t directorySize = std::uint64_t(m_directory.size());
    if (!m_directory.flush() || !m_directory.seek(0))
        throw FileError{QStringLiteral("le disque des fichiers temporaires est plein ou inaccessible")};
    while (!m_directory.atEnd()) {
        const QByteArray block = m_directory.read(blockSize);
        if (block.isEmpty())
            throw FileError{QStringLiteral("le disque des fichiers temporaires est plein ou inaccessible")};
        put(block.constData(), block.size());
    }
    QByteArray tail;
    const bool zip64 = m_entries > most16 || directoryAt >= most32 || directorySize >= most32;
    if (zip64) {
        // Nothing of the tail is put yet, so this is where its first byte, the Zip64 record, will
        // stand; the locator points back to it.
        const std::uint64_t recordAt = m_offset;
        add32(tail, zip64EndSignature);
        // Two 16-bit fields, two 32-bit and four 64-bit: 4 + 8 + 32.
        add64(tail, 44); // the record's size after this field
        add16(tail, madeBy);
        add16(tail, zip64Version);
        add32(tail, 0);
        add32(tail, 0);
        add64(tail, m_entries);
        add64(tail, m_entries);
        add64(tail, directorySize);
        add64(tail, directoryAt);
        add32(tail, zip64LocatorSignature);
        add32(tail, 0);
        add64(tail, recordAt);
        add32(tail, 1);
    }
    add32(tail, endSignature);
    add16(tail, 0);
    add16(tail, 0);
    // With 70000 entries, 65535 stands here and the true count in the Zip64 record above.
    add16(tail, std::min(m_entries, most16));
    add16(tail, std::min(m_entries, most16));
    add32(tail, std::min<std::uint64_t>(directorySize, most32));
    add32(tail, std::min<std::uint64_t>(directoryAt, most32));
    add16(tail, 0); // no comment
    put(tail.constData(), tail.size());
    flushBuffer();
    const int fd = m_fd;
    // Forgotten before closing, so that the destructor doesn't close it again if the failure below
    // throws. The result is checked because some file systems report a failed write only at close.
    m_fd = -1;
    if (::close(fd) != 0)
        failWith(errno);
}
