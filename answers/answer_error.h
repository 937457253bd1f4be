// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <stdexcept>

// The one way checking answers fails: an answer or an entry that does not
// read, or a case whose answers cannot be checked exactly. The message is in
// French, ready for the user, and names the place when there is one.
class AnswerError final : public std::runtime_error
{
public:
    explicit AnswerError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    { }

    const QString &message() const { return m_message; }

private:
    QString m_message;
};
