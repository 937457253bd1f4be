// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the worked solution: building it from the thirteen entry texts,
// putting it into French and writing it as text or as LaTeX, for the
// README's example (exact values) and a 45° cone (15-digit decimals), and
// for the kinds of case the companion's generated sheets hold.

#include "solution/solution.h"

#include "bench_main.h"

#include <benchmark/benchmark.h>

namespace {

const QLocale french(QLocale::French, QLocale::France);

struct Case
{
    const char *name;
    Entries typed;
};

const Case cases[] = {
    {"readme", {"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "1", "0", "1"}},
    {"45-degrees", {"0", "0", "0", "0", "0", "1", "45", "1", "0", "0", "1", "0", "1"}},
    // As bench/calc_sheet.sh generates them: decimal commas, an angle of
    // tenths of a degree.
    {"sheet-line", {"6", "-3", "5", "5,91", "-7", "17", "135,2", "2", "-1,62", "-6", "0", "18", "16,63"}},
    // A rational angle with decimal entries: the root of a large discriminant.
    {"sheet-line-60-degrees", {"6", "-3", "5", "5,91", "-7", "17", "60", "2", "-1,62", "-6", "0", "18", "16,63"}},
};

void build(benchmark::State &bench, const Entries &typed)
{
    QLocale::setDefault(french);
    for (auto _ : bench)
        benchmark::DoNotOptimize(Solution::workedSolution(typed, french));
}

void buildAndWriteText(benchmark::State &bench, const Entries &typed)
{
    QLocale::setDefault(french);
    for (auto _ : bench)
        benchmark::DoNotOptimize(Solution::solutionText(Solution::workedSolution(typed, french), french));
}

void buildAndWriteLatex(benchmark::State &bench, const Entries &typed)
{
    QLocale::setDefault(french);
    for (auto _ : bench)
        benchmark::DoNotOptimize(Solution::solutionLatex(Solution::workedSolution(typed, french), french));
}

void registerAll()
{
    for (const Case &c : cases) {
        benchmark::RegisterBenchmark((std::string("BuildSolution/") + c.name).c_str(), build, c.typed);
        benchmark::RegisterBenchmark((std::string("BuildAndWriteText/") + c.name).c_str(), buildAndWriteText, c.typed);
        benchmark::RegisterBenchmark((std::string("BuildAndWriteLatex/") + c.name).c_str(), buildAndWriteLatex,
                                     c.typed);
    }
}

} // namespace

int main(int argc, char **argv)
{
    registerAll();
    return runBenchmarks(argc, argv);
}
