// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/marking_scheme.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

namespace {

// What each question weighs in the default barème: finding the points is
// worth more than writing the axis; in a guided exercise, the cone's
// condition with its equation, the equation in t and the points with their
// nappes carry most of the work.
std::vector<int> weights(int questions)
{
    if (questions == 6)
        return {2, 2, 4, 2, 4, 6};
    if (questions == 3)
        return {2, 1, 3};
    return std::vector<int>(std::size_t(questions), 1);
}

// `units` shared among the weights in proportion, largest remainders first,
// so that the parts add up to `units` exactly.
std::vector<int> shared(const std::vector<int> &weight, int units)
{
    const long total = std::accumulate(weight.begin(), weight.end(), 0L);
    std::vector<int> parts(weight.size());
    std::vector<std::pair<long, std::size_t>> remainders;
    int given = 0;
    for (std::size_t i = 0; i < weight.size(); ++i) {
        parts[i] = int(long(units) * weight[i] / total);
        given += parts[i];
        remainders.push_back({long(units) * weight[i] % total, i});
    }
    // Ties go to the earlier question, so that every run shares alike.
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    for (std::size_t i = 0; given < units; ++i, ++given)
        ++parts[remainders[i].second];
    return parts;
}

} // namespace

MarkingScheme::MarkingScheme(std::vector<int> quartersPerQuestion)
    : m_questions(int(quartersPerQuestion.size()))
    , m_quarters(std::move(quartersPerQuestion))
{ }

MarkingScheme MarkingScheme::twentyPoints(qsizetype exercises, int questions)
{
    MarkingScheme scheme;
    scheme.m_questions = questions;
    const std::vector<int> one = weights(questions);
    // When 20 points share evenly, each exercise gets the same values.
    if (80 % exercises == 0) {
        const int perExercise = int(80 / exercises);
        // Halves rather than quarters where halves give every question
        // something.
        std::vector<int> halves = shared(one, perExercise / 2);
        if (perExercise % 2 == 0 && std::find(halves.begin(), halves.end(), 0) == halves.end()) {
            for (int &h : halves)
                h *= 2;
            scheme.m_quarters = halves;
        } else {
            scheme.m_quarters = shared(one, perExercise);
        }
        return scheme;
    }
    std::vector<int> all;
    for (qsizetype e = 0; e < exercises; ++e)
        all.insert(all.end(), one.begin(), one.end());
    std::vector<int> halves = shared(all, 40);
    if (std::find(halves.begin(), halves.end(), 0) == halves.end()) {
        for (int &h : halves)
            h *= 2;
        scheme.m_quarters = halves;
    } else {
        scheme.m_quarters = shared(all, 80);
    }
    scheme.m_repeated = false;
    return scheme;
}

int MarkingScheme::quarters(qsizetype exercise, int question) const
{
    if (m_repeated)
        return m_quarters[std::size_t(question)];
    const std::size_t at = std::size_t(exercise) * std::size_t(m_questions) + std::size_t(question);
    return at < m_quarters.size() ? m_quarters[at] : 0;
}

int MarkingScheme::exerciseQuarters(qsizetype exercise) const
{
    int sum = 0;
    for (int q = 0; q < m_questions; ++q)
        sum += quarters(exercise, q);
    return sum;
}

int MarkingScheme::sheetQuarters(qsizetype exercises) const
{
    int sum = 0;
    for (qsizetype e = 0; e < exercises; ++e)
        sum += exerciseQuarters(e);
    return sum;
}

QString pointsInWords(int quarters, const QLocale &sheet)
{
    QString number = QString::number(quarters / 4);
    static const char *const fractions[] = {"", "25", "5", "75"};
    if (quarters % 4 != 0)
        number += sheet.decimalPoint() + QLatin1String(fractions[quarters % 4]);
    // French puts the plural from 2 on: « 1,5 point », « 2 points ».
    return number + (quarters >= 8 ? QStringLiteral(" points") : QStringLiteral(" point"));
}

std::optional<std::vector<int>> marksNamed(const QString &text, int questions)
{
    const QStringList values = text.split(u',');
    if (values.size() != questions)
        return std::nullopt;
    std::vector<int> quarters;
    for (const QString &value : values) {
        const QString v = value.trimmed();
        const qsizetype point = v.indexOf(u'.');
        const QString whole = point < 0 ? v : v.left(point);
        const QString part = point < 0 ? QString() : v.mid(point + 1);
        if (whole.isEmpty() || whole.size() > 3 || part.size() > 2 || (point >= 0 && part.isEmpty()))
            return std::nullopt;
        for (const QChar c : whole + part)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        const int hundredths = whole.toInt() * 100 + (part.isEmpty() ? 0 : part.leftJustified(2, u'0').toInt());
        if (hundredths % 25 != 0 || hundredths == 0 || hundredths > 10000)
            return std::nullopt;
        quarters.push_back(hundredths / 25);
    }
    return quarters;
}
