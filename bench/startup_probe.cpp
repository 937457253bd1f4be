// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked beside the program's own main.cpp into startup_program: watches the
// real start-up from outside the program's code. It prints the time of the
// input window's first paint, and the window's place and size for the floor
// program to copy, and quits there; with "--clicks" it goes on and
// times clicks of "EQUATION DU CONE" up to the first paint of the equation
// window, with that window created by the click and already open, and clicks
// of "VUE 3D ET VERIFICATION" up to the first paint of the 3D view, which the
// click creates.
//
// Every time is taken once the round of painting that holds the watched
// window's first paint event is over, that is once it has gone to the X
// server.

#include "bench_clock.h"
#include "calculation/calc_state.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

QWidget *topLevel(const char *name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// What a click on a push button delivers to it.
void click(QWidget *window, const char *button)
{
    auto *target = window->findChild<QPushButton *>(QLatin1String(button));
    const QPointF centre = QRectF(target->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, target->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, target->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void typeEntries(QWidget *form1, const QStringList &entries)
{
    for (std::size_t i = 0; i < entryFields.size(); ++i)
        form1->findChild<QLineEdit *>(QLatin1String("txt") + QLatin1String(entryFields[i].name))
            ->setText(entries.value(qsizetype(i)));
}

class StartupProbe final : public QObject
{
public:
    explicit StartupProbe(bool clicks)
        : m_clicks(clicks)
    {
        m_watchdog.setSingleShot(true);
        connect(&m_watchdog, &QTimer::timeout, [] {
            std::fprintf(stderr, "startup_probe: a window was never painted\n");
            std::exit(3);
        });
        // Only a program that hangs: a sanitizer build on a busy machine paints
        // its first window within seconds, never minutes.
        m_watchdog.start(120000);
        waitForPaint("Form1", [this] { form1Painted(); });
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

    void form1Painted()
    {
        std::printf("paint %lld\n", steadyNanoseconds());
        const QRect place = topLevel("Form1")->geometry();
        std::printf("window %d %d %d %d\n", place.x(), place.y(), place.width(), place.height());
        std::fflush(stdout);
        if (!m_clicks) {
            QCoreApplication::quit();
            return;
        }
        nextRound();
    }

    // One round: a click that creates the equation window, back to the input
    // window, another cone, a click with the equation window already open, a
    // click that opens the 3D view, then both windows closed for the next
    // round.
    void nextRound()
    {
        if (m_round == rounds) {
            QCoreApplication::quit();
            return;
        }
        QWidget *form1 = topLevel("Form1");
        typeEntries(form1, {"0", "0", "0", "0", "0", "1", "90", "1", "0", "0", "1", "0", "1"});
        timeClick(form1, "cmdEquation", "Form2", [this](double created) {
            std::printf("created%s %.3f\n", m_round == 0 ? "-first" : "", created);
            click(topLevel("Form2"), "CmdEquatCone"); // NOUVEAUX CALCULS
            QTimer::singleShot(50, this, [this] {
                QWidget *form1 = topLevel("Form1");
                typeEntries(form1, {"1", "2", "3", "2", "4", "5", "50", "1", "0", "0", "1", "0", "1"});
                timeClick(form1, "cmdEquation", "Form2", [this](double open) {
                    std::printf("open %.3f\n", open);
                    timeClick(topLevel("Form2"), "CmdVue3D2", "Form5", [this](double view) {
                        std::printf("view%s %.3f\n", m_round == 0 ? "-first" : "", view);
                        std::fflush(stdout);
                        topLevel("Form5")->close();
                        topLevel("Form2")->close();
                        ++m_round;
                        QTimer::singleShot(50, this, [this] { nextRound(); });
                    });
                });
            });
        });
    }

    void timeClick(QWidget *window, const char *button, const char *shown, std::function<void(double)> report)
    {
        const long long start = steadyNanoseconds();
        waitForPaint(shown, [start, report] { report((steadyNanoseconds() - start) / 1e6); });
        click(window, button);
        m_watchdog.start(120000); // as above: only a program that hangs
    }

    static constexpr int rounds = 5;
    const bool m_clicks;
    int m_round = 0;
    QString m_window;
    std::function<void()> m_then;
    QTimer m_watchdog;
};

void installProbe()
{
    auto *probe = new StartupProbe(QCoreApplication::arguments().contains(QLatin1String("--clicks")));
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

} // namespace

// Runs inside QApplication's constructor, before main.cpp goes on.
Q_COREAPP_STARTUP_FUNCTION(installProbe)
