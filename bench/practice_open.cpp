// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the practice window takes to open: from the call that opens it
// (the help window's « ENTRAINEMENT », Ctrl+Shift+E in the input window, or
// `cone-droite --entrainement`) to the end of the round of painting that
// holds its first paint, that is once the window has gone to the X server.
// Each opening creates the window and draws an exercise; the first of a run
// also pays for the generator's first use. The input window is open, as when
// the user comes from it. Prints each time in milliseconds, then the median
// of those after the first. The target is under 40 ms.
//
// usage: practice_open [ROUNDS]

#include "bench_clock.h"

#include "screens/app.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

QWidget *shown(const char *name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

class OpeningProbe final : public QObject
{
public:
    OpeningProbe(App &app, int rounds)
        : m_app(app)
        , m_rounds(rounds)
    {
        m_watchdog.setSingleShot(true);
        connect(&m_watchdog, &QTimer::timeout, [] {
            std::fprintf(stderr, "practice_open: a window was never painted\n");
            std::exit(3);
        });
        m_watchdog.start(120000);
        waitForPaint("Form1", [this] { QTimer::singleShot(50, this, [this] { nextRound(); }); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_then && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window()->objectName() == m_window) {
            QTimer::singleShot(0, this, std::exchange(m_then, nullptr));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void waitForPaint(const char *window, std::function<void()> then)
    {
        m_window = QLatin1String(window);
        m_then = std::move(then);
    }

    void nextRound()
    {
        if (int(m_times.size()) == m_rounds) {
            report();
            QCoreApplication::quit();
            return;
        }
        const long long start = steadyNanoseconds();
        waitForPaint("Form6", [this, start] {
            m_times.push_back((steadyNanoseconds() - start) / 1e6);
            std::printf("open%s %.3f\n", m_times.size() == 1 ? "-first" : "", m_times.back());
            std::fflush(stdout);
            shown("Form6")->close();
            QTimer::singleShot(50, this, [this] { nextRound(); });
        });
        m_app.showPractice();
        m_watchdog.start(120000);
    }

    void report() const
    {
        std::vector<double> later(m_times.begin() + 1, m_times.end());
        if (later.empty())
            return;
        std::sort(later.begin(), later.end());
        std::printf("median %.3f ms of %zu openings after the first (first %.3f ms)\n", later[later.size() / 2],
                    later.size(), m_times.front());
    }

    App &m_app;
    const int m_rounds;
    QTimer m_watchdog;
    QString m_window;
    std::function<void()> m_then;
    std::vector<double> m_times;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 11;
    App app;
    OpeningProbe probe(app, rounds);
    application.installEventFilter(&probe);
    app.start();
    return application.exec();
}
