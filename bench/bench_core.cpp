// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the geometry core: one whole calculation as a click pair runs it
// (thirteen entry texts in, sixteen and six display texts out), the
// verification a window runs each time it opens, and reading and writing one
// number text. Locale: French, as the program's users have it.

#include "calculation/cone_equation.h"
#include "calculation/intersection.h"
#include "calculation/number_texts.h"
#include "verification/verification.h"

#include "bench_main.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <utility>

namespace {

const QLocale french(QLocale::French, QLocale::France);

struct Calculation
{
    const char *name;
    Entries typed;
};

const Calculation calculations[] = {
    // Integers: every entry reads by the plain-decimal path.
    {"two-points", {"1", "2", "3", "2", "4", "5", "50", "1", "0", "0", "1", "0", "1"}},
    // Decimal commas, a copied entry in the results (case Y).
    {"decimal-entries",
     {"1,25", "-2,5", "0,75", "1,25", "-2,5", "4,75", "37,5", "1,5", "-1,5", "2,0", "1,5", "1,5", "2,0"}},
    // Texts only QLocale reads: spaces, exponents, a plus sign.
    {"exponent-entries",
     {" 1,25 ", "-2,5E0", "+0,75", "1,25e0", "-2,5", "4,75", "3,75E1", "1,5", "-1,5", "2,0", "1,5", "1,5", "2,0"}},
    // Fails on the line's last entry, after the whole cone is computed.
    {"bad-line-entry", {"1", "2", "3", "2", "4", "5", "50", "1", "0", "0", "1", "0", "abc"}},
    // Fails on an overflow in the cone.
    {"overflow", {"1E300", "0", "0", "-1E300", "0", "0", "90", "1", "0", "0", "1", "0", "1"}},
};

void wholeCalculation(benchmark::State &bench, const Entries &typed)
{
    QLocale::setDefault(french);
    CalcState state;
    for (auto _ : bench) {
        try {
            ComputeConeEquation(typed, state);
            QStringList equation = equationTexts(state);
            IntersectionTexts intersection = ComputeIntersection(state);
            benchmark::DoNotOptimize(equation);
            benchmark::DoNotOptimize(intersection);
        } catch (const CalcError &error) {
            benchmark::DoNotOptimize(&error);
        }
    }
}

// Entries for which the cone equation succeeds.
const Calculation verifications[] = {
    {"two-nappes", {"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "1", "0", "1"}},
    // A parasite point and a line parallel to a generator.
    {"parallel", {"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "2", "0", "1"}},
    {"decimal-entries", calculations[1].typed},
    // The angle reduced from 10^70: big rationals.
    {"angle-1E70", {"0", "0", "0", "0", "0", "1", "1E70", "1", "0", "0", "1", "0", "1"}},
    // k in Q(√2), and k of degree 3 or more, told by certified intervals.
    {"angle-45", {"1", "2", "3", "2", "4", "5", "45", "1", "0", "0", "1", "0", "1"}},
    {"angle-50", {"1", "2", "3", "2", "4", "5", "50", "1", "0", "0", "1", "0", "1"}},
    // An exact tangent, which the window misses.
    {"tangent", {"0", "0", "0", "0", "0", "1", "90", "0", "-1", "0", "1", "0", "1"}},
};

// Twelve coordinates of 100 significant digits each (a digit, a comma and 99
// decimals, from a fixed sequence) and the angle.
Entries hundredDigitEntries(const char *angle)
{
    QStringList texts;
    unsigned seed = 12345;
    for (int i = 0; i < 13; ++i) {
        if (i == 6) {
            texts << QString::fromLatin1(angle);
            continue;
        }
        QString text = (i % 3 == 1 ? QStringLiteral("-") : QString()) + QString::number(i % 7 + 1) + u',';
        for (int j = 0; j < 99; ++j) {
            seed = seed * 1103515245u + 12345u;
            text += QChar(u'0' + int((seed >> 16) % 10));
        }
        texts << text;
    }
    return Entries::fromList(texts);
}

void verification(benchmark::State &bench, const Entries &typed)
{
    QLocale::setDefault(french);
    CalcState state;
    ComputeConeEquation(typed, state);
    for (auto _ : bench) {
        Verification v = verify(typed, state);
        benchmark::DoNotOptimize(v);
    }
}

void readNumberText(benchmark::State &bench, const QString &text)
{
    const NumberFormat format(french);
    for (auto _ : bench)
        benchmark::DoNotOptimize(format.read(text));
}

void qlocaleReadNumberText(benchmark::State &bench, const QString &text)
{
    QLocale locale = french;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    for (auto _ : bench) {
        bool ok = false;
        benchmark::DoNotOptimize(locale.toDouble(text, &ok));
    }
}

void writeNumberText(benchmark::State &bench, double number)
{
    const NumberFormat format(french);
    for (auto _ : bench)
        benchmark::DoNotOptimize(format.write(number));
}

void registerAll()
{
    for (const Calculation &c : calculations)
        benchmark::RegisterBenchmark((std::string("WholeCalculation/") + c.name).c_str(), wholeCalculation, c.typed);
    for (const Calculation &c : verifications)
        benchmark::RegisterBenchmark((std::string("Verification/") + c.name).c_str(), verification, c.typed);
    for (const char *angle : {"90", "45", "50"})
        benchmark::RegisterBenchmark((std::string("Verification/100-digit-decimals/angle-") + angle).c_str(),
                                     verification, hundredDigitEntries(angle));
    for (const char *text : {"17,504380589748", "-2,60998427197857E-30", " 2,50 ", "abc"}) {
        benchmark::RegisterBenchmark((std::string("ReadNumberText/\"") + text + "\"").c_str(), readNumberText,
                                     QString::fromUtf8(text));
        benchmark::RegisterBenchmark((std::string("QLocaleToDouble/\"") + text + "\"").c_str(), qlocaleReadNumberText,
                                     QString::fromUtf8(text));
    }
    const std::pair<const char *, double> numbers[] = {{"17,504380589748", 17.504380589748},
                                                       {"-2,60998427197857E-30", -2.60998427197857e-30},
                                                       {"24", 24.0},
                                                       {"0", 0.0}};
    for (const auto &[text, number] : numbers)
        benchmark::RegisterBenchmark((std::string("WriteNumberText/") + text).c_str(), writeNumberText, number);
}

} // namespace

int main(int argc, char **argv)
{
    registerAll();
    return runBenchmarks(argc, argv);
}
