#include "app.h"
#include "program_icon.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Every window carries the program's icon, and desktops tie the windows to
    // the launcher installed from dist/ by its name.
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(CONE_APP_ID));
    App app;
    app.start();
    return application.exec();
}
