// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice/practice_history.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Keeps the ended exercises in memory and mirrors them to a JSON array on disk. Reading is lazy:
// entries() and add() go through load(), which fills the mutable members once, and lastDays()
// counts what entries() returns. Changes go the other way, since add() has save() rewrite the
// whole array and clear() removes the file. The keys below are matched to a record's questions by
// index, so their order has to follow PracticeScore::Question.
constexpr const char *questionKeys[PracticeScore::questionCount] = {"equation", "nombre", "points"};

} // namespace

QString PracticeHistory::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/historique-entrainement.json");
}

PracticeHistory::PracticeHistory(QString path)
    : m_path(std::move(path))
{ }

const std::vector<PracticeHistory::Entry> &PracticeHistory::entries() const
{
    load();
    return m_entries;
}

// The flag is set before the file is opened, so a missing file gives an empty history and is not
// tried again. An element that is not an object yields no valid date and is dropped like any other
// unreadable entry.
void PracticeHistory::load() const
{
    if (m_loaded)
        return;
    m_loaded = true;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // An entry that cannot be read (a file from elsewhere, cut short) is
    // left out; the others are kept.
    const QJsonArray array = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        Entry entry;
        entry.when = QDateTime::fromString(object.value(u"date").toString(), Qt::ISODate);
        entry.exercise = object.value(u"exercice").toString();
        bool readable = entry.when.isValid();
        for (std::size_t i = 0; i < PracticeScore::questionCount; ++i) {
            const auto outcome = PracticeScore::fromCode(object.value(QLatin1String(questionKeys[i])).toString());
            readable = readable && outcome;
            if (outcome)
                entry.record.questions[i] = *outcome;
        }
        const auto exercise = PracticeScore::fromCode(object.value(u"resultat").toString());
        if (readable && exercise) {
            entry.record.exercise = *exercise;
            m_entries.push_back(entry);
        }
    }
    // The oldest entries come first, so the surplus is cut from the front: of 1200 read, the first
    // 200 go.
    if (m_entries.size() > kept)
        m_entries.erase(m_entries.begin(), m_entries.end() - std::ptrdiff_t(kept));
}

bool PracticeHistory::save() const
{
    QJsonArray array;
    for (const Entry &entry : m_entries) {
        QJsonObject object;
        object.insert(u"date", entry.when.toString(Qt::ISODate));
        object.insert(u"exercice", entry.exercise);
        for (std::size_t i = 0; i < PracticeScore::questionCount; ++i)
            object.insert(QLatin1String(questionKeys[i]), PracticeScore::code(entry.record.questions[i]));
        object.insert(u"resultat", PracticeScore::code(entry.record.exercise));
        array.append(object);
    }
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of write is not tested here because QSaveFile remembers a failed write and
    // commit() then returns false, leaving the previous file in place.
    file.write(QJsonDocument(array).toJson(QJsonDocument::Indented));
    return file.commit();
}

bool PracticeHistory::add(const Entry &entry)
{
    // Loading must come first: save() writes only what is in memory, so entries still unread on
    // disk would be lost.
    load();
    m_entries.push_back(entry);
    if (m_entries.size() > kept)
        m_entries.erase(m_entries.begin());
    return save();
}

bool PracticeHistory::clear()
{
    // Marked as loaded so that a later load() does not bring the old entries back from a file that
    // could not be removed.
    m_loaded = true;
    m_entries.clear();
    return !QFile::exists(m_path) || QFile::remove(m_path);
}

std::vector<PracticeHistory::Day> PracticeHistory::lastDays(const QDate &today, int count) const
{
    std::vector<Day> days;
    for (int i = count - 1; i >= 0; --i)
        days.push_back({today.addDays(-i), 0, 0});
    for (const Entry &entry : entries()) {
        // Days are counted in local time, as the pupil saw them. With a count of 7, an exercise
        // from 2 days ago lands at index 7 - 1 - 2 = 4, and today at 6; later dates give a
        // negative number and are skipped.
        const qint64 back = entry.when.toLocalTime().date().daysTo(today);
        if (back < 0 || back >= count)
            continue;
        Day &day = days[std::size_t(count - 1 - back)];
        ++day.exercises;
        day.firstTry += entry.record.exercise == PracticeScore::Outcome::FirstTry;
    }
    return days;
}
