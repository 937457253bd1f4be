#include "app.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Every window carries the program's icon, and desktops tie the windows to
    // the launcher installed from dist/ by its name.
    QIcon icon;
    for (const int size : {32, 64, 128})
        icon.addFile(QStringLiteral(":/icons/fr.conedroite.ConeDroite-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.conedroite.ConeDroite"));
    App app;
    app.start();
    return application.exec();
}
