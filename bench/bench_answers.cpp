// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the answer checker. The slowest answers are the wrong ones that
// fit no mistake: every mistaken equation, every mistaken point and the one
// wrong coefficient are tried before saying so. "line" is a whole line of
// --corriger so answered: the case's truth and mistakes computed from the
// entries, then the equation, the count and two points read and judged;
// "equation" is one such equation against a case already made.

#include "answers/answer_check.h"

#include "bench_main.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

Entries slanted()
{
    return Entries::fromList(QString::fromUtf8("1 2 -1  2 4 -3  90  0 1 1  3 -1 2").split(u' ', Qt::SkipEmptyParts));
}

const TypedAnswers wrongEverywhere{QStringLiteral("8x² + 5y² + 5z² − 4xy + 4xz + 8yz − 12x + 14y − 3 = 0"),
                                   QStringLiteral("1"),
                                   {QStringLiteral("(1 ; (8+4√19)/3 ; 2,5)"), QStringLiteral("(0,333 ; 1,2 ; −7/3)")}};

void line(benchmark::State &state)
{
    const QLocale locale(QLocale::French, QLocale::France);
    const Entries entries = slanted();
    for (auto _ : state) {
        const AnswerChecker checker(entries, locale);
        Correction correction = checker.check(wrongEverywhere);
        benchmark::DoNotOptimize(correction);
    }
}

void equation(benchmark::State &state)
{
    const AnswerChecker checker(slanted(), QLocale(QLocale::French, QLocale::France));
    for (auto _ : state) {
        AnswerJudgement judged = checker.equation(wrongEverywhere.equation);
        benchmark::DoNotOptimize(judged);
    }
}

} // namespace

BENCHMARK(line)->Unit(benchmark::kMicrosecond);
BENCHMARK(equation)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
