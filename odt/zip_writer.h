// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A zip archive written as it comes, entry after entry, each stored or
// deflated by zlib: its memory stays the same however many entries it
// holds, since the central directory waits in an unnamed temporary file
// until the end, not in memory. Each entry's sizes and CRC go into its
// local header once it is written (the file is seekable), so no entry needs
// a data descriptor, and the first entry's data starts where ODF readers
// look for the media type. Zip64 records are added where the archive holds
// more than 65,535 entries or its directory starts past 4 GiB.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zlib.h>

#include <cstdint>

class ZipWriter final
{
public:
    // Makes the archive at `path`; throws FileError (files/output_file.h).
    explicit ZipWriter(const QString &path);
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    // An entry, deflated unless `stored`: begin, its bytes in as many
    // writes as it comes in, end.
    void begin(const QByteArray &name, bool stored);
    void write(const QByteArray &bytes);
    void end();
    // An entry in one piece.
    void add(const QByteArray &name, const QByteArray &bytes, bool stored = false)
    {
        begin(name, stored);
        write(bytes);
        end();
    }
    // The central directory and its end; the archive is complete.
    void finish();

private:
    void put(const char *data, qsizetype size);
    void flushBuffer();
    void putAt(std::uint64_t offset, const QByteArray &bytes);
    void deflateOut(int flush);

    int m_fd = -1;
    QFile m_directory; // the central directory's records, in an unnamed file
    QByteArray m_buffer; // the bytes not yet written, from m_bufferAt
    std::uint64_t m_bufferAt = 0;
    std::uint64_t m_offset = 0; // where the next byte goes
    std::uint64_t m_entries = 0;
    z_stream m_zlib{};
    bool m_zlibReady = false;
    // The entry being written.
    QByteArray m_name;
    bool m_stored = true;
    std::uint64_t m_headerAt = 0;
    std::uint64_t m_size = 0;
    std::uint64_t m_written = 0;
    std::uint32_t m_crc = 0;
    std::uint16_t m_time = 0, m_date = 0;
};
