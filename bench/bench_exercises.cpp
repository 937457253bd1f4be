// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the exercise generator: one exercise made, of the usual mix and
// of each kind and level alone, candidates refused and the exact values'
// check included. One generator runs through the whole benchmark, as the
// program's does through a sheet, so the cones' generators it keeps are
// counted as a long sheet amortises them.

#include "exercises/exercise_generator.h"

#include "bench_main.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string>

namespace {

void generate(benchmark::State &state, std::vector<ExerciseKind> kinds, std::optional<ExerciseLevel> level)
{
    ExerciseGenerator generator({1, std::move(kinds), level, std::uint64_t(1) << 40});
    std::uint64_t made = 0;
    for (auto _ : state) {
        std::optional<Exercise> exercise = generator.next();
        benchmark::DoNotOptimize(exercise);
        ++made;
    }
    state.counters["exercises/s"] = benchmark::Counter(double(made), benchmark::Counter::kIsRate);
    state.counters["tried/exercise"] = double(generator.candidatesTried()) / double(made);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The usual mix: the first half of a sheet at level 1, the rest at level 2.
    benchmark::RegisterBenchmark("Generate/usual-mix/level-1", generate, std::vector<ExerciseKind>{},
                                 ExerciseLevel::AlongCoordinateAxis);
    benchmark::RegisterBenchmark("Generate/usual-mix/level-2", generate, std::vector<ExerciseKind>{},
                                 ExerciseLevel::AnyDirection);
    for (const ExerciseKind kind : exerciseKinds)
        for (const ExerciseLevel level : {ExerciseLevel::AlongCoordinateAxis, ExerciseLevel::AnyDirection}) {
            const std::string name
                = "Generate/" + kindOptionName(kind).toStdString() + "/level-" + std::to_string(int(level));
            benchmark::RegisterBenchmark(name.c_str(), generate, std::vector<ExerciseKind>{kind}, level);
        }
    return runBenchmarks(argc, argv);
}
