// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/output_buffer.h"

#include <QByteArray>

// Plain ASCII text is narrowed straight into the buffer, sparing a temporary QByteArray; a single
// other character sends the whole text through toUtf8.
void OutputBuffer::append(QStringView text)
{
    // Nearly every text of a sheet is ASCII: numbers and the windows' words.
    const qsizetype size = text.size();
    const char16_t *const utf16 = text.utf16();
    qsizetype ascii = 0;
    while (ascii < size && utf16[ascii] < 0x80)
        ++ascii;
    if (ascii == size) {
        const std::size_t at = m_bytes.size();
        m_bytes.resize(at + std::size_t(size));
        for (qsizetype i = 0; i < size; ++i)
            m_bytes[at + std::size_t(i)] = char(utf16[i]);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    m_bytes.append(utf8.constData(), std::size_t(utf8.size()));
}

bool OutputBuffer::flush()
{
    // After a failed write nothing more is sent, yet the bytes are still dropped, so the buffer
    // cannot grow without end.
    if (!m_bytes.empty() && !m_failed) {
        m_failed = std::fwrite(m_bytes.data(), 1, m_bytes.size(), m_file) != m_bytes.size();
        // fflush stands first in the condition so that it runs even after a short write.
        m_failed = std::fflush(m_file) != 0 || m_failed;
    }
    m_bytes.clear();
    return !m_failed;
}
