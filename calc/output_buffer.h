// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

#include <cstdio>
#include <string>
#include <string_view>

// UTF-8 output gathered in memory and handed to the file in large blocks:
// one write per 64 KiB, never one per line.
class OutputBuffer final
{
public:
    explicit OutputBuffer(std::FILE *file)
        : m_file(file)
    {
        m_bytes.reserve(blockSize * 2);
    }
    ~OutputBuffer() { flush(); }
    Q_DISABLE_COPY_MOVE(OutputBuffer)

    void append(std::string_view bytes) { m_bytes.append(bytes); }
    void append(char byte) { m_bytes.push_back(byte); }
    void append(QStringView text);

    // Writes out what is gathered once a block is full, or at once for
    // someone who types the cases and reads the answers on a terminal.
    void endOfCase()
    {
        if (m_bytes.size() >= blockSize || m_interactive)
            flush();
    }
    void setInteractive(bool interactive) { m_interactive = interactive; }
    // Writes out everything; false once any write has failed.
    bool flush();

private:
    static constexpr std::size_t blockSize = 64 * 1024;
    std::FILE *m_file;
    std::string m_bytes;
    bool m_failed = false;
    bool m_interactive = false;
};
