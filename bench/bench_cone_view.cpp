// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the 3D view: one repaint while the user turns the scene, at the
// size the view has beside the verification text (560 × 560) and at the
// whole window's size (900 × 560), at scale 1 and 2; what a new scene costs
// before its first repaint (framing and building the wireframe); and writing
// the window's PDF page, which « ENREGISTRER » does while the user waits.
// The target is under 10 ms per repaint at 900 × 560.

#include "screens/result_page.h"
#include "screens/view/cone_view.h"

#include "bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <numbers>
#include <string>

namespace {

// The README's example: apex (0;0;0), base (0;0;1), total angle 90, the line
// from (1;0;0) to (1;0;1), which meets both nappes.
ConeScene readmeScene()
{
    ConeScene scene;
    scene.shape = ConeScene::Shape::Cone;
    scene.apex = {0, 0, 0};
    scene.baseCentre = {0, 0, 1};
    scene.halfAngle = std::numbers::pi / 4;
    scene.hasLine = true;
    scene.lineA = {1, 0, 0};
    scene.lineB = {1, 0, 1};
    using Role = ScenePoint::Role;
    scene.points = {{scene.apex, "S", Role::Apex},       {scene.baseCentre, "T", Role::BaseCentre},
                    {scene.lineA, "A", Role::LinePoint}, {scene.lineB, "B", Role::LinePoint},
                    {{1, 0, 1}, "I1", Role::BaseNappe},  {{1, 0, -1}, "I2", Role::OppositeNappe}};
    return scene;
}

// As the view repaints while the mouse drags: turn a little, paint it all.
void repaintWhileTurning(benchmark::State &bench, int width, int height, double scale)
{
    ConeView view;
    view.resize(width, height);
    view.setScene(readmeScene());
    QImage image(QSize(width, height) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    for (auto _ : bench) {
        view.rotate(1, 0.5);
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void newScene(benchmark::State &bench)
{
    ConeView view;
    view.resize(560, 560);
    const ConeScene scene = readmeScene();
    for (auto _ : bench) {
        view.setScene(scene);
        benchmark::ClobberMemory();
    }
}

// The page of the README's example, with a verification and exact values
// of the usual length.
void writePage(benchmark::State &bench)
{
    ConeView view;
    view.resize(560, 560);
    view.setScene(readmeScene());
    QTemporaryDir dir;
    const QString text = QStringLiteral("Deux points d'intersection.\nI1 : (1 ; 0 ; 1), nappe de la base, sur le cône "
                                        "fini, entre le sommet et le plan de la base.\n")
                             .repeated(6);
    const QList<PageSection> sections
        = {{QStringLiteral("VERIFICATION"), text}, {QStringLiteral("VALEURS EXACTES"), text}};
    for (auto _ : bench) {
        const QString reason = ResultPage::write(dir.filePath(QStringLiteral("page.pdf")), view,
                                                 QStringLiteral("Cône et droite"), sections);
        benchmark::DoNotOptimize(reason);
    }
}

void registerAll()
{
    benchmark::RegisterBenchmark("WritePage", writePage)->Unit(benchmark::kMillisecond);
    for (const double scale : {1.0, 2.0})
        for (const auto &[width, height] : {std::pair{560, 560}, std::pair{900, 560}}) {
            const std::string name = "RepaintWhileTurning/" + std::to_string(width) + "x" + std::to_string(height)
                + "/scale" + std::to_string(static_cast<int>(scale));
            benchmark::RegisterBenchmark(name.c_str(), repaintWhileTurning, width, height, scale)
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::RegisterBenchmark("NewScene", newScene)->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char **argv)
{
    // Rendering into an image needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerAll();
    return runBenchmarks(argc, argv);
}
