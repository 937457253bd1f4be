// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/generated_cases.h"

#include <QCoreApplication>

namespace {

// Turns a generation request into the text of a case file, one line a call. next() gives two
// heading lines, then for each exercise a comment and, on the following call, its numbers, which
// wait in m_pending meanwhile. m_lineNumber selects the heading lines and counts the lines given,
// while m_made counts the exercises. Once m_made reaches the count or m_error is set, further
// calls give nothing.
ExerciseGenerator::Settings settingsOf(const Generation &generation)
{
    return {generation.seed, generation.kinds, generation.level, generation.count, generation.placesSeed};
}

QString levelsInWords(const Generation &generation)
{
    if (generation.level)
        return QStringLiteral("niveau %1").arg(int(*generation.level));
    return generation.count > 1 ? QStringLiteral("niveau 1, puis niveau 2") : QStringLiteral("niveau 1");
}

} // namespace

GeneratedCases::GeneratedCases(const Generation &generation, const QLocale &locale)
    : m_generation(generation)
    , m_locale(locale)
    , m_generator(settingsOf(generation))
{ }

std::optional<QString> GeneratedCases::next()
{
    QString line;
    if (m_lineNumber == 0) {
        line = QStringLiteral("# %1 exercices (%2), écrits par : %3 %4")
                   .arg(m_generation.count)
                   .arg(levelsInWords(m_generation), QCoreApplication::applicationName(),
                        generationArguments(m_generation));
    } else if (m_lineNumber == 1) {
        line = QStringLiteral("# sommet  centre de la base  angle total  premier point  deuxième point");
    } else if (!m_pending.isEmpty()) {
        // This branch comes before the test of m_made, so that the last exercise still gets its
        // numbers. A moved-from QString has no promised value, hence the clear().
        line = std::move(m_pending);
        m_pending.clear();
    } else {
        if (m_made == m_generation.count || !m_error.isEmpty())
            return std::nullopt;
        const std::optional<Exercise> exercise = m_generator.next();
        if (!exercise) {
            m_error = QStringLiteral("pas plus de %1 exercices différents de ce type et de ce niveau.").arg(m_made);
            return std::nullopt;
        }
        ++m_made;
        line = QStringLiteral("# %1. %2, niveau %3")
                   .arg(m_made)
                   .arg(kindInWords(exercise->kind))
                   .arg(int(exercise->level));
        const QStringList t = exerciseEntries(*exercise, m_locale).toList();
        const auto point = [&](int i) { return t.mid(i, 3).join(u';'); };
        m_pending = point(0) + QStringLiteral("  ") + point(3) + QStringLiteral("  ") + t[6] + QStringLiteral("  ")
            + point(7) + QStringLiteral("  ") + point(10);
    }
    ++m_lineNumber;
    return line;
}
