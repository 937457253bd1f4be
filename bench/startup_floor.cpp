// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of start-up: the least a Qt Widgets program of this kind does to
// show its first window. One empty window of the input window's size and
// place, one label in Arial bold; it prints the time of its first paint (as
// startup_probe.cpp does for the real program) and quits.
//
// usage: startup_floor X Y WIDTH HEIGHT (the input window's place and size)

#include "bench_clock.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

class QuitAtFirstPaint final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // The window is flushed to the X server once every widget of this
            // round of painting has painted: take the time after that.
            QTimer::singleShot(0, this, [] {
                std::printf("paint %lld\n", steadyNanoseconds());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    QApplication application(argc, argv);
    QuitAtFirstPaint quitter;
    application.installEventFilter(&quitter);

    QWidget window;
    window.setFixedSize(width, height);
    window.move(x, y);
    QLabel label(QStringLiteral("Sommet du cône"), &window);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSizeF(14.25);
    label.setFont(font);
    label.move(16, 16);
    window.show();
    return application.exec();
}
