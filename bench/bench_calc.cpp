// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of cone-droite-calc: the bare calculation of a case beside the same
// calculation with what the program adds around it, reading the line and
// writing the CSV line into its output buffer (handed to /dev/null). The
// second figure over the first is the cost of formatting and output.

#include "calc/case_reader.h"
#include "calc/case_writer.h"
#include "calc/output_buffer.h"
#include "calculation/cone_equation.h"
#include "calculation/intersection.h"

#include "bench_main.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <cstdio>

namespace {

const QLocale french(QLocale::French, QLocale::France);

struct Sheet
{
    const char *name;
    // One case per line, as a teacher's file holds them.
    const char *lines[4];
};

const Sheet sheets[] = {
    // Two points, integers.
    {"two-points",
     {"1;2;3; 2;4;5; 50; 1;0;0; 1;0;1", "0;0;0; 0;0;1; 90; 1;0;0; 1;0;1", "0;0;0; 0;0;1; 60; 1;0;0; 1;0;1",
      "-1;2;0; 3;2;1; 45; 0;0;0; 2;3;4"}},
    // Decimal commas, tabs, an entry copied into the results.
    {"decimal-entries",
     {"1,25\t-2,5\t0,75\t1,25\t-2,5\t4,75\t37,5\t1,5\t-1,5\t2,0\t1,5\t1,5\t2,0",
      "0,5 0,5 0,5 1,5 2,5 3,5 12,25 0,1 0,2 0,3 4,4 5,5 6,6", "-3,75;1,5;0;2;2;2;100,5;1;1;1;-1;-1;-1",
      "0;0;0;0;0;2;30;10;0;0;10;0;1"}},
    // Status texts in place of coordinates: no point, one point.
    {"status-texts",
     {"0;0;0; 0;0;1; 90; 5;0;0; 5;1;0", "0;0;0; 0;0;1; 90; 0;0;0; 1;0;1", "0;0;0; 0;0;1; 90; 1;0;2; 2;0;2",
      "0;0;0; 0;0;1; 90; 1;0;0; 1;0;1"}},
    // A thousand generated cases, as the program's own measurement reads.
    {"generated", {}},
};

struct Prepared
{
    QList<QString> lines;
    QList<Entries> typed;
};

// A thousand cases of the shape bench/calc_sheet.sh feeds the program:
// integers and decimal commas, about one in three meeting the cone in fewer
// than two points.
QStringList generatedLines()
{
    QRandomGenerator random(1);
    const auto whole = [&](int from, int count) { return QString::number(from + int(random.bounded(count))); };
    const auto decimal
        = [&](int from, int count) { return whole(from, count) + u',' + QString::number(random.bounded(100)); };
    QStringList lines;
    for (int i = 0; i < 1000; ++i) {
        lines << QStringList{whole(-10, 20), whole(-10, 20),  whole(-10, 20),  decimal(-10, 20), whole(-10, 20),
                             whole(11, 20),  decimal(5, 170), whole(-20, 40),  decimal(-20, 40), whole(-20, 40),
                             whole(-20, 40), whole(-20, 40),  decimal(-20, 40)}
                     .join(u';');
    }
    return lines;
}

Prepared prepare(const Sheet &sheet)
{
    Prepared p;
    if (sheet.lines[0])
        for (const char *line : sheet.lines)
            p.lines << QString::fromUtf8(line);
    else
        p.lines = generatedLines();
    for (const QString &line : p.lines)
        p.typed << readCaseLine(line).typed;
    return p;
}

void bareCalculation(benchmark::State &bench, const Sheet &sheet)
{
    QLocale::setDefault(french);
    const Prepared p = prepare(sheet);
    qsizetype i = 0;
    for (auto _ : bench) {
        CalcState state;
        ComputeConeEquation(p.typed[i], state);
        QStringList equation = equationTexts(state);
        IntersectionTexts intersection = ComputeIntersection(state);
        benchmark::DoNotOptimize(equation);
        benchmark::DoNotOptimize(intersection);
        i = (i + 1) % p.typed.size();
    }
    bench.SetItemsProcessed(bench.iterations());
}

void calculationAndCsv(benchmark::State &bench, const Sheet &sheet)
{
    QLocale::setDefault(french);
    const Prepared p = prepare(sheet);
    std::FILE *const devNull = std::fopen("/dev/null", "wb");
    {
        Options options;
        options.format = SheetFormat::Csv;
        options.locale = french;
        OutputBuffer out(devNull);
        const std::unique_ptr<CaseWriter> writer = makeCaseWriter(options, out);
        writer->begin();
        qsizetype i = 0;
        for (auto _ : bench) {
            CaseLine read = readCaseLine(p.lines[i]);
            CalcState state;
            ComputeConeEquation(read.typed, state);
            CaseResult result;
            result.equation = equationTexts(state);
            result.intersection = ComputeIntersection(state);
            result.number = i + 1;
            result.typed = std::move(read.typed);
            writer->write(result);
            out.endOfCase();
            i = (i + 1) % p.lines.size();
        }
        writer->end();
    }
    std::fclose(devNull);
    bench.SetItemsProcessed(bench.iterations());
}

void registerAll()
{
    for (const Sheet &sheet : sheets) {
        benchmark::RegisterBenchmark((std::string("BareCalculation/") + sheet.name).c_str(), bareCalculation, sheet);
        benchmark::RegisterBenchmark((std::string("CalculationAndCsv/") + sheet.name).c_str(), calculationAndCsv,
                                     sheet);
    }
}

} // namespace

int main(int argc, char **argv)
{
    registerAll();
    return runBenchmarks(argc, argv);
}
