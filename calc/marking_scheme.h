// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

// The barème of a sheet: the points of each question, in quarters of a point
// so that halves and quarters add up exactly. Either the teacher's (--bareme,
// one value per question of an exercise, the same for every exercise) or the
// default, which shares 20 points among the sheet's questions by the weight
// of each.
class MarkingScheme final
{
public:
    // The teacher's values, one per question of an exercise.
    explicit MarkingScheme(std::vector<int> quartersPerQuestion);
    // 20 points over `exercises` exercises of `questions` questions each.
    static MarkingScheme twentyPoints(qsizetype exercises, int questions);

    // Quarters of question `question` (from 0) of exercise `exercise` (from 0).
    int quarters(qsizetype exercise, int question) const;
    int exerciseQuarters(qsizetype exercise) const;
    // Over `exercises` exercises.
    int sheetQuarters(qsizetype exercises) const;

private:
    MarkingScheme() = default;

    int m_questions = 0;
    // One exercise's values, repeated; or the whole sheet's when the default
    // had to share 20 points unevenly.
    std::vector<int> m_quarters;
    bool m_repeated = true;
};

// "2 points", "1,5 point", "0,25 point": French words, the number in the
// sheet's notation.
QString pointsInWords(int quarters, const QLocale &sheet);

// --bareme's value, "2,1.5,2.5": `questions` numbers of points separated by
// commas, a decimal written with a point (the comma separates), each a
// positive multiple of a quarter up to 100. Nothing when it is not so.
std::optional<std::vector<int>> marksNamed(const QString &text, int questions);
