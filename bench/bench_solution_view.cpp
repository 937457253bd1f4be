// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the typeset worked solution: the README's example (entries typed
// in French) laid out at the width of its tab and drawn whole into an
// image, as the first paint of the tab does and more (the tab draws only the
// rows it shows); the same with a 15-digit case; and the first paint of the
// tab's widget itself. The target is under 5 ms for layout and drawing.

#include "calculation/calc_state.h"
#include "screens/view/solution_layout.h"
#include "screens/view/solution_view.h"
#include "solution/solution.h"
#include "solution/solution_words.h"

#include "bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace {

const QStringList readme = {"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "1", "0", "1"};
const QStringList decimals = {"1", "2", "3", "2", "4", "5", "50", "1", "0", "0", "1", "0", "1"};

std::shared_ptr<const SolutionView::Paragraphs> wordsOf(const QStringList &entries)
{
    return std::make_shared<const SolutionView::Paragraphs>(
        Solution::solutionWords(Solution::workedSolution(Entries::fromList(entries)), Solution::onScreen));
}

// Laid out at the tab's width (about 340 pixels beside the 3D view) and
// drawn whole.
void layOutAndDraw(benchmark::State &bench, const QStringList &entries)
{
    const auto words = wordsOf(entries);
    QImage image(360, 2000, QImage::Format_ARGB32_Premultiplied);
    const Typeset::Fonts fonts(QApplication::font(), &image);
    for (auto _ : bench) {
        const Typeset::SolutionLayout layout(*words, QLocale(), fonts, 340);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        layout.draw(painter, QPointF(8, 8), 0, layout.height());
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The widget as its tab first shows it: a new solution, laid out and
// painted at the size it has in the window.
void firstPaint(benchmark::State &bench)
{
    const auto words = wordsOf(readme);
    SolutionView view;
    view.resize(350, 480);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : bench) {
        view.setSolution(words, QStringLiteral("solution"));
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Rendering into an image needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The README's example typed in French, as its numbers are written.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    benchmark::RegisterBenchmark("LayOutAndDraw/readme", layOutAndDraw, readme)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LayOutAndDraw/decimals", layOutAndDraw, decimals)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FirstPaint/readme", firstPaint)->Unit(benchmark::kMillisecond);
    return runBenchmarks(argc, argv);
}
