// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the answer checker. The slowest answers are the wrong ones that
// fit no mistake: every mistaken equation, every mistaken point and the one
// wrong coefficient are tried before saying so. "line" is a whole line of
// --corriger so answered: the case's truth and mistakes computed from the
// entries, then the equation, the count and two points read and judged;
// "equation" is one such equation against a case already made. The "/50"
// rows do the same at a total angle of 50°, whose cos² is irrational: every
// coefficient and coordinate enclosed by interval arithmetic, every digit
// rule decided; "/50_places" types coordinates of 40 places, which need a
// higher precision.

#include "answers/answer_check.h"

#include "bench_main.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

Entries entriesOf(const char *text)
{
    return Entries::fromList(QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts));
}

const char *const slanted = "1 2 -1  2 4 -3  90  0 1 1  3 -1 2";
const char *const slanted50 = "1 2 -1  2 4 -3  50  0 1 1  3 -1 2";

const TypedAnswers wrongEverywhere{QStringLiteral("8x² + 5y² + 5z² − 4xy + 4xz + 8yz − 12x + 14y − 3 = 0"),
                                   QStringLiteral("1"),
                                   {QStringLiteral("(1 ; (8+4√19)/3 ; 2,5)"), QStringLiteral("(0,333 ; 1,2 ; −7/3)")}};

const TypedAnswers wrongEverywhere50{
    QStringLiteral("8,1234x² + 5,5y² + 5,25z² − 4,1xy + 4xz + 8yz − 12x + 14y − 3,5 = 0"),
    QStringLiteral("1"),
    {QStringLiteral("(1 ; 2,4495 ; 2,5)"), QStringLiteral("(0,333 ; 1,2 ; −7/3)")}};

const TypedAnswers manyPlaces50{QStringLiteral("x² + y² = z²"),
                                QStringLiteral("2"),
                                {QStringLiteral("(1,1234567890123456789012345678901234567890 ; 2 ; 3)"),
                                 QStringLiteral("(0,3333333333333333333333333333333333333333 ; 1,2 ; −7/3)")}};

void line(benchmark::State &state, const char *entries, const TypedAnswers *typed)
{
    const QLocale locale(QLocale::French, QLocale::France);
    const Entries typedEntries = entriesOf(entries);
    for (auto _ : state) {
        const AnswerChecker checker(typedEntries, locale);
        Correction correction = checker.check(*typed);
        benchmark::DoNotOptimize(correction);
    }
}

void equation(benchmark::State &state, const char *entries, const TypedAnswers *typed)
{
    const AnswerChecker checker(entriesOf(entries), QLocale(QLocale::French, QLocale::France));
    for (auto _ : state) {
        AnswerJudgement judged = checker.equation(typed->equation);
        benchmark::DoNotOptimize(judged);
    }
}

} // namespace

BENCHMARK_CAPTURE(line, 90, slanted, &wrongEverywhere)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(equation, 90, slanted, &wrongEverywhere)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(line, 50, slanted50, &wrongEverywhere50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(equation, 50, slanted50, &wrongEverywhere50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(line, 50_places, slanted50, &manyPlaces50)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
