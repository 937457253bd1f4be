// The floor of start-up: the least a Qt Widgets program of this kind does to
// show its first window. One empty window of the input window's size and
// place, one label in Arial bold; it prints the time of its first paint (as
// startup_probe.cpp does for the real program) and quits.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <ctime>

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
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("paint %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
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
    QApplication application(argc, argv);
    QuitAtFirstPaint quitter;
    application.installEventFilter(&quitter);

    QWidget window;
    window.setFixedSize(FORM1_WIDTH, FORM1_HEIGHT);
    window.move(FORM1_X, FORM1_Y);
    QLabel label(QStringLiteral("Sommet du cône"), &window);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSizeF(14.25);
    label.setFont(font);
    label.move(16, 16);
    window.show();
    return application.exec();
}
