// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "practice/practice_score.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

// The pupil's practice from one run to the next: each exercise ended, with
// its date, its data and its outcomes, in a small JSON file of the user's
// data folder. The file is read once, when first needed (not at the
// program's start), and written whole, through a temporary file, after each
// exercise; the oldest exercises go past `kept`.
class PracticeHistory final
{
public:
    struct Entry
    {
        QDateTime when;
        QString exercise;
        PracticeScore::Record record;
    };
    // One day of practice, for the chart.
    struct Day
    {
        QDate date;
        int exercises = 0;
        int firstTry = 0;
    };
    static constexpr std::size_t kept = 1000;

    // The file in the user's data folder (QStandardPaths::AppDataLocation).
    static QString defaultPath();
    explicit PracticeHistory(QString path = defaultPath());

    const std::vector<Entry> &entries() const;
    // False when the file could not be written; the entry is kept for this run.
    bool add(const Entry &entry);
    // « remettre à zéro »: every exercise forgotten, the file removed.
    bool clear();
    // The `count` days up to `today`, the oldest first, days without
    // practice included.
    std::vector<Day> lastDays(const QDate &today, int count) const;

private:
    void load() const;
    bool save() const;

    QString m_path;
    mutable bool m_loaded = false;
    mutable std::vector<Entry> m_entries;
};
