#include "app.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Every window carries the program's icon, and desktops tie the windows to
    // the launcher installed from dist/ by its name.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/fr.conedroite.ConeDroite.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.conedroite.ConeDroite"));
    App app;
    app.start();
    return application.exec();
}
