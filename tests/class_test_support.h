// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shared by the tests of a class's marking: a class made by the real
// program with its record, and the right answers to any of its exercises,
// as the checker gives them for the teacher.

#include "answers/answer_check.h"
#include "calc/case_reader.h"
#include "calc/class_record.h"
#include "calc/generated_cases.h"
#include "calc_test_support.h"

#include <QFile>
#include <QTest>

namespace testing {

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The sujets and record of a class of two-points exercises of seed 7, the
// barème 2, 1, 3 (quarters 8, 4, 12) and three places; true when made.
inline bool makeClass(const QString &names, const QString &record, const QByteArray &pupils, int exercises = 3)
{
    if (!writeBytes(names, pupils))
        return false;
    const Run made
        = run({QStringLiteral("--generer"), QString::number(exercises), QStringLiteral("--graine"), QStringLiteral("7"),
               QStringLiteral("--type"), QStringLiteral("deux-points"), QStringLiteral("--sujet"),
               QStringLiteral("--bareme"), QStringLiteral("2,1,3"), QStringLiteral("--eleves"), names,
               QStringLiteral("--locale"), QStringLiteral("fr_FR"), QStringLiteral("--classe"), record});
    return made.status == 0;
}

// "CODE | n | equation | count | point | point" with the right answers of
// the version's exercise `exercise` (from 1).
inline QString rightLine(const ClassRecord &record, const SheetVersion &version, int exercise)
{
    const QLocale french(QLocale::French, QLocale::France);
    GeneratedCases cases(record.versionGeneration(version), french);
    int seen = 0;
    while (const std::optional<QString> line = cases.next()) {
        const CaseLine read = readCaseLine(*line);
        if (read.kind != CaseLine::Kind::Case || ++seen < exercise)
            continue;
        const Correction truth = AnswerChecker(read.typed, french).check(TypedAnswers{});
        return QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6")
            .arg(version.code)
            .arg(exercise)
            .arg(truth.equation.answer, truth.count.answer.section(u' ', 0, 0), truth.points[0].answer,
                 truth.points[1].answer);
    }
    return {};
}

} // namespace testing
