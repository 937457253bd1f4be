// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/options.h"
#include "exercises/exercise_generator.h"

#include <QLocale>
#include <QString>

#include <optional>

// The case file of --generer, line by line, as `LineSource` gives a file's
// lines: a heading that says how to make the same exercises again, then for
// each exercise a comment naming its kind and the line of its thirteen
// numbers, in the locale's notation. Memory holds one exercise at a time.
class GeneratedCases final
{
public:
    GeneratedCases(const Generation &generation, const QLocale &locale);
    Q_DISABLE_COPY_MOVE(GeneratedCases)

    std::optional<QString> next();
    // 1 for the first line, as in the file written.
    qsizetype lineNumber() const { return m_lineNumber; }
    // Why fewer exercises than asked were made, in French; empty otherwise.
    const QString &error() const { return m_error; }

private:
    Generation m_generation;
    QLocale m_locale;
    ExerciseGenerator m_generator;
    std::uint64_t m_made = 0;
    qsizetype m_lineNumber = 0;
    QString m_pending; // the case line after its comment
    QString m_error;
};
