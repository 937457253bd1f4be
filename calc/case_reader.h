// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calculation/calc_state.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <optional>

// The longest line read, in bytes without its end of line. A case takes a
// hundred bytes or so, and thirteen entries of the exact values' thousand
// digits about 13 KiB; a mebibyte leaves any real line far below it while
// a file of one endless line (a device, a binary) costs no more than that.
inline constexpr qsizetype longestLine = qsizetype(1) << 20;

// What is said of a line longer than `longestLine`, after its place.
QString lineTooLong();

// Streams the lines of one input, a file or standard input, one at a time:
// memory holds the current line only, however long the input, and at most
// `longestLine` bytes of it.
class LineSource final
{
public:
    // "-" is standard input.
    explicit LineSource(const QString &path);
    ~LineSource();
    Q_DISABLE_COPY_MOVE(LineSource)

    // Why the input cannot be read, in French; empty when it can.
    const QString &error() const { return m_error; }
    // The next line without its end of line, or nothing at the end of the
    // input, or when the input cannot be opened or read (then `error()` says
    // so). A line longer than `longestLine` is read to its end and given
    // empty, `tooLong()` saying so.
    std::optional<QString> next();
    // 1 for the first line.
    qsizetype lineNumber() const { return m_lineNumber; }
    // The line `next()` gave last was longer than `longestLine`.
    bool tooLong() const { return m_tooLong; }

private:
    QString m_path;
    std::FILE *m_file = nullptr;
    bool m_ownsFile = false;
    QByteArray m_line; // the buffer of a line, allocated once
    qsizetype m_lineNumber = 0;
    bool m_tooLong = false;
    QString m_error;
};

// What one line of input holds: nothing to compute (blank or a comment), the
// thirteen entries of a case, or the reason it is not a case.
struct CaseLine
{
    enum class Kind { Skip, Case, Unreadable };
    Kind kind = Kind::Skip;
    Entries typed;
    // For an unreadable line: what is wrong, in French, naming the entries.
    QString problem;
};

// Splits a line into the thirteen entry texts, in the input window's order.
// Fields are separated by ";", tabs or spaces; "," never separates, being the
// decimal separator in French. Two ";" in a row hold an empty entry between
// them, as an empty box would.
CaseLine readCaseLine(QStringView line);
